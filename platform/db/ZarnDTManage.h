#pragma once
// Stand-in for the platform's data manager: a data server (DataServer.h)
// keeps, per database, the data list (one data per business and fiscal year,
// keyed by Y7DataKey), and in its catalog the data passwords (salted hashes),
// users and rights, the access log, data statuses and database settings.
//
// Conventions of every class here: operations answer 1 (or nonzero) for
// success and 0 for failure, with the platform's last error set
// (HultCreateErrorInfo, codes in ZarnErrorCodes.h). Trailing integer
// arguments that the platform takes (the "0" of most calls) are accepted and
// ignored. Objects are released by dropping their unique_ptr.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/db/ZarnDBAccess.h"
#include "platform/db/ZarnDTMCurrentUser.h"

class CZarnDTMData;
struct ZarnDTMContext;  // what a connected data access knows (server, database)

// Property of one data: status (CompletionFlag), text (Comment) and value
// (ReadOnlyFlag).
struct CZarnDTMDataProperty {
    int32_t status = 0;
    std::string text;
    int32_t value = 0;
};

// Security property of a secure database: type number and text.
struct CZarnDTMSecureDatabaseProperty {
    int32_t TypeNo = 0;
    std::string Text;
};

// One entry of the platform's data-status list.
struct CZarnDTMDataStatusInfo {
    int32_t Status = 0;
    std::string Name;  // may be empty
};

// The description routine a log writer calls for the data of an entry
// (the program passes its GetDataLogText). Answers 1 when it filled text.
using ZarnDTMLogTextProc = std::function<int(CZarnDTMData* data, std::string& text)>;

// One data (business and fiscal year): the list columns and the business
// master, by column name (case-insensitive; the names of
// ZarnDTMDataListColumns()). Taken with the data lock it holds the lock
// until it is destroyed.
class CZarnDTMData {
public:
    ~CZarnDTMData();
    CZarnDTMData(const CZarnDTMData&) = delete;
    CZarnDTMData& operator=(const CZarnDTMData&) = delete;

    // Getters: isNull 1 for a NULL value (text "", number 0, date null
    // status). 0 with ESA020 for an unknown column, ESA040 for a column of
    // another type. Texts are UTF-8 as stored.
    int GetText(const std::string& column, std::string& value, int& isNull) const;
    int GetDate(const std::string& column, CZarnDBADateTime& value, int& isNull) const;
    int GetDate(const std::string& column, COleDateTime& value, int& isNull) const;
    int GetLong(const std::string& column, int32_t& value, int& isNull) const;
    int GetByte(const std::string& column, uint8_t& value, int& isNull) const;

    // Setters change the object only; SaveData writes them.
    int SetText(const std::string& column, const std::string& value);
    int SetDate(const std::string& column, const CZarnDBADateTime& value);
    int SetDate(const std::string& column, const COleDateTime& value) { return SetDate(column, CZarnDBADateTime(value)); }
    int SetLong(const std::string& column, int32_t value);
    int SetByte(const std::string& column, uint8_t value);

    // The columns that identify the data among others (KomonsakiCode,
    // JigyonendoFrom, JigyonendoTo); 0 (ESA020) for an unknown name.
    int SetKeyColumn(const std::vector<std::string>& columns);
    // The individual-business flag (HojinKojinKubun 2 gives 1).
    void SetKojinFlag(int flag) { m_kojin = flag ? 1 : 0; }
    int GetKojinFlag() const { return m_kojin; }

    // Writes the object into the data list: a new data gets the next free
    // Y7DataKey. `session` may be null (the manager opens its own). When
    // `saved` is given it receives a data object of the saved data taken with
    // the data lock. A new data has no password and no user's right of its
    // own (CZarnDTMDTAccess::CopyDataSecurity gives it those of another).
    // Refusals: ESD330 (no right; a new data needs the right to every data,
    // CZarnDTMAuthCheck::GetAllAccessRight), ESD340 (an existing data's key
    // columns changed without the right to), ESD010 (locked elsewhere).
    int SaveData(CZarnDBASession* session, std::unique_ptr<CZarnDTMData>* saved);
    // 1 with the data key; 0 for a new data not saved yet.
    int GetDataKey(int32_t& dataKey) const;
    int HasLock() const { return m_lockFd >= 0 ? 1 : 0; }

private:
    friend class CZarnDTMDTAccess;
    CZarnDTMData() = default;
    std::shared_ptr<const ZarnDTMContext> m_ctx;
    int32_t m_dataKey = 0;
    std::vector<std::pair<std::string, zarndb::Value>> m_values;  // column -> value
    std::vector<std::string> m_keyColumns;
    int m_kojin = 0;
    int m_lockFd = -1;
};

// The masking object of one data: whether individual numbers are masked for
// the current user.
class CZarnDTMMask {
public:
    explicit CZarnDTMMask(int masking) : m_masking(masking) {}
    // Nonzero: masked. 0: the user may see individual numbers.
    int IsMasking() const { return m_masking; }

private:
    int m_masking;
};

// Writes entries of the access log for one data.
class CZarnDTMLogWriter {
public:
    CZarnDTMLogWriter(std::shared_ptr<const ZarnDTMContext> ctx, int32_t dataKey);
    ~CZarnDTMLogWriter();
    void SetDescriptionProc(ZarnDTMLogTextProc proc) { m_proc = std::move(proc); }
    // Appends one entry (time, user, program, data key, description from the
    // routine, operation, detail, value). Nonzero when written; 0 with
    // ESD410 (user has no right to the data) or ESD420 (log not writable).
    // `session` may be null.
    int Write(const std::string& operation, const std::string& detail, int32_t value, CZarnDBASession* session);

private:
    std::shared_ptr<const ZarnDTMContext> m_ctx;
    int32_t m_dataKey;
    ZarnDTMLogTextProc m_proc;
};

// One test of the data list's filter: a column of CmDataManage or
// QvDataManage, an operator and a value. The value is always bound, never
// put into the SQL text.
struct CZarnDTMFilterTerm {
    enum Op {
        Equal,
        NotEqual,
        Less,
        LessEqual,
        Greater,
        GreaterEqual,
        // LIKE tests of a text value taken literally: "%", "_" and "\" in it
        // match only themselves. On a column of encoded names (CmEN16_) the
        // value is an encoded text and matches only whole characters.
        StartsWith,
        Contains,
        NotContains,
        // LIKE tests with the value as the pattern: its "%" and "_" are
        // wildcards (the value is still bound, never SQL text).
        Like,
        NotLike,
        // No value.
        IsNull,
        IsNotNull,
    };
    std::string column;
    Op op = Equal;
    CZarnDBAParam value;
};

// The selection list's filter: conditions joined by AND, each a group of
// terms joined by OR; optionally only the latest fiscal year of each
// business; and a code filter: only the businesses of a list of codes (an
// empty list then shows nothing).
class CZarnDTMDataListFilter {
public:
    // Adds a condition that holds when any of its terms holds.
    void AddCondition(std::vector<CZarnDTMFilterTerm> anyOf) { m_conditions.push_back(std::move(anyOf)); }
    // Adds a condition of one term.
    void AddTerm(const std::string& column, CZarnDTMFilterTerm::Op op, CZarnDBAParam value = CZarnDBAParam()) {
        AddCondition({CZarnDTMFilterTerm{column, op, std::move(value)}});
    }
    const std::vector<std::vector<CZarnDTMFilterTerm>>& GetConditions() const { return m_conditions; }
    // 1: of each business only the data whose fiscal year starts latest.
    void SetLatestYearOnly(int latestOnly) { m_latestOnly = latestOnly != 0; }
    int GetLatestYearOnly() const { return m_latestOnly ? 1 : 0; }
    // Sets the code filter on with these codes.
    void SetCodeFilterList(const std::vector<std::string>& codes) {
        m_codes = codes;
        m_codeFilter = true;
    }
    const std::vector<std::string>& GetCodeFilterList() const { return m_codes; }
    int IsCodeFilter() const { return m_codeFilter ? 1 : 0; }
    void ClearCodeFilter() {
        m_codes.clear();
        m_codeFilter = false;
    }
    // Takes the conditions and the latest-year choice of another filter; the
    // code filter stays.
    void SetFilterConditions(const CZarnDTMDataListFilter& from) {
        m_conditions = from.m_conditions;
        m_latestOnly = from.m_latestOnly;
    }
    void Clear() { *this = CZarnDTMDataListFilter(); }

    // The filter as an SQL condition over the list's join of the two tables
    // ("" when nothing filters), with a "?" for each value, the values
    // appended to `params` in order. False for a term that names a column
    // neither table has, a LIKE test without a text, or an empty condition.
    bool ToSql(std::string& sql, std::vector<zarndb::Value>& params) const;

private:
    std::vector<std::vector<CZarnDTMFilterTerm>> m_conditions;
    bool m_latestOnly = false;
    bool m_codeFilter = false;
    std::vector<std::string> m_codes;
};

// Access to one database of a connected server.
class CZarnDTMDTAccess {
public:
    explicit CZarnDTMDTAccess(std::shared_ptr<const ZarnDTMContext> ctx);
    ~CZarnDTMDTAccess();

    // The data object with the data lock: nonzero when taken. 0 with ESD010
    // (locked by another holder; the holder's pid is in the error text),
    // ESD020 (taken out), ESD040 (no such data) or ESD310 (no right).
    int GetDataWithLock(int32_t dataKey, std::unique_ptr<CZarnDTMData>& data, int reserved = 0);
    // The data object without the lock. 0 with ESD040 or ESD310.
    int GetData(int32_t dataKey, std::unique_ptr<CZarnDTMData>& data, int reserved = 0);
    // An empty new data object (data key 0 until saved).
    int NewData(std::unique_ptr<CZarnDTMData>& data, int reserved = 0);
    // Whether the current user may open the data: 1, or 0 with ESD040/ESD310;
    // in OEM mode 2 also ESD350 (no platform login on this server) or ESD360
    // (logged in with another product code), as ZarnCOSECheckLogin says.
    int CheckDataOpen(int32_t dataKey, int reserved = 0);
    // Passwords are kept only as salted hashes: `password` receives
    // "********" when the data has a password and "" when it has none.
    // 0 with ESD040 for an unknown data key.
    int GetDataPassword(int32_t dataKey, std::string& password, int reserved = 0);
    // 1 when `password` is the data's password (or it has none); 0 with
    // ESD510 otherwise. The password dialog calls this.
    int VerifyDataPassword(int32_t dataKey, const std::string& password);
    // Gives the data `toKey`, a new data that the open transaction of
    // `session` has saved, the data password (its stored hash, as it is) and
    // the users' rights of the data `fromKey`, as a data carried into the
    // next fiscal year keeps who may open it and with which password. The
    // catalog takes them when that transaction commits (as a commit step of
    // the session, CZarnDBASession::AddCommitStep), and not at all when it
    // rolls back; rows left by a process killed between the two commits
    // belong to a key no data has, and a new data of that key clears them.
    // 1 when registered; 0 with ESB030 (no open transaction), ESD040
    // (`fromKey` unknown, or `toKey` not a data new in that transaction),
    // ESD310 (no right to `fromKey`), ESD330 (no right to create data) or
    // ESD005 (the catalog cannot be read).
    int CopyDataSecurity(int32_t fromKey, int32_t toKey, CZarnDBASession* session, int reserved = 0);
    // 1 with a log writer for the data; 0 with ESD040.
    int GetLogWriter(std::unique_ptr<CZarnDTMLogWriter>& writer, int32_t dataKey);
    // Deletes the data from the list and every row of the data key from the
    // database's tables (through `session` when given, inside its
    // transaction). 1 when deleted, 0 with ESD040/ESD010/ESD310.
    int DeleteData(int32_t dataKey, CZarnDBASession* session, int reserved = 0, int option = -1);
    // 1 with the masking object of the data; 0 with ESD040.
    int GetMaskObject(int32_t dataKey, std::unique_ptr<CZarnDTMMask>& mask, int reserved = 0);
    // 1 with available = 1 (properties can always be read here).
    int IsPropertyAvailable(int& available, int reserved = 0);
    int GetProperty(int32_t dataKey, CZarnDTMDataProperty& property, int reserved = 0);
    int GetEncryptionKey(CZarnDBAEncryptionKey& key);
    int GetConnectDatabaseName(std::string& name);
    const std::string& GetServerName() const;
    const std::string& GetDatabaseName() const;

    // The data list of the database, for selection lists: rows of
    // CmDataManage joined with QvDataManage whose keys the user may see and
    // that pass the filter, by business code and the newest fiscal-year end
    // first. 0 with ESB020 for a filter that ToSql refuses.
    int GetDataList(const CZarnDTMDataListFilter& filter, std::vector<std::unique_ptr<CZarnDTMData>>& list);

private:
    std::shared_ptr<const ZarnDTMContext> m_ctx;
};

// One database of a connected server, as the server describes it.
class CZarnDTMDatabase {
public:
    explicit CZarnDTMDatabase(std::shared_ptr<const ZarnDTMContext> ctx);
    ~CZarnDTMDatabase();
    // 1 when the database is of the version this data manager works with
    // (dataserver::kDatabaseVersion); 0 with ESD004 for an older or a newer
    // one, ESD005 when the catalog cannot be read.
    int CheckVersion(int reserved = 0);

private:
    std::shared_ptr<const ZarnDTMContext> m_ctx;
};

// The data-manager server (object kind 2).
class CZarnDTMServer {
public:
    CZarnDTMServer();
    ~CZarnDTMServer();
    // 1 with non-empty codes, else 0 (ESD001).
    int Initialize(const std::string& systemCode, const std::string& programCode);
    // 1 when the data server exists (and Initialize was done), else 0
    // (ESD001 / ESD002).
    int Connect(const std::string& server, int mode = 1);
    void Disconnect();
    // 1 with the data access of the database (the data manager's database
    // name); 0 with ESD003 when the server has no such database or ESD002
    // when not connected.
    int GetDTAccessByName(const std::string& database, std::unique_ptr<CZarnDTMDTAccess>& access, int reserved = 0);
    // 1 with the database object of that name; 0 as GetDTAccessByName.
    int GetDatabaseByName(const std::string& database, std::unique_ptr<CZarnDTMDatabase>& object, int reserved = 0);
    // The names of the server's databases; 1, or 0 with ESD002 when not
    // connected.
    int GetDatabaseList(std::vector<std::string>& names);
    // Whether data authentication applies on this server (catalog setting
    // AuthApplicable, default 1); answers 1.
    int GetAuthApplicability(int& applicable);

private:
    // An object of the database over the server's context (access or database).
    template <class Object>
    int MakeObject(const std::string& database, std::unique_ptr<Object>& object) const;

    std::string m_systemCode, m_programCode, m_server;
    bool m_initialized = false;
    bool m_connected = false;
};

// The data-authentication object (object kind 11).
class CZarnDTMAuthCheck {
public:
    // 1 when the codes are non-empty and the server has the database, else 0.
    int Initialize(const std::string& systemCode, const std::string& programCode, const std::string& server,
                   const std::string& database);
    // flag := 1 when data authentication is in force for the database.
    int IsInForce(int& flag, int reserved = 0);
    // result := 1 for a secure database.
    int IsSecureDatabase(int& result, int reserved = 0);
    // right := 1 when the current user holds the right to the data;
    // answers 1, or 0 with ESD040 for an unknown data key.
    int GetAccessRight(int32_t dataKey, int& right, int reserved = 0);
    // right := 1 when the current user holds rights to every data;
    // count := how many data of the database the user holds the right to.
    // 1, or 0 when the catalog or the database cannot be read.
    int GetAllAccessRight(int& right, int& count, int reserved = 0);

private:
    std::shared_ptr<const ZarnDTMContext> m_ctx;
};

// The secure-database property object (object kind 16).
class CZarnDTMSecureDatabase {
public:
    int Initialize(const std::string& systemCode, const std::string& programCode, const std::string& server,
                   const std::string& database);
    int GetProperty(CZarnDTMSecureDatabaseProperty& property, int reserved = 0);

private:
    std::shared_ptr<const ZarnDTMContext> m_ctx;
};

// Factories of the library by object kind.
std::unique_ptr<CZarnDTMServer> ZarnDTMCreateServer();                  // kind 2
std::unique_ptr<CZarnDTMAuthCheck> ZarnDTMCreateAuthCheck();            // kind 11
std::unique_ptr<CZarnDTMSecureDatabase> ZarnDTMCreateSecureDatabase();  // kind 16

// The data servers that can be connected, by name.
int ZarnDTMGetServerList(std::vector<std::string>& names);

// The platform's data statuses (0 with an empty name, 1..3 completed).
int ZarnDTMGetDataStatusInfo(const std::string& server, std::vector<CZarnDTMDataStatusInfo>& list);

// The platform's stand-alone mode (installation kinds 2 and 3); kept for
// the callers that ask, it changes nothing else here.
void ZarnDTMSetStandAloneMode(int mode, int reserved = 0);
int ZarnDTMGetStandAloneMode();

// Refusals of the platform that the demo server never makes (a login the
// platform requires, a log it cannot write as root, ...), for test doubles:
// the hook is asked before each refusable operation, named "CheckDataOpen",
// "GetDataWithLock", "SaveData", "WriteLog" (the log writer) and "DataLog"
// (the OEM data-notice log); a non-empty code makes that call answer 0 with
// the code as the platform's last error. Null removes the hook.
using ZarnDTMRefusalHook = std::function<std::string(const std::string& operation)>;
void ZarnDTMSetRefusalHook(ZarnDTMRefusalHook hook);
// 1 when the operation may go on; 0 with the hook's code set.
int ZarnDTMCheckRefusal(const std::string& operation);
