// The tag document: its text (CP932, CR LF, escaped, in order) and what it refuses.
#include <gtest/gtest.h>

#include <libxml/parser.h>

#include <string>
#include <thread>
#include <vector>

#include "platform/base/HultErrorInfo.h"
#include "platform/text/Sjis.h"
#include "platform/xml/HultTDC.h"

namespace {

// Collects what the document writes in memory so that tests can compare the exact bytes, and can
// be told to refuse. Write takes a piece whole or not at all: 1 after appending, 0 with the text
// unchanged, so a refused output never holds half a piece.
struct MemoryOutput : CHultTDCOutput {
    std::string text;
    std::size_t failAfter = std::string::npos;  // refuse once this many bytes are taken
    int Write(const char* data, std::size_t size) override {
        // The limit itself can still be reached. With failAfter at 1000 and 990 bytes held, a
        // piece of 10 passes (1000 > 1000 is false) and one of 11 is refused. The default npos is
        // the largest size_t, so in practice nothing is refused.
        if (text.size() + size > failAfter) return 0;
        text.append(data, size);
        return 1;
    }
};

// Reads the last recorded error through a fresh error object, so call it straight after the
// refused call, before another call can record its own.
std::string LastCode() {
    std::string code;
    return HultCreateErrorInfo()->GetErrorCode(code);
}
std::string LastText() {
    std::string text;
    return HultCreateErrorInfo()->GetErrorText(text);
}

// A document with its single REPORT element open, ready for children. The order of the members
// matters: they are destroyed in reverse, so the tags go first, then the document, and last the
// output it was given a pointer to.
struct Doc {
    MemoryOutput out;
    std::unique_ptr<CHultTDCDocument1> doc = HultTDCCreateDocument();
    std::unique_ptr<CHultTDCTag1> root, top;
    Doc() {
        // EXPECT and not ASSERT, because the fatal assertions of gtest return from the function
        // and cannot be used in a constructor.
        EXPECT_EQ(doc->Initialize(&out), 1);
        EXPECT_EQ(doc->GetRootTag(root), 1);
        EXPECT_EQ(root->AddTag("REPORT", top), 1);
    }
};

TEST(TagDocument, WritesCp932LinesWithEscapedValuesInDocumentOrder) {
    Doc d;
    std::unique_ptr<CHultTDCTag1> system, data, row;
    ASSERT_EQ(d.top->AddTag("SYSTEM", system), 1);
    // The full-width brackets are ordinary characters and need no escaping, while the ampersand
    // does. The value also holds characters that pass or fail depending on which Shift_JIS table
    // is used.
    EXPECT_EQ(system->AddTag("NAME", "株式会社＜見本＞ & \"Co\" ～①", HULTTDC_TAGMODE), 1);
    EXPECT_EQ(system->AddTag("EMPTY", "", HULTTDC_TAGMODE), 1);
    ASSERT_EQ(d.top->AddTag("DATA", data), 1);  // closes SYSTEM
    ASSERT_EQ(data->AddTag("ROW", row), 1);
    EXPECT_EQ(row->SetAttr("line", "1"), 1);
    EXPECT_EQ(row->AddTag("V", "a<b>c\r", HULTTDC_TAGMODE), 1);
    ASSERT_EQ(d.doc->Save(), 1);

    const std::string& bytes = d.out.text;
    EXPECT_EQ(bytes.find("<?xml"), std::string::npos) << "no declaration of its own";
    EXPECT_NE(bytes.find("\r\n"), std::string::npos);
    EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n");
    // "～" and "①" stay characters of code page 932, not character references.
    EXPECT_NE(bytes.find("\x81\x60\x87\x40"), std::string::npos);
    // The first numeric reference in the file has to be the &#13; made from the carriage return in
    // V. A reference written for any earlier character would be found first and the two positions
    // would differ.
    EXPECT_EQ(bytes.find("&#"), bytes.find("&#13;"));

    // The bytes carry no declaration, so a parser would take them for UTF-8. They are converted
    // first and the encoding is named to the parser.
    const std::string utf8 = sjis::FromCp932(bytes);
    xmlDocPtr parsed = xmlReadMemory(utf8.data(), static_cast<int>(utf8.size()), nullptr, "UTF-8", XML_PARSE_NONET);
    ASSERT_NE(parsed, nullptr);
    xmlNodePtr report = xmlDocGetRootElement(parsed);
    xmlNodePtr sys = xmlFirstElementChild(report);
    xmlChar* name = xmlNodeGetContent(xmlFirstElementChild(sys));
    EXPECT_STREQ(reinterpret_cast<char*>(name), "株式会社＜見本＞ & \"Co\" ～①");
    // xmlNodeGetContent and xmlGetProp return copies the caller must free, apart from the tree
    // that xmlFreeDoc releases.
    xmlFree(name);
    // DATA is the element after SYSTEM, and ROW its first child. The element functions step over
    // the text nodes that the line breaks and indentation become.
    xmlNodePtr rowNode = xmlFirstElementChild(xmlNextElementSibling(sys));
    xmlChar* line = xmlGetProp(rowNode, reinterpret_cast<const xmlChar*>("line"));
    EXPECT_STREQ(reinterpret_cast<char*>(line), "1");
    xmlFree(line);
    xmlChar* v = xmlNodeGetContent(xmlFirstElementChild(rowNode));
    // An XML parser turns a bare carriage return into a line feed, so this value comes back whole
    // only because it was written as a reference.
    EXPECT_STREQ(reinterpret_cast<char*>(v), "a<b>c\r");
    xmlFree(v);
    xmlFreeDoc(parsed);
}

// A name checked beforehand writes what the name itself writes, for plain
// values and for those that need escaping, converting or a CR LF.
TEST(TagDocument, ANameCheckedOnceWritesAsTheNameDoes) {
    const std::string values[] = {"", "1200000", "a<b>&c\r", "x\ny", "器具及び備品", "＜見本＞ & ～"};
    // Both documents get the same values in the same order and differ only in how the name is
    // passed, so their whole texts can be compared.
    Doc byText, byName;
    const CHultTDCName name("TEIGAKU_0100");
    ASSERT_TRUE(name.IsValid());
    for (const std::string& v : values) {
        EXPECT_EQ(byText.top->AddTag("TEIGAKU_0100", v, HULTTDC_TAGMODE), 1) << v;
        EXPECT_EQ(byName.top->AddTag(name, v, HULTTDC_TAGMODE), 1) << v;
    }
    ASSERT_EQ(byText.doc->Save(), 1);
    ASSERT_EQ(byName.doc->Save(), 1);
    EXPECT_EQ(byName.out.text, byText.out.text);
    EXPECT_NE(byName.out.text.find(" <TEIGAKU_0100>1200000</TEIGAKU_0100>\r\n"), std::string::npos);
    EXPECT_NE(byName.out.text.find("<TEIGAKU_0100>a&lt;b&gt;&amp;c&#13;</TEIGAKU_0100>"), std::string::npos);
    // A line feed in a value becomes the file's own CR LF, whereas the carriage return in the
    // value above became &#13;.
    EXPECT_NE(byName.out.text.find("<TEIGAKU_0100>x\r\ny</TEIGAKU_0100>"), std::string::npos);

    // Escaped text stays in its place between the markup written around it.
    Doc order;
    std::unique_ptr<CHultTDCTag1> row;
    ASSERT_EQ(order.top->AddTag("ROW", row), 1);
    // Attribute values need more escaping than element text: the quote would end the value, and a
    // parser would read a bare tab as a space.
    ASSERT_EQ(row->SetAttr("a", "x\"y\tz"), 1);
    ASSERT_EQ(row->SetAttr("line", "7"), 1);
    ASSERT_EQ(row->AddTag(name, "<1>", HULTTDC_TAGMODE), 1);
    ASSERT_EQ(row->AddTag(name, "2", HULTTDC_TAGMODE), 1);
    ASSERT_EQ(order.doc->Save(), 1);
    // The indent is one space for each level below REPORT: one before ROW, two before its
    // children.
    EXPECT_EQ(order.out.text,
              "<REPORT>\r\n <ROW a=\"x&quot;y&#9;z\" line=\"7\">\r\n  <TEIGAKU_0100>&lt;1&gt;</TEIGAKU_0100>\r\n"
              "  <TEIGAKU_0100>2</TEIGAKU_0100>\r\n </ROW>\r\n</REPORT>\r\n");

    Doc bad;
    // An XML name cannot start with a digit. Making the name object only records that; the refusal
    // and its error code come when the name is used.
    const CHultTDCName invalid("1BAD");
    EXPECT_FALSE(invalid.IsValid());
    EXPECT_EQ(bad.top->AddTag(invalid, "x", HULTTDC_TAGMODE), 0);
    EXPECT_EQ(LastCode(), hulttdc::kBadName);
    EXPECT_EQ(bad.top->AddTag(name, "x", 2), 0);
    EXPECT_EQ(LastCode(), hulttdc::kBadMode);
    // Refused additions do not spoil the document: it still saves, without a trace of them.
    ASSERT_EQ(bad.doc->Save(), 1);
    EXPECT_EQ(bad.out.text.find("1BAD"), std::string::npos);
}

TEST(TagDocument, RefusesValuesTheFileCannotHoldAndWritesNothingOfThem) {
    struct Case {
        std::string value;
        const char* code;
        const char* named;  // a piece of the error text
    };
    // The first literal is split because a hex escape takes every hex digit that follows, and the
    // B would join it. The second has an allowed tab and line feed before U+001F, so the check
    // must go on past them. The heart and the accented e are sound UTF-8 with no place in code
    // page 932, while the byte FF never occurs in UTF-8.
    const Case cases[] = {
        {"A\x01" "B", hulttdc::kBadValue, "U+0001"},
        {"tab\tnewline\nok\x1f", hulttdc::kBadValue, "U+001F"},
        {"株式会社♥", hulttdc::kNotCp932, "♥"},
        {"café", hulttdc::kNotCp932, "é"},
        {"bad \xff byte", hulttdc::kBadValue, "\\xFF"},
    };
    for (const Case& c : cases) {
        Doc d;
        EXPECT_EQ(d.top->AddTag("V", c.value, HULTTDC_TAGMODE), 0) << c.value;
        EXPECT_EQ(LastCode(), c.code) << c.value;
        EXPECT_NE(LastText().find(c.named), std::string::npos) << LastText();
        // The attribute must fail for its value, not with kClosed: the refused child before it has
        // not ended the start tag.
        EXPECT_EQ(d.top->SetAttr("a", c.value), 0);
        EXPECT_EQ(LastCode(), c.code);
        ASSERT_EQ(d.doc->Save(), 1);
        EXPECT_EQ(d.out.text.find("<V"), std::string::npos);
    }
    // Tab, line feed and carriage return are characters XML holds.
    EXPECT_EQ(hulttdc::CheckValue("a\tb\nc\rd"), "");
}

// The text is written in document order, so adding to an element ends whatever was open below it.
// The test walks forward through the tree and tries at each step to go back.
TEST(TagDocument, RefusesAdditionsOutOfDocumentOrder) {
    Doc d;
    std::unique_ptr<CHultTDCTag1> first, second, child, extra;
    ASSERT_EQ(d.top->AddTag("FIRST", first), 1);
    ASSERT_EQ(first->AddTag("CHILD", child), 1);
    EXPECT_EQ(first->SetAttr("late", "1"), 0) << "an attribute after a child";
    EXPECT_EQ(LastCode(), hulttdc::kClosed);
    // Closes FIRST and with it CHILD, so both handles still exist but refuse additions.
    ASSERT_EQ(d.top->AddTag("SECOND", second), 1);
    EXPECT_EQ(first->AddTag("X", "1", HULTTDC_TAGMODE), 0) << "FIRST is closed";
    EXPECT_EQ(child->AddTag("X", extra), 0);
    EXPECT_EQ(d.root->AddTag("OTHER", extra), 0) << "one root element";
    EXPECT_EQ(second->AddTag("1BAD", "x", HULTTDC_TAGMODE), 0);
    EXPECT_EQ(LastCode(), hulttdc::kBadName);
    EXPECT_EQ(second->AddTag("V", "x", 2), 0);
    EXPECT_EQ(LastCode(), hulttdc::kBadMode);
    // The two refusals before this left SECOND open, so a good child is still taken.
    EXPECT_EQ(second->AddTag("V", "x", HULTTDC_TAGMODE), 1);
    ASSERT_EQ(d.doc->Save(), 1);
    EXPECT_EQ(d.top->AddTag("AFTER", extra), 0) << "a saved document takes nothing";
}

TEST(TagDocument, AFailedOutputFailsTheDocument) {
    Doc d;
    d.out.failAfter = 1000;
    std::unique_ptr<CHultTDCTag1> data;
    ASSERT_EQ(d.top->AddTag("DATA", data), 1);
    // The 200 elements come to well over 1000 bytes (at least 12 each), yet every addition
    // succeeds; the refusal first shows at Save.
    for (int i = 0; i < 200; ++i) ASSERT_EQ(data->AddTag("V", std::to_string(i), HULTTDC_TAGMODE), 1);
    EXPECT_EQ(d.doc->Save(), 0);
    EXPECT_EQ(LastCode(), hulttdc::kOutput);
    EXPECT_LE(d.out.text.size(), 1000u);
}

// Rows made apart, each part on a thread of its own, and placed in order
// read as the rows added one by one: the parent's start tag still open for
// attributes, nested and empty elements, escaped, converted and multi-line
// values, an empty part, and a direct child after the parts.
TEST(TagDocument, PartsMadeOnOtherThreadsWriteWhatAddingInPlaceWrites) {
    const std::vector<std::vector<std::string>> rows = {
        {"1200000", "器具及び備品", "a<b>&c\r"}, {}, {"x\ny", "＜見本＞ & ～", ""}, {"2"}};
    // Serves a real element and a part's Parent alike, so both documents are filled by the same
    // calls. A failed ASSERT leaves only this lambda, not the test.
    auto addRow = [](CHultTDCTag1& parent, int line, const std::vector<std::string>& values) {
        std::unique_ptr<CHultTDCTag1> row, empty;
        ASSERT_EQ(parent.AddTag("ROW", row), 1);
        ASSERT_EQ(row->SetAttr("line", std::to_string(line)), 1);
        for (const std::string& v : values) ASSERT_EQ(row->AddTag(CHultTDCName("V"), v, HULTTDC_TAGMODE), 1);
        ASSERT_EQ(row->AddTag("EMPTY", empty), 1);
    };
    Doc direct, byParts;
    std::unique_ptr<CHultTDCTag1> data, partData;
    for (Doc* d : {&direct, &byParts}) {
        std::unique_ptr<CHultTDCTag1>& tag = d == &direct ? data : partData;
        ASSERT_EQ(d->top->AddTag("DATA", tag), 1);
        ASSERT_EQ(tag->SetAttr("kind", "1"), 1);
    }
    for (std::size_t i = 0; i < rows.size(); ++i) addRow(*data, static_cast<int>(i) + 1, rows[i]);
    ASSERT_EQ(data->AddTag("AFTER", "z", HULTTDC_TAGMODE), 1);

    std::vector<std::unique_ptr<CHultTDCPart>> parts;
    // One part more than there are rows: five parts for four rows, of which the fifth is never
    // filled.
    for (std::size_t i = 0; i <= rows.size(); ++i) parts.push_back(std::make_unique<CHultTDCPart>(*partData));
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < rows.size(); ++i)  // the last part stays empty
        threads.emplace_back([&, i] { addRow(*parts[i]->Parent(), static_cast<int>(i) + 1, rows[i]); });
    for (std::thread& t : threads) t.join();
    // The order of these calls decides the order in the file, whichever thread finished first. The
    // parts may be placed only after the joins.
    for (auto& part : parts) ASSERT_EQ(partData->AddPart(*part), 1);
    ASSERT_EQ(partData->AddTag("AFTER", "z", HULTTDC_TAGMODE), 1);

    ASSERT_EQ(direct.doc->Save(), 1);
    ASSERT_EQ(byParts.doc->Save(), 1);
    EXPECT_EQ(byParts.out.text, direct.out.text);
    EXPECT_NE(direct.out.text.find("<DATA kind=\"1\">\r\n  <ROW line=\"1\">"), std::string::npos) << direct.out.text;

    // Before any child: the parent's start tag ends as it would.
    Doc empty;
    std::unique_ptr<CHultTDCTag1> form;
    ASSERT_EQ(empty.top->AddTag("FORM", form), 1);
    CHultTDCPart nothing(*form);
    ASSERT_EQ(form->AddPart(nothing), 1);
    ASSERT_EQ(empty.doc->Save(), 1);
    EXPECT_EQ(empty.out.text, "<REPORT>\r\n <FORM/>\r\n</REPORT>\r\n");
}

// Follows a part through its life: what its Parent refuses, being offered to the wrong element,
// being placed, used again, and coming too late once its element is closed.
TEST(TagDocument, APartRefusesAsItsElementAndGoesOnlyWhereItWasMadeFor) {
    Doc d;
    std::unique_ptr<CHultTDCTag1> data, other;
    ASSERT_EQ(d.top->AddTag("DATA", data), 1);
    CHultTDCPart part(*data);
    EXPECT_EQ(part.Parent()->AddTag("V", "株式会社♥", HULTTDC_TAGMODE), 0);
    EXPECT_EQ(LastCode(), hulttdc::kNotCp932);
    EXPECT_EQ(part.Parent()->AddTag("1BAD", "x", HULTTDC_TAGMODE), 0);
    EXPECT_EQ(LastCode(), hulttdc::kBadName);
    EXPECT_EQ(part.Parent()->SetAttr("a", "1"), 0) << "the element's attributes are its document's";
    ASSERT_EQ(part.Parent()->AddTag("V", "1", HULTTDC_TAGMODE), 1);
    // The refusal must leave the part's content alone, since the same V is placed in DATA just
    // below.
    EXPECT_EQ(d.top->AddPart(part), 0) << "made for another element";
    EXPECT_EQ(LastCode(), hulttdc::kClosed);
    ASSERT_EQ(data->AddPart(part), 1);
    ASSERT_EQ(data->AddPart(part), 1) << "emptied, nothing more";
    ASSERT_EQ(part.Parent()->AddTag("W", "3", HULTTDC_TAGMODE), 1) << "it takes the next children";
    ASSERT_EQ(data->AddPart(part), 1);
    CHultTDCPart late(*data);
    ASSERT_EQ(late.Parent()->AddTag("V", "2", HULTTDC_TAGMODE), 1);
    ASSERT_EQ(d.top->AddTag("OTHER", other), 1);  // closes DATA
    EXPECT_EQ(data->AddPart(late), 0);
    EXPECT_EQ(LastCode(), hulttdc::kClosed);
    ASSERT_EQ(d.doc->Save(), 1);
    // V and W appear once each, although the part was placed three times. The V of the late part,
    // with value 2, is missing.
    EXPECT_EQ(d.out.text, "<REPORT>\r\n <DATA>\r\n  <V>1</V>\r\n  <W>3</W>\r\n </DATA>\r\n <OTHER/>\r\n</REPORT>\r\n");

    // A part too large for the output fails the document.
    Doc full;
    full.out.failAfter = 1000;
    ASSERT_EQ(full.top->AddTag("DATA", data), 1);
    CHultTDCPart big(*data);
    // Children added to a part do not reach the output, so all 100000 succeed. They come to over a
    // million bytes against a limit of 1000, which AddPart runs into.
    for (int i = 0; i < 100000; ++i) ASSERT_EQ(big.Parent()->AddTag("V", std::to_string(i), HULTTDC_TAGMODE), 1);
    EXPECT_EQ(data->AddPart(big), 0);
    EXPECT_EQ(LastCode(), hulttdc::kOutput);
    // The failure stays with the document: a small addition that would fit is refused too, and so
    // is Save.
    EXPECT_EQ(data->AddTag("V", "1", HULTTDC_TAGMODE), 0);
    EXPECT_EQ(full.doc->Save(), 0);
}

}  // namespace
