// Query, delete and progress steps that every table reader and writer shares.
#include "dataset/TableIO.h"

#include <atomic>
#include <charconv>

#include "foundation/ComObject.h"
#include "foundation/QVDB.h"

namespace tableio {

namespace {
// The engine's reason (disk full, read-only file, ...) follows the message.
[[noreturn]] void Raise(const std::string& message) {
    CQVException e;
    e.SetMessage(CQVDB::WithErrorReason(message));
    throw e;
}

// A false return and a null pointer both count as failure, so callers may dereference the result
// without a check of their own.
std::unique_ptr<CZarnDBAStatement> Statement(CQVDB& db) {
    std::unique_ptr<CZarnDBAStatement> statement;
    if (!db.GetSession()->CreateStatement(statement) || !statement) Raise("LPZARNDBA_COMMAND CREATE ERROR");
    return statement;
}
}  // namespace

std::unique_ptr<CZarnDBAResultSet> Query(CQVDB& db, const std::string& table, const std::string& sql,
                                         const std::vector<CZarnDBAParam>& params) {
    std::unique_ptr<CZarnDBAResultSet> rs;
    // The statement is a temporary that is gone once the condition has been evaluated, so the
    // result set handed back has to work without it.
    if (!Statement(db)->Execute(rs, sql, params) || !rs) Raise("SELECT ERROR [" + table + "]");
    return rs;
}

std::unique_ptr<CZarnDBAResultSet> SelectDataKey(CQVDB& db, const std::string& table, const std::string& tail) {
    // Table and tail become part of the SQL text because names cannot be bound; pass only names
    // fixed in the code. The data key alone is bound.
    std::string sql = "SELECT * FROM " + table + " WHERE Y7DataKey=?";
    if (!tail.empty()) sql += " " + tail;
    return Query(db, table, sql, {CZarnDBAParam(db.GetDataKey())});
}

namespace {
constexpr int64_t kRowsPerReader = 2000;
// Atomic because reading threads may ask while a test sets it. Relaxed order is enough: the number
// stands alone and announces no other data.
std::atomic<int64_t> g_rowsPerReader{kRowsPerReader};
}  // namespace

int64_t RowsPerReader() { return g_rowsPerReader.load(std::memory_order_relaxed); }

void testing::SetRowsPerReader(int64_t rows) {
    // Zero and negative counts both bring back the default of 2000.
    g_rowsPerReader.store(rows > 0 ? rows : kRowsPerReader, std::memory_order_relaxed);
}

std::vector<KeyRun> SplitDataKey(CQVDB& db, const std::string& table, int32_t parts) {
    // Each run: its first row key and its row count.
    const std::string sql =
        "SELECT CAST(min(k) AS TEXT) AS FirstKey, count(*) AS RunRows FROM (SELECT rowid AS k, "
        "ntile(?) OVER (ORDER BY rowid) AS run FROM " +
        table + " WHERE Y7DataKey=?) GROUP BY run ORDER BY run";
    // Values are bound in the order of their placeholders, so the ntile count comes before the
    // data key. ntile needs a positive count, hence the floor of 1. Ten rows in 4 parts give runs
    // of 3, 3, 2 and 2 rows; three rows in 8 parts give only three runs of one row.
    auto rs = Query(db, table, sql, {CZarnDBAParam(parts < 1 ? 1 : parts), CZarnDBAParam(db.GetDataKey())});
    std::vector<KeyRun> runs;
    for (; !rs->IsEOF(); rs->MoveNext()) {
        KeyRun run;
        const std::string key = db.GetColumnString(rs.get(), "FirstKey");
        const auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), run.firstKey);
        run.rows = db.GetColumnLong(rs.get(), "RunRows");
        // The whole text must be a number that fits 64 bits. Empty text, trailing characters or an
        // overflow raise here instead of giving a run that starts at a wrong key.
        if (error != std::errc() || end != key.data() + key.size()) Raise("SELECT ERROR [" + table + "]");
        runs.push_back(run);
    }
    return runs;
}

std::unique_ptr<CZarnDBAResultSet> SelectDataKeyRun(CQVDB& db, const std::string& table, const int64_t* from,
                                                    const int64_t* to) {
    std::string sql = "SELECT * FROM " + table + " WHERE Y7DataKey=?";
    std::vector<CZarnDBAParam> params{CZarnDBAParam(db.GetDataKey())};
    // The lower bound is included and the upper one is not, so the first key of the next run can
    // serve as `to`: with runs starting at 1 and 501, the first reads keys 1 to 500 and no row is
    // read twice or left out.
    if (from) {
        sql += " AND rowid >= ?";
        params.emplace_back(*from);
    }
    if (to) {
        sql += " AND rowid < ?";
        params.emplace_back(*to);
    }
    return Query(db, table, sql + " ORDER BY rowid", params);
}

void DeleteDataKey(CQVDB& db, const std::string& table, const std::string& extraCondition,
                   const std::vector<CZarnDBAParam>& params) {
    std::string sql = "DELETE FROM " + table + " WHERE Y7DataKey=?";
    // A condition with OR must bring its own parentheses: AND binds tighter, so the part after a
    // bare OR would also match rows of other data keys.
    if (!extraCondition.empty()) sql += " AND " + extraCondition;
    std::vector<CZarnDBAParam> all{CZarnDBAParam(db.GetDataKey())};
    // The data key's placeholder stands first in the text, so the values of the extra condition
    // follow it.
    all.insert(all.end(), params.begin(), params.end());
    if (!Statement(db)->ExecuteDirect(sql, all)) Raise("DELETE ERROR [" + table + "]");
}

void RewriteDataKey(CQVDB& db, const std::string& table, int32_t count,
                    const std::function<void(CZarnDBAResultSet* rs, int32_t index)>& fill, CZarnProgressCtrl* bar,
                    const std::string& extraCondition, const std::vector<CZarnDBAParam>& params) {
    RewriteDataKeyTables(db, {TableRows{table, count, fill, bar}}, extraCondition, params);
}

void RewriteDataKeyTables(CQVDB& db, const std::vector<TableRows>& tables, const std::string& extraCondition,
                          const std::vector<CZarnDBAParam>& params) {
    // Each table's columns without its rows.
    std::vector<std::unique_ptr<CZarnDBAResultSet>> sets;
    for (const TableRows& t : tables) {
        sets.push_back(Query(db, t.table, "SELECT * FROM " + t.table + " WHERE 0 = 1", {}));
        // The trial pass: each AddNew drops the row begun before it, since Store is not called
        // until every table has passed.
        for (int32_t i = 0; i < t.count; ++i) {
            AddNew(*sets.back(), t.table);
            t.fill(sets.back().get(), i);
        }
    }
    // The same condition and values apply to every table of the list, so each must have the
    // columns it names. No transaction is opened here: if a delete or store fails from this point
    // on, only a transaction held by the caller can bring the old rows back.
    for (const TableRows& t : tables) DeleteDataKey(db, t.table, extraCondition, params);
    for (std::size_t n = 0; n < tables.size(); ++n) {
        const TableRows& t = tables[n];
        for (int32_t i = 0; i < t.count; ++i) {
            AddNew(*sets[n], t.table);
            t.fill(sets[n].get(), i);
            Store(*sets[n], t.table);
            StepProgress(t.bar);
        }
    }
}

void AddNew(CZarnDBAResultSet& rs, const std::string& table) {
    if (!rs.AddNew()) Raise("ADDNEW ERROR [" + table + "]");
}

void Store(CZarnDBAResultSet& rs, const std::string& table) {
    if (!rs.Update()) Raise("UPDATE ERROR [" + table + "]");
}

void TrimRightInPlace(std::string& text) {
    const size_t end = text.find_last_not_of(" \t\r\n\f\v");
    // Text of nothing but white space finds no last character and is emptied; "12 \n" finds index
    // 1 and is cut from index 2.
    text.erase(end == std::string::npos ? 0 : end + 1);
}

std::string TrimRight(const std::string& text) {
    std::string out = text;
    TrimRightInPlace(out);
    return out;
}

CZarnProgressCtrl* StartProgress(CZarnWndProcessingMsg* window, const std::string& message) {
    // The null bar returned without a window is accepted by StepProgress, so callers need no
    // check.
    if (!window) return nullptr;
    window->SetMessage(message);
    return window->GetProgressControl();
}

void StepProgress(CZarnProgressCtrl* bar) {
    if (!bar) return;
    bar->SetStep(1);
    bar->StepIt();
}

}  // namespace tableio
