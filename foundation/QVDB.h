#pragma once
// The database session of an open data: connection settings, the data
// source and session over the platform's data access, column reads and
// writes by name, transactions, the business master from the data manager,
// and the data manager's checks (lock, password, rights) and access log.
// Defined in facet files: QVDB.cpp (session and queries), QVDBColumns.cpp
// (column reads and writes), QVDBData.cpp (business master, checks, log).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/ComObject.h"
#include "foundation/KomonsakiData.h"
#include "foundation/Wareki.h"
#include "platform/db/ZarnDBAccess.h"
#include "platform/db/ZarnDTManage.h"

struct KANYOSAKIDATA;
class CQVYMDCalc;

// Value-type codes of CQVDB::GetColumn.
enum DATAVALUETYPE : int {
    DVT_BYTE = 0,         // unsigned 8-bit (flags, small codes)
    DVT_SHORT = 1,        // 16-bit integer
    DVT_LONG = 2,         // 32-bit integer (counters, keys, counts)
    DVT_DOUBLE = 3,       // amounts and rates
    DVT_STRING = 4,       // text, whole
    DVT_DATE = 5,         // date as WAREKIDATA
    DVT_STRING_MAX = 6,   // text cut to 255 Shift_JIS bytes (never inside a character)
};

// The data manager's property of a data, with the program's platform flag.
struct DATAPROPERTY {
    int32_t nStatus = 0;
    std::string strText;
    int32_t nValue = 0;
    int32_t nPlatformFlag = 0;
};

// One data's fiscal year of a business: its key and period as date numbers
// (YYYYMMDD).
struct DATAYEAR {
    int32_t nDataKey = 0;
    int32_t nFrom = 0;
    int32_t nTo = 0;
};

// The chosen data.
struct DATASELECTINFO {
    std::string strServer;
    std::string strDatabase;
    int32_t nDataKey = 0;
};

class CQVDB : public CComObject {
    QV_DECLARE_CLASS(CQVDB, CComObject)
public:
    // Bound of the DVT_STRING_MAX text buffer, terminator included.
    static constexpr int kTextBufferBytes = 256;

    CQVDB(const std::string& systemCode, const std::string& programCode);
    ~CQVDB() override;
    CQVDB(const CQVDB&) = delete;
    CQVDB& operator=(const CQVDB&) = delete;

    // ---- Set-up and accessors
    void SetProgramCode(const std::string& systemCode, const std::string& programCode);
    void GetProgramCode(std::string& systemCode, std::string& programCode) const;
    void SetDataKey(int32_t dataKey) { m_nDataKey = dataKey; }
    int32_t GetDataKey() const { return m_nDataKey; }

    // Takes the data object (taken with the data lock) over; the session releases it.
    void SetDTMData(std::unique_ptr<CZarnDTMData> data);
    CZarnDTMData* GetDTMData() const { return m_pDTMData.get(); }
    int HasDTMData() const { return m_pDTMData ? 1 : 0; }
    // Releases the data object (and so the data lock), if any.
    void ReleaseDTMData();
    // Hands the data object (with its lock) to the caller; the session then holds none.
    std::unique_ptr<CZarnDTMData> DetachDTMData() { return std::move(m_pDTMData); }

    // Stores the three names, then reads the owner name and password.
    void SetDBInfo(std::string server, std::string database, std::string connectName);
    // 1 when server, database and the connection database name are complete;
    // 0 (never raises) otherwise.
    int SetConnectInfo(std::string server, std::string database);
    // The same with server and database from the settings' defaults.
    int SetConnectInfo();
    void GetDBInfo(std::string& server, std::string& database, std::string& connectName) const;
    int HasConnectInfo() const;
    DATASELECTINFO GetDataSelectInfo() const;
    // The platform's last error code ("ESA010", ...), also returned.
    static std::string& GetErrorCode(std::string& code);
    // `message` with the platform's description of its last failure, the
    // engine's reason included ("Commit ERROR (database or disk is full)");
    // the message alone when there is none.
    static std::string WithErrorReason(const std::string& message);
    void NoOperation() {}

    // ---- Data source and session (closed -> data source open -> session open)
    // 1: the next CreateDataSource opens the database for reading only
    // (the export's read); writes then fail.
    void SetReadOnly(int readOnly) { m_bReadOnly = readOnly != 0; }
    CZarnDBAEncryptionKey GetEncryptionKey();
    void CreateDataSource();
    void CreateSession();
    // The open session; raises (and closes everything) when there is none.
    CZarnDBASession* GetSession();
    // `count` sessions of this data key (column reads of their own) that
    // only read, all seeing the one state of the database this session
    // would read now, for reading rows on several threads: one each. Empty
    // (never raises) when they cannot be had; the caller then reads here.
    std::vector<std::unique_ptr<CQVDB>> OpenReaders(int32_t count);
    void ReleaseSession();
    void ReleaseDataSource();
    void StartTransaction();
    void Commit();
    void Rollback();

    // Every row of the table for the session's data key:
    // "SELECT * FROM <table> WHERE Y7DataKey=?" with the key bound. The
    // table name must be a plain name (letters, digits, "_").
    std::unique_ptr<CZarnDBAResultSet> SelectDataKeyRows(const std::string& table);
    // Deletes the data key's rows of the table (the writers, inside a
    // transaction); the number of rows deleted.
    int64_t DeleteDataKeyRows(const std::string& table);
    // Runs a query with "?" placeholders bound in order on the open session.
    std::unique_ptr<CZarnDBAResultSet> ExecuteQuery(const std::string& sql, const std::vector<CZarnDBAParam>& params);

    // ---- Column reads and writes on the current row of a result set
    // Returns the value buffer of the type (uint8_t, int16_t, int32_t,
    // double, std::string for 4 and 6, WAREKIDATA). It holds until the next
    // read of the same type (4 and 6 share one). A NULL value reads as 0, the
    // empty text or a WAREKIDATA of zeros. Any failure (unknown type, unknown
    // column, value not of the type) raises with the trail entry. A double
    // that is not finite or whose magnitude reaches 2^53 (past which a double
    // no longer holds whole yen exactly) raises "AMOUNT ERROR" naming table,
    // row and column: no such stored amount reaches a computation. The name
    // is found through the result set's map of positions, made when it opened.
    const void* GetColumn(const CZarnDBAResultSet* resultSet, std::string_view column, int type);
    // The same for the column at a position (CZarnDBAResultSet::FindColumn),
    // for readers that resolve their columns once before their loop.
    const void* GetColumn(const CZarnDBAResultSet* resultSet, int position, int type);
    // Typed forms of GetColumn, returning a copy.
    uint8_t GetColumnByte(const CZarnDBAResultSet* rs, std::string_view column);
    int16_t GetColumnShort(const CZarnDBAResultSet* rs, std::string_view column);
    int32_t GetColumnLong(const CZarnDBAResultSet* rs, std::string_view column);
    double GetColumnDouble(const CZarnDBAResultSet* rs, std::string_view column);
    std::string GetColumnString(const CZarnDBAResultSet* rs, std::string_view column);
    std::string GetColumnStringMax(const CZarnDBAResultSet* rs, std::string_view column);
    WAREKIDATA GetColumnDate(const CZarnDBAResultSet* rs, std::string_view column);

    // Setters of the current (new) row. The empty text writes NULL; a date
    // whose number is 0 writes nothing, -1 (a stored invalid date as read)
    // the invalid date; a date that does not exist is refused. A failed set
    // raises.
    void SetColumnString(CZarnDBAResultSet* resultSet, std::string_view column, const std::string& value);
    void SetColumnInt(CZarnDBAResultSet* resultSet, std::string_view column, int value);
    void SetColumnLong(CZarnDBAResultSet* resultSet, std::string_view column, int32_t value);
    void SetColumnDouble(CZarnDBAResultSet* resultSet, std::string_view column, double value);
    void SetColumnDate(CZarnDBAResultSet* resultSet, std::string_view column, WAREKIDATA value);

    // ---- Business master
    // Reads the business master, the data property, the mask object and the
    // data-authentication flag of the data key. Raises on failure.
    void ReadData();
    // Copies the business master into the profile's business-master fields.
    void CopyDataInfo(KANYOSAKIDATA* profile) const;
    // 1, or 0 when no server could be connected (never raises).
    int CheckDataAuthentication(const std::string& server, const std::string& database, CZarnDTMServer* server0);
    KOMONSAKIDATA& GetDataInfo() { return m_KomonsakiData; }
    int IsDataAuthentication() const { return m_nDataAuthentication; }
    CZarnDTMMask* GetDataMask() const { return m_pMask.get(); }

    // ---- Data-manager checks and access log
    // Takes the data object with the data lock into the session: 1; 0 when
    // the data is in use (the message has been shown).
    int LockCheck(int32_t dataKey);
    // Tests the lock only (released at once); the message only with showMessage 1.
    int LockCheck(int32_t dataKey, int showMessage);
    // Right, lock and password of the data key, in every OEM mode: 1 when all
    // pass and the session holds the locked data object; 0 after a refusal
    // (its message shown, or none for a cancelled password) with nothing held.
    int CheckOpenData(int32_t dataKey);
    // The refusal of the open check that the user must act on, by the
    // platform's error code; null for any other code.
    static const char* OpenRefusalText(const std::string& code);
    int CreateServer(std::unique_ptr<CZarnDTMServer>& server);
    void ReleaseSever(std::unique_ptr<CZarnDTMServer>& server);
    int GetDatabase(std::unique_ptr<CZarnDTMServer>& server, std::unique_ptr<CZarnDTMDTAccess>& access);
    int CreateAuthCheck();
    void ReleaseAuthCheck();
    int IsSecureDatabase();
    int GetAuthSecurityData(int32_t dataKey, int& right);
    // The data-authentication object's query over all data: `right` 1 when
    // the user holds the right to every data, `count` the data they may open.
    int GetAuthSecurityAllData(int& right, int& count);
    int GetSecureDatabaseProperty(CZarnDTMSecureDatabaseProperty& property);
    int WriteLog(CZarnDTMDTAccess* access, const std::string& operation, const std::string& detail, int value);
    int _PassWordCheck(int32_t dataKey);
    DATAPROPERTY GetDataProperty(int32_t dataKey);
    int DuplicateCheck(const std::string& businessCode, WAREKIDATA from, WAREKIDATA to, int excludeOwn);
    int32_t DuplicateCheck(const std::string& businessCode, WAREKIDATA from, WAREKIDATA to);
    // 1 when a data of the business code (exactly that code) has a fiscal
    // year that shares a day with `from`..`to` (their date numbers), the
    // earliest such year in `found`; 0 when there is none. The stored dates
    // are converted as the data's read converts them; a data whose period
    // lacks a date (null, or a value that reads as none) is passed over. On
    // the open session when there is one (inside a transaction, which holds the
    // database's write lock, the answer holds until it commits: no other
    // program adds a data meanwhile), else on a session of its own. With
    // `excludeOwn` 1 the session's own data key is passed over (a save of
    // that data's period).
    int FindOverlappingYear(const std::string& businessCode, WAREKIDATA from, WAREKIDATA to, DATAYEAR& found,
                            int excludeOwn = 0);
    // The period the data list holds for `dataKey`, its dates converted as a
    // read of the data converts them (a null or invalid date as -1): 1, or 0
    // when the list has no such data. On the open session when there is one,
    // else on a session of its own.
    int GetStoredPeriod(int32_t dataKey, WAREKIDATA& from, WAREKIDATA& to);
    // Gives the session's data, a new data saved in the open transaction, the
    // data password and the users' rights of the data `fromKey`; the catalog
    // takes them as the transaction commits (CZarnDTMDTAccess::CopyDataSecurity).
    // 1, or raises: a new data never commits without them.
    int CarryDataSecurity(int32_t fromKey);
    int DeleteData(int32_t dataKey);
    int WriteData(KANYOSAKIDATA* profile);
    // The save of WriteData without its access-log entry, for a caller that
    // saves inside its own transaction and logs once that is committed (an
    // entry written before could say "completed" of a save rolled back).
    int SaveHeader(KANYOSAKIDATA* profile);
    int AuthCheck(const std::string& systemCode, const std::string& programCode, int32_t dataKey);

private:
    // A connected data-manager server with the data access of the session's
    // database; disconnected and released when it goes.
    struct DTMConnection {
        std::unique_ptr<CZarnDTMServer> server;
        std::unique_ptr<CZarnDTMDTAccess> access;
        ~DTMConnection();
    };
    // The connection steps with the given codes. `testAll` 1: a failed
    // Initialize or Connect raises too; 0: only a failed GetDTAccessByName.
    void _fnConnectDTM(const std::string& systemCode, const std::string& programCode, int testAll,
                       DTMConnection& connection) const;
    void _fnRoadDBInfo();
    int _fnSetConnectInfo(const std::string& server, const std::string& database, bool fromSettings);
    void _fnCloseAll();
    // Runs `work` on the open session, or on one of its own closed after.
    template <class Work>
    int _fnOnSession(Work work);
    void _fnReadKomonsaki(const CZarnDTMData& data, KOMONSAKIDATA& master) const;
    int _fnDataNoticeFlag(const std::string& businessCode, int flag) const;
    int _fnDuplicateQuery(const std::string& businessCode, const WAREKIDATA& from, const WAREKIDATA& to,
                          int excludeOwn, int32_t* firstKey);
    void _fnSaveMessage(const std::string& code) const;
    std::unique_ptr<CZarnDBAStatement> _fnCreateStatement();
    // The value buffer of a column at a position, or null when the result
    // set refused it (no such column, a value not of the type).
    const void* _fnGetColumn(const CZarnDBAResultSet* resultSet, int position, int type);

    std::string m_strSystemCode;
    std::string m_strProgramCode;
    std::string m_strServer;
    std::string m_strDatabase;
    std::string m_strConnectName;
    std::string m_strOwnerName;
    std::string m_strOwnerPassword;  // never logged or shown
    int32_t m_nDataKey = 0;
    std::unique_ptr<CZarnDTMData> m_pDTMData;
    KOMONSAKIDATA m_KomonsakiData;
    std::unique_ptr<CZarnDBADataSource> m_pDataSource;
    std::unique_ptr<CZarnDBASession> m_pSession;
    bool m_bReadOnly = false;
    DATAPROPERTY m_DataProperty;
    int m_nDataAuthentication = 0;
    std::unique_ptr<CZarnDTMMask> m_pMask;
    std::unique_ptr<CZarnDTMAuthCheck> m_pAuthCheck;

    uint8_t m_byValue = 0;
    int16_t m_shValue = 0;
    int32_t m_lValue = 0;
    double m_dValue = 0.0;
    std::string m_strValue;
    WAREKIDATA m_wdValue;
    std::unique_ptr<CQVYMDCalc> m_pDateCalc;  // fills the era parts of dates read
};
