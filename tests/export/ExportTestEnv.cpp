// Reading an export file back for the tests: bytes, lines, CP932 and the XML tree.
#include "tests/export/ExportTestEnv.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>

namespace qvtest {

// Returns the first child of that name in document order, or null; `All` gives the repeated ones.
// The pointer points into `children`, so it is valid only while this tree lives and its children
// stay put.
const XmlNode* XmlNode::Find(const std::string& child) const {
    for (const XmlNode& c : children)
        if (c.name == child) return &c;
    return nullptr;
}

// A missing child records a non-fatal failure and yields one shared empty node, so a chain of
// lookups runs on without a null check, each further step failing on its own. A found child is a
// reference into this tree.
const XmlNode& XmlNode::operator[](const std::string& child) const {
    static const XmlNode none;
    const XmlNode* found = Find(child);
    if (!found) ADD_FAILURE() << "no element " << child << " in " << name;
    return found ? *found : none;
}

std::vector<const XmlNode*> XmlNode::All(const std::string& child) const {
    std::vector<const XmlNode*> all;
    for (const XmlNode& c : children)
        if (c.name == child) all.push_back(&c);
    return all;
}

std::vector<std::string> XmlNode::ChildNames() const {
    std::vector<std::string> names;
    for (const XmlNode& c : children) names.push_back(c.name);
    return names;
}

namespace {

// libxml2 gives a null pointer for absent content, from which a std::string must not be built.
std::string Str(const xmlChar* s) { return s ? reinterpret_cast<const char*>(s) : ""; }

// Copies the element and, by recursion, everything below it into plain strings, so the result no
// longer depends on the libxml2 document.
XmlNode Convert(xmlNodePtr element) {
    XmlNode node;
    node.name = Str(element->name);
    for (xmlAttrPtr a = element->properties; a; a = a->next) {
        // The content comes back as a newly allocated string that the caller owns: copied first,
        // then released with `xmlFree`.
        xmlChar* value = xmlNodeGetContent(reinterpret_cast<xmlNodePtr>(a));
        node.attrs[Str(a->name)] = Str(value);
        xmlFree(value);
    }
    for (xmlNodePtr c = element->children; c; c = c->next) {
        if (c->type == XML_ELEMENT_NODE) {
            node.children.push_back(Convert(c));
        } else if (c->type == XML_TEXT_NODE || c->type == XML_CDATA_SECTION_NODE) {
            // Appended, because one element's text may be split over several text and CDATA nodes.
            node.text += Str(c->content);
        }
    }
    // Only leaf elements hold text; the layout between elements is not part of it.
    if (!node.children.empty()) node.text.clear();
    return node;
}

}  // namespace

// The byte checks come first and only record failures; text that cannot be converted or parsed
// gives an empty node, on which later lookups fail in turn.
XmlNode ReadExport(const std::filesystem::path& path) {
    const std::string bytes = ReadFileText(path);
    const std::string declaration = "<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>\r\n";
    EXPECT_EQ(bytes.substr(0, declaration.size()), declaration);
    EXPECT_TRUE(bytes.size() >= 2 && bytes.substr(bytes.size() - 2) == "\r\n") << "the last line ends CR LF";
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\n' && (i == 0 || bytes[i - 1] != '\r')) {
            ADD_FAILURE() << "a line ends without CR at byte " << i;
            break;
        }
    }
    std::string utf8;
    try {
        utf8 = sjis::FromCp932(bytes);
    } catch (const sjis::ConversionError& e) {
        ADD_FAILURE() << "not CP932: " << e.what();
        return {};
    }
    // The text is UTF-8 by now while its declaration still says Shift_JIS; the encoding passed
    // here takes precedence over the declaration.
    xmlDocPtr doc = xmlReadMemory(utf8.data(), static_cast<int>(utf8.size()), nullptr, "UTF-8",
                                  XML_PARSE_NONET | XML_PARSE_NOBLANKS);
    if (!doc) {
        ADD_FAILURE() << "not well-formed XML: " << path;
        return {};
    }
    XmlNode root = Convert(xmlDocGetRootElement(doc));
    xmlFreeDoc(doc);
    return root;
}

namespace {

const std::string kGoldenFolder = std::string(QV_SOURCE_DIR) + "/tests/fixtures/export/";

// Compares bytes with a golden file, or with QV_UPDATE_GOLDEN=1 writes them;
// a difference names the first line that differs, shown by `show`.
void CompareGolden(const std::string& bytes, const std::string& name,
                   const std::function<std::string(const std::string& got, const std::string& want)>& show) {
    const std::string golden = kGoldenFolder + name;
    // Only the variable's presence counts, whatever its value; nothing is compared in that case.
    if (std::getenv("QV_UPDATE_GOLDEN")) {
        std::ofstream(golden, std::ios::binary) << bytes;
        return;
    }
    const std::string want = ReadFileText(golden);
    if (bytes == want) return;
    // `at` ends on the first differing byte, or at the shorter length when one text begins the
    // other. For "a\nbc\n" against "a\nbd\n" it is 3, and one newline passed makes `line` 2.
    std::size_t line = 1, at = 0;
    while (at < bytes.size() && at < want.size() && bytes[at] == want[at]) line += bytes[at++] == '\n';
    auto lineAt = [](const std::string& text, std::size_t pos) {
        // Searches from before `pos`, so a newline standing at `pos` itself ends the line shown
        // instead of starting the next.
        const std::size_t from = text.rfind('\n', pos == 0 ? 0 : pos - 1);
        const std::size_t start = from == std::string::npos || pos == 0 ? 0 : from + 1;
        const std::size_t end = text.find('\n', start);
        std::string raw = text.substr(start, (end == std::string::npos ? text.size() : end) - start);
        if (!raw.empty() && raw.back() == '\r') raw.pop_back();
        return raw;
    };
    ADD_FAILURE() << "the export differs from tests/fixtures/export/" << name << " at line " << line << ":\n"
                  << show(lineAt(bytes, at), lineAt(want, at)) << "\n(QV_UPDATE_GOLDEN=1 rewrites it for review)";
}

// Keeps a line that is not valid CP932 from replacing the failure message with an exception.
std::string FromCp932OrRaw(const std::string& raw) {
    try {
        return sjis::FromCp932(raw);
    } catch (const sjis::ConversionError&) {
        return raw;
    }
}

// The non-empty leaf values of a row element, each as its name without the
// row's own prefix ("TEIGAKU_MEISAI_19_0700" in "TEIGAKU_MEISAI_19" is 0700).
void AppendCells(const XmlNode& node, const std::string& path, std::string& out) {
    std::string here = path.empty() ? node.name : path + "/" + node.name;
    for (const auto& [key, value] : node.attrs) here += "[" + key + "=" + value + "]";
    // A row is an element that has children, all of them leaves. Other elements only pass their
    // path down, so a leaf beside nested elements adds no line.
    const bool isRow = !node.children.empty() && std::all_of(node.children.begin(), node.children.end(),
                                                             [](const XmlNode& c) { return c.children.empty(); });
    if (!isRow) {
        for (const XmlNode& child : node.children) AppendCells(child, here, out);
        return;
    }
    // Written even when every cell is empty, so the golden text still shows that the row exists.
    out += here;
    const std::string prefix = node.name + "_";
    for (const XmlNode& cell : node.children) {
        if (cell.text.empty()) continue;
        const bool own = cell.name.compare(0, prefix.size(), prefix) == 0;
        out += " | " + (own ? cell.name.substr(prefix.size()) : cell.name) + "=" + cell.text;
    }
    out += "\n";
}

}  // namespace

// The program version is masked before comparing or rewriting, so a new version leaves the golden
// file valid. The file must contain that element.
void ExpectGolden(const std::filesystem::path& file, const std::string& name) {
    std::string bytes = ReadFileText(file);
    const std::string open = "<CONNECTEDPROGRAMVER>", close = "</CONNECTEDPROGRAMVER>";
    const std::size_t from = bytes.find(open) + open.size();
    bytes.replace(from, bytes.find(close) - from, "(version)");
    CompareGolden(bytes, name, [](const std::string& got, const std::string& want) {
        return "  got:  " + FromCp932OrRaw(got) + "\n  want: " + FromCp932OrRaw(want);
    });
}

// Starts with an empty path, so lines begin at the block's name and not at `data`'s own.
std::string CellLines(const XmlNode& data) {
    std::string out;
    for (const XmlNode& block : data.children) AppendCells(block, "", out);
    return out;
}

void ExpectGoldenCells(const std::string& lines, const std::string& name) {
    CompareGolden(lines, name, [](const std::string& got, const std::string& want) {
        // The row, then its first cell that differs.
        auto words = [](const std::string& line) {
            std::vector<std::string> w;
            const std::string bar = " | ";
            std::size_t at = 0;
            // The last word ends at the line's size, which puts `at` past it and stops the loop;
            // even an empty line gives one word.
            while (at <= line.size()) {
                const std::size_t end = std::min(line.find(bar, at), line.size());
                w.push_back(line.substr(at, end - at));
                at = end + bar.size();
            }
            return w;
        };
        const std::vector<std::string> g = words(got), w = words(want);
        std::size_t i = 0;
        while (i < g.size() && i < w.size() && g[i] == w[i]) ++i;
        // For "R | 0100=a | 0200=5" against "R | 0100=a | 0300=7" this shows row R, got 0200=5,
        // want 0300=7.
        return "  row:  " + (w.empty() ? std::string() : w[0]) + "\n  got:  " + (i < g.size() ? g[i] : "(nothing)") +
               "\n  want: " + (i < w.size() ? w[i] : "(nothing)");
    });
}

std::vector<std::string> FilesIn(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
    // Directory iteration has no fixed order; sorting lets tests compare with a literal list.
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace qvtest
