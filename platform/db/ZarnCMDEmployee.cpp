// The master database's employee records of businesses and their dependents, kept in a data server's catalog.
#include "platform/db/ZarnCMDatabase.h"

#include <map>

#include "platform/db/ZarnCMDatabaseInternal.h"

using namespace zarncmd::detail;

namespace {

const char* const kEmployeeColumns =
    "EmployeeCode, BirthDate, EnterDate, RetireDate, Name, NameKana, UpdateTime, UpdateUser, KomonsakiCode";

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
void AddDependents(zarndb::Connection& catalog, const std::string& komonsakiCode,
                   std::vector<stBopMncEmployeeMaster>& employees) {
    std::map<std::string, stBopMncEmployeeMaster*> byCode;
    for (auto& e : employees) byCode[e.EmployeeCode] = &e;
    const auto rows = catalog.Query(
        "SELECT EmployeeCode, Name, NameKana, Relation, BirthDate FROM BopEmployeeDependents "
        "WHERE KomonsakiCode = ? ORDER BY EmployeeCode, SeqNo",
        {komonsakiCode});
    for (const auto& r : rows.rows) {
        const auto at = byCode.find(TextOf(r[0]));
        if (at == byCode.end()) continue;
        at->second->Dependents.push_back({TextOf(r[1]), TextOf(r[2]), TextOf(r[3]), DateTimeOf(r[4])});
    }
}

bool HasEmployeeTables(zarndb::Connection& catalog) {
    return HasTables(catalog, {&ZarnCMDEmployeeTable(), &ZarnCMDEmployeeDependentTable()});
}

}  // namespace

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

CZarnCMDEmployeeFilter::CZarnCMDEmployeeFilter()
    : BirthDate(NullDateTime()), EnterDate(NullDateTime()), RetireDate(NullDateTime()), InServiceOn(NullDateTime()) {}

std::unique_ptr<CZarnCMDBopMncEmployee> ZarnCMDCreateBopMncEmployee() {
    return std::make_unique<CZarnCMDBopMncEmployee>();
}

int CZarnCMDBopMncEmployee::GetEmployeeMasterList(const std::string& komonsakiCode, int32_t retiredToo,
                                                  std::vector<stBopMncEmployeeMaster>& list) {
    if (!CheckPlatformLogin()) return 0;
    return OnMaster("EmployeeMasterList", [&](zarndb::Connection& catalog) {
        if (!HasEmployeeTables(catalog)) return Fail(kNoTable, "the master database holds no employee records");
        std::string sql = std::string("SELECT ") + kEmployeeColumns + " FROM BopEmployees WHERE KomonsakiCode = ?";
        if (retiredToo == 0) sql += " AND RetireDate IS NULL";
        sql += " ORDER BY EmployeeCode";
        std::vector<stBopMncEmployeeMaster> found;
        for (const auto& r : catalog.Query(sql, {komonsakiCode}).rows) found.push_back(EmployeeOf(r));
        AddDependents(catalog, komonsakiCode, found);
        list.insert(list.end(), found.begin(), found.end());
        return 1;
    });
}

int CZarnCMDBopMncEmployee::SearchData(CZarnCMDEmployeeFilter filter, const std::string& komonsakiCode,
                                       std::vector<stBopMncEmployeeMaster>& found,
                                       std::vector<stBopMncEmployeeMaster>&) {
    if (!CheckPlatformLogin()) return 0;
    return OnMaster("EmployeeSearch", [&](zarndb::Connection& catalog) {
        if (!HasEmployeeTables(catalog)) return Fail(kNoTable, "the master database holds no employee records");
        std::string sql = std::string("SELECT ") + kEmployeeColumns + " FROM BopEmployees WHERE KomonsakiCode = ?";
        std::vector<zarndb::Value> params{komonsakiCode};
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
            sql += " AND (EnterDate IS NULL OR EnterDate <= ?) AND (RetireDate IS NULL OR RetireDate >= ?)";
            params.push_back(day);
            params.push_back(day);
        }
        if (!usable) return Fail(kBadCondition, "a search condition without its value");
        sql += " ORDER BY EmployeeCode";
        std::vector<stBopMncEmployeeMaster> out;
        for (const auto& r : catalog.Query(sql, params).rows) out.push_back(EmployeeOf(r));
        AddDependents(catalog, komonsakiCode, out);
        found.insert(found.end(), out.begin(), out.end());
        return 1;
    });
}

int CZarnCMDBopMncEmployee::WriteAccessLog(const CZarnCMDEmployeeAccessLog& e) {
    if (!CheckPlatformLogin()) return 0;
    return OnMaster("EmployeeAccessLog", [&](zarndb::Connection& catalog) {
        if (!HasEmployeeTables(catalog)) return Fail(kNoTable, "the master database holds no employee records");
        AppendLogRow(catalog, ZarnCMDEmployeeAccessLogTable(),
                     {e.ComputerName, e.ProgramTitle, e.EmployeeCode, DateTimeValue(e.BirthDate),
                      DateTimeValue(e.EnterDate), DateTimeValue(e.RetireDate), e.Name, e.NameKana,
                      DateTimeValue(e.UpdateTime), e.UpdateUser, e.Operation, e.Detail, int64_t{e.Value}, e.Reserved});
        return 1;
    });
}
