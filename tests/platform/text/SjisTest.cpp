// Shift_JIS conversion, widths, cutting, padding and ordering.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/text/Sjis.h"

namespace {

// Writes bytes as spaced pairs of hex digits, so 0x8A 0xBF reads "8A BF" and a failed comparison
// stays legible.
std::string Hex(const std::string& bytes) {
    static const char* digits = "0123456789ABCDEF";
    std::string out;
    // The bytes are taken as unsigned char: a negative char would index before the start of the
    // digit table.
    for (unsigned char b : bytes) {
        if (!out.empty()) out += ' ';
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out;
}

}  // namespace

TEST(Sjis, ConvertsBothWays) {
    struct Case {
        const char* utf8;
        const char* cp932hex;
    };
    const Case cases[] = {
        {"", ""},
        {"A\\~", "41 5C 7E"},
        {"ｶﾞｰ", "B6 DE B0"},
        {"漢字", "8A BF 8E 9A"},
        {"～①", "81 60 87 40"},
        {"髙", "FB FC"},
        {"、", "81 41"},
    };
    for (const auto& c : cases) {
        std::string enc = sjis::ToCp932(c.utf8);
        EXPECT_EQ(Hex(enc), c.cp932hex) << c.utf8;
        // The way back must restore the same character, which matters for ～ (81 60), where a
        // different wave character could come back.
        EXPECT_EQ(sjis::FromCp932(enc), c.utf8) << c.utf8;
    }
}

TEST(Sjis, UnconvertibleTextIsAClearError) {
    // An emoji, a letter outside CP932, a byte that can't occur in UTF-8, and a three-byte
    // sequence missing its last byte.
    const std::string texts[] = {"abc😀def", "café", std::string("ab\xFF", 3), std::string("x\xE6\xBC", 3)};
    for (const auto& t : texts) {
        EXPECT_FALSE(sjis::IsConvertible(t));
        try {
            sjis::ToCp932(t);
            // Reached when nothing was thrown; FAIL ends the test there.
            FAIL() << "converted " << t;
        } catch (const sjis::ConversionError& e) {
            std::string what = e.what();
            EXPECT_NE(what.find("Shift_JIS"), std::string::npos) << what;
            // The message names the text (bad bytes written as \xNN).
            EXPECT_NE(what.find("「" + t.substr(0, 1)), std::string::npos) << what;
        }
    }
    try {
        sjis::ToCp932("abc😀def");
    } catch (const std::runtime_error& e) {
        // The message gives the code point of the offending character as well as the whole text.
        EXPECT_NE(std::string(e.what()).find("U+1F600"), std::string::npos);
        EXPECT_NE(std::string(e.what()).find("abc😀def"), std::string::npos);
    }
    // A lead byte without its trail byte, and a lead byte with a bad trail byte.
    EXPECT_THROW(sjis::FromCp932("A\x82"), sjis::ConversionError);
    // 0x20 lies below 0x40, where trail bytes begin.
    EXPECT_THROW(sjis::FromCp932("A\x82\x20"), sjis::ConversionError);
    EXPECT_TRUE(sjis::IsConvertible("普通の文章ｶﾅ～"));
}

// Width is counted in CP932 bytes, not UTF-8 bytes: half-width kana take one, so ｶﾞ, being two
// characters, takes two. A character with no CP932 form still gets a width, so lengths can be
// taken without throwing.
TEST(Sjis, ByteLengthAndCharacterWidths) {
    struct Case {
        const char* text;
        int bytes;
    };
    const Case cases[] = {
        {"", 0},          {"ABC", 3},        {"ｶﾀｶﾅ", 4},     {"カタカナ", 8},     {"漢字", 4},
        {"～①", 4},       {"A漢ｶ", 4},       {"ｶﾞ", 2},       {"¥", 1},           {"😀", 2},
        {"é", 2},
    };
    for (const auto& c : cases) EXPECT_EQ(sjis::ByteLength(c.text), c.bytes) << c.text;

    std::vector<sjis::Char> chars = sjis::Chars("A漢ｶ😀");
    ASSERT_EQ(chars.size(), 4u);
    EXPECT_EQ(chars[0].text, "A");
    EXPECT_EQ(chars[1].text, "漢");
    EXPECT_EQ(chars[1].width, 2);
    EXPECT_EQ(chars[2].width, 1);
    EXPECT_TRUE(chars[2].convertible);
    EXPECT_FALSE(chars[3].convertible);
    EXPECT_EQ(chars[3].width, sjis::kUnconvertibleWidth);
    // A byte that is not UTF-8 is a character of its own.
    const std::string badText("a\xC3z", 3);
    std::vector<sjis::Char> bad = sjis::Chars(badText);
    ASSERT_EQ(bad.size(), 3u);
    EXPECT_FALSE(bad[1].convertible);
    EXPECT_EQ(bad[2].text, "z");
}

TEST(Sjis, WidthsAndBytesOfEveryCharacterAreTheConvertersOwn) {
    // The width table answers for every character of the plane as the
    // converter does, and so the sort keys hold its bytes.
    int convertible = 0;
    for (char32_t cp = 0x80; cp <= 0xFFFF; ++cp) {
        // Surrogates are not characters and have no valid UTF-8 form.
        if (cp >= 0xD800 && cp <= 0xDFFF) continue;
        std::string utf8;
        sjis::AppendUtf8(utf8, cp);
        if (!sjis::IsConvertible(utf8)) {
            ASSERT_EQ(sjis::ByteLength(utf8), sjis::kUnconvertibleWidth) << std::hex << static_cast<uint32_t>(cp);
            continue;
        }
        ++convertible;
        const std::string cp932 = sjis::ToCp932(utf8);
        ASSERT_EQ(sjis::ByteLength(utf8), static_cast<int>(cp932.size())) << std::hex << static_cast<uint32_t>(cp);
        ASSERT_EQ(sjis::SortKey(utf8), cp932) << std::hex << static_cast<uint32_t>(cp);
        // The added "a" gives the cut something to drop, and a limit equal to the character's
        // width must still keep it whole.
        ASSERT_EQ(sjis::LeftBytes(utf8 + "a", static_cast<int>(cp932.size())), utf8)
            << std::hex << static_cast<uint32_t>(cp);
    }
    // Without this floor the loop would pass even if IsConvertible refused everything.
    EXPECT_GT(convertible, 7000);
}

// A character straddling the limit is dropped whole, so a result can be a byte short: LeftBytes at
// 3 gives "AB" because 漢 fills bytes 2 and 3. Limits of zero or less give an empty text, and those
// past the end give all of it.
TEST(Sjis, CuttingNeverSplitsACharacter) {
    // "AB漢字ｶﾅC": A B | 漢 (2..3) | 字 (4..5) | ｶ 6 | ﾅ 7 | C 8
    const std::string t = "AB漢字ｶﾅC";
    struct Case {
        int n;
        const char* left;
        const char* right;
    };
    const Case cases[] = {
        {-1, "", ""},         {0, "", ""},          {1, "A", "C"},       {2, "AB", "ﾅC"},
        {3, "AB", "ｶﾅC"},     {4, "AB漢", "ｶﾅC"},   {5, "AB漢", "字ｶﾅC"}, {6, "AB漢字", "字ｶﾅC"},
        {8, "AB漢字ｶﾅ", "B漢字ｶﾅC"}, {9, t.c_str(), t.c_str()}, {50, t.c_str(), t.c_str()},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(sjis::LeftBytes(t, c.n), c.left) << c.n;
        EXPECT_EQ(sjis::RightBytes(t, c.n), c.right) << c.n;
        std::string inPlace = t;
        sjis::CutBytes(inPlace, c.n);
        EXPECT_EQ(inPlace, c.left) << c.n;
    }
    // A byte that is not UTF-8 counts two bytes, in an ASCII text too.
    EXPECT_EQ(sjis::CutOffset(std::string("ab\xC3z", 4), 3), 2u);
    EXPECT_EQ(sjis::CutOffset(std::string("ab\xC3z", 4), 4), 3u);

    struct MidCase {
        int start, count;
        const char* mid;
    };
    // A start inside a character moves on to the next one, and the count runs from there: (3, 2)
    // gives 字. A negative start becomes 0 without shortening the count, so (-2, 3) gives "AB".
    const MidCase mids[] = {
        {0, 2, "AB"},   {2, 2, "漢"},  {3, 2, "字"},  {3, 3, "字ｶ"}, {2, 3, "漢"},
        {1, 4, "B漢"},  {6, 9, "ｶﾅC"}, {9, 1, ""},    {5, 0, ""},    {-2, 3, "AB"},
    };
    for (const auto& m : mids) EXPECT_EQ(sjis::MidBytes(t, m.start, m.count), m.mid) << m.start << "," << m.count;
    EXPECT_EQ(sjis::MidBytes(t, 3), "字ｶﾅC");

    // Byte 3 falls inside 漢, so split is set, bytes reports the 2 that fit, and at holds the
    // character left out. On a clean boundary at is simply the next character, and at the end of
    // the text it is empty.
    sjis::CutPoint cut = sjis::FindCut(t, 3);
    EXPECT_TRUE(cut.split);
    EXPECT_EQ(cut.bytes, 2);
    EXPECT_EQ(cut.offset, 2u);
    EXPECT_EQ(cut.at.text, "漢");
    cut = sjis::FindCut(t, 4);
    EXPECT_FALSE(cut.split);
    EXPECT_EQ(cut.at.text, "字");
    EXPECT_TRUE(sjis::FindCut(t, 9).at.text.empty());
}

// 漢ｶ is three bytes wide, so a field of six gets three fill characters.
TEST(Sjis, PaddingCountsCp932Bytes) {
    EXPECT_EQ(sjis::PadRight("漢ｶ", 6), "漢ｶ   ");
    EXPECT_EQ(sjis::PadLeft("漢ｶ", 6, '0'), "000漢ｶ");
    EXPECT_EQ(sjis::PadRight("漢字", 3), "漢字");  // never cut
    EXPECT_EQ(sjis::PadLeft("", 2), "  ");
}

// Half-width kana bytes lie between the two lead ranges, so they are never leads, but they are
// valid trail bytes. A byte's role therefore depends on reading from the start of the text.
TEST(Sjis, ByteClasses) {
    // The counter is an int because an unsigned char would wrap at 255 and never end the loop.
    for (int b = 0; b < 256; ++b) {
        auto u = static_cast<unsigned char>(b);
        bool lead = (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
        EXPECT_EQ(sjis::IsLeadByte(u), lead) << b;
        EXPECT_EQ(sjis::IsTrailByte(u), (b >= 0x40 && b <= 0xFC && b != 0x7F)) << b;
        EXPECT_EQ(sjis::IsHalfKanaByte(u), b >= 0xA1 && b <= 0xDF) << b;
    }
}

TEST(Sjis, OrdersByCp932Bytes) {
    // Pairs that CP932 and UTF-8 put in opposite order.
    struct Case {
        const char* lower;
        const char* higher;
    };
    const Case cases[] = {{"～", "ア"}, {"ア", "①"}, {"ｱ", "髙"}};
    for (const auto& c : cases) {
        EXPECT_LT(sjis::Compare(c.lower, c.higher), 0) << c.lower << c.higher;
        EXPECT_GT(sjis::Compare(c.higher, c.lower), 0) << c.lower << c.higher;
        // Confirms that plain UTF-8 order is the reverse, so Compare can't pass by comparing the
        // raw strings.
        EXPECT_GT(std::string_view(c.lower).compare(c.higher), 0) << c.lower << c.higher;
    }
    EXPECT_EQ(sjis::Compare("abc", "abc"), 0);
    EXPECT_LT(sjis::Compare("ab", "abc"), 0);
    EXPECT_GT(sjis::Compare("b", "abc"), 0);
    EXPECT_EQ(sjis::Compare("漢字", "漢字"), 0);
    EXPECT_LT(sjis::Compare("漢", "漢字"), 0);
    // No CP932 form: after everything else, and still a strict order.
    EXPECT_GT(sjis::Compare("😀", "髙"), 0);
    // Two different texts without a CP932 form must not compare equal, or a sorted container would
    // merge them.
    EXPECT_LT(sjis::Compare("😀", "😁"), 0);

    std::vector<std::string> v = {"漢", "ア", "ｱ", "髙", "B", "～", "a"};
    // By first byte: B 42, a 61, ～ 81, ア 83, 漢 8A, ｱ B1, 髙 FB. Half-width ｱ thus lands after the
    // kanji 漢.
    std::sort(v.begin(), v.end(), sjis::Less());
    EXPECT_EQ(v, (std::vector<std::string>{"B", "a", "～", "ア", "漢", "ｱ", "髙"}));
    EXPECT_EQ(sjis::SortKey("Aｱ漢"), sjis::ToCp932("Aｱ漢"));
}
