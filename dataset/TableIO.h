#pragma once
// The few steps every table reader and writer repeats: a query on the
// session with the data key bound, the removal of the data key's rows, and
// the progress bar stepped once per row.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/db/ZarnDBAccess.h"
#include "platform/ui/ProgressWindow.h"

class CQVDB;

namespace tableio {

// Runs `sql` (values as "?" placeholders bound to `params`) on the session
// and returns its rows. Raises a CQVException naming the table on failure.
std::unique_ptr<CZarnDBAResultSet> Query(CQVDB& db, const std::string& table, const std::string& sql,
                                         const std::vector<CZarnDBAParam>& params);
// "SELECT * FROM <table> WHERE Y7DataKey=?" with the session's data key,
// followed by `tail` (an ORDER BY of fixed column names, or empty).
std::unique_ptr<CZarnDBAResultSet> SelectDataKey(CQVDB& db, const std::string& table, const std::string& tail = "");
// The data key's rows of `table` in the order of their row keys, cut into at
// most `parts` runs of about equal length: for each run its row count and the
// row key it starts at (as the engine's text: keys may pass 32 bits). Empty
// without rows. Reads the index only.
struct KeyRun {
    int64_t rows = 0;
    int64_t firstKey = 0;
};
std::vector<KeyRun> SplitDataKey(CQVDB& db, const std::string& table, int32_t parts);
// The data key's rows of `table` with row keys from `from` (none: from the
// first) to before `to` (none: to the last), in the order of their keys,
// which is the order SelectDataKey gives them.
std::unique_ptr<CZarnDBAResultSet> SelectDataKeyRun(CQVDB& db, const std::string& table, const int64_t* from,
                                                    const int64_t* to);
// The fewest rows of the data key per session of its own for a table to be
// read on several threads: opening a session costs about as much as reading
// a few thousand rows.
int64_t RowsPerReader();
namespace testing {
// Sets RowsPerReader (0: the default again), so that a small fixture takes
// the road of a large table.
void SetRowsPerReader(int64_t rows);
}  // namespace testing
// Deletes the rows of the session's data key (and of the extra condition,
// bound to `params`); raises "DELETE ERROR [<table>]" when that fails.
void DeleteDataKey(CQVDB& db, const std::string& table, const std::string& extraCondition = "",
                   const std::vector<CZarnDBAParam>& params = {});
// Rewrites the data key's rows of `table` (only those of the extra condition,
// bound to `params`, when one is given) with `count` rows: `fill(rs, i)` sets
// the columns of row i on a new row of `rs`. Every row is first set on a new
// row that is never stored, so a value the setters refuse (a date that does
// not exist, a byte out of range, an unknown column) raises while the table
// is as it was, with or without a transaction. Then the rows are deleted and
// each is set again and stored, stepping the bar once per row. `fill` must
// set the same values both times.
void RewriteDataKey(CQVDB& db, const std::string& table, int32_t count,
                    const std::function<void(CZarnDBAResultSet* rs, int32_t index)>& fill,
                    CZarnProgressCtrl* bar = nullptr, const std::string& extraCondition = "",
                    const std::vector<CZarnDBAParam>& params = {});
// The rows one table takes in RewriteDataKeyTables: `fill(rs, i)` sets the
// columns of row i (0 .. count-1) on a new row of `rs`; the bar, when given,
// steps once per stored row.
struct TableRows {
    std::string table;
    int32_t count = 0;
    std::function<void(CZarnDBAResultSet* rs, int32_t index)> fill;
    CZarnProgressCtrl* bar = nullptr;
};
// RewriteDataKey over several tables that change together: every row of every
// table is set first, so a refused value leaves all of them as they were;
// then each table's rows are deleted, in order, and the new rows stored.
void RewriteDataKeyTables(CQVDB& db, const std::vector<TableRows>& tables, const std::string& extraCondition = "",
                          const std::vector<CZarnDBAParam>& params = {});
// Starts a new row on a result set opened for adding.
void AddNew(CZarnDBAResultSet& rs, const std::string& table);
// Stores the row started with AddNew; raises "UPDATE ERROR [<table>]".
void Store(CZarnDBAResultSet& rs, const std::string& table);

// The text without trailing white space (as codes are read).
std::string TrimRight(const std::string& text);
void TrimRightInPlace(std::string& text);

// Shows `message` in the window (when there is one) and returns its bar.
CZarnProgressCtrl* StartProgress(CZarnWndProcessingMsg* window, const std::string& message);
// One step of the bar, when there is one.
void StepProgress(CZarnProgressCtrl* bar);

}  // namespace tableio
