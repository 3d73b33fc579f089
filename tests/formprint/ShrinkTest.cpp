// Shrinking of text to its field: the heights and pitches that ordinary
// fields reach, the cut of proportional text to a width, and values and sizes
// far beyond what a form holds.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "formprint/PCFieldChar.h"
#include "formprint/PCKeywords.h"
#include "formprint/PCShrink.h"
#include "formprint/PCStringScale.h"
#include "platform/text/LCMapString.h"
#include "tests/formprint/FieldInk.h"
#include "tests/formprint/FieldSetUp.h"
#include "tests/formprint/FormPrintTestUtil.h"

namespace {

using fptest::Repeat;

// Every field here shrinks.
fptest::FieldValues Shrinks(fptest::FieldValues s) {
    if (s.cram == 0) s.cram = 1;
    return s;
}

// Calls `each` with every string element of the field's value.
template <typename F>
void ForEachString(const fptest::FieldValues& s, const std::string& value, F each) {
    for (const auto& e : fptest::ElementsOf(Shrinks(s), value))
        if (e->Kind() == PrnElementKind::String) each(static_cast<const CPrnStringElement&>(*e));
}

// Every string element as "height/pitch@x,y:text".
std::string ShrunkLaidOut(const fptest::FieldValues& s, const std::string& value) {
    return fptest::LaidOut(Shrinks(s), value);
}

}  // namespace

// What shrinking gives on fields of the kinds forms have, fixed-pitch and
// proportional, one line and many.
TEST(Shrinking, OrdinaryFieldsKeepTheirLayout) {
    fptest::EnsureApp();
    CPCStringScale::GetInstance().Initialize();
    const std::string gothicP = "IPAPGothic", minchoP = "IPAPMincho";
    struct Case {
        fptest::FieldValues field;
        std::string value, expected;
    } cases[] = {
        {{.width = 700, .columns = 4}, "ABCDEFGH",
         R"(170/87@1000,2000:ABCDEFGH)"},
        {{.fontSize = 500}, "資産の名称とても長い名前です",
         R"(120/62@1000,2000:資産の名称とても長い名前です)"},
        {{.width = 700, .height = 1400, .columns = 4, .cram = 2}, "ABCDEFGHIJKLMNOP",
         R"(350/175@1000,2000:ABCD | 350/175@1000,2350:EFGH | 350/175@1000,2700:IJKL | 350/175@1000,3050:MNOP)"},
        {{.width = 3000, .height = 1000, .columns = 20, .lines = 2, .cram = 2, .fontSize = 1000},
         Repeat("減価償却ABC", 6),
         R"(270/136@1000,2000:減価償却ABC減価償却ABC | 270/136@1000,2333:減価償却ABC減価償却ABC | 270/136@1000,2666:減価償却ABC減価償却ABC)"},
        {{}, "AB",
         R"(350/175@1000,2000:AB)"},
        {{.arrangement = 0, .fontSize = 353}, "1,234,567,890円",
         R"(228/116@1000,2000:1,234,567,890円)"},
        {{.height = 1750, .columns = 5, .direction = 1}, "縦書きの長い名前です",
         R"(170/87@2750,2000:縦書きの長い名前です)"},
        {{.width = 500, .columns = 3}, Repeat("x", 300),
         std::string("5/3@1000,2000:") +
             Repeat("x", 166) +
             " | 5/3@1000,2500:" +
             Repeat("x", 134)},
        {{.proportional = 1, .face = minchoP}, "Proportional text here",
         R"(70/-1@1000,2000:Proportional text here)"},
        {{.proportional = 1, .fontSize = 400, .face = gothicP}, "資産の名称とても長い名前",
         R"(140/-1@1000,2000:資産の名称とても長い名前)"},
        {{.width = 3000, .height = 1000, .cram = 2, .proportional = 1, .fontSize = 600, .face = gothicP},
         Repeat("ｶﾅ漢字 mixed 123 ", 4),
         R"(230/-1@1000,2000:ｶﾅ漢字 mixed 123 ｶﾅ漢字 mi | 230/-1@1000,2250:xed 123 ｶﾅ漢字  | 230/-1@1000,2500:mixed 123 ｶﾅ漢 | 230/-1@1000,2750:字 mixed 123 )"},
        {{.proportional = 1, .fontSize = 355}, "ABCDEFGHIJKLMNOP",
         R"(100/-1@1000,2000:ABCDEFGHIJKLMNOP)"},
        {{.height = 800, .cram = 2, .proportional = 1, .fontSize = 363, .face = minchoP}, "ひらがなとカタカナのまじった文",
         R"(258/-1@1000,2000:ひらがなとカ | 258/-1@1000,2266:タカナのまじっ | 258/-1@1000,2532:た文)"},
        // Too long to fit at any height: the smallest height tried, on the
        // field's line and one line below it.
        {{.width = 500, .proportional = 1, .face = minchoP}, Repeat("x", 300),
         "10/-1@1000,2000:" + Repeat("x", 50) + " | 10/-1@1000,2500:" + Repeat("x", 50)},
        {{.width = 100, .columns = 2}, Repeat("x", 100),
         "5/3@1000,2000:" + Repeat("x", 33) + " | 5/3@1000,2500:" + Repeat("x", 33)},
        {{.proportional = 1, .fontSize = 300, .face = minchoP}, "ひらがなのてきすと",
         R"(190/-1@1000,2000:ひらがなのてきすと)"},
        {{.arrangement = 3, .proportional = 1, .fontSize = 450, .face = gothicP}, "均等割付の文字列",
         R"(210/-1@1000,2000:均等割付の文字列)"},
        {{.arrangement = 2, .proportional = 1, .fontSize = 370, .face = gothicP}, "Centred",
         R"(250/-1@1000,2000:Centred)"},
        {{.width = 1000, .proportional = 1, .fontSize = 2000, .face = gothicP}, "Large",
         R"(200/-1@1000,2000:Large)"},
        {{.arrangement = 0, .proportional = 1, .face = gothicP}, "12,345",
         R"(290/-1@1000,2000:12,345)"},
        {{.width = 3000, .columns = 8, .fontSize = 20000}, "ABCDEFGH",
         R"(750/375@1000,2000:ABCDEFGH)"},
        {{.width = 3000, .height = 2000, .cram = 2, .proportional = 1, .fontSize = 20000, .face = minchoP}, "大きな文字",
         R"(990/-1@1000,2000:大きな | 990/-1@1000,3000:文字)"},
    };
    int i = 0;
    for (const auto& c : cases) {
        std::string got = ShrunkLaidOut(c.field, c.value);
        EXPECT_EQ(got, c.expected) << "case " << i;
        ++i;
    }
}

namespace {

// The cut to a width as it was first written: every leading part from the
// whole text down, each estimated and measured in full.
int HiraKanjiOneByOne(const std::string& t) {
    int r = 0;
    std::size_t off = 0;
    for (const auto& c : sjis::Chars(t)) {
        char32_t cp = 0;
        if (!sjis::DecodeUtf8(c.text, 0, cp)) cp = 0xFFFD;
        if ((cp >= 0xFF61 && cp <= 0xFF9F) || (cp >= 0x30A0 && cp <= 0x30FF)) return r;
        if (cp >= 0x3041 && cp <= 0x309F) return 1;
        std::string rest = t.substr(off);
        r = HultBpLCMapString(LCMAP_HALFWIDTH, rest) == rest ? 1 : 0;
        off += c.text.size();
    }
    return r;
}

int CutOneByOne(CPCStringScale& scale, const std::string& t, int width, std::string& out) {
    out.clear();
    if (width <= 0) return 0;
    for (int n = static_cast<int>(sjis::Chars(t).size()); n >= 0; --n) {
        std::string candidate = scale._CutString(t, n);
        int e = 0;
        if (HiraKanjiOneByOne(candidate) == 1) {
            e = std::max(scale.GetStringWidth("\u3000"), scale.GetFontSize());
        } else {
            e = scale.GetStringWidth(" ");
            if (e < scale.GetFontSize() && scale.GetFontSize() < 360) e = scale.GetFontSize() / 2;
        }
        if (static_cast<long long>(n) * e > width) continue;
        int w = scale.GetStringWidth(candidate.c_str());
        if (w <= width) {
            out = candidate;
            return w;
        }
    }
    return 0;
}

}  // namespace

TEST(Shrinking, CutToAWidthIsTheOneFoundPartByPart) {
    fptest::EnsureApp();
    auto& scale = CPCStringScale::GetInstance();
    ASSERT_EQ(scale.Initialize(), 1);
    const std::string texts[] = {
        "", "A", "Proportional text, 123", "資産の名称とても長い名前", "ひらがな", "カタカナ", "ｶﾀｶﾅ",
        "漢字カナ", "ＡＢＣ全角英字", "ABCあいう", "12,345円", "記号※〒〃", "ガギグ漢字abc", "漢ｶﾅ漢ｶﾅ",
        "ﾃｽﾄ ﾃﾞｰﾀ 123", "Ａカ", "aＡbＢcＣ漢", Repeat("減価償却資産ABC", 12), Repeat("ｱｲｳｴｵ漢字", 20),
    };
    for (const char* face : {"IPAPGothic", "IPAPMincho", "ＭＳ 明朝"})
        for (int size : {200, 355, 360, 700})
            for (const auto& text : texts) {
                EXPECT_EQ(scale._CheckCharHiraKanji(text.c_str()), HiraKanjiOneByOne(text)) << text;
                scale.SetFont(face, size, 128);
                for (int width : {1, 100, 350, 1000, 1750, 5000, 40000}) {
                    std::string expected, got;
                    int w0 = CutOneByOne(scale, text, width, expected);
                    int w1 = scale.GetStringWidth(text.c_str(), width, got);
                    EXPECT_EQ(got, expected) << face << " " << size << " " << width << " " << text;
                    EXPECT_EQ(w1, w0) << face << " " << size << " " << width << " " << text;
                }
            }
    // Faces that kern, join letters into ligatures (ffi) or take another
    // font for some characters draw a text narrower or wider than its
    // characters one by one: cut at the measured width of each leading part
    // and a unit below it.
    const std::string shaped[] = {"Microsoft Office 2021 ライセンス", "office affine ffl AVAVA To.",
                                  "Tel 03 1234 ｶﾌﾞ ｼｷ"};
    for (const char* face : {"ＭＳ Ｐゴシック", "DejaVu Serif", "IPAPGothic"})
        for (const auto& text : shaped) {
            scale.SetFont(face, 350, 128);
            std::vector<int> widths = {4520};
            for (std::size_t n = 1; n <= sjis::Chars(text).size(); ++n) {
                const int w = scale.GetStringWidth(scale._CutString(text, static_cast<int>(n)).c_str());
                widths.insert(widths.end(), {w - 1, w});
            }
            for (int width : widths) {
                std::string expected, got;
                int w0 = CutOneByOne(scale, text, width, expected);
                int w1 = scale.GetStringWidth(text.c_str(), width, got);
                EXPECT_EQ(got, expected) << face << " " << width << " " << text;
                EXPECT_EQ(w1, w0) << face << " " << width << " " << text;
            }
        }
}

namespace {

// Shrinking as it was first written: every height in turn, and at a fixed
// pitch every pitch from the widest down.
PCShrink SteppedFixed(int F, int K, long long along, long long across, int cram, int n,
                      const std::function<long long(int)>& bytesOn, const std::function<int(int)>& widthAt) {
    bool fit = false;
    while (F > 0) {
        if (cram > 1) n = static_cast<int>(std::clamp<long long>(across / F, 1, kPCMaxCount));
        int P = widthAt(F);
        while (P <= K && !fit) {
            fit = static_cast<long long>(K > 0 ? along / K : 0) * n >= bytesOn(n);
            K -= 1;
        }
        F -= 5;
        if (fit) break;
    }
    return {F + 5, K + 1, n, fit};
}

PCShrink SteppedProportional(int F, int K, long long across, int cram, int n,
                             const std::function<bool(int, int, int&)>& fitsAt) {
    const int own = F;
    bool fit = false;
    int smallest = 0, smallestLines = n;  // the last height measured
    while (F > 0) {
        if (cram > 1) n = static_cast<int>(std::clamp<long long>(across / F, 1, kPCMaxCount));
        if (F % 10 != 0) {
            F -= 5;
            if (F <= 0) break;
        }
        int width = 0;
        bool ok = fitsAt(F, n, width);
        smallest = F, smallestLines = n;
        F -= 5;
        if (ok) {
            K = width, fit = true;
            break;
        }
    }
    if (F % 10 != 0) F += 5;
    if (!fit && smallest > 0) return {smallest, K, smallestLines, fit};
    if (!fit) return {own, K, n, fit};  // nothing measured: never height 0
    return {F, K, n, fit};
}

// Widths of made-up fonts: whole points as printer fonts have them, plateaus,
// a font that measures nothing, and widths a unit off their growth.
int WholePoints(int F) { return (F * 72 / 2540) * 2540 / 72; }
const std::function<int(int)> kFonts[] = {
    [](int F) { return F / 2; },
    [](int F) { return WholePoints(F) / 2; },
    [](int F) { return F / 100 * 40; },
    [](int) { return 0; },
    [](int F) { return F / 3 + 7; },
};

}  // namespace

std::ostream& operator<<(std::ostream& o, const PCShrink& s) {
    return o << "{" << s.height << ", " << s.pitch << ", " << s.lines << ", " << s.fit << "}";
}

TEST(Shrinking, LargestPitchIsTheOneSteppingDownFinds) {
    for (long long along : {-50LL, -7LL, 0LL, 9LL, 60LL, 199LL})
        for (int lines : {1, 2, 3})
            for (long long bytes : {0LL, 1LL, 5LL, 17LL})
                for (int low = -4; low <= 12; ++low)
                    for (int high = -4; high <= 40; ++high) {
                        std::optional<int> expected;
                        for (int K = high; K >= low && !expected; --K)
                            if (static_cast<long long>(K > 0 ? along / K : 0) * lines >= bytes) expected = K;
                        ASSERT_EQ(PCLargestPitch(low, high, along, lines, bytes), expected)
                            << along << " " << lines << " " << bytes << " " << low << " " << high;
                    }
}

TEST(Shrinking, HeightSearchFindsWhatSteppingFinds) {
    for (const auto& widthAt : kFonts)
        for (int height : {0, 3, 5, 37, 353, 1000})
            for (long long along : {-700LL, 0LL, 40LL, 700LL, 1750LL})
                for (int columns : {1, 4})
                    for (long long across : {0LL, 1400LL})
                        for (int cram : {1, 2})
                            for (int lines : {1, 2})
                                for (long long bytes : {0LL, 1LL, 8LL, 60LL}) {
                                    const int K = static_cast<int>(along / columns);
                                    // Single-byte text, and double-byte text (one byte first when odd).
                                    for (bool wide : {false, true}) {
                                        std::vector<unsigned char> widths(wide ? bytes % 2 : bytes, 1);
                                        if (wide) widths.resize(widths.size() + bytes / 2, 2);
                                        auto bytesOn = [&](int n) { return PCBytesOnLines(widths, bytes, n); };
                                        ASSERT_EQ(PCShrinkFixed(height, K, along, across, cram, lines, bytesOn, widthAt),
                                                  SteppedFixed(height, K, along, across, cram, lines, bytesOn, widthAt))
                                            << height << " " << along << " " << columns << " " << across << " " << cram
                                            << " " << lines << " " << bytes << " " << wide << " font " << (&widthAt - kFonts);
                                    }

                                    // A proportional text of `bytes` characters, as the layout measures it.
                                    for (bool hiraKanji : {false, true}) {
                                        auto textAt = [&](int F) { return static_cast<int>(bytes) * widthAt(F) + (F / 10) % 2; };
                                        auto estimate = [&](int F) {
                                            int space = WholePoints(F) / 4;
                                            if (hiraKanji) return std::max(WholePoints(F), F);
                                            return space < F && F < 360 ? F / 2 : space;
                                        };
                                        auto fitsAt = [&](int F, int n, int& width) {
                                            width = textAt(F);
                                            long long room = along * n;
                                            return room > 0 && width < room && bytes * estimate(F) < room;
                                        };
                                        auto mayFitAt = [&](int F, int n) {
                                            long long room = along * n;
                                            long long least = hiraKanji ? F : std::min(F / 2, WholePoints(F) / 4);
                                            return room > 0 && textAt(F) <= room + 2 && bytes * least < room;
                                        };
                                        ASSERT_EQ(PCShrinkProportional(height, K, across, cram, lines, fitsAt, mayFitAt),
                                                  SteppedProportional(height, K, across, cram, lines, fitsAt))
                                            << height << " " << along << " " << across << " " << cram << " " << lines
                                            << " " << bytes << " " << hiraKanji << " font " << (&widthAt - kFonts);
                                    }
                                }
}

// The heights measured stay few however large the font a definition names.
TEST(Shrinking, HeightsMeasuredDoNotGrowWithTheFontSize) {
    for (int height : {350, 20000}) {
        int measured = 0;
        auto widthAt = [&](int F) { return ++measured, F / 2; };
        PCShrink fixed = PCShrinkFixed(height, 437, 1750, 500, 1, 1, [](int) { return 8LL; }, widthAt);
        EXPECT_TRUE(fixed.fit);
        EXPECT_LE(measured, 40) << height;

        measured = 0;
        auto fitsAt = [&](int F, int n, int& width) { return ++measured, width = 8 * F / 2, width < 1750 * n; };
        auto mayFitAt = [&](int F, int n) { return ++measured, 8 * F / 2 <= 1750 * n + 2; };
        PCShrink proportional = PCShrinkProportional(height, 0, 500, 1, 1, fitsAt, mayFitAt);
        EXPECT_TRUE(proportional.fit);
        EXPECT_LE(measured, 40) << height;
    }
}

// A value far longer than any form holds still runs over its lines, each cut
// to the field's width, and nothing of it is lost.
TEST(Shrinking, AHundredThousandCharacterValueRunsOverItsLines) {
    fptest::EnsureApp();
    CPCStringScale::GetInstance().Initialize();
    const std::string value = Repeat("ｶﾅ漢字ABC", 100000 / 7 + 1);  // 100,002 characters
    const std::string got = ShrunkLaidOut({.width = 17500, .height = 3000 * 350, .columns = 100, .lines = 3000,
                                     .proportional = 1, .face = "IPAPGothic"},
                                    value);
    std::string joined;
    int lines = 0;
    for (std::size_t at = 0; at < got.size();) {
        std::size_t end = got.find(" | ", at);
        std::string element = got.substr(at, end == std::string::npos ? std::string::npos : end - at);
        EXPECT_EQ(element.rfind("350/-1@1000,", 0), 0u) << element.substr(0, 40);
        std::string text = element.substr(element.find(':') + 1);
        EXPECT_LE(sjis::Chars(text).size(), 100u);
        joined += text;
        ++lines;
        at = end == std::string::npos ? got.size() : end + 3;
    }
    EXPECT_TRUE(joined == value) << joined.size() << " of " << value.size() << " bytes laid out";
    EXPECT_GT(lines, 1000);
}

// A text that fits at no height is laid out at the smallest height tried,
// on the field's lines and at most one line more, beyond the field: what is
// left after that line is not laid out.
TEST(Shrinking, TextThatFitsAtNoHeightStopsOneLineBeyondItsField) {
    fptest::EnsureApp();
    CPCStringScale::GetInstance().Initialize();
    const std::string mixed = Repeat("減価償却資産の明細ABCDEFGｶﾅ台帳", 500);  // 10,000 characters
    struct Case {
        fptest::FieldValues field;
        std::string value;
        int smallest;  // the smallest height tried
    } cases[] = {
        {{.width = 6000, .height = 1200, .columns = 30, .lines = 2, .cram = 1, .proportional = 1, .face = "IPAPGothic"},
         mixed, 10},
        {{.width = 1500, .height = 3000, .columns = 5, .lines = 6, .cram = 1, .proportional = 1}, mixed, 10},
        {{.width = 1500, .height = 3000, .columns = 5, .lines = 6, .cram = 2, .proportional = 1},
         Repeat(mixed, 10), 10},
        {{.width = 1000, .height = 6000, .columns = 20, .cram = 1, .direction = 1, .proportional = 1}, mixed, 10},
        {{.width = 100, .height = 1000, .columns = 2, .lines = 2, .cram = 1}, Repeat("x", 1000), 5},
        {{.width = 20, .height = 100, .columns = 2, .cram = 2, .direction = 1}, Repeat("x", 1000), 5},
    };
    int row = 0;
    for (const auto& c : cases) {
        const bool vertical = c.field.direction != 0;
        const long long across = vertical ? c.field.width : c.field.height;
        // The field's lines at the smallest height: as many as it holds then
        // (cram 2), or its own.
        const int lines = c.field.cram > 1 ? static_cast<int>(across / c.smallest) : c.field.lines;
        std::string joined;
        long long last = -1;  // the last line laid out, 0 the field's first
        ForEachString(c.field, c.value, [&](const CPrnStringElement& t) {
            joined += t.GetString();
            EXPECT_EQ(t.GetPoint(), c.smallest) << "row " << row;
            // From the field's top, or its right edge in vertical writing.
            const long long offset = vertical ? 1000 + c.field.width - t.GetPos().x : t.GetPos().y - 2000;
            last = std::max(last, offset / (across / lines));
        });
        EXPECT_EQ(last, lines) << "row " << row << ": lines laid out up to " << last << " of " << lines;
        EXPECT_GT(joined.size(), 0u) << "row " << row;
        EXPECT_LT(joined.size(), c.value.size()) << "row " << row;
        EXPECT_EQ(c.value.compare(0, joined.size(), joined), 0) << "row " << row << ": the lines skip text";
        ++row;
    }
}

// Every character put into a shrinking field prints, inside the field, on
// the lines the field gives (CRAM=1) or that follow the height (CRAM=2).
TEST(Shrinking, EveryCharacterPutPrintsInsideTheField) {
    fptest::EnsureApp();
    CPCStringScale::GetInstance().Initialize();
    // 100 characters of kanji, kana and letters.
    const std::string mixed = Repeat("減価償却資産の明細ABCDEFGｶﾅ台帳", 5);
    struct Case {
        fptest::FieldValues field;
        std::string value;
    } cases[] = {
        // A 60 mm box: at full size the text takes three of its lines.
        {{.width = 6000, .height = 1500, .cram = 2, .proportional = 1, .face = "IPAPGothic"}, mixed},
        {{.width = 6000, .height = 1500, .cram = 2, .proportional = 1, .face = "IPAPMincho"}, mixed},
        // A 60 mm box of one line's height: the text shrinks to more lines.
        {{.width = 6000, .height = 500, .cram = 2, .proportional = 1, .face = "IPAPGothic"}, mixed},
        {{.width = 6000, .height = 1500, .lines = 3, .cram = 1, .proportional = 1, .face = "IPAPGothic"}, mixed},
        // A narrow, tall box: each line leaves room short of a character.
        {{.width = 1000, .height = 6000, .cram = 2, .proportional = 1, .face = "IPAPMincho"}, Repeat("減価償却資産", 8)},
        {{.width = 1000, .height = 6000, .lines = 17, .cram = 1, .proportional = 1, .face = "IPAPMincho"},
         Repeat("減価償却資産", 8)},
        // Fixed pitch over an odd number of columns: a double-byte character
        // never straddles a line's end, so each line holds a byte less.
        {{.width = 875, .height = 2100, .columns = 5, .lines = 6, .cram = 1}, Repeat("減価償却資", 3)},
        {{.width = 875, .height = 2100, .columns = 5, .cram = 2}, Repeat("減価償却資", 3)},
        {{.width = 875, .height = 2100, .columns = 5, .cram = 2, .mark = 2, .top = "(", .bottom = ")"},
         Repeat("減価償却資", 3)},
    };
    int row = 0;
    for (const auto& c : cases) {
        std::string joined;
        ForEachString(c.field, c.value, [&](const CPrnStringElement& t) {
            joined += t.GetString();
            EXPECT_LE(t.GetPos().y + t.GetPoint(), 2000 + c.field.height) << "row " << row << ": " << t.GetString();
        });
        const std::string printed = c.field.top + c.value + c.field.bottom;
        EXPECT_TRUE(joined == printed) << "row " << row << ": " << sjis::Chars(joined).size() << " of "
                                       << sjis::Chars(printed).size() << " characters printed";
        ++row;
    }
}


// A proportional field that shrinks its value draws it, every character of
// it, inside its box: the text is drawn at the height it was measured at,
// also where that height is below one point.
TEST(Shrinking, ShrunkTextInksOnlyInsideItsBox) {
    fptest::EnsureApp();
    CPCStringScale::GetInstance().Initialize();
    const std::string kana = "カナ123AbZ資産減価償却かな";  // 16 characters
    const std::string pairs = "ア1イ2ウ3エ4";                // 8 characters
    const fptest::FieldValues wide{.width = 6000, .height = 1200, .columns = 25, .lines = 2, .cram = 1,
                                   .proportional = 1, .fontSize = 500};
    fptest::FieldValues narrow{.width = 1500, .height = 3000, .columns = 5, .lines = 6, .cram = 1,
                               .proportional = 1, .fontSize = 500};
    fptest::FieldValues narrowLines = narrow;
    narrowLines.cram = 2;
    fptest::FieldValues gothic = wide;
    gothic.face = "IPAPGothic";
    // The first n characters of the text repeated.
    auto first = [](const std::string& text, int n) { return CPCStringScale::GetInstance()._CutString(Repeat(text, n), n); };
    struct Case {
        fptest::FieldValues field;
        std::string value;
        bool belowOnePoint = false;  // the text fits only below one point (35 hundredths of a millimetre)
    } cases[] = {
        {wide, first(kana, 64)},
        {gothic, first(kana, 64)},
        {narrow, first(pairs, 40)},
        {narrowLines, first(kana, 600)},
        {wide, first(kana, 300)},
        {wide, first(kana, 600), true},
        {gothic, first(kana, 1200), true},
        {narrow, first(pairs, 900), true},
        {narrowLines, first(kana, 2000)},
        {narrowLines, first(kana, 6000), true},
    };
    int row = 0;
    for (const auto& c : cases) {
        fptest::FieldInk ink = fptest::InkOf(c.field, c.value);
        EXPECT_TRUE(ink.text == c.value) << "row " << row << ": " << sjis::Chars(ink.text).size() << " of "
                                         << sjis::Chars(c.value).size() << " characters laid out";
        EXPECT_GT(ink.inside, 0) << "row " << row << ": nothing drawn, heights " << ink.smallest << " to "
                                 << ink.largest;
        if (c.belowOnePoint) {
            EXPECT_LT(ink.largest, 35) << "row " << row;
        }
        EXPECT_GE(ink.smallest, 10) << "row " << row << ": drawn below the smallest height tried";
        EXPECT_EQ(ink.Outside(), 0) << "row " << row << ": " << ink.Past() << "; heights " << ink.smallest << " to "
                                    << ink.largest;
        ++row;
    }
}
