// Value tables and keyword readers of form-definition files.
#include "formprint/PCKeywords.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstdint>
#include <utility>

#include "platform/text/Sjis.h"

namespace {

// One row of a keyword table: the word as it is spelled in the form file, and the value it stands
// for. The names view string literals, so they stay valid for the whole run.
template <typename T>
struct Entry {
    std::string_view name;
    T value;
};

// Compares exactly, case included, and takes the first matching row. On a miss the value is left
// untouched; Lookup and the readers rely on this to keep a default or an earlier setting.
template <typename T, std::size_t N>
bool Find(const Entry<T> (&table)[N], const std::string& name, T& value) {
    for (const auto& e : table)
        if (e.name == name) return value = e.value, true;
    return false;
}

constexpr Entry<int> kUnits[] = {{"PRN_POS_HIMETRIC", 2}, {"PRN_POS_TWIPS", 3},    {"PRN_POS_HIENGLISH", 4},
                                 {"PRN_POS_LOMETRIC", 5}, {"PRN_POS_LOENGLISH", 6}, {"PRN_LINE_CLM", 7}};
// Apart from the top left corner, which is 0, each anchor is a single bit. Top left is also the
// fallback of PCAnchorOf.
constexpr Entry<int> kAnchors[] = {{"PAGE_TOP_LEFT", 0},   {"PAGE_TOP_CENTER", 1}, {"PAGE_TOP_RIGHT", 2},
                                   {"PAGE_MID_LEFT", 4},   {"PAGE_MID_CENTER", 8}, {"PAGE_MID_RIGHT", 16},
                                   {"PAGE_BOT_LEFT", 32},  {"PAGE_BOT_CENTER", 64}, {"PAGE_BOT_RIGHT", 128}};
constexpr Entry<int> kPenStyles[] = {{"PRN_NULL", 1},       {"PRN_SOLID", 2},     {"PRN_DASH", 3},
                                     {"PRN_DOUBLE", 4},     {"PRN_DASH_SMALL", 5}, {"PRN_DASH_BIG", 6}};
constexpr Entry<int> kPenWidths[] = {{"PRN_THIN", 10}, {"PRN_MIDDLE", 20}, {"PRN_THICK", 40}};
// Hatches and shades are kept in separate tables because their numbers overlap: 0 is
// PRN_HS_HORIZONTAL here but PRN_SHADE_NO in the next table. PCItemNetOf therefore reports which
// table matched.
constexpr Entry<int> kItemHatch[] = {{"PRN_HS_BDIAGONAL", 3}, {"PRN_HS_CROSS", 4},      {"PRN_HS_DIAGCROSS", 5},
                                     {"PRN_HS_FDIAGONAL", 2}, {"PRN_HS_HORIZONTAL", 0}, {"PRN_HS_VERTICAL", 1}};
constexpr Entry<int> kItemShade[] = {{"PRN_SHADE_NO", 0},       {"PRN_SHADE_DARK", 75},      {"PRN_SHADE_NORMAL", 50},
                                     {"PRN_SHADE_LIGHT", 25},   {"PRN_SHADE_LIGHT20", 20},   {"PRN_SHADE_LIGHT15", 15},
                                     {"PRN_SHADE_LIGHT10", 10}, {"PRN_SHADE_LIGHT5", 5},     {"PRN_SHADE_MAX", 100}};
// Not all of these are single bits. PRN_SHADE_LIGHT15 is 0x2000040, which contains the 0x40 of
// PRN_SHADE_DARK, and PRN_SHADE_MAX contains the 0x200 of PRN_FIELD_BDIAGONAL. Code that decodes
// the bits has to look at 0x2000000 and 0x1000000 before it trusts the lower ones.
constexpr Entry<int> kFieldNet[] = {
    {"PRN_HS_BDIAGONAL", 0x1},          {"PRN_HS_CROSS", 0x2},           {"PRN_HS_DIAGCROSS", 0x4},
    {"PRN_HS_FDIAGONAL", 0x8},          {"PRN_HS_HORIZONTAL", 0x10},     {"PRN_HS_VERTICAL", 0x20},
    {"PRN_SHADE_NO", 0},                {"PRN_SHADE_DARK", 0x40},        {"PRN_SHADE_NORMAL", 0x80},
    {"PRN_SHADE_LIGHT", 0x100},         {"PRN_SHADE_LIGHT20", 0x2000000}, {"PRN_SHADE_LIGHT15", 0x2000040},
    {"PRN_SHADE_LIGHT10", 0x2000080},   {"PRN_SHADE_LIGHT5", 0x2000100}, {"PRN_SHADE_MAX", 0x2000200},
    {"PRN_FIELD_BDIAGONAL", 0x200},     {"PRN_FIELD_CROSS", 0x400},      {"PRN_FIELD_DIAGCROSS", 0x800},
    {"PRN_FIELD_FDIAGONAL", 0x1000},    {"PRN_FIELD_HORIZONTAL", 0x2000}, {"PRN_FIELD_VERTICAL", 0x4000},
    {"PRN_FIELD_DARK", 0x8000},         {"PRN_FIELD_NORMAL", 0x10000},   {"PRN_FIELD_LIGHT", 0x20000},
    {"PRN_FIELD_LIGHT20", 0x1010000},   {"PRN_FIELD_LIGHT15", 0x1020000}, {"PRN_FIELD_LIGHT10", 0x1040000},
    {"PRN_FIELD_LIGHT5", 0x1080000},    {"PRN_FIELD_MAX", 0x1100000}};
constexpr Entry<int> kCircleKinds[] = {{"PRN_CIRCLE", 1}, {"PRN_CHORD", 2}, {"PRN_ARC", 3}};
// The values of this table and the next two do not overlap, so under, over and struck-out marks
// can be joined with OR. PRN_OFF is 0 and adds nothing.
constexpr Entry<int> kUnder[] = {{"PRN_UNDER_LINE", 4},
                                 {"PRN_UNDER_LINE2", 8},
                                 {"PRN_FIELD_UNDER_LINE", 0x200000},
                                 {"PRN_FIELD_UNDER_LINE2", 0x400000},
                                 {"PRN_OFF", 0}};
constexpr Entry<int> kOver[] = {{"PRN_OVER_LINE", 2}, {"PRN_FIELD_OVER_LINE", 0x100000}, {"PRN_OFF", 0}};
constexpr Entry<int> kStruck[] = {{"PRN_STRUCK_OUT", 0x20}, {"PRN_FIELD_STRUCK_OUT", 0x800000}, {"PRN_OFF", 0}};
struct Size2 {
    int h, w;
};
// Percentages as height, then width. The spelling PRN_HIGHT is what gets compared with the form
// file; altering it would make forms that use it lose the setting.
constexpr Entry<Size2> kCharSizes[] = {
    {"PRN_HIGHT", {200, 100}}, {"PRN_WIDTH", {100, 200}}, {"PRN_FOUR", {200, 200}}, {"PRN_NORMAL", {100, 100}}};
constexpr Entry<int> kMarks[] = {{"PRN_OFF", 0}, {"PRN_FIELD", 1}, {"PRN_STRING", 2}, {"PRN_FILL", 3}};
constexpr Entry<int> kOnOff[] = {{"PRN_OFF", 0}, {"PRN_ON", 1}};
// Uses the same words as kOnOff but yields an angle: PRN_ON gives 90, the value
// PCStringValues::Face tests for.
constexpr Entry<int> kDirections[] = {{"PRN_OFF", 0}, {"PRN_ON", 90}};
constexpr Entry<int> kArrangements[] = {{"PRN_RIGHT", 0}, {"PRN_LEFT", 1}, {"PRN_CENTER", 2}, {"PRN_EQUALITY", 3}};
constexpr Entry<int> kPriorities[] = {{"X", 0}, {"x", 0}, {"Y", 1}, {"y", 1}};
constexpr Entry<int> kPositions[] = {{"PRN_TOP", 0}, {"PRN_BOTTOM", 1}};
constexpr Entry<int> kDecimalBlanks[] = {{"PRN_OFF", 0}, {"PRN_BLANK", 1}, {"PRN_SUPLESS", 2}};
constexpr Entry<int> kCharSets[] = {{"PRN_ANSI_CHARSET", 0},
                                    {"PRN_DEFAULT_CHARSET", 1},
                                    {"PRN_SYMBOL_CHARSET", 2},
                                    {"PRN_SHIFTJIS_CHARSET", 128},
                                    {"PRN_OEM_CHARSET", 255}};
constexpr Entry<int> kFlagMarks[] = {{"PRN_CIRCLE", 1}, {"PRN_ELLIPSE", 10}, {"PRN_SINGLE", 11}, {"PRN_DOUBLE", 4},
                                     {"PRN_RETEN", 12}, {"PRN_BATU", 13},    {"PRN_OFF", 0}};
constexpr Entry<int> kFormKinds[] = {{"NEST", 1}, {"SPREAD", 2}, {"FIX", 3}};

// The fallback is placed in v before the search, and Find overwrites it only on a match. An
// unknown word thus yields noMatch without an error.
template <typename T, std::size_t N>
int Lookup(const Entry<T> (&table)[N], const std::string& name, int noMatch) {
    int v = noMatch;
    Find(table, name, v);
    return v;
}

template <std::size_t N>
bool IsOneOf(const std::string& word, const char* const (&names)[N]) {
    for (const char* n : names)
        if (word == n) return true;
    return false;
}

// Words after the keyword.
std::size_t Values(const std::vector<std::string>& w) { return w.empty() ? 0 : w.size() - 1; }

// A count that drives memory or loops: 14 beyond the bound.
bool Bounded(int v) { return v <= kPCMaxCount && v >= -kPCMaxCount; }

// A row written "A<number>" in a nest window belongs to the closing part.
int RowOf(const std::string& word, bool nest, bool& closing) {
    if (nest && !word.empty() && word[0] == 'A') {
        closing = true;
        return PCAtoi(std::string_view(word).substr(1));
    }
    return PCAtoi(word);
}

}  // namespace

// Runs of delimiters count as one and empty words are dropped, so values move up: "OFFSET=10,,20"
// gives OFFSET, 10, 20. Callers cannot detect a value that was left out in the middle.
std::vector<std::string> PCSplitWords(std::string_view line, std::string_view delimiters) {
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < line.size()) {
        std::size_t b = line.find_first_not_of(delimiters, i);
        if (b == std::string_view::npos) break;
        std::size_t e = line.find_first_of(delimiters, b);
        if (e == std::string_view::npos) e = line.size();
        words.emplace_back(line.substr(b, e - b));
        // Leaves i on the delimiter, which the next search for a word start skips. At the end of
        // the line it equals the size and ends the loop.
        i = e;
    }
    return words;
}

// Trims blanks and tabs from all words but the last, whose blanks may be part of a text: "PLUS =
// +" gives "PLUS" and " +". A word made of blanks only becomes empty but keeps its place, so the
// values after it do not shift.
std::vector<std::string> PCSplitFieldWords(std::string_view line) {
    auto words = PCSplitWords(line, "=,");
    // Written as i + 1 < size because size() - 1 would wrap when there are no words.
    for (std::size_t i = 0; i + 1 < words.size(); ++i) {
        auto& w = words[i];
        std::size_t b = w.find_first_not_of(" \t");
        std::size_t e = w.find_last_not_of(" \t");
        w = b == std::string::npos ? std::string() : w.substr(b, e - b + 1);
    }
    return words;
}

// Skips leading white space, takes one optional sign and stops at the first non-digit, so "12mm"
// is 12 and a word without digits is 0. Numbers out of range stick to INT_MAX or INT_MIN instead
// of overflowing.
int PCAtoi(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == '\r' ||
                               text[i] == '\v' || text[i] == '\f'))
        ++i;
    bool neg = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) neg = text[i++] == '-';
    long long v = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        v = v * 10 + (text[i] - '0');
        // Holds the value at one above INT_MAX, which stops v from overflowing on long digit
        // strings and still lets "-2147483648" come out exactly. Without a minus sign the surplus
        // is cut off below.
        if (v > static_cast<long long>(INT_MAX) + 1) v = static_cast<long long>(INT_MAX) + 1;
    }
    if (neg) v = -v;
    if (v > INT_MAX) return INT_MAX;
    if (v < INT_MIN) return INT_MIN;
    return static_cast<int>(v);
}

double PCAtof(std::string_view text) {
    std::size_t i = text.find_first_not_of(" \t\n\r\v\f");
    if (i == std::string_view::npos) return 0;
    bool neg = false;
    // from_chars accepts a minus but not a plus, so the sign is taken off here and applied at the
    // end. A second sign has to be refused by hand, since from_chars would otherwise read "--5" as
    // -5 and the result would turn into 5.
    if (text[i] == '+' || text[i] == '-') neg = text[i++] == '-';
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) return 0;
    double v = 0;
    // Parses the longest valid prefix and ignores what follows. Text without a number, a lone sign
    // included, ends in the error test below and gives 0.
    auto r = std::from_chars(text.data() + i, text.data() + text.size(), v);
    if (r.ec != std::errc() && r.ec != std::errc::result_out_of_range) return 0;
    return neg ? -v : v;
}

int PCSat(long long value) { return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX)); }

// Computes a * b / c, rounded to the nearest integer with halves away from zero, and held within
// the int range. A zero divisor gives -1, which is also a possible ordinary result, so callers who
// need to tell them apart must test c first.
int PCMulDiv(long long a, long long b, long long c) {
    if (c == 0) return -1;
    // The product of two 64-bit numbers can need up to 127 bits, hence the wider type.
    __int128 p = static_cast<__int128>(a) * b;
    __int128 q = p / c, r = p % c;
    // C++ division truncates toward zero, so q moves one step outward when the remainder is at
    // least half of the divisor. For 7 * 1 / 2, q is 3 and r is 1; 2 >= 2 holds and the result is
    // 4. For -7 it goes from -3 to -4.
    if (2 * (r < 0 ? -r : r) >= (c < 0 ? -c : c)) q += ((p < 0) != (c < 0)) ? -1 : 1;
    if (q > INT_MAX) return INT_MAX;
    if (q < INT_MIN) return INT_MIN;
    return static_cast<int>(q);
}

// Also true for an empty line. The readers call this before splitting, with the same delimiters,
// because a false answer guarantees at least one word and makes w[0] valid.
bool PCOnlyDelimiters(std::string_view line, std::string_view delimiters) {
    return line.find_first_not_of(delimiters) == std::string_view::npos;
}

// An unknown unit counts as PRN_POS_HIMETRIC, not as an error. The lookups below follow the same
// pattern: the last argument is what a misspelled word turns into.
int PCUnitOf(const std::string& name) { return Lookup(kUnits, name, 2); }
int PCAnchorOf(const std::string& name) { return Lookup(kAnchors, name, 0); }
int PCPenStyleOf(const std::string& name) { return Lookup(kPenStyles, name, 2); }
int PCPenWidthOf(const std::string& name) { return Lookup(kPenWidths, name, 10); }

// Returns true with shade telling whether value is a shade percentage or a hatch style. On an
// unknown word both outputs stay as they were.
bool PCItemNetOf(const std::string& name, bool& shade, int& value) {
    if (Find(kItemHatch, name, value)) return shade = false, true;
    if (Find(kItemShade, name, value)) return shade = true, true;
    return false;
}

bool PCFieldNetBitsOf(const std::string& name, int& bits) { return Find(kFieldNet, name, bits); }
// -1 marks an unknown kind; the circle reader turns it into typeKnown = false.
int PCCircleKindOf(const std::string& name) { return Lookup(kCircleKinds, name, -1); }

// GOTHIC selects the gothic face, a quoted name is used without its first and last character, and
// everything else ends up as the mincho face. An empty pair of quotes has size 2 and so falls back
// to mincho too.
std::string PCFontFaceOf(const std::string& value, bool vertical) {
    std::string face = kPCMinchoFace;
    if (value == "GOTHIC")
        face = kPCGothicFace;
    else if (value.size() > 2 && value[0] == '"')
        face = value.substr(1, value.size() - 2);
    // A leading "@" is the Windows convention for the variant of an East Asian font made for
    // vertical writing.
    return vertical ? "@" + face : face;
}

int PCUnderOf(const std::string& name) { return Lookup(kUnder, name, 0); }
int PCOverOf(const std::string& name) { return Lookup(kOver, name, 0); }
int PCStruckOf(const std::string& name) { return Lookup(kStruck, name, 0); }

// height and width are written only for a known word, so the string reader can pass its fields
// directly and keep their values otherwise.
bool PCCharSizeOf(const std::string& name, int& height, int& width) {
    Size2 s{};
    if (!Find(kCharSizes, name, s)) return false;
    height = s.h, width = s.w;
    return true;
}

int PCMarkOf(const std::string& name) { return Lookup(kMarks, name, 0); }
// Unlike PCMaskOf, which reads the same table, this one reports an unknown word as -1, so it stays
// distinct from PRN_OFF.
int PCOnOffOf(const std::string& name) { return Lookup(kOnOff, name, -1); }
int PCMaskOf(const std::string& name) { return Lookup(kOnOff, name, 0); }
int PCStringDirectionOf(const std::string& name) { return Lookup(kDirections, name, 0); }
int PCArrangementOf(const std::string& name) { return Lookup(kArrangements, name, -1); }
int PCPriorityOf(const std::string& name) { return Lookup(kPriorities, name, 1); }
bool PCPositionOf(const std::string& name, int& position) { return Find(kPositions, name, position); }
int PCDecimalBlankOf(const std::string& name) { return Lookup(kDecimalBlanks, name, 0); }

// Takes a listed name or a plain number of one to three digits: "200" gives 200, while "300" is
// above 255 and gives 128. Signs, blanks and longer numbers also lead to 128.
int PCCharSetOf(const std::string& value) {
    int v = 0;
    if (Find(kCharSets, value, v)) return v;
    if (value.empty() || value.size() > 3 || value.find_first_not_of("0123456789") != std::string::npos) return 128;
    v = PCAtoi(value);
    return v <= 255 ? v : 128;
}

int PCFlagMarkOf(const std::string& name) { return Lookup(kFlagMarks, name, 0); }
bool PCFormKindOf(const std::string& name, int& kind) { return Find(kFormKinds, name, kind); }
// PRN_FIELD_HIGHT gives -1 in place of a measure, so a caller must test for it before calculating
// with the result.
int PCFontHeightOf(const std::string& value) { return value == "PRN_FIELD_HIGHT" ? -1 : PCAtoi(value); }

// Accepts exactly "0x" and six hex digits, in either case. color is assigned after the last digit
// has passed, so a bad digit leaves it unchanged. "0x0000FF" gives 255; the order of the colour
// parts is not interpreted.
bool PCHexColor(const std::string& value, PrnColor& color) {
    if (value.size() != 8 || value[0] != '0' || (value[1] != 'x' && value[1] != 'X')) return false;
    PrnColor c = 0;
    for (std::size_t i = 2; i < 8; ++i) {
        char h = value[i];
        int d = (h >= '0' && h <= '9') ? h - '0' : (h >= 'a' && h <= 'f') ? h - 'a' + 10 : (h >= 'A' && h <= 'F') ? h - 'A' + 10 : -1;
        if (d < 0) return false;
        c = c * 16 + static_cast<PrnColor>(d);
    }
    color = c;
    return true;
}

// The hex form is tried first, so the lookup sees only other words. Without a lookup function such
// a word gives 0.
PrnColor PCColorOf(const std::string& value, const PCColorLookup& lookup) {
    PrnColor c = 0;
    if (PCHexColor(value, c)) return c;
    return lookup ? lookup(value) : 0;
}

// Page keywords.

int PCReadPageKeyword(const std::vector<std::string>& w, PCPageValues& page) {
    if (w.empty()) return PC_NOT_KEYWORD;
    const std::string& k = w[0];
    bool known = k == "FORMATKIND" || k == "PAPER" || k == "PAPERLENGTH" || k == "PAPERWIDTH" || k == "OFFSET" ||
                 k == "OFFTYPE" || k == "NODATA";
    if (!known) return PC_NOT_KEYWORD;
    if (Values(w) < 1) return PC_ERR_VALUE;
    if (k == "FORMATKIND") {
        int kind = 0;
        // An unknown kind is passed over without an error: kindSet keeps its value, so the caller
        // can still see whether a valid kind was given.
        if (PCFormKindOf(w[1], kind)) page.kind = kind, page.kindSet = true;
    } else if (k == "PAPER") {
        // Skips the first four bytes of the value, in the same way that the string reader skips
        // the six bytes of "VALUE=".
        page.paper = sjis::MidBytes(w[1], 4);
        page.paperSet = true;
    } else if (k == "PAPERLENGTH") {
        page.length = PCAtoi(w[1]);
    } else if (k == "PAPERWIDTH") {
        page.width = PCAtoi(w[1]);
    } else if (k == "OFFSET") {
        if (Values(w) < 2) return PC_ERR_FORMAT;
        page.offset[0] = PCAtoi(w[1]);
        page.offset[1] = PCAtoi(w[2]);
        // The third and fourth offsets default to the first and second: "OFFSET=10,20" gives 10,
        // 20, 10, 20, and "OFFSET=10,20,30" gives 10, 20, 30, 20.
        page.offset[2] = Values(w) >= 3 ? PCAtoi(w[3]) : page.offset[0];
        page.offset[3] = Values(w) >= 4 ? PCAtoi(w[4]) : page.offset[1];
    } else if (k == "OFFTYPE") {
        page.offsetUnit = PCUnitOf(w[1]);
    } else if (k == "NODATA") {
        page.noData = PCAtoi(w[1]);
        page.noDataSet = true;
    }
    return PC_OK;
}

// Window headers.

namespace {

// One value is a uniform size for the axis; two or more are individual sizes. Both forms are
// cleared first, so a repeated line replaces the earlier one completely. The caller must have
// checked that there is at least one value.
void ReadAxis(const std::vector<std::string>& w, PCGridAxis& axis) {
    axis.given = true;
    axis.sizes.clear();
    axis.uniform = 0;
    // Sizes are reduced to 16 bits without a sign, so 65546 becomes 10 and -1 becomes 65535.
    auto size = [](const std::string& s) { return static_cast<int>(static_cast<uint16_t>(PCAtoi(s))); };
    if (Values(w) == 1) {
        axis.uniform = size(w[1]);
        return;
    }
    // Sizes beyond kPCMaxCount are dropped without an error, which caps the memory a single line
    // can claim.
    for (std::size_t i = 1; i < w.size() && axis.sizes.size() < static_cast<std::size_t>(kPCMaxCount); ++i)
        axis.sizes.push_back(size(w[i]));
}

}  // namespace

// Lenient by design of its returns: unknown keywords, keywords of another window kind and missing
// values all give PC_OK and change nothing. Position and axes go to the given set; repetition,
// level and priority settings go to shared.
int PCReadWindowKeyword(const std::string& line, int windowKind, PCWindowSetValues& set, PCWindowShared& shared) {
    if (PCOnlyDelimiters(line, "=,")) return PC_ERR_FORMAT;
    auto w = PCSplitWords(line, "=,");
    if (Values(w) < 1) return PC_OK;  // header lines never fail for a missing value
    const std::string& k = w[0];
    if (k == "BLOCKSTART") {
        if (Values(w) < 2) return PC_OK;
        set.startX = PCAtoi(w[1]);
        set.startY = PCAtoi(w[2]);
    } else if (k == "STARTTYPE") {
        set.startUnit = PCUnitOf(w[1]);
    } else if (k == "XWIDTH") {
        ReadAxis(w, set.columns);
    } else if (k == "YWIDTH") {
        ReadAxis(w, set.rows);
    } else if (k == "XWIDTHTYPE") {
        set.columns.unit = PCUnitOf(w[1]);
    } else if (k == "YWIDTHTYPE") {
        set.rows.unit = PCUnitOf(w[1]);
    } else if (windowKind == PC_FORM_NEST && k == "LEVEL") {
        shared.levelCount = PCAtoi(w[1]);
    } else if (windowKind == PC_FORM_NEST && k == "NEXTPAGE") {
        shared.nextPage = PCAtoi(w[1]);
    } else if (windowKind == PC_FORM_NEST && k == "REP") {
        shared.rep = PCAtoi(w[1]);
    } else if (windowKind == PC_FORM_SPREAD && (k == "REP_X" || k == "REP_Y")) {
        if (Values(w) < 2) return PC_OK;
        // Binds the target pair once, so REP_X and REP_Y share the assignments: the first value is
        // the count, the second the step.
        int& count = k == "REP_X" ? shared.repX : shared.repY;
        int& step = k == "REP_X" ? shared.stepX : shared.stepY;
        count = PCAtoi(w[1]);
        step = PCAtoi(w[2]);
    } else if (windowKind == PC_FORM_SPREAD && k == "PRIORITY") {
        shared.priority = PCPriorityOf(w[1]);
    }
    return PC_OK;
}

// Levels.

int PCReadLevelKeyword(const std::string& line, PCLevelValues& level, const PCColorLookup& colors) {
    if (PCOnlyDelimiters(line, "=,")) return PC_ERR_FORMAT;
    auto w = PCSplitWords(line, "=,");
    const std::string& k = w[0];
    static const char* const known[] = {"LEVEL", "LINE", "UNDER", "UNDERSTART", "UNDEREND", "OVER",
                                        "OVERSTART", "OVEREND", "STRUCK", "STRUCKSTART", "STRUCKEND", "NETKIND",
                                        "NETSTART", "NETEND", "NEXTLINE", "FONTCOLOR", "PAINTCOLOR"};
    // Has to come before the value test; otherwise an unknown word standing alone would be
    // refused.
    if (!IsOneOf(k, known)) return PC_OK;
    if (Values(w) < 1 || (k == "LINE" && Values(w) < 2)) return PC_ERR_VALUE;
    const std::string& v = w[1];
    if (k == "LEVEL") level.level = PCAtoi(v);
    else if (k == "LINE") {
        level.recordLines = PCAtoi(v);
        level.closingLines = PCAtoi(w[2]);
        // Both numbers are already stored when the bound is tested, so after an error the level
        // must not be used.
        if (!Bounded(level.recordLines) || !Bounded(level.closingLines)) return PC_ERR_FORMAT;
    } else if (k == "UNDER") level.rule.under = PCUnderOf(v);
    else if (k == "UNDERSTART") level.underStart = PCAtoi(v);
    else if (k == "UNDEREND") level.underEnd = PCAtoi(v);
    else if (k == "OVER") level.rule.over = PCOverOf(v);
    else if (k == "OVERSTART") level.overStart = PCAtoi(v);
    else if (k == "OVEREND") level.overEnd = PCAtoi(v);
    else if (k == "STRUCK") level.rule.struck = PCStruckOf(v);
    else if (k == "STRUCKSTART") level.struckStart = PCAtoi(v);
    else if (k == "STRUCKEND") level.struckEnd = PCAtoi(v);
    else if (k == "NETKIND") {
        bool shade = false;
        int value = 0;
        // An unknown net name leaves the brush as it is and the line still succeeds.
        if (PCItemNetOf(v, shade, value)) {
            int r = shade ? level.brush.PutShade(value) : level.brush.PutStyle(value);
            if (r != 1) return r;
        }
    } else if (k == "NETSTART") level.netStart = PCAtoi(v);
    else if (k == "NETEND") level.netEnd = PCAtoi(v);
    else if (k == "NEXTLINE") level.nextLine = PCAtoi(v);
    else if (k == "FONTCOLOR") level.fontColor = PCColorOf(v, colors);
    else if (k == "PAINTCOLOR") return level.brush.PutColor(PCColorOf(v, colors));
    return PC_OK;
}

// Data fields.

int PCReadFieldKeyword(const std::string& line, int kind, bool nest, PCFieldSetValues& s,
                       const PCColorLookup& colors) {
    if (PCOnlyDelimiters(line, "=,")) return PC_ERR_FORMAT;
    auto w = PCSplitFieldWords(line);
    const std::string& k = w[0];
    const bool flag = kind == PC_FIELD_FLAG;
    // Says which field kinds a keyword applies to. A flag field ignores the AllButFlag keywords,
    // because its marks get their own positions and sizes from PCReadFlagMarkKeyword.
    enum Scope { All, AllButFlag, Number, Code, Bitmap };
    struct Row {
        std::string_view name;
        Scope scope;
        // The least number of values after the keyword. It protects the later reads: w[2] is used
        // only for rows that need 2.
        std::size_t need;
    };
    static const Row rows[] = {
        {"START", AllButFlag, 2},  {"STARTTYPE", AllButFlag, 1}, {"WIDTH", AllButFlag, 2},
        {"WIDTHTYPE", AllButFlag, 1}, {"ARRAY", All, 1},         {"XINC", All, 1},
        {"XINCTYPE", All, 1},      {"YINC", All, 1},             {"YINCTYPE", All, 1},
        {"PRIORITY", All, 1},      {"FONTNAME", AllButFlag, 1},  {"FONTSIZE", AllButFlag, 1},
        {"FONTTYPE", AllButFlag, 1}, {"WIDTHFIELD", All, 2},     {"UNDER", AllButFlag, 1},
        {"OVER", AllButFlag, 1},   {"STRUCK", AllButFlag, 1},    {"NET_KIND", All, 1},
        {"MARK", AllButFlag, 1},   {"ARRANGEMENT", AllButFlag, 1}, {"TOP", AllButFlag, 1},
        {"BOTTOM", AllButFlag, 1}, {"FILL", AllButFlag, 1},      {"CRAM", AllButFlag, 1},
        {"LINE", AllButFlag, 1},   {"SAME", AllButFlag, 1},      {"DIRECTION", AllButFlag, 1},
        {"ELSE", Code, 1},         {"SYOUSU", Number, 1},        {"MAEZERO", Number, 1},
        {"CAMMA", Number, 1},      {"PLUS", Number, 1},          {"MINUS", Number, 1},
        {"NMARK", Number, 1},      {"POSITION", Number, 1},      {"OVERFLOW", Number, 1},
        {"ERROR", Number, 1},      {"BITMAP", Bitmap, 1},        {"FONTHIGHT", AllButFlag, 1},
        {"PLUS_HALF", Number, 1},  {"MINUS_HALF", Number, 1},    {"FONTCOLOR", AllButFlag, 1},
        {"PAINTCOLOR", All, 1},    {"SYOUSU_BLANK", Number, 1},  {"CHARSET", AllButFlag, 1},
        {"PROPORTIONAL", AllButFlag, 1}, {"MASK", AllButFlag, 1}};
    if (k == "ATR") return PC_OK;  // taken out before; a second one is ignored
    const Row* row = nullptr;
    for (const auto& r : rows)
        if (r.name == k) row = &r;
    if (!row) {
        // Not a keyword of the table ("FLG" among them): a WYSIWYG line; in a
        // code field also a code and its text.
        s.wysiwyg.push_back(line);
        if (kind == PC_FIELD_CODE) {
            if (Values(w) < 1) return PC_ERR_VALUE;
            // The first word is the code and the second its text: "01=Paid" stores "01" and
            // "Paid". Further words are not stored in the pair.
            s.codes.emplace_back(w[0], w[1]);
        }
        return PC_OK;
    }
    // These two are refused without a value even in a field that does not use them. In a code
    // field "POSITION=" is an error, while "CAMMA=" is passed over.
    bool checkAlways = k == "SYOUSU" || k == "POSITION";
    bool applies = row->scope == All || row->scope == AllButFlag || (row->scope == Number && kind == PC_FIELD_NUMBER) ||
                   (row->scope == Code && kind == PC_FIELD_CODE) || (row->scope == Bitmap && kind == PC_FIELD_BITMAP);
    if (!applies && !checkAlways) return PC_OK;
    if (Values(w) < row->need) return PC_ERR_VALUE;
    if (!applies) return PC_OK;
    // Stands after the count test on purpose: in a flag field "START=5" is still an error for its
    // missing row, while "START=5,6" is accepted and ignored.
    if (row->scope == AllButFlag && flag) return PC_OK;
    const std::string& v = w[1];

    if (k == "START") {
        s.start.x = PCAtoi(v);
        s.start.y = RowOf(w[2], nest, s.start.closing);
        s.start.given = true;
    } else if (k == "STARTTYPE") s.start.unit = PCUnitOf(v);
    else if (k == "WIDTH") {
        s.width.x = PCAtoi(v);
        s.width.y = PCAtoi(w[2]);
        s.width.given = true;
    } else if (k == "WIDTHTYPE") s.width.unit = PCUnitOf(v);
    else if (k == "ARRAY") {
        s.array = PCAtoi(v);
        if (!Bounded(s.array)) return PC_ERR_FORMAT;
        // Set only after the bound test. The flags ending in Set record that a line was present,
        // which the number cannot show, since 0 may be written explicitly.
        s.arraySet = true;
    } else if (k == "XINC") s.xInc = PCAtoi(v), s.xIncSet = true;
    else if (k == "XINCTYPE") s.xIncType = PCUnitOf(v), s.xIncTypeSet = true;
    else if (k == "YINC") s.yInc = PCAtoi(v), s.yIncSet = true;
    else if (k == "YINCTYPE") s.yIncType = PCUnitOf(v), s.yIncTypeSet = true;
    else if (k == "PRIORITY") s.priority = PCPriorityOf(v), s.prioritySet = true;
    else if (k == "FONTNAME") s.font.face = PCFontFaceOf(v, false);
    else if (k == "FONTSIZE") s.font.size = PCAtoi(v);
    else if (k == "FONTTYPE") s.font.sizeUnit = PCUnitOf(v);
    else if (k == "WIDTHFIELD") {
        s.columns = PCAtoi(v);
        s.lines = PCAtoi(w[2]);
        // Columns and lines are both tested because either can be used as a loop or memory count.
        if (!Bounded(s.columns) || !Bounded(s.lines)) return PC_ERR_FORMAT;
        s.fieldSizeSet = true;
    } else if (k == "UNDER") s.rule.under = PCUnderOf(v);
    else if (k == "OVER") s.rule.over = PCOverOf(v);
    else if (k == "STRUCK") s.rule.struck = PCStruckOf(v);
    else if (k == "NET_KIND") {
        // An unknown net name keeps the bits and the flag of an earlier line.
        if (PCFieldNetBitsOf(v, s.netBits)) s.netSet = true;
    } else if (k == "MARK") s.format.markMode = PCMarkOf(v);
    else if (k == "ARRANGEMENT") s.arrangement.arrangement = PCArrangementOf(v);
    else if (k == "TOP") s.format.top = v;
    else if (k == "BOTTOM") s.format.bottom = v;
    else if (k == "FILL") s.format.fill = v;
    else if (k == "CRAM") {
        if (v != "PRN_OFF") s.arrangement.cram = PCAtoi(v);
    } else if (k == "LINE") s.arrangement.line = PCAtoi(v);
    else if (k == "SAME") s.format.same = v;
    else if (k == "DIRECTION") s.arrangement.direction = PCOnOffOf(v);
    else if (k == "ELSE") s.elseText = v, s.elseSet = true;
    else if (k == "SYOUSU") {
        // PRN_OFF is not the same as 0: it leaves decimals and its flag alone, whereas "SYOUSU=0"
        // sets them.
        if (v != "PRN_OFF") s.decimals = PCAtoi(v), s.decimalsSet = true;
        if (s.decimalsSet && !Bounded(s.decimals)) return PC_ERR_FORMAT;
    } else if (k == "MAEZERO") s.leadingZeros = PCOnOffOf(v), s.leadingZerosSet = true;
    else if (k == "CAMMA") s.commas = PCOnOffOf(v), s.commasSet = true;
    else if (k == "PLUS") s.plus = v, s.plusSet = true;
    else if (k == "MINUS") s.minus = v, s.minusSet = true;
    else if (k == "NMARK") s.signMark = PCMarkOf(v), s.signMarkSet = true;
    else if (k == "POSITION") {
        // An unknown position is ignored, and signPositionSet then keeps its earlier state.
        if (PCPositionOf(v, s.signPosition)) s.signPositionSet = true;
    } else if (k == "OVERFLOW") s.overflow = v, s.overflowSet = true;
    else if (k == "ERROR") s.error = v, s.errorSet = true;
    else if (k == "BITMAP") s.bitmap = v, s.bitmapSet = true;
    else if (k == "FONTHIGHT") s.font.height = PCFontHeightOf(v);
    else if (k == "PLUS_HALF") s.plusHalf = PCOnOffOf(v), s.plusHalfSet = true;
    else if (k == "MINUS_HALF") s.minusHalf = PCOnOffOf(v), s.minusHalfSet = true;
    else if (k == "FONTCOLOR") s.font.color = PCColorOf(v, colors);
    else if (k == "PAINTCOLOR") s.paintColor = PCColorOf(v, colors), s.paintSet = true;
    else if (k == "SYOUSU_BLANK") s.trailingZeros = PCDecimalBlankOf(v), s.trailingZerosSet = true;
    else if (k == "CHARSET") s.font.charset = PCCharSetOf(v);
    else if (k == "PROPORTIONAL") s.font.proportional = PCOnOffOf(v);
    else if (k == "MASK") s.format.mask = v == "PRN_ON" ? 1 : 0;
    return PC_OK;
}

// Reads one mark of a flag field with the same position and repeat keywords as a data field, plus
// FLG for the shape. Rows are plain numbers here; the "A" prefix is not interpreted.
int PCReadFlagMarkKeyword(const std::string& line, PCFlagMarkValues& m) {
    if (PCOnlyDelimiters(line, "=,")) return PC_ERR_FORMAT;
    auto w = PCSplitWords(line, "=,");
    const std::string& k = w[0];
    static const char* const known[] = {"START", "STARTTYPE", "WIDTH", "WIDTHTYPE", "ARRAY", "XINC",
                                        "XINCTYPE", "YINC", "YINCTYPE", "PRIORITY", "FLG"};
    if (!IsOneOf(k, known)) return PC_OK;
    std::size_t need = (k == "START" || k == "WIDTH") ? 2 : 1;
    if (Values(w) < need) return PC_ERR_VALUE;
    const std::string& v = w[1];
    if (k == "START") m.start.x = PCAtoi(v), m.start.y = PCAtoi(w[2]), m.start.given = true;
    else if (k == "STARTTYPE") m.start.unit = PCUnitOf(v);
    else if (k == "WIDTH") m.width.x = PCAtoi(v), m.width.y = PCAtoi(w[2]), m.width.given = true;
    else if (k == "WIDTHTYPE") m.width.unit = PCUnitOf(v);
    else if (k == "ARRAY") {
        m.array = PCAtoi(v), m.arraySet = true;
        // The count is stored and flagged before this test, so the mark must be dropped when an
        // error is returned.
        if (!Bounded(m.array)) return PC_ERR_FORMAT;
    } else if (k == "XINC") m.xInc = PCAtoi(v), m.xIncSet = true;
    else if (k == "XINCTYPE") m.xIncType = PCUnitOf(v), m.xIncTypeSet = true;
    else if (k == "YINC") m.yInc = PCAtoi(v), m.yIncSet = true;
    else if (k == "YINCTYPE") m.yIncType = PCUnitOf(v), m.yIncTypeSet = true;
    else if (k == "PRIORITY") m.priority = PCPriorityOf(v), m.prioritySet = true;
    else if (k == "FLG") m.kind = PCFlagMarkOf(v);
    return PC_OK;
}

// Fixed items.

namespace {

// "POS" of a box or line: four numbers and up to two anchors.
int ReadCorners(const std::vector<std::string>& w, PCRawPos& a, PCRawPos& b) {
    if (Values(w) < 4) return PC_ERR_VALUE;
    a.x = PCAtoi(w[1]), a.y = PCAtoi(w[2]), b.x = PCAtoi(w[3]), b.y = PCAtoi(w[4]);
    // Anchors left out are cleared, so a second POS line does not inherit those of the first. The
    // units are not touched, which lets POSTYPE come before or after POS.
    a.anchor = Values(w) >= 5 ? w[5] : std::string();
    b.anchor = Values(w) >= 6 ? w[6] : std::string();
    a.given = b.given = true;
    return PC_OK;
}

// An unknown name changes nothing and gives PC_OK. Callers who must tell that from a real net pass
// known, which is set even when the brush then refuses the value.
int ReadItemNet(const std::string& v, CPrnBrush& brush, bool* known = nullptr) {
    bool shade = false;
    int value = 0;
    if (!PCItemNetOf(v, shade, value)) return PC_OK;
    if (known) *known = true;
    return shade ? brush.PutShade(value) : brush.PutStyle(value);
}

// When code is PC_OK the list holds at least the keyword, so the item readers may use w[0] without
// a further test. They must look at code first.
std::vector<std::string> ItemWords(const std::string& line, int& code) {
    code = PC_OK;
    if (PCOnlyDelimiters(line, "=,")) code = PC_ERR_FORMAT;
    return code == PC_OK ? PCSplitWords(line, "=,") : std::vector<std::string>{};
}

}  // namespace

int PCReadBoxKeyword(const std::string& line, PCBoxValues& box, const PCColorLookup& colors) {
    int code;
    auto w = ItemWords(line, code);
    if (code != PC_OK) return code;
    const std::string& k = w[0];
    static const char* const known[] = {"POS",       "POSTYPE",    "UPSTYLE",   "UPWIDTH",   "DOWNSTYLE",
                                        "DOWNWIDTH", "LEFTSTYLE",  "LEFTWIDTH", "RIGHTSTYLE", "RIGHTWIDTH",
                                        "TLCORNER",  "URCORNER",   "BLCORNER",  "BRCORNER",  "NET_KIND",
                                        "UPCOLOR",   "DOWNCOLOR",  "LEFTCOLOR", "RIGHTCOLOR", "PAINTCOLOR"};
    if (!IsOneOf(k, known)) return PC_OK;
    if (Values(w) < 1) return PC_ERR_VALUE;
    const std::string& v = w[1];
    // Picks the pen by the first letter of the keyword, which differs for the four sides. Other
    // letters fall to the right pen, so keywords that belong to no side have to be handled before
    // it is called.
    auto pen = [&](char side) -> CPrnPen& {
        return side == 'U' ? box.up : side == 'D' ? box.down : side == 'L' ? box.left : box.right;
    };
    if (k == "POS") return ReadCorners(w, box.first, box.second);
    if (k == "POSTYPE") {
        box.first.unit = box.second.unit = PCUnitOf(v);
        return PC_OK;
    }
    if (k.ends_with("STYLE")) return pen(k[0]).PutStyle(PCPenStyleOf(v));
    if (k.ends_with("WIDTH")) return pen(k[0]).PutWidth(PCPenWidthOf(v));
    if (k.ends_with("CORNER")) {
        // The corners are separate bits, and PRN_ON only adds them: TLCORNER and BRCORNER together
        // give 1 | 8 = 9. PRN_OFF does not take a bit away again.
        int bit = k == "TLCORNER" ? 1 : k == "URCORNER" ? 2 : k == "BLCORNER" ? 4 : 8;
        if (v == "PRN_ON") box.corners |= bit;
        return PC_OK;
    }
    if (k == "NET_KIND") return ReadItemNet(v, box.brush);
    // Must stay above the last line, where PAINTCOLOR would otherwise colour the right pen.
    if (k == "PAINTCOLOR") return box.brush.PutColor(PCColorOf(v, colors));
    return pen(k[0]).PutColor(PCColorOf(v, colors));  // the four side colours
}

int PCReadLineKeyword(const std::string& line, PCLineValues& item, const PCColorLookup& colors) {
    int code;
    auto w = ItemWords(line, code);
    if (code != PC_OK) return code;
    const std::string& k = w[0];
    // The style keyword of a line is spelled STYPE; STYLE is not in the list and would be ignored.
    if (k != "POS" && k != "POSTYPE" && k != "STYPE" && k != "WIDTH" && k != "COLOR") return PC_OK;
    if (Values(w) < 1) return PC_ERR_VALUE;
    const std::string& v = w[1];
    if (k == "POS") return ReadCorners(w, item.start, item.end);
    if (k == "POSTYPE") {
        item.start.unit = item.end.unit = PCUnitOf(v);
        return PC_OK;
    }
    if (k == "STYPE") return item.pen.PutStyle(PCPenStyleOf(v));
    if (k == "WIDTH") return item.pen.PutWidth(PCPenWidthOf(v));
    return item.pen.PutColor(PCColorOf(v, colors));
}

// Starts the four pens as PRN_SOLID (2), PRN_THIN (10) and colour 0, so an edge the form does not
// mention is still drawn.
PCCircleValues::PCCircleValues() {
    for (CPrnPen* p : {&outline, &chord, &start, &end}) {
        p->PutStyle(2);
        p->PutWidth(10);
        p->PutColor(0);
    }
}

int PCReadCircleKeyword(const std::string& line, PCCircleValues& c, const PCColorLookup& colors) {
    int code;
    auto w = ItemWords(line, code);
    if (code != PC_OK) return code;
    const std::string& k = w[0];
    static const char* const known[] = {
        "CIRCLETYPE", "POS",         "POSTYPE",     "RADIUS",      "RADIUSTYPE", "CIRCLESTYLE", "CIRCLEWIDTH",
        "CHILDSTYLE", "CHILDWIDTH",  "STARTSTYLE",  "STARTWIDTH",  "ENDSTYLE",   "ENDWIDTH",    "STARTANGLE",
        "ENDANGLE",   "NET_KIND",    "CIRCLECOLOR", "CHORDCOLOR",  "STARTCOLOR", "ENDCOLOR",    "PAINTCOLOR",
        "CHORDSTYLE", "CHORDWIDTH"};
    if (!IsOneOf(k, known)) return PC_OK;
    if (Values(w) < 1) return PC_ERR_VALUE;
    const std::string& v = w[1];
    // CHILD and CHORD are two prefixes for the same pen. Everything that is not CIRCLE, CHILD,
    // CHORD or START falls to the end pen, so this may be used only for pen keywords.
    auto pen = [&](const std::string& key) -> CPrnPen& {
        if (key.starts_with("CIRCLE")) return c.outline;
        if (key.starts_with("CHILD") || key.starts_with("CHORD")) return c.chord;
        if (key.starts_with("START")) return c.start;
        return c.end;
    };
    if (k == "CIRCLETYPE") {
        c.type = PCCircleKindOf(v);
        // Unknown names give -1 and clear the flag, even if an earlier line had named a valid
        // type.
        c.typeKnown = c.type > 0;
    } else if (k == "POS") {
        if (Values(w) < 2) return PC_ERR_VALUE;
        c.centre.x = PCAtoi(v), c.centre.y = PCAtoi(w[2]), c.centre.given = true;
        // A POS line without an anchor clears the one from an earlier line.
        c.centre.anchor = Values(w) >= 3 ? w[3] : std::string();
    } else if (k == "POSTYPE") {
        c.centre.unit = PCUnitOf(v);
    } else if (k == "RADIUS") {
        if (Values(w) < 2) return PC_ERR_VALUE;
        c.radius.x = PCAtoi(v), c.radius.y = PCAtoi(w[2]), c.radius.given = true;
    } else if (k == "RADIUSTYPE") {
        c.radius.unit = PCUnitOf(v);
    } else if (k == "STARTANGLE") {
        c.startAngle = PCAtoi(v);
    } else if (k == "ENDANGLE") {
        c.endAngle = PCAtoi(v);
    } else if (k == "NET_KIND") {
        return ReadItemNet(v, c.brush);
    } else if (k == "PAINTCOLOR") {
        // Tested before the COLOR suffix below, which would also match and would colour the end
        // pen.
        return c.brush.PutColor(PCColorOf(v, colors));
    } else if (k.ends_with("STYLE")) {
        return pen(k).PutStyle(PCPenStyleOf(v));
    } else if (k.ends_with("WIDTH")) {
        return pen(k).PutWidth(PCPenWidthOf(v));
    } else if (k.ends_with("COLOR")) {
        return pen(k).PutColor(PCColorOf(v, colors));
    }
    return PC_OK;
}

// Worked out on request and not while reading, because DIRECTION may follow FONTNAME in the form
// and decides about the "@" prefix. Without a FONTNAME line the result is empty.
std::string PCStringValues::Face() const { return fontSet ? PCFontFaceOf(fontValue, direction == 90) : std::string(); }

int PCReadStringKeyword(const std::string& line, bool nest, PCStringValues& s, const PCColorLookup& colors) {
    int code;
    auto w = ItemWords(line, code);
    if (code != PC_OK) return code;
    const std::string& k = w[0];
    static const char* const known[] = {"START",  "STARTTYPE", "VALUE",    "DIRECTION", "FONTNAME", "FONTSIZE",
                                        "FONTTYPE", "PITCH",   "PITCHTYPE", "UNDER",    "OVER",     "STRUCK",
                                        "NET_KIND", "SIZE",    "FONTCOLOR", "PAINTCOLOR", "CHARSET", "PROPORTIONAL"};
    if (!IsOneOf(k, known)) return PC_OK;
    // Handled before the value count, so "VALUE=" is accepted and gives an empty text. The text
    // comes from the line and not from the words: "VALUE=A,B=C" gives "A,B=C".
    if (k == "VALUE") {
        // The whole rest of the line after "VALUE=", commas and equals signs included.
        s.text = sjis::MidBytes(line, 6);
        return PC_OK;
    }
    if (Values(w) < 1) return PC_ERR_VALUE;
    const std::string& v = w[1];
    // Turns the flags meant for a whole field into the ordinary ones, so for a fixed text both
    // spellings have the same effect.
    auto plain = [](int flag) {
        switch (flag) {
        case PRN_FIELD_OVER_LINE: return PRN_OVER_LINE;
        case PRN_FIELD_UNDER_LINE: return PRN_UNDER_LINE;
        case PRN_FIELD_UNDER_LINE2: return PRN_UNDER_LINE2;
        case PRN_FIELD_STRUCK_OUT: return PRN_STRUCK_OUT;
        default: return flag;
        }
    };
    if (k == "START") {
        if (Values(w) < 2) return PC_ERR_VALUE;
        s.start.x = PCAtoi(v);
        s.start.y = RowOf(w[2], nest, s.start.closing);
        s.start.given = true;
    } else if (k == "STARTTYPE") s.start.unit = PCUnitOf(v);
    else if (k == "DIRECTION") s.direction = PCStringDirectionOf(v);
    else if (k == "FONTNAME") s.fontValue = v, s.fontSet = true;
    else if (k == "FONTSIZE") s.fontSize = PCAtoi(v);
    else if (k == "FONTTYPE") s.fontUnit = PCUnitOf(v);
    else if (k == "PITCH") s.pitch = PCAtoi(v);
    else if (k == "PITCHTYPE") s.pitchUnit = PCUnitOf(v);
    else if (k == "UNDER") s.lineFlags |= plain(PCUnderOf(v));
    else if (k == "OVER") s.lineFlags |= plain(PCOverOf(v));
    else if (k == "STRUCK") s.lineFlags |= plain(PCStruckOf(v));
    else if (k == "NET_KIND") {
        bool known = false;
        int r = ReadItemNet(v, s.brush, &known);
        if (r != 1) return r;
        // Bit 1 records that a net was named, PRN_SHADE_NO included. It is set only after the
        // brush has accepted the value.
        if (known) s.lineFlags |= 1;
    } else if (k == "SIZE") PCCharSizeOf(v, s.hSize, s.wSize);
    else if (k == "FONTCOLOR") s.fontColor = PCColorOf(v, colors);
    else if (k == "PAINTCOLOR") return s.brush.PutColor(PCColorOf(v, colors));
    else if (k == "CHARSET") s.charset = PCCharSetOf(v);
    else if (k == "PROPORTIONAL") s.proportional = PCOnOffOf(v);
    return PC_OK;
}

int PCReadBitmapKeyword(const std::string& line, PCBitmapValues& b) {
    int code;
    auto w = ItemWords(line, code);
    if (code != PC_OK) return code;
    const std::string& k = w[0];
    if (k != "START" && k != "STARTTYPE" && k != "LENGTH" && k != "LENTYPE" && k != "BITMAPFILE") return PC_OK;
    if (Values(w) < 1) return PC_ERR_VALUE;
    const std::string& v = w[1];
    if (k == "START" || k == "LENGTH") {
        // One value where two are needed is a format error here, whereas no value at all was
        // reported as PC_ERR_VALUE above.
        if (Values(w) < 2) return PC_ERR_FORMAT;
        PCRawPos& p = k == "START" ? b.start : b.length;
        p.x = PCAtoi(v), p.y = PCAtoi(w[2]), p.given = true;
        // Only the start position has an anchor; further values of LENGTH are ignored.
        if (k == "START") p.anchor = Values(w) >= 3 ? w[3] : std::string();
    } else if (k == "STARTTYPE") b.start.unit = PCUnitOf(v);
    else if (k == "LENTYPE") b.length.unit = PCUnitOf(v);
    else b.file = v;
    return PC_OK;
}
