// Builds a data server from fixture text: the whole fixture is read and
// checked first, the server built beside the old one and swapped in whole.
#include "tools/qvdemo/DemoBuilder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "platform/db/DataServer.h"
#include "platform/db/ZarnCMDatabase.h"
#include "platform/db/ZarnDTMDataList.h"
#include "tools/qvdemo/DatabaseTables.h"

namespace {

namespace fs = std::filesystem;

// Fixture files are small texts; anything larger is not one.
constexpr size_t kMaxFixtureBytes = 16u << 20;
// The fixture itself is depth 0, so files down to depth 8 are read and an include inside one of
// those fails. This also ends a file that includes itself.
constexpr int kMaxIncludeDepth = 8;

// The carriage return is among the blanks, so files with Windows line ends read the same. A text
// of blanks only becomes empty.
std::string Trim(const std::string& s) {
    size_t a = s.find_first_not_of(" \t\r");
    if (a == std::string::npos) return "";
    size_t b = s.find_last_not_of(" \t\r");
    return s.substr(a, b - a + 1);
}

// Any run of blanks separates, so no word is empty. There is no quoting here, so a name in a
// section line cannot contain a blank.
std::vector<std::string> Words(const std::string& s) {
    std::istringstream in(s);
    std::vector<std::string> out;
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

// A value as written: empty is NULL; a text in single quotes is taken as it
// stands between them ("''" is the empty text, "'01  '" keeps its blanks).
std::optional<std::string> CellValue(const std::string& text) {
    std::string t = Trim(text);
    // The size test keeps a single quote on its own as plain text; without it the length t.size()
    // - 2 would wrap around. Quotes further inside stay: 'a'b' gives a'b.
    if (t.size() >= 2 && t.front() == '\'' && t.back() == '\'') return t.substr(1, t.size() - 2);
    if (t.empty()) return std::nullopt;
    return t;
}

// Cells of a table line: "|" separates, "\|" is a literal bar.
std::vector<std::optional<std::string>> Cells(const std::string& line) {
    std::vector<std::optional<std::string>> out;
    std::string cur;
    auto flush = [&] {
        out.push_back(CellValue(cur));
        cur.clear();
    };
    for (size_t i = 0; i < line.size(); ++i) {
        // A backslash before anything but a bar is kept as an ordinary character. The line a\|b|c
        // gives two cells, "a|b" and "c".
        if (line[i] == '\\' && i + 1 < line.size() && line[i + 1] == '|') {
            cur.push_back('|');
            ++i;
        } else if (line[i] == '|') {
            flush();
        } else {
            cur.push_back(line[i]);
        }
    }
    // The last cell has no bar after it, so n bars make n + 1 cells: "a||b" gives a, NULL and b,
    // and a bar at the end of a line adds a NULL cell.
    flush();
    return out;
}

// A line that ReadLines has kept: its text is trimmed and not empty, and file and number say where
// it stands, for messages.
struct Line {
    std::string file;
    int number;
    std::string text;
};

std::string Where(const Line& l) { return l.file + ":" + std::to_string(l.number); }

// Being noreturn, it lets a function that returns a value, such as CheckValue, end in a call to
// it.
[[noreturn]] void Fail(const Line& l, const std::string& what) { throw std::runtime_error(Where(l) + ": " + what); }

// The bytes of a fixture file: a regular file of bounded size, opened
// without waiting (a FIFO or a device is refused, never read).
std::string ReadFixtureFile(const fs::path& file) {
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) throw std::runtime_error(file.string() + ": cannot be read (" + std::strerror(errno) + ")");
    struct stat st {};
    std::string text;
    // Problems are collected here instead of thrown at once, so that the one close below runs on
    // each path.
    std::string problem;
    // The checks use the open descriptor, not the path, so they hold for the very file that is
    // read.
    if (::fstat(fd, &st) != 0) problem = std::string("cannot be read (") + std::strerror(errno) + ")";
    else if (!S_ISREG(st.st_mode)) problem = "is not a regular file";
    else if (static_cast<uint64_t>(st.st_size) > kMaxFixtureBytes) problem = "is larger than a fixture may be";
    char buf[65536];
    while (problem.empty()) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) problem = std::string("cannot be read (") + std::strerror(errno) + ")";
        if (n <= 0) break;
        text.append(buf, static_cast<size_t>(n));
        // The size is checked again while reading, as a file can grow after fstat has answered.
        if (text.size() > kMaxFixtureBytes) problem = "is larger than a fixture may be";
    }
    ::close(fd);
    if (!problem.empty()) throw std::runtime_error(file.string() + ": " + problem);
    return text;
}

// Reads the fixture and its "@include" files into one list of lines. A
// problem of an included file names the including line as well.
void ReadLines(const fs::path& file, const Line* includedBy, std::vector<Line>& out, int depth) {
    std::string text;
    try {
        text = ReadFixtureFile(file);
    } catch (const std::exception& e) {
        // The try covers the reading of this one file only. A failure deeper down has already been
        // given its own include line and passes through without gaining further ones.
        if (includedBy) Fail(*includedBy, e.what());
        throw;
    }
    size_t pos = 0;
    // Blank lines, comments and include lines count too, so the numbers match what an editor
    // shows.
    for (int n = 1; pos < text.size(); ++n) {
        size_t end = text.find('\n', pos);
        if (end == std::string::npos) end = text.size();
        Line line{file.string(), n, Trim(text.substr(pos, end - pos))};
        pos = end + 1;
        // A comment takes a whole line; a # after other text is part of that text.
        if (line.text.empty() || line.text[0] == '#') continue;
        const std::string& t = line.text;
        // The word must end here or be followed by a blank, so "@includes" is an ordinary line.
        if (t.rfind("@include", 0) == 0 && (t.size() == 8 || t[8] == ' ' || t[8] == '\t')) {
            std::string rel = Trim(t.substr(8));
            if (rel.empty()) Fail(line, "@include needs a file");
            if (depth >= kMaxIncludeDepth) Fail(line, "includes nest too deep");
            // The path is taken from the including file's folder, not the working folder. The
            // included lines land at this very place, so a section opened in the included file
            // goes on with the lines after the include.
            ReadLines(file.parent_path() / rel, &line, out, depth + 1);
            continue;
        }
        out.push_back(std::move(line));
    }
}

// One bracketed line and the lines up to the next one. SplitSections lets no section through
// without a word, so words[0] can be read without a test.
struct Section {
    Line head;
    std::vector<std::string> words;  // the words inside [ ]
    std::vector<Line> body;
};

std::vector<Section> SplitSections(const std::vector<Line>& lines) {
    std::vector<Section> sections;
    for (const Line& l : lines) {
        // A line that begins with a bracket is a section line wherever it stands, so a table row
        // whose first cell begins with one has to put that cell in quotes.
        if (l.text.front() == '[') {
            // A lone "[" fails here as well, so the text has at least two characters when the
            // brackets are cut off below.
            if (l.text.back() != ']') Fail(l, "a section line ends with ]");
            Section s{l, Words(l.text.substr(1, l.text.size() - 2)), {}};
            if (s.words.empty()) Fail(l, "empty section name");
            sections.push_back(std::move(s));
        } else {
            if (sections.empty()) Fail(l, "text before the first [server] section");
            sections.back().body.push_back(l);
        }
    }
    return sections;
}

template <class T>
T Number(const Line& l, const std::string& text, const char* what) {
    T v{};
    auto r = std::from_chars(text.data(), text.data() + text.size(), v);
    // The whole text has to be used up: "12x" stops at the x and fails, as do an empty text, a
    // leading plus sign and a number too large for T.
    if (text.empty() || r.ec != std::errc() || r.ptr != text.data() + text.size())
        Fail(l, std::string("not ") + what + ": \"" + text + "\"");
    return v;
}

int32_t DataKeyOf(const Line& l, const std::string& word) {
    // Number refuses what does not fit 32 bits and the next line refuses zero and below, which
    // leaves 1 to 2147483647.
    int32_t k = Number<int32_t>(l, word, "a data key (a positive 32-bit number)");
    if (k <= 0) Fail(l, "a data key is a positive 32-bit number: " + word);
    return k;
}

// An empty value is refused as well, so a flag that is not wanted is left out rather than written
// without a value.
bool FlagOf(const Line& l, const std::string& value) {
    if (value != "0" && value != "1") Fail(l, "expected 0 or 1: \"" + value + "\"");
    return value == "1";
}

// The "name = value" lines of a section: each name once, and one of `known`.
struct Entry {
    std::string value;
    Line line;
};
// An empty `known` lets each name through, and the caller then checks it against a table's
// columns. The result is sorted by name, so callers see the entries in that order and not in the
// order of the file.
std::map<std::string, Entry> Entries(const Section& s, const std::set<std::string>& known) {
    std::map<std::string, Entry> out;
    for (const Line& l : s.body) {
        // The first equals sign separates, so the value itself may contain more of them.
        size_t eq = l.text.find('=');
        if (eq == std::string::npos) Fail(l, "expected name = value");
        std::string name = Trim(l.text.substr(0, eq));
        if (!known.empty() && !known.count(name)) Fail(l, "unknown name \"" + name + "\" in [" + s.words[0] + "]");
        // emplace leaves an entry that is already there untouched, so on a duplicate `it` still
        // points to the first one and its line.
        auto [it, added] = out.emplace(name, Entry{Trim(l.text.substr(eq + 1)), l});
        if (!added) Fail(l, name + " is already given at line " + std::to_string(it->second.line.number));
    }
    return out;
}

using Step = std::function<void(dataserver::Admin&)>;

// The checked fixture: the server's name and the build steps in order.
class Fixture {
public:
    // Reading, splitting and checking all happen here, and the checks queue the steps. No server
    // is touched until someone runs the steps, so a mistake on the last line is found before
    // anything is built.
    explicit Fixture(const fs::path& file) {
        std::vector<Line> lines;
        ReadLines(file, nullptr, lines, 0);
        std::vector<Section> sections = SplitSections(lines);
        if (sections.empty() || sections[0].words[0] != "server" || sections[0].words.size() != 2)
            throw std::runtime_error(file.string() + ": the fixture starts with [server <name>]");
        // The address tells the first section from the others, so a second [server] can be
        // refused.
        for (const Section& s : sections) Read(s, &s == &sections[0]);
    }

    std::string server;
    // To be run in this order, which is that of the sections: a database's tables are created by
    // an earlier step than the one that fills them.
    std::vector<Step> steps;

private:
    // Server, user and master database sections can stand before any [database]; the last four
    // kinds work on the current one. An unknown kind is reported first, so a misspelt section is
    // not mistaken for a missing database.
    void Read(const Section& s, bool first) {
        const std::string& kind = s.words[0];
        if (kind == "server") return Server(s, first);
        if (kind == "database") return Database(s);
        if (kind == "user") return User(s);
        if (kind == "bopdatabase") return BopDatabase(s);
        if (kind == "bopdata") return BopData(s);
        if (kind == "bopemployee") return BopEmployee(s);
        if (kind == "bopdependent") return BopDependent(s);
        if (kind == "master") return MasterEntry(s);
        if (kind != "data" && kind != "table" && kind != "row" && kind != "notice")
            Fail(s.head, "unknown section [" + kind + "]");
        if (m_database.empty()) Fail(s.head, "a [database] section must come first");
        if (kind == "data") return Data(s);
        if (kind == "table") return Table(s);
        if (kind == "row") return Row(s);
        Notice(s);
    }

    // Each step names its section when it fails.
    void Add(const Line& head, std::function<void(dataserver::Admin&)> step) {
        // The line and the step are held by value, as the sections they come from are gone once
        // the constructor returns.
        steps.push_back([head, step = std::move(step)](dataserver::Admin& admin) {
            try {
                step(admin);
            } catch (const std::exception& e) {
                Fail(head, e.what());
            }
        });
    }

    void Server(const Section& s, bool first) {
        if (!first) Fail(s.head, "only one [server] section");
        server = s.words[1];
        if (!dataserver::IsEntryName(server)) Fail(s.head, "not a data server name: \"" + server + "\"");
        for (const auto& [name, e] : Entries(s, {dataserver::kOpenAccess, dataserver::kAuthApplicable,
                                                 dataserver::kMaskIndividualNumber})) {
            int64_t value = Number<int32_t>(e.line, e.value, "a 32-bit integer");
            // Each setting is a step of its own, so a failure names the setting's line instead of
            // the section's. The name is copied because the map of entries ends with this loop.
            Add(e.line, [setting = name, value](dataserver::Admin& a) { a.SetSetting(setting, value); });
        }
    }

    // Makes its database the current one: the data, table, row and notice sections that follow
    // belong to it until the next [database].
    void Database(const Section& s) {
        if (s.words.size() != 3) Fail(s.head, "expected [database <name> <connection name>]");
        const std::string name = s.words[1], connect = s.words[2];
        if (!dataserver::IsEntryName(connect)) Fail(s.head, "not a connection name: \"" + connect + "\"");
        if (!m_databases.insert(name).second) Fail(s.head, "database " + name + " is given twice");
        if (!m_connects.insert(connect).second) Fail(s.head, "connection name " + connect + " is given twice");
        auto kv = Entries(s, {"Secure", "SecureTypeNo", "SecureText", "DataAuthentication", "Owner", "OwnerPassword"});
        auto get = [&](const char* key) { return kv.count(key) ? kv.at(key).value : std::string(); };
        // A missing flag is false, but one written without a value fails in FlagOf.
        auto flag = [&](const char* key) { return kv.count(key) && FlagOf(kv.at(key).line, kv.at(key).value); };
        const bool secure = flag("Secure"), authentication = flag("DataAuthentication");
        const int32_t typeNo = kv.count("SecureTypeNo") ? Number<int32_t>(kv.at("SecureTypeNo").line,
                                                                          get("SecureTypeNo"), "a 32-bit integer")
                                                        : 0;
        const std::string text = get("SecureText"), owner = get("Owner"), password = get("OwnerPassword");
        // The step below sets an owner only when there is a name, so a password alone would be
        // dropped without a word.
        if (owner.empty() && kv.count("OwnerPassword")) Fail(kv.at("OwnerPassword").line, "OwnerPassword needs Owner");
        m_database = name;
        Add(s.head, [=](dataserver::Admin& a) {
            a.AddDatabase(name, connect);
            auto db = a.OpenDatabase(name);
            // Each table of the product is created, also those the fixture does not fill, so later
            // steps can insert into any of them.
            for (const DbTableDef& t : QvDatabaseTables()) db->ExecScript(DbCreateTableSql(t));
            a.SetSecureDatabase(name, secure, typeNo, text);
            a.SetDataAuthentication(name, authentication);
            if (!owner.empty()) a.SetDatabaseOwner(name, owner, password);
        });
    }

    void User(const Section& s) {
        if (s.words.size() != 2) Fail(s.head, "expected [user <name>]");
        const std::string name = s.words[1];
        if (!m_users.insert(name).second) Fail(s.head, "user " + name + " is given twice");
        auto kv = Entries(s, {"AllData", "ViewIndividualNumber", "Rights", "Password"});
        const bool all = kv.count("AllData") && FlagOf(kv.at("AllData").line, kv.at("AllData").value);
        const bool view = kv.count("ViewIndividualNumber") &&
                          FlagOf(kv.at("ViewIndividualNumber").line, kv.at("ViewIndividualNumber").value);
        std::vector<int32_t> rights;
        if (kv.count("Rights")) {
            const Entry& e = kv.at("Rights");
            std::istringstream list(e.value);
            for (std::string k; std::getline(list, k, ',');) {
                // Empty items are skipped: "1, 2,,3" gives the keys 1, 2 and 3.
                if (Trim(k).empty()) continue;
                if (m_database.empty()) Fail(e.line, "rights need a [database] section before");
                rights.push_back(DataKeyOf(e.line, Trim(k)));
            }
        }
        // The rights go to the database that is current at this section. As a user can be given
        // only once, all of a user's rights lie in that one database.
        const std::string database = m_database;
        const std::string password = kv.count("Password") ? kv.at("Password").value : "";
        Add(s.head, [=](dataserver::Admin& a) {
            a.AddUser(name, all, view);
            // A password that is missing and one that is empty are treated alike: none is set.
            if (!password.empty()) a.SetUserPassword(name, password);
            for (int32_t key : rights) a.GrantRight(name, database, key);
        });
    }

    void Data(const Section& s) {
        if (s.words.size() != 2) Fail(s.head, "expected [data <Y7DataKey>]");
        const int32_t key = DataKeyOf(s.head, s.words[1]);
        // The key is paired with the database, so two databases may both hold data 1. The line is
        // kept to name the first place in the message.
        auto [it, added] = m_dataKeys.emplace(std::make_pair(m_database, key), s.head);
        if (!added) Fail(s.head, "data " + s.words[1] + " is already given at " + Where(it->second));
        std::map<std::string, std::string> fields;
        std::set<const DbColumnDef*> given;
        std::string password;
        for (const auto& [name, e] : Entries(s, {})) {
            // Password is not looked up as a column; it goes through SetDataPassword once the data
            // has been added.
            if (name == "Password") {
                password = e.value;
                continue;
            }
            // A column may belong to either of two tables; the first is searched before the
            // second.
            const DbColumnDef* c = ZarnDTMCmDataManageTable().FindColumn(name);
            if (!c) c = ZarnDTMQvDataManageTable().FindColumn(name);
            if (!c) Fail(e.line, "the data list has no column \"" + name + "\"");
            if (DbNameEquals(c->name, "Y7DataKey")) Fail(e.line, "the data key is given in the section line");
            // Entries compares names as written, so a column found under two spellings would pass
            // it; the column's definition is compared here instead.
            if (!given.insert(c).second) Fail(e.line, c->name + " is given twice");
            // The value of an encoded column is passed on without this check; the others must
            // parse as their column's type.
            if (!ZarnDTMIsEncodedColumn(c->name)) CheckValue(e.line, *c, e.value);
            if (DbNameEquals(c->name, "HojinKojinKubun") && e.value != "1" && e.value != "2")
                Fail(e.line, "HojinKojinKubun is 1 (corporation) or 2 (individual): \"" + e.value + "\"");
            fields[name] = e.value;
        }
        const std::string database = m_database;
        Add(s.head, [=](dataserver::Admin& a) {
            a.AddData(database, key, fields);
            if (!password.empty()) a.SetDataPassword(database, key, password);
        });
    }

    // The platform's master database: a business database and its businesses.
    void BopDatabase(const Section& s) {
        if (s.words.size() != 2) Fail(s.head, "expected [bopdatabase <id>]");
        const std::string id = s.words[1];
        if (!m_bopDatabases.insert(id).second) Fail(s.head, "business database " + id + " is given twice");
        const auto fields = MasterFields(s, ZarnCMDBopDatabaseTable(), {"DatabaseId"});
        Add(s.head, [=](dataserver::Admin& a) { a.AddBopDatabase(id, fields); });
    }

    void BopData(const Section& s) {
        if (s.words.size() != 3) Fail(s.head, "expected [bopdata <database id> <business code>]");
        const std::string id = s.words[1], code = s.words[2];
        // The business database has to stand earlier in the fixture, because the steps run in the
        // order of the sections.
        if (!m_bopDatabases.count(id)) Fail(s.head, "no [bopdatabase " + id + "] before");
        // The pair is what must be unique, so the same business code may appear in two business
        // databases.
        if (!m_bopData.insert({id, code}).second) Fail(s.head, "business " + code + " is given twice in " + id);
        const auto fields = MasterFields(s, ZarnCMDBopBusinessTable(), {"DatabaseId", "KomonsakiCode"});
        Add(s.head, [=](dataserver::Admin& a) { a.AddBopData(id, code, fields); });
    }

    // An employee of a business in the master database, and a dependent of it.
    void BopEmployee(const Section& s) {
        if (s.words.size() != 3) Fail(s.head, "expected [bopemployee <business code> <employee code>]");
        const std::string business = s.words[1], employee = s.words[2];
        if (!m_bopEmployees.insert({business, employee}).second)
            Fail(s.head, "employee " + employee + " is given twice for " + business);
        const auto fields = MasterFields(s, ZarnCMDEmployeeTable(), {"KomonsakiCode", "EmployeeCode"});
        Add(s.head, [=](dataserver::Admin& a) { a.AddBopEmployee(business, employee, fields); });
    }

    void BopDependent(const Section& s) {
        if (s.words.size() != 3) Fail(s.head, "expected [bopdependent <business code> <employee code>]");
        const std::string business = s.words[1], employee = s.words[2];
        // The employee must come first. The section itself may be repeated, once for each
        // dependent of the same employee.
        if (!m_bopEmployees.count({business, employee}))
            Fail(s.head, "no [bopemployee " + business + " " + employee + "] before");
        const auto fields =
            MasterFields(s, ZarnCMDEmployeeDependentTable(), {"KomonsakiCode", "EmployeeCode", "SeqNo"});
        Add(s.head, [=](dataserver::Admin& a) { a.AddBopEmployeeDependent(business, employee, fields); });
    }

    // An entry of a lookup table of the master database.
    void MasterEntry(const Section& s) {
        if (s.words.size() != 2) Fail(s.head, "expected [master <lookup table>]");
        const DbTableDef* table = dataserver::Admin::FindLookupTable(s.words[1]);
        if (!table) Fail(s.head, "the master database has no lookup table " + s.words[1]);
        // No key columns are excluded here, as the section line gives only the table; each column
        // may be written as an entry.
        const auto fields = MasterFields(s, *table, {});
        const std::string name = table->name;
        Add(s.head, [=](dataserver::Admin& a) { a.AddMasterEntry(name, fields); });
    }

    // "Column = value" lines over a master table; the key columns come from the section line.
    static std::map<std::string, std::string> MasterFields(const Section& s, const DbTableDef& table,
                                                           const std::set<std::string>& keys) {
        std::map<std::string, std::string> fields;
        for (const auto& [name, e] : Entries(s, {})) {
            const DbColumnDef* c = table.FindColumn(name);
            // A key column is refused like an unknown one. For a dependent that includes SeqNo, so
            // a fixture cannot choose it.
            if (!c || keys.count(c->name)) Fail(e.line, "unknown name \"" + name + "\" in [" + s.words[0] + "]");
            // Quotes are taken off as in a table cell, but NULL does not exist here: a missing
            // value and '' both become the empty text.
            const std::string value = CellValue(e.value).value_or("");
            if (c->type != DbType::Text && !value.empty()) CheckValue(e.line, *c, value);
            fields[c->name] = value;
        }
        return fields;
    }

    void Notice(const Section& s) {
        if (s.words.size() != 1) Fail(s.head, "expected [notice]");
        std::vector<std::string> codes;
        // Each body line is one code, blanks inside it included.
        for (const Line& l : s.body) codes.push_back(l.text);
        const std::string database = m_database;
        Add(s.head, [=](dataserver::Admin& a) {
            for (const auto& code : codes) a.AddDataNotice(database, code);
        });
    }

    void Table(const Section& s) {
        if (s.words.size() != 2) Fail(s.head, "expected [table <name>]");
        const DbTableDef* table = QvFindDatabaseTable(s.words[1]);
        if (!table) Fail(s.head, "no source table " + s.words[1] + " (add it to dataset/SourceTables.cpp)");
        // A section without a body adds no step, and its table stays as the [database] step
        // created it.
        if (s.body.empty()) return;
        std::vector<const DbColumnDef*> cols;
        // The first body line names the columns and each later one is a row. An empty heading cell
        // has no name and fails like an unknown column.
        for (const auto& name : Cells(s.body[0].text)) {
            const DbColumnDef* c = name ? table->FindColumn(*name) : nullptr;
            if (!c) Fail(s.body[0], table->name + " has no column " + name.value_or("(empty)"));
            for (const DbColumnDef* before : cols)
                if (before == c) Fail(s.body[0], "column " + c->name + " is given twice");
            cols.push_back(c);
        }
        std::vector<std::vector<zarndb::Value>> rows;
        for (size_t r = 1; r < s.body.size(); ++r) {
            const Line& l = s.body[r];
            auto cells = Cells(l.text);
            // The counts must agree before cells are matched to columns by position. Under two
            // columns "a|" is complete, its second cell being NULL.
            if (cells.size() != cols.size())
                Fail(l, std::to_string(cells.size()) + " cells for " + std::to_string(cols.size()) + " columns");
            std::vector<zarndb::Value> row;
            for (size_t i = 0; i < cells.size(); ++i) {
                // An empty cell is NULL and '' is the empty text, whatever the column's type; only
                // other texts go through CheckValue.
                if (!cells[i]) row.emplace_back(std::monostate{});
                else if (cells[i]->empty()) row.emplace_back(std::string());
                else row.push_back(CheckValue(l, *cols[i], *cells[i]));
            }
            CheckProfileRow(l, *table, cols, row);
            rows.push_back(std::move(row));
        }
        Insert(s.head, *table, cols, rows);
    }

    // One row given as "Column = value" lines, for the wide tables.
    void Row(const Section& s) {
        if (s.words.size() != 2) Fail(s.head, "expected [row <name>]");
        const DbTableDef* table = QvFindDatabaseTable(s.words[1]);
        if (!table) Fail(s.head, "no source table " + s.words[1] + " (add it to dataset/SourceTables.cpp)");
        std::vector<const DbColumnDef*> cols;
        std::vector<zarndb::Value> row;
        // Entries come sorted by name, so the columns do as well. cols and row grow together,
        // which keeps each value at its column's index.
        for (const auto& [name, e] : Entries(s, {})) {
            const DbColumnDef* c = table->FindColumn(name);
            if (!c) Fail(e.line, table->name + " has no column " + name);
            for (const DbColumnDef* before : cols)
                if (before == c) Fail(e.line, "column " + c->name + " is given twice");
            cols.push_back(c);
            const std::optional<std::string> value = CellValue(e.value);
            if (!value) row.emplace_back(std::monostate{});
            else if (value->empty()) row.emplace_back(std::string());
            else row.push_back(CheckValue(e.line, *c, *value));
        }
        if (cols.empty()) Fail(s.head, "a [row] needs at least one column");
        CheckProfileRow(s.head, *table, cols, row);
        Insert(s.head, *table, cols, {row});
    }

    // The data set reads one profile row per data key: a second one, or one
    // without a key, would be data it never reads.
    void CheckProfileRow(const Line& l, const DbTableDef& table, const std::vector<const DbColumnDef*>& cols,
                         const std::vector<zarndb::Value>& row) {
        if (!DbNameEquals(table.name, "QvKanyosaki")) return;
        const int64_t* key = nullptr;
        // get_if gives null for a NULL or a text, so a key column that is left empty counts as
        // missing too.
        for (size_t i = 0; i < cols.size(); ++i)
            if (DbNameEquals(cols[i]->name, "Y7DataKey")) key = std::get_if<int64_t>(&row[i]);
        if (!key) Fail(l, "a QvKanyosaki row needs its Y7DataKey");
        // [table] and [row] sections share this record, so a second row is found whichever of the
        // two forms gave the first.
        auto [it, added] = m_profileRows.emplace(std::make_pair(m_database, *key), l);
        if (!added)
            Fail(l, "a QvKanyosaki row for data key " + std::to_string(*key) + " is already given at " +
                        Where(it->second));
    }

    void Insert(const Line& head, const DbTableDef& table, const std::vector<const DbColumnDef*>& cols,
                const std::vector<std::vector<zarndb::Value>>& rows) {
        std::string names, marks;
        // Names and marks are built side by side, so the count of marks matches the columns: two
        // columns give "?, ?". The values themselves are bound and do not enter the SQL text.
        for (size_t i = 0; i < cols.size(); ++i) {
            names += (i ? ", " : "") + zarndb::QuoteName(cols[i]->name);
            marks += i ? ", ?" : "?";
        }
        const std::string sql = "INSERT INTO " + zarndb::QuoteName(table.name) + " (" + names + ") VALUES (" +
                                marks + ")";
        const std::string database = m_database;
        // The step copies the statement, the database name and the rows, as the caller's are gone
        // by the time it runs.
        Add(head, [=](dataserver::Admin& a) {
            auto db = a.OpenDatabase(database);
            // All rows of a section go in under one transaction, so a row that the database
            // refuses leaves none of its section behind.
            db->Begin();
            try {
                for (const auto& row : rows) db->Exec(sql, row);
                db->Commit();
            } catch (...) {
                zarndb::RollbackAfterError(*db);
                // The error is thrown on after the rollback so that the wrapper from Add can name
                // the section.
                throw;
            }
        });
    }

    // Turns a parser's error into one that names the fixture line, while the fixture is still
    // being checked.
    static zarndb::Value CheckValue(const Line& l, const DbColumnDef& c, const std::string& text) {
        try {
            return dataserver::ParseFieldValue(c, text);
        } catch (const std::exception& e) {
            Fail(l, e.what());
        }
    }

    // Empty until the first [database], which is how sections that need one notice that it is
    // missing. Steps copy it, as its value changes while later sections are read.
    std::string m_database;  // the current [database]
    std::set<std::string> m_databases, m_connects, m_users, m_bopDatabases;
    std::set<std::pair<std::string, std::string>> m_bopData;
    std::set<std::pair<std::string, std::string>> m_bopEmployees;
    std::map<std::pair<std::string, int32_t>, Line> m_dataKeys;
    std::map<std::pair<std::string, int64_t>, Line> m_profileRows;  // by database and data key
};

}  // namespace

// Reads the fixture with its includes but looks only at the first kept line, so a fixture with
// mistakes further down still gives its name.
std::string FixtureServerName(const std::filesystem::path& fixture) {
    std::vector<Line> lines;
    ReadLines(fixture, nullptr, lines, 0);
    std::vector<std::string> w;
    // The size test makes sure that something stands between the brackets; otherwise the list of
    // words stays empty and the check below fails.
    if (!lines.empty() && lines[0].text.size() > 2 && lines[0].text.front() == '[' && lines[0].text.back() == ']')
        w = Words(lines[0].text.substr(1, lines[0].text.size() - 2));
    if (w.size() != 2 || w[0] != "server")
        throw std::runtime_error(fixture.string() + ": the fixture starts with [server <name>]");
    return w[1];
}

// The steps are prepared and dropped without being run, so no server is made or changed.
std::string CheckFixture(const std::filesystem::path& fixture) { return Fixture(fixture).server; }

std::string BuildDataServerFromFixture(const std::filesystem::path& fixture) {
    // This comes before the build is opened, so a faulty fixture throws while there is nothing to
    // undo.
    Fixture checked(fixture);
    dataserver::ServerBuild build(checked.server);
    {
        // The inner block ends the Admin before Commit, so it is no longer in use when the new
        // server is swapped in.
        dataserver::Admin admin(build);
        for (const Step& step : checked.steps) step(admin);
    }
    // Reached only when each step has succeeded; a step that throws leaves the function before
    // this line, and the build is not committed.
    build.Commit();
    return checked.server;
}
