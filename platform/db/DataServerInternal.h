#pragma once
// What the data-access and data-manager stand-ins share about a data server:
// its catalog, database records, rights, password hashes, locks and log.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/db/DataServer.h"
#include "platform/db/DbDriver.h"

// What a connected data access knows.
struct ZarnDTMContext {
    std::string systemCode, programCode;
    std::string server;
    std::string database;     // the data manager's name
    std::string connectName;  // the data source's name
    std::string fileName;     // the file in the server folder
    std::string encryptionKey;
};

namespace dataserver::detail {

std::shared_ptr<zarndb::Connection> OpenCatalog(const std::string& server, bool create, bool durable = true);

struct DatabaseRecord {
    std::string name, connectName, fileName, encryptionKey, ownerName, ownerPasswordHash;
    bool secure = false;
    int32_t secureTypeNo = 0;
    std::string secureText;
    bool dataAuthentication = false;
};

// By the data manager's name or by the connection name.
std::optional<DatabaseRecord> FindDatabase(zarndb::Connection& catalog, const std::string& name);
std::optional<DatabaseRecord> FindDatabaseByConnectName(zarndb::Connection& catalog, const std::string& connectName);

std::shared_ptr<zarndb::Connection> OpenDatabaseFile(const std::string& server, const std::string& fileName,
                                                     bool readOnly, bool durable = true);

int64_t GetSetting(zarndb::Connection& catalog, const std::string& name, int64_t defaultValue);

// Rights of a user to one data of a database, and to all of them.
bool UserHasRight(zarndb::Connection& catalog, const std::string& user, const std::string& database, int32_t dataKey);
// The same, asked of the server's catalog, whose failure names the catalog.
bool UserHasRightInCatalog(const std::string& server, const std::string& user, const std::string& database,
                           int32_t dataKey);
bool UserHasAllRights(zarndb::Connection& catalog, const std::string& user);
// 1 when individual numbers are masked for the user.
int UserMasking(zarndb::Connection& catalog, const std::string& user);

// The login tables (made when missing) and the databases by name.
void EnsureLoginTables(zarndb::Connection& catalog);
std::vector<std::string> ListDatabases(zarndb::Connection& catalog);
// The version of a database (1 when the catalog keeps none for it).
int32_t DatabaseVersion(zarndb::Connection& catalog, const std::string& name);

// Salted PBKDF2-HMAC-SHA256: "pbkdf2-sha256$<iterations>$<salt hex>$<hash hex>".
std::string HashPassword(const std::string& password);
bool VerifyPassword(const std::string& password, const std::string& stored);
std::string RandomHex(size_t bytes);
bool EqualSecrets(const std::string& a, const std::string& b);

// The data lock: an exclusive flock on a file per data key, held open by
// the holder; the kernel frees it when the holder dies. Returns the open
// descriptor; kLockHeld with `holder` naming the holder ("pid 123 (user)"),
// or kLockNotWritable with `holder` saying why the lock file cannot be
// made (a read-only data folder).
inline constexpr int kLockHeld = -1;
inline constexpr int kLockNotWritable = -3;
int TryLockData(const std::string& server, const std::string& database, int32_t dataKey, std::string& holder);
void UnlockData(int fd);

// Appends an entry to the server's access log; false with `reason`, which
// names the catalog, when it could not.
bool AppendAccessLog(const std::string& server, const AccessLogEntry& entry, std::string& reason);

// The server's catalog file (throws as ServerPath does).
std::filesystem::path CatalogPath(const std::string& server);
// The reason of a failure of `file`, the file named: the engine names it
// only when it could not open it.
std::string FileFailure(const std::filesystem::path& file, const std::exception& e);
// Runs `work` on `file`; a failure goes on, of the same kind, naming the
// file, so that a refused statement of the catalog is told from one of a
// database.
template <class Work>
auto InFile(const std::filesystem::path& file, Work work) -> decltype(work()) {
    try {
        return work();
    } catch (const zarndb::DbError& e) {
        throw zarndb::DbError(e.kind(), FileFailure(file, e));
    } catch (const std::exception& e) {
        throw std::runtime_error(FileFailure(file, e));
    }
}
template <class Work>
auto InCatalog(const std::string& server, Work work) -> decltype(work()) {
    return InFile(CatalogPath(server), std::move(work));
}
// Local time, by default as "YYYY/MM/DD HH:MM:SS".
std::string NowText(const char* format = "%Y/%m/%d %H:%M:%S");

}  // namespace dataserver::detail
