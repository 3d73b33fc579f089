// Preparation of definition-file lines: file choice, encoded files, line ends,
// remarks, comments, macros and the sections before the forms.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "formprint/PCCustFile.h"
#include "platform/text/HultStringDecode64.h"
#include "tests/formprint/FormPrintTestUtil.h"

namespace fs = std::filesystem;

namespace {

// Every line the reader delivers after the macro and user sections, with
// the line number after each.
std::vector<std::pair<std::string, int>> ReadAll(CPCCustFile& reader) {
    std::vector<std::pair<std::string, int>> lines;
    std::string line;
    while (reader._getLine(line) == 1) lines.emplace_back(line, reader.GetLineNumber());
    return lines;
}

const char* kHead =
    "/MACROINF\n"
    "$MACRO $BOX3\n"
    "%BOX\n"
    "  POS=0,0,10,10\n"
    "%END\n"
    "$ENDMACRO\n"
    "$MACRO $EMPTY\n"
    "$ENDMACRO\n"
    "$MACRO $BOX3\n"
    "SECOND\n"
    "$ENDMACRO\n"
    "/END\n"
    "/USERINF\n"
    "user one\n"
    "利用者 二\n"
    "/END\n";

}  // namespace

TEST(DefinitionLines, RemarksCommentsAndMacros) {
    qvtest::TempDir dir("def");
    fs::path path = dir.path() / "A.TPT";
    fptest::WriteDefinition(path, std::string(kHead) +
                                      "$REM\n"
                                      "anything\n"
                                      "$ENDREM\n"
                                      " $REM\n"
                                      " ;not a comment\n"
                                      ";a comment\n"
                                      "\n"
                                      "\t  lead=1  \n"
                                      "$BOX3 ignored words\n"
                                      "$EMPTY\n"
                                      "$IF X==1\n"
                                      "last");
    CPCCustFile reader(path.c_str(), nullptr, 0);
    ASSERT_EQ(reader._openFile(), 1);
    ASSERT_EQ(reader._readMacroInf(), 1);
    ASSERT_EQ(reader._readUserInf(), 1);
    EXPECT_EQ(reader.GetUserInf(), (std::vector<std::string>{"user one", "利用者 二"}));
    ASSERT_EQ(reader.GetMacros().size(), 2u);  // the empty macro is dropped
    auto lines = ReadAll(reader);
    std::vector<std::pair<std::string, int>> expected = {
        {"$REM", 20},        // a blank in front: no remark, and no macro of that name
        {";not a comment", 21},
        {"lead=1  ", 24},    // leading blanks go, trailing ones stay
        {"%BOX", 25},        // the first macro of that name, line number unchanged
        {"POS=0,0,10,10", 25},
        {"%END", 25},
        {"$EMPTY", 26},      // no macro of that name is left
        {"$IF X==1", 27},
        {"last", 28},        // a last line without a line end stays whole
    };
    EXPECT_EQ(lines, expected);
}

TEST(DefinitionLines, EncodedFileChosenForAMissingPlainOne) {
    qvtest::TempDir dir("def");
    std::string plain = "/MACROINF\r\n/END\r\n/USERINF\r\n暗号\r\n/END\r\n";
    std::string encoded;
    std::size_t start = 0;
    while (start < plain.size()) {
        std::size_t e = plain.find("\r\n", start);
        encoded += HultBpStringEncode64(sjis::ToCp932(plain.substr(start, e - start))) + "\r\n";
        start = e + 2;
    }
    std::ofstream(dir.path() / "B.TPTX", std::ios::binary) << encoded;
    CPCCustFile reader((dir.path() / "B.TPT").c_str(), nullptr, 0);
    ASSERT_EQ(reader._openFile(), 1);
    EXPECT_TRUE(reader.IsEncoded());
    EXPECT_EQ(reader.GetSelectedPath(), (dir.path() / "B.TPTX").string());
    ASSERT_EQ(reader._readMacroInf(), 1);
    ASSERT_EQ(reader._readUserInf(), 1);
    EXPECT_EQ(reader.GetUserInf(), (std::vector<std::string>{"暗号"}));

    // With both files present the plain one is read as it stands.
    fptest::WriteDefinition(dir.path() / "B.TPT", "/MACROINF\n/END\n/USERINF\nplain\n/END");
    CPCCustFile both((dir.path() / "B.TPT").c_str(), nullptr, 0);
    ASSERT_EQ(both._openFile(), 1);
    EXPECT_FALSE(both.IsEncoded());
    ASSERT_EQ(both._readMacroInf(), 1);
    ASSERT_EQ(both._readUserInf(), 1);
    EXPECT_EQ(both.GetUserInf(), (std::vector<std::string>{"plain"}));

    CPCCustFile none((dir.path() / "C.TPT").c_str(), nullptr, 0);
    EXPECT_EQ(none._openFile(), 14);
}

TEST(DefinitionLines, BrokenLinesAnswer14WithTheirLineNumber) {
    qvtest::TempDir dir("def");
    struct Case {
        std::string name, bytes;
        int macroCode, userCode, line;
    } cases[] = {
        // A line of an encoded file that is not an encoded line.
        {"D.TPTX", HultBpStringEncode64("/MACROINF") + "\r\n" + HultBpStringEncode64("/END") + "\r\n%%%\r\n", 1, 14, 3},
        // Bytes that are not Shift_JIS text.
        {"E.TPT", "/MACROINF\r\n/END\r\n/USERINF\r\n\x81\r\n/END\r\n", 1, 14, 4},
        // A macro line without a name.
        {"F.TPT", "/MACROINF\r\n$MACRO $\r\n/END\r\n", 14, 0, 2},
        // The end of the file inside a macro.
        {"G.TPT", "/MACROINF\r\n$MACRO $ABC\r\nX\r\n", 14, 0, 3},
        // No user section.
        {"H.TPT", "/MACROINF\r\n/END\r\n", 1, 14, 2},
    };
    for (const auto& c : cases) {
        std::ofstream(dir.path() / c.name, std::ios::binary) << c.bytes;
        CPCCustFile reader((dir.path() / c.name).c_str(), nullptr, 0);
        ASSERT_EQ(reader._openFile(), 1) << c.name;
        int r = reader._readMacroInf();
        EXPECT_EQ(r, c.macroCode) << c.name;
        if (r == 1) {
            EXPECT_EQ(reader._readUserInf(), c.userCode) << c.name;
        }
        EXPECT_EQ(reader.GetLineNumber(), c.line) << c.name;
        EXPECT_FALSE(reader.GetErrorText().empty()) << c.name;
    }
}
