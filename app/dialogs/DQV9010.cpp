// The data-selection list: set-up, saved filters and the OK check.
#include "app/dialogs/DQV9010.h"

#include "app/dialogs/DQV0030.h"
#include "app/filter/DQV0100.h"
#include "app/filter/FilterText.h"
#include "foundation/ComObject.h"
#include "foundation/QVDB.h"
#include "foundation/QVFunc.h"
#include "foundation/QVFuncList.h"
#include "platform/base/HultErrorInfo.h"
#include "platform/base/KeyedHash.h"
#include "platform/db/ZarnCOEMSE.h"
#include "platform/db/ZarnDTMDLG.h"
#include "platform/settings/ZarnInstInf.h"
#include "platform/ui/MessageBox.h"

namespace {

// One map for the whole process: it outlives every list. Keyed by the
// server and database names the user chose.
platform::KeyedTextMap<CFilterData>& SavedFilters() {
    // A function-local static is built on the first call, so its use does not depend on the order
    // in which global objects are initialised.
    static platform::KeyedTextMap<CFilterData> filters;
    return filters;
}

constexpr const char* kNoConnection = "接続先が選択されていません。";
constexpr const char* kNoSelection = "データが選択されていません。";
constexpr const char* kInUse = "選択したデータは現在使用中です。";
constexpr const char* kGone = "データにアクセスできません。（削除された可能性があります。）";

// The server of one check: disconnected when the check ends, whatever its end.
struct CheckServer {
    std::unique_ptr<CZarnDTMServer> server = ZarnDTMCreateServer();
    // Stays false until Connect has answered 1, so that a check that ends earlier does not
    // disconnect a server it never reached.
    bool connected = false;
    ~CheckServer() {
        if (server && connected) server->Disconnect();
    }
};

// EnterEvent calls this directly after the failing call, before it shows a message or redraws the
// list, so that the code belongs to that failure.
std::string LastErrorCode() {
    std::string code;
    HultCreateErrorInfo()->GetErrorCode(code);
    return code;
}

}  // namespace

CDQV9010::CDQV9010(QWidget* parent) : CZarnDTMSLVDialog("DORVI", "Qv72", kListId, parent) {
    setObjectName("CDQV9010");
    // The members are built before this body runs, so the platform list gets m_listFilter with its
    // initial values. A condition set later by SetBaseFilter reaches the list through
    // BaseListFilter in OnInitDialog.
    SetDefaultListFilter(m_listFilter);
}

CDQV9010::~CDQV9010() = default;

// Must run before DoModal, since OnInitDialog reads BaseFilter when it sets up the columns.
// HojinKojin follows only from the exact text, blanks included: "HojinKojinKubun=1" is not found
// and leaves the field as it was. If both conditions occur, 2 wins because it is tested last.
void CDQV9010::SetBaseFilter(const std::string& filter) {
    m_listFilter.BaseFilter = filter;
    m_listFilter.FilterString = filter;
    if (filter.find("HojinKojinKubun = 1") != std::string::npos) m_listFilter.HojinKojin = 1;
    if (filter.find("HojinKojinKubun = 2") != std::string::npos) m_listFilter.HojinKojin = 2;
}

// These values take effect only for list kind 2 with launch mode 2, where OnInitDialog preselects
// the business.
void CDQV9010::SetSelectCode(int launchMode, const std::string& businessCode) {
    m_nLaunchMode = launchMode;
    m_strSelectCode = businessCode;
}

// EnterEvent uses these for list kind 1: the names address the second connection, and skip 1 turns
// off the check for the right to view individual numbers.
void CDQV9010::SetKojinCheckConnect(const std::string& server, const std::string& database, int skip) {
    m_strKojinServer = server;
    m_strKojinDatabase = database;
    m_nKojinSkip = skip;
}

int CDQV9010::OnInitDialog() {
    CZarnDTMSLVDialog::OnInitDialog();
    setWindowTitle("開く");
    if (m_nHelpFlag == 1) SetFuncBtn(platform::VK_F1, "ヘルプ", nullptr, nullptr, 0);
    SetRefFuncBtn(platform::VK_F3, "参照", 0);
    SetSortFuncBtn(platform::VK_F4, "表示切替", 0);
    // F5 hands the platform's own filter object to NotifyFilterEvent, which changes it in place.
    SetFilterFuncBtn(platform::VK_F5, "検索", [this](CZarnDTMDataListFilter& f) { return NotifyFilterEvent(f); }, 0);
    SetFuncBtn(platform::VK_RETURN, "確定", [this] { return EnterEvent(); }, nullptr, 0);
    SetDblClickFunc([this] { return OnListDblClick(); });
    SetFuncBtn(platform::VK_ESCAPE, "ｷｬﾝｾﾙ", nullptr, nullptr, 0);
    SetFuncAutoArrange(1);

    stColumnInfo columns[7];
    InitKomonsakiListColumns(columns);
    const std::string settingName = m_nListKind == 0 ? "OpenDialog" : "";
    // Within one KomonsakiCode the rows run from the latest JigyonendoTo to the earliest.
    if (!SetListColumnInfo(7, columns, "KomonsakiCode,JigyonendoTo DESC", BaseListFilter(), settingName))
        ShowReadError();
    // Comes after the column set-up because Preselect walks the rows that are already in the list.
    if (m_nListKind == 2 && m_nLaunchMode == 2) Preselect();
    return 0;
}

CZarnDTMDataListFilter CDQV9010::BaseListFilter() const {
    // The platform's list filter takes column tests, never SQL text: the
    // fixed condition is read into them.
    CZarnDTMDataListFilter filter;
    ParseBaseFilter(m_listFilter.BaseFilter, filter);
    return filter;
}

void CDQV9010::Preselect() {
    CTDListCtrl* list = GetListCtrl();
    for (int row = 0; row < list->GetItemCount(); ++row) {
        // The first matching row wins, so the order of the list decides which of several years of
        // one business is selected. Without a match the selection stays as it is.
        if (list->GetItemText(row, 0) == m_strSelectCode) {
            list->SelectItem(row);
            return;
        }
    }
}

// ---- saved filters -----------------------------------------------------------------

int CDQV9010::RemoveSavedFilter(const std::string& key) { return SavedFilters().erase(key) ? 1 : 0; }

void CDQV9010::LoadSavedFilter(const std::string& key) {
    auto it = SavedFilters().find(key);
    // An unknown key keeps the current working values instead of clearing them.
    if (it == SavedFilters().end()) return;
    m_listFilter = it->second.ListFilter;
    m_bopFilter = it->second.BopFilter;
}

void CDQV9010::StoreSavedFilter(const std::string& key) {
    // Indexing creates the entry when the key is new; an existing one is overwritten below. The
    // entry is a copy, so later edits of the working values do not reach it until the next store.
    CFilterData& entry = SavedFilters()[key];
    m_storedFilter.ListFilter = m_listFilter;
    m_storedFilter.BopFilter = m_bopFilter;
    entry = m_storedFilter;
}

std::unique_ptr<CQVException> CDQV9010::MakeException(const std::string& message) const {
    auto e = std::make_unique<CQVException>();
    e->SetMessage(message);
    return e;
}

int CDQV9010::NotifyFilterEvent(CZarnDTMDataListFilter& filter) {
    try {
        // The names of the current connection go into the working filter before the search dialog
        // receives it. These three fields are therefore refreshed even when the search is
        // cancelled.
        GetConnect(m_listFilter.Server, m_listFilter.Database, m_listFilter.ConnectName);
        CDQV0100 search(nullptr);
        search.SetFilterData(m_listFilter);
        search.SetBopFilterData(m_bopFilter);
        search.SetHoxaInstall(m_nHoxaInstall);
        search.SetHelpFlag(m_nHelpFlag);
        // Leaving here on a cancel keeps the search conditions, because the dialog's values are
        // copied back only after its OK.
        if (search.DoModal() != platform::IDOK) return 0;
        search.GetFilterData(m_listFilter);
        search.GetBopFilterData(m_bopFilter);
        // The list takes the filter as column tests with bound values; the
        // text stays in the record.
        filter.SetFilterConditions(search.GetListFilterTerms());
        std::vector<std::string> codes;
        search.GetCodeFilterList(&codes);
        // A search without business-database conditions lifts the codes of
        // an earlier one: the list shows what the dialog shows.
        if (search.IsCodeFilter() == 1) filter.SetCodeFilterList(codes);
        else filter.ClearCodeFilter();
        return 1;
    } catch (CQVException& e) {
        // The bare throw below passes on the same exception object, so the trail added here stays
        // with it for the outer handlers.
        e.AddTrail(GetRuntimeClass()->m_lpszClassName, "NotifyFilterEvent()");
        throw;
    }
}

// ---- OK check --------------------------------------------------------------------------

int CDQV9010::Refuse(const std::string& text, unsigned style) {
    std::string title;
    GetProgramTitle(title, 0);
    platform::ShowMessage({text, title, style, false, this});
    return 0;
}

// The tests run from connection to selection, access, lock and the checks of the list kind, and 1
// is returned only at the end. On an early return the locals go in reverse order: the data object
// first, then the access object, and last the CheckServer, which disconnects.
int CDQV9010::EnterEvent() {
    try {
        std::string server, database;
        GetConnect(server, database);
        CheckServer dtm;
        if (!dtm.server || dtm.server->Initialize("DORVI", "Qv72") != 1) return Refuse(kNoConnection);
        if (dtm.server->Connect(server, 1) != 1) return Refuse(kNoConnection);
        dtm.connected = true;
        std::unique_ptr<CZarnDTMDTAccess> access;
        if (dtm.server->GetDTAccessByName(database, access, 0) != 1) return Refuse(kNoConnection);

        int32_t dataKey = 0;
        // The selection is looked at after the connection, so a user who has neither is told about
        // the connection first.
        if (GetSelectedDataKey(dataKey) != 1) return Refuse(kNoSelection);
        // The key is kept from here on, even if a later step refuses, so GetDataKey has a meaning
        // only after the check has answered 1.
        m_nDataKey = dataKey;
        const int oemMode = CZarnOEMInfo::GetOEMMode();

        // This asks whether the data may be opened and runs before the lock is tried, so access
        // problems get their own messages. The lock below can still fail, for example when another
        // user takes the data in between.
        if (!access->CheckDataOpen(dataKey, 0)) {
            const std::string code = LastErrorCode();
            if (code == "ESD310")
                Refuse(oemMode == 2 ? "データにアクセスできません。\n(利用権限を確認してください。)"
                                    : "データにアクセスできません。\n(ベルモHoxaのログイン状況、アクセス権限を確認してください。)");
            else if (code == "ESD350")
                Refuse("データにアクセスできません。\n(ベルモHoxaのログイン状況を確認してください。)");
            else if (code == "ESD360")
                Refuse("データにアクセスできません。\n(異なるプロダクトコードでベルモHoxaにログインしています。"
                       "データを作成した時のプロダクトコードで、ベルモHoxaにログインしているか確認してください。)");
            else if (code == "ESD040")
                Refuse("データにアクセスできません。(削除された可能性があります。)");
            else {
                // A code without a wording of its own shows the platform's error text.
                std::string text;
                HultCreateErrorInfo()->GetErrorText(text);
                ShowMessageBox(text, platform::MB_OK);
            }
            // The refusal may mean that the list is out of date, for instance after a deletion, so
            // it is read again before the user chooses once more.
            if (!RedrawDataList(0)) ShowReadError();
            return 0;
        }

        std::unique_ptr<CZarnDTMData> data;
        if (!access->GetDataWithLock(dataKey, data, 0)) {
            const std::string code = LastErrorCode();
            // ESD010 and ESD020 are reported as data in use; any other code is reported as data
            // that cannot be reached.
            Refuse(code == "ESD010" || code == "ESD020" ? kInUse : kGone);
            if (!RedrawDataList(0)) ShowReadError();
            return 0;
        }

        if (m_nListKind == 0 || m_nListKind == 2) {
            // Fails closed: a data the list does not show, or whose password
            // state cannot be read, is refused; a data with a password always
            // asks, even when the list was read before the password was set.
            int row = -1, locked = 0;
            std::string marker;
            // The order matters: GetItemByDataKey has to supply the row before IsLockedPassword
            // uses it, and the || stops at the first failure.
            if (!GetItemByDataKey(dataKey, row) || !IsLockedPassword(row, locked) ||
                !access->GetDataPassword(dataKey, marker, 0)) {
                Refuse(kGone);
                if (!RedrawDataList(0)) ShowReadError();
                return 0;
            }
            // Either sign is enough: with locked 0 from the list and a marker just read from the
            // data, the password is still asked for.
            if (locked == 1 || !marker.empty()) {
                CZarnDTMPWDConfirmDialog password("DORVI", "Qv72", server, database, dataKey, "", -1, nullptr);
                if (password.DoModal() != platform::IDOK) return 0;
            }
        }

        if (m_nListKind == 1) {
            CQVDB session("DORVI", "Qv72");
            session.SetConnectInfo(server, database);
            session.SetDataKey(dataKey);
            int right = 0;
            // A right that cannot be read counts as no right, whatever the failed call left in the
            // variable.
            if (!session.GetAuthSecurityData(dataKey, right)) right = 0;
            int row = -1;
            if (GetItemByDataKey(dataKey, row) && GetListCtrl()->GetItemText(row, 4) == "個人") m_nKojinFlag = 2;
            // The further check runs only if all four conditions hold. With right 1, a database
            // that is not secure, or skip 1, the choice passes without the second connection.
            if (session.IsSecureDatabase() == 1 && right != 1 && m_nKojinFlag == 2 && m_nKojinSkip != 1) {
                // The right is the data manager's masking for the user; a
                // second connection that cannot be reached refuses.
                CQVDB second("MARVENTO", "Rw64");
                std::unique_ptr<CZarnDTMServer> secondServer;
                std::unique_ptr<CZarnDTMDTAccess> secondAccess;
                std::unique_ptr<CZarnDTMMask> mask;
                // Starts as refused and becomes 1 only when the connection data is accepted, the
                // second database is reached, the mask object is obtained and it reports no
                // masking. The mask comes from the first connection's access object; the second
                // one only has to be reachable.
                int allowed = 0;
                if (second.SetConnectInfo(m_strKojinServer, m_strKojinDatabase) &&
                    second.GetDatabase(secondServer, secondAccess) == 1 && access->GetMaskObject(dataKey, mask, 0))
                    allowed = mask->IsMasking() == 0 ? 1 : 0;
                // The second server served this test alone, so it is disconnected before the
                // result is acted on. The pointer is tested because the chain above may stop
                // before a server is made.
                if (secondServer) secondServer->Disconnect();
                if (!allowed)
                    return Refuse(oemMode == 1 ? "個人番号の閲覧権限がないため、データにアクセスできません。\n"
                                                 "(ベルモHoxaのログイン状況、アクセス権限を確認してください。)"
                                               : "個人番号の閲覧権限がないため、データにアクセスできません。\n"
                                                 "(アクセス権限を確認してください。)");
            }
        }

        if (m_nListKind == 0) {
            // Stays 0 unless the call sets it, and then both the read-only notice and the state
            // confirmation are left out.
            int available = 0;
            access->IsPropertyAvailable(available, 0);
            if (available == 1) {
                // The state is read from the data object that was opened with the lock, not from
                // the list row, which may be older.
                const DATASTATUS status = ReadDataStatus(*data);
                bool noticeShown = false;
                if (oemMode == 2) {
                    std::string code;
                    int isNull = 0;
                    data->GetText("KomonsakiCode", code, isNull);
                    // Without a notice object this stays 0, and the data is treated as not
                    // read-only here.
                    int readOnly = 0;
                    if (auto notice = ZarnCOSECreateDataNotice())
                        notice->QueryData("Qv72", server, database, code, readOnly);
                    if (readOnly == 1) {
                        noticeShown = true;
                        std::string title;
                        GetProgramTitle(title, 0);
                        if (platform::ShowMessage({"選択されたデータは読み取り専用です。（Ｚｑボード設定）\n"
                                                   "データを開きます。よろしいですか？",
                                                   title, platform::MB_OKCANCEL | platform::MB_ICONINFORMATION,
                                                   false, this}) != platform::IDOK)
                            return 0;
                    }
                }
                // The user answers one question at most: after the read-only notice the state
                // confirmation is not shown, even if the status would call for it.
                if (!noticeShown && IsDataStatusShown(status)) {
                    CDQV0030 confirm(nullptr);
                    confirm.SetDataStatus(status, 0);
                    if (confirm.DoModal() != platform::IDOK) return 0;
                }
            }
        }

        // The member takes the locked object only after every check has passed, so a refused
        // choice never gets to GetDTMData. An object left from an earlier check is destroyed by
        // the assignment.
        m_pDTMData = std::move(data);
        return 1;
    } catch (CQVException& e) {
        e.AddTrail(GetRuntimeClass()->m_lpszClassName, "EnterEvent()");
        throw;
    }
}

int CDQV9010::OnListDblClick() {
    try {
        // The list ends only if the OK path accepts the choice; after a refusal it stays open, and
        // 1 is returned in both cases.
        if (NotifyOkEvent() == 1) EndDialog(platform::IDOK);
        return 1;
    } catch (CQVException& e) {
        e.AddTrail(GetRuntimeClass()->m_lpszClassName, "OnListDblClick()");
        throw;
    }
}
