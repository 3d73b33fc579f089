#pragma once
// What the objects of the master-database stand-in share: the master catalog,
// its failures and the reading and search helpers over its tables.
#include <cstdint>
#include <exception>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "platform/dates/OleDateTime.h"
#include "platform/db/DbDriver.h"
#include "platform/db/DbSchema.h"
#include "platform/db/ZarnDTManage.h"

namespace zarncmd::detail {

inline constexpr const char* kNoMaster = "ESM001";      // no master database can be read
inline constexpr const char* kNoBopDatabase = "ESM002";  // no business database of that id
inline constexpr const char* kBadCondition = "ESM003";   // a search condition that cannot be used
inline constexpr const char* kNoTable = "ESM004";        // a table of the master database is missing
inline constexpr const char* kNoBusiness = "ESM005";     // no such business in the business database
inline constexpr const char* kNotLoggedIn = "ESC401";    // the platform login the call needs

// Sets the platform's last error; always 0.
int Fail(const char* code, const std::string& text);

COleDateTime NullDateTime();
std::string TextOf(const zarndb::Value& v);
int32_t IntOf(const zarndb::Value& v);
// "YYYY/MM/DD[ HH:MM:SS]" (or with "-"); NULL or "" is null, anything else invalid.
COleDateTime DateTimeOf(const zarndb::Value& v);
// The date part as the catalog compares it; false for no usable date.
bool DateValueOf(const COleDateTime& date, zarndb::Value& out);

// "YYYY/MM/DD HH:MM:SS" of a valid date-time, else NULL.
zarndb::Value DateTimeValue(const COleDateTime& date);

// Appends an access-log row, its values in the table's column order after
// LogTime and UserName (the data manager's user); the table is made when
// missing.
void AppendLogRow(zarndb::Connection& catalog, const DbTableDef& table, std::vector<zarndb::Value> values);

// The catalog of the master database, or null (ESM001 set).
std::shared_ptr<zarndb::Connection> OpenMaster();
// True when the catalog holds every one of the tables.
bool HasTables(zarndb::Connection& catalog, std::initializer_list<const DbTableDef*> tables);

// " AND ..." for one search condition over a column, its values appended to
// `params`; false for a condition that cannot be used. Dates: 0 all, 1 not
// entered, 2 on, 3 on or after, 4 on or before. Texts: 0 all, 1 not entered,
// 2 starts with, 3 contains, 4 does not contain; always literal (LIKE with
// ESCAPE), never part of the SQL text.
bool DateCondition(const char* column, int32_t mode, const COleDateTime& date, std::string& sql,
                   std::vector<zarndb::Value>& params);
bool TextCondition(const char* column, int32_t mode, const std::string& text, std::string& sql,
                   std::vector<zarndb::Value>& params);

// Runs one operation on the master catalog after the refusal hook; every
// failure becomes 0 with its code. `body` gets the catalog.
template <class F>
int OnMaster(const char* operation, F&& body) {
    if (!ZarnDTMCheckRefusal(operation)) return 0;
    try {
        auto catalog = OpenMaster();
        if (!catalog) return 0;
        return body(*catalog);
    } catch (const std::exception& e) {
        return Fail(kNoMaster, e.what());
    }
}

// " AND column >= ? AND column <= ?" for the non-null ends of a day range;
// false for an end that is neither null nor a usable date.
bool DateRange(const char* column, const COleDateTime& from, const COleDateTime& to, std::string& sql,
               std::vector<zarndb::Value>& params);

// 1 when someone is logged in to the platform; else 0 with ESC401. Calls of
// the platform's online services (employees, lookups) need the login.
int CheckPlatformLogin();

}  // namespace zarncmd::detail
