#pragma once
// Stand-in for the platform's master database library: the business
// databases (registers of businesses that the suite's products share), their
// business records and the captions of their three spare fields.
//
// The master database of an installation is kept in the catalog of one data
// server (DataServer.h, tables BopDatabases, BopBusinesses, BopEmployees and
// BopEmployeeDependents): the server
// named by the platform area's value MasterDatabaseServer, else the first
// data server of the data root. Operations answer 1 for success and 0 for
// failure with the platform's last error set: ESM001 (no master database can
// be read), ESM002 (no business database of that id), ESM003 (a search
// condition that cannot be used), ESM004 (a table the call needs is
// missing), ESC401 (the call needs the platform login), or the code of the
// data manager's refusal hook (ZarnDTMSetRefusalHook, operations
// "BopDatabaseList", "BopCustomSetting", "BopDataList", "BopSearch",
// "BopAccessLog", "BopDataRead", "EmployeeMasterList", "EmployeeSearch",
// "EmployeeAccessLog" and "EmployeeRead"); ESM005 for a business that a
// business database does not hold. The access logs (BopAccessLog, EmployeeAccessLog)
// are made by their first entry once the master tables exist.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/dates/OleDateTime.h"
#include "platform/db/DbDriver.h"
#include "platform/db/DbSchema.h"
#include "platform/db/ZarnCMDTables.h"

// One business database.
struct CZarnCMDBopDBInfo {
    std::string DatabaseId;    // the key that every other call takes
    std::string DatabaseName;  // shown to the user; the default database is "DATABASE(既定)"
    int32_t Value = 0;
    COleDateTime CreateTime;
    COleDateTime LastSaveTime;  // null when never saved
};

// One business of a business database.
struct CZarnCMDBopDataHeader {
    std::string DatabaseId;
    std::string KomonsakiCode;  // the business code
    std::string KomonsakiName;
    int32_t HojinKojinKubun = 0;
    COleDateTime EngageStart;   // null when not entered
    COleDateTime EngageEnd;
    std::string Spare1, Spare2, Spare3, Remark, NameKana;
    int32_t Value = 0;
    std::string UpdateUser;
    COleDateTime UpdateTime;
};

// The conditions of a business search, passed by value. Date conditions:
// 0 all, 1 not entered, 2 on the date, 3 on or after, 4 on or before; text
// conditions: 0 all, 1 not entered, 2 starts with, 3 contains, 4 does not
// contain (a field not entered counts as not containing). Texts match
// literally. The unnamed fields are the library's and not used here.
struct CZarnCMDBopDataFilter {
    CZarnCMDBopDataFilter();

    int32_t Reserved0 = 0;
    int32_t Reserved1 = -1;
    int32_t EngageStartMode = 0;
    COleDateTime EngageStartDate;
    int32_t EngageEndMode = 0;
    COleDateTime EngageEndDate;
    int32_t Reserved2 = 0;
    std::string ReservedText;
    int32_t Spare1Mode = 0;
    std::string Spare1Text;
    int32_t Spare2Mode = 0;
    std::string Spare2Text;
    int32_t Spare3Mode = 0;
    std::string Spare3Text;
    int32_t RemarkMode = 0;
    std::string RemarkText;
    int32_t Reserved3 = 0;
    COleDateTime ReservedDate;
};

// The captions of the spare fields 1 to 3 of a business database; empty for
// a field without a caption of its own.
struct CZarnCMDBopCustomSetting {
    std::string Spare1Caption, Spare2Caption, Spare3Caption;
};

// An access-log entry on a business of a business database.
struct CZarnCMDBopAccessLog {
    std::string ComputerName;
    std::string ProgramTitle;
    std::string KomonsakiCode;
    std::string KomonsakiName;
    std::string Operation;  // what was done
    std::string Detail;
    int32_t Value = 0;
};

// The business-database object (object kind 16).
class CZarnCMDBopDatabase {
public:
    // Appends the entry to the access log of the business database.
    int WriteAccessLog(const std::string& databaseId, const CZarnCMDBopAccessLog& entry);
    // One business (ESM005 when the database has no such business).
    int GetDataHeader(const std::string& databaseId, const std::string& komonsakiCode,
                      CZarnCMDBopDataHeader& header);
    // `exists` 1 when the database holds the business, else 0.
    int HasData(const std::string& databaseId, const std::string& komonsakiCode, int32_t& exists);
    // The search of SearchData over every business database, by database and code.
    int SearchAllData(CZarnCMDBopDataFilter filter, std::vector<CZarnCMDBopDataHeader>& found);
    // The businesses updated at or after `since`, by business code.
    int GetDataListUpdatedSince(const std::string& databaseId, const COleDateTime& since,
                                std::vector<CZarnCMDBopDataHeader>& list);
    // The business databases, by id.
    int GetDatabaseList(std::vector<CZarnCMDBopDBInfo>& list);
    int GetCustomSetting(const std::string& databaseId, CZarnCMDBopCustomSetting& setting);
    // The businesses of the database, by business code.
    int GetDataList(const std::string& databaseId, std::vector<CZarnCMDBopDataHeader>& list);
    // The businesses that meet every condition, by business code, into
    // `found`; `other` is left empty.
    int SearchData(const std::string& databaseId, CZarnCMDBopDataFilter filter,
                   std::vector<CZarnCMDBopDataHeader>& found, std::vector<CZarnCMDBopDataHeader>& other);
};

std::unique_ptr<CZarnCMDBopDatabase> ZarnCMDCreateBopDatabase();  // kind 16

// One dependent of an employee.
struct stBopMncEmployeeDependent {
    std::string Name, NameKana;
    std::string Relation;  // as the business entered it ("妻", "長男", ...)
    COleDateTime BirthDate;
};

// One employee of a business, with the dependents in their order.
struct stBopMncEmployeeMaster {
    std::string EmployeeCode;
    COleDateTime BirthDate;
    COleDateTime EnterDate;
    COleDateTime RetireDate;  // null while employed
    std::string Name, NameKana;
    COleDateTime UpdateTime;
    std::string UpdateUser;
    std::string KomonsakiCode;  // the business
    std::vector<stBopMncEmployeeDependent> Dependents;
};

// An access-log entry on an employee: the employee's fields as the entry
// was made, then what was done.
struct CZarnCMDEmployeeAccessLog {
    std::string ComputerName;
    std::string ProgramTitle;
    std::string EmployeeCode;
    COleDateTime BirthDate, EnterDate, RetireDate;
    std::string Name, NameKana;
    COleDateTime UpdateTime;
    std::string UpdateUser;
    std::string Operation;
    std::string Detail;
    int32_t Value = 0;
    std::string Reserved;  // empty
};

// The conditions of an employee search, passed by value; conditions as in
// CZarnCMDBopDataFilter. `InServiceOn`, when not null, keeps the employees
// who had entered by that day and had not retired before it.
struct CZarnCMDEmployeeFilter {
    CZarnCMDEmployeeFilter();

    int32_t CodeMode = 0;
    std::string CodeText;
    int32_t NameMode = 0;
    std::string NameText;
    int32_t NameKanaMode = 0;
    std::string NameKanaText;
    int32_t UpdateUserMode = 0;
    std::string UpdateUserText;
    int32_t BirthMode = 0;
    COleDateTime BirthDate;
    int32_t EnterMode = 0;
    COleDateTime EnterDate;
    int32_t RetireMode = 0;
    COleDateTime RetireDate;
    COleDateTime InServiceOn;
};

// The employee-record object (object kind 18). The employees are the
// platform's online service: every call needs the platform login (ESC401).
class CZarnCMDBopMncEmployee {
public:
    // The employees of the business, by employee code, appended to `list`;
    // `retiredToo` 0 leaves out those with a retirement date.
    int GetEmployeeMasterList(const std::string& komonsakiCode, int32_t retiredToo,
                              std::vector<stBopMncEmployeeMaster>& list);
    // The employees of the business that meet every condition, with their
    // dependents, by employee code, into `found`; `other` is left empty.
    int SearchData(CZarnCMDEmployeeFilter filter, const std::string& komonsakiCode,
                   std::vector<stBopMncEmployeeMaster>& found, std::vector<stBopMncEmployeeMaster>& other);
    // Appends the entry to the employees' access log of the master database.
    int WriteAccessLog(const CZarnCMDEmployeeAccessLog& entry);

    // Further reads, each added to its list in employee-code order (by
    // business first where it spans every business). A range's null end is
    // open; an invalid one is ESM003.
    int GetAllEmployeeMasterList(int32_t retiredToo, std::vector<stBopMncEmployeeMaster>& list);
    int GetEmployeesEnteredBetween(const std::string& komonsakiCode, const COleDateTime& from, const COleDateTime& to,
                                   std::vector<stBopMncEmployeeMaster>& list);
    int GetEmployeeCount(const std::string& komonsakiCode, int32_t retiredToo, int32_t& count);
    int GetEmployeesRetiredBetween(const std::string& komonsakiCode, const COleDateTime& from, const COleDateTime& to,
                                   std::vector<stBopMncEmployeeMaster>& list);
    // The businesses that have employee records.
    int GetEmployeeBusinessCodes(std::vector<std::string>& codes);
    // Every business's employees who had entered by the day and not retired before it.
    int GetEmployeesInServiceOn(const COleDateTime& day, std::vector<stBopMncEmployeeMaster>& list);
    int GetEmployeeCodes(const std::string& komonsakiCode, std::vector<std::string>& codes);
    int GetEmployeesBornBetween(const std::string& komonsakiCode, const COleDateTime& from, const COleDateTime& to,
                                std::vector<stBopMncEmployeeMaster>& list);

private:
    // The employees (with dependents) that `where` picks, after "WHERE".
    int Select(const char* operation, const std::string& where, const std::vector<zarndb::Value>& params,
               std::vector<stBopMncEmployeeMaster>& list);
    int Between(const std::string& komonsakiCode, const char* column, const COleDateTime& from,
                const COleDateTime& to, std::vector<stBopMncEmployeeMaster>& list);
};

std::unique_ptr<CZarnCMDBopMncEmployee> ZarnCMDCreateBopMncEmployee();  // kind 18

// The data server whose catalog holds the master database; "" when none.
std::string ZarnCMDGetMasterServer();
