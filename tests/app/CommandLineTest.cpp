#include "app/DLDivString.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "app/QV72toWZ56App.h"

namespace {

struct SplitCase {
    const char* text;
    int result;
    std::vector<std::string> parts;
};

TEST(CommandLineSplit, TableOfLines) {
    const SplitCase cases[] = {
        {"", 1, {}},
        {"a", 1, {"a"}},
        {"a,b,c", 1, {"a", "b", "c"}},
        {",a,,b,", 1, {"", "a", "", "b"}},  // empty fields count; a trailing delimiter adds none
        {",", 1, {""}},
        {",,", 1, {"", ""}},
        {"\"a,b\",c", 1, {"a,b", "c"}},                    // a quoted field holds the delimiter
        {"\"say \"\"hi\"\"\",x", 1, {"say \"hi\"", "x"}},  // doubled quotes stand for one
        {"\"\"\"\"", 1, {"\""}},
        {"\"\",x", 1, {"", "x"}},              // an empty quoted field
        {"\"ab\"cd,e", 1, {"abcd", "e"}},      // text after the closing quote joins the part
        {"ab\"cd\",e", 1, {"ab\"cd\"", "e"}},  // a quote inside an unquoted part is plain
        {"a,\"b", 0, {"a"}},                   // unclosed: 0, earlier parts stay
        {"\"ab\"\"", 0, {}},
        {"\"1,2,3\"", 1, {"1,2,3"}},  // a whole line in quotes is one field
        {"東京,\"大阪,京都\"", 1, {"東京", "大阪,京都"}},
    };
    for (const SplitCase& c : cases) {
        CDLDivString split;
        EXPECT_EQ(split.Divide(c.text, ","), c.result) << c.text;
        ASSERT_EQ(split.GetCount(), static_cast<int>(c.parts.size())) << c.text;
        for (size_t i = 0; i < c.parts.size(); ++i) EXPECT_EQ(split.GetAt(static_cast<int>(i)), c.parts[i]) << c.text;
    }
}

TEST(CommandLineSplit, IndexOutsideTheListIsRefused) {
    CDLDivString split;
    split.Divide("a,b", ",");
    EXPECT_THROW(split.GetAt(-1), std::invalid_argument);
    EXPECT_THROW(split.GetAt(2), std::invalid_argument);
    split.Divide("c", ",");  // appends
    EXPECT_EQ(split.GetAt(2), "c");
}

struct LineCase {
    const char* line;
    int analyzed;
    int64_t window;
    uint32_t message;
    int32_t launchMode;
    const char* path;
    int32_t oemMode;
    int32_t session;
    const char* code;
};

TEST(CommandLineAnalysis, SevenOrFourFieldsElseLaunchMode1) {
    const LineCase cases[] = {
        {"", 0, 0, 0, 1, "", 1, 0, ""},
        {"1234,32768,2,/out/data.xml", 1, 1234, 32768, 2, "/out/data.xml", 1, 0, ""},
        {"1234,32768,2,/out/data.xml,2,777,000101", 1, 1234, 32768, 2, "/out/data.xml", 2, 777, "000101"},
        {"1234,32768,2,/out/d.xml,,777,000101", 1, 1234, 32768, 2, "/out/d.xml", 1, 777, "000101"},  // empty OEM: 1
        {"1234,32768,2,/out/d.xml,2,777,", 0, 0, 0, 1, "", 1, 0, ""},  // empty seventh: six parts
        {"1,2,3,4,5", 0, 0, 0, 1, "", 1, 0, ""},
        {"1,2,3,4,5,6", 0, 0, 0, 1, "", 1, 0, ""},
        {"1,2,3,4,5,6,7,8", 0, 0, 0, 1, "", 1, 0, ""},
        {"1,2,2,\"/a,b/x.xml", 0, 0, 0, 1, "", 1, 0, ""},  // unclosed quote
        {"\"1,2,2,/x.xml\"", 0, 0, 0, 1, "", 1, 0, ""},    // one field
        {"1,2,2,\"/a,b/\"\"x\"\".xml\"", 1, 1, 2, 2, "/a,b/\"x\".xml", 1, 0, ""},
        {" +12abc,-5,3,p", 1, 12, static_cast<uint32_t>(-5), 3, "p", 1, 0, ""},  // blanks, signs, stop at letters
        {"hwnd,x,y,p", 1, 0, 0, 0, "p", 1, 0, ""},                               // no digits: 0
        {"99999999999,1,2,p", 1, 99999999999, 1, 2, "p", 1, 0, ""},
    };
    for (const LineCase& c : cases) {
        CQV72toWZ56App app(c.line);
        EXPECT_EQ(app.AnalyzeStartupParam(), c.analyzed) << c.line;
        EXPECT_EQ(app.GetCallerWindow(), c.window) << c.line;
        EXPECT_EQ(app.GetCallerMessage(), c.message) << c.line;
        EXPECT_EQ(app.GetLaunchMode(), c.launchMode) << c.line;
        EXPECT_EQ(app.GetExportPath(), c.path) << c.line;
        EXPECT_EQ(app.GetOEMMode(), c.oemMode) << c.line;
        EXPECT_EQ(app.GetSessionNo(), c.session) << c.line;
        EXPECT_EQ(app.GetSelectCode(), c.code) << c.line;
    }
}

}  // namespace
