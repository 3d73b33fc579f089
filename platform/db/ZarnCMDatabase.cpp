// The master database's business databases and business records, kept in a data server's catalog.
#include "platform/db/ZarnCMDatabase.h"

#include <cstdio>
#include <stdexcept>

#include "platform/base/HultErrorInfo.h"
#include "platform/db/DataServerInternal.h"
#include "platform/db/ZarnCMDatabaseInternal.h"
#include "platform/db/ZarnDTManage.h"
#include "platform/settings/ZarnInstInf.h"

namespace zarncmd::detail {

// Reads and searches registers of businesses in a data server's catalog and logs access to them.
// Most public methods hand OnMaster an operation name and a callback that gets the open catalog;
// HasData and SearchAllData build on those methods instead. A callback first checks that the
// tables exist, then that the database id does, and only then queries, turning rows into records
// with the conversion helpers. Search conditions add their SQL text and their parameters side by
// side, so the two must stay in step. Failures set the platform's last error and answer 0, which
// is why a callback can simply return Fail(...).
int Fail(const char* code, const std::string& text) {
    HultSetLastError(code, text);
    return 0;
}

// Sets the status explicitly, because null ("not entered") has to stay distinct from invalid
// ("entered but unreadable") for the range and filter checks.
COleDateTime NullDateTime() {
    COleDateTime d;
    d.SetStatus(COleDateTime::null);
    return d;
}

// Turns a column value into text whatever type it was stored as. A value that is not text, integer
// or date, such as NULL, becomes "", so callers cannot tell NULL from an empty text.
std::string TextOf(const zarndb::Value& v) {
    if (auto s = std::get_if<std::string>(&v)) return *s;
    if (auto i = std::get_if<int64_t>(&v)) return std::to_string(*i);
    if (auto d = std::get_if<zarndb::DateValue>(&v)) {
        // The word cannot be parsed as a date, so DateTimeOf, which goes through this text,
        // answers an invalid date rather than a null one.
        if (d->invalid) return "INVALID";
        char text[16];
        std::snprintf(text, sizeof text, "%04d/%02d/%02d", d->year, d->month, d->day);
        return text;
    }
    return "";
}

// Answers 0 for a value that cannot be read as an integer, so a stored 0 and an unreadable value
// look the same to the caller.
int32_t IntOf(const zarndb::Value& v) {
    int32_t n = 0;
    return zarndb::ToInteger(v, n) ? n : 0;
}

// Reads dates and date-times alike by way of their text. Empty text gives null, unreadable text
// gives invalid, so callers should look at the status before using the parts.
COleDateTime DateTimeOf(const zarndb::Value& v) {
    const std::string text = TextOf(v);
    if (text.empty()) return NullDateTime();
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    char sep1 = 0, sep2 = 0;
    // Counts the fields read: "2024/04/01" gives 5 and leaves the time at midnight, "2024/04/01
    // 09:30:00" gives 8.
    const int n = std::sscanf(text.c_str(), "%4d%c%2d%c%2d %2d:%2d:%2d", &y, &sep1, &mo, &sep2, &d, &h, &mi, &s);
    COleDateTime out;
    // Accepts a bare date or a full time to the second and nothing between: "2024/04/01 09:30"
    // reads 7 fields and is invalid. Both separators must be the same, either "/" or "-".
    if ((n != 5 && n != 8) || sep1 != sep2 || (sep1 != '/' && sep1 != '-')) {
        out.SetStatus(COleDateTime::invalid);
        return out;
    }
    out.SetDateTime(y, mo, d, h, mi, s);
    return out;
}

// Answers false, leaving `out` as it was, for a null or invalid date or a negative year. The time
// of day is dropped, so date columns are compared by whole days.
bool DateValueOf(const COleDateTime& date, zarndb::Value& out) {
    if (date.GetStatus() != COleDateTime::valid || date.GetYear() < 0) return false;
    out = zarndb::DateValue{date.GetYear(), date.GetMonth(), date.GetDay(), false};
    return true;
}

// Answers the empty value for a date that is not valid, which callers test for. The zero padding
// matters: it makes the order of the texts the order of the times, as "2024/04/01 09:30:00" before
// "2024/10/01 00:00:00".
zarndb::Value DateTimeValue(const COleDateTime& date) {
    if (date.GetStatus() != COleDateTime::valid) return {};
    char text[32];
    std::snprintf(text, sizeof text, "%04d/%02d/%02d %02d:%02d:%02d", date.GetYear(), date.GetMonth(), date.GetDay(),
                  date.GetHour(), date.GetMinute(), date.GetSecond());
    return std::string(text);
}

// Takes the values without the first two columns, which it fills itself with the current time and
// the platform user. A log table passed here must therefore begin with those two columns, and
// `values` must follow the order of the rest.
void AppendLogRow(zarndb::Connection& catalog, const DbTableDef& table, std::vector<zarndb::Value> values) {
    // Run before each insert, so that the first entry finds a table to go into.
    catalog.ExecScript(DbCreateTableSql(table));
    values.insert(values.begin(), {dataserver::detail::NowText(), ZarnDTMGetCurrentUser()});
    std::string cols, marks;
    for (const DbColumnDef& c : table.columns) {
        cols += (cols.empty() ? "" : ", ") + zarndb::QuoteName(c.name);
        marks += marks.empty() ? "?" : ", ?";
    }
    // Checked before the insert, so a caller whose values have drifted from the table definition
    // gets an exception and no row is written. For the business access log, 8 values plus the 2
    // added here make its 10 columns.
    if (values.size() != table.columns.size()) throw std::logic_error(table.name + ": values do not fit the columns");
    catalog.Exec("INSERT INTO " + zarndb::QuoteName(table.name) + " (" + cols + ") VALUES (" + marks + ")", values);
}

// Answers null with the last error already set when no server is available, so the caller need not
// set one for that case.
std::shared_ptr<zarndb::Connection> OpenMaster() {
    const std::string server = ZarnCMDGetMasterServer();
    if (server.empty()) {
        HultSetLastError(kNoMaster, "no data server holds the master database");
        return nullptr;
    }
    return dataserver::detail::OpenCatalog(server, false);
}

// Reads the catalog's table names once, then looks for each wanted table with DbNameEquals, the
// schema's own name comparison. One missing table is enough for false.
bool HasTables(zarndb::Connection& catalog, std::initializer_list<const DbTableDef*> tables) {
    const std::vector<std::string> names = catalog.TableNames();
    for (const DbTableDef* table : tables) {
        bool found = false;
        for (const std::string& name : names) found = found || DbNameEquals(name, table->name);
        if (!found) return false;
    }
    return true;
}

// Appends one date condition to `sql` and its value to `params`. False means the mode is unknown
// or the date is unusable, and then neither has been changed. `column` goes into the SQL as it is,
// so pass a fixed column name, never entered text.
bool DateCondition(const char* column, int32_t mode, const COleDateTime& date, std::string& sql,
                   std::vector<zarndb::Value>& params) {
    static const char* const kCompare[] = {" = ?", " >= ?", " <= ?"};
    // No condition is wanted, so the date is not looked at and may be null.
    if (mode == 0) return true;
    if (mode == 1) {
        sql += std::string(" AND ") + column + " IS NULL";
        return true;
    }
    zarndb::Value value;
    // The mode is tested first, which keeps the index below within the three comparisons: mode 2
    // takes entry 0 (=), 3 takes entry 1 (>=), 4 takes entry 2 (<=).
    if (mode < 2 || mode > 4 || !DateValueOf(date, value)) return false;
    sql += std::string(" AND ") + column + kCompare[mode - 2];
    params.push_back(std::move(value));
    return true;
}

// Works as DateCondition does, but for text; only an unknown mode is refused. The entered text
// travels as a parameter, with LikeLiteral applied so that its wildcards count as plain
// characters. The ESCAPE clauses must name the same escape character that LikeLiteral uses.
bool TextCondition(const char* column, int32_t mode, const std::string& text, std::string& sql,
                   std::vector<zarndb::Value>& params) {
    const std::string c = column;
    const std::string literal = zarndb::LikeLiteral(text);
    switch (mode) {
    case 0: return true;
    // Tests for both NULL and '', since a field that was not entered may be stored either way.
    case 1: sql += " AND (" + c + " IS NULL OR " + c + " = '')"; return true;
    case 2: sql += " AND " + c + " LIKE ? ESCAPE '\\'"; params.emplace_back(literal + "%"); return true;
    case 3: sql += " AND " + c + " LIKE ? ESCAPE '\\'"; params.emplace_back("%" + literal + "%"); return true;
    case 4:
        // NOT LIKE on a NULL column yields NULL, which would drop the row; the IS NULL part keeps
        // fields not entered among those that do not contain the text.
        sql += " AND (" + c + " NOT LIKE ? ESCAPE '\\' OR " + c + " IS NULL)";
        params.emplace_back("%" + literal + "%");
        return true;
    default: return false;
    }
}

// A null end adds no condition; both bounds are inclusive. From 2024/04/01 to 2025/03/31 adds " >=
// ?" and " <= ?" with two parameters. When the second end is refused the first may already have
// been appended, so on false the caller must discard `sql` and `params`.
bool DateRange(const char* column, const COleDateTime& from, const COleDateTime& to, std::string& sql,
               std::vector<zarndb::Value>& params) {
    const bool fromOk = from.GetStatus() == COleDateTime::null || DateCondition(column, 3, from, sql, params);
    return fromOk && (to.GetStatus() == COleDateTime::null || DateCondition(column, 4, to, sql, params));
}

// A login state that is not set reads as 0 and counts as not logged in. Answers 1, or 0 with the
// last error set.
int CheckPlatformLogin() {
    if (platform::ReadPlatformNumber("", platform::kLoginStateValue, 0) != 0) return 1;
    return Fail(kNotLoggedIn, "nobody is logged in to the platform");
}

}  // namespace zarncmd::detail

namespace {

using namespace zarncmd::detail;

// Asked before any query on these tables, so that a catalog without them is handled as a normal
// outcome and not as a failed query.
bool HasMasterTables(zarndb::Connection& catalog) {
    return HasTables(catalog, {&ZarnCMDBopDatabaseTable(), &ZarnCMDBopBusinessTable()});
}

// Queries BopDatabases directly, so call it only after HasMasterTables has answered true; callers
// rely on || to keep that order.
bool DatabaseExists(zarndb::Connection& catalog, const std::string& id) {
    return !catalog.Query("SELECT 1 FROM BopDatabases WHERE DatabaseId = ?", {id}).rows.empty();
}

// The order is a contract with BusinessOf, which reads by position: the first column is r[0],
// UpdateTime is r[13]. Add, remove or move a column in both places together.
const char* const kBusinessColumns =
    "DatabaseId, KomonsakiCode, KomonsakiName, HojinKojinKubun, EngageStart, EngageEnd, Spare1, Spare2, Spare3, "
    "Remark, NameKana, Value, UpdateUser, UpdateTime";

// Expects a row selected with kBusinessColumns; a row from another column list would fill the
// wrong fields or be read past its end.
CZarnCMDBopDataHeader BusinessOf(const std::vector<zarndb::Value>& r) {
    CZarnCMDBopDataHeader h;
    h.DatabaseId = TextOf(r[0]);
    h.KomonsakiCode = TextOf(r[1]);
    h.KomonsakiName = TextOf(r[2]);
    h.HojinKojinKubun = IntOf(r[3]);
    h.EngageStart = DateTimeOf(r[4]);
    h.EngageEnd = DateTimeOf(r[5]);
    h.Spare1 = TextOf(r[6]);
    h.Spare2 = TextOf(r[7]);
    h.Spare3 = TextOf(r[8]);
    h.Remark = TextOf(r[9]);
    h.NameKana = TextOf(r[10]);
    h.Value = IntOf(r[11]);
    h.UpdateUser = TextOf(r[12]);
    h.UpdateTime = DateTimeOf(r[13]);
    return h;
}

}  // namespace

// The dates begin as null, so a search that sets a date mode from 2 to 4 but forgets the date is
// refused by DateCondition instead of running with some default day.
CZarnCMDBopDataFilter::CZarnCMDBopDataFilter()
    : EngageStartDate(NullDateTime()), EngageEndDate(NullDateTime()), ReservedDate(NullDateTime()) {}

// A named server that does not exist gives "", not the first server in the list: a wrong setting
// must not quietly lead to another master database.
std::string ZarnCMDGetMasterServer() {
    const std::string named = platform::ReadPlatformText("", "MasterDatabaseServer", "");
    if (!named.empty()) return dataserver::ServerExists(named) ? named : "";
    const std::vector<std::string> servers = dataserver::ListServers();
    return servers.empty() ? "" : servers.front();
}

// The definition is built on the first call and lives until the program ends, so the reference may
// be kept.
const DbTableDef& ZarnCMDBopDatabaseTable() {
    static const DbTableDef t{"BopDatabases",
                              {{"DatabaseId", DbType::Text, 0},
                               {"DatabaseName", DbType::Text, 0},
                               {"Value", DbType::Int32, 0},
                               {"CreateTime", DbType::Text, 0},
                               {"LastSaveTime", DbType::Text, 0},
                               {"Spare1Caption", DbType::Text, 0},
                               {"Spare2Caption", DbType::Text, 0},
                               {"Spare3Caption", DbType::Text, 0}},
                              {"DatabaseId"}};
    return t;
}

// EngageStart and EngageEnd are Date columns, compared with date values in searches, while
// UpdateTime is Text and is compared as text with what DateTimeValue writes.
const DbTableDef& ZarnCMDBopBusinessTable() {
    static const DbTableDef t{"BopBusinesses",
                              {{"DatabaseId", DbType::Text, 0},
                               {"KomonsakiCode", DbType::Text, 0},
                               {"KomonsakiName", DbType::Text, 0},
                               {"HojinKojinKubun", DbType::Int32, 0},
                               {"EngageStart", DbType::Date, 0},
                               {"EngageEnd", DbType::Date, 0},
                               {"Spare1", DbType::Text, 0},
                               {"Spare2", DbType::Text, 0},
                               {"Spare3", DbType::Text, 0},
                               {"Remark", DbType::Text, 0},
                               {"NameKana", DbType::Text, 0},
                               {"Value", DbType::Int32, 0},
                               {"UpdateUser", DbType::Text, 0},
                               {"UpdateTime", DbType::Text, 0}},
                              {"DatabaseId"}};
    return t;
}

// LogTime and UserName must stay the first two columns, because AppendLogRow fills them; the
// others must keep the order in which WriteAccessLog lists its values.
const DbTableDef& ZarnCMDBopAccessLogTable() {
    static const DbTableDef t{"BopAccessLog",
                              {{"LogTime", DbType::Text, 0},
                               {"UserName", DbType::Text, 0},
                               {"DatabaseId", DbType::Text, 0},
                               {"ComputerName", DbType::Text, 0},
                               {"ProgramTitle", DbType::Text, 0},
                               {"KomonsakiCode", DbType::Text, 0},
                               {"KomonsakiName", DbType::Text, 0},
                               {"Operation", DbType::Text, 0},
                               {"Detail", DbType::Text, 0},
                               {"Value", DbType::Int32, 0}},
                              {"DatabaseId"}};
    return t;
}

std::unique_ptr<CZarnCMDBopDatabase> ZarnCMDCreateBopDatabase() { return std::make_unique<CZarnCMDBopDatabase>(); }

// A catalog without the master tables counts as having no databases: the call succeeds and adds
// nothing, where the calls that take a database id fail.
int CZarnCMDBopDatabase::GetDatabaseList(std::vector<CZarnCMDBopDBInfo>& list) {
    return OnMaster("BopDatabaseList", [&](zarndb::Connection& catalog) {
        const bool tables = HasMasterTables(catalog);
        std::vector<CZarnCMDBopDBInfo> out;
        if (tables) {
            for (const auto& r : catalog
                                     .Query("SELECT DatabaseId, DatabaseName, Value, CreateTime, LastSaveTime "
                                            "FROM BopDatabases ORDER BY DatabaseId")
                                     .rows) {
                CZarnCMDBopDBInfo info;
                info.DatabaseId = TextOf(r[0]);
                info.DatabaseName = TextOf(r[1]);
                info.Value = IntOf(r[2]);
                info.CreateTime = DateTimeOf(r[3]);
                info.LastSaveTime = DateTimeOf(r[4]);
                out.push_back(std::move(info));
            }
        }
        // Rows are gathered apart and appended at the end, so what the caller already had in
        // `list` stays, and a query that throws adds nothing.
        list.insert(list.end(), out.begin(), out.end());
        return 1;
    });
}

int CZarnCMDBopDatabase::WriteAccessLog(const std::string& databaseId, const CZarnCMDBopAccessLog& e) {
    return OnMaster("BopAccessLog", [&](zarndb::Connection& catalog) {
        if (!HasMasterTables(catalog) || !DatabaseExists(catalog, databaseId))
            return Fail(kNoBopDatabase, "no business database " + databaseId);
        // The values start at the table's third column, DatabaseId. The entry's Value is widened
        // because database values hold integers as 64 bits.
        AppendLogRow(catalog, ZarnCMDBopAccessLogTable(),
                     {databaseId, e.ComputerName, e.ProgramTitle, e.KomonsakiCode, e.KomonsakiName, e.Operation,
                      e.Detail, int64_t{e.Value}});
        return 1;
    });
}

// `header` is assigned only when the business is found. An unknown database and an unknown
// business set different error codes, and HasData depends on that difference.
int CZarnCMDBopDatabase::GetDataHeader(const std::string& databaseId, const std::string& komonsakiCode,
                                       CZarnCMDBopDataHeader& header) {
    return OnMaster("BopDataRead", [&](zarndb::Connection& catalog) {
        if (!HasMasterTables(catalog) || !DatabaseExists(catalog, databaseId))
            return Fail(kNoBopDatabase, "no business database " + databaseId);
        const auto rows = catalog.Query(std::string("SELECT ") + kBusinessColumns +
                                            " FROM BopBusinesses WHERE DatabaseId = ? AND KomonsakiCode = ?",
                                        {databaseId, komonsakiCode});
        if (rows.rows.empty()) return Fail(kNoBusiness, "no business " + komonsakiCode + " in " + databaseId);
        header = BusinessOf(rows.rows[0]);
        return 1;
    });
}

// Derives its answer from GetDataHeader and, when that fails, from the error code it left.
int CZarnCMDBopDatabase::HasData(const std::string& databaseId, const std::string& komonsakiCode, int32_t& exists) {
    CZarnCMDBopDataHeader header;
    if (GetDataHeader(databaseId, komonsakiCode, header)) {
        exists = 1;
        return 1;
    }
    std::string code;
    HultCreateErrorInfo()->GetErrorCode(code);
    // Only "no such business" means a plain no. Other failures, such as an unknown database, are
    // passed on as 0 with `exists` untouched.
    if (code != kNoBusiness) return 0;
    exists = 0;
    return 1;
}

// Runs SearchData for each listed database in turn, which gives the order by database id and then
// business code. With no databases it succeeds without results, and the filter is then never
// checked.
int CZarnCMDBopDatabase::SearchAllData(CZarnCMDBopDataFilter filter, std::vector<CZarnCMDBopDataHeader>& found) {
    std::vector<CZarnCMDBopDBInfo> databases;
    if (!GetDatabaseList(databases)) return 0;
    std::vector<CZarnCMDBopDataHeader> all, other;
    for (const CZarnCMDBopDBInfo& db : databases)
        if (!SearchData(db.DatabaseId, filter, all, other)) return 0;
    found.insert(found.end(), all.begin(), all.end());
    return 1;
}

int CZarnCMDBopDatabase::GetDataListUpdatedSince(const std::string& databaseId, const COleDateTime& since,
                                                 std::vector<CZarnCMDBopDataHeader>& list) {
    return OnMaster("BopDataList", [&](zarndb::Connection& catalog) {
        if (!HasMasterTables(catalog) || !DatabaseExists(catalog, databaseId))
            return Fail(kNoBopDatabase, "no business database " + databaseId);
        const zarndb::Value from = DateTimeValue(since);
        // A null or invalid `since` is refused rather than read as "from the beginning".
        if (std::holds_alternative<std::monostate>(from)) return Fail(kBadCondition, "no time to read from");
        // The stored times are "YYYY/MM/DD HH:MM:SS" (a date alone is its midnight): they compare as texts.
        for (const auto& r : catalog
                                 .Query(std::string("SELECT ") + kBusinessColumns +
                                            " FROM BopBusinesses WHERE DatabaseId = ? AND UpdateTime >= ? "
                                            "ORDER BY KomonsakiCode",
                                        {databaseId, from})
                                 .rows)
            list.push_back(BusinessOf(r));
        return 1;
    });
}

// Needs no separate existence check: the captions are in the database's own row, so an empty
// result already means the id is unknown.
int CZarnCMDBopDatabase::GetCustomSetting(const std::string& databaseId, CZarnCMDBopCustomSetting& setting) {
    return OnMaster("BopCustomSetting", [&](zarndb::Connection& catalog) {
        const bool tables = HasMasterTables(catalog);
        if (!tables) return Fail(kNoBopDatabase, "no business database " + databaseId);
        auto rows = catalog.Query(
            "SELECT Spare1Caption, Spare2Caption, Spare3Caption FROM BopDatabases WHERE DatabaseId = ?", {databaseId});
        if (rows.rows.empty()) return Fail(kNoBopDatabase, "no business database " + databaseId);
        setting.Spare1Caption = TextOf(rows.rows[0][0]);
        setting.Spare2Caption = TextOf(rows.rows[0][1]);
        setting.Spare3Caption = TextOf(rows.rows[0][2]);
        return 1;
    });
}

int CZarnCMDBopDatabase::GetDataList(const std::string& databaseId, std::vector<CZarnCMDBopDataHeader>& list) {
    return OnMaster("BopDataList", [&](zarndb::Connection& catalog) {
        const bool tables = HasMasterTables(catalog);
        if (!tables || !DatabaseExists(catalog, databaseId))
            return Fail(kNoBopDatabase, "no business database " + databaseId);
        for (const auto& r : catalog
                                 .Query(std::string("SELECT ") + kBusinessColumns +
                                            " FROM BopBusinesses WHERE DatabaseId = ? ORDER BY KomonsakiCode",
                                        {databaseId})
                                 .rows)
            list.push_back(BusinessOf(r));
        return 1;
    });
}

// The last parameter is unnamed because nothing is written to it.
int CZarnCMDBopDatabase::SearchData(const std::string& databaseId, CZarnCMDBopDataFilter filter,
                                    std::vector<CZarnCMDBopDataHeader>& found, std::vector<CZarnCMDBopDataHeader>&) {
    return OnMaster("BopSearch", [&](zarndb::Connection& catalog) {
        const bool tables = HasMasterTables(catalog);
        if (!tables || !DatabaseExists(catalog, databaseId))
            return Fail(kNoBopDatabase, "no business database " + databaseId);
        std::string sql = std::string("SELECT ") + kBusinessColumns + " FROM BopBusinesses WHERE DatabaseId = ?";
        // The database id goes first because its "?" comes first in the SQL; each condition then
        // adds its own marks and values in the same order.
        std::vector<zarndb::Value> params{databaseId};
        // Stops at the first condition refused. The SQL may be half built by then, which does no
        // harm because the call returns before running it.
        const bool usable =
            DateCondition("EngageStart", filter.EngageStartMode, filter.EngageStartDate, sql, params) &&
            DateCondition("EngageEnd", filter.EngageEndMode, filter.EngageEndDate, sql, params) &&
            TextCondition("Spare1", filter.Spare1Mode, filter.Spare1Text, sql, params) &&
            TextCondition("Spare2", filter.Spare2Mode, filter.Spare2Text, sql, params) &&
            TextCondition("Spare3", filter.Spare3Mode, filter.Spare3Text, sql, params) &&
            TextCondition("Remark", filter.RemarkMode, filter.RemarkText, sql, params);
        if (!usable) return Fail(kBadCondition, "a search condition without its value");
        // Added after the conditions, since they are appended as further parts of the WHERE
        // clause.
        sql += " ORDER BY KomonsakiCode";
        for (const auto& r : catalog.Query(sql, params).rows) found.push_back(BusinessOf(r));
        return 1;
    });
}
