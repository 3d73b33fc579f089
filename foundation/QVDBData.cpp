// The session's business master and the data manager's checks (lock, password, rights, duplicates) and access log.
#include "foundation/QVDB.h"

#include "foundation/KanyosakiData.h"
#include "foundation/QVDBInternal.h"
#include "foundation/QVFunc.h"
#include "foundation/QVFuncList.h"
#include "foundation/QVRegist.h"
#include "foundation/QVYMDCalc.h"
#include "platform/base/HultErrorInfo.h"
#include "platform/base/ZarnErrorCodes.h"
#include "platform/db/ZarnCOEMSE.h"
#include "platform/db/ZarnDTMDLG.h"
#include "platform/settings/HultMaskMode.h"
#include "platform/settings/ZarnCVirtualization.h"
#include "platform/settings/ZarnInstInf.h"
#include "platform/text/Sjis.h"
#include "platform/ui/MessageBox.h"

using namespace qvdb;

namespace {

// Shared by both LockCheck overloads.
const char* const kInUseText = "選択したデータは現在使用中です。";
// Passed through WithErrorReason wherever it is shown, so the reason for the failure goes with it.
const char* const kLogWriteText =
    "アクセスログの書き込みに失敗したため、処理を継続できません。\nデータベース接続を確認してください。";

// Refusals the user must act on: warning icon, program title, active window.
void ShowWarning(const std::string& text) {
    std::string title;
    GetProgramTitle(title);
    platform::ShowMessage({text, title, platform::MB_OK | platform::MB_ICONWARNING, true});
}

// A stored period's date converted as the data's read converts it (the
// data manager's scan of its header): a null or invalid date as -1.
WAREKIDATA PeriodDate(const CQVDB& db, const CZarnDBAResultSet& rows, const char* column, const CQVYMDCalc& calc) {
    CZarnDBADateTime value;
    // The flag is required by the call but not looked at: a null value is not a valid one, so
    // DateTimeToWareki gives it -1.
    int isNull = 0;
    if (rows.GetHeaderDate(column, value, isNull) != 1)
        throw db.MakeException(ColumnError("LPZARNDBA_RESULTSET", "GetValue", column));
    WAREKIDATA date;
    DateTimeToWareki(value, date, calc);
    return date;
}

}  // namespace

// Turns the refusal codes a user can act on into a message. A null result means that the code is
// not one of them, and CheckOpenData then raises an exception instead of showing a warning.
const char* CQVDB::OpenRefusalText(const std::string& code) {
    if (code == zarnerr::kNoRight)
        return CZarnOEMInfo::GetOEMMode() == 2
                   ? "選択されているデータへアクセスできません。\n(利用権限を確認してください。)"
                   : "選択されているデータへアクセスできません。\n(ベルモHoxaのログイン状況、アクセス権限を確認してください。)";
    if (code == zarnerr::kNotLoggedIn)
        return "選択されているデータへアクセスできません。\n((ベルモHoxaのログイン状況を確認してください。)";
    if (code == zarnerr::kOtherProduct)
        return "選択されているデータにアクセスできません。\n(異なるプロダクトコードでベルモHoxaにログインしています。"
               "データを作成した時のプロダクトコードで、ベルモHoxaにログインしているか確認してください。)";
    if (code == zarnerr::kNoData) return "選択されているデータは存在していません。\n(削除された可能性があります。)";
    if (code == zarnerr::kCarriedOut) return "選択されているデータは、他のユーザにより現在使用中です。";
    return nullptr;
}

// Loads the data of m_nDataKey into the session in steps: master, property, mask and
// authentication state. The key must be set before the call.
void CQVDB::ReadData() {
    QV_TRY
    DTMConnection dtm;
    _fnConnectDTM(kSystemCode, kProgramCode, 0, dtm);
    std::unique_ptr<CZarnDTMData> data;
    if (dtm.access->GetData(m_nDataKey, data, 0) != 1 || !data)
        throw MakeException("LPZARNDTM_DTACCESS [GetData()] ERROR");
    // Read whole before anything is replaced: a failure keeps the old master.
    KOMONSAKIDATA master;
    _fnReadKomonsaki(*data, master);
    m_KomonsakiData = master;

    // Emptied before asking, because the data manager may offer no properties; the text, value and
    // flag of the data read before would otherwise remain.
    m_DataProperty.strText.clear();
    m_DataProperty.nValue = 0;
    m_DataProperty.nPlatformFlag = 0;
    int available = 0;
    dtm.access->IsPropertyAvailable(available, 0);
    if (available == 1) {
        CZarnDTMDataProperty property;
        dtm.access->GetProperty(m_nDataKey, property, 0);
        m_DataProperty.nStatus = property.status;
        m_DataProperty.strText = property.text;
        m_DataProperty.nValue = property.value;
        if (CZarnOEMInfo::GetOEMMode() == 2) {
            std::string code;
            int isNull = 0;
            data->GetText("KomonsakiCode", code, isNull);
            // The flag was set to 0 above, so the result here depends on the notice query alone.
            m_DataProperty.nPlatformFlag = _fnDataNoticeFlag(code, m_DataProperty.nPlatformFlag);
        }
    }

    m_pMask.reset();
    dtm.access->GetMaskObject(m_nDataKey, m_pMask, 0);
    // Print masking starts switched on and is switched off when a mask object exists and reports
    // no masking. Without a mask object it stays on. View masking is touched only in the second
    // case.
    HultBWSetPrintMaskMode(1);
    if (m_pMask && m_pMask->IsMasking() == 0) {
        HultBWSetPrintMaskMode(0);
        HultBWSetViewMaskMode(0);
    }

    // Lends the open server, so the check needs no connection of its own. The outcome is kept in
    // m_nDataAuthentication; the return value is not used, so a check that fails does not fail the
    // read.
    CheckDataAuthentication(m_strServer, m_strDatabase, dtm.server.get());
    QV_CATCH("ReadData")
}

// Combines an earlier flag with the notice answer into 0 or 1: flag 0 and answer 3 give 1. If no
// notice object can be made, the answer stays 0 and the earlier flag decides.
int CQVDB::_fnDataNoticeFlag(const std::string& businessCode, int flag) const {
    std::unique_ptr<CZarnCOSEDataNotice> notice = ZarnCOSECreateDataNotice();
    int answer = 0;
    if (notice) notice->QueryData(kProgramCode, m_strServer, m_strDatabase, businessCode, answer);
    return flag != 0 || answer != 0 ? 1 : 0;
}

// Fills the master through one reader for each kind of field, driven by the field list. It writes
// to the caller's struct and not to the session, which lets ReadData drop a half-read master.
void CQVDB::_fnReadKomonsaki(const CZarnDTMData& data, KOMONSAKIDATA& master) const {
    // Shared by the readers below; each getter call sets it anew for its own column.
    int isNull = 0;
    auto fail = [&](const char* column) {
        return MakeException(ColumnError("CZarnDTMData", "GetValue", column));
    };
    auto readText = [&](const char* column, std::string& field, int width) {
        std::string text;
        // A failed read whose code is kNullValue is an empty field and no error. Any other failure
        // raises with the column's name.
        if (data.GetText(column, text, isNull) != 1 && LastErrorCode() != zarnerr::kNullValue) throw fail(column);
        // The width includes room for a terminating zero, so a width of 41 keeps at most 40 bytes.
        field = isNull == 1 ? std::string() : sjis::LeftBytes(text, width - 1);
    };
    auto readDate = [&](const char* column, WAREKIDATA& field) {
        // Starts as null so that, if the getter reports kNullValue without writing, the conversion
        // still sees a null.
        CZarnDBADateTime value = CZarnDBADateTime::Null();
        if (data.GetDate(column, value, isNull) != 1 && LastErrorCode() != zarnerr::kNullValue) throw fail(column);
        field = WAREKIDATA{};
        // The period's dates are converted as they come; a null start date
        // gives the date number -1. Other dates read null as zeros.
        const std::string name = column;
        if (isNull == 1 && name != "JigyonendoFrom" && name != "JigyonendoTo") return;
        DateTimeToWareki(value, field, CQVYMDCalc());
    };
    // Unlike texts and dates, numbers and flags make no exception for kNullValue: any answer but 1
    // raises.
    auto readLong = [&](const char* column, int32_t& field) {
        field = 0;
        if (data.GetLong(column, field, isNull) != 1) throw fail(column);
    };
    // Read through a byte, the width of the column, and widened into the field; a null counts as
    // 0.
    auto readFlag = [&](const char* column, int32_t& field) {
        uint8_t value = 0;
        if (data.GetByte(column, value, isNull) != 1) throw fail(column);
        field = isNull == 1 ? 0 : value;
    };
// The # operator turns the field name into the column name, so a field in the list must be named
// exactly like its column.
#define QV_READ_TEXT(name, width) readText(#name, master.name, width);
#define QV_READ_DATE(name) readDate(#name, master.name);
#define QV_READ_LONG(name) readLong(#name, master.name);
#define QV_READ_FLAG(name) readFlag(#name, master.name);
    // The same list drives this read, CopyDataInfo and SaveHeader, so a field added to it is read,
    // copied and saved together.
    QV_KOMONSAKI_FIELDS(QV_READ_TEXT, QV_READ_DATE, QV_READ_LONG, QV_READ_FLAG)
#undef QV_READ_TEXT
#undef QV_READ_DATE
#undef QV_READ_LONG
#undef QV_READ_FLAG
}

// Copies the session's master into the profile; a null profile is ignored. SaveHeader copies the
// other way with the same widths.
void CQVDB::CopyDataInfo(KANYOSAKIDATA* profile) const {
    if (!profile) return;
    const KOMONSAKIDATA& m = m_KomonsakiData;
#define QV_COPY_TEXT(name, width) profile->name = sjis::LeftBytes(m.name, (width) - 1);
#define QV_COPY_VALUE(name) profile->name = m.name;
    // Dates, numbers and flags are plain assignments, so one macro serves all three kinds.
    QV_KOMONSAKI_FIELDS(QV_COPY_TEXT, QV_COPY_VALUE, QV_COPY_VALUE, QV_COPY_VALUE)
#undef QV_COPY_TEXT
#undef QV_COPY_VALUE
}

// Returns whether the check could be carried out; what it found is in m_nDataAuthentication. Pass
// a connected server to reuse it, or null to have one opened and closed here.
int CQVDB::CheckDataAuthentication(const std::string& server, const std::string& database,
                                   CZarnDTMServer* connected) {
    try {
        // Reset first, so each early return leaves the state at 0 and not at that of the previous
        // data.
        m_nDataAuthentication = 0;
        std::unique_ptr<CZarnDTMServer> own;
        // A borrowed server is used through this plain pointer, while own stays empty and marks
        // that there is nothing to close.
        CZarnDTMServer* dtm = connected;
        if (!dtm) {
            own = ZarnDTMCreateServer();
            own->Initialize(kSystemCode, kProgramCode);
            if (own->Connect(server, 1) == 0) return 0;
            dtm = own.get();
        }
        // The authentication check further down runs on 0. Starting from 1 means that it is
        // skipped if the call writes nothing.
        int answer = 1;
        dtm->GetAuthApplicability(answer);
        // Only a connection opened here is closed; the caller's server stays connected for its
        // owner.
        if (own) {
            own->Disconnect();
            own.reset();
        }
        if (answer == 1) {
            std::unique_ptr<CZarnCVirtualization> virt = ZarnCVICreateVirtualization();
            if (virt && virt->IsActive() == 1) {
                int value = 0;
                virt->GetValue(value);
                // Under active virtualization a value other than 0 turns the answer from 1 to 0,
                // which leads into the check below. A value of 0 leaves it at 1.
                answer = value == 0 ? 1 : 0;
            }
        }
        if (answer == 0) {
            std::unique_ptr<CZarnDTMAuthCheck> auth = ZarnDTMCreateAuthCheck();
            if (auth->Initialize(kSystemCode, kProgramCode, server, database) != 1) return 0;
            // Starts at 1, so authentication counts as in force unless the call says otherwise.
            int flag = 1;
            auth->IsInForce(flag, 0);
            if (flag == 1) m_nDataAuthentication = 1;
        }
        return 1;
    } catch (CQVException&) {
        // Exceptions end here as a 0, with m_nDataAuthentication still 0 from the start of the try
        // block.
        return 0;
    }
}

// ---- Data-manager checks and access log

int CQVDB::LockCheck(int32_t dataKey) {
    // Takes the lock and keeps it: the locked data moves into m_pDTMData, where it stays for the
    // session after the connection here is gone. SaveHeader later uses its presence to tell
    // existing data from new.
    QV_TRY
    DTMConnection dtm;
    _fnConnectDTM(kSystemCode, kProgramCode, 1, dtm);
    std::unique_ptr<CZarnDTMData> data;
    if (dtm.access->GetDataWithLock(dataKey, data, 0) != 0 && data) {
        m_pDTMData = std::move(data);
        return 1;
    }
    std::string code = LastErrorCode();
    // Two codes mean that someone else has the data, which is a normal refusal with a warning and
    // a 0. Everything else is a failure and raises.
    if (code != zarnerr::kInUse && code != zarnerr::kCarriedOut) throw MakeException(WithErrorReason("DATALOCK ERROR"));
    ShowWarning(kInUseText);
    return 0;
    QV_CATCH("LockCheck")
}

// Tests whether the data can be locked without keeping it: the locked object is local and is
// destroyed on return, and m_pDTMData is not touched.
int CQVDB::LockCheck(int32_t dataKey, int showMessage) {
    QV_TRY
    DTMConnection dtm;
    _fnConnectDTM(kSystemCode, kProgramCode, 1, dtm);
    std::unique_ptr<CZarnDTMData> data;
    if (dtm.access->GetDataWithLock(dataKey, data, 0) != 0 && data) return 1;
    std::string code = LastErrorCode();
    if (code != zarnerr::kInUse && code != zarnerr::kCarriedOut) throw MakeException(WithErrorReason("DATALOCK ERROR"));
    // With any value but 1 the refusal is silent and the caller sees just the 0.
    if (showMessage == 1) ShowWarning(kInUseText);
    return 0;
    QV_CATCH("LockCheck")
}

// Runs the open check, the lock and the password in that order and returns 1 when all three pass.
// After a 1 the session holds the data in m_pDTMData; a refusal has already been shown to the user
// or was the user's own in the dialog.
int CQVDB::CheckOpenData(int32_t dataKey) {
    QV_TRY
    try {
        {
            // The inner block ends this connection before LockCheck and _PassWordCheck make their
            // own.
            DTMConnection dtm;
            _fnConnectDTM(kSystemCode, kProgramCode, 1, dtm);
            if (dtm.access->CheckDataOpen(dataKey, 0) != 1) {
                // A code without a text is not a refusal the user can act on, so it raises.
                const char* text = OpenRefusalText(LastErrorCode());
                if (!text) throw MakeException("LPZARNDTM_DTACCESS [CheckDataOpen()] ERROR");
                ShowWarning(text);
                return 0;
            }
        }
        // Nothing is released here, because LockCheck stores the data only on success.
        if (LockCheck(dataKey) != 1) return 0;
        // The lock is already held at this point, so a wrong or cancelled password has to give it
        // back.
        if (_PassWordCheck(dataKey) != 1) {
            ReleaseDTMData();
            return 0;
        }
        return 1;
    } catch (CQVException&) {
        // Releases the lock on the exception path too; otherwise an error in the password step
        // would leave the data locked.
        ReleaseDTMData();
        throw;
    }
    QV_CATCH("CheckOpenData")
}

// Replaces the server in the caller's pointer. On 0 the pointer is empty; on 1 it is connected,
// and the caller ends it with ReleaseSever.
int CQVDB::CreateServer(std::unique_ptr<CZarnDTMServer>& server) {
    QV_TRY
    ReleaseSever(server);
    server = ZarnDTMCreateServer();
    // Connect is tried after Initialize has answered 1, as the || stops at the first failure.
    if (server->Initialize(m_strSystemCode, m_strProgramCode) != 1 || server->Connect(m_strServer, 1) != 1) {
        ReleaseSever(server);
        return 0;
    }
    return 1;
    QV_CATCH("CreateServer")
}

// Disconnects before destroying. An empty pointer is accepted, so the call can be repeated, and
// CreateServer makes it on entry.
void CQVDB::ReleaseSever(std::unique_ptr<CZarnDTMServer>& server) {
    QV_TRY
    if (server) {
        server->Disconnect();
        server.reset();
    }
    QV_CATCH("ReleaseSever")
}

// On 1 the caller owns both objects and should drop the access before the server, as DeleteData
// does. On 0 both are empty.
int CQVDB::GetDatabase(std::unique_ptr<CZarnDTMServer>& server, std::unique_ptr<CZarnDTMDTAccess>& access) {
    // Dropped first, because CreateServer replaces the server that an earlier access came from.
    access.reset();
    if (CreateServer(server) == 0) return 0;
    if (server->GetDTAccessByName(m_strDatabase, access, 0) != 1 || !access) {
        ReleaseSever(server);
        access.reset();
        return 0;
    }
    return 1;
}

// Ends either with a ready m_pAuthCheck or with an exception. The object that failed to initialize
// is released first, so IsSecureDatabase does not take it for a usable one later.
int CQVDB::CreateAuthCheck() {
    QV_TRY
    m_pAuthCheck = ZarnDTMCreateAuthCheck();
    if (m_pAuthCheck->Initialize(m_strSystemCode, m_strProgramCode, m_strServer, m_strDatabase) != 1) {
        ReleaseAuthCheck();
        throw MakeException("データ認証チェッククラスの生成に失敗しました。");
    }
    return 1;
    QV_CATCH("CreateAuthCheck")
}

void CQVDB::ReleaseAuthCheck() {
    QV_TRY
    m_pAuthCheck.reset();
    QV_CATCH("ReleaseAuthCheck")
}

// Without connection details the answer is 0 and no check object is made.
int CQVDB::IsSecureDatabase() {
    QV_TRY
    if (HasConnectInfo() == 0) return 0;
    // The object is kept for further calls. The two access-right queries below release it, after
    // which the next call here builds a new one.
    if (!m_pAuthCheck) CreateAuthCheck();
    int result = 0;
    m_pAuthCheck->IsSecureDatabase(result, 0);
    return result;
    QV_CATCH("IsSecureDatabase")
}

// Works on a fresh check object and releases it afterwards, replacing one that IsSecureDatabase
// may have kept. The right comes back through the reference, and the return value is the data
// manager's own answer.
int CQVDB::GetAuthSecurityData(int32_t dataKey, int& right) {
    QV_TRY
    CreateAuthCheck();
    int answer = m_pAuthCheck->GetAccessRight(dataKey, right, 0);
    ReleaseAuthCheck();
    return answer;
    QV_CATCH("GetAuthSecurityData")
}

int CQVDB::GetAuthSecurityAllData(int& right, int& count) {
    QV_TRY
    CreateAuthCheck();
    int answer = m_pAuthCheck->GetAllAccessRight(right, count, 0);
    ReleaseAuthCheck();
    return answer;
    QV_CATCH("GetAuthSecurityAllData")
}

// Reports failure as 0 where CreateAuthCheck would raise; use the property after a 1.
int CQVDB::GetSecureDatabaseProperty(CZarnDTMSecureDatabaseProperty& property) {
    std::unique_ptr<CZarnDTMSecureDatabase> secure = ZarnDTMCreateSecureDatabase();
    if (!secure || secure->Initialize(m_strSystemCode, m_strProgramCode, m_strServer, m_strDatabase) == 0) return 0;
    if (secure->GetProperty(property, 0) == 0) return 0;
    return 1;
}

// Returns the writer's answer unchanged. On a 0, two known causes are shown to the user; for other
// codes the caller gets the 0 without a message.
int CQVDB::WriteLog(CZarnDTMDTAccess* access, const std::string& operation, const std::string& detail,
                    int value) {
    // Key 0 means that no data is open or saved yet. There is nothing to log against, so it counts
    // as success even with a null access.
    QV_TRY
    if (m_nDataKey == 0) return 1;
    if (!access) throw MakeException("LPZARNDTM_DTACCESS NULL POINTER ERROR");
    std::unique_ptr<CZarnDTMLogWriter> writer;
    if (access->GetLogWriter(writer, m_nDataKey) != 1 || !writer)
        throw MakeException(WithErrorReason("LPZARNDTM_DTACCESS [GetLogWriter()] ERROR"));
    // Must be set before Write, which may need the description.
    writer->SetDescriptionProc(GetDataLogText);
    int answer = writer->Write(operation, detail, value, m_pSession.get());
    if (answer == 0) {
        std::string code = LastErrorCode();
        if (code == zarnerr::kLogNoRight)
            ShowWarning("データに対するアクセス権限がないため、処理を実施できません。");
        else if (code == zarnerr::kLogWrite)
            ShowWarning(WithErrorReason(kLogWriteText));
    }
    return answer;
    QV_CATCH("WriteLog")
}

// Returns 1 when the data has no password or the user confirms it in the dialog, and 0 when the
// dialog ends in any other way.
int CQVDB::_PassWordCheck(int32_t dataKey) {
    QV_TRY
    DTMConnection dtm;
    _fnConnectDTM(kSystemCode, kProgramCode, 1, dtm);
    std::string password;
    // Not knowing whether the data has a password is no pass.
    if (dtm.access->GetDataPassword(dataKey, password, 0) != 1)
        throw MakeException(WithErrorReason("LPZARNDTM_DTACCESS [GetDataPassword()] ERROR"));
    if (password.empty()) return 1;
    // All that was needed is whether a password exists. Its characters are overwritten in place,
    // and the dialog is given the data key and not the text.
    password.assign(password.size(), '\0');
    CZarnDTMPWDConfirmDialog dialog(kSystemCode, kProgramCode, m_strServer, m_strDatabase, dataKey, "", -1, nullptr);
    return dialog.DoModal() == platform::IDOK ? 1 : 0;
    QV_CATCH("_PassWordCheck")
}

// A negative key answers from the copy that ReadData left in the session, without a connection.
// Other keys ask the data manager, and the session's copy is not changed.
DATAPROPERTY CQVDB::GetDataProperty(int32_t dataKey) {
    QV_TRY
    if (dataKey < 0) return m_DataProperty;
    DATAPROPERTY result;
    DTMConnection dtm;
    _fnConnectDTM(kSystemCode, kProgramCode, 1, dtm);
    // If properties are not available, the result goes back with its default values.
    int available = 0;
    dtm.access->IsPropertyAvailable(available, 0);
    if (available == 1) {
        CZarnDTMDataProperty property;
        dtm.access->GetProperty(dataKey, property, 0);
        result.nStatus = property.status;
        result.strText = property.text;
        result.nValue = property.value;
        if (CZarnOEMInfo::GetOEMMode() == 2) {
            std::unique_ptr<CZarnDTMData> data;
            std::string code;
            int isNull = 0;
            if (dtm.access->GetData(m_nDataKey, data, 0) == 1 && data) data->GetText("KomonsakiCode", code, isNull);
            result.nPlatformFlag = _fnDataNoticeFlag(code, result.nPlatformFlag);
        }
    }
    return result;
    QV_CATCH("GetDataProperty")
}

// Serves both DuplicateCheck overloads and needs an open session. With firstKey the finding is the
// key written there and the return value is 1 either way; without it the return value says whether
// a duplicate exists.
int CQVDB::_fnDuplicateQuery(const std::string& businessCode, const WAREKIDATA& from, const WAREKIDATA& to,
                             int excludeOwn, int32_t* firstKey) {
    // Builds the date as text for the query: YMD 20240401, Month 4 and Day 1 give "2024/04/01". As
    // in StorableDate, just the year comes from the date number.
    auto dateText = [](const WAREKIDATA& date) {
        char text[64];
        std::snprintf(text, sizeof text, "%s/%02d/%02d", std::to_string(date.YMD).substr(0, 4).c_str(), date.Month,
                      date.Day);
        return std::string(text);
    };
    std::string sql =
        "SELECT * FROM CmDataManage INNER JOIN QvDataManage ON CmDataManage.Y7DataKey = QvDataManage.Y7DataKey"
        " WHERE CmDataManage.KomonsakiCode = ? AND QvDataManage.JigyonendoFrom = ?"
        " AND QvDataManage.JigyonendoTo = ?";
    std::vector<CZarnDBAParam> params{businessCode, dateText(from), dateText(to)};
    // The extra condition and its parameter are both added last, which keeps the parameters in the
    // order of the question marks.
    if (excludeOwn == 1) {
        sql += " AND CmDataManage.Y7DataKey <> ?";
        params.emplace_back(m_nDataKey);
    }
    std::unique_ptr<CZarnDBAResultSet> rows = ExecuteQuery(sql, params);
    // 0 stands for no match.
    if (firstKey) {
        *firstKey = rows->IsEOF() ? 0 : GetColumnLong(rows.get(), "Y7DataKey");
        return 1;
    }
    // The code is compared again byte for byte, so a row that the database's own comparison
    // matched more loosely does not count.
    for (; !rows->IsEOF(); rows->MoveNext())
        if (GetColumnString(rows.get(), "KomonsakiCode") == businessCode) return 1;
    return 0;
}

// Opens its own data source and session and closes them on both the normal and the exception path.
// excludeOwn 1 leaves out the data of m_nDataKey.
int CQVDB::DuplicateCheck(const std::string& businessCode, WAREKIDATA from, WAREKIDATA to, int excludeOwn) {
    QV_TRY
    try {
        CreateDataSource();
        CreateSession();
        int result = _fnDuplicateQuery(businessCode, from, to, excludeOwn, nullptr);
        _fnCloseAll();
        return result;
    } catch (CQVException&) {
        _fnCloseAll();
        throw;
    }
    QV_CATCH("DuplicateCheck")
}

// Returns the key of a matching period, or 0 for none. The session's own data is not left out, so
// its key can be the result.
int32_t CQVDB::DuplicateCheck(const std::string& businessCode, WAREKIDATA from, WAREKIDATA to) {
    QV_TRY
    try {
        CreateDataSource();
        CreateSession();
        int32_t key = 0;
        _fnDuplicateQuery(businessCode, from, to, 0, &key);
        _fnCloseAll();
        return key;
    } catch (CQVException&) {
        _fnCloseAll();
        throw;
    }
    QV_CATCH("DuplicateCheck")
}

// Runs work on the session that is already open, or opens one for the call and closes it again.
// That lets the queries below run in the middle of other session work without ending it.
template <class Work>
int CQVDB::_fnOnSession(Work work) {
    // Decided before CreateSession, which fills m_pSession; asked later, it could not tell whose
    // session it is.
    const bool own = !m_pSession;
    try {
        if (own) {
            CreateDataSource();
            CreateSession();
        }
        const int result = work();
        if (own) _fnCloseAll();
        return result;
    } catch (CQVException&) {
        // A session opened by the caller is left open on failure too; closing it is up to the
        // caller.
        if (own) _fnCloseAll();
        throw;
    }
}

// Returns 1 and fills found with the stored period that overlaps from..to, choosing the one with
// the earliest start. Otherwise it returns 0 and found holds its default values.
int CQVDB::FindOverlappingYear(const std::string& businessCode, WAREKIDATA from, WAREKIDATA to, DATAYEAR& found,
                               int excludeOwn) {
    QV_TRY
    found = DATAYEAR{};
    return _fnOnSession([&] {
        std::unique_ptr<CZarnDBAResultSet> rows = ExecuteQuery(
            "SELECT CmDataManage.Y7DataKey AS Y7DataKey, CmDataManage.KomonsakiCode AS KomonsakiCode,"
            " QvDataManage.JigyonendoFrom AS JigyonendoFrom, QvDataManage.JigyonendoTo AS JigyonendoTo"
            " FROM CmDataManage INNER JOIN QvDataManage ON CmDataManage.Y7DataKey = QvDataManage.Y7DataKey"
            " WHERE CmDataManage.KomonsakiCode = ? ORDER BY CmDataManage.Y7DataKey",
            {businessCode});
        const CQVYMDCalc calc;
        for (; !rows->IsEOF(); rows->MoveNext()) {
            // Same second comparison of the code as in _fnDuplicateQuery.
            if (GetColumnString(rows.get(), "KomonsakiCode") != businessCode) continue;
            const int32_t key = GetColumnLong(rows.get(), "Y7DataKey");
            if (excludeOwn == 1 && key == m_nDataKey) continue;
            // A null or invalid date reads as -1.
            const int32_t start = PeriodDate(*this, *rows, "JigyonendoFrom", calc).YMD;
            const int32_t end = PeriodDate(*this, *rows, "JigyonendoTo", calc).YMD;
            // Both ends are inclusive. For 20240401 to 20250331, a stored period ending on
            // 20240331 is skipped because 20240331 < 20240401, while one ending on 20240401
            // overlaps. Periods without a usable start or end are left out, as -1 cannot be
            // compared.
            if (start <= 0 || end <= 0 || start > to.YMD || end < from.YMD) continue;
            // Key 0 marks that nothing is found yet. With equal starts the smaller key stays,
            // since the rows come in key order and the comparison is strict.
            if (found.nDataKey == 0 || start < found.nFrom)
                found = DATAYEAR{key, start, end};
        }
        return found.nDataKey != 0 ? 1 : 0;
    });
    QV_CATCH("FindOverlappingYear")
}

// Returns 0 with both dates cleared when the key has no row. When it has one, a null or invalid
// stored date comes back with the date number -1, so a missing row and a missing date can be told
// apart.
int CQVDB::GetStoredPeriod(int32_t dataKey, WAREKIDATA& from, WAREKIDATA& to) {
    QV_TRY
    from = to = WAREKIDATA{};
    return _fnOnSession([&] {
        std::unique_ptr<CZarnDBAResultSet> rows =
            ExecuteQuery("SELECT JigyonendoFrom, JigyonendoTo FROM QvDataManage WHERE Y7DataKey = ?", {dataKey});
        if (rows->IsEOF()) return 0;
        const CQVYMDCalc calc;
        from = PeriodDate(*this, *rows, "JigyonendoFrom", calc);
        to = PeriodDate(*this, *rows, "JigyonendoTo", calc);
        return 1;
    });
    QV_CATCH("GetStoredPeriod")
}

// Copies the security settings of fromKey onto the session's current data, so m_nDataKey must
// already hold the target's key. The copy is given the session in use.
int CQVDB::CarryDataSecurity(int32_t fromKey) {
    QV_TRY
    DTMConnection dtm;
    _fnConnectDTM(kSystemCode, kProgramCode, 1, dtm);
    if (dtm.access->CopyDataSecurity(fromKey, m_nDataKey, GetSession(), 0) != 1)
        throw MakeException(WithErrorReason("LPZARNDTM_DTACCESS [CopyDataSecurity()] ERROR"));
    return 1;
    QV_CATCH("CarryDataSecurity")
}

// Returns the data manager's answer, or 0 if the database could not be reached. It opens its own
// session for the delete and closes it on both paths.
int CQVDB::DeleteData(int32_t dataKey) {
    QV_TRY
    std::unique_ptr<CZarnDTMServer> server;
    std::unique_ptr<CZarnDTMDTAccess> access;
    try {
        CreateDataSource();
        CreateSession();
        int result = 0;
        if (GetDatabase(server, access) == 1) result = access->DeleteData(dataKey, GetSession(), 0, -1);
        // Taken down in reverse order of creation: the access, then the server it came from, then
        // the session.
        access.reset();
        ReleaseSever(server);
        _fnCloseAll();
        return result;
    } catch (CQVException&) {
        access.reset();
        // The server object itself is destroyed with its pointer when the function is left.
        if (server) server->Disconnect();
        _fnCloseAll();
        throw;
    }
    QV_CATCH("DeleteData")
}

// Shows the text for a save that was refused. SaveHeader passes just the four codes handled here;
// any other would show nothing.
void CQVDB::_fnSaveMessage(const std::string& code) const {
    const bool oem2 = CZarnOEMInfo::GetOEMMode() == 2;
    if (code == zarnerr::kKeyChange)
        ShowWarning(oem2 ? "事業者コードを変更できません。\n(利用権限を確認してください。)"
                         : "事業者コードを変更できません。\n(アクセス権限を確認してください。)");
    else if (code == zarnerr::kSaveNoRight)
        ShowWarning(oem2 ? "データにアクセスできません。\n(利用権限を確認してください。)"
                         : "データベースアクセスに失敗しました。アクセス権限がありません。\n(ベルモHoxaのログイン状"
                           "況、アクセス権限を確認してください。)");
    else if (code == zarnerr::kOemNotLoggedIn || code == zarnerr::kOemLogWrite)
        ShowWarning(WithErrorReason(kLogWriteText));
}

// Saves first and then writes the access log, through one of two log services depending on the OEM
// mode. A 0 can therefore also mean that the header was saved but the log entry was not.
int CQVDB::WriteData(KANYOSAKIDATA* profile) {
    QV_TRY
    if (SaveHeader(profile) != 1) return 0;
    if (CZarnOEMInfo::GetOEMMode() == 2) {
        std::unique_ptr<CZarnCOSEDataLog> log = ZarnCOSECreateDataLog();
        // Any answer but 0 counts as logged.
        if (log && log->Log(4, kProgramCode, m_strServer, m_strDatabase, m_nDataKey, "データの保存処理を完了", 0) != 0)
            return 1;
        std::string code = LastErrorCode();
        if (code == zarnerr::kOemNotLoggedIn || code == zarnerr::kOemLogWrite)
            ShowWarning(WithErrorReason(kLogWriteText));
        return 0;
    }
    // A new connection for the log entry, as the one SaveHeader used ended with it.
    DTMConnection dtm;
    _fnConnectDTM(kSystemCode, kProgramCode, 0, dtm);
    return WriteLog(dtm.access.get(), "保存", "データの保存処理を完了", 0);
    QV_CATCH("WriteData")
}

// Checks the dates, gets or creates the data, copies the profile into the session's master, writes
// the columns from there and saves. Returns 1 when saved, 0 when refused with a message, and
// raises on other failures.
int CQVDB::SaveHeader(KANYOSAKIDATA* profile) {
    QV_TRY
    if (!profile) throw MakeException("KANYOSAKIDATA NULL POINTER ERROR");
    // Every date is checked before anything changes; one that does not exist is refused.
    auto checkDate = [&](const WAREKIDATA& date, const char* column) {
        CZarnDBADateTime value;
        if (!StorableDate(date, value))
            throw MakeException(ColumnError("CZarnDTMData", "SetValue", column) + " INVALID DATE");
    };
#define QV_CHECK_DATE(name) checkDate(profile->name, #name);
// Takes any number of arguments, because the list passes two for texts and one for the other
// kinds.
#define QV_SKIP(...)
    QV_KOMONSAKI_FIELDS(QV_SKIP, QV_CHECK_DATE, QV_SKIP, QV_SKIP)
#undef QV_CHECK_DATE
#undef QV_SKIP
    DTMConnection dtm;
    _fnConnectDTM(kSystemCode, kProgramCode, 0, dtm);
    std::unique_ptr<CZarnDTMData> data;
    // Data held since LockCheck is updated; with nothing held, a new record is created. The same
    // flag decides below whether the save hands back an object.
    const bool held = HasDTMData() == 1;
    if (held) {
        if (dtm.access->GetData(m_nDataKey, data, 0) != 1 || !data)
            throw MakeException("LPZARNDTM_DTACCESS [GetData()] ERROR");
    } else {
        if (dtm.access->NewData(data, 0) != 1 || !data) throw MakeException("LPZARNDTM_DTACCESS [NewData()] ERROR");
        int32_t key = 0;
        data->GetDataKey(key);
        // The key of a new record may still be 0 here; in that case it is fetched after the save.
        m_nDataKey = key;
    }
    // The same three columns that _fnDuplicateQuery compares: business code, start and end of the
    // period.
    if (data->SetKeyColumn({"KomonsakiCode", "JigyonendoFrom", "JigyonendoTo"}) != 1)
        throw MakeException("CZarnDTMData[SetKeyColumn] ERROR");

    KOMONSAKIDATA& m = m_KomonsakiData;
// Texts are cut on the way into the master, and the columns are written from the master, so the
// session and the database get the same shortened text.
#define QV_BACK_TEXT(name, width) m.name = sjis::LeftBytes(profile->name, (width) - 1);
#define QV_BACK_VALUE(name) m.name = profile->name;
    QV_KOMONSAKI_FIELDS(QV_BACK_TEXT, QV_BACK_VALUE, QV_BACK_VALUE, QV_BACK_VALUE)
#undef QV_BACK_TEXT
#undef QV_BACK_VALUE
    auto check = [&](int answer, const char* column) {
        if (answer != 1) throw MakeException(ColumnError("CZarnDTMData", "SetValue", column));
    };
#define QV_SET_TEXT(name, width) check(data->SetText(#name, m.name), #name);
    auto date = [](const WAREKIDATA& field) {
        CZarnDBADateTime value;
        StorableDate(field, value);  // checked above
        return value;
    };
#define QV_SET_DATE(name) check(data->SetDate(#name, date(m.name)), #name);
#define QV_SET_LONG(name) check(data->SetLong(#name, m.name), #name);
#define QV_SET_FLAG(name) check(data->SetByte(#name, static_cast<uint8_t>(m.name)), #name);
    QV_KOMONSAKI_FIELDS(QV_SET_TEXT, QV_SET_DATE, QV_SET_LONG, QV_SET_FLAG)
#undef QV_SET_TEXT
#undef QV_SET_DATE
#undef QV_SET_LONG
#undef QV_SET_FLAG
    data->SetKojinFlag(m.HojinKojinKubun == 2 ? 1 : 0);

    // For a new record the save can fill m_pDTMData, so the session then holds it and the next
    // SaveHeader updates it. Data already held needs no new object.
    if (data->SaveData(m_pSession.get(), held ? nullptr : &m_pDTMData) != 1) {
        std::string code = LastErrorCode();
        // These four codes are refusals with their own message and end in a 0; anything else
        // raises.
        if (code != zarnerr::kKeyChange && code != zarnerr::kSaveNoRight && code != zarnerr::kOemNotLoggedIn &&
            code != zarnerr::kOemLogWrite)
            throw MakeException(WithErrorReason("CZarnDTMData[SaveData] ERROR"));
        _fnSaveMessage(code);
        return 0;
    }
    // Reached with 0 when NewData gave no key in advance. Later calls such as WriteLog and
    // CarryDataSecurity depend on the key being set.
    if (m_nDataKey == 0) {
        int32_t key = 0;
        const CZarnDTMData* saved = m_pDTMData ? m_pDTMData.get() : data.get();
        // The saved object is asked first and the one written to second; the error is raised if
        // neither gives a key.
        if (saved->GetDataKey(key) != 1 && data->GetDataKey(key) != 1)
            throw MakeException("CZarnDTMData[GetDataKey] ERROR");
        m_nDataKey = key;
    }
    return 1;
    QV_CATCH("SaveHeader")
}

// Returns 1 once a check object accepts the given codes for this server and database, and raises
// otherwise. The 1 does not say whether authentication is in force. The object is local, so
// m_pAuthCheck is not affected.
int CQVDB::AuthCheck(const std::string& systemCode, const std::string& programCode, int32_t /*dataKey*/) {
    QV_TRY
    std::unique_ptr<CZarnDTMAuthCheck> auth = ZarnDTMCreateAuthCheck();
    if (auth->Initialize(systemCode, programCode, m_strServer, m_strDatabase) != 1)
        throw MakeException("データ認証チェッククラスの生成に失敗しました。");
    int flag = 0;
    auth->IsInForce(flag, 0);
    return 1;
    QV_CATCH("AuthCheck")
}
