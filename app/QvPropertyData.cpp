// Run settings: initialisation, connection set-up and the callbacks of the
// conditions dialog.
#include "app/QvPropertyData.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <vector>

#include "app/AppFrame.h"
#include "dataset/QVData.h"
#include "foundation/QVDB.h"
#include "foundation/QVRegist.h"
#include "platform/base/System.h"
#include "platform/db/ZarnDTManage.h"
#include "platform/files/Temporaries.h"
#include "platform/settings/ZarnInstInf.h"
#include "schedule16/QVHoujinzei.h"

namespace {

// Carries one export run from its stored settings and connection set-up through the target check
// and the access log to the written file and the release of the data set. LoadEdition has to
// precede PrepareConnection, which decides by the install kind, and the export path must be set
// before either path check. The data set is owned here and the export writer is detached from it
// before it goes. A refused target and a failed write both end in the result flag and in one error
// text.
constexpr const char* kSystemCode = "DORVI";
constexpr const char* kProgramCode = "Qv72";
constexpr const char* kLogFailedText =
    "アクセスログの書き込みに失敗したため、処理を継続できません。\nデータベース接続を確認してください。";

// The editions that the list of forms without data walks, in its order.
std::vector<const BEPPYOUEDITION*> SkipForms() {
    std::vector<const BEPPYOUEDITION*> forms;
    // An edition with skipOrder 0 is left out of the list; the others are kept as pointers into
    // the table, not as copies.
    for (const BEPPYOUEDITION& e : kBeppyouEditions)
        if (e.dialog.skipOrder != 0) forms.push_back(&e);
    std::sort(forms.begin(), forms.end(), [](const BEPPYOUEDITION* a, const BEPPYOUEDITION* b) {
        return a->dialog.skipOrder < b->dialog.skipOrder;
    });
    return forms;
}

// A lump-sum form holds at most this many earlier rows and one current-period row.
constexpr int32_t kIkkatuRows = 6;

}  // namespace

CQvPropertyData::CQvPropertyData() {
    QV_TRY
    m_nResult = kResultNone;
    m_nInstallKind = 0;
    InitTagExport();
    QV_CATCH("CQvPropertyData")
}

CQvPropertyData::~CQvPropertyData() {
    try {
        CloseData();
    } catch (...) {
        // A destructor does not throw; the data set's own destructor has
        // released what it held.
    }
}

void CQvPropertyData::InitTagExport() {
    QV_TRY
    m_pData.reset();
    m_nDataOpen = 0;
    // The writer must not keep a data set that has just been released, so its pointer is cleared
    // along with the open flag.
    m_TagExport.SetData(nullptr);
    m_TagExport.SetJouken(MakeInitialTagJouken());
    QV_CATCH("InitTagExport")
}

void CQvPropertyData::Init(int32_t launchMode, const std::string& exportPath, const std::string& selectCode) {
    QV_TRY
    m_nLaunchMode = launchMode;
    m_strSelectCode = selectCode;
    if (launchMode == 1) {
        CQVRegist regist(kSystemCode, kProgramCode, 1);
        regist.GetValue("Environment", m_strExportFolder, "ExportFolder");
    } else {
        m_strExportPath = exportPath;
    }
    QV_CATCH("Init")
}

void CQvPropertyData::LoadEdition() {
    QV_TRY
    CZarnInstInf info(kSystemCode, kProgramCode);
    info.GetEdition(m_nInstallKind);  // nothing stored: the kind stays 0
    QV_CATCH("LoadEdition")
}

void CQvPropertyData::PrepareConnection() {
    QV_TRY
    ZarnDTMSetStandAloneMode(0, 0);
    if (CZarnOEMInfo::GetOEMMode() != 1) return;
    const std::string computer = platform::GetComputerName();
    // The kind is still 0 when LoadEdition has not run or found nothing stored, and the
    // stand-alone set-up is then passed over.
    if (m_nInstallKind != 2 && m_nInstallKind != 3) return;
    ZarnDTMSetStandAloneMode(1, 0);
    CQVRegist regist(kSystemCode, kProgramCode, 1);
    if (regist.IsExistValue("Data", "DefSelectServer") != 1) return;
    std::string server;
    regist.GetValue("Data", server, "DefSelectServer");
    // A default that already means this computer, as "(local)" or by its name, is left alone
    // together with its database.
    if (server == "(local)" || server == computer) return;
    CQVRegist::CUpdateScope update(regist);
    regist.SetValue("Data", "(local)", "DefSelectServer");
    // The stored database was chosen along with the other server, so it is emptied too, but no
    // entry is created where none exists.
    if (regist.IsExistValue("Data", "DefSelectDatabase") == 1) regist.SetValue("Data", "", "DefSelectDatabase");
    update.Commit();
    QV_CATCH("PrepareConnection")
}

int32_t CQvPropertyData::GetBepFlag(int32_t formCode) const {
    const int index = BeppyouIndex(formCode);
    // A form code outside the edition table reads as not chosen instead of indexing the array with
    // a negative number.
    return index < 0 ? 0 : m_nBepFlag[static_cast<size_t>(index)];
}

int CQvPropertyData::BuildSkipList(std::string& text) {
    QV_TRY
    if (m_TagExport.CheckTagData() == 0) return kSkipNothing;
    return ListSkippedForms(m_TagExport.GetJouken(), m_nBepFlag, m_nLaunchMode, text);
    QV_CATCH("BuildSkipList")
}

// Walks the forms in skip order and appends one line for each chosen form that will be left out
// wholly or partly. With a current-period slot, 7 rows in all, or 3 rows of which 2 are current,
// give the partial line; 6 rows with 1 current give none. Text already in the string is kept.
int ListSkippedForms(const TAGJOUKEN& jouken, const std::array<int32_t, kBeppyouCount>& flags, int32_t launchMode,
                     std::string& text) {
    const char* verb = launchMode == 2 ? "インポート" : "エクスポート";
    bool added = false;
    // Built and sorted on the first call only, then shared by later calls.
    static const std::vector<const BEPPYOUEDITION*> forms = SkipForms();
    for (const BEPPYOUEDITION* form : forms) {
        if (flags[static_cast<size_t>(BeppyouIndex(form->code))] == 0) continue;
        // The result is dereferenced at once, so a form given a skipOrder must also have a tag
        // edition.
        const TAGEDITION& edition = *TagEditionOfForm(form->code);
        const int32_t count = jouken[edition.nCountSlot];
        const std::string number = CQVHoujinzei::_GetKanjiNumberOne(std::to_string(form->FormNumber()));
        std::string line;
        if (count == 0) {
            line = "・十六(" + number + ")は、データが存在しないため" + verb + "されません。\n";
        } else if (edition.nToukiSlot >= 0 && (jouken[edition.nToukiSlot] > 1 || count > kIkkatuRows)) {
            line = "・十六(" + number + ")の一部データは" + verb + "されません。\n";
        }
        if (line.empty()) continue;
        text += line;
        added = true;
    }
    return added ? CQvPropertyData::kSkipSome : CQvPropertyData::kSkipNone;
}

void CQvPropertyData::SaveExportFolder() {
    QV_TRY
    CQVRegist regist(kSystemCode, kProgramCode, 1);
    regist.SetValue("Environment", m_strExportFolder, "ExportFolder");
    QV_CATCH("SaveExportFolder")
}

int CQvPropertyData::WriteAccessLog(const std::string& operation, const std::string& detail) {
    QV_TRY
    CQVDB* db = m_pData ? m_pData->GetDB() : nullptr;
    // Without a database or a data key there is nothing to log against, which counts as success so
    // that the caller goes on.
    if (!db || db->GetDataKey() == 0) return 1;
    auto server = ZarnDTMCreateServer();
    std::string serverName, database, connectName;
    db->GetDBInfo(serverName, database, connectName);
    std::unique_ptr<CZarnDTMDTAccess> access;
    bool connected = false;
    // The chain stops at the first failure, and connected is set inside it so that the path below
    // knows whether there is a connection to close.
    if (server->Initialize(kSystemCode, kProgramCode) == 1 && (connected = server->Connect(serverName, 1) == 1) &&
        server->GetDTAccessByName(database, access, 0) == 1) {
        const int result = db->WriteLog(access.get(), operation, detail, 0);
        // The access object goes before the connection it was obtained through is closed; the
        // failure path keeps the same order.
        access.reset();
        server->Disconnect();
        return result;
    }
    access.reset();
    if (connected) server->Disconnect();
    // The server object is released before the modal message, so it is not held while the user
    // reads.
    server.reset();
    AfxMessageBox(CQVDB::WithErrorReason(kLogFailedText));
    return 0;
    QV_CATCH("WriteAccessLog")
}

int CQvPropertyData::WriteExportLog() {
    QV_TRY
    if (CZarnOEMInfo::GetOEMMode() != 1) return 1;
    return WriteAccessLog("連動データの作成", "グループ通算のベルモ[個社処理用]データのエクスポート処理を開始");
    QV_CATCH("WriteExportLog")
}

int CQvPropertyData::CheckLaunchExportPath() {
    QV_TRY
    m_strTargetError = CheckExportTarget(m_strExportPath);
    if (m_strTargetError.empty()) return 1;
    m_nResult = kResultFailed;
    AfxMessageBox(m_strTargetError);
    return 0;
    QV_CATCH("CheckLaunchExportPath")
}

int CQvPropertyData::Export() {
    QV_TRY
    // Checked again: the folder may have gone since the start.
    m_strTargetError = CheckExportTarget(m_strExportPath);
    // No message is shown here, unlike at the start-up check; the caller fetches the text through
    // GetExportErrorText.
    if (!m_strTargetError.empty()) {
        m_nResult = kResultFailed;
        return 0;
    }
    // Failed until the writer says otherwise, also when it raises.
    m_nResult = kResultFailed;
    const int result = m_TagExport.MakeTagData(m_strExportPath);
    // Only exactly 1 counts as written; any other return value is a failure.
    m_nResult = result == 1 ? kResultWritten : kResultFailed;
    return result;
    QV_CATCH("Export")
}

std::string CQvPropertyData::GetExportErrorText() {
    // Export sets the target error afresh on each call, so an earlier refusal does not hide a
    // later error of the writer.
    return m_strTargetError.empty() ? m_TagExport.GetErrorDescription() : m_strTargetError;
}

void CQvPropertyData::CreateData() {
    QV_TRY
    m_pData = std::make_unique<CQVData>();
    QV_CATCH("CreateData")
}

int CQvPropertyData::CloseData() {
    QV_TRY
    // Whatever state a failed selection or read left: the data object with
    // its lock and the data set go.
    m_TagExport.SetData(nullptr);
    if (m_pData) {
        // The lock is released through the database object, which is reached through the data set,
        // so this has to come before the data set is deleted.
        if (CQVDB* db = m_pData->GetDB()) db->ReleaseDTMData();
        m_pData->DeleteClass();
        // The pointer is null from here on, so a second call, such as the destructor's after an
        // explicit close, skips this block.
        m_pData.reset();
        platform::ReturnFreedMemory();
    }
    m_nDataOpen = 0;
    return 1;
    QV_CATCH("CloseData")
}

std::string CheckExportTarget(const std::string& path) {
    // The leading slash also guarantees that the searches for the last slash below find one.
    if (path.empty() || path.front() != '/')
        return "エクスポートファイルのパスが正しくありません。\n絶対パスで指定してください。\n" + path;
    // Such a file would be taken by a later export for a killed run's and removed.
    if (platform::IsTemporaryName(path.substr(path.find_last_of('/') + 1)))
        return "エクスポートファイルに一時ファイルと同じ形式の名前は指定できません。\n別の名前を指定してください。\n" + path;
    struct stat st {};
    // lstat looks at the link itself, where stat would report its target and let a symbolic link
    // through. When it fails, as for a file that does not exist yet, the folder checks decide.
    if (lstat(path.c_str(), &st) == 0) {
        if (S_ISLNK(st.st_mode)) return "エクスポートファイルにシンボリックリンクは指定できません。\n" + path;
        if (S_ISDIR(st.st_mode)) return "エクスポートファイルにフォルダーは指定できません。\n" + path;
        if (!S_ISREG(st.st_mode)) return "エクスポートファイルに指定できるのは通常のファイルだけです。\n" + path;
    }
    const std::string folder = path.substr(0, path.find_last_of('/'));
    // For "/out.dat" the part before the last slash is empty and the folder is the root; for
    // "/data/out.dat" it is "/data".
    const char* folderPath = folder.empty() ? "/" : folder.c_str();
    // stat follows links here, so the folder itself may be a symbolic link to a directory. A
    // parent that is not a directory is reported like a missing one.
    if (stat(folderPath, &st) != 0 || !S_ISDIR(st.st_mode))
        return ExportFileErrorText(kExportCreateFailed, path, ENOENT);
    // The new file is made in the folder, so the folder must take it.
    if (faccessat(AT_FDCWD, folderPath, W_OK | X_OK, AT_EACCESS) != 0)
        return ExportFileErrorText(kExportCreateFailed, path, errno);
    // Callers test for the empty text, so it must stay the one answer that means accepted.
    return "";
}
