/*
 * Checks the numbers behind the depreciation calculation: the rate look-ups of CSisanCalc by
 * useful life, the choice between the 250% and 200% tables, and the answers for lives outside
 * them. It then covers rounding codes and month-prorated rates. The CalcNumberTest cases need no
 * calculator: they exercise CCalcNumber, its text parser and the rounding functions that turn its
 * exact decimal values back into doubles.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "calc/SisanCalc.h"
#include "foundation/CalcNumber.h"
#include "tests/calc/CalcTestEnv.h"

namespace {

using calctest::W;

// Each row: a useful life and the value of every table at that life, as the
// ordinance's tables print them (rates in thousandths, guarantee rates in
// hundred-thousandths). Lives 0 and 101 show what a look-up answers outside
// the statutory range.
struct LifeRow {
    int32_t life;
    int32_t kyuuTeiritu, kyuuTeigaku, teigaku;
    int32_t teiritu250, kaitei250, hoshou250;
    int32_t teiritu200, kaitei200, hoshou200;
    int32_t zanzonSyonendo, zanzon;
};

// Columns are positional and must follow the LifeRow order. At life 10 the old declining rate 206
// means 0.206 and the guarantee 4448 means 0.04448. Values need not fall steadily with life: the
// 200% guarantee is 1006 at 72 but 1063 at 73.
const LifeRow kRows[] = {
    // life  old DB old SL new SL | 250%: rate revised guarantee | 200%: rate revised guarantee | residual 1st, later
    {0, 0, 0, 0, 0, 1000, 0, 0, 1000, 0, 0, 0},
    {1, 1000, 1000, 1000, 1000, 1000, 0, 1000, 1000, 0, 658, 316},
    {2, 684, 500, 500, 1000, 1000, 0, 1000, 1000, 0, 658, 316},
    {3, 536, 333, 334, 833, 1000, 2789, 667, 1000, 11089, 732, 464},
    {5, 369, 200, 200, 500, 1000, 6249, 400, 500, 10800, 815, 631},
    {6, 319, 166, 167, 417, 500, 5776, 333, 334, 9911, 840, 681},
    {8, 250, 125, 125, 313, 334, 5111, 250, 334, 7909, 875, 750},
    {10, 206, 100, 100, 250, 334, 4448, 200, 250, 6552, 897, 794},
    {15, 142, 66, 67, 167, 200, 3217, 133, 143, 4565, 929, 858},
    {20, 109, 50, 50, 125, 143, 2517, 100, 112, 3486, 945, 891},
    {24, 92, 42, 42, 104, 112, 2157, 83, 84, 2969, 954, 908},
    {34, 66, 30, 30, 74, 77, 1532, 59, 63, 2097, 967, 934},
    {50, 45, 20, 20, 50, 53, 1072, 40, 42, 1440, 977, 955},
    {72, 32, 14, 14, 35, 36, 751, 28, 29, 1006, 984, 968},
    {73, 31, 14, 14, 34, 35, 751, 27, 27, 1063, 984, 969},
    {77, 30, 13, 13, 32, 33, 726, 26, 27, 954, 985, 970},
    {85, 26, 12, 12, 29, 30, 653, 24, 24, 864, 987, 974},
    {93, 25, 11, 11, 27, 27, 615, 22, 22, 790, 987, 975},
    {100, 23, 10, 10, 25, 26, 546, 20, 20, 742, 988, 977},
};

class RateTablesTest : public testing::Test {
protected:
    void SetUp() override { env.Setup(calc); }
    calctest::CalcEnv env;
    CSisanCalc calc;
};

TEST_F(RateTablesTest, EveryTableAtASpreadOfLives) {
    // The last day of the 250% tables and the first day of the 200% tables; the election arguments
    // stay 0 so that the date alone decides.
    const WAREKIDATA before = W(20120331), after = W(20120401);
    for (const LifeRow& r : kRows) {
        SCOPED_TRACE(testing::Message() << "life " << r.life);
        EXPECT_EQ(calc.GetKyuuTeirituShoukyakuritu(r.life), r.kyuuTeiritu);
        EXPECT_EQ(calc.GetKyuuTeigakuShoukyakuritu(r.life), r.kyuuTeigaku);
        EXPECT_EQ(calc.GetTeigakuShoukyakuritu(r.life), r.teigaku);
        EXPECT_EQ(calc.GetTeirituShoukyakuritu(r.life, before, 0, 0), r.teiritu250);
        EXPECT_EQ(calc.GetKaiteiShoukyakuritu(r.life, before, 0, 0), r.kaitei250);
        EXPECT_EQ(calc.GetHoshouritu(r.life, before, 0, 0), r.hoshou250);
        EXPECT_EQ(calc.GetTeirituShoukyakuritu(r.life, after, 0, 0), r.teiritu200);
        EXPECT_EQ(calc.GetKaiteiShoukyakuritu(r.life, after, 0, 0), r.kaitei200);
        EXPECT_EQ(calc.GetHoshouritu(r.life, after, 0, 0), r.hoshou200);
        EXPECT_EQ(calc.GetZanzonrituSyonendo(r.life), r.life == 0 ? 0 : r.zanzonSyonendo);
        EXPECT_EQ(calc.GetZanzonritu(r.life), r.life == 0 ? 0 : r.zanzon);
        // Derived from the 250% rate: 1000 - 250 = 750 at life 10. Life 0 needs its own case,
        // since the subtraction would give 1000 where the look-up answers 0.
        EXPECT_EQ(calc.GetZanzonrituTeiritu250(r.life), r.life == 0 ? 0 : 1000 - r.teiritu250);
        // The declaration steps read the old table by index, ends included.
        EXPECT_EQ(CSisanCalc::KyuuTeirituAt(r.life), r.life == 0 ? 1000 : r.kyuuTeiritu);
    }
}

TEST_F(RateTablesTest, TwoHundredOrTwoHundredFiftyByAcquisitionAndTransitionalElection) {
    // With kind 1 the election overrides the date: 2 gives the 200% figures even for 2011, while 0
    // and 1 give 250% even after the switch. With kind 0 the election is ignored and the date
    // decides.
    struct {
        int32_t syutoku, keikasotiKubun, keikasoti;
        int32_t rate, revised, guarantee;
    } cases[] = {
        {20120331, 0, 0, 250, 334, 4448},                                    // the day before the switch
        {20120401, 0, 0, 200, 250, 6552},                                    // from the switch
        {20120401, 1, 1, 250, 334, 4448},                                    // elected to stay on 250%
        {20120401, 1, 0, 250, 334, 4448}, {20111001, 1, 2, 200, 250, 6552},  // elected to move to 200%
        {20070401, 0, 2, 250, 334, 4448},                                    // the election counts only with its kind
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.syutoku << " " << c.keikasotiKubun << "/" << c.keikasoti);
        // The three look-ups must agree on the table, or a rate would be paired with another
        // table's guarantee.
        EXPECT_EQ(calc.GetTeirituShoukyakuritu(10, W(c.syutoku), c.keikasotiKubun, c.keikasoti), c.rate);
        EXPECT_EQ(calc.GetKaiteiShoukyakuritu(10, W(c.syutoku), c.keikasotiKubun, c.keikasoti), c.revised);
        EXPECT_EQ(calc.GetHoshouritu(10, W(c.syutoku), c.keikasotiKubun, c.keikasoti), c.guarantee);
    }
}

TEST_F(RateTablesTest, LivesOutsideTheTablesNeverIndexPastThem) {
    const WAREKIDATA d = W(20200401);
    // Above 100: the rates answer 0.
    EXPECT_EQ(calc.GetTeirituShoukyakuritu(101, d, 0, 0), 0);
    EXPECT_EQ(calc.GetTeigakuShoukyakuritu(101), 0);
    EXPECT_EQ(calc.GetKyuuTeirituShoukyakuritu(1000), 0);
    EXPECT_EQ(calc.GetZanzonritu(101), 0);
    // This look-up clamps instead of answering 0: 101 gives the value of life 100, and -1 gives
    // that of index 0.
    EXPECT_EQ(CSisanCalc::KyuuTeirituAt(101), 23);
    EXPECT_EQ(CSisanCalc::KyuuTeirituAt(-1), 1000);
    // Where the rules refuse a life, the refusal is the calculator's own error.
    auto refused = [&](auto&& lookup, const char* method) {
        try {
            lookup();
            ADD_FAILURE() << method << " accepted the life";
        } catch (const CQVException& e) {
            EXPECT_EQ(e.GetMessage(), "[TaiyouNennsuu]の値が不正です。");
            // A failed ASSERT leaves just this lambda, before the trail items are read; the
            // remaining look-ups are still tried.
            ASSERT_EQ(e.GetTrailCount(), 1);
            EXPECT_EQ(e.GetTrailItem(0).strClassName, "CSisanCalc");
            EXPECT_EQ(e.GetTrailItem(0).strMethod, method);
        }
    };
    // Life 101 is an error for the guarantee and revised rates, although the declining rate above
    // answers 0 for it. A negative life is an error for the declining rate as well.
    refused([&] { calc.GetHoshouritu(101, d, 0, 0); }, "GetHoshouritu()");
    refused([&] { calc.GetKaiteiShoukyakuritu(101, d, 0, 0); }, "GetKaiteiShoukyakuritu()");
    refused([&] { calc.GetHoshouritu(-1, d, 0, 0); }, "GetHoshouritu()");
    refused([&] { calc.GetTeirituShoukyakuritu(-1, d, 0, 0); }, "GetTeirituShoukyakuritu()");
    refused([&] { calc.GetKyuuTeigakuShoukyakuritu(-3); }, "GetKyuuTeigakuShoukyakuritu()");
}

TEST_F(RateTablesTest, RoundingModeOfTheBusinessCode) {
    // Codes 1, 2 and 3 become the mode bits RoundAmount() takes: cut, round half away from zero,
    // and round away from zero.
    EXPECT_EQ(calc.ChangeBcdMode(1), 256);
    EXPECT_EQ(calc.ChangeBcdMode(2), 512);
    EXPECT_EQ(calc.ChangeBcdMode(3), 1024);
    for (int code : {0, 4, -1}) {
        try {
            calc.ChangeBcdMode(code);
            ADD_FAILURE() << "code " << code << " accepted";
        } catch (const CQVException& e) {
            EXPECT_EQ(e.GetMessage(), "[ENZAN_HASUU_KUBUN]の値が不正です。");
            EXPECT_EQ(e.GetTrailItem(0).strMethod, "ChangeBcdMode()");
        }
    }
}

TEST_F(RateTablesTest, MonthProratedRate) {
    // Months first, then life. Life 5 has a straight-line rate of 200: 200 x 7 / 12 = 116.67
    // becomes 117. Life 100 has 10, and 10 / 12 = 0.83 becomes 1. Life 101 has no rate, hence 0.
    EXPECT_EQ(CSisanCalc::CalcGetuwariShoukyakuritu(7, 5), 117);
    EXPECT_EQ(CSisanCalc::CalcGetuwariShoukyakuritu(6, 5), 100);
    EXPECT_EQ(CSisanCalc::CalcGetuwariShoukyakuritu(1, 100), 1);
    EXPECT_EQ(CSisanCalc::CalcGetuwariShoukyakuritu(0, 5), 0);
    EXPECT_EQ(CSisanCalc::CalcGetuwariShoukyakuritu(12, 101), 0);
}

// ---- The arithmetic policy --------------------------------------------------

TEST(CalcNumberTest, WholeProductsNeverComeOutLow) {
    // In binary doubles 1.15 * 100 is 114.99999999999999.
    ASSERT_LT(1.15 * 100, 115.0);
    // Mode 256 cuts the fraction, so the binary product would come out as 114.
    EXPECT_EQ(RoundAmount(CCalcNumber(1.15) * 100, 256), 115);
    EXPECT_EQ(RoundAmount(CCalcNumber(0.1) * 3 * 10, 256), 3);
    // A rate in thousandths times a base: exact, then rounded once.
    EXPECT_EQ(RoundAmount(CCalcNumber(200) * 262144 / 1000, 256), 52428);
    // The exact value is 52,428.8, so both other modes go up where cutting gives 52,428.
    EXPECT_EQ(RoundAmount(CCalcNumber(200) * 262144 / 1000, 512), 52429);
    EXPECT_EQ(RoundAmount(CCalcNumber(200) * 262144 / 1000, 1024), 52429);
    EXPECT_EQ(RoundAmount(CCalcNumber(67) * 1200000 * 8 / 1000 / 8, 256), 80400);
}

TEST(CalcNumberTest, ADoublesTextIsReadToItsLengthAndNoFurther) {
    // std::to_chars ends its text without a terminator: what follows in the
    // buffer (here the digits after the view) must never count.
    struct {
        // The value read is mantissa x 10^scale. The view "1e+20" gives 1 and 20, where one
        // character more would make it 207; "2.5e-07" gives 25 and -8, because the decimal place
        // lowers the exponent by one. The 17-digit text has 16 decimals, so 300 becomes 284.
        const char* buffer;
        size_t length;
        bool negative;
        long long mantissa;
        int scale;
    } read[] = {
        {"1e+207", 5, false, 1, 20},      {"2.5e-0799", 7, false, 25, -8}, {"-1.159", 5, true, 115, -2},
        {"123", 2, false, 12, 0},         {"9e+99", 4, false, 9, 9},       {"1.2345678901234567e+300", 23, false,
                                                                             12345678901234567LL, 284},
    };
    for (const auto& c : read) {
        SCOPED_TRACE(std::string(c.buffer, c.length));
        DecimalParts parts;
        ASSERT_TRUE(ParseDecimalParts(std::string_view(c.buffer, c.length), parts));
        EXPECT_EQ(parts.negative, c.negative);
        EXPECT_TRUE(parts.mantissa == c.mantissa);
        EXPECT_EQ(parts.scale, c.scale);
    }
    // A number needs digits, also after the exponent sign, and the whole view must be used up:
    // "1e5x" fails although it begins with a valid number.
    for (const char* text : {"", "-", "1e", "1e+", "1.2.3", "e5", "1x", "1e5x", "--1"}) {
        DecimalParts parts;
        EXPECT_FALSE(ParseDecimalParts(text, parts)) << text;
    }
}

TEST(CalcNumberTest, RoundingModesByDirection) {
    struct {
        // Negative values mirror positive ones, so 1024 takes -2.4 to -3. When 256 is combined
        // with 512, cutting wins, and a mode with none of the three bits, such as 1, cuts too.
        double value;
        int mode;
        double expected;
    } cases[] = {
        {2.5, 256, 2},       {2.5, 512, 3},        {2.5, 1024, 3},   {2.4, 512, 2},  {2.0, 1024, 2},
        {-2.5, 256, -2},     {-2.5, 512, -3},      {-2.4, 1024, -3}, {-0.4, 256, 0}, {0.0001, 1024, 1},
        {2.5, 256 | 512, 2}, {2.5, 512 | 1024, 3}, {7.9, 1, 7},      {7.9, 264, 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " mode " << c.mode);
        const double r = RoundAmount(CCalcNumber(c.value), c.mode);
        EXPECT_EQ(r, c.expected);
        // -0.0 compares equal to 0, so the check above would not notice it for -0.4.
        EXPECT_FALSE(std::signbit(r) && r == 0) << "negative zero";
        // Rounding what was read back changes nothing.
        EXPECT_EQ(RoundAmount(CCalcNumber(r), c.mode), r);
    }
    // A running factor keeps its fraction.
    EXPECT_DOUBLE_EQ(RoundFactor(CCalcNumber(897) / 1000 * 794 / 1000, 1), 0.712218);
}

TEST(CalcNumberTest, ExactPastSixtyFourBitsAndGuardedDivisions) {
    // The product is 9 x 10^33, far beyond a 64-bit integer, and must come back unchanged after
    // the divisions.
    const CCalcNumber big = CCalcNumber(9.0e15) * 1000000 * 1000000 * 1000000;
    EXPECT_EQ(RoundAmount(big / 1000000 / 1000000 / 1000000, 256), 9.0e15);
    // Dividing by zero yields 0 instead of an infinity or an error.
    EXPECT_EQ(RoundAmount(CCalcNumber(123) / 0, 512), 0);
    CCalcNumber text;
    ASSERT_TRUE(CCalcNumber::FromText(" 1,234.50", text));
    EXPECT_EQ(RoundAmount(text * 2, 256), 2469);
    EXPECT_FALSE(CCalcNumber::FromText("abc", text));
    // The failed read resets the number: it no longer holds 1,234.50 from the read before.
    EXPECT_EQ(text.Sign(), 0);
}

}  // namespace
