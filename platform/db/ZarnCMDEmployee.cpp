// The master database's employee records of businesses and their dependents, kept in a data server's catalog.
#include "platform/db/ZarnCMDatabase.h"

#include <map>
#include <set>
#include <utility>

#include "platform/db/ZarnCMDatabaseInternal.h"

using namespace zarncmd::detail;

namespace {

// Reads employee records with their dependents, for one business or for all of them, and adds
// entries to the employee access log. SearchData builds its own statement from a filter; the other
// reads pass a where clause with positional parameters to Select, directly or through one another.
// Both routes check the platform login, work inside OnMaster, require the two employee tables,
// turn rows into records with EmployeeOf and then attach dependents. Results are appended to the
// caller's vector, so what it already holds stays, and 1 is returned on success.
const char* const kEmployeeColumns =
    "EmployeeCode, BirthDate, EnterDate, RetireDate, Name, NameKana, UpdateTime, UpdateUser, KomonsakiCode";

// Reads by position, so the indexes must follow the order of kEmployeeColumns, which differs from
// the column order of the table definition: KomonsakiCode is first in the table but r[8] here. A
// column added to or moved in that list needs the same change here.
stBopMncEmployeeMaster EmployeeOf(const std::vector<zarndb::Value>& r) {
    stBopMncEmployeeMaster e;
    e.EmployeeCode = TextOf(r[0]);
    e.BirthDate = DateTimeOf(r[1]);
    e.EnterDate = DateTimeOf(r[2]);
    e.RetireDate = DateTimeOf(r[3]);
    e.Name = TextOf(r[4]);
    e.NameKana = TextOf(r[5]);
    e.UpdateTime = DateTimeOf(r[6]);
    e.UpdateUser = TextOf(r[7]);
    e.KomonsakiCode = TextOf(r[8]);
    return e;
}

// Fills the dependents of the employees found, in their sequence order.
void AddDependents(zarndb::Connection& catalog, std::vector<stBopMncEmployeeMaster>& employees) {
    // The key pairs business and employee code because the same employee code may occur in two
    // businesses. The values point into the employees vector, so nothing may be added to or
    // removed from it while this map is in use.
    std::map<std::pair<std::string, std::string>, stBopMncEmployeeMaster*> byCode;
    std::set<std::string> businesses;
    for (auto& e : employees) {
        byCode[{e.KomonsakiCode, e.EmployeeCode}] = &e;
        businesses.insert(e.KomonsakiCode);
    }
    // One query per distinct business rather than per employee: 200 employees of 3 businesses cost
    // 3 queries. The price is that dependents of employees outside the result come back too.
    for (const std::string& business : businesses) {
        const auto rows = catalog.Query(
            "SELECT EmployeeCode, Name, NameKana, Relation, BirthDate FROM BopEmployeeDependents "
            "WHERE KomonsakiCode = ? ORDER BY EmployeeCode, SeqNo",
            {business});
        for (const auto& r : rows.rows) {
            const auto at = byCode.find({business, TextOf(r[0])});
            // Skips dependents whose employee isn't among those found, for instance a retired one
            // left out by the where clause.
            if (at == byCode.end()) continue;
            // Rows arrive ordered by SeqNo within an employee, so appending is enough to keep that
            // order. Dependents already present would be doubled, which is why callers pass only
            // freshly read records.
            at->second->Dependents.push_back({TextOf(r[1]), TextOf(r[2]), TextOf(r[3]), DateTimeOf(r[4])});
        }
    }
}

bool HasEmployeeTables(zarndb::Connection& catalog) {
    // Both tables are required even when there are no dependents to read, since AddDependents
    // queries the second one as soon as a single employee is found.
    return HasTables(catalog, {&ZarnCMDEmployeeTable(), &ZarnCMDEmployeeDependentTable()});
}

}  // namespace

// The definition is built on the first call and lives until the program ends, so callers may keep
// its address, as HasEmployeeTables does when it passes it on.
const DbTableDef& ZarnCMDEmployeeTable() {
    static const DbTableDef t{"BopEmployees",
                              {{"KomonsakiCode", DbType::Text, 0},
                               {"EmployeeCode", DbType::Text, 0},
                               {"Name", DbType::Text, 0},
                               {"NameKana", DbType::Text, 0},
                               {"BirthDate", DbType::Date, 0},
                               {"EnterDate", DbType::Date, 0},
                               {"RetireDate", DbType::Date, 0},
                               {"UpdateUser", DbType::Text, 0},
                               {"UpdateTime", DbType::Text, 0}},
                              {"KomonsakiCode"}};
    return t;
}

// KomonsakiCode and EmployeeCode together lead back to the employee; SeqNo gives the order of the
// dependents under that employee.
const DbTableDef& ZarnCMDEmployeeDependentTable() {
    static const DbTableDef t{"BopEmployeeDependents",
                              {{"KomonsakiCode", DbType::Text, 0},
                               {"EmployeeCode", DbType::Text, 0},
                               {"SeqNo", DbType::Int32, 0},
                               {"Name", DbType::Text, 0},
                               {"NameKana", DbType::Text, 0},
                               {"Relation", DbType::Text, 0},
                               {"BirthDate", DbType::Date, 0}},
                              {"KomonsakiCode"}};
    return t;
}

// Dates are Text here, unlike the Date columns of BopEmployees. WriteAccessLog supplies values for
// the columns from ComputerName on, in this order, so the two have to change together.
const DbTableDef& ZarnCMDEmployeeAccessLogTable() {
    static const DbTableDef t{"EmployeeAccessLog",
                              {{"LogTime", DbType::Text, 0},
                               {"UserName", DbType::Text, 0},
                               {"ComputerName", DbType::Text, 0},
                               {"ProgramTitle", DbType::Text, 0},
                               {"EmployeeCode", DbType::Text, 0},
                               {"BirthDate", DbType::Text, 0},
                               {"EnterDate", DbType::Text, 0},
                               {"RetireDate", DbType::Text, 0},
                               {"Name", DbType::Text, 0},
                               {"NameKana", DbType::Text, 0},
                               {"UpdateTime", DbType::Text, 0},
                               {"UpdateUser", DbType::Text, 0},
                               {"Operation", DbType::Text, 0},
                               {"Detail", DbType::Text, 0},
                               {"Value", DbType::Int32, 0},
                               {"Reserved", DbType::Text, 0}},
                              {"EmployeeCode"}};
    return t;
}

// A null InServiceOn means that SearchData adds no in-service condition. The other three dates
// count only together with their mode fields.
CZarnCMDEmployeeFilter::CZarnCMDEmployeeFilter()
    : BirthDate(NullDateTime()), EnterDate(NullDateTime()), RetireDate(NullDateTime()), InServiceOn(NullDateTime()) {}

std::unique_ptr<CZarnCMDBopMncEmployee> ZarnCMDCreateBopMncEmployee() {
    return std::make_unique<CZarnCMDBopMncEmployee>();
}

// Without retiredToo, a record with any RetireDate is left out, even one whose date still lies
// ahead. GetEmployeesInServiceOn is the read that compares the date with a day.
int CZarnCMDBopMncEmployee::GetEmployeeMasterList(const std::string& komonsakiCode, int32_t retiredToo,
                                                  std::vector<stBopMncEmployeeMaster>& list) {
    return Select("EmployeeMasterList", retiredToo ? "KomonsakiCode = ?" : "KomonsakiCode = ? AND RetireDate IS NULL",
                  {komonsakiCode}, list);
}

int CZarnCMDBopMncEmployee::SearchData(CZarnCMDEmployeeFilter filter, const std::string& komonsakiCode,
                                       std::vector<stBopMncEmployeeMaster>& found,
                                       std::vector<stBopMncEmployeeMaster>&) {
    if (!CheckPlatformLogin()) return 0;
    return OnMaster("EmployeeSearch", [&](zarndb::Connection& catalog) {
        if (!HasEmployeeTables(catalog)) return Fail(kNoTable, "the master database holds no employee records");
        std::string sql = std::string("SELECT ") + kEmployeeColumns + " FROM BopEmployees WHERE KomonsakiCode = ?";
        std::vector<zarndb::Value> params{komonsakiCode};
        // Each helper extends sql and params together, and the question marks are matched by
        // position, so both must grow in the same order. The chain stops at the first unusable
        // condition, leaving a half-built statement that is dropped by the check on usable below.
        bool usable = TextCondition("EmployeeCode", filter.CodeMode, filter.CodeText, sql, params) &&
                      TextCondition("Name", filter.NameMode, filter.NameText, sql, params) &&
                      TextCondition("NameKana", filter.NameKanaMode, filter.NameKanaText, sql, params) &&
                      TextCondition("UpdateUser", filter.UpdateUserMode, filter.UpdateUserText, sql, params) &&
                      DateCondition("BirthDate", filter.BirthMode, filter.BirthDate, sql, params) &&
                      DateCondition("EnterDate", filter.EnterMode, filter.EnterDate, sql, params) &&
                      DateCondition("RetireDate", filter.RetireMode, filter.RetireDate, sql, params);
        if (filter.InServiceOn.GetStatus() != COleDateTime::null) {
            zarndb::Value day;
            usable = usable && DateValueOf(filter.InServiceOn, day);
            // Both ends are inclusive: someone who retires on 31 March is found for 31 March but
            // not for 1 April. A missing date counts as an open end. The brackets are needed
            // because AND binds tighter than OR; without them the OR would let in employees of
            // other businesses.
            sql += " AND (EnterDate IS NULL OR EnterDate <= ?) AND (RetireDate IS NULL OR RetireDate >= ?)";
            // The same day is added twice, once for each of the two question marks.
            params.push_back(day);
            params.push_back(day);
        }
        if (!usable) return Fail(kBadCondition, "a search condition without its value");
        sql += " ORDER BY EmployeeCode";
        // Collected apart from found, so that AddDependents doesn't touch records from an earlier
        // search, and found grows only after both reads are done.
        std::vector<stBopMncEmployeeMaster> out;
        for (const auto& r : catalog.Query(sql, params).rows) out.push_back(EmployeeOf(r));
        AddDependents(catalog, out);
        found.insert(found.end(), out.begin(), out.end());
        return 1;
    });
}

int CZarnCMDBopMncEmployee::WriteAccessLog(const CZarnCMDEmployeeAccessLog& e) {
    if (!CheckPlatformLogin()) return 0;
    return OnMaster("EmployeeAccessLog", [&](zarndb::Connection& catalog) {
        if (!HasEmployeeTables(catalog)) return Fail(kNoTable, "the master database holds no employee records");
        // These 14 values start at the table's third column; LogTime and UserName aren't among
        // them. Dates go through DateTimeValue to suit the log's columns.
        AppendLogRow(catalog, ZarnCMDEmployeeAccessLogTable(),
                     {e.ComputerName, e.ProgramTitle, e.EmployeeCode, DateTimeValue(e.BirthDate),
                      DateTimeValue(e.EnterDate), DateTimeValue(e.RetireDate), e.Name, e.NameKana,
                      DateTimeValue(e.UpdateTime), e.UpdateUser, e.Operation, e.Detail, int64_t{e.Value}, e.Reserved});
        return 1;
    });
}

// The where text goes into the statement as it is, so it may hold only fixed SQL with question
// marks; values belong in params, in the order of their marks.
int CZarnCMDBopMncEmployee::Select(const char* operation, const std::string& where,
                                   const std::vector<zarndb::Value>& params, std::vector<stBopMncEmployeeMaster>& list) {
    if (!CheckPlatformLogin()) return 0;
    return OnMaster(operation, [&](zarndb::Connection& catalog) {
        if (!HasEmployeeTables(catalog)) return Fail(kNoTable, "the master database holds no employee records");
        std::vector<stBopMncEmployeeMaster> found;
        // Sorting by business first matters beyond display: GetEmployeeBusinessCodes relies on the
        // rows of one business being adjacent.
        for (const auto& r : catalog
                                 .Query(std::string("SELECT ") + kEmployeeColumns + " FROM BopEmployees WHERE " +
                                            where + " ORDER BY KomonsakiCode, EmployeeCode",
                                        params)
                                 .rows)
            found.push_back(EmployeeOf(r));
        AddDependents(catalog, found);
        list.insert(list.end(), found.begin(), found.end());
        return 1;
    });
}

// The column name becomes part of the SQL, so callers must pass a fixed name and never entered
// text.
int CZarnCMDBopMncEmployee::Between(const std::string& komonsakiCode, const char* column, const COleDateTime& from,
                                    const COleDateTime& to, std::vector<stBopMncEmployeeMaster>& list) {
    std::string where = "KomonsakiCode = ?";
    std::vector<zarndb::Value> params{komonsakiCode};
    // The business code is already the first parameter when DateRange adds its own, which matches
    // the order of the marks. A bad range ends here, before Select is reached.
    if (!DateRange(column, from, to, where, params)) return Fail(kBadCondition, "a day range with an unusable end");
    return Select("EmployeeRead", where, params, list);
}

int CZarnCMDBopMncEmployee::GetAllEmployeeMasterList(int32_t retiredToo, std::vector<stBopMncEmployeeMaster>& list) {
    return Select("EmployeeRead", retiredToo ? "1 = 1" : "RetireDate IS NULL", {}, list);
}

int CZarnCMDBopMncEmployee::GetEmployeesEnteredBetween(const std::string& komonsakiCode, const COleDateTime& from,
                                                       const COleDateTime& to,
                                                       std::vector<stBopMncEmployeeMaster>& list) {
    return Between(komonsakiCode, "EnterDate", from, to, list);
}

int CZarnCMDBopMncEmployee::GetEmployeesRetiredBetween(const std::string& komonsakiCode, const COleDateTime& from,
                                                       const COleDateTime& to,
                                                       std::vector<stBopMncEmployeeMaster>& list) {
    // The NOT NULL test keeps out employees without a retirement date, whatever bounds DateRange
    // adds.
    std::string where = "KomonsakiCode = ? AND RetireDate IS NOT NULL";
    std::vector<zarndb::Value> params{komonsakiCode};
    if (!DateRange("RetireDate", from, to, where, params))
        return Fail(kBadCondition, "a day range with an unusable end");
    return Select("EmployeeRead", where, params, list);
}

int CZarnCMDBopMncEmployee::GetEmployeesBornBetween(const std::string& komonsakiCode, const COleDateTime& from,
                                                    const COleDateTime& to, std::vector<stBopMncEmployeeMaster>& list) {
    return Between(komonsakiCode, "BirthDate", from, to, list);
}

// Covers all businesses, with the same inclusive rule as InServiceOn in SearchData: a missing
// entry or retirement date doesn't exclude anyone.
int CZarnCMDBopMncEmployee::GetEmployeesInServiceOn(const COleDateTime& day,
                                                    std::vector<stBopMncEmployeeMaster>& list) {
    zarndb::Value value;
    if (!DateValueOf(day, value)) return Fail(kBadCondition, "no day to be in service on");
    return Select("EmployeeRead",
                  "(EnterDate IS NULL OR EnterDate <= ?) AND (RetireDate IS NULL OR RetireDate >= ?)", {value, value},
                  list);
}

// Counts by reading the full records, dependents included, so it costs as much as the list itself.
// On failure count keeps its former value.
int CZarnCMDBopMncEmployee::GetEmployeeCount(const std::string& komonsakiCode, int32_t retiredToo, int32_t& count) {
    std::vector<stBopMncEmployeeMaster> list;
    if (!GetEmployeeMasterList(komonsakiCode, retiredToo, list)) return 0;
    count = static_cast<int32_t>(list.size());
    return 1;
}

int CZarnCMDBopMncEmployee::GetEmployeeCodes(const std::string& komonsakiCode, std::vector<std::string>& codes) {
    std::vector<stBopMncEmployeeMaster> list;
    // The 1 includes retired employees, so their codes are listed too.
    if (!GetEmployeeMasterList(komonsakiCode, 1, list)) return 0;
    for (const auto& e : list) codes.push_back(e.EmployeeCode);
    return 1;
}

int CZarnCMDBopMncEmployee::GetEmployeeBusinessCodes(std::vector<std::string>& codes) {
    std::vector<stBopMncEmployeeMaster> list;
    if (!GetAllEmployeeMasterList(1, list)) return 0;
    for (const auto& e : list)
        if (codes.empty() || codes.back() != e.KomonsakiCode) codes.push_back(e.KomonsakiCode);
    return 1;
}
