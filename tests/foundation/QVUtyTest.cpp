// Text and number utilities.
#include <gtest/gtest.h>

#include <string>

#include "foundation/QVUty.h"
#include "platform/text/Sjis.h"

namespace {

// Expects a CQVException with the message and the trail entry ("CQVUty", method).
template <class F>
void ExpectError(F&& call, const std::string& message, const std::string& method) {
    try {
        call();
        // Reached only when call() returned normally. ADD_FAILURE throws nothing, so the try block
        // then ends without entering the handler.
        ADD_FAILURE() << "no exception, expected " << message;
    } catch (CQVException& e) {
        EXPECT_EQ(e.GetMessage(), message);
        // ASSERT, unlike the EXPECT lines around it, leaves the helper at once, so an empty trail
        // never gets as far as GetTrailItem(0).
        ASSERT_EQ(e.GetTrailCount(), 1);
        EXPECT_EQ(e.GetTrailItem(0).strClassName, "CQVUty");
        EXPECT_EQ(e.GetTrailItem(0).strMethod, method);
    }
}

}  // namespace

TEST(QVUty, RuntimeClass) {
    CQVUty uty;
    EXPECT_STREQ(uty.GetRuntimeClass()->m_lpszClassName, "CQVUty");
    EXPECT_EQ(CQVUty::GetThisClass()->m_pBaseClass, CComObject::GetThisClass());
    // The value is compared with 1 rather than tested for being non-zero, so 2 gives "0" as well.
    EXPECT_EQ(uty.BoolToCString(1), "1");
    EXPECT_EQ(uty.BoolToCString(2), "0");
    EXPECT_EQ(uty.BoolToCString(0), "0");
}

// The last argument picks the half: 1 returns the text before the cut, 0 the text behind it. The
// cut n counts Shift_JIS bytes, in which half-width kana take one byte and kanji two. A cut inside
// a character moves back to its start.
TEST(QVUty, LeftMBCutsMixedTextWithoutSplittingACharacter) {
    CQVUty uty;
    struct Case {
        const char* text;
        int n;
        const char* left;
        const char* rest;
    };
    // In the first row ABC fills 3 bytes and あ would end at 5, so a cut at 4 falls back to 3. The
    // kana name is 10 bytes long, so 11 splits 山 and 12 takes it in. A leading A shifts the kanji
    // to odd positions: 1 + 7 * 2 = 15, and the next one would end at 17, past 16.
    const Case cases[] = {
        {"ABCあいう", 4, "ABC", "あいう"},
        {"ABCあいう", 5, "ABCあ", "いう"},
        {"ABCあいう", 9, "ABCあいう", ""},
        {"ABCあいう", 20, "ABCあいう", ""},
        {"ABCあいう", 0, "", "ABCあいう"},
        {"ABCあいう", -3, "", "ABCあいう"},
        {"ｶﾌﾞｼｷｶﾞｲｼｬ山田商店", 10, "ｶﾌﾞｼｷｶﾞｲｼｬ", "山田商店"},
        {"ｶﾌﾞｼｷｶﾞｲｼｬ山田商店", 11, "ｶﾌﾞｼｷｶﾞｲｼｬ", "山田商店"},
        {"ｶﾌﾞｼｷｶﾞｲｼｬ山田商店", 12, "ｶﾌﾞｼｷｶﾞｲｼｬ山", "田商店"},
        {"東京都千代田区丸の内１丁目", 16, "東京都千代田区丸", "の内１丁目"},
        {"A東京都千代田区丸の内", 16, "A東京都千代田区", "丸の内"},
        {"", 16, "", ""},
    };
    for (const auto& c : cases) {
        std::string left = uty.LeftMB(c.text, c.n, 1);
        std::string rest = uty.LeftMB(c.text, c.n, 0);
        EXPECT_EQ(left, c.left) << c.text << " " << c.n;
        EXPECT_EQ(rest, c.rest) << c.text << " " << c.n;
        EXPECT_EQ(left + rest, c.text);
        // A negative n gives an empty left part of length 0, so the limit must not drop below 0.
        EXPECT_LE(sjis::ByteLength(left), std::max(c.n, 0));
    }
    // Every cut of a mixed text joins back and never exceeds n.
    const std::string mixed = "ｱ漢A～①ｶﾞB髙";
    // The text measures 13 bytes, so n runs from 0 to 14. The last step asks for one byte more
    // than there is, and 13 still meets the lower limit of n - 1.
    for (int n = 0; n <= sjis::ByteLength(mixed) + 1; ++n) {
        std::string left = uty.LeftMB(mixed, n, 1);
        EXPECT_EQ(left + uty.LeftMB(mixed, n, 0), mixed) << n;
        EXPECT_GE(sjis::ByteLength(left), n - 1) << n;
        EXPECT_LE(sjis::ByteLength(left), n) << n;
    }
}

TEST(QVUty, LeftMBAtACharacterWithoutShiftJisFormGivesWholeOrNothing) {
    // Such a character stands where the byte at the cut would be illegal.
    CQVUty uty;
    // The whole text measures 6. Cuts at 2 and 3, directly before the character and inside it,
    // give back everything, so the left part may be longer than n here. Cuts at 1 and 4 work as
    // usual.
    const std::string text = "AB😀CD";  // 😀 measures 2
    EXPECT_EQ(uty.LeftMB(text, 2, 1), text);
    EXPECT_EQ(uty.LeftMB(text, 2, 0), "");
    EXPECT_EQ(uty.LeftMB(text, 3, 1), text);
    EXPECT_EQ(uty.LeftMB(text, 3, 0), "");
    EXPECT_EQ(uty.LeftMB(text, 4, 1), "AB😀");
    EXPECT_EQ(uty.LeftMB(text, 1, 0), "B😀CD");
}

TEST(QVUty, ChangeBcdMode) {
    CQVUty uty;
    EXPECT_EQ(uty.ChangeBcdMode(1), 256);
    EXPECT_EQ(uty.ChangeBcdMode(2), 512);
    EXPECT_EQ(uty.ChangeBcdMode(3), 1024);
    // 256 is a result of the conversion and not a valid input, so converting a value twice throws.
    for (int code : {0, 4, -1, 256})
        ExpectError([&] { uty.ChangeBcdMode(code); }, "[ENZAN_HASUU_KUBUN]の値が不正です。", "ChangeBcdMode()");
}

TEST(QVUty, NumberTexts) {
    CQVUty uty;
    struct IntCase {
        int value, width, zeroPad, showZero;
        const char* text;
    };
    // The width is a minimum: 123 stays whole in width 2, and a negative width pads on the right.
    // Zero padding needs exactly 1, as 2 pads with spaces. The sign counts towards the width, so
    // -5 in width 3 becomes "-05". Without showZero a value of 0 gives an empty text, whatever the
    // width.
    const IntCase ints[] = {
        {7, 2, 1, 0, "07"},   {0, 2, 1, 0, ""},     {0, 2, 1, 1, "00"},  {123, 2, 1, 0, "123"},
        {5, 3, 0, 0, "  5"},  {5, 3, 2, 0, "  5"},  {-5, 3, 1, 0, "-05"}, {42, 0, 1, 0, "42"},
        {5, -3, 0, 0, "5  "}, {0, 0, 0, 1, "0"},
    };
    for (const auto& c : ints)
        EXPECT_EQ(uty.IntToCString(c.value, c.width, c.zeroPad, c.showZero), c.text) << c.value << "/" << c.width;

    // The text is 13 characters wide including the sign, so a negative amount has one digit fewer.
    EXPECT_EQ(uty.KingakuToCString(1234, 0), "0000000001234");
    EXPECT_EQ(uty.KingakuToCString(-5, 0), "-000000000005");
    EXPECT_EQ(uty.KingakuToCString(0, 0), "");
    EXPECT_EQ(uty.KingakuToCString(0, 1), "0000000000000");
    EXPECT_EQ(uty.KingakuToCString(-0.3, 1), "0000000000000");
    EXPECT_EQ(uty.DoubleToCString(1234567.0, 0), "1234567");
    EXPECT_EQ(uty.DoubleToCString(0, 0), "");
    EXPECT_EQ(uty.DoubleToCString(0, 1), "0");
    // The blank for zero depends on the value before rounding: -0.2 is not 0, so it shows as "0"
    // even though showZero is 0.
    EXPECT_EQ(uty.DoubleToCString(-0.2, 0), "0");  // never "-0"
}

TEST(QVUty, ZeroIfEmpty) {
    CQVUty uty;
    // The filler stops at four zeros, so 6 gives the same text as 4.
    const std::pair<int, const char*> cases[] = {{2, "00"}, {3, "000"}, {4, "0000"}, {6, "0000"}, {0, ""}, {-1, ""}};
    for (const auto& [n, text] : cases) EXPECT_EQ(uty.ZeroIfEmpty("", n), text) << n;
    // A text that is not empty is returned as it is, without padding to n.
    EXPECT_EQ(uty.ZeroIfEmpty("7", 3), "7");
}

TEST(QVUty, AddAndDecNumber) {
    CQVUty uty;
    struct Case {
        const char* text;
        const char* up;
        const char* down;
    };
    // Only the digits at the end count, and their number stays fixed: A009 becomes A010, while A99
    // would need a third digit and gives an empty text. Going below zero, as from A00, or having
    // no digits at the end gives an empty text too.
    const Case cases[] = {
        {"AB", "", ""},          {"A99", "", "A98"},      {"A09", "A10", "A08"},   {"A00", "A01", ""},
        {"A10", "A11", "A09"},   {"A009", "A010", "A008"}, {"0999", "1000", "0998"}, {"", "", ""},
        {"漢字12", "漢字13", "漢字11"},
        // Longer than a 64-bit number: still counted digit by digit.
        {"X123456789012345678901", "X123456789012345678902", "X123456789012345678900"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(uty.AddNumber(c.text), c.up) << c.text;
        EXPECT_EQ(uty.DecNumber(c.text), c.down) << c.text;
    }
}

TEST(QVUty, AddSpaceCountsShiftJisBytes) {
    CQVUty uty;
    // Three spaces cannot be halved, so the odd one goes to the right.
    EXPECT_EQ(uty.AddSpace("ab", 5, AJUST_CENTER), " ab  ");
    EXPECT_EQ(uty.AddSpace("ab", 4, AJUST_CENTER), " ab ");
    EXPECT_EQ(uty.AddSpace("漢ｶ", 5, AJUST_LEFT), "漢ｶ  ");
    EXPECT_EQ(uty.AddSpace("漢ｶ", 5, AJUST_RIGHT), "  漢ｶ");
    EXPECT_EQ(uty.AddSpace("漢字", 4, AJUST_RIGHT), "漢字");
    // 漢字 measures 4 bytes. A text wider than the field throws instead of being cut.
    ExpectError([&] { uty.AddSpace("漢字", 3, AJUST_LEFT); }, "データの指定が不正です。", "AddSpace()");
    ExpectError([&] { uty.AddSpace("ab", 5, 3); }, "[AJUST_TYPE] の指定が不正です。", "AddSpace()");
}

TEST(QVUty, MidEX) {
    CQVUty uty;
    const std::string t = "AB漢字ｶﾅC";  // bytes: A0 B1 漢2-3 字4-5 ｶ6 ﾅ7 C8
    struct Case {
        int start, count;
        const char* text;
    };
    // A start inside a character moves forward, and the count runs from the new place: 3 is the
    // second byte of 漢, so {3, 2} reads bytes 4 and 5, which are 字. A character cut by the end is
    // dropped: {0, 3} would take half of 漢 and gives "AB".
    const Case cases[] = {
        {0, 3, "AB"},  {0, 4, "AB漢"}, {3, 2, "字"}, {3, 3, "字ｶ"}, {2, 100, "漢字ｶﾅC"},
        {9, 1, ""},    {20, 2, ""},    {1, 0, ""},   {7, 1, "ﾅ"},
    };
    for (const auto& c : cases) EXPECT_EQ(uty.MidEX(t, c.start, c.count), c.text) << c.start << "," << c.count;
}

TEST(QVUty, CharToCString) {
    CQVUty uty;
    // Spaces and tabs at the end are stripped after the cut to n bytes.
    const char raw[] = "ABC  \t";
    EXPECT_EQ(uty.CharToCString(raw, 6), "ABC");
    EXPECT_EQ(uty.CharToCString(raw, 2), "AB");
    const char withZero[] = {'x', 'y', '\0', 'z'};
    EXPECT_EQ(uty.CharToCString(withZero, 4), "xy");
    // 漢 is three UTF-8 bytes: a cut inside it drops the partial character.
    const std::string kanji = "A漢字";
    EXPECT_EQ(uty.CharToCString(kanji.c_str(), 3), "A");
    EXPECT_EQ(uty.CharToCString(kanji.c_str(), 4), "A漢");
    EXPECT_EQ(uty.CharToCString(kanji.c_str(), 6), "A漢");
    // raw holds only 7 bytes, so a length of 257 has to be refused before the buffer is read.
    for (int n : {0, 257, -1})
        ExpectError([&] { uty.CharToCString(raw, n); }, "LENGTH ERROR [" + std::to_string(n) + "]",
                    "CharToCString()");
}

TEST(QVUty, CharacterClassTests) {
    CQVUty uty;
    struct Case {
        const char* text;
        int alnum, upper, kana, digit;
    };
    // An empty text passes all four tests. The kana test also accepts letters of both cases and
    // digits, but only half-width kana, including the marks ﾞ and ｡. Full-width kana and digits
    // fail everywhere.
    const Case cases[] = {
        {"", 1, 1, 1, 1},        {"0123", 1, 1, 1, 1},    {"Ab12", 1, 0, 1, 0},   {"AB12", 1, 1, 1, 0},
        {"ｶﾀｶﾅ12", 0, 0, 1, 0},  {"ｶﾞ｡", 0, 0, 1, 0},    {"カナ", 0, 0, 0, 0},   {"A-1", 0, 0, 0, 0},
        {"１２", 0, 0, 0, 0},    {"A 1", 0, 0, 0, 0},     {"¥", 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(uty.IsAlnumText(c.text), c.alnum) << c.text;
        EXPECT_EQ(uty.IsUpperAlnumText(c.text), c.upper) << c.text;
        EXPECT_EQ(uty.IsKanaAlnumText(c.text), c.kana) << c.text;
        EXPECT_EQ(uty.IsDigitText(c.text), c.digit) << c.text;
    }
}

TEST(QVUty, GcdAndLcm) {
    CQVUty uty;
    struct Case {
        const char* a;
        const char* b;
        const char* gcd;
        const char* lcm;
    };
    // If either number is 0, both results are 0, and text that is no number counts as 0. The LCM
    // works with the unrounded GCD: 2.5 * 1.5 / 0.5 = 7.5, although that GCD is shown as "0".
    const Case cases[] = {
        {"12", "18", "6", "36"},   {"7", "7", "7", "7"},     {"0", "5", "0", "0"},     {"5", "0", "0", "0"},
        {"1", "1000000000000000", "1", "1000000000000000"},  // fast even when subtraction would take long
        {"-12", "18", "6", "36"},  {"2.5", "1.5", "0", "7"},  // gcd 0.5 shows toward zero; lcm 7.5
        {"abc", "4", "0", "0"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(uty.GetGcd(std::string(c.a), std::string(c.b)), c.gcd) << c.a << "," << c.b;
        EXPECT_EQ(uty.GetLcm(c.a, c.b), c.lcm) << c.a << "," << c.b;
    }
    EXPECT_EQ(uty.GetGcd(12u, 18u), 6u);
    EXPECT_EQ(uty.GetGcd(0u, 18u), 0u);
    // 4000000000 does not fit a signed 32-bit integer, so this also covers the upper half of the
    // unsigned range.
    EXPECT_EQ(uty.GetGcd(4000000000u, 1u), 1u);
}

TEST(QVUty, CsvFields) {
    CQVUty uty;
    const std::string line = "a,b,,d\nx,y";
    // Fields count from 1 and only the first line is read. A number outside 1 to 4 returns that
    // whole line rather than an empty text.
    const std::pair<int, const char*> items[] = {{1, "a"}, {2, "b"}, {3, ""}, {4, "d"}, {5, "a,b,,d"}, {0, "a,b,,d"}};
    for (const auto& [k, text] : items) EXPECT_EQ(uty.GetCsvItem(line, k), text) << k;
    EXPECT_EQ(uty.GetCsvItem("abc", 1), "abc");
    // The count does not stop at the line break: three separators in the first line and one in the
    // second.
    EXPECT_EQ(uty.GetCsvSeparatorCount(line), 4);
    EXPECT_EQ(uty.GetQuoteCount("\"a\"\"b\""), 4);
    EXPECT_EQ(uty.ReplaceCsvSeparator("a,b"), "a､b");
    EXPECT_EQ(uty.ReplaceCsvQuote("x\"y"), "xﾞy");
    // Each replacement is a single byte in cp932, like the character it replaces, so the byte
    // length of a field stays the same.
    EXPECT_EQ(sjis::ToCp932(uty.ReplaceCsvSeparator(",")), "\xA4");
    EXPECT_EQ(sjis::ToCp932(uty.ReplaceCsvQuote("\"")), "\xDE");

    struct Unquote {
        const char* in;
        const char* out;
    };
    const Unquote unquotes[] = {
        {"\"abc\"", "abc"}, {"\"a\"\"b\"", "a\"b"}, {"\"abc", ""}, {"\"", ""}, {"a\"\"b", "a\"b"}, {"x\"y", "xﾞy"},
    };
    for (const auto& u : unquotes) {
        // The table shows plain quotes for readability. UnquoteCsvItem also replaces the quotes
        // left inside a field, so a"b is expected as aﾞb.
        std::string expected = uty.ReplaceCsvQuote(u.out);
        EXPECT_EQ(uty.UnquoteCsvItem(u.in), expected) << u.in;
    }
}

TEST(QVUty, NormalizeAndCleanCsvLines) {
    CQVUty uty;
    struct Case {
        const char* in;
        const char* normal;
    };
    // Once a line has a separator, each field kept is followed by one, the last included. A lone
    // "," is therefore two empty fields and gives ",,". Separators inside quotes become ､ and so
    // cannot be taken for field ends later.
    const Case cases[] = {
        {"12,\"a,b\",x\"y", "12,a､b,xﾞy,"},
        {"\"abc\"", "abc"},  // no separator: the one field, unquoted, no separator behind
        {"a,\"open,b", "a,"},  // a quoted field still open at the end is dropped
        {"\"x\"\"y\",z", "xﾞy,z,"},
        {",", ",,"},
        {"\"a,b,c\",\"\"", "a､b､c,,"},
    };
    for (const auto& c : cases) EXPECT_EQ(uty.NormalizeCsvLine(c.in), c.normal) << c.in;
    // The line is cut at the line break and the apostrophe becomes a backquote, on top of the
    // normal form.
    EXPECT_EQ(uty.CleanCsvLine("it's,\"a,b\"\nsecond,line"), "it`s,a､b,");
}
