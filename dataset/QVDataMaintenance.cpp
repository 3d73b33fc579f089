// The data set's upkeep: writing every table back, the carry-forward into the next
// period, the access log, recomputing, defaults and the records handed to the platform.
#include "dataset/QVData.h"

#include <cstdio>
#include <string>

#include "dataset/QVCodeMaster.h"
#include "dataset/QVDataParts.h"
#include "dataset/QVDataSession.h"
#include "dataset/QVIkkatuGoukei.h"
#include "dataset/QVIkkatuMeisai.h"
#include "dataset/QVKanyosaki.h"
#include "dataset/QVLeaseSisan.h"
#include "dataset/QVRireki.h"
#include "dataset/QVShougakuSisan.h"
#include "dataset/QVSisan.h"
#include "dataset/QVSisanSyurui.h"
#include "foundation/HoxaMDB.h"
#include "foundation/QVDB.h"
#include "foundation/QVFunc.h"
#include "foundation/QVYMDCalc.h"
#include "platform/base/HultErrorInfo.h"
#include "platform/base/ZarnErrorCodes.h"
#include "platform/db/ZarnCOEMSE.h"
#include "platform/db/ZarnDTManage.h"
#include "platform/settings/ZarnInstInf.h"
#include "platform/ui/DataStatusConfirm.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ProgressWindow.h"
#include "regional/QVTiiki.h"

namespace {

const char kLogWriteText[] =
    "アクセスログの書き込みに失敗したため、処理を継続できません。\nデータベース接続を確認してください。";
const char kCarriedText[] =
    "このデータは翌期繰越処理を行った後です。\n続けて繰り越す場合は、繰越後のデータを開き直してから実行してください。";
const char kCarryBrokenText[] =
    "翌期繰越処理が途中で失敗したため、このデータは保存も繰越もできません。\nデータを開き直してください。";
const char kReadBrokenText[] =
    "データの読込みが途中で失敗したため、このデータは保存も繰越もできません。\nデータを開き直してください。";

// Puts the session's header back unless kept, and with it, for a carry, the
// profile's period: the header holds the data as the session read or last
// committed it (no failing file can take that away), and a save of the
// header copies the profile into it before its commit.
class HeaderBack {
public:
    HeaderBack(CQVDB& db, KANYOSAKIDATA* periodOf) : m_db(db), m_header(db.GetDataInfo()), m_periodOf(periodOf) {}
    HeaderBack(const HeaderBack&) = delete;
    HeaderBack& operator=(const HeaderBack&) = delete;
    ~HeaderBack() {
        if (m_keep) return;
        if (m_periodOf) {
            m_periodOf->JigyonendoFrom = m_header.JigyonendoFrom;
            m_periodOf->JigyonendoTo = m_header.JigyonendoTo;
        }
        m_db.GetDataInfo() = std::move(m_header);
    }
    void Keep() { m_keep = true; }

private:
    CQVDB& m_db;
    KOMONSAKIDATA m_header;
    KANYOSAKIDATA* m_periodOf;
    bool m_keep = false;
};

// A period of date numbers as "YYYY/MM/DD～YYYY/MM/DD".
std::string PeriodText(int32_t from, int32_t to) {
    char period[64];
    std::snprintf(period, sizeof period, "%04d/%02d/%02d～%04d/%02d/%02d", from / 10000, from / 100 % 100, from % 100,
                  to / 10000, to / 100 % 100, to % 100);
    return period;
}

// The year that exists, named at the end of a refusal.
std::string NamedYearText(const std::string& businessCode, const DATAYEAR& existing) {
    return "\n(事業者コード " + businessCode + "、事業年度 " + PeriodText(existing.nFrom, existing.nTo) + ")";
}

// The business has a year that the next one would share days with: the
// next year's data itself (the carry would make it twice), or a year that
// overlaps it. The message names the year that exists.
std::string SuccessorExistsText(const std::string& businessCode, const WAREKIDATA& from, const WAREKIDATA& to,
                                const DATAYEAR& existing) {
    const std::string named = NamedYearText(businessCode, existing);
    if (existing.nFrom == from.YMD && existing.nTo == to.YMD)
        return "繰越先の事業年度のデータが既に存在するため、翌期繰越処理を実行できません。" + named;
    return "繰越先の事業年度(" + PeriodText(from.YMD, to.YMD) +
           ")と期間の重なる事業年度のデータが既に存在するため、翌期繰越処理を実行できません。" + named;
}

// The carry makes a data entry, which takes the data manager's right to
// create data: the right to every data of the database.
std::string NoCreateRightText() {
    if (CZarnOEMInfo::GetOEMMode() == 2)
        return "データを新規作成する権限(すべてのデータへの利用権限)がないため、翌期繰越処理を実行できません。\n"
               "(利用権限を確認してください。)";
    return "データを新規作成する権限(すべてのデータへのアクセス権限)がないため、翌期繰越処理を実行できません。\n"
           "(ベルモHoxaのログイン状況、アクセス権限を確認してください。)";
}

// Refusals the user must act on: warning icon, program title, active window.
void ShowWarning(const std::string& text) {
    std::string title;
    GetProgramTitle(title);
    platform::ShowMessage({text, title, platform::MB_OK | platform::MB_ICONWARNING, true});
}

// The read-only business's question: OK opens it anyway.
int AskReadOnlyOpen() {
    std::string title;
    GetProgramTitle(title);
    return platform::ShowMessage({"選択されたデータは読み取り専用です。（Ｚｑボード設定）\nデータを開きます。よろしいですか？",
                                  title, platform::MB_OKCANCEL | platform::MB_ICONINFORMATION, true});
}

ZARNDATANOTICE NoticeOf(const DATASELECTINFO& select) {
    ZARNDATANOTICE notice;
    notice.Server = select.strServer;
    notice.Database = select.strDatabase;
    notice.DataKey = select.nDataKey;
    return notice;
}

// The date of an era date as a date value; a null date when it is none.
COleDateTime DateValueOf(const WAREKIDATA& date) {
    COleDateTime value;
    value.SetStatus(COleDateTime::null);
    if (date.YMD != 0) value.SetDate(date.YMD / 10000, date.YMD / 100 % 100, date.YMD % 100);
    return value;
}

}  // namespace

const CQVData::WriteLogTexts CQVData::kSaveLog{"保存", "データの保存処理を開始", "データの保存処理を完了",
                                              "データの保存処理に失敗"};
const CQVData::WriteLogTexts CQVData::kCarryLog{"翌期繰越", "データの翌期繰越処理を開始",
                                               "データの翌期繰越処理を完了", "データの翌期繰越処理に失敗"};

template <class Body>
int32_t CQVData::_fnInTransaction(int32_t steps, Body body) {
    CQVDB& db = *m_pDB;
    std::unique_ptr<CZarnWndProcessingMsg> window;
    try {
        window = platform::CreateProgressWindow();
        window->StartProcessingMsg(2, steps, 0);
        db.SetReadOnly(0);
        db.CreateDataSource();
        db.CreateSession();
        db.StartTransaction();
        const int32_t result = body(window.get());
        db.ReleaseSession();
        db.ReleaseDataSource();
        db.NoOperation();
        qvdata::CloseWindow(window);
        return result;
    } catch (...) {
        qvdata::CloseWindow(window);
        qvdata::ReleaseQuietly(db, true, false);
        throw;
    }
}

template <class Use>
int32_t CQVData::_fnWithWritableData(Use use) {
    CQVDB& db = *m_pDB;
    // Nothing is written without the data manager's checks: a refused right,
    // a data in use or a wrong password ends here with nothing changed.
    bool ownLock = false;
    if (!db.GetDTMData()) {
        if (db.CheckOpenData(db.GetDataKey()) != 1) return 0;
        ownLock = true;
    }
    int32_t result = 0;
    try {
        result = use();
    } catch (...) {
        if (ownLock) db.ReleaseDTMData();
        throw;
    }
    if (ownLock) db.ReleaseDTMData();
    return result;
}

bool CQVData::_fnSaveHeader(KANYOSAKIDATA& profile) {
    // Saved without its access-log entry: the write logs its completion once
    // the tables are committed. A refused header (its message shown) undoes
    // the tables.
    if (m_pDB->SaveHeader(&profile) == 1) return true;
    m_pDB->Rollback();
    return false;
}

template <class Write, class Undo>
bool CQVData::_fnLoggedWrite(int32_t dataKey, const WriteLogTexts& texts, Write write, Undo undo) {
    if (_fnLogFor(dataKey, texts.operation, texts.started) != 1) {
        undo();
        return false;
    }
    bool committed = false;
    try {
        write(committed);
    } catch (...) {
        if (!committed) {
            undo();
            _fnLogFor(dataKey, texts.operation, texts.failed);
        }
        throw;
    }
    if (committed) return true;
    undo();
    _fnLogFor(dataKey, texts.operation, texts.failed);
    return false;
}

void CQVData::_fnStartBar(CZarnWndProcessingMsg* window, const char* caption, const char* message) {
    CZarnProgressCtrl* bar = window->GetProgressControl();
    bar->SetRange(0, _fnTotalDataCount(0));
    bar->SetPos(0);
    window->SetCaption(caption);
    window->SetMessage(message);
}

bool CQVData::_fnRefuseBrokenRead() {
    // A read broken off left part of the data: written or carried, the rest would be lost.
    if (!m_bReadBroken) return false;
    ShowWarning(kReadBrokenText);
    return true;
}

int32_t CQVData::WriteData() {
    QV_TRY
    if (!m_pDB) throw MakeException("CREATECLASS NOT CALLED");
    CQVDB& db = *m_pDB;
    // Memory a carry left half-way is neither year: writing it would spoil the closed one.
    if (m_nCarryState == kCarryBroken) {
        ShowWarning(kCarryBrokenText);
        return 0;
    }
    if (_fnRefuseBrokenRead()) return 0;
    KANYOSAKIDATA& profile = *m_pKanyosaki->GetKanyosakiData();
    // A save that commits nothing keeps the user's edit in the profile.
    HeaderBack headerBack(db, nullptr);
    std::string refusal;  // shown once the write lock and the window are let go
    auto writeAll = [&](bool& committed) {
        _fnInTransaction(18, [&](CZarnWndProcessingMsg* window) -> int32_t {
            // A changed period may not share a day with another year of
            // the business (it could be a carry's next year, or spoil
            // another data's); the period stored for this data is saved
            // whatever the other years hold. Asked under the write lock, as
            // the carry asks, so that no carry slips in before the commit.
            // A period lacking a date is not compared, as stored ones are
            // not.
            const WAREKIDATA& from = profile.JigyonendoFrom;
            const WAREKIDATA& to = profile.JigyonendoTo;
            WAREKIDATA storedFrom, storedTo;
            const bool unchanged = db.GetStoredPeriod(db.GetDataKey(), storedFrom, storedTo) == 1 &&
                                   storedFrom.YMD == from.YMD && storedTo.YMD == to.YMD;
            DATAYEAR existing;
            if (!unchanged && from.YMD > 0 && to.YMD > 0 &&
                db.FindOverlappingYear(profile.KomonsakiCode, from, to, existing, 1) != 0) {
                db.Rollback();
                refusal = "保存する事業年度(" + PeriodText(from.YMD, to.YMD) +
                          ")と期間の重なる事業年度のデータが既に存在するため、保存処理を実行できません。" +
                          NamedYearText(profile.KomonsakiCode, existing);
                return 0;
            }
            _fnStartBar(window, "保存", "関与先情報を保存しています。");
            m_pKanyosaki->Write();
            for (CQVCodeData* table :
                 {static_cast<CQVCodeData*>(m_pHonsiten.get()), static_cast<CQVCodeData*>(m_pBumon.get()),
                  static_cast<CQVCodeData*>(m_pGensonGroup.get()), static_cast<CQVCodeData*>(m_pTiiki.get()),
                  static_cast<CQVCodeData*>(m_pSisanSyurui.get()), static_cast<CQVCodeData*>(m_pIkkatuMeisai.get())})
                table->Write(window);
            window->SetMessage("一括償却合計情報を保存しています。");
            m_pIkkatuGoukei->Write(1);
            m_pIkkatuGoukei->Write(2);
            m_pSisan->Write(window);
            window->SetMessage("法人税別表情報を保存しています。");
            if (m_pScheduleSet) m_pScheduleSet->Write();
            m_pShougakuSisan->Write(nullptr);
            m_pLeaseSisan->Write(nullptr);
            window->EndProcessingMsg();
            // The header is saved once every table has been written, so that
            // a table that fails leaves it as it was too.
            if (!_fnSaveHeader(profile)) return 0;
            db.Commit();
            committed = true;
            headerBack.Keep();
            return 1;
        });
    };
    const int32_t written =
        _fnWithWritableData([&] { return _fnLoggedWrite(db.GetDataKey(), kSaveLog, writeAll, [] {}) ? 1 : 0; });
    if (!refusal.empty()) ShowWarning(refusal);
    if (written != 1) return 0;
    WriteAccessLog(kSaveLog.operation, kSaveLog.done, 4, 0);
    if (CZarnOEMInfo::GetOEMMode() != 2) return 1;
    CZarnCOSECommonBaseInfoCompItemArray items;
    ZARNCOSEDATASUMMARY summary;
    MakeDataSummary(summary);
    MakeBaseInfoItems(items, profile);
    return ZarnCOSECreateCommonBaseInfo()->UpdateBaseInfo(NoticeOf(db.GetDataSelectInfo()), items, summary);
    QV_CATCH("WriteData")
}

int32_t CQVData::CopyData(WAREKIDATA first, WAREKIDATA second) {
    QV_TRY
    if (!m_pDB) throw MakeException("CREATECLASS NOT CALLED");
    CQVDB& db = *m_pDB;
    KANYOSAKIDATA& profile = *m_pKanyosaki->GetKanyosakiData();
    // A carry that commits nothing leaves the profile on the period of the
    // data the session is on (the closed year's, or the new year's once an
    // earlier carry moved there): the caller put the next year in, which a
    // save would otherwise write onto that data.
    HeaderBack headerBack(db, &profile);
    if (_fnRefuseBrokenRead()) return 0;
    // The new period's dates with their era parts from their date numbers.
    CQVYMDCalc local;
    local.SetData(this);
    WAREKIDATA from = profile.JigyonendoFrom;
    WAREKIDATA to = profile.JigyonendoTo;
    WAREKIDATA seturitu = profile.SeturituYMD;
    WAREKIDATA cyuukan = profile.CyuukannYMD;
    for (WAREKIDATA* date : {&from, &to, &seturitu, &cyuukan}) local.SetWareki(date);

    // Refusals come before anything is logged or written: a data set carried
    // once (its memory is the next year's, or half of it), a user who may
    // not create the new year's data, and a next year that exists already or
    // overlaps a year of the business. The last is asked again under the
    // write lock, where it holds (below).
    if (m_nCarryState != kCarryNone) {
        ShowWarning(m_nCarryState == kCarryDone ? kCarriedText : kCarryBrokenText);
        return 0;
    }
    int allRights = 0, openable = 0;
    if (db.GetAuthSecurityAllData(allRights, openable) != 1 || allRights != 1) {
        ShowWarning(NoCreateRightText());
        return 0;
    }
    DATAYEAR existing;
    if (db.FindOverlappingYear(profile.KomonsakiCode, from, to, existing) != 0) {
        ShowWarning(SuccessorExistsText(profile.KomonsakiCode, from, to, existing));
        return 0;
    }
    // The closed year's data object, with its lock, is kept out of the
    // session: the header saved without one becomes a new data entry and
    // moves the session to its key, so the closed year survives.
    const int32_t closedKey = db.GetDataKey();
    std::unique_ptr<CZarnDTMData> closed = db.DetachDTMData();
    const bool callerHeld = closed != nullptr;
    if (!closed) {
        if (db.CheckOpenData(closedKey) != 1) return 0;
        closed = db.DetachDTMData();
    }
    auto backToClosedYear = [&] {
        db.ReleaseDTMData();
        db.SetDataKey(closedKey);
        if (callerHeld) db.SetDTMData(std::move(closed));
    };
    std::string refusal;  // shown once the write lock and the window are let go
    const bool carried = _fnLoggedWrite(closedKey, kCarryLog, [&](bool& committed) {
        _fnInTransaction(14, [&](CZarnWndProcessingMsg* window) -> int32_t {
            _fnStartBar(window, "翌期繰越", "関与先情報の翌期繰越処理をしています。");
            // The check and the new data entry are one step under the
            // transaction's write lock: another program that carried (or
            // made a year of the business) since the check above is seen
            // here, and none can until this commits.
            if (db.FindOverlappingYear(profile.KomonsakiCode, from, to, existing) != 0) {
                db.Rollback();
                refusal = SuccessorExistsText(profile.KomonsakiCode, from, to, existing);
                return 0;
            }
            if (!_fnSaveHeader(profile)) return 0;
            // The new year asks for the closed year's password and admits
            // its users; the catalog takes them with the commit.
            db.CarryDataSecurity(closedKey);
            m_nCarryState = kCarryBroken;  // until the commit
            m_nContentStamp = NextContentStamp();
            m_pKanyosaki->CopyData(first);
            m_pHonsiten->CopyData(window);
            m_pBumon->CopyData(window);
            m_pGensonGroup->CopyData(window);

            m_pTiiki->CopyData(window, first, from);
            m_pSisanSyurui->CopyData(window);
            m_pIkkatuMeisai->CopyData(window);
            window->SetMessage("一括償却合計情報の翌期繰越処理をしています。");
            m_pIkkatuGoukei->CopyData(first, second);
            m_pIkkatuMeisai->Write(window);
            m_pSisan->CopyData(window, first, second);
            m_pLeaseSisan->CopyData(window, first, second);
            window->SetMessage("法人税別表情報の翌期繰越処理をしています。");
            if (m_pScheduleSet) m_pScheduleSet->CopyData();
            m_pShougakuSisan->CopyData(window, first, second);

            m_pYMDCalc->SetFromToData(profile.NendoTuki, profile.JigyonendoFrom, profile.JigyonendoTo,
                                      &profile.SeturituYMD, profile.TukisuuKeisanKubun,
                                      profile.TukisuuKeisanKubun_Chouhyou);
            m_pYMDCalc->RenumberMonthTable(profile.NendoTuki);
            for (int32_t i = 0; i < kNendoTukiCount; ++i) {
                if (profile.NendoTuki[i].NendoTo.YMD != profile.JigyonendoTo.YMD) continue;
                profile.JyokyosaimuInfo.TaisyouKikan = profile.LeaseBukkenDaichoInfo.TaisyouKikan = i + 1;
                break;
            }
            m_pKanyosaki->Write();
            window->EndProcessingMsg();
            db.Commit();
            committed = true;
            headerBack.Keep();
            m_nCarryState = kCarryDone;
            return 1;
        });
    }, backToClosedYear);
    if (!refusal.empty()) ShowWarning(refusal);
    if (!carried) return 0;
    // Logged once committed: the new data's save, then the carry.
    WriteAccessLog(kSaveLog.operation, kSaveLog.done, 4, 0);
    _fnLogFor(closedKey, kCarryLog.operation, kCarryLog.done);
    // The session stays on the new year, holding its data only where the
    // caller held the closed year's.
    closed.reset();
    if (!callerHeld) db.ReleaseDTMData();
    if (CZarnOEMInfo::GetOEMMode() == 2) {
        CZarnCOSECommonBaseInfoCompItemArray items;
        ZARNCOSEDATASUMMARY summary;
        MakeBaseInfoItems(items, profile);
        MakeDataSummary(summary);
        ZarnCOSECreateCommonBaseInfo()->UpdateCarriedBaseInfo(NoticeOf(db.GetDataSelectInfo()), items, summary, 1);
    }
    return 1;
    QV_CATCH("CopyData")
}

int32_t CQVData::_fnLogFor(int32_t dataKey, const char* operation, const char* detail) {
    CQVDB& db = *m_pDB;
    struct Key {
        CQVDB& db;
        int32_t current;
        ~Key() { db.SetDataKey(current); }
    } key{db, db.GetDataKey()};
    db.SetDataKey(dataKey);
    return WriteAccessLog(operation, detail, 4, 0);
}

int32_t CQVData::WriteAccessLog(const std::string& operation, const std::string& detail, int32_t kind,
                                int32_t flag) {
    if (!m_pDB) return 0;
    CQVDB& db = *m_pDB;
    if (db.GetDataKey() == 0) return 1;
    try {
        std::unique_ptr<CZarnDTMServer> server;
        std::unique_ptr<CZarnDTMDTAccess> access;
        if (db.CreateServer(server) != 1)
            throw MakeException(CQVDB::WithErrorReason("LPZARNDTM_SERVER [Connect()] ERROR"));
        struct Release {
            CQVDB& db;
            std::unique_ptr<CZarnDTMServer>& server;
            ~Release() {
                try {
                    db.ReleaseSever(server);
                } catch (...) {
                }
            }
        } release{db, server};
        if (db.GetDatabase(server, access) != 1)
            throw MakeException(CQVDB::WithErrorReason("LPZARNDTM_SERVER [GetDTAccessByName()] ERROR"));
        if (CZarnOEMInfo::GetOEMMode() != 2) return db.WriteLog(access.get(), operation, detail, flag);
        const DATASELECTINFO select = db.GetDataSelectInfo();
        std::unique_ptr<CZarnCOSEDataLog> log = ZarnCOSECreateDataLog();
        if (log->Log(kind, "Qv72", select.strServer, select.strDatabase, select.nDataKey, detail, flag == 1 ? 1 : 0) !=
            0)
            return 1;
        std::string code;
        CQVDB::GetErrorCode(code);
        if (code == zarnerr::kOemNotLoggedIn || code == zarnerr::kOemLogWrite)
            ShowWarning(CQVDB::WithErrorReason(kLogWriteText));
        return 0;
    } catch (CQVException& e) {
        // The box names what failed, as the exception would have.
        ShowWarning(std::string(kLogWriteText) + " (" + e.GetMessage() + ")");
        return 0;
    }
}

int32_t CQVData::WriteAccessLogWithDTM(const std::string& operation, const std::string& detail, int32_t kind,
                                       int32_t flag) {
    if (!m_pDB || !m_pDB->GetDTMData()) return 1;
    return WriteAccessLog(operation, detail, kind, flag);
}

void CQVData::SetDefault() {
    QV_TRY
    if (!m_pKanyosaki) throw MakeException("CREATECLASS NOT CALLED");
    m_pKanyosaki->SetDefault();
    _fnSetCodeLengths();
    if (m_pScheduleSet) m_pScheduleSet->SetDefault(160000);
    m_pRireki->MakeInitData();
    QV_CATCH("SetDefault")
}

void CQVData::CalcAll() {
    if (!m_pKanyosaki) throw MakeException("CREATECLASS NOT CALLED");
    m_pLeaseSisan->CalcAllRows();
    m_pSisan->CalcAllRows();
    m_pShougakuSisan->CalcAllRows();
}

void CQVData::MakeDataSummary(ZARNCOSEDATASUMMARY& summary) {
    if (!m_pKanyosaki || !m_pDB) throw MakeException("CREATECLASS NOT CALLED");
    const KANYOSAKIDATA& p = *m_pKanyosaki->GetKanyosakiData();
    summary = ZARNCOSEDATASUMMARY{};
    summary.ProductCode = "Qv72";
    summary.BusinessCode = p.KomonsakiCode;
    summary.BusinessName = p.CmEN16_KomonsakiName;
    summary.BusinessNameKana = p.CmENEA_KomonsakiNameFurigana;
    summary.BusinessKind = p.HojinKojinKubun == 2 ? 1 : 0;
    summary.PeriodFrom = DateValueOf(p.JigyonendoFrom);
    summary.PeriodTo = DateValueOf(p.JigyonendoTo);
    summary.PeriodFromYear = summary.PeriodFrom.GetStatus() == COleDateTime::valid ? p.JigyonendoFrom.YMD / 10000 : -1;
    summary.PeriodToYear = summary.PeriodTo.GetStatus() == COleDateTime::valid ? p.JigyonendoTo.YMD / 10000 : -1;
    const DATAPROPERTY property = m_pDB->GetDataProperty(m_pDB->GetDataKey());
    switch (property.nStatus) {
    case 1: summary.DataStatus = "作成完了"; break;
    case 2: summary.DataStatus = "作成完了（電子変換済）"; break;
    case 3: summary.DataStatus = "作成完了（印刷済）"; break;
    default: break;
    }
}

int32_t CQVData::CheckHoxaInstall() {
    if (m_nHoxaInstallFlag != 0) return 1;
    ShowWarning("現在、当機能を利用することができません。\n(ベルモHoxaのインストール状況を確認してください。)");
    return 0;
}

int32_t CQVData::ReadEmployeeMasterList(const std::string& komonsakiCode, int32_t value) {
    m_EmployeeMasterList.clear();
    return CHoxaMDB().GetEmployeeMasterList(komonsakiCode, value, m_EmployeeMasterList);
}

SINKOKUSHODATA CQVData::GetSinkokuData(SINKOKUSHODATA& out) {
    QV_TRY
    if (!m_pKanyosaki) throw MakeException("CREATECLASS NOT CALLED");
    const KANYOSAKIDATA& p = *m_pKanyosaki->GetKanyosakiData();
    out = SINKOKUSHODATA{};
    out.CmENEA_Yuubin1 = p.CmENEA_Yuubin1;
    out.CmENEA_Yuubin2 = p.CmENEA_Yuubin2;
    out.CmENEA_AddressFuri1 = p.CmENEA_AddressFuri1;
    out.CmENEA_Address1 = p.CmENEA_Address1;
    out.CmENEA_AddressFuri2 = p.CmENEA_AddressFuri2;
    out.CmENEA_Address2 = p.CmENEA_Address2;
    out.CmENEA_SyoyuuTel1 = p.CmENEA_SyoyuuTel1;
    out.CmENEA_SyoyuuTel2 = p.CmENEA_SyoyuuTel2;
    out.CmENEA_SyoyuuTel3 = p.CmENEA_SyoyuuTel3;
    out.CmENEA_SimeiFuri1 = p.CmENEA_KomonsakiNameFurigana;
    out.CmENEA_Simei1 = p.CmEN16_KomonsakiName;
    out.CmENEA_SimeiFuri2 = p.CmENEA_SimeiFuri2;
    out.CmENEA_Simei2 = p.CmENEA_Simei2;
    out.CmENEA_YagouFuri = p.CmENEA_YagoFurigana;
    out.CmENEA_Yagou = p.CmENEA_Yago;
    out.JigyouSyumoku = p.JigyouSyumoku;
    out.SihontouKingaku = p.SihontouKingaku;
    out.JigyoukaisiGengou = std::to_string(p.JigyoukaisiYMD.Era);
    out.JigyoukaisiYY = std::to_string(p.JigyoukaisiYMD.EraYear);
    out.JigyoukaisiMM = std::to_string(p.JigyoukaisiYMD.Month);
    out.JigyoukaisiDD = std::to_string(p.JigyoukaisiYMD.Day);
    out.CmENEA_SinkokuKakari1 = p.CmENEA_SinkokuKakari1;
    out.CmENEA_SinkokuKakari2 = p.CmENEA_SinkokuKakari2;
    out.CmENEA_KakariTel1 = p.CmENEA_KakariTel1;
    out.CmENEA_KakariTel2 = p.CmENEA_KakariTel2;
    out.CmENEA_KakariTel3 = p.CmENEA_KakariTel3;
    out.CmENEA_ZeirisiName1 = p.CmENEA_ZeirisiName1;
    out.CmENEA_ZeirisiName2 = p.CmENEA_ZeirisiName2;
    out.CmENEA_ZeirisiTel1 = p.CmENEA_ZeirisiTel1;
    out.CmENEA_ZeirisiTel2 = p.CmENEA_ZeirisiTel2;
    out.CmENEA_ZeirisiTel3 = p.CmENEA_ZeirisiTel3;
    out.TansyukuUmu = std::to_string(p.TansyukuUmu);
    out.ZoukaUmu = std::to_string(p.ZoukaUmu);
    out.HikazeiUmu = std::to_string(p.HikazeiUmu);
    out.KazeihyoujunnUmu = std::to_string(p.KazeihyoujunnUmu);
    out.TokubetuUmu = std::to_string(p.TokubetuUmu);
    out.ZeimuUmu = std::to_string(p.ZeimuUmu);
    out.AoiroUmu = std::to_string(p.AoiroUmu);
    out.CmENEA_UserId = p.CmENEA_UserId;
    out.CmENEA_UserIdZeirishi = p.CmENEA_UserIdZeirishi;
    out.CmENEA_DaiFuri = p.CmENEA_DaiFuri;
    out.CmENEA_DaiSimei = p.CmENEA_DaiSimei;
    out.CmENEA_DaiYuubin1 = p.CmENEA_DaiYuubin1;
    out.CmENEA_DaiYuubin2 = p.CmENEA_DaiYuubin2;
    out.CmENEA_DaiAddress = p.CmENEA_DaiAddress;
    out.CmENEA_DaiTel1 = p.CmENEA_DaiTel1;
    out.CmENEA_DaiTel2 = p.CmENEA_DaiTel2;
    out.CmENEA_DaiTel3 = p.CmENEA_DaiTel3;
    out.DaiYakusyoku = p.DaiYakusyoku;
    return out;
    QV_CATCH("GetSinkokuData")
}

namespace {

// The head office's and the representative's texts of a region's declaration.
void ClearRegionPeople(SINKOKUSHODATA& s) {
    s.HonKubun = "1";
    for (std::string* text : {&s.CmENEA_HonYuubin1, &s.CmENEA_HonYuubin2, &s.CmENEA_HonAddress, &s.CmENEA_HonTel1,
                              &s.CmENEA_HonTel2, &s.CmENEA_HonTel3, &s.CmENEA_DaiFuri, &s.CmENEA_DaiSimei,
                              &s.CmENEA_DaiYuubin1, &s.CmENEA_DaiYuubin2, &s.CmENEA_DaiAddress, &s.CmENEA_DaiTel1,
                              &s.CmENEA_DaiTel2, &s.CmENEA_DaiTel3})
        text->clear();
}

bool StartsWith(const char* name, const char* prefix) { return std::string_view(name).starts_with(prefix); }
bool EndsWith(const char* name, const char* suffix) { return std::string_view(name).ends_with(suffix); }

// Sets a numeric field of the fixed-asset record to zero (texts, dates and links too).
void ClearSisanField(SISANDATA& r, const SISANFIELDDEF& f) {
    if (f.intField) r.*f.intField = 0;
    if (f.byteField) r.*f.byteField = 0;
    if (f.doubleField) r.*f.doubleField = 0;
    if (f.textField) r.*f.textField = "";
    if (f.dateField) r.*f.dateField = WAREKIDATA{};
}

}  // namespace

void CQVData::ChangeHoujinKojin(int32_t current, int32_t kind) {
    QV_TRY
    if (current == kind) return;
    if (kind == 1) _fnChangeHoujin();
    else if (kind == 2) _fnChangeKojin();
    QV_CATCH("ChangeHoujinKojin")
}

void CQVData::_fnChangeHoujin() {
    QV_TRY
    if (!m_pSisan) throw MakeException("CREATECLASS NOT CALLED");
    for (int32_t i = 0; i < m_pSisan->GetDataCount(); ++i) {
        SISANROWDATA& r = *m_pSisan->GetSisanPtrFromIndex(i);
        r.ShoukyakuJishiritu = 100;
        r.JigyouSenyouWariaiBunsi = r.JigyouSenyouWariaiBunbo = "";
        r.SokujishoukyakuKubun = 0;
        r.KessansyoRendousaki = 0;
    }
    for (int32_t i = 0; i < m_pIkkatuMeisai->GetDataCount(); ++i) {
        IKKATUMEISAIDATA* row = m_pIkkatuMeisai->GetMeisaiPtrFromIndex(i);
        row->JigyouSenyouWariaiBunsi.clear();
        row->JigyouSenyouWariaiBunbo.clear();
        m_pIkkatuMeisai->CalcJigyouSenyouWariai(row);
        m_pIkkatuMeisai->CalcSyutokukakaku(row);
    }
    for (int32_t i = 0; i < m_pIkkatuGoukei->GetUpperBound(1); ++i)
        if (IKKATUGOUKEIDATA* row = m_pIkkatuGoukei->GetDataPtrFromIndex(1, i)) row->KessansyoRendousaki = 0;
    for (int32_t i = 0; i < m_pShougakuSisan->GetDataCount(); ++i) {
        SHOUGAKUSISANROWDATA& r = *m_pShougakuSisan->GetShougakuSisanPtrFromIndex(i);
        r.JigyouSenyouWariaiBunsi = r.JigyouSenyouWariaiBunbo = "";
        r.KessansyoRendousaki = 0;
    }
    KANYOSAKIDATA& profile = *m_pKanyosaki->GetKanyosakiData();
    profile.CyukanCalcKubun = 1;
    profile.DaiPRKafusokuKubun = 1;
    for (int32_t i = 0; i < m_pTiiki->GetDataCount(); ++i) ClearRegionPeople(m_pTiiki->GetTiikiPtrFromIndex(i)->Sinkokusho);
    QV_CATCH("_fnChangeHoujin")
}

void CQVData::_fnChangeKojin() {
    QV_TRY
    if (!m_pSisan) throw MakeException("CREATECLASS NOT CALLED");
    KANYOSAKIDATA& profile = *m_pKanyosaki->GetKanyosakiData();
    const auto& fields = SisanFields();
    for (int32_t i = 0; i < m_pSisan->GetDataCount(); ++i) {
        SISANROWDATA& r = *m_pSisan->GetSisanPtrFromIndex(i);
        r.ShoukyakuJishiritu = 0;
        r.JigyouSenyouWariaiBunsi = r.JigyouSenyouWariaiBunbo = "100";
        if (r.AssyukuKeiriKubun == 2 || r.AssyukuKeiriKubun == 3) {
            r.AssyukuKeiriKubun = 1;
            r.AssyukuKisyuhikiatekiZandaka = 0;
            r.AssyukuTorikuzushigaku = 0;
            // The compression-entry side's inputs and figures.
            for (const SISANFIELDDEF& f : fields)
                if (EndsWith(f.name, "_Asyuku")) ClearSisanField(r, f);
        }
        r.ToukishoukyakugakuInputKubun = 0;
        r.ToukishoukyakugakuInput = 0;
        // The impairment block and the retirement-obligation block.
        bool inBlock = false;
        for (const SISANFIELDDEF& f : fields) {
            if (std::string_view(f.name) == "GensonToukiFlag" || std::string_view(f.name) == "JyokyosaimuKeijyouFlag")
                inBlock = true;
            else if (inBlock && !StartsWith(f.name, "Genson") && !StartsWith(f.name, "Jyokyosaimu"))
                inBlock = false;
            if (!inBlock) continue;
            ClearSisanField(r, f);
            if (f.masterLink) r.*f.masterLink = nullptr;
        }
        if (r.TaiyouNennsuuHenkouKubun == 1 && profile.JigyonendoFrom.YMD < 20120101) {
            r.TaiyouNennsuuHenkouKubun = 0;
            r.HoshougakuUnderKubun = 0;
            if (r.ShoukyakuHouhouHenkouKubun == 0) {
                r.TaiyouNennsuuCihouzei = 0;
                r.HouhouhenkouKisyuboka = 0;
            }
        }
    }
    profile.DaiJyokyosaimuKubun = 1;
    profile.GetugakuInfo.JyokyoSaimuKubun = 1;
    profile.ShoukyakuyoteiInfo.JyokyoSaimuKubun = 1;
    profile.Kensakujouken.JyokyosaimuJyouken = 0;
    profile.ShoukyakuHousiki = 1;
    for (int32_t i = 0; i < m_pIkkatuMeisai->GetDataCount(); ++i) {
        IKKATUMEISAIDATA* row = m_pIkkatuMeisai->GetMeisaiPtrFromIndex(i);
        row->JigyouSenyouWariaiBunsi = row->JigyouSenyouWariaiBunbo = "100";
        if (row->ShoukyakuHousiki == 2) row->ShoukyakuHousiki = 1;
        m_pIkkatuMeisai->CalcJigyouSenyouWariai(row);
        m_pIkkatuMeisai->CalcSyutokukakaku(row);
    }
    for (int32_t i = 0; i < m_pShougakuSisan->GetDataCount(); ++i) {
        SHOUGAKUSISANROWDATA& r = *m_pShougakuSisan->GetShougakuSisanPtrFromIndex(i);
        r.JigyouSenyouWariaiBunsi = r.JigyouSenyouWariaiBunbo = "100";
    }
    profile.CyukanCalcKubun = 2;
    profile.DaiPRKafusokuKubun = 1;
    profile.GetugakuInfo.CalcKessannKubun = 1;
    for (int32_t i = 0; i < m_pTiiki->GetDataCount(); ++i) {
        SINKOKUSHODATA& s = m_pTiiki->GetTiikiPtrFromIndex(i)->Sinkokusho;
        ClearRegionPeople(s);
        s.DaiInfoInput = "0";
    }
    QV_CATCH("_fnChangeKojin")
}

int32_t CQVData::DirectOpen(const std::string& server, const std::string& database, int32_t dataKey) {
    QV_TRY
    CreateClass();
    CQVDB& db = *m_pDB;
    db.SetDataKey(dataKey);
    db.SetDBInfo(server, database, "");
    const int oemMode = CZarnOEMInfo::GetOEMMode();
    const std::string header = std::string("(エラーメッセージ)\n") + "接続先('" + server + "/" + database +
                               "')への接続ができませんでした。\n" + "(理由)\n";
    const std::string connection =
        header + (oemMode == 2 ? "データベースが存在していないか、データベースへの利用権限がありません。"
                               : "データベースが存在していないか、データベースへのアクセス権限がありません。");

    // The server is let go on every road out; the data, with its lock, stays
    // only with an open that went through.
    struct Taken {
        CQVDB& db;
        std::unique_ptr<CZarnDTMServer> server;
        std::unique_ptr<CZarnDTMDTAccess> access;
        bool opened = false;
        ~Taken() {
            try {
                access.reset();
                db.ReleaseSever(server);
                if (!opened) db.ReleaseDTMData();
            } catch (...) {
            }
        }
    } taken{db, nullptr, nullptr};
    if (db.GetDatabase(taken.server, taken.access) != 1) {
        ShowWarning(connection);
        return 0;
    }
    CZarnDTMDTAccess& access = *taken.access;
    std::unique_ptr<CZarnDTMDatabase> base;
    if (taken.server->GetDatabaseByName(database, base, 0) != 1 || !base)
        throw MakeException(CQVDB::WithErrorReason("LPZARNDTM_SERVER [GetDatabaseByName()] ERROR"));
    if (base->CheckVersion(0) != 1) {
        ShowWarning(header + "データベースのバージョンが正しくありません。");
        return 0;
    }

    if (access.CheckDataOpen(dataKey, 0) != 1) {
        std::string code, text;
        CQVDB::GetErrorCode(code);
        if (const char* known = CQVDB::OpenRefusalText(code)) text = known;
        else HultCreateErrorInfo()->GetErrorText(text);
        ShowWarning(text);
        return 0;
    }
    std::string connectName;
    if (access.GetConnectDatabaseName(connectName) != 1) {
        ShowWarning(connection);
        return 0;
    }
    db.SetDBInfo(server, database, connectName);

    std::unique_ptr<CZarnDTMData> data;
    if (access.GetDataWithLock(dataKey, data, 0) == 0 || !data) {
        std::string code;
        CQVDB::GetErrorCode(code);
        // Data in use says so; any other refusal (a lock file that cannot be
        // made, say) names the data manager's reason, as the lock check does.
        ShowWarning(
            code == zarnerr::kInUse || code == zarnerr::kCarriedOut
                ? "選択されているデータは、他のユーザにより現在使用中です。"
                : CQVDB::WithErrorReason("選択されているデータは存在していません。\n(削除された可能性があります。)"));
        return 0;
    }
    db.SetDTMData(std::move(data));
    // The data password is asked in every mode: a protected data is never
    // opened without it.
    if (db._PassWordCheck(dataKey) != 1) return 0;
    // Data whose opening cannot be logged is not opened (the message says so).
    if (WriteAccessLog("データ選択", "選択したデータの読込み処理を完了", 6, 0) != 1) return 0;

    bool readOnly = false;
    if (oemMode == 2) {
        std::string businessCode;
        int isNull = 0;
        db.GetDTMData()->GetText("KomonsakiCode", businessCode, isNull);
        int answer = 0;
        if (ZarnCOSECreateDataNotice()->QueryData("Qv72", server, database, businessCode, answer) != 1)
            throw MakeException(CQVDB::WithErrorReason("LPZARNCOSE_DATANOTICE [QueryData()] ERROR"));
        readOnly = answer == 1;
        if (readOnly && AskReadOnlyOpen() != platform::IDOK) return 0;
    }
    int available = 0;
    access.IsPropertyAvailable(available, 0);
    if (!readOnly && available == 1) {
        const DATASTATUS status = ReadDataStatus(*db.GetDTMData());
        if (IsDataStatusShown(status) && platform::ConfirmDataStatus(status, 0) != platform::IDOK) return 0;
    }

    if (oemMode == 2) ZarnCOSECreateDataNotice()->NoticeOpen(NoticeOf(db.GetDataSelectInfo()));
    taken.opened = true;
    return 1;
    QV_CATCH("DirectOpen")
}
