#include "platform/db/DataServer.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <unistd.h>

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <stdexcept>

#include "platform/db/DataServerInternal.h"
#include "platform/db/DbSchema.h"
#include "platform/db/ZarnDTMDataList.h"
#include "platform/text/HultStringEncode.h"

namespace dataserver {

namespace {

const char* kCatalogFile = "catalog.sqlite";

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
INSERT OR IGNORE INTO DataStatus VALUES (0, ''), (1, '作成完了'), (2, '作成完了（電子変換済）'), (3, '作成完了（印刷済）');
)SQL";

bool IsPlainName(const std::string& name) {
    if (name.empty() || name == "." || name == "..") return false;
    for (char c : name)
        if (c == '/' || c == '\\' || c == '\0') return false;
    return true;
}

std::string ToHex(const unsigned char* p, size_t n) {
    static const char* hex = "0123456789abcdef";
    std::string s;
    for (size_t i = 0; i < n; ++i) {
        s.push_back(hex[p[i] >> 4]);
        s.push_back(hex[p[i] & 0xF]);
    }
    return s;
}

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

constexpr int kIterations = 600000;

std::string Pbkdf2(const std::string& password, const std::vector<unsigned char>& salt, int iterations) {
    unsigned char out[32];
    if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), salt.data(),
                          static_cast<int>(salt.size()), iterations, EVP_sha256(), sizeof out, out) != 1)
        throw std::runtime_error("password hashing failed");
    return ToHex(out, sizeof out);
}

}  // namespace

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
    if (!IsPlainName(server)) throw std::invalid_argument("not a data server name: \"" + server + "\"");
    return DataRoot() / server;
}

bool ServerExists(const std::string& server) {
    if (!IsPlainName(server)) return false;
    std::error_code ec;
    return std::filesystem::is_regular_file(ServerPath(server) / kCatalogFile, ec);
}

namespace detail {

std::shared_ptr<zarndb::Connection> OpenCatalog(const std::string& server, bool create) {
    namespace fs = std::filesystem;
    auto folder = ServerPath(server);
    if (create) {
        fs::create_directories(folder / "locks");
        // The catalog holds password hashes and database keys: owner only.
        fs::permissions(folder, fs::perms::owner_all, fs::perm_options::replace);
    }
    auto conn = zarndb::OpenSqlite(folder / kCatalogFile, {false, create});
    if (create) {
        conn->ExecScript(kCatalogSchema);
        fs::permissions(folder / kCatalogFile, fs::perms::owner_read | fs::perms::owner_write,
                        fs::perm_options::replace);
    }
    return conn;
}

namespace {

std::string Text(const zarndb::Value& v) {
    if (auto s = std::get_if<std::string>(&v)) return *s;
    if (auto i = std::get_if<int64_t>(&v)) return std::to_string(*i);
    return "";
}

int64_t Int(const zarndb::Value& v) {
    if (auto i = std::get_if<int64_t>(&v)) return *i;
    if (auto d = std::get_if<double>(&v)) return static_cast<int64_t>(*d);
    return 0;
}

std::optional<DatabaseRecord> FindBy(zarndb::Connection& catalog, const char* column, const std::string& value) {
    auto rows = catalog.Query(std::string("SELECT Name, ConnectName, FileName, EncryptionKey, OwnerName, "
                                          "OwnerPasswordHash, SecureDatabase, SecureTypeNo, SecureText, "
                                          "DataAuthentication FROM Databases WHERE ") +
                                  column + " = ?",
                              {value});
    if (rows.rows.empty()) return std::nullopt;
    const auto& r = rows.rows[0];
    DatabaseRecord d;
    d.name = Text(r[0]);
    d.connectName = Text(r[1]);
    d.fileName = Text(r[2]);
    d.encryptionKey = Text(r[3]);
    d.ownerName = Text(r[4]);
    d.ownerPasswordHash = Text(r[5]);
    d.secure = Int(r[6]) != 0;
    d.secureTypeNo = static_cast<int32_t>(Int(r[7]));
    d.secureText = Text(r[8]);
    d.dataAuthentication = Int(r[9]) != 0;
    return d;
}

// The user's row: {found, AllData, ViewIndividualNumber}.
struct UserRow {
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
                                                     bool readOnly) {
    if (!IsPlainName(fileName)) throw std::invalid_argument("bad database file name");
    return zarndb::OpenSqlite(ServerPath(server) / fileName, {readOnly, false});
}

int64_t GetSetting(zarndb::Connection& catalog, const std::string& name, int64_t defaultValue) {
    auto rows = catalog.Query("SELECT Value FROM Settings WHERE Name = ?", {name});
    return rows.rows.empty() ? defaultValue : Int(rows.rows[0][0]);
}

bool UserHasAllRights(zarndb::Connection& catalog, const std::string& user) {
    UserRow u = FindUser(catalog, user);
    return u.found ? u.allData : GetSetting(catalog, kOpenAccess, 0) != 0;
}

bool UserHasRight(zarndb::Connection& catalog, const std::string& user, const std::string& database, int32_t dataKey) {
    UserRow u = FindUser(catalog, user);
    if (!u.found) return GetSetting(catalog, kOpenAccess, 0) != 0;
    if (u.allData) return true;
    auto rows = catalog.Query("SELECT 1 FROM Rights WHERE UserName = ? AND DatabaseName = ? AND Y7DataKey = ?",
                              {user, database, int64_t{dataKey}});
    return !rows.rows.empty();
}

int UserMasking(zarndb::Connection& catalog, const std::string& user) {
    UserRow u = FindUser(catalog, user);
    if (u.found) return u.viewIndividualNumber ? 0 : 1;
    return GetSetting(catalog, kMaskIndividualNumber, 0) != 0 ? 1 : 0;
}

std::string RandomHex(size_t bytes) {
    std::vector<unsigned char> buf(bytes);
    if (RAND_bytes(buf.data(), static_cast<int>(bytes)) != 1) throw std::runtime_error("no random bytes");
    return ToHex(buf.data(), buf.size());
}

bool EqualSecrets(const std::string& a, const std::string& b) {
    return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

std::string HashPassword(const std::string& password) {
    std::vector<unsigned char> salt;
    FromHex(RandomHex(16), salt);
    return "pbkdf2-sha256$" + std::to_string(kIterations) + "$" + ToHex(salt.data(), salt.size()) + "$" +
           Pbkdf2(password, salt, kIterations);
}

bool VerifyPassword(const std::string& password, const std::string& stored) {
    // pbkdf2-sha256$<iterations>$<salt>$<hash>
    const std::string prefix = "pbkdf2-sha256$";
    if (stored.rfind(prefix, 0) != 0) return false;
    size_t a = prefix.size();
    size_t b = stored.find('$', a);
    size_t c = b == std::string::npos ? b : stored.find('$', b + 1);
    if (c == std::string::npos) return false;
    int iterations = std::atoi(stored.substr(a, b - a).c_str());
    std::vector<unsigned char> salt;
    if (iterations <= 0 || !FromHex(stored.substr(b + 1, c - b - 1), salt)) return false;
    return EqualSecrets(Pbkdf2(password, salt, iterations), stored.substr(c + 1));
}

namespace {

std::filesystem::path LockPath(const std::string& server, const std::string& database, int32_t dataKey) {
    auto name = reinterpret_cast<const unsigned char*>(database.data());
    return ServerPath(server) / "locks" / (ToHex(name, database.size()) + "-" + std::to_string(dataKey) + ".lock");
}

std::string CurrentProcessUser() {
    const passwd* pw = getpwuid(getuid());
    return pw ? pw->pw_name : std::to_string(getuid());
}

}  // namespace

int TryLockData(const std::string& server, const std::string& database, int32_t dataKey, std::string& holder) {
    holder.clear();
    auto path = LockPath(server, database, dataKey);
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
        holder = "lock file not writable";
        return -1;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        char buf[128] = {};
        ssize_t n = ::pread(fd, buf, sizeof buf - 1, 0);
        holder = n > 0 ? std::string(buf, static_cast<size_t>(n)) : "another program";
        while (!holder.empty() && (holder.back() == '\n' || holder.back() == '\0')) holder.pop_back();
        ::close(fd);
        return -1;
    }
    std::string info = "pid " + std::to_string(::getpid()) + " (" + CurrentProcessUser() + ")\n";
    if (::ftruncate(fd, 0) == 0) {
        ssize_t w = ::pwrite(fd, info.data(), info.size(), 0);
        (void)w;  // the note is for messages only; the lock holds without it
    }
    return fd;
}

void UnlockData(int fd) {
    if (fd < 0) return;
    if (::ftruncate(fd, 0) != 0) {
        // the stale note is harmless: the lock itself goes with the descriptor
    }
    ::flock(fd, LOCK_UN);
    ::close(fd);
}

std::string NowText(const char* format) {
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, format, &tm);
    return buf;
}

bool AppendAccessLog(const std::string& server, const AccessLogEntry& e) {
    try {
        auto catalog = OpenCatalog(server, false);
        catalog->Exec(
            "INSERT INTO AccessLog (LogTime, UserName, Program, DatabaseName, Y7DataKey, Description, Operation, "
            "Detail, Value) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
            {e.time.empty() ? NowText() : e.time, e.user, e.program, e.database, int64_t{e.dataKey}, e.description,
             e.operation, e.detail, int64_t{e.value}});
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace detail

// ---- Admin ---------------------------------------------------------------

Admin::Admin(const std::string& server, bool create) : m_server(server) {
    if (!create && !ServerExists(server)) throw std::runtime_error("no data server \"" + server + "\"");
    m_catalog = detail::OpenCatalog(server, create);
}

Admin::~Admin() = default;

void Admin::SetSetting(const std::string& name, int64_t value) {
    m_catalog->Exec("INSERT OR REPLACE INTO Settings (Name, Value) VALUES (?, ?)", {name, value});
}

int64_t Admin::GetSetting(const std::string& name, int64_t defaultValue) const {
    return detail::GetSetting(*m_catalog, name, defaultValue);
}

void Admin::AddDatabase(const std::string& name, const std::string& connectName) {
    if (!IsPlainName(connectName)) throw std::invalid_argument("not a database name: \"" + connectName + "\"");
    std::string file = connectName + ".qvdb";
    auto path = ServerPath(m_server) / file;
    std::filesystem::remove(path);
    m_catalog->Exec("DELETE FROM Databases WHERE Name = ? OR ConnectName = ?", {name, connectName});
    m_catalog->Exec("INSERT INTO Databases (Name, ConnectName, FileName, EncryptionKey) VALUES (?, ?, ?, ?)",
                    {name, connectName, file, detail::RandomHex(32)});
    auto db = zarndb::OpenSqlite(path, {false, true});
    db->ExecScript(DbCreateTableSql(ZarnDTMCmDataManageTable()) + ";" + DbCreateTableSql(ZarnDTMQvDataManageTable()));
}

std::shared_ptr<zarndb::Connection> Admin::OpenDatabase(const std::string& name) {
    auto db = detail::FindDatabase(*m_catalog, name);
    if (!db) throw std::runtime_error("no database \"" + name + "\" on server \"" + m_server + "\"");
    return detail::OpenDatabaseFile(m_server, db->fileName, false);
}

void Admin::SetDatabaseOwner(const std::string& name, const std::string& owner, const std::string& password) {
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

// A fixture text as the value of a column of the given type.
zarndb::Value ParseValue(const DbColumnDef& c, const std::string& text) {
    if (text.empty()) return std::monostate{};
    switch (c.type) {
    case DbType::Text: return text;
    case DbType::Double: {
        double v = 0;
        auto r = std::from_chars(text.data(), text.data() + text.size(), v);
        if (r.ec != std::errc() || r.ptr != text.data() + text.size()) throw std::invalid_argument("not a number");
        return v;
    }
    case DbType::Date: {
        if (text == "INVALID") return zarndb::DateValue{0, 0, 0, true};
        int y, m, d;
        char s1, s2;
        if (std::sscanf(text.c_str(), "%4d%c%2d%c%2d", &y, &s1, &m, &s2, &d) != 5 || s1 != s2 ||
            (s1 != '/' && s1 != '-') || text.size() != 10)
            throw std::invalid_argument("not a date (YYYY/MM/DD)");
        return zarndb::DateValue{y, m, d, false};
    }
    default: {
        int64_t v = 0;
        auto r = std::from_chars(text.data(), text.data() + text.size(), v);
        if (r.ec != std::errc() || r.ptr != text.data() + text.size()) throw std::invalid_argument("not an integer");
        return v;
    }
    }
}

}  // namespace

zarndb::Value ParseFieldValue(const DbColumnDef& column, const std::string& text) {
    try {
        return ParseValue(column, text);
    } catch (const std::exception& e) {
        throw std::runtime_error(column.name + " = \"" + text + "\": " + e.what());
    }
}

void Admin::AddData(const std::string& database, int32_t dataKey, const std::map<std::string, std::string>& fields) {
    auto db = OpenDatabase(database);
    const DbTableDef* tables[] = {&ZarnDTMCmDataManageTable(), &ZarnDTMQvDataManageTable()};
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
                if (!c || DbNameEquals(c->name, "Y7DataKey")) continue;
                cols += ", \"" + c->name + "\"";
                marks += ", ?";
                params.push_back(ZarnDTMIsEncodedColumn(c->name) ? zarndb::Value{HultBpStringEncode16(value)}
                                                                  : ParseFieldValue(*c, value));
            }
            db->Exec("INSERT INTO \"" + t->name + "\" (" + cols + ") VALUES (" + marks + ")", params);
        }
        db->Commit();
    } catch (...) {
        db->Rollback();
        throw;
    }
}

void Admin::SetDataPassword(const std::string& database, int32_t dataKey, const std::string& password) {
    m_catalog->Exec("DELETE FROM DataPasswords WHERE DatabaseName = ? AND Y7DataKey = ?", {database, int64_t{dataKey}});
    if (!password.empty())
        m_catalog->Exec("INSERT INTO DataPasswords (DatabaseName, Y7DataKey, Hash) VALUES (?, ?, ?)",
                        {database, int64_t{dataKey}, detail::HashPassword(password)});
}

void Admin::AddUser(const std::string& user, bool allData, bool viewIndividualNumber) {
    m_catalog->Exec("INSERT OR REPLACE INTO Users (UserName, AllData, ViewIndividualNumber) VALUES (?, ?, ?)",
                    {user, int64_t{allData}, int64_t{viewIndividualNumber}});
}

void Admin::GrantRight(const std::string& user, const std::string& database, int32_t dataKey) {
    m_catalog->Exec("INSERT OR IGNORE INTO Rights (UserName, DatabaseName, Y7DataKey) VALUES (?, ?, ?)",
                    {user, database, int64_t{dataKey}});
}

void Admin::AddDataNotice(const std::string& database, const std::string& businessCode) {
    m_catalog->Exec("INSERT INTO DataNotices (DatabaseName, KomonsakiCode) VALUES (?, ?)", {database, businessCode});
}

std::vector<AccessLogEntry> Admin::ReadAccessLog() const {
    std::vector<AccessLogEntry> out;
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
        e.dataKey = static_cast<int32_t>(detail::Int(r[4]));
        e.description = detail::Text(r[5]);
        e.operation = detail::Text(r[6]);
        e.detail = detail::Text(r[7]);
        e.value = static_cast<int32_t>(detail::Int(r[8]));
        out.push_back(std::move(e));
    }
    return out;
}

}  // namespace dataserver
