#pragma once
// The embedded data server: a folder per server under the data root, holding
//   catalog.sqlite     - what the data manager keeps for the server (below);
//   <connect>.qvdb     - one SQLite file per database (source tables plus the
//                        data list CmDataManage/QvDataManage);
//   *-wal, *-shm       - the write-ahead log of each file and its index, kept
//                        (empty) beside it between uses;
//   locks/             - one lock file per data key while a program holds it,
//                        and server.guard, which a rebuild holds while it
//                        swaps the server.
// The data root is $QV_DATA_ROOT, else $XDG_DATA_HOME/qv72/dataserver, else
// ~/.local/share/qv72/dataserver.
//
// Catalog tables: Settings(Name, Value), Databases(Name, ConnectName, FileName,
// EncryptionKey, OwnerName, OwnerPasswordHash, SecureDatabase, SecureTypeNo,
// SecureText, DataAuthentication), DatabaseVersions(DatabaseName, Version), Users(UserName, AllData, ViewIndividualNumber),
// Rights(UserName, DatabaseName, Y7DataKey), DataPasswords(DatabaseName,
// Y7DataKey, Hash), DataStatus(Status, Name), DataNotices(DatabaseName,
// KomonsakiCode), AccessLog(...), UserPasswords(UserName, Hash) and
// LoginSessions(SessionNo, UserName, ProductCode, DatabaseName, LoginTime,
// Active) of the platform login; BopDatabases, BopBusinesses, BopEmployees
// and BopEmployeeDependents of the platform's master database
// (ZarnCMDatabase.h) and its lookup tables (ZarnCMDLookup.h), made by their
// first entry.
//
// This header is the administration side (the demo builder and tests);
// programs go through ZarnDTManage.h and ZarnDBAccess.h.
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/db/DbDriver.h"
#include "platform/db/DbSchema.h"

namespace dataserver {

std::filesystem::path DataRoot();
// A name that can stand alone as a folder or file entry: not empty, not "."
// or "..", without "/", "\\" or NUL.
bool IsEntryName(const std::string& name);
// The server's folder; throws std::invalid_argument for a name that is empty
// or not a plain folder name (no "/", "\", "." or ".." parts).
std::filesystem::path ServerPath(const std::string& server);
bool ServerExists(const std::string& server);
// The servers under the data root, by name.
std::vector<std::string> ListServers();

// Settings keys of the catalog (integer values).
inline constexpr const char* kOpenAccess = "OpenAccess";          // 1: users without a Users row hold every right
inline constexpr const char* kAuthApplicable = "AuthApplicable";  // server's authentication-applicability answer (default 1)
// The version of the databases that this data manager works with; a database
// of any other version is refused (CZarnDTMDatabase::CheckVersion).
inline constexpr int32_t kDatabaseVersion = 1;
inline constexpr const char* kMaskIndividualNumber = "MaskIndividualNumber";  // masking for users without a row (default 0)

struct AccessLogEntry {
    std::string time;  // "YYYY/MM/DD HH:MM:SS" local time
    std::string user, program, database;
    int32_t dataKey = 0;
    std::string description, operation, detail;
    int32_t value = 0;
};

// A text as the value of a column: "" is NULL; integers and numbers in C
// form; dates "YYYY/MM/DD" (or with "-") or "INVALID". Throws
// std::runtime_error naming the column for anything else.
zarndb::Value ParseFieldValue(const DbColumnDef& column, const std::string& text);

// A new server built beside the live one and swapped in whole. The object
// makes an empty folder under a temporary name (Name(), for Admin) and
// clears what killed builders of the same server left. Commit() puts it in
// the server's place in one rename and removes the old server; it refuses
// (std::runtime_error, nothing changed) while a program holds a data lock of
// the old server. Without Commit the new folder goes with the object.
class ServerBuild {
public:
    explicit ServerBuild(const std::string& server);
    ~ServerBuild();
    ServerBuild(const ServerBuild&) = delete;
    ServerBuild& operator=(const ServerBuild&) = delete;
    const std::string& Name() const { return m_name; }
    void Commit();

private:
    std::string m_server, m_name;
    bool m_committed = false;
};

// Opens the catalog of a server; the administration calls.
class Admin {
public:
    // Creates the server folder and catalog when `create`, else requires
    // them (std::runtime_error).
    Admin(const std::string& server, bool create);
    // The catalog of a new server being built: its writes are not flushed
    // one by one, as the build's Commit makes the whole folder durable.
    explicit Admin(const ServerBuild& build);
    ~Admin();

    void SetSetting(const std::string& name, int64_t value);
    int64_t GetSetting(const std::string& name, int64_t defaultValue) const;

    // Registers a database (data manager name, connection name) with a fresh
    // random encryption key and creates its file with the data-list tables.
    // An existing file is replaced.
    void AddDatabase(const std::string& name, const std::string& connectName);
    // The version a database is marked with (AddDatabase marks the current one).
    void SetDatabaseVersion(const std::string& name, int32_t version);
    // The engine connection of a database file, for builders.
    std::shared_ptr<zarndb::Connection> OpenDatabase(const std::string& name);
    // Owner check of the data source (empty owner: no check).
    void SetDatabaseOwner(const std::string& name, const std::string& owner, const std::string& password);
    void SetSecureDatabase(const std::string& name, bool secure, int32_t typeNo, const std::string& text);
    void SetDataAuthentication(const std::string& name, bool inForce);

    // Adds a data to the list; `fields` by column name of CmDataManage or
    // QvDataManage as text ("" = NULL; dates "YYYY/MM/DD" or "INVALID").
    void AddData(const std::string& database, int32_t dataKey, const std::map<std::string, std::string>& fields);
    // Stores a salted PBKDF2 hash ("" removes the password).
    void SetDataPassword(const std::string& database, int32_t dataKey, const std::string& password);

    void AddUser(const std::string& user, bool allData, bool viewIndividualNumber);
    // The user's login password, stored as a salted hash ("" removes it: the
    // user cannot log in).
    void SetUserPassword(const std::string& user, const std::string& password);
    void GrantRight(const std::string& user, const std::string& database, int32_t dataKey);
    void AddDataNotice(const std::string& database, const std::string& businessCode);

    // The platform's master database in this catalog (ZarnCMDatabase.h): a
    // business database, its fields by column name of BopDatabases, and one
    // business of it, its fields by column name of BopBusinesses, as text
    // ("" = NULL; dates "YYYY/MM/DD", date-times "YYYY/MM/DD HH:MM:SS").
    // Throws std::runtime_error for an unknown column, a bad value, a
    // database given twice or a business of no database.
    void AddBopDatabase(const std::string& id, const std::map<std::string, std::string>& fields);
    void AddBopData(const std::string& databaseId, const std::string& businessCode,
                    const std::map<std::string, std::string>& fields);
    // An employee of a business, its fields by column name of BopEmployees,
    // and a dependent of it (numbered in the order added), by column name of
    // BopEmployeeDependents. Throws for an employee given twice or a
    // dependent of no employee.
    void AddBopEmployee(const std::string& businessCode, const std::string& employeeCode,
                        const std::map<std::string, std::string>& fields);
    void AddBopEmployeeDependent(const std::string& businessCode, const std::string& employeeCode,
                                 const std::map<std::string, std::string>& fields);

    // An entry of a lookup table of the master database (PostalAddresses,
    // CodeLists, AreaCodes, TaxOffices, TaxAccountants: ZarnCMDLookup.h), its
    // fields by column name. Throws for another table or an unknown column.
    static const DbTableDef* FindLookupTable(const std::string& name);  // null for no lookup table
    void AddMasterEntry(const std::string& table, const std::map<std::string, std::string>& fields);

    std::vector<AccessLogEntry> ReadAccessLog() const;

private:
    std::string m_server;
    bool m_durable = true;
    std::shared_ptr<zarndb::Connection> m_catalog;
};

}  // namespace dataserver
