// Stand-in for the platform's data manager over a data server.
#include "platform/db/ZarnDTManage.h"

#include <ctime>
#include <optional>
#include <set>
#include <tuple>

#include "platform/base/HultErrorInfo.h"
#include "platform/base/ZarnErrorCodes.h"
#include "platform/db/DataServerInternal.h"
#include "platform/db/ZarnCOSELogin.h"
#include "platform/db/ZarnDTMDataList.h"
#include "platform/settings/ZarnInstInf.h"
#include "platform/text/HultStringEncode.h"

using dataserver::detail::InCatalog;
using dataserver::detail::OpenCatalog;

namespace {

// Finds databases in a data server's catalog and reads, saves, locks and deletes the data in their
// files. CZarnDTMServer must be initialized and connected before it makes an access object; the
// context built then is shared with the data objects and log writers that come from it. List
// values live in the database file, passwords and user rights in the catalog, so work on both
// depends on the order of the commits. g_heldHere is shared by the process and must match the
// locks that data objects hold. Fail sets the last error and gives the 0 that callers return.
int Fail(const char* code, const std::string& text = "") {
    HultSetLastError(code, text);
    return 0;
}

// Data keys this process holds with the data lock: the process's own saves
// and deletions pass them; other processes meet the file lock.
std::set<std::tuple<std::string, std::string, int32_t>> g_heldHere;

std::shared_ptr<zarndb::Connection> OpenData(const ZarnDTMContext& ctx, bool readOnly) {
    return dataserver::detail::OpenDatabaseFile(ctx.server, ctx.fileName, readOnly);
}

// Runs `work` on the data's database file, whose failures name it.
template <class Work>
auto InData(const ZarnDTMContext& ctx, Work work) -> decltype(work()) {
    // The file has to be opened inside `work` as well, or a failure to open it would be reported
    // without its name.
    return dataserver::detail::InFile(dataserver::ServerPath(ctx.server) / ctx.fileName, std::move(work));
}

// The data-list rows of a key, both tables; nullopt when there is none.
std::optional<std::vector<std::pair<std::string, zarndb::Value>>> ReadListRow(zarndb::Connection& db, int32_t key) {
    std::vector<std::pair<std::string, zarndb::Value>> values;
    const DbTableDef* tables[] = {&ZarnDTMCmDataManageTable(), &ZarnDTMQvDataManageTable()};
    for (const DbTableDef* t : tables) {
        auto rows = db.Query("SELECT * FROM " + zarndb::QuoteName(t->name) + " WHERE Y7DataKey = ?", {int64_t{key}});
        // A row missing from either table makes the data missing, so callers do not see half of
        // one. WriteListRows therefore inserts into both tables, even when one of them gets just
        // the key.
        if (rows.rows.empty()) return std::nullopt;
        for (size_t i = 0; i < rows.columns.size(); ++i) {
            const DbColumnDef* c = t->FindColumn(rows.columns[i]);
            // The key is kept from the first table only, so that it appears once in the list. A
            // column that the table definition does not know is left out.
            if (!c || (t != tables[0] && DbNameEquals(c->name, "Y7DataKey"))) continue;
            zarndb::Value v = rows.rows[0][i];
            // Values are plain in memory and encoded in the file: this decoding and the encoding
            // in WriteListRows are a pair and must change together. A NULL cell passes through
            // unchanged.
            if (auto s = std::get_if<std::string>(&v); s && ZarnDTMIsEncodedColumn(c->name))
                v = HultBpStringDecode16(*s);
            values.emplace_back(c->name, std::move(v));
        }
    }
    return values;
}

// An integer cell (NULL reads as 0); a value that is not an integer of the
// type's range is refused, never cut.
template <class T = int64_t>
T IntOf(const zarndb::Value& v) {
    T n = 0;
    if (std::holds_alternative<std::monostate>(v)) return 0;
    // The range is that of T: 3000000000 throws for int32_t and passes for int64_t. The callers'
    // handlers turn the exception into kCatalog.
    if (!zarndb::ToInteger(v, n)) throw std::runtime_error("the data list holds a value out of range");
    return n;
}

// Returns a pointer into the list, good until the list changes, or null when the name is not
// there. A missing name and a NULL cell (monostate) are different results, so callers that need a
// value test for both.
const zarndb::Value* Find(const std::vector<std::pair<std::string, zarndb::Value>>& values, const std::string& name) {
    for (const auto& [n, v] : values)
        if (DbNameEquals(n, name)) return &v;
    return nullptr;
}

// The catalog rows of a data key: its password and the users' rights to it.
void DeleteCatalogRows(zarndb::Connection& catalog, const std::string& database, int32_t key) {
    // The database name is part of the condition because data keys repeat: the databases of a
    // server share one catalog, while each file counts its own keys.
    catalog.Exec("DELETE FROM DataPasswords WHERE DatabaseName = ? AND Y7DataKey = ?", {database, int64_t{key}});
    catalog.Exec("DELETE FROM Rights WHERE DatabaseName = ? AND Y7DataKey = ?", {database, int64_t{key}});
}

std::string TodayText() { return dataserver::detail::NowText("%Y/%m/%d"); }

// Checks that the data exists and the current user may use it.
int CheckAccess(const ZarnDTMContext& ctx, int32_t key, const char* noRightCode,
                std::optional<std::vector<std::pair<std::string, zarndb::Value>>>* rowOut = nullptr) {
    // The row is read before the right is checked, so a missing data answers kNoData whoever asks.
    // The caller chooses the code for a missing right: the log writer passes kLogNoRight, the
    // others kNoRight.
    try {
        auto row = InData(ctx, [&] { return ReadListRow(*OpenData(ctx, true), key); });
        if (!row) return Fail(zarnerr::kNoData, "no data " + std::to_string(key));
        if (!dataserver::detail::UserHasRightInCatalog(ctx.server, ZarnDTMGetCurrentUser(), ctx.database, key))
            return Fail(noRightCode, "no right to data " + std::to_string(key));
        // Handing the row out saves the caller a second read. It is filled on success only, so
        // after a 0 the caller's optional is as it was.
        if (rowOut) *rowOut = std::move(row);
        return 1;
    } catch (const std::exception& e) {
        return Fail(zarnerr::kCatalog, e.what());
    }
}

bool HeldHere(const ZarnDTMContext& ctx, int32_t key) {
    return g_heldHere.count({ctx.server, ctx.database, key}) != 0;
}

// Takes the data lock: the descriptor, or -1 with ESD010 (held elsewhere)
// or ESD006 (the lock file cannot be made: a read-only data folder).
int TakeLock(const ZarnDTMContext& ctx, int32_t key) {
    std::string holder;
    // `holder` carries text in both failures, about the lock file that cannot be made or about who
    // has the data, and goes into the message either way.
    int fd = dataserver::detail::TryLockData(ctx.server, ctx.database, key, holder);
    if (fd >= 0) return fd;
    if (fd == dataserver::detail::kLockNotWritable) Fail(zarnerr::kNotWritable, holder);
    else Fail(zarnerr::kInUse, "data in use by " + holder);
    return -1;
}

// Takes the lock for a short change unless this process holds it; -2 when
// held here, -1 (error set) when it cannot be taken, else the descriptor.
int LockForChange(const ZarnDTMContext& ctx, int32_t key) {
    // Both -2 and -1 mean that no descriptor was taken, but only -1 means stop. Callers must test
    // for exactly -1; a test for a negative number would refuse changes to a data that this
    // process holds itself.
    if (HeldHere(ctx, key)) return -2;
    return TakeLock(ctx, key);
}

}  // namespace

// ---- modes, refusals and current user --------------------------------------

namespace {
int g_standAlone = 0;
ZarnDTMRefusalHook g_refusal;
}  // namespace

void ZarnDTMSetRefusalHook(ZarnDTMRefusalHook hook) { g_refusal = std::move(hook); }

// Without a hook the operation is allowed. The hook answers with an error code, which becomes the
// last error; an empty code lets the operation through.
int ZarnDTMCheckRefusal(const std::string& operation) {
    if (!g_refusal) return 1;
    std::string code = g_refusal(operation);
    return code.empty() ? 1 : Fail(code.c_str(), operation + " refused");
}

void ZarnDTMSetStandAloneMode(int mode, int) { g_standAlone = mode; }
int ZarnDTMGetStandAloneMode() { return g_standAlone; }

// ---- CZarnDTMData --------------------------------------------------------

CZarnDTMData::~CZarnDTMData() {
    // Only the object that owns the descriptor clears the mark, so destroying a copy read without
    // the lock leaves another object's hold alone. Mark and descriptor must go together: a mark
    // left behind would make HeldHere report the data as held until the process ends.
    if (m_lockFd >= 0) {
        if (m_ctx) g_heldHere.erase({m_ctx->server, m_ctx->database, m_dataKey});
        dataserver::detail::UnlockData(m_lockFd);
    }
}

namespace {

// Turns the caller's column name into its definition, whose spelling and type the getters and
// setters then use. For an unknown name the error is already set when null comes back, so callers
// just return 0.
const DbColumnDef* ColumnOf(const std::string& column) {
    const DbColumnDef* c = ZarnDTMFindDataColumn(column);
    if (!c) Fail(zarnerr::kNoColumn, "no column " + column);
    return c;
}

// The three integer types share their accessors: the setters store an int64_t whichever of them
// the column has, and the getters check the range on reading.
bool IsIntegral(DbType t) { return t == DbType::Byte || t == DbType::Int16 || t == DbType::Int32; }

}  // namespace

int CZarnDTMData::GetText(const std::string& column, std::string& value, int& isNull) const {
    value.clear();
    // Stays 1 unless a text is found, so a column without a value is a success with an empty text.
    // An unknown column or one of another type answers 0.
    isNull = 1;
    const DbColumnDef* c = ColumnOf(column);
    if (!c) return 0;
    if (c->type != DbType::Text) return Fail(zarnerr::kBadValue, column + " is not a text");
    const zarndb::Value* v = Find(m_values, c->name);
    if (auto s = v ? std::get_if<std::string>(v) : nullptr) {
        value = *s;
        isNull = 0;
    }
    return 1;
}

int CZarnDTMData::GetDate(const std::string& column, CZarnDBADateTime& value, int& isNull) const {
    value = CZarnDBADateTime::Null();
    isNull = 1;
    const DbColumnDef* c = ColumnOf(column);
    if (!c) return 0;
    if (c->type != DbType::Date) return Fail(zarnerr::kBadValue, column + " is not a date");
    const zarndb::Value* v = Find(m_values, c->name);
    // A value that was never set and a NULL cell read alike: null, with answer 1.
    if (!v || std::holds_alternative<std::monostate>(*v)) return 1;
    isNull = 0;
    value = ZarnDBAScanHeaderDate(zarndb::CellRef::Of(*v));
    return 1;
}

int CZarnDTMData::GetDate(const std::string& column, COleDateTime& value, int& isNull) const {
    CZarnDBADateTime d;
    int answer = GetDate(column, d, isNull);
    // On failure the caller's value stays as it was, though isNull has been set to 1.
    if (answer) value = d.ToOleDateTime();
    return answer;
}

int CZarnDTMData::GetLong(const std::string& column, int32_t& value, int& isNull) const {
    value = 0;
    isNull = 1;
    const DbColumnDef* c = ColumnOf(column);
    if (!c) return 0;
    if (!IsIntegral(c->type)) return Fail(zarnerr::kBadValue, column + " is not an integer");
    const zarndb::Value* v = Find(m_values, c->name);
    if (!v || std::holds_alternative<std::monostate>(*v)) return 1;
    isNull = 0;
    // Refused as the result set refuses them: a real with a fraction (or a
    // text) is no integer, a value beyond 32 bits is out of range.
    int64_t wide = 0;
    // Two conversions tell the two refusals apart: 2.5 fails here already, while 3000000000 passes
    // as 64 bits and fails only at the 32-bit step.
    if (!zarndb::ToInteger(*v, wide)) return Fail(zarnerr::kBadValue, column + " is not an integer");
    if (!zarndb::ToInteger(*v, value)) return Fail(zarnerr::kBadValue, column + " is out of range");
    return 1;
}

int CZarnDTMData::GetByte(const std::string& column, uint8_t& value, int& isNull) const {
    int32_t v = 0;
    value = 0;
    const DbColumnDef* c = ColumnOf(column);
    if (!c) return 0;
    if (!IsIntegral(c->type)) return Fail(zarnerr::kBadValue, column + " is not an integer");
    // Null handling is left to GetLong: a null arrives as v = 0 with isNull 1 and passes the range
    // test below. A stored 300 is refused there instead of being cut to 44.
    if (!GetLong(column, v, isNull)) return 0;
    if (v < 0 || v > 255) return Fail(zarnerr::kBadValue, column + " is out of range");
    value = static_cast<uint8_t>(v);
    return 1;
}

namespace {

int SetValue(std::vector<std::pair<std::string, zarndb::Value>>& values, const std::string& column, bool typeOk,
             const DbColumnDef* c, zarndb::Value v) {
    // No Fail here: ColumnOf has set kNoColumn already, and a second error would replace it. The
    // callers test c before they look at its type, since c may be null.
    if (!c) return 0;
    if (!typeOk) return Fail(zarnerr::kBadValue, column + " has another type");
    // The key lives in m_dataKey, where SaveData puts it. WriteListRows skips a Y7DataKey among
    // the values, so one set by column would be lost without notice.
    if (DbNameEquals(c->name, "Y7DataKey")) return Fail(zarnerr::kBadValue, "the data key is not set by column");
    // An exact comparison is enough, because names enter the list in the definition's spelling
    // both here and in ReadListRow. Replacing in place keeps one entry for the column.
    for (auto& [n, old] : values)
        if (n == c->name) {
            old = std::move(v);
            return 1;
        }
    values.emplace_back(c->name, std::move(v));
    return 1;
}

}  // namespace

int CZarnDTMData::SetText(const std::string& column, const std::string& value) {
    const DbColumnDef* c = ColumnOf(column);
    return SetValue(m_values, column, c && c->type == DbType::Text, c, value);
}

int CZarnDTMData::SetDate(const std::string& column, const CZarnDBADateTime& value) {
    const DbColumnDef* c = ColumnOf(column);
    // CZarnDBAParam gives the date the same form that it has as a bound parameter.
    zarndb::Value v = CZarnDBAParam(value).value();
    return SetValue(m_values, column, c && c->type == DbType::Date, c, v);
}

int CZarnDTMData::SetLong(const std::string& column, int32_t value) {
    const DbColumnDef* c = ColumnOf(column);
    return SetValue(m_values, column, c && IsIntegral(c->type), c, int64_t{value});
}

int CZarnDTMData::SetByte(const std::string& column, uint8_t value) {
    const DbColumnDef* c = ColumnOf(column);
    return SetValue(m_values, column, c && IsIntegral(c->type), c, int64_t{value});
}

int CZarnDTMData::SetKeyColumn(const std::vector<std::string>& columns) {
    std::vector<std::string> names;
    for (const auto& col : columns) {
        const DbColumnDef* c = ColumnOf(col);
        if (!c) return 0;
        names.push_back(c->name);
    }
    // The names are collected first and moved in at the end, so an unknown column leaves the
    // earlier key columns in force.
    m_keyColumns = std::move(names);
    return 1;
}

int CZarnDTMData::GetDataKey(int32_t& dataKey) const {
    dataKey = m_dataKey;
    // Key 0 marks a data that is not saved yet; SaveData tells an insert from an update by the
    // same test.
    return m_dataKey != 0 ? 1 : Fail(zarnerr::kNoData, "the data is not saved yet");
}

namespace {

// Writes the values into both list tables (insert or update).
void WriteListRows(zarndb::Connection& db, int32_t key, const std::vector<std::pair<std::string, zarndb::Value>>& values,
                   bool insert) {
    // Goes through the tables in turn and picks the values whose column the table has. No
    // transaction is opened here: the caller must have one, or a failure at the second table would
    // leave the first one written.
    const DbTableDef* tables[] = {&ZarnDTMCmDataManageTable(), &ZarnDTMQvDataManageTable()};
    for (const DbTableDef* t : tables) {
        std::vector<std::string> cols;
        std::vector<zarndb::Value> params;
        for (const auto& [name, value] : values) {
            const DbColumnDef* c = t->FindColumn(name);
            if (!c || DbNameEquals(c->name, "Y7DataKey")) continue;
            cols.push_back(c->name);
            const std::string* s = std::get_if<std::string>(&value);
            params.push_back(s && ZarnDTMIsEncodedColumn(c->name) ? zarndb::Value{HultBpStringEncode16(*s)} : value);
        }
        if (t == tables[0]) {
            cols.push_back("DataUpdateDate");
            params.push_back(TodayText());
        }
        std::string sql;
        if (insert) {
            // The key leads both the names and the marks, hence its value goes to the front of
            // params. For the product's table with JigyonendoFrom alone, the marks are "?, ?" and
            // the values the key and then the date.
            std::string names = "\"Y7DataKey\"", marks = "?";
            for (const auto& c : cols) {
                names += ", " + zarndb::QuoteName(c);
                marks += ", ?";
            }
            sql = "INSERT INTO " + zarndb::QuoteName(t->name) + " (" + names + ") VALUES (" + marks + ")";
            params.insert(params.begin(), int64_t{key});
        } else {
            // Only the product's table can get here, as the shared one has at least its update
            // date. An UPDATE with nothing to set would be a syntax error.
            if (cols.empty()) continue;
            sql = "UPDATE " + zarndb::QuoteName(t->name) + " SET ";
            for (size_t i = 0; i < cols.size(); ++i) sql += (i ? ", " : "") + zarndb::QuoteName(cols[i]) + " = ?";
            sql += " WHERE Y7DataKey = ?";
            // In the UPDATE the key's mark comes last, so its value goes to the end and not to the
            // front as in the INSERT.
            params.push_back(int64_t{key});
        }
        db.Exec(sql, params);
    }
}

}  // namespace

// Inserts the data when it has no key yet, else updates it. With a session the statements run on
// the session's connection; if that is in a transaction already, commit and rollback are left to
// its owner. When `saved` is given, it receives a copy of this object, and the data lock goes to
// that copy.
int CZarnDTMData::SaveData(CZarnDBASession* session, std::unique_ptr<CZarnDTMData>* saved) {
    if (!m_ctx) return Fail(zarnerr::kNotInitialized, "data object without a data access");
    if (!ZarnDTMCheckRefusal("SaveData")) return 0;
    const ZarnDTMContext& ctx = *m_ctx;
    int tempLock = -1;
    try {
        // The catalog's steps name it: their failure would read as the data's.
        auto catalog = InCatalog(ctx.server, [&] { return OpenCatalog(ctx.server, false); });
        std::string user = ZarnDTMGetCurrentUser();
        // Needed in two places: creating data asks for all rights, and so does changing the
        // business code of a data that names it as a key column.
        const bool all = InCatalog(ctx.server, [&] { return dataserver::detail::UserHasAllRights(*catalog, user); });
        std::shared_ptr<zarndb::Connection> db = session ? session->Connection() : OpenData(ctx, false);
        bool ownTx = !db->InTransaction();
        if (m_dataKey == 0) {
            if (!all) return Fail(zarnerr::kSaveNoRight, "no right to create data");
            if (ownTx) db->Begin();
            // The new key follows the highest one in the table: 7 gives 8, and an empty table
            // gives 1. A deleted data's key can come back this way if it was the highest, which is
            // why the catalog rows of the key are cleared before the insert.
            auto rows = db->Query("SELECT coalesce(max(Y7DataKey), 0) FROM CmDataManage", {});
            int32_t last = IntOf<int32_t>(rows.rows[0][0]);
            // Without this test last + 1 would overflow at 2147483647, which is undefined for a
            // signed integer.
            if (last == INT32_MAX) throw std::runtime_error("no free data key");
            int32_t key = last + 1;
            try {
                // A deleted data's password and rights never pass to a new one.
                InCatalog(ctx.server, [&] { DeleteCatalogRows(*catalog, ctx.database, key); });
                WriteListRows(*db, key, m_values, true);
                if (ownTx) db->Commit();
            } catch (...) {
                if (ownTx) zarndb::RollbackAfterError(*db);
                throw;
            }
            // Set after the insert has gone through. If it throws, the object stays without a key
            // and a repeated SaveData inserts again.
            m_dataKey = key;
        } else {
            if (!InCatalog(ctx.server,
                           [&] { return dataserver::detail::UserHasRight(*catalog, user, ctx.database, m_dataKey); }))
                return Fail(zarnerr::kSaveNoRight, "no right to data " + std::to_string(m_dataKey));
            auto stored = ReadListRow(*OpenData(ctx, true), m_dataKey);
            if (!stored) return Fail(zarnerr::kNoData, "no data " + std::to_string(m_dataKey));
            // Of the key columns set by SetKeyColumn only KomonsakiCode restricts anything: a user
            // without all rights may not move a data to another business. A column that is missing
            // on either side is not compared.
            for (const auto& key : m_keyColumns) {
                const zarndb::Value* now = Find(m_values, key);
                const zarndb::Value* before = Find(*stored, key);
                if (now && before && *now != *before && DbNameEquals(key, "KomonsakiCode") && !all)
                    return Fail(zarnerr::kKeyChange, "the business code may not change");
            }
            // An object that holds the lock needs no second one; otherwise the lock is taken for
            // this write alone. The checks that return early stand above this point, so no return
            // below passes by the unlocking.
            if (m_lockFd < 0) {
                tempLock = LockForChange(ctx, m_dataKey);
                if (tempLock == -1) return 0;
            }
            if (ownTx) db->Begin();
            try {
                WriteListRows(*db, m_dataKey, m_values, false);
                if (ownTx) db->Commit();
            } catch (...) {
                if (ownTx) zarndb::RollbackAfterError(*db);
                throw;
            }
        }
    } catch (const std::exception& e) {
        // The short lock must be given back on this path too, or other processes would find the
        // data in use. The value is still negative when no descriptor was taken.
        dataserver::detail::UnlockData(tempLock);
        return Fail(zarnerr::kCatalog, e.what());
    }
    dataserver::detail::UnlockData(tempLock);
    if (saved) {
        saved->reset(new CZarnDTMData);
        CZarnDTMData& s = **saved;
        s.m_ctx = m_ctx;
        s.m_dataKey = m_dataKey;
        s.m_values = m_values;
        s.m_keyColumns = m_keyColumns;
        s.m_kojin = m_kojin;
        // The copy takes over the descriptor, and g_heldHere needs no change because server,
        // database and key stay the same. This object is left without a descriptor, so its
        // destructor does not touch the mark that now belongs to the copy.
        if (m_lockFd >= 0) {
            std::swap(s.m_lockFd, m_lockFd);  // the lock moves to the saved object
        } else if (!HeldHere(ctx, m_dataKey)) {
            std::string holder;
            // Reached when no object of this process holds the data, for example after a first
            // save. The save is done by now, so failing to get the lock does not change the
            // answer.
            int fd = dataserver::detail::TryLockData(ctx.server, ctx.database, m_dataKey, holder);
            if (fd >= 0) {
                s.m_lockFd = fd;
                // With the mark set, later saves and deletions in this process pass LockForChange
                // instead of meeting the file lock.
                g_heldHere.insert({ctx.server, ctx.database, m_dataKey});
            }
        }
    }
    return 1;
}

// ---- CZarnDTMLogWriter ---------------------------------------------------

CZarnDTMLogWriter::CZarnDTMLogWriter(std::shared_ptr<const ZarnDTMContext> ctx, int32_t dataKey)
    : m_ctx(std::move(ctx)), m_dataKey(dataKey) {}

CZarnDTMLogWriter::~CZarnDTMLogWriter() = default;

int CZarnDTMLogWriter::Write(const std::string& operation, const std::string& detail, int32_t value,
                             CZarnDBASession*) {
    if (!ZarnDTMCheckRefusal("WriteLog")) return 0;
    std::optional<std::vector<std::pair<std::string, zarndb::Value>>> row;
    if (!CheckAccess(*m_ctx, m_dataKey, zarnerr::kLogNoRight, &row)) {
        // A file that cannot be read refuses the entry; its reason stays.
        std::string code, reason;
        auto info = HultCreateErrorInfo();
        // The last error is still the one from CheckAccess. A catalog failure is turned into
        // kLogWrite with its text kept; a missing right already carries kLogNoRight, and a missing
        // data keeps kNoData.
        if (info->GetErrorCode(code) == zarnerr::kCatalog)
            HultSetLastError(zarnerr::kLogWrite, info->GetErrorText(reason));
        return 0;
    }
    dataserver::AccessLogEntry e;
    e.user = ZarnDTMGetCurrentUser();
    e.program = m_ctx->programCode;
    e.database = m_ctx->database;
    e.dataKey = m_dataKey;
    e.operation = operation;
    e.detail = detail;
    e.value = value;
    if (m_proc) {
        std::unique_ptr<CZarnDTMData> data;
        // The routine sees the data as a data object without the lock.
        CZarnDTMDTAccess access(m_ctx);
        // If the data cannot be read at this point the routine is skipped, and the entry is still
        // written, without the routine's description.
        if (access.GetData(m_dataKey, data)) m_proc(data.get(), e.description);
    }
    std::string reason;
    if (!dataserver::detail::AppendAccessLog(m_ctx->server, e, reason)) return Fail(zarnerr::kLogWrite, reason);
    return 1;
}

// ---- CZarnDTMDTAccess ----------------------------------------------------

CZarnDTMDTAccess::CZarnDTMDTAccess(std::shared_ptr<const ZarnDTMContext> ctx) : m_ctx(std::move(ctx)) {}
CZarnDTMDTAccess::~CZarnDTMDTAccess() = default;

// Hands out a copy of the list row as it is at this moment, without a lock. The old object is
// dropped first, so after a 0 the caller holds null and not the data of an earlier call.
int CZarnDTMDTAccess::GetData(int32_t dataKey, std::unique_ptr<CZarnDTMData>& data, int) {
    data.reset();
    std::optional<std::vector<std::pair<std::string, zarndb::Value>>> row;
    if (!CheckAccess(*m_ctx, dataKey, zarnerr::kNoRight, &row)) return 0;
    data.reset(new CZarnDTMData);
    data->m_ctx = m_ctx;
    data->m_dataKey = dataKey;
    data->m_values = std::move(*row);
    return 1;
}

int CZarnDTMDTAccess::GetDataWithLock(int32_t dataKey, std::unique_ptr<CZarnDTMData>& data, int) {
    // The object stays local until the lock is held, so a caller cannot get an unlocked data from
    // here.
    std::unique_ptr<CZarnDTMData> d;
    data.reset();
    if (!ZarnDTMCheckRefusal("GetDataWithLock")) return 0;
    if (!GetData(dataKey, d)) return 0;
    const zarndb::Value* out = Find(d->m_values, "CarryingOutFlag");
    int64_t carriedOut = 0;
    // A flag that is NULL, absent or no integer counts as not taken out.
    if (out && zarndb::ToInteger(*out, carriedOut) && carriedOut == 1)
        return Fail(zarnerr::kCarriedOut, "the data is taken out");
    // g_heldHere has one entry for a data however many objects there are. With two holders, the
    // first one destroyed would remove the mark while the other still had its descriptor, so a
    // second holder in the same process is refused.
    if (HeldHere(*m_ctx, dataKey)) return Fail(zarnerr::kInUse, "data in use by this program");
    d->m_lockFd = TakeLock(*m_ctx, dataKey);
    if (d->m_lockFd < 0) return 0;
    g_heldHere.insert({m_ctx->server, m_ctx->database, dataKey});
    data = std::move(d);
    return 1;
}

// The object gets a context but no key. Nothing reaches the file until its SaveData, which also
// chooses the key.
int CZarnDTMDTAccess::NewData(std::unique_ptr<CZarnDTMData>& data, int) {
    data.reset(new CZarnDTMData);
    data->m_ctx = m_ctx;
    return 1;
}

int CZarnDTMDTAccess::CheckDataOpen(int32_t dataKey, int) {
    if (!ZarnDTMCheckRefusal("CheckDataOpen")) return 0;
    // In OEM mode 2 the platform login is checked before the data. ZarnCOSECheckLogin answers with
    // an error code, which is passed on as it is; an empty answer lets the check go on to the
    // data.
    if (CZarnOEMInfo::GetOEMMode() == 2) {
        const std::string refusal = ZarnCOSECheckLogin(m_ctx->server, m_ctx->programCode);
        if (!refusal.empty()) return Fail(refusal.c_str(), "platform login");
    }
    return CheckAccess(*m_ctx, dataKey, zarnerr::kNoRight);
}

namespace {

// The stored hash of a data's password, "" when it has none.
std::string StoredPasswordHash(const ZarnDTMContext& ctx, int32_t key) {
    auto rows = InCatalog(ctx.server, [&] {
        return OpenCatalog(ctx.server, false)
            ->Query("SELECT Hash FROM DataPasswords WHERE DatabaseName = ? AND Y7DataKey = ?",
                    {ctx.database, int64_t{key}});
    });
    // An absent row and a NULL hash both mean no password. A failure to read throws instead, so an
    // unreadable catalog is not mistaken for a data without a password; callers have to keep that
    // difference.
    if (rows.rows.empty()) return "";
    auto s = std::get_if<std::string>(&rows.rows[0][0]);
    return s ? *s : "";
}

bool DataExists(const ZarnDTMContext& ctx, int32_t key) {
    // Looks for the row in CmDataManage alone and asks for no user right, unlike CheckAccess.
    return InData(ctx, [&] {
        return !OpenData(ctx, true)
                    ->Query("SELECT 1 FROM CmDataManage WHERE Y7DataKey = ?", {int64_t{key}})
                    .rows.empty();
    });
}

}  // namespace

int CZarnDTMDTAccess::GetDataPassword(int32_t dataKey, std::string& password, int) {
    password.clear();
    try {
        if (!DataExists(*m_ctx, dataKey)) return Fail(zarnerr::kNoData, "no data " + std::to_string(dataKey));
        // The caller learns only whether there is a password: the mask is the same eight
        // characters whatever the password is. The comparison itself is left to
        // VerifyDataPassword.
        if (!StoredPasswordHash(*m_ctx, dataKey).empty()) password = "********";
    } catch (const std::exception& e) {
        return Fail(zarnerr::kCatalog, e.what());
    }
    return 1;
}

int CZarnDTMDTAccess::VerifyDataPassword(int32_t dataKey, const std::string& password) {
    try {
        std::string hash = StoredPasswordHash(*m_ctx, dataKey);
        // A data without a password accepts whatever is given. A key that does not exist has no
        // hash either, so an answer of 1 does not show that the data exists; GetDataPassword tests
        // that.
        if (hash.empty() || dataserver::detail::VerifyPassword(password, hash)) return 1;
    } catch (const std::exception& e) {
        return Fail(zarnerr::kCatalog, e.what());
    }
    return Fail(zarnerr::kBadPassword, "wrong data password");
}

namespace {

// Replaces the catalog rows of `toKey` (password and rights) by copies of
// those of `fromKey`, or by none, in one catalog transaction.
void CopyCatalogRows(const ZarnDTMContext& ctx, int32_t fromKey, int32_t toKey, bool copy) {
    auto catalog = OpenCatalog(ctx.server, false);
    catalog->Begin();
    try {
        // Clearing comes first, so that toKey ends with exactly the rows of fromKey and not with a
        // mixture. When `copy` is false this is all that happens, and fromKey is not read.
        DeleteCatalogRows(*catalog, ctx.database, toKey);
        if (copy) {
            catalog->Exec(
                "INSERT INTO DataPasswords (DatabaseName, Y7DataKey, Hash) SELECT DatabaseName, ?, Hash "
                "FROM DataPasswords WHERE DatabaseName = ? AND Y7DataKey = ?",
                {int64_t{toKey}, ctx.database, int64_t{fromKey}});
            catalog->Exec(
                "INSERT INTO Rights (UserName, DatabaseName, Y7DataKey) SELECT UserName, DatabaseName, ? "
                "FROM Rights WHERE DatabaseName = ? AND Y7DataKey = ?",
                {int64_t{toKey}, ctx.database, int64_t{fromKey}});
        }
        catalog->Commit();
    } catch (...) {
        // The rollback brings back the rows that toKey had, so a failed copy does not leave it
        // stripped of its password and rights.
        zarndb::RollbackAfterError(*catalog);
        throw;
    }
}

}  // namespace

// Checks now and copies later: the copy is handed to the session as a step of its commit, because
// the new data is not in the file before that. The caller needs an open transaction, access to the
// source data, the right to create data, and a toKey that was inserted in this same transaction.
int CZarnDTMDTAccess::CopyDataSecurity(int32_t fromKey, int32_t toKey, CZarnDBASession* session, int) {
    if (!session || !session->Connection()->InTransaction())
        return Fail(zarnerr::kTransaction, "the copy belongs to the open transaction of a session");
    if (!CheckAccess(*m_ctx, fromKey, zarnerr::kNoRight)) return 0;
    try {
        if (!InCatalog(m_ctx->server, [&] {
                return dataserver::detail::UserHasAllRights(*OpenCatalog(m_ctx->server, false),
                                                            ZarnDTMGetCurrentUser());
            }))
            return Fail(zarnerr::kSaveNoRight, "no right to create data");
        // Only a data that this transaction made: a committed data keeps its
        // own password and rights.
        const std::vector<zarndb::Value> key{int64_t{toKey}};
        const char* exists = "SELECT 1 FROM CmDataManage WHERE Y7DataKey = ?";
        // The two queries see different states: the session's connection sees its own uncommitted
        // row, the read-only one sees what is committed. A new data is found by the first and not
        // by the second.
        if (session->Connection()->Query(exists, key).rows.empty() ||
            !OpenData(*m_ctx, true)->Query(exists, key).rows.empty())
            return Fail(zarnerr::kNoData, "data " + std::to_string(toKey) + " is no new data of this transaction");
    } catch (const std::exception& e) {
        return Fail(zarnerr::kCatalog, e.what());
    }
    // The steps outlive this call, so they capture the shared context by value; a captured `this`
    // would dangle once the access object is gone. The second step clears toKey again, and the 0
    // it passes as fromKey is not used.
    std::shared_ptr<const ZarnDTMContext> ctx = m_ctx;
    // A failure names the catalog: it refuses the session's commit, whose
    // error would otherwise read as the session's own database's.
    return session->AddCommitStep(
        [ctx, fromKey, toKey] { InCatalog(ctx->server, [&] { CopyCatalogRows(*ctx, fromKey, toKey, true); }); },
        [ctx, toKey] { CopyCatalogRows(*ctx, 0, toKey, false); });
}

int CZarnDTMDTAccess::GetLogWriter(std::unique_ptr<CZarnDTMLogWriter>& writer, int32_t dataKey) {
    writer.reset();
    try {
        // Only the existence of the data is tested here. The right to it is checked by Write, at
        // the time of the entry.
        if (!DataExists(*m_ctx, dataKey)) return Fail(zarnerr::kNoData, "no data " + std::to_string(dataKey));
    } catch (const std::exception& e) {
        return Fail(zarnerr::kCatalog, e.what());
    }
    writer = std::make_unique<CZarnDTMLogWriter>(m_ctx, dataKey);
    return 1;
}

namespace {

// The tables that hold rows of a data: every table with a Y7DataKey column
// whose name is a plain identifier, so that no name planted in the file
// reaches the SQL or widens the deletion.
std::vector<std::string> DataKeyTables(zarndb::Connection& db) {
    std::vector<std::string> tables;
    // The two list tables carry the key themselves and so are found here like the others;
    // DeleteData needs no statement of its own for them.
    for (const auto& table : db.TableNames()) {
        if (!zarndb::IsPlainName(table)) continue;
        for (const auto& column : db.ColumnNames(table))
            if (DbNameEquals(column, "Y7DataKey")) {
                tables.push_back(table);
                break;
            }
    }
    return tables;
}

}  // namespace

// Removes the data from the tables that carry its key and, when the transaction is its own, from
// the catalog. The steps are access, lock, data file, catalog. A failure up to the data file's
// commit takes back the deletions in both places, and the lock is given back on success and
// failure alike.
int CZarnDTMDTAccess::DeleteData(int32_t dataKey, CZarnDBASession* session, int, int) {
    if (!CheckAccess(*m_ctx, dataKey, zarnerr::kNoRight)) return 0;
    int lock = LockForChange(*m_ctx, dataKey);
    // On -2 the deletion goes on, because a data object of this process already holds the lock.
    if (lock == -1) return 0;
    try {
        std::shared_ptr<zarndb::Connection> db = session ? session->Connection() : OpenData(*m_ctx, false);
        bool ownTx = !db->InTransaction();
        // Inside the caller's transaction the catalog rows stay, as the
        // caller may still roll back; a new data of the key clears them.
        std::shared_ptr<zarndb::Connection> catalog =
            ownTx ? InCatalog(m_ctx->server, [&] { return OpenCatalog(m_ctx->server, false); }) : nullptr;
        // In the caller's transaction the deletion is a savepoint of its
        // own, so that a failure takes back all of it and nothing else.
        if (ownTx) db->Begin();
        else db->Exec("SAVEPOINT qv_delete_data");
        try {
            if (catalog)
                InCatalog(m_ctx->server, [&] {
                    // The catalog's deletions wait in an open transaction until the data file is
                    // committed. Committed the other way round, a failure of the file's commit
                    // would leave a data that has lost its password and rights.
                    catalog->Begin();
                    DeleteCatalogRows(*catalog, m_ctx->database, dataKey);
                });
            // Every failure ends the deletion: nothing of it stays.
            for (const auto& table : DataKeyTables(*db))
                db->Exec("DELETE FROM " + zarndb::QuoteName(table) + " WHERE Y7DataKey = ?", {int64_t{dataKey}});
            if (ownTx) db->Commit();
            else db->Exec("RELEASE qv_delete_data");
        } catch (...) {
            if (ownTx) {
                zarndb::RollbackAfterError(*db);
            } else if (db->InTransaction()) {
                // If the failure has already ended the transaction, the savepoint is gone with it,
                // hence the test before this block. ROLLBACK TO undoes the work but leaves the
                // savepoint open, so RELEASE is needed to take it off the caller's transaction.
                try {
                    db->Exec("ROLLBACK TO qv_delete_data");
                    db->Exec("RELEASE qv_delete_data");
                } catch (...) {
                    // the error on its way is the one to report
                }
            }
            // The catalog is committed further down, so its deletions can still be taken back here
            // along with those in the file.
            if (catalog) zarndb::RollbackAfterError(*catalog);
            throw;
        }
        if (catalog) {
            try {
                catalog->Commit();
            } catch (const std::exception&) {
                // The data is gone; rows left in the catalog are cleared
                // before a new data takes the key.
                zarndb::RollbackAfterError(*catalog);
            }
        }
    } catch (const std::exception& e) {
        // Gives back a lock taken for this deletion. A value of -2 stands for the lock of a data
        // object, whose descriptor stays with that object.
        dataserver::detail::UnlockData(lock);
        return Fail(zarnerr::kCatalog, "data " + std::to_string(dataKey) + " was not deleted: " + e.what());
    }
    dataserver::detail::UnlockData(lock);
    return 1;
}

int CZarnDTMDTAccess::GetMaskObject(int32_t dataKey, std::unique_ptr<CZarnDTMMask>& mask, int) {
    mask.reset();
    try {
        if (!DataExists(*m_ctx, dataKey)) return Fail(zarnerr::kNoData, "no data " + std::to_string(dataKey));
        auto catalog = OpenCatalog(m_ctx->server, false);
        // The mask comes from the current user's entry in the catalog and does not vary with the
        // data, whose key is only tested for existence.
        mask = std::make_unique<CZarnDTMMask>(dataserver::detail::UserMasking(*catalog, ZarnDTMGetCurrentUser()));
    } catch (const std::exception& e) {
        return Fail(zarnerr::kCatalog, e.what());
    }
    return 1;
}

int CZarnDTMDTAccess::IsPropertyAvailable(int& available, int) {
    available = 1;
    return 1;
}

int CZarnDTMDTAccess::GetProperty(int32_t dataKey, CZarnDTMDataProperty& property, int) {
    std::unique_ptr<CZarnDTMData> d;
    if (!GetData(dataKey, d)) return 0;
    int isNull;
    // isNull is not looked at, because the getters leave 0 or an empty text for a null: a data
    // without a completion status reads as status 0.
    d->GetLong("CompletionFlag", property.status, isNull);
    d->GetText("Comment", property.text, isNull);
    uint8_t readOnly = 0;
    d->GetByte("ReadOnlyFlag", readOnly, isNull);
    property.value = readOnly;
    return 1;
}

int CZarnDTMDTAccess::GetEncryptionKey(CZarnDBAEncryptionKey& key) {
    key.SetKey(m_ctx->encryptionKey);
    return 1;
}

int CZarnDTMDTAccess::GetConnectDatabaseName(std::string& name) {
    name = m_ctx->connectName;
    return 1;
}

const std::string& CZarnDTMDTAccess::GetServerName() const { return m_ctx->server; }
const std::string& CZarnDTMDTAccess::GetDatabaseName() const { return m_ctx->database; }

// Lists the data that match the filter and that the current user has a right to, by business code
// and within that by JigyonendoTo, latest first. The filter runs in SQL; the rights are kept in
// the catalog and not in this file, so they are checked row by row afterwards.
int CZarnDTMDTAccess::GetDataList(const CZarnDTMDataListFilter& filter,
                                  std::vector<std::unique_ptr<CZarnDTMData>>& list) {
    list.clear();
    try {
        auto db = OpenData(*m_ctx, true);
        // WHERE 1 = 1 holds for all rows and lets a condition be added with AND, while an empty
        // filter needs nothing added.
        std::string sql =
            "SELECT CmDataManage.Y7DataKey FROM CmDataManage INNER JOIN QvDataManage "
            "ON CmDataManage.Y7DataKey = QvDataManage.Y7DataKey WHERE 1 = 1";
        std::vector<zarndb::Value> params;
        std::string condition;
        if (!filter.ToSql(condition, params)) return Fail(zarnerr::kSqlError, "the list filter is not valid");
        if (!condition.empty()) sql += " AND " + condition;
        sql += " ORDER BY CmDataManage.KomonsakiCode, QvDataManage.JigyonendoTo DESC";
        auto rows = db->Query(sql, params);
        auto catalog = OpenCatalog(m_ctx->server, false);
        std::string user = ZarnDTMGetCurrentUser();
        for (const auto& r : rows.rows) {
            int32_t key = IntOf<int32_t>(r[0]);
            if (!dataserver::detail::UserHasRight(*catalog, user, m_ctx->database, key)) continue;
            auto values = ReadListRow(*db, key);
            // The row is read after the list query, so a data deleted in between may be gone by
            // now. It is left out instead of failing the whole list.
            if (!values) continue;
            std::unique_ptr<CZarnDTMData> d(new CZarnDTMData);
            d->m_ctx = m_ctx;
            d->m_dataKey = key;
            d->m_values = std::move(*values);
            list.push_back(std::move(d));
        }
    } catch (const zarndb::DbError& e) {
        return Fail(zarnerr::kSqlError, e.what());
    } catch (const std::exception& e) {
        return Fail(zarnerr::kCatalog, e.what());
    }
    return 1;
}

// ---- CZarnDTMServer ------------------------------------------------------

CZarnDTMServer::CZarnDTMServer() = default;
CZarnDTMServer::~CZarnDTMServer() = default;

int CZarnDTMServer::Initialize(const std::string& systemCode, const std::string& programCode) {
    if (systemCode.empty() || programCode.empty()) return Fail(zarnerr::kNotInitialized, "empty system or program code");
    m_systemCode = systemCode;
    m_programCode = programCode;
    m_initialized = true;
    return 1;
}

int CZarnDTMServer::Connect(const std::string& server, int) {
    if (!m_initialized) return Fail(zarnerr::kNotInitialized, "Initialize first");
    if (!dataserver::ServerExists(server)) return Fail(zarnerr::kNoServer, "no data server " + server);
    // No connection is kept: the name is remembered, and later calls open the catalog themselves.
    // A failed Connect returns before this line, so an earlier server stays connected.
    m_server = server;
    m_connected = true;
    return 1;
}

// Stops the making of further objects. Access objects made before have a context of their own and
// go on working.
void CZarnDTMServer::Disconnect() { m_connected = false; }

namespace {

std::shared_ptr<ZarnDTMContext> MakeContext(const std::string& systemCode, const std::string& programCode,
                                            const std::string& server, const std::string& database) {
    auto catalog = OpenCatalog(server, false);
    auto rec = dataserver::detail::FindDatabase(*catalog, database);
    // Null means that the catalog has no such database, while a catalog that cannot be read
    // throws. The callers report the first as kNoDatabase and the second as kCatalog.
    if (!rec) return nullptr;
    auto ctx = std::make_shared<ZarnDTMContext>();
    ctx->systemCode = systemCode;
    ctx->programCode = programCode;
    ctx->server = server;
    // Taken from the catalog record and not from the argument: locks, rights and passwords are
    // looked up by this name and must share one spelling. The context is a snapshot, so a later
    // change to the record shows only in objects made after it.
    ctx->database = rec->name;
    ctx->connectName = rec->connectName;
    ctx->fileName = rec->fileName;
    ctx->encryptionKey = rec->encryptionKey;
    return ctx;
}

}  // namespace

// One body makes both access and database objects; Object must be constructible from a shared
// context. The caller's pointer is emptied first, so it is null after a failure.
template <class Object>
int CZarnDTMServer::MakeObject(const std::string& database, std::unique_ptr<Object>& object) const {
    object.reset();
    if (!m_connected) return Fail(zarnerr::kNoServer, "not connected");
    try {
        auto ctx = MakeContext(m_systemCode, m_programCode, m_server, database);
        if (!ctx) return Fail(zarnerr::kNoDatabase, "no database " + database);
        object = std::make_unique<Object>(std::move(ctx));
    } catch (const std::exception& e) {
        return Fail(zarnerr::kCatalog, e.what());
    }
    return 1;
}

int CZarnDTMServer::GetDTAccessByName(const std::string& database, std::unique_ptr<CZarnDTMDTAccess>& access, int) {
    return MakeObject(database, access);
}

int CZarnDTMServer::GetDatabaseByName(const std::string& database, std::unique_ptr<CZarnDTMDatabase>& object, int) {
    return MakeObject(database, object);
}

CZarnDTMDatabase::CZarnDTMDatabase(std::shared_ptr<const ZarnDTMContext> ctx) : m_ctx(std::move(ctx)) {}
CZarnDTMDatabase::~CZarnDTMDatabase() = default;

int CZarnDTMDatabase::CheckVersion(int) {
    try {
        const int32_t version = dataserver::detail::DatabaseVersion(*OpenCatalog(m_ctx->server, false), m_ctx->database);
        // The version must match exactly: an older and a newer database are refused alike, with
        // both numbers in the message.
        if (version != dataserver::kDatabaseVersion)
            return Fail(zarnerr::kBadVersion, "database " + m_ctx->database + " is of version " +
                                                  std::to_string(version) + ", not " +
                                                  std::to_string(dataserver::kDatabaseVersion));
    } catch (const std::exception& e) {
        return Fail(zarnerr::kCatalog, e.what());
    }
    return 1;
}

int CZarnDTMServer::GetDatabaseList(std::vector<std::string>& names) {
    names.clear();
    if (!m_connected) return Fail(zarnerr::kNoServer, "not connected");
    try {
        names = dataserver::detail::ListDatabases(*OpenCatalog(m_server, false));
    } catch (const std::exception& e) {
        return Fail(zarnerr::kCatalog, e.what());
    }
    return 1;
}

int ZarnDTMGetServerList(std::vector<std::string>& names) {
    names = dataserver::ListServers();
    return 1;
}

int CZarnDTMServer::GetAuthApplicability(int& applicable) {
    if (!m_connected) return Fail(zarnerr::kNoServer, "not connected");
    try {
        auto catalog = OpenCatalog(m_server, false);
        applicable = static_cast<int>(dataserver::detail::GetSetting(*catalog, dataserver::kAuthApplicable, 1));
    } catch (const std::exception& e) {
        return Fail(zarnerr::kCatalog, e.what());
    }
    return 1;
}

// ---- CZarnDTMAuthCheck, CZarnDTMSecureDatabase ---------------------------

namespace {

// Does in one call what CZarnDTMServer spreads over Initialize, Connect and MakeObject. The
// context is cleared first, so after a failed call the object counts as not initialized and does
// not go on answering for its former database.
int InitContext(std::shared_ptr<const ZarnDTMContext>& ctx, const std::string& systemCode,
                const std::string& programCode, const std::string& server, const std::string& database) {
    ctx.reset();
    if (systemCode.empty() || programCode.empty()) return Fail(zarnerr::kNotInitialized, "empty system or program code");
    if (!dataserver::ServerExists(server)) return Fail(zarnerr::kNoServer, "no data server " + server);
    try {
        ctx = MakeContext(systemCode, programCode, server, database);
    } catch (const std::exception& e) {
        return Fail(zarnerr::kCatalog, e.what());
    }
    return ctx ? 1 : Fail(zarnerr::kNoDatabase, "no database " + database);
}

// The catalog record of the context's database, or nullopt (error set).
std::optional<dataserver::detail::DatabaseRecord> Record(const std::shared_ptr<const ZarnDTMContext>& ctx) {
    if (!ctx) {
        Fail(zarnerr::kNotInitialized, "Initialize first");
        return std::nullopt;
    }
    try {
        // The record is read again for each question and not kept, so the answers follow changes
        // made in the catalog after Initialize.
        auto catalog = OpenCatalog(ctx->server, false);
        auto rec = dataserver::detail::FindDatabase(*catalog, ctx->database);
        // The error has to be set here, because the caller sees only an empty optional and returns
        // 0.
        if (!rec) Fail(zarnerr::kNoDatabase, "no database " + ctx->database);
        return rec;
    } catch (const std::exception& e) {
        Fail(zarnerr::kCatalog, e.what());
        return std::nullopt;
    }
}

}  // namespace

int CZarnDTMAuthCheck::Initialize(const std::string& systemCode, const std::string& programCode,
                                  const std::string& server, const std::string& database) {
    return InitContext(m_ctx, systemCode, programCode, server, database);
}

int CZarnDTMAuthCheck::IsInForce(int& flag, int) {
    auto rec = Record(m_ctx);
    if (!rec) return 0;
    flag = rec->dataAuthentication ? 1 : 0;
    return 1;
}

int CZarnDTMAuthCheck::IsSecureDatabase(int& result, int) {
    auto rec = Record(m_ctx);
    if (!rec) return 0;
    result = rec->secure ? 1 : 0;
    return 1;
}

int CZarnDTMAuthCheck::GetAccessRight(int32_t dataKey, int& right, int) {
    right = 0;
    if (!m_ctx) return Fail(zarnerr::kNotInitialized, "Initialize first");
    if (CheckAccess(*m_ctx, dataKey, zarnerr::kNoRight)) {
        right = 1;
        return 1;
    }
    std::string code;
    HultCreateErrorInfo()->GetErrorCode(code);
    // Having no right is an answer here and not a failure. CheckAccess reports it as an error, so
    // the code is read back: kNoRight gives 1 with `right` left at 0, while a missing data or an
    // unreadable file gives 0.
    return code == zarnerr::kNoRight ? 1 : 0;
}

int CZarnDTMAuthCheck::GetAllAccessRight(int& right, int& count, int) {
    right = 0;
    count = 0;
    if (!m_ctx) return Fail(zarnerr::kNotInitialized, "Initialize first");
    try {
        const std::string& server = m_ctx->server;
        auto catalog = InCatalog(server, [&] { return OpenCatalog(server, false); });
        const std::string user = ZarnDTMGetCurrentUser();
        right = InCatalog(server, [&] { return dataserver::detail::UserHasAllRights(*catalog, user); }) ? 1 : 0;
        // The count comes from asking for each key in turn, over the one catalog connection opened
        // above. With three data and a right to two of them, count is 2 and `right` still tells
        // only whether the user has all rights.
        for (const auto& row : OpenData(*m_ctx, true)->Query("SELECT Y7DataKey FROM CmDataManage", {}).rows)
            if (InCatalog(server, [&] {
                    return dataserver::detail::UserHasRight(*catalog, user, m_ctx->database, IntOf<int32_t>(row[0]));
                }))
                ++count;
    } catch (const std::exception& e) {
        return Fail(zarnerr::kCatalog, e.what());
    }
    return 1;
}

int CZarnDTMSecureDatabase::Initialize(const std::string& systemCode, const std::string& programCode,
                                       const std::string& server, const std::string& database) {
    return InitContext(m_ctx, systemCode, programCode, server, database);
}

int CZarnDTMSecureDatabase::GetProperty(CZarnDTMSecureDatabaseProperty& property, int) {
    auto rec = Record(m_ctx);
    if (!rec) return 0;
    property.TypeNo = rec->secureTypeNo;
    property.Text = rec->secureText;
    return 1;
}

std::unique_ptr<CZarnDTMServer> ZarnDTMCreateServer() { return std::make_unique<CZarnDTMServer>(); }
std::unique_ptr<CZarnDTMAuthCheck> ZarnDTMCreateAuthCheck() { return std::make_unique<CZarnDTMAuthCheck>(); }
std::unique_ptr<CZarnDTMSecureDatabase> ZarnDTMCreateSecureDatabase() {
    return std::make_unique<CZarnDTMSecureDatabase>();
}

// Works from the server's name alone, without a CZarnDTMServer. A NULL status reads as 0 and a
// NULL name leaves Name at its initial value, while a status outside int32_t ends the call with
// kCatalog.
int ZarnDTMGetDataStatusInfo(const std::string& server, std::vector<CZarnDTMDataStatusInfo>& list) {
    list.clear();
    try {
        if (!dataserver::ServerExists(server)) return Fail(zarnerr::kNoServer, "no data server " + server);
        auto catalog = OpenCatalog(server, false);
        for (const auto& r : catalog->Query("SELECT Status, Name FROM DataStatus ORDER BY Status", {}).rows) {
            CZarnDTMDataStatusInfo info;
            info.Status = IntOf<int32_t>(r[0]);
            if (auto s = std::get_if<std::string>(&r[1])) info.Name = *s;
            list.push_back(std::move(info));
        }
    } catch (const std::exception& e) {
        return Fail(zarnerr::kCatalog, e.what());
    }
    return 1;
}
