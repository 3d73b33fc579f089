#include "app/DLDivString.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>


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
        {",a,,b,", 1, {"", "a", "", "b"}},                 // empty fields count; a trailing delimiter adds none
        {",", 1, {""}},
        {",,", 1, {"", ""}},
        {"\"a,b\",c", 1, {"a,b", "c"}},                    // a quoted field holds the delimiter
        {"\"say \"\"hi\"\"\",x", 1, {"say \"hi\"", "x"}},  // doubled quotes stand for one
        {"\"\"\"\"", 1, {"\""}},
        {"\"\",x", 1, {"", "x"}},                          // an empty quoted field
        {"\"ab\"cd,e", 1, {"abcd", "e"}},                  // text after the closing quote joins the part
        {"ab\"cd\",e", 1, {"ab\"cd\"", "e"}},              // a quote inside an unquoted part is plain
        {"a,\"b", 0, {"a"}},                               // unclosed: 0, earlier parts stay
        {"\"ab\"\"", 0, {}},
        {"\"1,2,3\"", 1, {"1,2,3"}},                       // a whole line in quotes is one field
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

}  // namespace
