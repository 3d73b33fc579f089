#pragma once
// A file that replaces its target whole or not at all: the text is written to
// a new temporary file in the target's folder, which takes the target's name
// by one rename only after every write, the flush to disk and the close have
// succeeded. Until then an earlier file of that name stays as it was, and a
// temporary file that is not committed is removed (also by the destructor).
#include <cstddef>
#include <string>

class CReplacementFile {
public:
    CReplacementFile() = default;
    ~CReplacementFile();
    CReplacementFile(const CReplacementFile&) = delete;
    CReplacementFile& operator=(const CReplacementFile&) = delete;

    // Creates an empty temporary file named `prefix` and six random characters
    // in the folder of `target` (of the file a symbolic link names). The new
    // file takes the mode of an existing target, else the usual mode of a new
    // file. 1 when created; 0 with the error text.
    int Create(const std::string& target, const std::string& prefix);
    // 1 when every byte was written; 0 with the error text (the first error stays).
    int Write(const char* data, std::size_t size);
    // Flushes the file to disk, closes it and renames it onto the target. 1 when
    // the target now holds the new text; 0 with the error text, the temporary
    // file removed and the target untouched.
    int Commit();
    // Removes the temporary file unless it was committed.
    void Discard();

    const std::string& GetTempPath() const { return m_strTempPath; }
    const std::string& GetTargetPath() const { return m_strTarget; }
    // The system's text of the first failure, and the file or folder it concerns.
    const std::string& GetErrorText() const { return m_strError; }
    const std::string& GetErrorPath() const { return m_strErrorPath; }

private:
    int Failed(const std::string& path);

    std::string m_strTarget;
    std::string m_strTempPath;
    std::string m_strError;
    std::string m_strErrorPath;
    int m_fd = -1;
    bool m_bCommitted = false;
};
