/*
 * Builds a demo data server from a text fixture. ReadLines flattens the fixture and its includes
 * into numbered lines; BuildDataServerFromFixture groups them into bracketed sections and applies
 * these in file order through one dataserver::Admin. Order matters: [server] comes first, and a
 * [database] section sets the target for the [table], [data] and [notice] sections and the user
 * rights that follow it. Each Line keeps its file and number so that Fail can point at the place
 * of an error. FixtureServerName returns just the server name and changes nothing on disk.
 */
#include "dataset/DemoBuilder.h"

#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "dataset/SourceTables.h"
#include "platform/db/DataServer.h"

namespace {

std::string Trim(const std::string& s) {
    // The set includes \r because getline can leave it at the end of a line in a file with CRLF
    // endings.
    size_t a = s.find_first_not_of(" \t\r");
    if (a == std::string::npos) return "";
    size_t b = s.find_last_not_of(" \t\r");
    return s.substr(a, b - a + 1);
}

std::vector<std::string> Words(const std::string& s) {
    std::istringstream in(s);
    std::vector<std::string> out;
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

// Cells of a table line: "|" separates, "\|" is a literal bar, "''" alone is
// the empty text (an empty cell is NULL).
std::vector<std::optional<std::string>> Cells(const std::string& line) {
    std::vector<std::optional<std::string>> out;
    std::string cur;
    auto flush = [&] {
        std::string t = Trim(cur);
        // Compared after trimming, so '' with blanks around it still counts as empty text, while a
        // cell of blanks alone becomes NULL.
        if (t == "''") out.emplace_back(std::string());
        else if (t.empty()) out.emplace_back(std::nullopt);
        else out.emplace_back(t);
        cur.clear();
    };
    for (size_t i = 0; i < line.size(); ++i) {
        // Only a backslash right before a bar is an escape; any other backslash stays in the cell.
        // So a\|b|c gives the two cells a|b and c.
        if (line[i] == '\\' && i + 1 < line.size() && line[i + 1] == '|') {
            cur.push_back('|');
            ++i;
        } else if (line[i] == '|') {
            flush();
        } else {
            cur.push_back(line[i]);
        }
    }
    // The last cell has no bar after it, so it is flushed here. For example a||b gives a, NULL, b,
    // and a trailing bar adds a NULL cell.
    flush();
    return out;
}

struct Line {
    std::string file;
    int number;
    std::string text;
};

[[noreturn]] void Fail(const Line& l, const std::string& what) {
    throw std::runtime_error(l.file + ":" + std::to_string(l.number) + ": " + what);
}

// Reads the fixture and its "@include" files into one list of lines.
void ReadLines(const std::filesystem::path& file, std::vector<Line>& out, int depth) {
    // The fixture itself is depth 0, so eight nested levels are read and the ninth throws; this
    // also ends a file that includes itself.
    if (depth > 8) throw std::runtime_error(file.string() + ": includes nest too deep");
    std::ifstream in(file);
    if (!in) throw std::runtime_error(file.string() + ": cannot be read");
    std::string text;
    for (int n = 1; std::getline(in, text); ++n) {
        std::string t = Trim(text);
        if (t.empty() || t[0] == '#') continue;
        if (t.rfind("@include", 0) == 0) {
            std::string rel = Trim(t.substr(8));
            if (rel.empty()) Fail({file.string(), n, t}, "@include needs a file");
            // The path is relative to the including file. Its lines are inserted at this point, so
            // an included file can also continue the section that is open here.
            ReadLines(file.parent_path() / rel, out, depth + 1);
            continue;
        }
        out.push_back({file.string(), n, t});
    }
}

struct Section {
    Line head;
    std::vector<std::string> words;  // the words inside [ ]
    std::vector<Line> body;
};

int64_t IntSetting(const Line& l, const std::string& v) {
    try {
        size_t used = 0;
        long long n = std::stoll(v, &used);
        // stoll stops at the first character it cannot use, so 12x gives 12 with used at 2 of 3
        // and is refused. Text without digits or out of range throws and ends at the same Fail.
        if (used == v.size()) return n;
    } catch (const std::exception&) {
    }
    Fail(l, "not an integer: " + v);
}

std::pair<std::string, std::string> KeyValue(const Line& l) {
    // Splits at the first =, so a value may itself contain one: A = b=c gives A and b=c.
    size_t eq = l.text.find('=');
    if (eq == std::string::npos) Fail(l, "expected name = value");
    return {Trim(l.text.substr(0, eq)), Trim(l.text.substr(eq + 1))};
}

int32_t DataKeyOf(const Line& l, const std::string& word) {
    int64_t k = IntSetting(l, word);
    // Checked as 64 bits before the cast, which would otherwise turn a large number into a
    // different key.
    if (k <= 0 || k > INT32_MAX) Fail(l, "a data key is a positive 32-bit number");
    return static_cast<int32_t>(k);
}

// Inserts the rows of one [table] section in a single transaction, so one failing row undoes them
// all. The first body line names the columns, in any order and possibly only some of them; each
// later line is one row with the same number of cells.
void LoadTable(dataserver::Admin& admin, const std::string& database, const Section& s) {
    if (s.words.size() != 2) Fail(s.head, "expected [table <name>]");
    const DbTableDef* table = QvFindSourceTable(s.words[1]);
    if (!table) Fail(s.head, "no source table " + s.words[1] + " (add it to dataset/SourceTables.cpp)");
    if (s.body.empty()) return;
    std::vector<const DbColumnDef*> cols;
    for (const auto& name : Cells(s.body[0].text)) {
        const DbColumnDef* c = name ? table->FindColumn(*name) : nullptr;
        if (!c) Fail(s.body[0], table->name + " has no column " + name.value_or("(empty)"));
        cols.push_back(c);
    }
    std::string names, marks;
    // For columns A and B this gives the names "A", "B" and the marks ?, ?. The names come from
    // the table definition and go into the text because identifiers cannot be bound as parameters;
    // the cell values are bound.
    for (size_t i = 0; i < cols.size(); ++i) {
        names += (i ? ", \"" : "\"") + cols[i]->name + "\"";
        marks += i ? ", ?" : "?";
    }
    const std::string sql = "INSERT INTO \"" + table->name + "\" (" + names + ") VALUES (" + marks + ")";
    auto db = admin.OpenDatabase(database);
    db->Begin();
    try {
        for (size_t r = 1; r < s.body.size(); ++r) {
            const Line& l = s.body[r];
            auto cells = Cells(l.text);
            if (cells.size() != cols.size())
                Fail(l, std::to_string(cells.size()) + " cells for " + std::to_string(cols.size()) + " columns");
            std::vector<zarndb::Value> params;
            for (size_t i = 0; i < cells.size(); ++i) {
                try {
                    if (!cells[i]) params.emplace_back(std::monostate{});
                    else if (cells[i]->empty()) params.emplace_back(std::string());
                    else params.push_back(dataserver::ParseFieldValue(*cols[i], *cells[i]));
                } catch (const std::exception& e) {
                    // Adds the file and row position, then leaves through the outer catch, which
                    // rolls back.
                    Fail(l, e.what());
                }
            }
            db->Exec(sql, params);
        }
        db->Commit();
    } catch (...) {
        db->Rollback();
        throw;
    }
}

// Removes what an earlier build left in the server folder (nothing else).
void ClearServer(const std::string& server) {
    auto folder = dataserver::ServerPath(server);
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) return;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const auto& p = entry.path();
        // The prefix catalog.sqlite- covers files SQLite keeps beside a database, such as
        // catalog.sqlite-wal. remove_all takes files and folders alike.
        if (p.filename() == "catalog.sqlite" || p.extension() == ".qvdb" || p.filename() == "locks" ||
            p.filename().string().rfind("catalog.sqlite-", 0) == 0)
            std::filesystem::remove_all(p);
    }
}

}  // namespace

std::string FixtureServerName(const std::filesystem::path& fixture) {
    std::vector<Line> lines;
    ReadLines(fixture, lines, 0);
    std::vector<std::string> w;
    if (!lines.empty() && lines[0].text.size() > 2 && lines[0].text.front() == '[' && lines[0].text.back() == ']')
        w = Words(lines[0].text.substr(1, lines[0].text.size() - 2));
    if (w.size() != 2 || w[0] != "server")
        throw std::runtime_error(fixture.string() + ": the fixture starts with [server <name>]");
    return w[1];
}

std::string BuildDataServerFromFixture(const std::filesystem::path& fixture) {
    std::vector<Line> lines;
    ReadLines(fixture, lines, 0);
    std::vector<Section> sections;
    for (const Line& l : lines) {
        if (l.text.front() == '[') {
            if (l.text.back() != ']') Fail(l, "a section line ends with ]");
            // The text starts with [ and ends with ], so it has at least two characters and the
            // length cannot wrap below zero.
            Section s{l, Words(l.text.substr(1, l.text.size() - 2)), {}};
            if (s.words.empty()) Fail(l, "empty section name");
            sections.push_back(std::move(s));
        } else {
            if (sections.empty()) Fail(l, "text before the first [server] section");
            sections.back().body.push_back(l);
        }
    }
    if (sections.empty() || sections[0].words[0] != "server" || sections[0].words.size() != 2)
        throw std::runtime_error(fixture.string() + ": the fixture starts with [server <name>]");

    const std::string server = sections[0].words[1];
    // Runs after the section layout was accepted, so a fixture without a leading [server] section
    // leaves the existing server as it was. Errors inside a section show up later, when the old
    // files are already gone.
    ClearServer(server);
    dataserver::Admin admin(server, true);
    std::string database;
    for (const Section& s : sections) {
        const std::string& kind = s.words[0];
        if (kind == "server") {
            // Compares addresses, which works because s refers to the element in sections and is
            // not a copy.
            if (&s != &sections[0]) Fail(s.head, "only one [server] section");
            for (const Line& l : s.body) {
                auto [k, v] = KeyValue(l);
                admin.SetSetting(k, IntSetting(l, v));
            }
        } else if (kind == "database") {
            if (s.words.size() != 3) Fail(s.head, "expected [database <name> <connection name>]");
            database = s.words[1];
            admin.AddDatabase(database, s.words[2]);
            auto db = admin.OpenDatabase(database);
            // Creates every source table now, so that a later [table] section finds its table.
            for (const DbTableDef& t : QvSourceTables()) db->ExecScript(DbCreateTableSql(t));
            std::map<std::string, std::string> kv;
            // insert keeps the first value of a repeated name. Reading a missing name with kv[...]
            // yields empty text, so a left-out flag counts as off.
            for (const Line& l : s.body) kv.insert(KeyValue(l));
            admin.SetSecureDatabase(database, kv["Secure"] == "1",
                                    kv["SecureTypeNo"].empty() ? 0 : static_cast<int32_t>(IntSetting(s.head, kv["SecureTypeNo"])),
                                    kv["SecureText"]);
            admin.SetDataAuthentication(database, kv["DataAuthentication"] == "1");
            if (!kv["Owner"].empty()) admin.SetDatabaseOwner(database, kv["Owner"], kv["OwnerPassword"]);
        } else if (kind == "user") {
            if (s.words.size() != 2) Fail(s.head, "expected [user <name>]");
            std::map<std::string, std::string> kv;
            for (const Line& l : s.body) kv.insert(KeyValue(l));
            admin.AddUser(s.words[1], kv["AllData"] == "1", kv["ViewIndividualNumber"] == "1");
            std::istringstream rights(kv["Rights"]);
            for (std::string k; std::getline(rights, k, ',');) {
                if (Trim(k).empty()) continue;
                // Tested per right, so a user without rights may come before any database. Rights
                // = 3, ,7 grants keys 3 and 7.
                if (database.empty()) Fail(s.head, "rights need a [database] section before");
                admin.GrantRight(s.words[1], database, DataKeyOf(s.head, Trim(k)));
            }
        } else if (kind == "data" || kind == "table" || kind == "notice") {
            if (database.empty()) Fail(s.head, "a [database] section must come first");
            if (kind == "table") {
                LoadTable(admin, database, s);
                continue;
            }
            if (kind == "notice") {
                for (const Line& l : s.body) admin.AddDataNotice(database, l.text);
                continue;
            }
            if (s.words.size() != 2) Fail(s.head, "expected [data <Y7DataKey>]");
            int32_t key = DataKeyOf(s.head, s.words[1]);
            std::map<std::string, std::string> fields;
            std::string password;
            for (const Line& l : s.body) {
                auto [k, v] = KeyValue(l);
                // Password is kept out of the fields and set after AddData has added the key. A
                // repeated name keeps its last value here, unlike with insert above.
                if (k == "Password") password = v;
                else fields[k] = v;
            }
            try {
                admin.AddData(database, key, fields);
            } catch (const std::exception& e) {
                Fail(s.head, e.what());
            }
            if (!password.empty()) admin.SetDataPassword(database, key, password);
        } else {
            Fail(s.head, "unknown section [" + kind + "]");
        }
    }
    return server;
}
