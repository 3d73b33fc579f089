// Keyword lines of every definition context: the values they set and the
// codes of missing or broken values.
#include <gtest/gtest.h>

#include <functional>

#include "formprint/PCKeywords.h"

namespace {

// Takes the place of a job's palette: RED is the one known name and any other gives 0, so a
// keyword with an unknown colour name ends as 0 as well.
PrnColor Palette(const std::string& name) { return name == "RED" ? 0xFF0000 : 0; }

// One keyword line, the code its reader must return and an optional look at the values it filled.
// The loops skip a null check, which suits lines whose code is the whole result.
template <typename R>
struct Case {
    std::string line;
    int code;
    std::function<void(const R&)> check;
};

}  // namespace

TEST(DefinitionWords, SplittingAndNumbers) {
    // A run of delimiters counts as one, so the blanks, equals sign and comma between the words
    // yield no empty word.
    EXPECT_EQ(PCSplitWords("START = , 10", " =,"), (std::vector<std::string>{"START", "10"}));
    // Here the last word keeps its blanks, while those around the earlier words are dropped. What
    // follows the comma is taken as one word although it has a blank inside.
    EXPECT_EQ(PCSplitFieldWords(" TOP = ( ,  a b "), (std::vector<std::string>{"TOP", "(", "  a b "}));
    EXPECT_TRUE(PCOnlyDelimiters("=,=", "=,"));
    // An empty line counts as made of delimiters only; several of the keyword readers below answer
    // such lines with 14.
    EXPECT_TRUE(PCOnlyDelimiters("", "=,"));
    // Reading skips leading blanks, takes a sign and stops at the first character that is no
    // digit, so " -12x" is -12. Values beyond int are held at its limits instead of wrapping. The
    // lowest int is written as a subtraction because 2147483648 itself does not fit a 32-bit int.
    struct {
        const char* text;
        int value;
    } numbers[] = {{" -12x", -12}, {"+7", 7}, {"abc", 0}, {"", 0}, {"99999999999", 2147483647}, {"-99999999999", -2147483647 - 1}};
    for (auto n : numbers) EXPECT_EQ(PCAtoi(n.text), n.value) << n.text;
}

// Each table has its own answer for an unknown word: some give a default, some a value outside the
// table such as -1, and some return false. Callers depend on which one it is, so the fallbacks are
// pinned here next to the known words.
TEST(DefinitionWords, ValueTablesAndTheirNoMatchResults) {
    EXPECT_EQ(PCUnitOf("PRN_POS_LOMETRIC"), 5);
    EXPECT_EQ(PCUnitOf("PRN_LINE_CLM"), 7);
    EXPECT_EQ(PCUnitOf("prn_pos_lometric"), 2);  // exact, case included
    EXPECT_EQ(PCAnchorOf("PAGE_BOT_RIGHT"), 128);
    EXPECT_EQ(PCAnchorOf("X"), 0);
    EXPECT_EQ(PCPenStyleOf("PRN_DASH_BIG"), 6);
    EXPECT_EQ(PCPenStyleOf("X"), 2);
    EXPECT_EQ(PCPenWidthOf("PRN_THICK"), 40);
    EXPECT_EQ(PCPenWidthOf("X"), 10);
    // shade tells how to read v: true for a shade step, false for a hatch style. v starts at -1,
    // so it is seen to be written.
    bool shade = false;
    int v = -1;
    EXPECT_TRUE(PCItemNetOf("PRN_HS_FDIAGONAL", shade, v));
    EXPECT_FALSE(shade);
    EXPECT_EQ(v, 2);
    EXPECT_TRUE(PCItemNetOf("PRN_SHADE_LIGHT5", shade, v));
    EXPECT_TRUE(shade);
    EXPECT_EQ(v, 5);
    EXPECT_FALSE(PCItemNetOf("X", shade, v));
    int bits = -1;
    EXPECT_TRUE(PCFieldNetBitsOf("PRN_FIELD_LIGHT15", bits));
    EXPECT_EQ(bits, 0x1020000);
    EXPECT_FALSE(PCFieldNetBitsOf("X", bits));
    EXPECT_EQ(PCCircleKindOf("PRN_ARC"), 3);
    EXPECT_EQ(PCCircleKindOf("X"), -1);
    // The second argument asks for the vertical face, which is marked by a leading @. MINCYOU and
    // MINCHO lead to the same face, and a name in quotes is passed on without them.
    EXPECT_EQ(PCFontFaceOf("GOTHIC", false), "ＭＳ ゴシック");
    EXPECT_EQ(PCFontFaceOf("MINCYOU", true), "@ＭＳ 明朝");
    EXPECT_EQ(PCFontFaceOf("MINCHO", false), "ＭＳ 明朝");
    EXPECT_EQ(PCFontFaceOf("\"IPAexGothic\"", true), "@IPAexGothic");
    EXPECT_EQ(PCFontFaceOf("\"\"", false), "ＭＳ 明朝");  // two characters are not a quoted face
    EXPECT_EQ(PCUnderOf("PRN_FIELD_UNDER_LINE2"), 0x400000);
    EXPECT_EQ(PCOverOf("PRN_OVER_LINE"), 2);
    EXPECT_EQ(PCStruckOf("PRN_FIELD_STRUCK_OUT"), 0x800000);
    int h = 0, w = 0;
    EXPECT_TRUE(PCCharSizeOf("PRN_WIDTH", h, w));
    EXPECT_EQ(h * 1000 + w, 100200);
    EXPECT_EQ(PCMarkOf("PRN_FILL"), 3);
    // -1 marks an unknown word here, while the mask table below gives a plain 0 for it.
    EXPECT_EQ(PCOnOffOf("X"), -1);
    EXPECT_EQ(PCMaskOf("X"), 0);
    EXPECT_EQ(PCStringDirectionOf("PRN_ON"), 90);
    EXPECT_EQ(PCArrangementOf("PRN_EQUALITY"), 3);
    EXPECT_EQ(PCArrangementOf("X"), -1);
    EXPECT_EQ(PCPriorityOf("x"), 0);
    EXPECT_EQ(PCPriorityOf("z"), 1);
    int pos = -1;
    EXPECT_FALSE(PCPositionOf("X", pos));
    EXPECT_EQ(PCDecimalBlankOf("PRN_SUPLESS"), 2);
    // A charset may also be given as a number, but the number must fill the whole word and be in
    // range: "2a" falls back to 128, and so does 300.
    EXPECT_EQ(PCCharSetOf("PRN_OEM_CHARSET"), 255);
    EXPECT_EQ(PCCharSetOf("2"), 2);
    EXPECT_EQ(PCCharSetOf("300"), 128);
    EXPECT_EQ(PCCharSetOf("2a"), 128);
    EXPECT_EQ(PCFlagMarkOf("PRN_BATU"), 13);
    EXPECT_EQ(PCFontHeightOf("PRN_FIELD_HIGHT"), -1);
    PrnColor c = 0;
    // The prefix and the digits may be in either case, but all six digits are needed: five are
    // refused.
    EXPECT_TRUE(PCHexColor("0X00ff80", c));
    EXPECT_EQ(c, 0x00FF80u);
    EXPECT_FALSE(PCHexColor("0x00ff8", c));
    // A colour is either hex or a palette name; 0xGG0000 is neither, so it ends as 0.
    EXPECT_EQ(PCColorOf("RED", Palette), 0xFF0000u);
    EXPECT_EQ(PCColorOf("0xGG0000", Palette), 0u);
}

// Page lines come in already split, with a blank counting as a delimiter just like the equals sign
// and the comma; that is why PAPERWIDTH 2100 works without an equals sign.
TEST(DefinitionKeywords, PageKeywords) {
    // OFFSET fills four numbers, the last two for even pages. Two numbers serve both kinds of
    // page, so 10,20 leaves 10 and 20 there; with three the last replaces only the even X, giving
    // 30 and 20; four set each one. A single number is 14, a keyword without a value 15, and an
    // unknown keyword 0. An unknown kind or a paper without PRN_ is no error: the value just stays
    // unset.
    std::vector<Case<PCPageValues>> cases = {
        {"FORMATKIND=SPREAD", 1, [](auto& p) { EXPECT_TRUE(p.kindSet); EXPECT_EQ(p.kind, 2); }},
        {"FORMATKIND=NONE", 1, [](auto& p) { EXPECT_FALSE(p.kindSet); }},
        {"PAPER=PRN_A4Y", 1, [](auto& p) { EXPECT_EQ(p.paper, "A4Y"); }},
        {"PAPER=A4", 1, [](auto& p) { EXPECT_EQ(p.paper, ""); }},
        {"PAPERLENGTH=2970", 1, [](auto& p) { EXPECT_EQ(p.length, 2970); }},
        {"PAPERWIDTH 2100", 1, [](auto& p) { EXPECT_EQ(p.width, 2100); }},
        {"OFFSET=10,20", 1, [](auto& p) { EXPECT_EQ(p.offset[2] * 100 + p.offset[3], 1020); }},
        {"OFFSET=10,20,30", 1, [](auto& p) { EXPECT_EQ(p.offset[2] * 100 + p.offset[3], 3020); }},
        {"OFFSET=1,2,3,4", 1, [](auto& p) { EXPECT_EQ(p.offset[3], 4); }},
        {"OFFSET=10", 14, nullptr},
        {"OFFTYPE=PRN_POS_LOMETRIC", 1, [](auto& p) { EXPECT_EQ(p.offsetUnit, 5); }},
        {"NODATA=0", 1, [](auto& p) { EXPECT_TRUE(p.noDataSet); EXPECT_EQ(p.noData, 0); }},
        {"NODATA", 15, nullptr},
        {"PAPER", 15, nullptr},
        {"TITLE=ABC", 0, nullptr},
    };
    for (const auto& c : cases) {
        // The value object is new for every row, so what a check sees comes from that line or is a
        // default.
        PCPageValues page;
        EXPECT_EQ(PCReadPageKeyword(PCSplitWords(c.line, " =,"), page), c.code) << c.line;
        if (c.check) c.check(page);
    }
}

// Which keywords count depends on the kind of window: LEVEL, NEXTPAGE and REP are tried with kind
// 1, REP_X and REP_Y with kind 2. In the wrong kind a keyword still returns 1 but changes nothing,
// so LEVEL=3 leaves the count at 0 in kind 2, and REP_X leaves repX at its default of 1 in kind 1.
TEST(DefinitionKeywords, WindowHeaderKeywordsByWindowKind) {
    struct WCase {
        std::string line;
        int kind, code;
        // The reader fills two objects: the start and the cell sizes go to the first, counts,
        // repeats and priority to the second.
        std::function<void(const PCWindowSetValues&, const PCWindowShared&)> check;
    };
    // One size is uniform and leaves the list empty; several fill the list. A uniform size keeps
    // only its low 16 bits, so 70000 becomes 4464. BLOCKSTART with one number and XWIDTH without
    // any are passed over with code 1, but a line with nothing besides delimiters is 14.
    std::vector<WCase> cases = {
        {"BLOCKSTART=100,200", 3, 1, [](auto& s, auto&) { EXPECT_EQ(s.startX + s.startY, 300); }},
        {"BLOCKSTART=100", 3, 1, [](auto& s, auto&) { EXPECT_EQ(s.startX, 0); }},  // ignored, no error
        {"STARTTYPE=PRN_LINE_CLM", 3, 1, [](auto& s, auto&) { EXPECT_EQ(s.startUnit, 7); }},
        {"XWIDTH=350", 3, 1,
         [](auto& s, auto&) { EXPECT_TRUE(s.columns.given); EXPECT_EQ(s.columns.uniform, 350); EXPECT_TRUE(s.columns.sizes.empty()); }},
        {"XWIDTH=100,200", 3, 1, [](auto& s, auto&) { EXPECT_EQ(s.columns.sizes, (std::vector<int>{100, 200})); }},
        {"YWIDTH=70000", 3, 1, [](auto& s, auto&) { EXPECT_EQ(s.rows.uniform, 70000 - 65536); }},
        {"XWIDTHTYPE=PRN_POS_LOMETRIC", 3, 1, [](auto& s, auto&) { EXPECT_EQ(s.columns.unit, 5); }},
        {"YWIDTHTYPE=PRN_POS_TWIPS", 3, 1, [](auto& s, auto&) { EXPECT_EQ(s.rows.unit, 3); }},
        {"LEVEL=3", 1, 1, [](auto&, auto& n) { EXPECT_EQ(n.levelCount, 3); }},
        {"LEVEL=3", 2, 1, [](auto&, auto& n) { EXPECT_EQ(n.levelCount, 0); }},
        {"NEXTPAGE=2", 1, 1, [](auto&, auto& n) { EXPECT_EQ(n.nextPage, 2); }},
        {"REP=20", 1, 1, [](auto&, auto& n) { EXPECT_EQ(n.rep, 20); }},
        {"REP_X=3,2", 2, 1, [](auto&, auto& n) { EXPECT_EQ(n.repX * 10 + n.stepX, 32); }},
        {"REP_X=3,2", 1, 1, [](auto&, auto& n) { EXPECT_EQ(n.repX, 1); }},
        {"REP_Y=4,1", 2, 1, [](auto&, auto& n) { EXPECT_EQ(n.repY, 4); }},
        {"PRIORITY=X", 2, 1, [](auto&, auto& n) { EXPECT_EQ(n.priority, 0); }},
        {"PRIORITY=z", 2, 1, [](auto&, auto& n) { EXPECT_EQ(n.priority, 1); }},
        {"XWIDTH", 3, 1, [](auto& s, auto&) { EXPECT_FALSE(s.columns.given); }},
        {"=,,=", 3, 14, nullptr},
        {"", 3, 14, nullptr},
    };
    for (const auto& c : cases) {
        PCWindowSetValues set;
        PCWindowShared shared;
        EXPECT_EQ(PCReadWindowKeyword(c.line, c.kind, set, shared), c.code) << c.line;
        if (c.check) c.check(set, shared);
    }
}

// LINE needs two numbers, the lines of a record and the closing lines. One alone is 15, and a
// number as large as 99999 is 14. An unknown keyword returns 1 here, unlike the 0 of the page
// reader.
TEST(DefinitionKeywords, LevelKeywords) {
    // NETKIND works on one brush in two ways: a PRN_SHADE_ word sets the shade, a PRN_HS_ word the
    // style. PRN_UNDER_LINE2 gives 8, where the field word PRN_FIELD_UNDER_LINE2 gives 0x400000.
    std::vector<Case<PCLevelValues>> cases = {
        {"LEVEL=2", 1, [](auto& l) { EXPECT_EQ(l.level, 2); }},
        {"LINE=2,1", 1, [](auto& l) { EXPECT_EQ(l.recordLines * 10 + l.closingLines, 21); }},
        {"LINE=2", 15, nullptr},
        {"LINE=2,99999", 14, nullptr},
        {"UNDER=PRN_UNDER_LINE2", 1, [](auto& l) { EXPECT_EQ(l.rule.under, 8); }},
        {"UNDERSTART=3", 1, [](auto& l) { EXPECT_EQ(l.underStart, 3); }},
        {"UNDEREND=5", 1, [](auto& l) { EXPECT_EQ(l.underEnd, 5); }},
        {"OVER=PRN_OVER_LINE", 1, [](auto& l) { EXPECT_EQ(l.rule.over, 2); }},
        {"OVERSTART=1", 1, [](auto& l) { EXPECT_EQ(l.overStart, 1); }},
        {"OVEREND=4", 1, [](auto& l) { EXPECT_EQ(l.overEnd, 4); }},
        {"STRUCK=PRN_STRUCK_OUT", 1, [](auto& l) { EXPECT_EQ(l.rule.struck, 0x20); }},
        {"STRUCKSTART=2", 1, [](auto& l) { EXPECT_EQ(l.struckStart, 2); }},
        {"STRUCKEND=6", 1, [](auto& l) { EXPECT_EQ(l.struckEnd, 6); }},
        {"NETKIND=PRN_SHADE_NORMAL", 1, [](auto& l) { EXPECT_EQ(l.brush.GetShade(), 50); }},
        {"NETKIND=PRN_HS_CROSS", 1, [](auto& l) { EXPECT_EQ(l.brush.GetStyle(), 4); }},
        {"NETSTART=1", 1, [](auto& l) { EXPECT_EQ(l.netStart, 1); }},
        {"NETEND=9", 1, [](auto& l) { EXPECT_EQ(l.netEnd, 9); }},
        {"NEXTLINE=2", 1, [](auto& l) { EXPECT_EQ(l.nextLine, 2); }},
        {"FONTCOLOR=RED", 1, [](auto& l) { EXPECT_EQ(l.fontColor, 0xFF0000u); }},
        {"PAINTCOLOR=0x0000ff", 1, [](auto& l) { EXPECT_EQ(l.brush.GetColor(), 0x0000FFu); }},
        {"NEXTLINE", 15, nullptr},
        {"OTHER=1", 1, nullptr},
        {",,,", 14, nullptr},
    };
    for (const auto& c : cases) {
        PCLevelValues level;
        EXPECT_EQ(PCReadLevelKeyword(c.line, level, Palette), c.code) << c.line;
        if (c.check) c.check(level);
    }
}

// The reader is told the kind of field and returns 1 for a keyword that has no use there, leaving
// the value alone. Some keywords have their value checked before the kind matters, so a missing
// one fails even where the keyword would do nothing.
TEST(DefinitionKeywords, DataFieldKeywordsOfEveryKind) {
    struct FCase {
        std::string line;
        // The rows use 1 for character, 2 for number, 3 for code, 4 for bitmap and 5 for flag
        // fields.
        int kind;
        // When true, the second number of START may have an A in front: 3,A4 then means 4 with
        // closing set. When false the A is just no digit, and the number reads as 0.
        bool nest;
        // In this table 1 means accepted, 15 a missing value, and 14 a number too large or a line
        // of delimiters only.
        int code;
        std::function<void(const PCFieldSetValues&)> check;
    };
    // SYOUSU=PRN_OFF, NET_KIND=NOPE and POSITION=MIDDLE return 1 and leave their Set flag false,
    // so the caller can tell "not given" from 0. In a character field FLG and COLUMN lines are
    // collected in wysiwyg, COLUMN=1 as its whole text. In a code field a key that is no keyword
    // becomes a code: 1=有 stores the pair 1 and 有, while 1 alone lacks its text and is 15.
    std::vector<FCase> cases = {
        {"START=10,20", 1, false, 1, [](auto& s) { EXPECT_EQ(s.start.x * 100 + s.start.y, 1020); }},
        {"START=3,A4", 1, true, 1, [](auto& s) { EXPECT_TRUE(s.start.closing); EXPECT_EQ(s.start.y, 4); }},
        {"START=3,A4", 1, false, 1, [](auto& s) { EXPECT_FALSE(s.start.closing); EXPECT_EQ(s.start.y, 0); }},
        {"START=3", 1, false, 15, nullptr},
        {"START=3", 5, false, 15, nullptr},  // all but flag: checked, no effect
        {"STARTTYPE=PRN_LINE_CLM", 1, false, 1, [](auto& s) { EXPECT_EQ(s.start.unit, 7); }},
        {"WIDTH=5,1", 1, false, 1, [](auto& s) { EXPECT_EQ(s.width.x * 10 + s.width.y, 51); }},
        {"WIDTH=5,1", 5, false, 1, [](auto& s) { EXPECT_FALSE(s.width.given); }},
        {"WIDTHTYPE=PRN_POS_LOMETRIC", 1, false, 1, [](auto& s) { EXPECT_EQ(s.width.unit, 5); }},
        {"ARRAY=3", 5, false, 1, [](auto& s) { EXPECT_TRUE(s.arraySet); EXPECT_EQ(s.array, 3); }},
        {"ARRAY=2000000000", 1, false, 14, nullptr},
        {"XINC=500", 1, false, 1, [](auto& s) { EXPECT_EQ(s.xInc, 500); }},
        {"XINCTYPE=PRN_POS_LOMETRIC", 1, false, 1, [](auto& s) { EXPECT_EQ(s.xIncType, 5); }},
        {"YINC=300", 1, false, 1, [](auto& s) { EXPECT_EQ(s.yInc, 300); }},
        {"YINCTYPE=PRN_POS_TWIPS", 1, false, 1, [](auto& s) { EXPECT_EQ(s.yIncType, 3); }},
        {"PRIORITY=X", 1, false, 1, [](auto& s) { EXPECT_EQ(s.priority, 0); }},
        {"FONTNAME=\"IPAexMincho\"", 1, false, 1, [](auto& s) { EXPECT_EQ(s.font.face, "IPAexMincho"); }},
        {"FONTNAME=MINCHO", 1, false, 1, [](auto& s) { EXPECT_EQ(s.font.face, "ＭＳ 明朝"); }},
        {"FONTNAME= GOTHIC", 1, false, 1, [](auto& s) { EXPECT_EQ(s.font.face, "ＭＳ 明朝"); }},  // last word kept whole
        {"FONTSIZE=350", 1, false, 1, [](auto& s) { EXPECT_EQ(s.font.size, 350); }},
        {"FONTTYPE=PRN_POS_LOMETRIC", 1, false, 1, [](auto& s) { EXPECT_EQ(s.font.sizeUnit, 5); }},
        {"WIDTHFIELD=10,2", 1, false, 1, [](auto& s) { EXPECT_EQ(s.columns * 10 + s.lines, 102); }},
        {"WIDTHFIELD=10", 1, false, 15, nullptr},
        {"WIDTHFIELD=10,100000", 1, false, 14, nullptr},
        {"UNDER=PRN_FIELD_UNDER_LINE", 1, false, 1, [](auto& s) { EXPECT_EQ(s.rule.under, 0x200000); }},
        {"OVER=PRN_FIELD_OVER_LINE", 1, false, 1, [](auto& s) { EXPECT_EQ(s.rule.over, 0x100000); }},
        {"STRUCK=PRN_STRUCK_OUT", 1, false, 1, [](auto& s) { EXPECT_EQ(s.rule.struck, 0x20); }},
        {"NET_KIND=PRN_FIELD_DARK", 1, false, 1, [](auto& s) { EXPECT_TRUE(s.netSet); EXPECT_EQ(s.netBits, 0x8000); }},
        {"NET_KIND=NOPE", 1, false, 1, [](auto& s) { EXPECT_FALSE(s.netSet); }},
        {"MARK=PRN_FIELD", 1, false, 1, [](auto& s) { EXPECT_EQ(s.format.markMode, 1); }},
        {"ARRANGEMENT=PRN_CENTER", 1, false, 1, [](auto& s) { EXPECT_EQ(s.arrangement.arrangement, 2); }},
        {"TOP=(", 1, false, 1, [](auto& s) { EXPECT_EQ(s.format.top, "("); }},
        {"BOTTOM=)", 1, false, 1, [](auto& s) { EXPECT_EQ(s.format.bottom, ")"); }},
        {"FILL=*", 1, false, 1, [](auto& s) { EXPECT_EQ(s.format.fill, "*"); }},
        {"CRAM=PRN_OFF", 1, false, 1, [](auto& s) { EXPECT_EQ(s.arrangement.cram, 0); }},
        {"CRAM=2", 1, false, 1, [](auto& s) { EXPECT_EQ(s.arrangement.cram, 2); }},
        {"LINE=3", 1, false, 1, [](auto& s) { EXPECT_EQ(s.arrangement.line, 3); }},
        {"SAME=〃", 1, false, 1, [](auto& s) { EXPECT_EQ(s.format.same, "〃"); }},
        {"DIRECTION=PRN_ON", 1, false, 1, [](auto& s) { EXPECT_EQ(s.arrangement.direction, 1); }},
        {"ELSE=その他", 3, false, 1, [](auto& s) { EXPECT_EQ(s.elseText, "その他"); }},
        {"ELSE=その他", 1, false, 1, [](auto& s) { EXPECT_FALSE(s.elseSet); }},
        {"SYOUSU=2", 2, false, 1, [](auto& s) { EXPECT_EQ(s.decimals, 2); }},
        {"SYOUSU=PRN_OFF", 2, false, 1, [](auto& s) { EXPECT_FALSE(s.decimalsSet); }},
        {"SYOUSU", 2, false, 15, nullptr},
        {"SYOUSU", 1, false, 15, nullptr},  // checked in every kind
        {"SYOUSU=2", 1, false, 1, [](auto& s) { EXPECT_FALSE(s.decimalsSet); }},
        {"MAEZERO=PRN_ON", 2, false, 1, [](auto& s) { EXPECT_EQ(s.leadingZeros, 1); }},
        {"CAMMA=PRN_ON", 2, false, 1, [](auto& s) { EXPECT_EQ(s.commas, 1); }},
        {"PLUS=+", 2, false, 1, [](auto& s) { EXPECT_EQ(s.plus, "+"); }},
        {"PLUS", 1, false, 1, nullptr},  // a number row in a character field is ignored unchecked
        {"MINUS=△", 2, false, 1, [](auto& s) { EXPECT_EQ(s.minus, "△"); }},
        {"NMARK=PRN_STRING", 2, false, 1, [](auto& s) { EXPECT_EQ(s.signMark, 2); }},
        {"POSITION=PRN_BOTTOM", 2, false, 1, [](auto& s) { EXPECT_TRUE(s.signPositionSet); EXPECT_EQ(s.signPosition, 1); }},
        {"POSITION=MIDDLE", 2, false, 1, [](auto& s) { EXPECT_FALSE(s.signPositionSet); }},
        {"POSITION", 3, false, 15, nullptr},
        {"OVERFLOW=***", 2, false, 1, [](auto& s) { EXPECT_EQ(s.overflow, "***"); }},
        {"ERROR=ERR", 2, false, 1, [](auto& s) { EXPECT_EQ(s.error, "ERR"); }},
        {"BITMAP=seal.bmp", 4, false, 1, [](auto& s) { EXPECT_EQ(s.bitmap, "seal.bmp"); }},
        {"FONTHIGHT=PRN_FIELD_HIGHT", 1, false, 1, [](auto& s) { EXPECT_EQ(s.font.height, -1); }},
        {"FONTHIGHT=300", 1, false, 1, [](auto& s) { EXPECT_EQ(s.font.height, 300); }},
        {"PLUS_HALF=PRN_OFF", 2, false, 1, [](auto& s) { EXPECT_EQ(s.plusHalf, 0); }},
        {"MINUS_HALF=PRN_OFF", 2, false, 1, [](auto& s) { EXPECT_EQ(s.minusHalf, 0); }},
        {"FONTCOLOR=RED", 1, false, 1, [](auto& s) { EXPECT_EQ(s.font.color, 0xFF0000u); }},
        {"PAINTCOLOR=0x112233", 5, false, 1, [](auto& s) { EXPECT_EQ(s.paintColor, 0x112233u); }},
        {"SYOUSU_BLANK=PRN_BLANK", 2, false, 1, [](auto& s) { EXPECT_EQ(s.trailingZeros, 1); }},
        {"CHARSET=PRN_ANSI_CHARSET", 1, false, 1, [](auto& s) { EXPECT_EQ(s.font.charset, 0); }},
        {"PROPORTIONAL=PRN_ON", 1, false, 1, [](auto& s) { EXPECT_EQ(s.font.proportional, 1); }},
        {"MASK=PRN_ON", 1, false, 1, [](auto& s) { EXPECT_EQ(s.format.mask, 1); }},
        {"MASK=YES", 1, false, 1, [](auto& s) { EXPECT_EQ(s.format.mask, 0); }},
        {"FONTSIZE=350", 5, false, 1, [](auto& s) { EXPECT_EQ(s.font.size, 0); }},  // no effect in a flag field
        {"ATR=2", 1, false, 1, nullptr},
        {"FLG=PRN_CIRCLE", 1, false, 1, [](auto& s) { EXPECT_EQ(s.wysiwyg.size(), 1u); }},
        {"COLUMN=1", 1, false, 1, [](auto& s) { EXPECT_EQ(s.wysiwyg, (std::vector<std::string>{"COLUMN=1"})); }},
        {"1=有", 3, false, 1, [](auto& s) { EXPECT_EQ(s.codes.at(0), (std::pair<std::string, std::string>{"1", "有"})); }},
        {"1", 3, false, 15, nullptr},
        {"1", 1, false, 1, nullptr},
        {"==", 1, false, 14, nullptr},
    };
    for (const auto& c : cases) {
        PCFieldSetValues set;
        EXPECT_EQ(PCReadFieldKeyword(c.line, c.kind, c.nest, set, Palette), c.code) << c.line << " kind " << c.kind;
        if (c.check) c.check(set);
    }
}

// Marks of a flag field have a reader of their own, with no kind to choose by. An unknown mark
// word gives kind 0 and a foreign keyword such as FONTSIZE is passed over, both with code 1; a
// WIDTH with one number is 15.
TEST(DefinitionKeywords, FlagMarkKeywords) {
    std::vector<Case<PCFlagMarkValues>> cases = {
        {"START=1,2", 1, [](auto& m) { EXPECT_EQ(m.start.x + m.start.y, 3); }},
        {"STARTTYPE=PRN_LINE_CLM", 1, [](auto& m) { EXPECT_EQ(m.start.unit, 7); }},
        {"WIDTH=1,1", 1, [](auto& m) { EXPECT_TRUE(m.width.given); }},
        {"WIDTHTYPE=PRN_LINE_CLM", 1, [](auto& m) { EXPECT_EQ(m.width.unit, 7); }},
        {"ARRAY=2", 1, [](auto& m) { EXPECT_EQ(m.array, 2); }},
        {"XINC=5", 1, [](auto& m) { EXPECT_EQ(m.xInc, 5); }},
        {"XINCTYPE=PRN_POS_LOMETRIC", 1, [](auto& m) { EXPECT_EQ(m.xIncType, 5); }},
        {"YINC=6", 1, [](auto& m) { EXPECT_EQ(m.yInc, 6); }},
        {"YINCTYPE=PRN_POS_LOMETRIC", 1, [](auto& m) { EXPECT_EQ(m.yIncType, 5); }},
        {"PRIORITY=X", 1, [](auto& m) { EXPECT_EQ(m.priority, 0); }},
        {"FLG=PRN_RETEN", 1, [](auto& m) { EXPECT_EQ(m.kind, 12); }},
        {"FLG=NONE", 1, [](auto& m) { EXPECT_EQ(m.kind, 0); }},
        {"FONTSIZE=10", 1, nullptr},
        {"WIDTH=1", 15, nullptr},
        {"FLG", 15, nullptr},
    };
    for (const auto& c : cases) {
        PCFlagMarkValues mark;
        EXPECT_EQ(PCReadFlagMarkKeyword(c.line, mark), c.code) << c.line;
        if (c.check) c.check(mark);
    }
}

TEST(DefinitionKeywords, BoxAndLineItems) {
    // POS gives two corners: 1,2,3,4 puts 3 and 4 in the second, checked as 3 * 10 + 4 = 34. A
    // fifth word is an anchor and belongs to the first corner alone, while POSTYPE sets the unit
    // of both (5 * 10 + 5 = 55). Corner keywords have a bit each, 1 for TLCORNER, 2 for URCORNER
    // and 8 for BRCORNER; PRN_OFF leaves the bit clear.
    std::vector<Case<PCBoxValues>> boxes = {
        {"POS=1,2,3,4", 1, [](auto& b) { EXPECT_EQ(b.second.x * 10 + b.second.y, 34); }},
        {"POS=1,2,3,4,PAGE_MID_CENTER", 1,
         [](auto& b) { EXPECT_EQ(b.first.anchor, "PAGE_MID_CENTER"); EXPECT_EQ(b.second.anchor, ""); }},
        {"POS=1,2,3", 15, nullptr},
        {"POSTYPE=PRN_POS_LOMETRIC", 1, [](auto& b) { EXPECT_EQ(b.first.unit * 10 + b.second.unit, 55); }},
        {"UPSTYLE=PRN_DASH", 1, [](auto& b) { EXPECT_EQ(b.up.GetStyle(), 3); }},
        {"UPWIDTH=PRN_MIDDLE", 1, [](auto& b) { EXPECT_EQ(b.up.GetWidth(), 20); }},
        {"DOWNSTYLE=PRN_DOUBLE", 1, [](auto& b) { EXPECT_EQ(b.down.GetStyle(), 4); }},
        {"DOWNWIDTH=PRN_THICK", 1, [](auto& b) { EXPECT_EQ(b.down.GetWidth(), 40); }},
        {"LEFTSTYLE=PRN_NULL", 1, [](auto& b) { EXPECT_EQ(b.left.GetStyle(), 1); }},
        {"LEFTWIDTH=PRN_THIN", 1, [](auto& b) { EXPECT_EQ(b.left.GetWidth(), 10); }},
        {"RIGHTSTYLE=PRN_DASH_SMALL", 1, [](auto& b) { EXPECT_EQ(b.right.GetStyle(), 5); }},
        {"RIGHTWIDTH=PRN_THICK", 1, [](auto& b) { EXPECT_EQ(b.right.GetWidth(), 40); }},
        {"TLCORNER=PRN_ON", 1, [](auto& b) { EXPECT_EQ(b.corners, 1); }},
        {"URCORNER=PRN_ON", 1, [](auto& b) { EXPECT_EQ(b.corners, 2); }},
        {"BLCORNER=PRN_OFF", 1, [](auto& b) { EXPECT_EQ(b.corners, 0); }},
        {"BRCORNER=PRN_ON", 1, [](auto& b) { EXPECT_EQ(b.corners, 8); }},
        {"NET_KIND=PRN_SHADE_LIGHT", 1, [](auto& b) { EXPECT_EQ(b.brush.GetShade(), 25); }},
        {"UPCOLOR=RED", 1, [](auto& b) { EXPECT_EQ(b.up.GetColor(), 0xFF0000u); }},
        {"DOWNCOLOR=0x000010", 1, [](auto& b) { EXPECT_EQ(b.down.GetColor(), 0x10u); }},
        {"LEFTCOLOR=0x000020", 1, [](auto& b) { EXPECT_EQ(b.left.GetColor(), 0x20u); }},
        {"RIGHTCOLOR=0x000030", 1, [](auto& b) { EXPECT_EQ(b.right.GetColor(), 0x30u); }},
        {"PAINTCOLOR=0x000040", 1, [](auto& b) { EXPECT_EQ(b.brush.GetColor(), 0x40u); }},
        {"UPCOLOR", 15, nullptr},
        {"SHADOW=1", 1, nullptr},
    };
    for (const auto& c : boxes) {
        PCBoxValues box;
        EXPECT_EQ(PCReadBoxKeyword(c.line, box, Palette), c.code) << c.line;
        if (c.check) c.check(box);
    }
    // A line has one pen, so its keywords name no side. WIDTH takes a pen word here, not the two
    // numbers it takes in a data field or a flag mark. POS needs all four numbers: with two it is
    // 15.
    std::vector<Case<PCLineValues>> lines = {
        {"POS=0,10,100,10", 1, [](auto& l) { EXPECT_EQ(l.end.x, 100); }},
        {"POSTYPE=PRN_POS_LOMETRIC", 1, [](auto& l) { EXPECT_EQ(l.end.unit, 5); }},
        {"STYPE=PRN_DOUBLE", 1, [](auto& l) { EXPECT_EQ(l.pen.GetStyle(), 4); }},
        {"WIDTH=PRN_THICK", 1, [](auto& l) { EXPECT_EQ(l.pen.GetWidth(), 40); }},
        {"COLOR=RED", 1, [](auto& l) { EXPECT_EQ(l.pen.GetColor(), 0xFF0000u); }},
        {"POS=0,10", 15, nullptr},
        {"STYPE", 15, nullptr},
    };
    for (const auto& c : lines) {
        PCLineValues line;
        EXPECT_EQ(PCReadLineKeyword(c.line, line, Palette), c.code) << c.line;
        if (c.check) c.check(line);
    }
}

TEST(DefinitionKeywords, CircleStringAndBitmapItems) {
    // An unknown CIRCLETYPE is no error: typeKnown is false and type is -1, the same no-match
    // value that PCCircleKindOf gives. CHILD and CHORD keywords set the same pen, so either
    // spelling works. Besides it there are separate pens for the outline, the start and the end.
    std::vector<Case<PCCircleValues>> circles = {
        {"CIRCLETYPE=PRN_CHORD", 1, [](auto& c) { EXPECT_TRUE(c.typeKnown); EXPECT_EQ(c.type, 2); }},
        {"CIRCLETYPE=OVAL", 1, [](auto& c) { EXPECT_FALSE(c.typeKnown); EXPECT_EQ(c.type, -1); }},
        {"POS=100,200,PAGE_TOP_RIGHT", 1, [](auto& c) { EXPECT_EQ(c.centre.anchor, "PAGE_TOP_RIGHT"); }},
        {"POS=100", 15, nullptr},
        {"POSTYPE=PRN_POS_LOMETRIC", 1, [](auto& c) { EXPECT_EQ(c.centre.unit, 5); }},
        {"RADIUS=50,60", 1, [](auto& c) { EXPECT_EQ(c.radius.x + c.radius.y, 110); }},
        {"RADIUS=50", 15, nullptr},
        {"RADIUSTYPE=PRN_POS_LOMETRIC", 1, [](auto& c) { EXPECT_EQ(c.radius.unit, 5); }},
        {"CIRCLESTYLE=PRN_DASH", 1, [](auto& c) { EXPECT_EQ(c.outline.GetStyle(), 3); }},
        {"CIRCLEWIDTH=PRN_THICK", 1, [](auto& c) { EXPECT_EQ(c.outline.GetWidth(), 40); }},
        {"CHILDSTYLE=PRN_NULL", 1, [](auto& c) { EXPECT_EQ(c.chord.GetStyle(), 1); }},
        {"CHILDWIDTH=PRN_MIDDLE", 1, [](auto& c) { EXPECT_EQ(c.chord.GetWidth(), 20); }},
        {"CHORDSTYLE=PRN_DOUBLE", 1, [](auto& c) { EXPECT_EQ(c.chord.GetStyle(), 4); }},
        {"CHORDWIDTH=PRN_THICK", 1, [](auto& c) { EXPECT_EQ(c.chord.GetWidth(), 40); }},
        {"STARTSTYLE=PRN_DASH", 1, [](auto& c) { EXPECT_EQ(c.start.GetStyle(), 3); }},
        {"STARTWIDTH=PRN_MIDDLE", 1, [](auto& c) { EXPECT_EQ(c.start.GetWidth(), 20); }},
        {"ENDSTYLE=PRN_DASH", 1, [](auto& c) { EXPECT_EQ(c.end.GetStyle(), 3); }},
        {"ENDWIDTH=PRN_THICK", 1, [](auto& c) { EXPECT_EQ(c.end.GetWidth(), 40); }},
        {"STARTANGLE=30", 1, [](auto& c) { EXPECT_EQ(c.startAngle, 30); }},
        {"ENDANGLE=120", 1, [](auto& c) { EXPECT_EQ(c.endAngle, 120); }},
        {"NET_KIND=PRN_HS_VERTICAL", 1, [](auto& c) { EXPECT_EQ(c.brush.GetStyle(), 1); }},
        {"CIRCLECOLOR=0x000001", 1, [](auto& c) { EXPECT_EQ(c.outline.GetColor(), 1u); }},
        {"CHORDCOLOR=0x000002", 1, [](auto& c) { EXPECT_EQ(c.chord.GetColor(), 2u); }},
        {"STARTCOLOR=0x000003", 1, [](auto& c) { EXPECT_EQ(c.start.GetColor(), 3u); }},
        {"ENDCOLOR=0x000004", 1, [](auto& c) { EXPECT_EQ(c.end.GetColor(), 4u); }},
        {"PAINTCOLOR=RED", 1, [](auto& c) { EXPECT_EQ(c.brush.GetColor(), 0xFF0000u); }},
    };
    for (const auto& c : circles) {
        PCCircleValues circle;
        EXPECT_EQ(PCReadCircleKeyword(c.line, circle, Palette), c.code) << c.line;
        if (c.check) c.check(circle);
    }
    // VALUE takes everything after the first equals sign, so commas, further equals signs and
    // blanks are part of the text, and an empty text is allowed. Line flags are one bit each: 1
    // for net, 2 over, 4 under, 0x20 struck. The PRN_FIELD_ words end in these small bits too, not
    // in those of the field tables.
    std::vector<Case<PCStringValues>> strings = {
        {"START=10,20", 1, [](auto& s) { EXPECT_EQ(s.start.y, 20); }},
        {"STARTTYPE=PRN_POS_LOMETRIC", 1, [](auto& s) { EXPECT_EQ(s.start.unit, 5); }},
        {"VALUE=a,b=c, d", 1, [](auto& s) { EXPECT_EQ(s.text, "a,b=c, d"); }},
        {"VALUE=", 1, [](auto& s) { EXPECT_EQ(s.text, ""); }},
        {"DIRECTION=PRN_ON", 1, [](auto& s) { EXPECT_EQ(s.direction, 90); }},
        {"FONTNAME=GOTHIC", 1, [](auto& s) { EXPECT_EQ(s.Face(), "ＭＳ ゴシック"); }},
        {"FONTSIZE=280", 1, [](auto& s) { EXPECT_EQ(s.fontSize, 280); }},
        {"FONTTYPE=PRN_POS_LOMETRIC", 1, [](auto& s) { EXPECT_EQ(s.fontUnit, 5); }},
        {"PITCH=180", 1, [](auto& s) { EXPECT_EQ(s.pitch, 180); }},
        {"PITCHTYPE=PRN_POS_LOMETRIC", 1, [](auto& s) { EXPECT_EQ(s.pitchUnit, 5); }},
        {"UNDER=PRN_FIELD_UNDER_LINE", 1, [](auto& s) { EXPECT_EQ(s.lineFlags, 4); }},
        {"OVER=PRN_FIELD_OVER_LINE", 1, [](auto& s) { EXPECT_EQ(s.lineFlags, 2); }},
        {"STRUCK=PRN_FIELD_STRUCK_OUT", 1, [](auto& s) { EXPECT_EQ(s.lineFlags, 0x20); }},
        {"NET_KIND=PRN_SHADE_DARK", 1, [](auto& s) { EXPECT_EQ(s.lineFlags, 1); EXPECT_EQ(s.brush.GetShade(), 75); }},
        {"NET_KIND=NONE", 1, [](auto& s) { EXPECT_EQ(s.lineFlags, 0); }},
        {"SIZE=PRN_FOUR", 1, [](auto& s) { EXPECT_EQ(s.hSize + s.wSize, 400); }},
        {"SIZE=HUGE", 1, [](auto& s) { EXPECT_EQ(s.hSize + s.wSize, 200); }},
        {"FONTCOLOR=RED", 1, [](auto& s) { EXPECT_EQ(s.fontColor, 0xFF0000u); }},
        {"PAINTCOLOR=0x00000a", 1, [](auto& s) { EXPECT_EQ(s.brush.GetColor(), 10u); }},
        {"CHARSET=300", 1, [](auto& s) { EXPECT_EQ(s.charset, 128); }},
        {"PROPORTIONAL=PRN_ON", 1, [](auto& s) { EXPECT_EQ(s.proportional, 1); }},
        {"FONTSIZE", 15, nullptr},
        {"START=10", 15, nullptr},
    };
    for (const auto& c : strings) {
        PCStringValues s;
        EXPECT_EQ(PCReadStringKeyword(c.line, false, s, Palette), c.code) << c.line;
        if (c.check) c.check(s);
    }
    // One object for several lines: the flags are added together, 0x04 for the under line and 0x20
    // for the struck one giving 0x24.
    PCStringValues both;
    PCReadStringKeyword("UNDER=PRN_UNDER_LINE", false, both, Palette);
    PCReadStringKeyword("STRUCK=PRN_FIELD_STRUCK_OUT", false, both, Palette);
    EXPECT_EQ(both.lineFlags, 0x24);
    // The name is read before the direction is known, so the @ of a vertical face cannot be
    // settled at that point; Face() has to work it out from both. Storing a finished face in the
    // FONTNAME step would lose the @ for this order of lines.
    PCReadStringKeyword("FONTNAME=GOTHIC", false, both, Palette);
    PCReadStringKeyword("DIRECTION=PRN_ON", false, both, Palette);
    EXPECT_EQ(both.Face(), "@ＭＳ ゴシック");

    // One number where two are needed is 14 for bitmaps, but 15 for the START of a string and the
    // POS or RADIUS of a circle. A missing file name is 15.
    std::vector<Case<PCBitmapValues>> bitmaps = {
        {"START=1,2,PAGE_MID_LEFT", 1, [](auto& b) { EXPECT_EQ(b.start.anchor, "PAGE_MID_LEFT"); }},
        {"START=1", 14, nullptr},
        {"STARTTYPE=PRN_POS_LOMETRIC", 1, [](auto& b) { EXPECT_EQ(b.start.unit, 5); }},
        {"LENGTH=30,40", 1, [](auto& b) { EXPECT_EQ(b.length.x + b.length.y, 70); }},
        {"LENGTH=30", 14, nullptr},
        {"LENTYPE=PRN_POS_LOMETRIC", 1, [](auto& b) { EXPECT_EQ(b.length.unit, 5); }},
        {"BITMAPFILE=seal.bmp", 1, [](auto& b) { EXPECT_EQ(b.file, "seal.bmp"); }},
        {"BITMAPFILE", 15, nullptr},
    };
    for (const auto& c : bitmaps) {
        PCBitmapValues b;
        EXPECT_EQ(PCReadBitmapKeyword(c.line, b), c.code) << c.line;
        if (c.check) c.check(b);
    }
}
