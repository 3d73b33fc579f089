#pragma once
// What the facet files of the database session share (QVDB.cpp: session and
// queries; QVDBColumns.cpp: column reads and writes; QVDBData.cpp: business
// master, data-manager checks and access log).
#include <cstdint>
#include <string>

#include "foundation/Wareki.h"
#include "platform/db/ZarnDBAccess.h"

namespace qvdb {

inline constexpr const char* kSystemCode = "DORVI";
inline constexpr const char* kProgramCode = "Qv72";

// The platform's last error code.
std::string LastErrorCode();

// The framework's date-time value of an era date: the year from the date
// number, month and day from the era parts. A date number 0 gives null.
CZarnDBADateTime WarekiToDateTime(const WAREKIDATA& date);

// The date number and era parts of a date-time value; an invalid value
// gives the date number -1 (its parts -1 formatted read as "-001-1-1").
void DateTimeToWareki(const CZarnDBADateTime& value, WAREKIDATA& date);

// The error text of a refused column access.
std::string ColumnError(const char* object, const char* operation, const std::string& column);

}  // namespace qvdb
