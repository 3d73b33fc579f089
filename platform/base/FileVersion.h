#pragma once
// Version information of program files, by the Windows calls' names.
//
// Linux programs carry no version resource. In its place the build gives a
// program a version note (cmake/VersionNote.cmake): an ELF section
// ".qvversion" of text lines "<query path>=<value>", the query paths named as
// a version resource names its values:
//   \VarFileInfo\Translation=041104b0
//   \StringFileInfo\041104b0\ProductVersion=0.1.0
//   \StringFileInfo\041104b0\FileVersion=0.1.0
// The translation value lists (language, code page) pairs as eight hex
// digits each, separated by blanks. A file without a note (a missing file,
// one that is not an ELF file, a program built without a note) has no
// version information.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace platform {

// The running program's own file; "" when it cannot be told.
std::string GetModuleFileName();

// Where a program file that the Windows product names ("\QV72.EXE", with its
// leading separator) lies on this system: a program here has no extension and
// "/" separates folders, so "\QV72.EXE" is "/QV72". Callers join it to the
// folder texts of the product settings as they stand.
std::string ProgramFileName(const std::string& windowsName);

class CFileVersionInfo {
public:
    // Reads the note of the file at `path`: false, holding nothing, for a file
    // without one or one that cannot be read.
    bool Read(const std::string& path);
    bool IsEmpty() const { return m_values.empty(); }

    // The value at a query path ("\StringFileInfo\041104b0\ProductVersion";
    // letters compare without case, as Windows compares them): false when the
    // note holds none.
    bool QueryValue(const std::string& subBlock, std::string& value) const;
    // The translation table: (language, code page) in the note's order.
    std::vector<std::pair<uint16_t, uint16_t>> GetTranslations() const;

private:
    std::vector<std::pair<std::string, std::string>> m_values;
};

}  // namespace platform
