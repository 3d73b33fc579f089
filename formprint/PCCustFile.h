#pragma once
// Reader of one form-definition file for a print job: prepares the lines
// (decoding, remarks, comments, macros), reads the macro, user-information and
// forms sections, and builds every form's windows, items and fields.
#include <memory>
#include <string>
#include <vector>

#include "formprint/PCKeywords.h"
#include "platform/base/Object.h"

class CPCCust;
class CPCCustForm;
class CPCCustWindow;
class CPCBaseWindow;
class CPCNest;
class CPCModeBranch;
class CPCFieldChar;
class CPCStringFixedField;
class CPrnPos;

class CPCMacro : public CObject {
    QV_DECLARE_CLASS(CPCMacro, CObject)
public:
    CPCMacro() = default;
    CPCMacro(std::string name, std::vector<std::string> lines) : name_(std::move(name)), lines_(std::move(lines)) {}
    void AddLine(const char* line) { lines_.emplace_back(line); }
    const std::vector<std::string>& GetLines() const { return lines_; }
    const std::string& GetName() const { return name_; }

private:
    std::string name_;
    std::vector<std::string> lines_;
};

class CPCCustFile : public CObject {
    QV_DECLARE_CLASS(CPCCustFile, CObject)
public:
    CPCCustFile(const char* path, CPCCust* job, int sample);
    ~CPCCustFile() override;
    CPCCustFile(const CPCCustFile&) = delete;
    CPCCustFile& operator=(const CPCCustFile&) = delete;

    int _openFile();
    int _readMacroInf();
    int _readUserInf();
    int _readFileInf(int colorChosen);
    int _readForm(CPCCustForm* form);

    // Number of the last physical line read.
    int GetLineNumber() const { return line_; }
    // What went wrong at the last error, for the job's report.
    const std::string& GetErrorText() const { return error_; }
    bool IsEncoded() const { return encoded_; }
    const std::string& GetSelectedPath() const { return selected_; }
    const std::vector<std::string>& GetUserInf() const { return userInf_; }
    const std::vector<std::unique_ptr<CPCMacro>>& GetMacros() const { return macros_; }
    int GetFormCount() const { return formCount_; }

    // Line reading: 1 with a prepared line; -1 at the end of the file; 14 for
    // a line that cannot be decoded or is not Shift_JIS text.
    int _getLine(std::string& line);
    int _getMacroLine(std::string& line);
    // As _getLine, with the end of the file answered 14.
    int _nextLine(std::string& line);

private:
    void _selectFile();
    int ReadPhysicalLine(std::string& line);
    int Fail(int code, const std::string& why);
    int PrepareLine(std::string& line, bool expandMacros);
    void ResetMacro() { macro_ = -1, macroLine_ = 0; }
    int _setFileInf(int colorChosen);
    int _readPageInf();
    int MakeForm(const std::vector<std::string>& words);
    // Building (second half of the reader).
    int _readFix();
    int _readBlock(int kind, const std::string& name);
    int _readLevel();
    int _readBox();
    int _readLineItem();
    int _readCircle();
    int _readBitmap();
    int _readString(CPCCustWindow* window, int* closing, CPCStringFixedField* item);
    int _readFileMember();
    int _readFieldList(CPCCustWindow* window, const std::string& name, CPCFieldChar** field, int* closing);
    int _readFieldAttr(CPCCustWindow* window, CPCFieldChar* field, const std::vector<std::string>& lines, int set);
    int _readItemLines(const char* closing, CPCModeBranch& branch, std::vector<std::string>& set1,
                       std::vector<std::string>& set2);
    int _readModeBranch(const char* closing, CPCModeBranch& branch, std::vector<std::string>& set1,
                        std::vector<std::string>& set2);
    int ApplyWindowHeader(CPCCustWindow* window, int kind, const std::vector<std::string>& lines);
    int _makeSampleString();
    CPrnPos _getPos(int x, int y, int unit, CPCCustWindow* window, const std::string& anchor);
    PrnColor ColorOf(const std::string& name) const;

    int formCount_ = 0;
    int line_ = 0;
    std::string path_, selected_;
    CPCCust* job_;
    std::string data_;        // the whole file
    std::size_t pos_ = 0;     // byte position of the next physical line
    bool open_ = false;
    CPCCustForm* form_ = nullptr;
    CPCBaseWindow* fix_ = nullptr;
    CPCNest* nest_ = nullptr;
    std::vector<std::unique_ptr<CPCMacro>> macros_;
    int macro_ = -1;
    int macroLine_ = 0;
    int sample_;
    bool encoded_ = false;
    std::vector<std::string> userInf_;
    std::string error_;
    PCColorLookup colors_;
};
