/*
 * Checks how an amount is split over three shares written as numerator and denominator texts, and
 * how the calculator tells whether such shares add up to one. The first test calls the free
 * function CalcKeihiAnbunGaku, the second both forms of CSisanCalc::CheckKeihiAnbun, one on a
 * block of texts and one on an asset record. Share sets that stand in both tables tie the two
 * together: where the check answers 0, the split gives three zeros.
 */
#include <gtest/gtest.h>

#include "calc/KeihiAnbun.h"
#include "calc/SisanCalc.h"

namespace {

TEST(KeihiAnbunTest, SharesSplitTheAmountAndTheRestGoesToTheLargest) {
    // The six texts run numerator, denominator for each part in turn. Thirds of 10,000 round down
    // to 3,333 each, 9,999 in all, and the missing 1 goes to the first of the equal parts; with
    // 1/3 and 2/3 it goes to the larger, 6,666 + 1. The text 0.29 must count as exactly 29
    // hundredths: 0.29 * 100 in binary floating point falls just below 29.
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
        // A text beyond what ten characters write plainly (9999999999) is
        // refused as shares that do not add up: 1e17/2e17 is a half.
        {"a share of 1e17 hundredths and more", {{"1e17", "2e17", "0", "1", "0", "1"}}, 10000, {0, 0, 0}},
        {"a negative one", {{"-1e17", "1", "1", "1", "1e17", "1"}}, 10000, {0, 0, 0}},
        {"products that leave 128 bits", {{"1e11", "1e11", "0", "1e11", "0", "1e11"}}, 10000, {0, 0, 0}},
        {"the largest plain text", {{"9999999999", "9999999999", "0", "1", "0", "1"}}, 10000, {10000, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const KEIHIANBUNGAKU g = CalcKeihiAnbunGaku(c.texts, c.amount);
        EXPECT_EQ(g.Hanbaikanrihi, c.parts[0]);
        EXPECT_EQ(g.Seizouhi, c.parts[1]);
        EXPECT_EQ(g.Eigyougaihiyou, c.parts[2]);
    }
}

// The calculator's check of the shares: 1 when they add up to one, on a block
// or on a record's six texts; a missing one is refused with its own trail.
TEST(KeihiAnbunTest, TheCalculatorChecksThatTheSharesAddUp) {
    // Unlike denominators need a common one: 1/2 + 1/3 + 1/6 is 3/6 + 2/6 + 1/6. A share of 0/0
    // counts as nothing beside 1/1, but six empty texts do not add up to one.
    struct {
        KEIHIANBUNTEXTS texts;
        int32_t addsUp;
    } cases[] = {
        {{{"1", "3", "1", "3", "1", "3"}}, 1},     {{{"1", "3", "1", "3", "0", "3"}}, 0},
        {{{"1", "2", "1", "3", "1", "6"}}, 1},     {{{"1", "2", "1", "2", "1", "4"}}, 0},
        {{{"0.29", "1", "0.71", "1", "0", "1"}}, 1}, {{{"1", "1", "0", "0", "0", "0"}}, 1},
        {{{"", "", "", "", "", ""}}, 0},       {{{"1e17", "2e17", "0", "1", "0", "1"}}, 0},
        {{{"9999999999", "9999999999", "0", "1", "0", "1"}}, 1},
    };
    CSisanCalc calc;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.texts.Text[0]) + "/" + c.texts.Text[1] + " " + c.texts.Text[2]);
        EXPECT_EQ(calc.CheckKeihiAnbun(&c.texts), c.addsUp);
        SISANDATA d;
        d.HanbaikanrihiBunsi = c.texts.Text[0];
        d.HanbaikanrihiBunbo = c.texts.Text[1];
        d.SeizougenkaBunsi = c.texts.Text[2];
        d.SeizougenkaBunbo = c.texts.Text[3];
        d.EigyougaihiyouBunsi = c.texts.Text[4];
        d.EigyougaihiyouBunbo = c.texts.Text[5];
        EXPECT_EQ(calc.CheckKeihiAnbun(&d), c.addsUp);
    }
    // Returns the message with the first trail entry; a call that raises nothing yields a text
    // that matches no expectation, so it fails the comparison.
    const auto refusal = [](const auto& call) {
        try {
            call();
        } catch (const CQVException& e) {
            return e.GetMessage() + " " + e.GetTrailItem(0).strClassName + "::" + e.GetTrailItem(0).strMethod;
        }
        return std::string("(nothing raised)");
    };
    // The cast chooses the overload, since a bare nullptr would fit both pointer types; the
    // bracketed suffix in the trail shows which one refused.
    EXPECT_EQ(refusal([&] { calc.CheckKeihiAnbun(static_cast<const KEIHIANBUNTEXTS*>(nullptr)); }),
              "KEIHIANBUN POINTER NULL CSisanCalc::CheckKeihiAnbun() [KEIHIANBUN]");
    EXPECT_EQ(refusal([&] { calc.CheckKeihiAnbun(static_cast<const SISANDATA*>(nullptr)); }),
              "SISANDATA POINTER NULL CSisanCalc::CheckKeihiAnbun() [SISANDATA]");
}

}  // namespace
