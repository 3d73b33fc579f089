#pragma once
// The export writer: the shell hands it the data set, the launch mode and the
// export conditions, asks which selected forms have rows and has it write the
// export file, a Shift_JIS XML document, in one call.
#include <cstdint>
#include <memory>
#include <string>

#include "export/TagEditions.h"
#include "export/TagExportData.h"
#include "foundation/ComObject.h"

class CQVData;
class CReplacementFile;
class CHultTDCTag1;

// The first line of the message of an export file that could not be created.
inline constexpr const char* kExportCreateFailed = "エクスポートファイルを作成できません。";

// The message of an export file that could not be made: `lead`, then the
// reason for the system's error number `error` in words the user can act on
// (never the system's own text, never a temporary file's name), then the
// target's folder and file name.
std::string ExportFileErrorText(const std::string& lead, const std::string& target, int error);
// The reason given for a target named as the writer's temporary files are.
inline constexpr const char* kTemporaryNameReason =
    "一時ファイルと同じ形式のファイル名は使用できません。別の名前を指定してください。";
// The same for the first failure of `file`: its refusal of a file that
// another user or group owns reads as such, not as a folder's permission,
// and that of a temporary file's name as such.
std::string ExportFileErrorText(const std::string& lead, const CReplacementFile& file);

class CQVTagExport : public CComObject {
    QV_DECLARE_CLASS(CQVTagExport, CComObject)
public:
    CQVTagExport();
    ~CQVTagExport() override;
    CQVTagExport(const CQVTagExport&) = delete;
    CQVTagExport& operator=(const CQVTagExport&) = delete;

    // The open data set (not owned); CheckTagData and MakeTagData need one.
    void SetData(CQVData* data);
    // The launch mode (1 started by the user, 2 by a calling program): the
    // header's "FUNCTIONID".
    void SetFunctionID(int32_t id) { m_Data.SetFunctionID(id); }
    // The export conditions, all 48 integers in and out.
    void SetJouken(TAGJOUKEN jouken) { *m_Data.GetJoukenPtr() = jouken; }
    TAGJOUKEN GetJouken() { return *m_Data.GetJoukenPtr(); }

    // Builds the line data of the editions the fiscal-year end chooses,
    // stores their row counts and answers 1 when a selected one of them has
    // rows, else 0 (also when nothing of 2007 or later is selected). The
    // lines of the last check are kept, not built again, while the data set,
    // the conditions it was made under and the lines stay unchanged.
    int CheckTagData();
    // Writes the export file at `path` from the lines of a check (the last
    // one when it still holds), freeing each form's lines once written: 1 when written; 0 with the error
    // description when not (an earlier file at `path` then stays as it was).
    // Errors of the program's own type pass on with "MakeTagData()" in their
    // trail, and their message is also left as the description.
    int MakeTagData(std::string path);

    // Why the last MakeTagData wrote no file; empty after a success.
    const std::string& GetErrorDescription() const { return m_strErrorDescription; }
    // What the last written file had to leave out (rows the form has no
    // column for); empty when nothing.
    const std::string& GetNoticeText() const { return m_strNotice; }

    CQVTagExportData& GetExportData() { return m_Data; }

private:
    class Writer;
    struct LineStamp;
    // What the kept lines were built from; null when none are kept.
    LineStamp MakeLineStamp() const;
    // The refusal of the first amount, in file order, that the file would
    // carry outside the exact range (sums of amounts that each passed the
    // column read's bound can leave it); empty when none.
    std::string FindInexactAmount();
    // A new temporary file beside the target; 0 with the description set.
    int GetTempFileNameQv(const std::string& target, CReplacementFile& file);
    void SetErrorDescription(const std::string& text) { m_strErrorDescription = text; }

    std::string m_strErrorDescription;
    std::string m_strNotice;
    CQVData* m_pData = nullptr;
    CQVTagExportData m_Data;
    std::unique_ptr<LineStamp> m_pBuilt;
};
