// Reading an export file back for the tests: bytes, lines, CP932 and the XML tree.
#include "tests/export/ExportTestEnv.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>

namespace qvtest {

const XmlNode* XmlNode::Find(const std::string& child) const {
    for (const XmlNode& c : children)
        if (c.name == child) return &c;
    return nullptr;
}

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

std::string Str(const xmlChar* s) { return s ? reinterpret_cast<const char*>(s) : ""; }

XmlNode Convert(xmlNodePtr element) {
    XmlNode node;
    node.name = Str(element->name);
    for (xmlAttrPtr a = element->properties; a; a = a->next) {
        xmlChar* value = xmlNodeGetContent(reinterpret_cast<xmlNodePtr>(a));
        node.attrs[Str(a->name)] = Str(value);
        xmlFree(value);
    }
    for (xmlNodePtr c = element->children; c; c = c->next) {
        if (c->type == XML_ELEMENT_NODE) {
            node.children.push_back(Convert(c));
        } else if (c->type == XML_TEXT_NODE || c->type == XML_CDATA_SECTION_NODE) {
            node.text += Str(c->content);
        }
    }
    // Only leaf elements hold text; the layout between elements is not part of it.
    if (!node.children.empty()) node.text.clear();
    return node;
}

}  // namespace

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

void ExpectGolden(const std::filesystem::path& file, const std::string& name) {
    std::string bytes = ReadFileText(file);
    const std::string open = "<CONNECTEDPROGRAMVER>", close = "</CONNECTEDPROGRAMVER>";
    const std::size_t from = bytes.find(open) + open.size();
    bytes.replace(from, bytes.find(close) - from, "(version)");
    const std::string golden = std::string(QV_SOURCE_DIR) + "/tests/fixtures/export/" + name;
    if (std::getenv("QV_UPDATE_GOLDEN")) {
        std::ofstream(golden, std::ios::binary) << bytes;
        return;
    }
    const std::string want = ReadFileText(golden);
    if (bytes == want) return;
    // The first line that differs, as text.
    std::size_t line = 1, at = 0;
    while (at < bytes.size() && at < want.size() && bytes[at] == want[at]) line += bytes[at++] == '\n';
    auto lineAt = [](const std::string& text, std::size_t pos) {
        const std::size_t from = text.rfind('\n', pos == 0 ? 0 : pos - 1);
        const std::size_t start = from == std::string::npos || pos == 0 ? 0 : from + 1;
        std::string raw = text.substr(start, text.find('\r', start) - start);
        try {
            return sjis::FromCp932(raw);
        } catch (const sjis::ConversionError&) {
            return raw;
        }
    };
    ADD_FAILURE() << "the export differs from tests/fixtures/export/" << name << " at line " << line << ":\n  got:  "
                  << lineAt(bytes, at) << "\n  want: " << lineAt(want, at)
                  << "\n(QV_UPDATE_GOLDEN=1 rewrites it for review)";
}

std::vector<std::string> FilesIn(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace qvtest
