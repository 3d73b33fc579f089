// The embedded data server: folders, catalog, database files, locks and the admin interface.
#include "platform/db/DataServer.h"

#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <stdio.h>
#include <sys/file.h>
#include <unistd.h>

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <stdexcept>

#include "platform/db/DataServerInternal.h"
#include "platform/db/DbSchema.h"
#include "platform/db/ZarnCMDLookup.h"
#include "platform/db/ZarnCMDTables.h"
#include "platform/db/ZarnDTMDataList.h"
#include "platform/text/HultStringEncode.h"

namespace dataserver {

namespace {

// Keeps each data server as a folder with a SQLite catalog, one file for each database and a
// folder of lock files. Settings, users, rights, password hashes and the access log are rows of
// the catalog, and its Databases table leads to the file that holds a database's data rows.
// Programs take a data through flock on its lock file, after passing a guard file that a rebuild
// holds exclusively. A rebuild fills a separate folder through an Admin on a ServerBuild; Commit
// then flushes it, locks the old server and exchanges the two folders.
const char* kCatalogFile = "catalog.sqlite";

// Can be run again on a filled catalog: tables and status rows that exist stay as they are. For
// the same reason a column added here does not reach a table that already exists.
const char* kCatalogSchema = R"SQL(
CREATE TABLE IF NOT EXISTS Settings (Name TEXT PRIMARY KEY, Value INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS Databases (
  Name TEXT PRIMARY KEY, ConnectName TEXT NOT NULL UNIQUE, FileName TEXT NOT NULL,
  EncryptionKey TEXT NOT NULL, OwnerName TEXT NOT NULL DEFAULT '', OwnerPasswordHash TEXT NOT NULL DEFAULT '',
  SecureDatabase INTEGER NOT NULL DEFAULT 0, SecureTypeNo INTEGER NOT NULL DEFAULT 0,
  SecureText TEXT NOT NULL DEFAULT '', DataAuthentication INTEGER NOT NULL DEFAULT 0);
CREATE TABLE IF NOT EXISTS Users (UserName TEXT PRIMARY KEY, AllData INTEGER NOT NULL DEFAULT 0,
  ViewIndividualNumber INTEGER NOT NULL DEFAULT 0);
CREATE TABLE IF NOT EXISTS Rights (UserName TEXT NOT NULL, DatabaseName TEXT NOT NULL, Y7DataKey INTEGER NOT NULL,
  PRIMARY KEY (UserName, DatabaseName, Y7DataKey));
CREATE TABLE IF NOT EXISTS DataPasswords (DatabaseName TEXT NOT NULL, Y7DataKey INTEGER NOT NULL, Hash TEXT NOT NULL,
  PRIMARY KEY (DatabaseName, Y7DataKey));
CREATE TABLE IF NOT EXISTS DataStatus (Status INTEGER PRIMARY KEY, Name TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS DataNotices (DatabaseName TEXT NOT NULL, KomonsakiCode TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS AccessLog (Id INTEGER PRIMARY KEY AUTOINCREMENT, LogTime TEXT NOT NULL,
  UserName TEXT NOT NULL, Program TEXT NOT NULL, DatabaseName TEXT NOT NULL, Y7DataKey INTEGER NOT NULL,
  Description TEXT NOT NULL, Operation TEXT NOT NULL, Detail TEXT NOT NULL, Value INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS DatabaseVersions (DatabaseName TEXT PRIMARY KEY, Version INTEGER NOT NULL);
INSERT OR IGNORE INTO DataStatus VALUES (0, ''), (1, '作成完了'), (2, '作成完了（電子変換済）'), (3, '作成完了（印刷済）');
)SQL";

// Platform login: users' password hashes and login sessions. Also made on
// catalogs created before the login existed.
const char* kLoginSchema = R"SQL(
CREATE TABLE IF NOT EXISTS UserPasswords (UserName TEXT PRIMARY KEY, Hash TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS LoginSessions (SessionNo INTEGER PRIMARY KEY, UserName TEXT NOT NULL,
  ProductCode TEXT NOT NULL, DatabaseName TEXT NOT NULL, LoginTime TEXT NOT NULL, Active INTEGER NOT NULL);
)SQL";

// Writes lower-case digits, the only letters FromHex accepts, and VerifyPassword compares hashes
// in this text form.
std::string ToHex(const unsigned char* p, size_t n) {
    static const char* hex = "0123456789abcdef";
    std::string s;
    for (size_t i = 0; i < n; ++i) {
        s.push_back(hex[p[i] >> 4]);
        s.push_back(hex[p[i] & 0xF]);
    }
    return s;
}

// Two digits make one byte, so "1f" gives 1 * 16 + 15 = 31. After a bad digit `out` keeps the
// bytes read so far, so a caller must check the answer before using it.
bool FromHex(const std::string& s, std::vector<unsigned char>& out) {
    if (s.size() % 2) return false;
    out.clear();
    for (size_t i = 0; i < s.size(); i += 2) {
        unsigned v = 0;
        for (size_t k = i; k < i + 2; ++k) {
            char c = s[k];
            if (c >= '0' && c <= '9') v = v * 16 + static_cast<unsigned>(c - '0');
            else if (c >= 'a' && c <= 'f') v = v * 16 + static_cast<unsigned>(c - 'a' + 10);
            else return false;
        }
        out.push_back(static_cast<unsigned char>(v));
    }
    return true;
}

// Written into each new hash, so a change affects passwords set from then on and leaves stored
// ones valid. It must stay between kMinIterations and kMaxIterations, or VerifyPassword refuses
// the hashes that HashPassword makes.
constexpr int kIterations = 600000;
// Stored hashes are accepted only with a count in this range, so that a
// planted hash cannot make a check run for minutes.
constexpr int kMinIterations = 100000;
constexpr int kMaxIterations = 2000000;
// VerifyPassword demands exactly this salt length, so changing it makes every stored hash fail.
constexpr size_t kSaltBytes = 16;
// The 32 bytes that Pbkdf2 derives, as two hex digits each; the two sizes must change together.
constexpr size_t kHashHexDigits = 64;

std::string Pbkdf2(const std::string& password, const std::vector<unsigned char>& salt, int iterations) {
    unsigned char out[32];
    if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), salt.data(),
                          static_cast<int>(salt.size()), iterations, EVP_sha256(), sizeof out, out) != 1)
        throw std::runtime_error("password hashing failed");
    return ToHex(out, sizeof out);
}

}  // namespace

// Keeps a name to one path component, so that joining it to a folder stays directly inside that
// folder. An embedded null is refused because C path functions would end the name there.
bool IsEntryName(const std::string& name) {
    if (name.empty() || name == "." || name == "..") return false;
    for (char c : name)
        if (c == '/' || c == '\\' || c == '\0') return false;
    return true;
}

// QV_DATA_ROOT is taken as it stands, while the other bases get qv72/dataserver appended. They are
// tried in the order XDG_DATA_HOME, HOME, the user's passwd entry and the temporary folder, and an
// empty variable counts as not set.
std::filesystem::path DataRoot() {
    if (const char* root = std::getenv("QV_DATA_ROOT"); root && *root) return root;
    std::filesystem::path base;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) base = xdg;
    else if (const char* home = std::getenv("HOME"); home && *home) base = std::filesystem::path(home) / ".local/share";
    else if (const passwd* pw = getpwuid(getuid())) base = std::filesystem::path(pw->pw_dir) / ".local/share";
    else base = std::filesystem::temp_directory_path();
    return base / "qv72" / "dataserver";
}

std::filesystem::path ServerPath(const std::string& server) {
    if (!IsEntryName(server)) throw std::invalid_argument("not a data server name: \"" + server + "\"");
    return DataRoot() / server;
}

std::vector<std::string> ListServers() {
    std::vector<std::string> names;
    std::error_code ec;
    // A root that cannot be opened, for example before the first server is made, yields no entries
    // and thus an empty list.
    for (const auto& entry : std::filesystem::directory_iterator(DataRoot(), ec)) {
        const std::string name = entry.path().filename().string();
        // A folder counts as a server through its catalog file, so stray files and folders without
        // one are left out.
        if (ServerExists(name)) names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

bool ServerExists(const std::string& server) {
    if (!IsEntryName(server)) return false;
    std::error_code ec;
    return std::filesystem::is_regular_file(ServerPath(server) / kCatalogFile, ec);
}

namespace detail {

std::shared_ptr<zarndb::Connection> OpenCatalog(const std::string& server, bool create, bool durable) {
    namespace fs = std::filesystem;
    auto folder = ServerPath(server);
    if (create) {
        // Makes the server folder along with its lock folder, which TryLockData and
        // HoldWholeServer work in.
        fs::create_directories(folder / "locks");
        // The catalog holds password hashes and database keys: owner only.
        fs::permissions(folder, fs::perms::owner_all, fs::perm_options::replace);
    }
    // The three options are read-only, create and durable. Without `create` the catalog is
    // expected to exist already, and no tables or permissions are touched.
    auto conn = zarndb::OpenSqlite(folder / kCatalogFile, {false, create, durable});
    if (create) {
        conn->ExecScript(kCatalogSchema);
        conn->ExecScript(kLoginSchema);
        // On a first run the file exists only once OpenSqlite has made it, so its mode is set
        // here; the folder was closed to other users before that.
        fs::permissions(folder / kCatalogFile, fs::perms::owner_read | fs::perms::owner_write,
                        fs::perm_options::replace);
    }
    return conn;
}

namespace {

// Integers are accepted as well as texts; a cell of another kind, such as NULL, reads as an empty
// text.
std::string Text(const zarndb::Value& v) {
    if (auto s = std::get_if<std::string>(&v)) return *s;
    if (auto i = std::get_if<int64_t>(&v)) return std::to_string(*i);
    return "";
}

// An integer cell of the catalog (NULL reads as 0); anything that is not an
// integer of the type's range is refused, never cut.
template <class T = int64_t>
T Int(const zarndb::Value& v) {
    T n = 0;
    if (std::holds_alternative<std::monostate>(v)) return 0;
    if (!zarndb::ToInteger(v, n)) throw std::runtime_error("the catalog holds a value out of range");
    return n;
}

std::optional<DatabaseRecord> FindBy(zarndb::Connection& catalog, const char* column, const std::string& value) {
    // The column name is pasted into the statement, so it must be a constant of the code, while
    // the value is bound. Both columns in use are unique in Databases, so at most one row comes
    // back.
    auto rows = catalog.Query(std::string("SELECT Name, ConnectName, FileName, EncryptionKey, OwnerName, "
                                          "OwnerPasswordHash, SecureDatabase, SecureTypeNo, SecureText, "
                                          "DataAuthentication FROM Databases WHERE ") +
                                  column + " = ?",
                              {value});
    if (rows.rows.empty()) return std::nullopt;
    const auto& r = rows.rows[0];
    DatabaseRecord d;
    // The positions follow the SELECT list above; a column added there must go at the end or shift
    // these numbers.
    d.name = Text(r[0]);
    d.connectName = Text(r[1]);
    d.fileName = Text(r[2]);
    d.encryptionKey = Text(r[3]);
    d.ownerName = Text(r[4]);
    d.ownerPasswordHash = Text(r[5]);
    d.secure = Int(r[6]) != 0;
    d.secureTypeNo = Int<int32_t>(r[7]);
    d.secureText = Text(r[8]);
    d.dataAuthentication = Int(r[9]) != 0;
    return d;
}

// The user's row: {found, AllData, ViewIndividualNumber}.
struct UserRow {
    // Tells a listed user without rights from an unknown one, for whom the callers turn to the
    // server's settings.
    bool found = false;
    bool allData = false;
    bool viewIndividualNumber = false;
};

UserRow FindUser(zarndb::Connection& catalog, const std::string& user) {
    auto rows = catalog.Query("SELECT AllData, ViewIndividualNumber FROM Users WHERE UserName = ?", {user});
    if (rows.rows.empty()) return {};
    return {true, Int(rows.rows[0][0]) != 0, Int(rows.rows[0][1]) != 0};
}

}  // namespace

std::optional<DatabaseRecord> FindDatabase(zarndb::Connection& catalog, const std::string& name) {
    return FindBy(catalog, "Name", name);
}

std::optional<DatabaseRecord> FindDatabaseByConnectName(zarndb::Connection& catalog, const std::string& connectName) {
    return FindBy(catalog, "ConnectName", connectName);
}

std::shared_ptr<zarndb::Connection> OpenDatabaseFile(const std::string& server, const std::string& fileName,
                                                     bool readOnly, bool durable) {
    if (!IsEntryName(fileName)) throw std::invalid_argument("bad database file name");
    // The second option is false, so a missing file is not created here; AddDatabase is where
    // database files are made.
    return zarndb::OpenSqlite(ServerPath(server) / fileName, {readOnly, false, durable});
}

int64_t GetSetting(zarndb::Connection& catalog, const std::string& name, int64_t defaultValue) {
    auto rows = catalog.Query("SELECT Value FROM Settings WHERE Name = ?", {name});
    return rows.rows.empty() ? defaultValue : Int(rows.rows[0][0]);
}

bool UserHasAllRights(zarndb::Connection& catalog, const std::string& user) {
    UserRow u = FindUser(catalog, user);
    // A listed user's own flag decides even on a server with open access. An unknown user gets in
    // only through the kOpenAccess setting, which counts as 0 when it was never stored.
    return u.found ? u.allData : GetSetting(catalog, kOpenAccess, 0) != 0;
}

// The checks run from general to particular: an unknown user depends on kOpenAccess, a user with
// AllData passes at once, and anyone else needs a Rights row for exactly this database and key. A
// listed user can therefore have fewer rights than an unknown one on an open server.
bool UserHasRight(zarndb::Connection& catalog, const std::string& user, const std::string& database, int32_t dataKey) {
    UserRow u = FindUser(catalog, user);
    if (!u.found) return GetSetting(catalog, kOpenAccess, 0) != 0;
    if (u.allData) return true;
    auto rows = catalog.Query("SELECT 1 FROM Rights WHERE UserName = ? AND DatabaseName = ? AND Y7DataKey = ?",
                              {user, database, int64_t{dataKey}});
    return !rows.rows.empty();
}

bool UserHasRightInCatalog(const std::string& server, const std::string& user, const std::string& database,
                           int32_t dataKey) {
    return InCatalog(server, [&] { return UserHasRight(*OpenCatalog(server, false), user, database, dataKey); });
}

// Answers 1 to mask and 0 to show. A listed user is masked unless the viewing flag is set, while
// an unknown one is masked only when kMaskIndividualNumber is stored as other than 0.
int UserMasking(zarndb::Connection& catalog, const std::string& user) {
    UserRow u = FindUser(catalog, user);
    if (u.found) return u.viewIndividualNumber ? 0 : 1;
    return GetSetting(catalog, kMaskIndividualNumber, 0) != 0 ? 1 : 0;
}

void EnsureLoginTables(zarndb::Connection& catalog) { catalog.ExecScript(kLoginSchema); }

// Creates its table when there is none, so this read needs a writable catalog in that case.
int32_t DatabaseVersion(zarndb::Connection& catalog, const std::string& name) {
    // Catalogs made before versions were kept have no table: their
    // databases are of the first version.
    catalog.ExecScript("CREATE TABLE IF NOT EXISTS DatabaseVersions (DatabaseName TEXT PRIMARY KEY, "
                       "Version INTEGER NOT NULL)");
    auto rows = catalog.Query("SELECT Version FROM DatabaseVersions WHERE DatabaseName = ?", {name});
    return rows.rows.empty() ? 1 : Int<int32_t>(rows.rows[0][0]);
}

std::vector<std::string> ListDatabases(zarndb::Connection& catalog) {
    std::vector<std::string> names;
    for (const auto& r : catalog.Query("SELECT Name FROM Databases ORDER BY Name").rows) names.push_back(Text(r[0]));
    return names;
}

// The text has twice as many characters as the bytes asked for: 32 bytes give 64 digits. Failure
// throws, so weak or empty bytes are never handed out as a key or salt.
std::string RandomHex(size_t bytes) {
    std::vector<unsigned char> buf(bytes);
    if (RAND_bytes(buf.data(), static_cast<int>(bytes)) != 1) throw std::runtime_error("no random bytes");
    return ToHex(buf.data(), buf.size());
}

bool EqualSecrets(const std::string& a, const std::string& b) {
    // CRYPTO_memcmp takes the same time wherever the texts differ, so timing does not show how
    // much matched. It reads one length from both sides, which is why the sizes are compared
    // first.
    return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

std::string HashPassword(const std::string& password) {
    std::vector<unsigned char> salt;
    // The answer of FromHex needs no check here, as RandomHex gives an even number of lower-case
    // digits.
    FromHex(RandomHex(kSaltBytes), salt);
    // Count and salt are stored beside the hash because VerifyPassword needs both to repeat the
    // calculation.
    return "pbkdf2-sha256$" + std::to_string(kIterations) + "$" + ToHex(salt.data(), salt.size()) + "$" +
           Pbkdf2(password, salt, kIterations);
}

bool VerifyPassword(const std::string& password, const std::string& stored) {
    // pbkdf2-sha256$<iterations>$<salt>$<hash>
    const std::string prefix = "pbkdf2-sha256$";
    if (stored.rfind(prefix, 0) != 0) return false;
    // These mark the start of the count and the two later dollar signs. With 600000 iterations and
    // a 32-digit salt, a is 14, b is 20, c is 53 and the hash starts at 54.
    size_t a = prefix.size();
    size_t b = stored.find('$', a);
    size_t c = b == std::string::npos ? b : stored.find('$', b + 1);
    if (c == std::string::npos) return false;
    int iterations = 0;
    // The number must end exactly at the dollar sign, so a count such as 600000x is refused. The
    // range is checked before any hashing starts.
    auto r = std::from_chars(stored.data() + a, stored.data() + b, iterations);
    if (r.ec != std::errc() || r.ptr != stored.data() + b || iterations < kMinIterations ||
        iterations > kMaxIterations)
        return false;
    std::vector<unsigned char> salt, hash;
    if (!FromHex(stored.substr(b + 1, c - b - 1), salt) || salt.size() != kSaltBytes) return false;
    // The decoded bytes are not used further; decoding proves that the field is lower-case hex,
    // the form the comparison below relies on.
    if (stored.size() - c - 1 != kHashHexDigits || !FromHex(stored.substr(c + 1), hash)) return false;
    return EqualSecrets(Pbkdf2(password, salt, iterations), stored.substr(c + 1));
}

namespace {

// The database name is written in hex, so characters that a file name cannot hold do no harm and
// different names never share a file. Database "A1" with key 7 gives 4131-7.lock.
std::filesystem::path LockPath(const std::string& server, const std::string& database, int32_t dataKey) {
    auto name = reinterpret_cast<const unsigned char*>(database.data());
    return ServerPath(server) / "locks" / (ToHex(name, database.size()) + "-" + std::to_string(dataKey) + ".lock");
}

std::string CurrentProcessUser() {
    const passwd* pw = getpwuid(getuid());
    return pw ? pw->pw_name : std::to_string(getuid());
}

// Who holds a lock file, from the note its holder wrote.
std::string HolderNote(int fd) {
    // One byte stays zero as the end mark. A holder that has taken the lock but not yet written
    // its note leaves an empty file, which reads as "another program".
    char buf[128] = {};
    ssize_t n = ::pread(fd, buf, sizeof buf - 1, 0);
    std::string holder = n > 0 ? std::string(buf, static_cast<size_t>(n)) : "another program";
    while (!holder.empty() && (holder.back() == '\n' || holder.back() == '\0')) holder.pop_back();
    return holder;
}

}  // namespace

namespace {

// Shared while a data lock is taken, exclusive while the server is replaced:
// no lock is taken in a server that a rebuild is about to swap out.
const char* kGuardFile = "server.guard";

// An open descriptor of a file in the server's lock folder; -1 with `why`.
int OpenLockFile(const std::filesystem::path& path, std::string& why) {
    std::error_code ec;
    // The error is not looked at because a missing folder makes the open below fail, and that
    // failure is reported.
    std::filesystem::create_directories(path.parent_path(), ec);
    // O_CLOEXEC matters for the lock: flock belongs to the open file, so a child program that
    // inherited the descriptor would keep the data locked. O_NOFOLLOW refuses a symbolic link in
    // place of the file.
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) why = "cannot write the lock file " + path.string() + ": " + std::strerror(errno);
    return fd;
}

}  // namespace

// Returns the open descriptor that carries the lock, which the caller must keep and later pass to
// UnlockData. Otherwise it returns one of the kLock codes, and `holder` tells who has the lock or
// why the file could not be opened. Nothing here waits; a lock in use is reported at once.
int TryLockData(const std::string& server, const std::string& database, int32_t dataKey, std::string& holder) {
    holder.clear();
    auto path = LockPath(server, database, dataKey);
    int guard = OpenLockFile(path.parent_path() / kGuardFile, holder);
    if (guard < 0) return kLockNotWritable;
    // Shared mode lets several programs pass the guard together; it fails while HoldWholeServer
    // has the guard exclusively.
    if (::flock(guard, LOCK_SH | LOCK_NB) != 0) {
        ::close(guard);
        holder = "the rebuild of the data server";
        return kLockHeld;
    }
    int fd = OpenLockFile(path, holder);
    if (fd < 0) {
        ::close(guard);
        return kLockNotWritable;
    }
    ::close(guard);  // the data lock keeps the rebuild out from here on
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Read before the close below, since the note is reached through this descriptor.
        holder = HolderNote(fd);
        ::close(fd);
        return kLockHeld;
    }
    std::string info = "pid " + std::to_string(::getpid()) + " (" + CurrentProcessUser() + ")\n";
    // Emptied first, so that a shorter note does not keep the tail of a longer one left by an
    // earlier holder.
    if (::ftruncate(fd, 0) == 0) {
        ssize_t w = ::pwrite(fd, info.data(), info.size(), 0);
        (void)w;  // the note is for messages only; the lock holds without it
    }
    return fd;
}

// Accepts the negative results of a failed attempt and does nothing for them. The lock file itself
// stays in place: if it were deleted, one program could hold the old file while another locked a
// new one of the same name.
void UnlockData(int fd) {
    if (fd < 0) return;
    // Must come before the unlock; afterwards another program may already hold the lock and have
    // written its own note.
    if (::ftruncate(fd, 0) != 0) {
        // the stale note is harmless: the lock itself goes with the descriptor
    }
    ::flock(fd, LOCK_UN);
    ::close(fd);
}

// Uses local time. The format must produce at most 31 bytes, because strftime leaves the buffer
// undefined when the result does not fit.
std::string NowText(const char* format) {
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, format, &tm);
    return buf;
}

bool AppendAccessLog(const std::string& server, const AccessLogEntry& e, std::string& reason) {
    // A failure becomes an answer instead of an exception, so the caller decides whether its own
    // work goes on without the log entry. `reason` is written only in that case.
    try {
        InCatalog(server, [&] {
            auto catalog = OpenCatalog(server, false);
            catalog->Exec(
                "INSERT INTO AccessLog (LogTime, UserName, Program, DatabaseName, Y7DataKey, Description, Operation, "
                "Detail, Value) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
                {e.time.empty() ? NowText() : e.time, e.user, e.program, e.database, int64_t{e.dataKey}, e.description,
                 e.operation, e.detail, int64_t{e.value}});
        });
        return true;
    } catch (const std::exception& failure) {
        reason = failure.what();
        return false;
    }
}

std::filesystem::path CatalogPath(const std::string& server) { return ServerPath(server) / kCatalogFile; }

std::string FileFailure(const std::filesystem::path& file, const std::exception& e) {
    const std::string what = e.what(), name = file.string();
    // Puts the file name in front of the message unless the message already starts with it, so
    // that it does not appear twice.
    return what.rfind(name + ": ", 0) == 0 ? what : name + ": " + what;
}

}  // namespace detail

// ---- ServerBuild ---------------------------------------------------------

namespace {

// Folders of builds of `server` ("." + server + ".new-<pid>-<n>"); the
// builder's pid is kept apart so that the folders of dead builders can go.
std::string BuildPrefix(const std::string& server) { return "." + server + ".new-"; }

bool ProcessIsGone(const std::string& pidText) {
    int pid = 0;
    auto r = std::from_chars(pidText.data(), pidText.data() + pidText.size(), pid);
    // Signal 0 delivers nothing and only tests for the process. ESRCH alone proves that it is
    // gone; a refusal for lack of permission means it is alive. Text that does not start with a
    // positive number counts as not gone, so the folder is kept.
    return r.ec == std::errc() && pid > 0 && ::kill(pid, 0) != 0 && errno == ESRCH;
}

void RemoveDeadBuilds(const std::string& server) {
    namespace fs = std::filesystem;
    const std::string prefix = BuildPrefix(server);
    std::error_code ec;
    // Steps with an error code, so a root that is missing or cannot be read ends the clean-up
    // quietly and the new build still goes ahead.
    for (fs::directory_iterator it(DataRoot(), ec), end; !ec && it != end; it.increment(ec)) {
        std::string name = it->path().filename().string();
        if (name.rfind(prefix, 0) != 0) continue;
        std::string rest = name.substr(prefix.size());
        // The pid ends at the next dash: for server "main", the folder .main.new-1234-2 leaves
        // "1234-2" and the pid 1234.
        if (ProcessIsGone(rest.substr(0, rest.find('-')))) {
            std::error_code ignored;
            // A folder that cannot be removed now is tried again by the next build of this server.
            fs::remove_all(it->path(), ignored);
        }
    }
}

// Open descriptors, closed (and their locks freed) with the object.
struct HeldFiles {
    // The object must not be copied, since both destructors would close the same descriptor
    // numbers.
    std::vector<int> fds;
    ~HeldFiles() {
        for (int fd : fds) ::close(fd);
    }
};

// Takes the server's guard and every data lock of the server so that no
// program takes one while it is swapped out; throws when a lock is held.
void HoldWholeServer(const std::string& server, HeldFiles& held) {
    namespace fs = std::filesystem;
    const fs::path locks = ServerPath(server) / "locks";
    std::string why;
    int guard = detail::OpenLockFile(locks / detail::kGuardFile, why);
    if (guard < 0) throw std::runtime_error(why);
    // Stored before the lock is tried, so that the descriptor is closed when the wait below ends
    // in a throw.
    held.fds.push_back(guard);
    // Lock takers hold the guard only for an instant.
    for (int tries = 0; ::flock(guard, LOCK_EX | LOCK_NB) != 0; ++tries) {
        // 200 pauses of 10 milliseconds make a wait of about two seconds before giving up.
        if (tries == 200) throw std::runtime_error("data server \"" + server + "\" is busy; nothing was changed");
        ::usleep(10000);
    }
    std::error_code ec;
    for (fs::directory_iterator it(locks, ec), end; !ec && it != end; it.increment(ec)) {
        // This also skips the guard, whose extension is different. Locking it again through a
        // second descriptor would clash with the lock already held in this same process.
        if (it->path().extension() != ".lock") continue;
        int fd = ::open(it->path().c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
        if (fd < 0) throw std::runtime_error("cannot check the lock file " + it->path().string() + ": " +
                                             std::strerror(errno));
        held.fds.push_back(fd);
        // There is no waiting here, unlike for the guard, because a data lock can last as long as
        // someone works on the data. On the throw, the caller's HeldFiles frees the locks taken so
        // far.
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0)
            throw std::runtime_error("data server \"" + server + "\" is in use: a data is locked by " +
                                     detail::HolderNote(fd) + "; nothing was changed");
    }
    // A listing that broke off may have missed a lock in use, so it stops the swap.
    if (ec) throw std::runtime_error("cannot read " + locks.string() + ": " + ec.message());
}

// Flushes a file or folder to the disk; false with `error` when it cannot.
bool Flush(const std::filesystem::path& p, bool folder, std::string& error) {
    // A folder is flushed in its own right because its list of names is stored apart from the
    // files' contents.
    int fd = ::open(p.c_str(), (folder ? O_RDONLY | O_DIRECTORY : O_RDONLY) | O_CLOEXEC | O_NOFOLLOW);
    // The message is built before the close below, which could change errno.
    if (fd < 0 || ::fsync(fd) != 0) error = "cannot write " + p.string() + ": " + std::strerror(errno);
    if (fd >= 0) ::close(fd);
    // Success is read from the text, so `error` must be empty on entry.
    return error.empty();
}

// Flushes every file and folder of a tree to the disk.
void FlushTree(const std::filesystem::path& root) {
    namespace fs = std::filesystem;
    std::string error;
    // Symbolic links are passed over, since Flush opens with O_NOFOLLOW and would fail on them.
    for (const auto& entry : fs::recursive_directory_iterator(root))
        if (!entry.is_symlink() && !Flush(entry.path(), entry.is_directory(), error)) throw std::runtime_error(error);
    if (!Flush(root, true, error)) throw std::runtime_error(error);
}

// Swaps two folders in one step (the second may be missing); where the file
// system cannot, in two renames.
void SwapFolders(const std::filesystem::path& built, const std::filesystem::path& target) {
    // symlink_status looks at the name itself, so even a link that leads nowhere counts as present
    // and is exchanged.
    const bool replace = std::filesystem::exists(std::filesystem::symlink_status(target));
    // Reads errno when it is called, so it must be called directly after the step that failed.
    auto fail = [&] {
        return std::runtime_error("cannot put " + built.string() + " in place of " + target.string() + ": " +
                                  std::strerror(errno));
    };
    // With RENAME_EXCHANGE both names exist at every moment, and the old server ends up under the
    // build's name. RENAME_NOREPLACE makes the call fail if a target has appeared since the check
    // above.
    if (::renameat2(AT_FDCWD, built.c_str(), AT_FDCWD, target.c_str(), replace ? RENAME_EXCHANGE : RENAME_NOREPLACE) ==
        0)
        return;
    // These two codes mean that the kernel or file system does not support the flags, so plain
    // renames are tried; other errors are final.
    if (errno != EINVAL && errno != ENOSYS) throw fail();
    if (!replace) {
        if (::rename(built.c_str(), target.c_str()) != 0) throw fail();
        return;
    }
    const std::filesystem::path aside = built.string() + ".old";
    // From here until the next rename succeeds, no folder has the server's name. If that rename
    // fails, the old server is put back before the error is thrown.
    if (::rename(target.c_str(), aside.c_str()) != 0) throw fail();
    if (::rename(built.c_str(), target.c_str()) != 0) {
        // Made before the rename back, which could overwrite the errno that explains the failure.
        auto error = fail();
        ::rename(aside.c_str(), target.c_str());
        throw error;
    }
    ::rename(aside.c_str(), built.c_str());
}

}  // namespace

ServerBuild::ServerBuild(const std::string& server) : m_server(server) {
    ServerPath(server);  // refuses a name that is not one
    std::filesystem::create_directories(DataRoot());
    RemoveDeadBuilds(server);
    static int count = 0;
    // The pid separates builds of different processes and the counter those within one process.
    // RemoveDeadBuilds reads the pid back out of this name.
    m_name = BuildPrefix(server) + std::to_string(::getpid()) + "-" + std::to_string(++count);
    // A folder left by an earlier process with the same pid survives RemoveDeadBuilds, because
    // that pid is alive again, so it is cleared here.
    std::filesystem::remove_all(ServerPath(m_name));
}

ServerBuild::~ServerBuild() {
    std::error_code ec;
    // An abandoned build is deleted with the object. The error code keeps remove_all from throwing
    // out of the destructor.
    if (!m_committed) std::filesystem::remove_all(ServerPath(m_name), ec);
}

// An exception before or during the swap leaves m_committed false, so the destructor deletes the
// build. Once the folders are exchanged, later failures are ignored, because the new server is
// already in place.
void ServerBuild::Commit() {
    const auto target = ServerPath(m_server);
    const auto built = ServerPath(m_name);
    // The build wrote without flushing: all of it reaches the disk before
    // it takes the server's place.
    FlushTree(built);
    {
        HeldFiles held;
        // A server that does not exist yet has no lock folder to hold. The locks are kept until
        // the end of this block, after the swap; the descriptors follow their files through the
        // rename.
        if (std::filesystem::exists(std::filesystem::symlink_status(target))) HoldWholeServer(m_server, held);
        SwapFolders(built, target);
    }
    std::string unflushed;
    Flush(target.parent_path(), true, unflushed);  // the swap is done; a failure here only delays it on disk
    // The old server now has the build's name and goes with it.
    std::error_code ec;
    // When there was no old server, nothing has this name any more and the call does nothing.
    std::filesystem::remove_all(built, ec);
    m_committed = true;
}

// ---- Admin ---------------------------------------------------------------

Admin::Admin(const std::string& server, bool create) : m_server(server) {
    // Without `create` a mistyped name is refused here, before OpenCatalog tries to open a catalog
    // that is not there.
    if (!create && !ServerExists(server)) throw std::runtime_error("no data server \"" + server + "\"");
    m_catalog = detail::OpenCatalog(server, create);
}

// Writes go unflushed for speed of filling, which is acceptable only because ServerBuild::Commit
// flushes the whole tree. AddDatabase and OpenDatabase follow the same flag for the database
// files.
Admin::Admin(const ServerBuild& build) : m_server(build.Name()), m_durable(false) {
    m_catalog = detail::OpenCatalog(m_server, true, false);
}

Admin::~Admin() = default;

void Admin::SetSetting(const std::string& name, int64_t value) {
    m_catalog->Exec("INSERT OR REPLACE INTO Settings (Name, Value) VALUES (?, ?)", {name, value});
}

int64_t Admin::GetSetting(const std::string& name, int64_t defaultValue) const {
    return detail::GetSetting(*m_catalog, name, defaultValue);
}

void Admin::AddDatabase(const std::string& name, const std::string& connectName) {
    // The connect name becomes the file name, so it has to be a single path component; `name` is
    // only stored as a value.
    if (!IsEntryName(connectName)) throw std::invalid_argument("not a database name: \"" + connectName + "\"");
    std::string file = connectName + ".qvdb";
    auto path = ServerPath(m_server) / file;
    // Adding a database again starts it afresh: the file of that connect name goes, together with
    // its data.
    std::filesystem::remove(path);
    // Both columns are unique, so a row that shares either one would make the insert fail. When
    // the name and the connect name belong to different databases, both rows go.
    m_catalog->Exec("DELETE FROM Databases WHERE Name = ? OR ConnectName = ?", {name, connectName});
    // The columns not given here take their defaults: no owner, not secure and no data
    // authentication.
    m_catalog->Exec("INSERT INTO Databases (Name, ConnectName, FileName, EncryptionKey) VALUES (?, ?, ?, ?)",
                    {name, connectName, file, detail::RandomHex(32)});
    auto db = zarndb::OpenSqlite(path, {false, true, m_durable});
    db->ExecScript(DbCreateTableSql(ZarnDTMCmDataManageTable()) + ";" + DbCreateTableSql(ZarnDTMQvDataManageTable()));
    // Without this row DatabaseVersion would take the new database for one of version 1.
    SetDatabaseVersion(name, kDatabaseVersion);
}

void Admin::SetDatabaseVersion(const std::string& name, int32_t version) {
    m_catalog->Exec("INSERT OR REPLACE INTO DatabaseVersions (DatabaseName, Version) VALUES (?, ?)",
                    {name, int64_t{version}});
}

std::shared_ptr<zarndb::Connection> Admin::OpenDatabase(const std::string& name) {
    // Looks the database up by its name, not its connect name, and takes the file name from the
    // catalog row.
    auto db = detail::FindDatabase(*m_catalog, name);
    if (!db) throw std::runtime_error("no database \"" + name + "\" on server \"" + m_server + "\"");
    return detail::OpenDatabaseFile(m_server, db->fileName, false, m_durable);
}

void Admin::SetDatabaseOwner(const std::string& name, const std::string& owner, const std::string& password) {
    // An unknown name changes no row and raises no error; the same goes for the two setters below.
    // Without an owner the hash is stored empty, whatever password was passed.
    m_catalog->Exec("UPDATE Databases SET OwnerName = ?, OwnerPasswordHash = ? WHERE Name = ?",
                    {owner, owner.empty() ? std::string() : detail::HashPassword(password), name});
}

void Admin::SetSecureDatabase(const std::string& name, bool secure, int32_t typeNo, const std::string& text) {
    m_catalog->Exec("UPDATE Databases SET SecureDatabase = ?, SecureTypeNo = ?, SecureText = ? WHERE Name = ?",
                    {int64_t{secure}, int64_t{typeNo}, text, name});
}

void Admin::SetDataAuthentication(const std::string& name, bool inForce) {
    m_catalog->Exec("UPDATE Databases SET DataAuthentication = ? WHERE Name = ?", {int64_t{inForce}, name});
}

namespace {

bool IsLeapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// A day of the calendar between the years 100 and 9999 (the framework's range).
bool IsCalendarDate(int y, int m, int d) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month is tested before it is used as an index into the table below.
    if (y < 100 || y > 9999 || m < 1 || m > 12 || d < 1) return false;
    return d <= (m == 2 && IsLeapYear(y) ? 29 : days[m - 1]);
}

// The whole text as a decimal number of type T; false when it is not one.
template <class T>
bool ParseWhole(const std::string& text, T& v) {
    // Demanding that the number reach the end of the text refuses "12a"; from_chars also takes no
    // leading space or plus sign.
    auto r = std::from_chars(text.data(), text.data() + text.size(), v);
    return r.ec == std::errc() && r.ptr == text.data() + text.size();
}

// A fixture text as the value of a column of the given type.
zarndb::Value ParseValue(const DbColumnDef& c, const std::string& text) {
    // An empty text means NULL for every column type, text columns included.
    if (text.empty()) return std::monostate{};
    switch (c.type) {
    case DbType::Text: return text;
    case DbType::Double: {
        double v = 0;
        // from_chars also reads "inf" and "nan", which the second test turns away.
        if (!ParseWhole(text, v) || !std::isfinite(v)) throw std::invalid_argument("not a number");
        return v;
    }
    case DbType::Date: {
        // Stores a date value with no parts and its last member set, so a fixture can hold a date
        // marked invalid, as distinct from the NULL of an empty text.
        if (text == "INVALID") return zarndb::DateValue{0, 0, 0, true};
        int y = 0, m = 0, d = 0;
        // The length is tested first because the positions after it rely on it. Both separators
        // must be the same, so 2024/05-01 is refused.
        bool shape = text.size() == 10 && (text[4] == '/' || text[4] == '-') && text[7] == text[4] &&
                     ParseWhole(text.substr(0, 4), y) && ParseWhole(text.substr(5, 2), m) &&
                     ParseWhole(text.substr(8, 2), d);
        if (!shape) throw std::invalid_argument("not a date (YYYY/MM/DD)");
        if (!IsCalendarDate(y, m, d)) throw std::invalid_argument("no such day");
        return zarndb::DateValue{y, m, d, false};
    }
    default: {
        int64_t v = 0;
        if (!ParseWhole(text, v)) throw std::invalid_argument("not an integer");
        // Parsing in 64 bits first lets a value such as 300 for a byte column be reported as out
        // of range instead of wrapping. Types without a line of their own below get the 32-bit
        // range.
        int64_t lo = INT32_MIN, hi = INT32_MAX;
        if (c.type == DbType::Byte) lo = 0, hi = 255;
        if (c.type == DbType::Int16) lo = INT16_MIN, hi = INT16_MAX;
        if (v < lo || v > hi)
            throw std::invalid_argument("out of range " + std::to_string(lo) + ".." + std::to_string(hi));
        return v;
    }
    }
}

}  // namespace

zarndb::Value ParseFieldValue(const DbColumnDef& column, const std::string& text) {
    try {
        return ParseValue(column, text);
    } catch (const std::exception& e) {
        // The inner messages say only what is wrong, so the column and the text are added here,
        // where both are known.
        throw std::runtime_error(column.name + " = \"" + text + "\": " + e.what());
    }
}

// Writes one row with the same key into each of the two data tables. Each table takes the fields
// it has a column for, so a field known to both is stored in both.
void Admin::AddData(const std::string& database, int32_t dataKey, const std::map<std::string, std::string>& fields) {
    auto db = OpenDatabase(database);
    const DbTableDef* tables[] = {&ZarnDTMCmDataManageTable(), &ZarnDTMQvDataManageTable()};
    // Done before the transaction begins, because the loop below silently passes over a column
    // that its table lacks; a misspelt name would otherwise vanish.
    for (const auto& [name, value] : fields)
        if (!tables[0]->FindColumn(name) && !tables[1]->FindColumn(name))
            throw std::runtime_error("the data list has no column \"" + name + "\"");
    db->Begin();
    try {
        for (const DbTableDef* t : tables) {
            std::string cols = "\"Y7DataKey\"", marks = "?";
            std::vector<zarndb::Value> params{int64_t{dataKey}};
            for (const auto& [name, value] : fields) {
                const DbColumnDef* c = t->FindColumn(name);
                // The key comes from the argument and is already in the column list, so a field of
                // that name is ignored.
                if (!c || DbNameEquals(c->name, "Y7DataKey")) continue;
                cols += ", " + zarndb::QuoteName(c->name);
                marks += ", ?";
                // Encoded columns take the encoder's result without a type check, and even an
                // empty text is encoded there and not stored as NULL.
                params.push_back(ZarnDTMIsEncodedColumn(c->name) ? zarndb::Value{HultBpStringEncode16(value)}
                                                                  : ParseFieldValue(*c, value));
            }
            db->Exec("INSERT INTO " + zarndb::QuoteName(t->name) + " (" + cols + ") VALUES (" + marks + ")", params);
        }
        db->Commit();
    } catch (...) {
        // If either insert fails, both rows are withdrawn, so no data is left in only one of the
        // tables. The original error is passed on.
        zarndb::RollbackAfterError(*db);
        throw;
    }
}

void Admin::SetDataPassword(const std::string& database, int32_t dataKey, const std::string& password) {
    // The old hash goes first in either case, so an empty password simply removes the protection
    // of this data.
    m_catalog->Exec("DELETE FROM DataPasswords WHERE DatabaseName = ? AND Y7DataKey = ?", {database, int64_t{dataKey}});
    if (!password.empty())
        m_catalog->Exec("INSERT INTO DataPasswords (DatabaseName, Y7DataKey, Hash) VALUES (?, ?, ?)",
                        {database, int64_t{dataKey}, detail::HashPassword(password)});
}

void Admin::AddUser(const std::string& user, bool allData, bool viewIndividualNumber) {
    // Adding a user again replaces both flags; the rows in Rights are untouched.
    m_catalog->Exec("INSERT OR REPLACE INTO Users (UserName, AllData, ViewIndividualNumber) VALUES (?, ?, ?)",
                    {user, int64_t{allData}, int64_t{viewIndividualNumber}});
}

void Admin::SetUserPassword(const std::string& user, const std::string& password) {
    // The catalog may have been made before the login tables were introduced, and the statements
    // below need them.
    detail::EnsureLoginTables(*m_catalog);
    m_catalog->Exec("DELETE FROM UserPasswords WHERE UserName = ?", {user});
    if (!password.empty())
        m_catalog->Exec("INSERT INTO UserPasswords (UserName, Hash) VALUES (?, ?)",
                        {user, detail::HashPassword(password)});
}

void Admin::GrantRight(const std::string& user, const std::string& database, int32_t dataKey) {
    // Granting the same right twice is harmless. The row takes effect only for a user listed in
    // Users without AllData, since UserHasRight does not look at Rights otherwise.
    m_catalog->Exec("INSERT OR IGNORE INTO Rights (UserName, DatabaseName, Y7DataKey) VALUES (?, ?, ?)",
                    {user, database, int64_t{dataKey}});
}

void Admin::AddDataNotice(const std::string& database, const std::string& businessCode) {
    m_catalog->Exec("INSERT INTO DataNotices (DatabaseName, KomonsakiCode) VALUES (?, ?)", {database, businessCode});
}

namespace {

// A date-time text of the master database: "" or "YYYY/MM/DD[ HH:MM:SS]".
void CheckDateTimeText(const std::string& column, const std::string& text) {
    if (text.empty()) return;
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, sec = 0, used = 0;
    // %n gives the number of characters read, which must equal the length: "2024/05/01" uses all
    // 10, while "2024/05/01 12" fits neither pattern to its end and is refused.
    const bool dateOnly = std::sscanf(text.c_str(), "%4d/%2d/%2d%n", &y, &mo, &d, &used) == 3 &&
                          used == static_cast<int>(text.size());
    used = 0;
    const bool withTime = std::sscanf(text.c_str(), "%4d/%2d/%2d %2d:%2d:%2d%n", &y, &mo, &d, &h, &mi, &sec,
                                      &used) == 6 &&
                          used == static_cast<int>(text.size());
    if (!(dateOnly || withTime) || mo < 1 || mo > 12 || d < 1 || d > 31 || h > 23 || mi > 59 || sec > 59)
        throw std::runtime_error(column + " = \"" + text + "\": not a date-time YYYY/MM/DD HH:MM:SS");
}

// Inserts one row of a master table from texts by column name.
void InsertMasterRow(zarndb::Connection& catalog, const DbTableDef& table, std::map<std::string, std::string> fields) {
    // Master tables are created on first use, so the callers need no separate set-up step for the
    // table they fill.
    catalog.ExecScript(DbCreateTableSql(table));
    std::string cols, marks;
    std::vector<zarndb::Value> params;
    for (const auto& [name, text] : fields) {
        const DbColumnDef* c = table.FindColumn(name);
        if (!c) throw std::runtime_error(table.name + " has no column \"" + name + "\"");
        // The statement takes the name from the table definition, not from the caller's text.
        // Columns and marks grow together with `params`, which keeps the bound values in step.
        cols += (cols.empty() ? "" : ", ") + zarndb::QuoteName(c->name);
        marks += marks.empty() ? "?" : ", ?";
        // The text columns named ...Time hold date-times.
        if (c->type == DbType::Text && c->name.size() > 4 && c->name.substr(c->name.size() - 4) == "Time") {
            CheckDateTimeText(c->name, text);
            // These columns are texts to the database, so the form is checked here; an empty text
            // is stored as NULL.
            params.push_back(text.empty() ? zarndb::Value{} : zarndb::Value{text});
        } else {
            params.push_back(ParseFieldValue(*c, text));
        }
    }
    catalog.Exec("INSERT INTO " + zarndb::QuoteName(table.name) + " (" + cols + ") VALUES (" + marks + ")", params);
}

}  // namespace

void Admin::AddBopDatabase(const std::string& id, const std::map<std::string, std::string>& fields) {
    // A field of this name would be overwritten by the id further down, so it is refused instead
    // of being lost without notice.
    if (fields.count("DatabaseId")) throw std::runtime_error("the business database's id is given in its section line");
    // The query for duplicates needs the table to exist, even for the very first database.
    m_catalog->ExecScript(DbCreateTableSql(ZarnCMDBopDatabaseTable()));
    if (!m_catalog->Query("SELECT 1 FROM BopDatabases WHERE DatabaseId = ?", {id}).rows.empty())
        throw std::runtime_error("business database " + id + " is given twice");
    auto row = fields;
    row["DatabaseId"] = id;
    InsertMasterRow(*m_catalog, ZarnCMDBopDatabaseTable(), row);
    // Created here as well, so that the table of businesses exists even when this database never
    // receives one.
    m_catalog->ExecScript(DbCreateTableSql(ZarnCMDBopBusinessTable()));
}

void Admin::AddBopData(const std::string& databaseId, const std::string& businessCode,
                       const std::map<std::string, std::string>& fields) {
    if (fields.count("DatabaseId") || fields.count("KomonsakiCode"))
        throw std::runtime_error("the database and the business code are given in the section line");
    m_catalog->ExecScript(DbCreateTableSql(ZarnCMDBopDatabaseTable()));
    // The parent must come first: AddBopDatabase has to run before data is added under its id.
    if (m_catalog->Query("SELECT 1 FROM BopDatabases WHERE DatabaseId = ?", {databaseId}).rows.empty())
        throw std::runtime_error("no business database " + databaseId);
    auto row = fields;
    row["DatabaseId"] = databaseId;
    row["KomonsakiCode"] = businessCode;
    InsertMasterRow(*m_catalog, ZarnCMDBopBusinessTable(), row);
}

namespace {

// Both callers create the employee table before asking, since the query fails without it.
bool EmployeeExists(zarndb::Connection& catalog, const std::string& businessCode, const std::string& employeeCode) {
    return !catalog
                .Query("SELECT 1 FROM BopEmployees WHERE KomonsakiCode = ? AND EmployeeCode = ?",
                       {businessCode, employeeCode})
                .rows.empty();
}

}  // namespace

void Admin::AddBopEmployee(const std::string& businessCode, const std::string& employeeCode,
                           const std::map<std::string, std::string>& fields) {
    if (fields.count("KomonsakiCode") || fields.count("EmployeeCode"))
        throw std::runtime_error("the business and the employee code are given in the section line");
    m_catalog->ExecScript(DbCreateTableSql(ZarnCMDEmployeeTable()));
    // Made together with the employee table, so it exists even if no employee has dependents.
    m_catalog->ExecScript(DbCreateTableSql(ZarnCMDEmployeeDependentTable()));
    if (EmployeeExists(*m_catalog, businessCode, employeeCode))
        throw std::runtime_error("employee " + employeeCode + " of " + businessCode + " is given twice");
    auto row = fields;
    row["KomonsakiCode"] = businessCode;
    row["EmployeeCode"] = employeeCode;
    InsertMasterRow(*m_catalog, ZarnCMDEmployeeTable(), row);
}

void Admin::AddBopEmployeeDependent(const std::string& businessCode, const std::string& employeeCode,
                                    const std::map<std::string, std::string>& fields) {
    // SeqNo is refused too, because it is assigned below from the rows already stored.
    if (fields.count("KomonsakiCode") || fields.count("EmployeeCode") || fields.count("SeqNo"))
        throw std::runtime_error("the business and the employee code are given in the section line");
    m_catalog->ExecScript(DbCreateTableSql(ZarnCMDEmployeeTable()));
    m_catalog->ExecScript(DbCreateTableSql(ZarnCMDEmployeeDependentTable()));
    if (!EmployeeExists(*m_catalog, businessCode, employeeCode))
        throw std::runtime_error("no employee " + employeeCode + " of " + businessCode);
    const auto count = m_catalog->Query(
        "SELECT COUNT(*) FROM BopEmployeeDependents WHERE KomonsakiCode = ? AND EmployeeCode = ?",
        {businessCode, employeeCode});
    auto row = fields;
    row["KomonsakiCode"] = businessCode;
    row["EmployeeCode"] = employeeCode;
    // The first dependent gets 1, and with two stored the next gets 3. Counting gives unique
    // numbers as long as rows are only added.
    row["SeqNo"] = std::to_string(detail::Int<int32_t>(count.rows[0][0]) + 1);
    InsertMasterRow(*m_catalog, ZarnCMDEmployeeDependentTable(), row);
}

// Names the tables that AddMasterEntry may fill. The business and employee tables are not among
// them, so their rows go through the methods that check parents and duplicates. An unknown name
// gives null.
const DbTableDef* Admin::FindLookupTable(const std::string& name) {
    for (const DbTableDef* t : {&ZarnCMDPostalAddressTable(), &ZarnCMDCodeListTable(), &ZarnCMDAreaCodeTable(),
                                &ZarnCMDTaxOfficeTable(), &ZarnCMDTaxAccountantTable()})
        if (DbNameEquals(t->name, name)) return t;
    return nullptr;
}

void Admin::AddMasterEntry(const std::string& table, const std::map<std::string, std::string>& fields) {
    const DbTableDef* t = FindLookupTable(table);
    if (!t) throw std::runtime_error("the master database has no lookup table " + table);
    InsertMasterRow(*m_catalog, *t, fields);
}

std::vector<AccessLogEntry> Admin::ReadAccessLog() const {
    std::vector<AccessLogEntry> out;
    // Ordered by Id, which is the order of writing. LogTime would not do, because an entry may
    // bring its own time.
    auto rows = m_catalog->Query(
        "SELECT LogTime, UserName, Program, DatabaseName, Y7DataKey, Description, Operation, Detail, Value "
        "FROM AccessLog ORDER BY Id",
        {});
    for (const auto& r : rows.rows) {
        AccessLogEntry e;
        e.time = detail::Text(r[0]);
        e.user = detail::Text(r[1]);
        e.program = detail::Text(r[2]);
        e.database = detail::Text(r[3]);
        // A number outside 32 bits throws here, so one damaged row makes the whole read fail
        // instead of returning a cut value.
        e.dataKey = detail::Int<int32_t>(r[4]);
        e.description = detail::Text(r[5]);
        e.operation = detail::Text(r[6]);
        e.detail = detail::Text(r[7]);
        e.value = detail::Int<int32_t>(r[8]);
        out.push_back(std::move(e));
    }
    return out;
}

}  // namespace dataserver
