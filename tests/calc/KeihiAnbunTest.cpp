#include <gtest/gtest.h>

#include "calc/KeihiAnbun.h"

namespace {

TEST(KeihiAnbunTest, SharesSplitTheAmountAndTheRestGoesToTheLargest) {
    struct {
        const char* name;
        KEIHIANBUNTEXTS texts;
        double amount;
        double parts[3];
    } cases[] = {
        {"thirds: the remainder to the first of equal parts",
         {{"1", "3", "1", "3", "1", "3"}},
         10000,
         {3334, 3333, 3333}},
        {"the largest part takes the remainder", {{"1", "3", "2", "3", "0", "3"}}, 10000, {3333, 6667, 0}},
        {"decimal texts in hundredths", {{"0.29", "1", "0.71", "1", "0", "1"}}, 1000, {290, 710, 0}},
        {"common denominators that do not add up", {{"1", "3", "1", "3", "0", "3"}}, 10000, {0, 0, 0}},
        {"fractions that add up to more than one", {{"1", "2", "1", "2", "1", "4"}}, 10000, {0, 0, 0}},
        {"unused shares as 0/0", {{"1", "1", "0", "0", "0", "0"}}, 10000, {10000, 0, 0}},
        {"empty texts", {{"", "", "", "", "", ""}}, 10000, {0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const KEIHIANBUNGAKU g = CalcKeihiAnbunGaku(c.texts, c.amount);
        EXPECT_EQ(g.Hanbaikanrihi, c.parts[0]);
        EXPECT_EQ(g.Seizouhi, c.parts[1]);
        EXPECT_EQ(g.Eigyougaihiyou, c.parts[2]);
    }
}

}  // namespace
