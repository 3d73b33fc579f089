#pragma once
// Whole tables as text, for round trips and for "nothing changed" checks;
// rows that give every column a value of its own.
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "dataset/SourceTables.h"
#include "dataset/TableIO.h"
#include "foundation/QVDB.h"

namespace qvtest {

// Every row of the described tables (every data key), ordered by the key
// columns that exist, each row one line of "column=value" cells.
inline std::vector<std::string> Snapshot(CQVDB& db, const std::vector<std::string>& tables) {
    std::vector<std::string> lines;
    for (const std::string& name : tables) {
        const DbTableDef* table = QvFindSourceTable(name);
        if (!table) {
            lines.push_back("no table " + name);
            continue;
        }
        std::string order = "Y7DataKey";
        for (const char* key : {"TiikiNaibuCode", "DataCounter", "TaisyouSisan"})
            if (table->FindColumn(key)) order += std::string(", ") + key;
        auto rs = db.ExecuteQuery("SELECT * FROM " + name + " ORDER BY " + order, {});
        for (; !rs->IsEOF(); rs->MoveNext()) {
            std::string line = name + ":";
            for (const DbColumnDef& c : table->columns) {
                if (rs->FindColumn(c.name) < 0) continue;  // a column a test dropped
                std::string value;
                switch (c.type) {
                case DbType::Byte: value = std::to_string(db.GetColumnByte(rs.get(), c.name)); break;
                case DbType::Int16: value = std::to_string(db.GetColumnShort(rs.get(), c.name)); break;
                case DbType::Int32: value = std::to_string(db.GetColumnLong(rs.get(), c.name)); break;
                case DbType::Double: value = std::to_string(db.GetColumnDouble(rs.get(), c.name)); break;
                case DbType::Text: value = "[" + db.GetColumnString(rs.get(), c.name) + "]"; break;
                case DbType::Date: value = std::to_string(db.GetColumnDate(rs.get(), c.name).YMD); break;
                }
                line += " " + c.name + "=" + value;
            }
            lines.push_back(line);
        }
    }
    return lines;
}

// The differences of two snapshots, cell by cell (at most a few); empty when equal.
inline std::string SnapshotDiff(const std::vector<std::string>& a, const std::vector<std::string>& b) {
    std::string out;
    if (a.size() != b.size()) out += "rows " + std::to_string(a.size()) + " != " + std::to_string(b.size()) + "\n";
    int shown = 0;
    for (size_t i = 0; i < a.size() && i < b.size() && shown < 8; ++i) {
        if (a[i] == b[i]) continue;
        std::istringstream x(a[i]), y(b[i]);
        std::string cx, cy, head = a[i].substr(0, a[i].find(" DataCounter"));
        while (x >> cx && y >> cy && shown < 8)
            if (cx != cy) out += head + ": " + cx + " -> " + cy + "\n", ++shown;
    }
    return out;
}

// Replaces the data key's rows of a described table by `count` rows in which
// every column holds a value of its own (`seed` makes them differ between
// calls); `special(column, row)` may give a column's text instead (an empty
// answer keeps the generated value): keys, codes and flags.
inline void FillTable(CQVDB& db, const std::string& name, int32_t count, int seed,
                      const std::function<std::string(const std::string& column, int32_t row)>& special) {
    const DbTableDef* table = QvFindSourceTable(name);
    tableio::RewriteDataKey(db, name, count, [&](CZarnDBAResultSet* rs, int32_t row) {
        int i = seed + row * 1000;
        for (const DbColumnDef& c : table->columns) {
            ++i;
            const std::string text = special(c.name, row);
            if (c.name == "Y7DataKey") {
                db.SetColumnLong(rs, c.name, db.GetDataKey());
                continue;
            }
            switch (c.type) {
            case DbType::Byte: db.SetColumnInt(rs, c.name, text.empty() ? i % 200 + 1 : std::stoi(text)); break;
            case DbType::Int16:
            case DbType::Int32: db.SetColumnLong(rs, c.name, text.empty() ? i * 7 : std::stoi(text)); break;
            case DbType::Double: db.SetColumnDouble(rs, c.name, text.empty() ? i * 1000.0 + 0.5 : std::stod(text)); break;
            case DbType::Text: {
                std::string value = text.empty() ? "v" + std::to_string(i) : text;
                if (c.width > 0 && static_cast<int>(value.size()) > c.width - 1) value = value.substr(value.size() - (c.width - 1));
                db.SetColumnString(rs, c.name, value);
                break;
            }
            case DbType::Date: {
                WAREKIDATA date;
                date.YMD = text.empty() ? 20200000 + (i % 12 + 1) * 100 + i % 28 + 1 : std::stoi(text);
                date.Month = date.YMD / 100 % 100;
                date.Day = date.YMD % 100;
                db.SetColumnDate(rs, c.name, date);
                break;
            }
            }
        }
    });
}

}  // namespace qvtest
