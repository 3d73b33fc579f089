#pragma once
// Error codes that the data-access and data-manager stand-ins record as the
// platform's last error (see HultErrorInfo.h). Only the codes callers compare
// are fixed by the program; the others are ours.

namespace zarnerr {
// Data access (result sets, data sources).
inline constexpr const char* kNullValue = "ESA010";        // text/date read of a NULL column (answer 0)
inline constexpr const char* kNoColumn = "ESA020";         // no column of that name in the result set
inline constexpr const char* kNoRow = "ESA030";            // at end, or no current row
inline constexpr const char* kBadValue = "ESA040";         // value does not fit the asked type
inline constexpr const char* kNotUpdatable = "ESA050";     // update without AddNew, or no single base table
inline constexpr const char* kOpenFailed = "ESB010";       // data source file missing or unreadable
inline constexpr const char* kBadKey = "ESB011";           // wrong encryption key
inline constexpr const char* kBadOwner = "ESB012";         // wrong owner name or owner password
inline constexpr const char* kSqlError = "ESB020";         // statement failed (syntax, constraint, ...)
inline constexpr const char* kTransaction = "ESB030";      // begin/commit/rollback refused
inline constexpr const char* kNotOpen = "ESB040";          // data source or session not open

// Data manager.
inline constexpr const char* kNotInitialized = "ESD001";   // Initialize missing or given empty codes
inline constexpr const char* kNoServer = "ESD002";         // Connect: no such data server
inline constexpr const char* kNoDatabase = "ESD003";       // GetDTAccessByName: no such database
inline constexpr const char* kBadVersion = "ESD004";       // the database is of another version
inline constexpr const char* kCatalog = "ESD005";          // the catalog could not be read or written
inline constexpr const char* kNotWritable = "ESD006";      // the data server's folder cannot be written (read-only)
inline constexpr const char* kInUse = "ESD010";            // data locked by another program
inline constexpr const char* kCarriedOut = "ESD020";       // data is taken out (CarryingOutFlag 1)
inline constexpr const char* kNoData = "ESD040";           // no data of that key (deleted)
inline constexpr const char* kNoRight = "ESD310";          // user has no access right to the data
inline constexpr const char* kSaveNoRight = "ESD330";      // save refused: no access right
inline constexpr const char* kKeyChange = "ESD340";        // save refused: business code may not change
inline constexpr const char* kNotLoggedIn = "ESD350";      // platform login required
inline constexpr const char* kOtherProduct = "ESD360";     // logged in with another product code
inline constexpr const char* kLogNoRight = "ESD410";       // access log: no right to the data
inline constexpr const char* kLogWrite = "ESD420";         // access log could not be written
inline constexpr const char* kBadPassword = "ESD510";      // data password did not match

// OEM data notices and their access log.
inline constexpr const char* kOemNotLoggedIn = "ESC2101";
inline constexpr const char* kOemLogWrite = "ESC2105";

// The calling program's window.
inline constexpr const char* kNoCallerWindow = "ESW001";   // no endpoint of the user for that window
inline constexpr const char* kCallerNotSent = "ESW002";    // the endpoint did not take the message
}  // namespace zarnerr
