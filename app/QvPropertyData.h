#pragma once
// The settings of one run: launch mode, export path and folder, the business
// to preselect and the chosen one, the form selection of the conditions
// dialog and the export's result. It owns the data set of the chosen business
// and fiscal year and embeds the export writer; the conditions dialog calls
// back into it for its entries and their storing, the list of forms without
// data, the export folder, the access-log entry and the export, so that the
// whole road runs without the dialogs too (the export benchmark). Its run
// shows the data-selection list, reads the chosen data set and shows the
// conditions dialog.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "export/TagExport.h"
#include "foundation/ComObject.h"
#include "foundation/Wareki.h"
#include "schedule16/EditionTable.h"

class CQVData;
class CZarnDTMData;

// The entries of the conditions dialog as values: what it shows on opening
// and what its OK stores. Forms and cases are indexed by the form number.
struct JOUKENENTRIES {
    int32_t kessannKubun = 1;        // 1 final closing, 2 interim
    bool interimUsable = false;      // the business has an interim date
    WAREKIDATA keisanSiteibi;        // the calculation date by era, era year, month and day
    int32_t cyukanCalcKubun = 1;     // interim method: 1 change the rate, 2 apportion by months
    std::array<int32_t, 9> forms{};  // the boxes of 16(1), (2), (4), (6), (7), (8): 1 ticked
    std::array<int32_t, 9> cases{};  // the output cases of 16(1), (2), (4), (6); 0 none chosen
    bool form1607Usable = true;      // 16(7) can be chosen for the fiscal year
    int32_t sisanSyurui = 0;         // 1: subtotals per asset type
    int32_t shougakuBikou = 0;       // 1: the small-amount remark
};

class CQvPropertyData : public CComObject {
    QV_DECLARE_CLASS(CQvPropertyData, CComObject)
public:
    // The export's result.
    enum : int32_t { kResultNone = 0, kResultWritten = 1, kResultFailed = 2 };
    // What BuildSkipList found.
    enum : int { kSkipNothing = 1, kSkipSome = 2, kSkipNone = 3 };

    CQvPropertyData();
    ~CQvPropertyData() override;
    CQvPropertyData(const CQvPropertyData&) = delete;
    CQvPropertyData& operator=(const CQvPropertyData&) = delete;

    // Launch mode 1 reads the export folder from the settings and takes no
    // path; any other mode takes the path and reads nothing.
    void Init(int32_t launchMode, const std::string& exportPath, const std::string& selectCode);
    // The platform's installed edition of the product (0 when none is stored).
    void LoadEdition();
    // Stand-alone mode of the data manager and, on a stand-alone
    // installation in OEM mode 1, the default server "(local)".
    void PrepareConnection();

    // The run: the data list, the read, the conditions dialog. 1 when both
    // dialogs closed with OK.
    int Run();
    // 1 when a data set was chosen and read; 0 when the list was cancelled
    // or the data could not be read (nothing is then held).
    int SelectData();
    // The read of the chosen data set: the data object (with the lock the
    // list took, or none), the read under the data notice of OEM mode 2, the
    // chosen business's code and name. 1 when it was read; 0 when it could
    // not be (nothing is then held).
    int OpenData(const std::string& server, const std::string& database, const std::string& connectName,
                 int32_t dataKey, std::unique_ptr<CZarnDTMData> dtmData);
    // 1 when the conditions dialog closed with OK.
    int ShowConditions();

    // The conditions dialog's part apart from its controls.
    // The entries it opens with, from the data set's settings and the
    // export conditions; without an interim date the closing becomes final.
    JOUKENENTRIES DefaultConditions();
    // 1 when the calculation date lies in the fiscal year (from the
    // incorporation when that lies inside it).
    int CheckKeisanSiteibi(WAREKIDATA date);
    // Stores the entries: shared and per-form settings blocks, the profile's
    // interim method, the export conditions, the run's form flags; the
    // writer is given the data set.
    void StoreConditions(const JOUKENENTRIES& entries);

    // Callbacks of the conditions dialog.
    // The chosen forms without rows, one line each; 1 nothing to export,
    // 2 lines were added, 3 every chosen form has rows.
    int BuildSkipList(std::string& text);
    void SaveExportFolder();
    // Nonzero when the entry was written or none was needed; 0 on failure
    // (a message has been shown).
    int WriteAccessLog(const std::string& operation, const std::string& detail);
    // The entry of the export's start, in OEM mode 1 only; 0 when it could
    // not be written (a message has been shown).
    int WriteExportLog();
    // Launch mode 2 at start-up: a command-line path no export could take is
    // refused before any dialog, with the message the export would show, and
    // the run counts as failed; 1 when the path may be used.
    int CheckLaunchExportPath();
    // The writer's result: 1 written, else not (the result flag says which).
    int Export();
    // The text to show after a failed export: the target's refusal, else the
    // writer's error description.
    std::string GetExportErrorText();

    void CreateData();
    // Releases the data object and its lock and deletes the data set,
    // whether or not it was read completely; 1.
    int CloseData();
    void SetDataOpen() { m_nDataOpen = 1; }
    CQVData* GetData() const { return m_pData.get(); }
    CQVTagExport* GetTagExport() { return &m_TagExport; }
    void InitTagExport();

    // Fields the conditions dialog reads and writes.
    const std::string& GetKomonsakiCode() const { return m_strKomonsakiCode; }
    const std::string& GetKomonsakiName() const { return m_strKomonsakiName; }
    const std::string& GetExportPath() const { return m_strExportPath; }
    void SetExportPath(const std::string& path) { m_strExportPath = path; }
    const std::string& GetExportFolder() const { return m_strExportFolder; }
    void SetExportFolder(const std::string& folder) { m_strExportFolder = folder; }
    int32_t GetLaunchMode() const { return m_nLaunchMode; }
    int32_t GetResult() const { return m_nResult; }
    int32_t GetDataOpen() const { return m_nDataOpen; }
    int32_t GetInstallKind() const { return m_nInstallKind; }
    const std::string& GetSelectCode() const { return m_strSelectCode; }
    // The 22 form selection flags, in the order of the form editions.
    std::array<int32_t, kBeppyouCount>& GetBepFlags() { return m_nBepFlag; }
    int32_t GetBepFlag(int32_t formCode) const;

private:
    std::string m_strKomonsakiCode;
    std::string m_strKomonsakiName;
    std::string m_strExportPath;
    std::string m_strExportFolder;
    int32_t m_nLaunchMode = 0;
    int32_t m_nResult = kResultNone;
    std::array<int32_t, kBeppyouCount> m_nBepFlag{};
    std::unique_ptr<CQVData> m_pData;
    int32_t m_nDataOpen = 0;
    CQVTagExport m_TagExport;
    int32_t m_nInstallKind = 0;
    std::string m_strSelectCode;
    std::string m_strTargetError;
};

// The lines of the chosen forms (`flags`) that the checked conditions show
// without rows, or with more rows than the form holds; kSkipSome when a line
// was added, kSkipNone otherwise. Launch mode 2 says "インポート".
int ListSkippedForms(const TAGJOUKEN& jouken, const std::array<int32_t, kBeppyouCount>& flags, int32_t launchMode,
                     std::string& text);

// The export target as the run accepts it: "" when `path` is absolute,
// names a regular file or nothing (not a folder, a symbolic link, a device
// or a FIFO), is not named as the writer's temporary files are, and its
// folder is present and writable by this user; else the
// text to show. The writer checks again when it replaces the file.
std::string CheckExportTarget(const std::string& path);
