#pragma once
// What the facet files of the database session share (QVDB.cpp: session and
// queries; QVDBColumns.cpp: column reads and writes; QVDBData.cpp: business
// master, data-manager checks and access log).
#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/Wareki.h"
#include "platform/db/ZarnDBAccess.h"

class CQVYMDCalc;

namespace qvdb {

inline constexpr const char* kSystemCode = "DORVI";
inline constexpr const char* kProgramCode = "Qv72";

// The platform's last error code.
std::string LastErrorCode();

// The one rule by which every writer stores an era date: date number 0 is
// null, -1 (what a read of a stored invalid date gives) is the framework's
// invalid value, so that such a date is written back as it was read; any
// other date takes its year from the date number and month and day from the
// era parts. False, with `value` untouched, for a date that does not exist.
bool StorableDate(const WAREKIDATA& date, CZarnDBADateTime& value);

// The date number and era parts of a date-time value; an invalid value
// gives the date number -1 (its parts -1 formatted read as "-001-1-1").
// `calc` fills the era parts.
void DateTimeToWareki(const CZarnDBADateTime& value, WAREKIDATA& date, const CQVYMDCalc& calc);

// The error text of a refused column access.
std::string ColumnError(const char* object, const char* operation, std::string_view column);

// The error text of a refused stored amount: table, row, column and value.
std::string AmountError(const CZarnDBAResultSet& rs, int position, double value);

}  // namespace qvdb
