#pragma once
// Vocabulary of form-definition files: splitting lines into words, the tables
// of value names, and the keyword readers of every context. A reader applies
// one line to a record of plain values and answers 1 (applied or ignored),
// 0 (not a keyword of the context), 14 or 15 (format errors) or an answer of
// the print document's pen, brush and colour setters.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "formprint/PCAttributes.h"
#include "platform/print/PrnUnits.h"

inline constexpr int PC_OK = 1;
inline constexpr int PC_NOT_KEYWORD = 0;
inline constexpr int PC_ERR_FORMAT = 14;
inline constexpr int PC_ERR_VALUE = 15;

// Form kinds, which are also the window kinds.
inline constexpr int PC_FORM_NEST = 1;
inline constexpr int PC_FORM_SPREAD = 2;
inline constexpr int PC_FORM_FIX = 3;

// Field kinds.
inline constexpr int PC_FIELD_CHAR = 1;
inline constexpr int PC_FIELD_NUMBER = 2;
inline constexpr int PC_FIELD_CODE = 3;
inline constexpr int PC_FIELD_BITMAP = 4;
inline constexpr int PC_FIELD_FLAG = 5;

// Grid unit of the reader: rows and columns of a window's grid.
inline constexpr int PRN_LINE_CLM = 7;

// Counts read from a definition that drive memory or loops are bounded: a
// larger value is a format error (14).
inline constexpr int kPCMaxCount = 10000;

// Words of a line cut at any of the delimiters; runs of delimiters count as one.
std::vector<std::string> PCSplitWords(std::string_view line, std::string_view delimiters);
// Words of a data-field attribute line: cut at "=" and ","; every word but the
// last loses its blanks and tabs at both ends.
std::vector<std::string> PCSplitFieldWords(std::string_view line);
// The usual text-to-integer rule: leading blanks, a sign, digits up to the
// first other character; no digits give 0; values beyond 32 bits saturate.
int PCAtoi(std::string_view text);
// The usual text-to-number rule, independent of the locale: leading blanks,
// a sign and the longest number that follows; 0 when there is none.
double PCAtof(std::string_view text);
// A sum or difference of definition values, kept inside the int range.
int PCSat(long long value);
// a * b / c rounded to the nearest integer (halves away from zero), as the
// system's MulDiv; -1 when c is 0.
int PCMulDiv(long long a, long long b, long long c);
// True when the line holds nothing but the delimiters (or nothing at all).
bool PCOnlyDelimiters(std::string_view line, std::string_view delimiters);

// Value tables; the result for a name not in a table is given with each.
int PCUnitOf(const std::string& name);            // 2
int PCAnchorOf(const std::string& name);          // 0
int PCPenStyleOf(const std::string& name);        // 2
int PCPenWidthOf(const std::string& name);        // 10
// Hatch or shade of items and levels; false when the name is not in the table.
bool PCItemNetOf(const std::string& name, bool& shade, int& value);
bool PCFieldNetBitsOf(const std::string& name, int& bits);  // not set
int PCCircleKindOf(const std::string& name);      // -1
std::string PCFontFaceOf(const std::string& value, bool vertical);
int PCUnderOf(const std::string& name);           // 0
int PCOverOf(const std::string& name);            // 0
int PCStruckOf(const std::string& name);          // 0
bool PCCharSizeOf(const std::string& name, int& height, int& width);  // not set
int PCMarkOf(const std::string& name);            // 0
int PCOnOffOf(const std::string& name);           // -1
int PCMaskOf(const std::string& name);            // 0
int PCStringDirectionOf(const std::string& name); // 0
int PCArrangementOf(const std::string& name);     // -1
int PCPriorityOf(const std::string& name);        // 1
bool PCPositionOf(const std::string& name, int& position);  // not set
int PCDecimalBlankOf(const std::string& name);    // 0
int PCCharSetOf(const std::string& value);        // 128
int PCFlagMarkOf(const std::string& name);        // 0
bool PCFormKindOf(const std::string& name, int& kind);  // kind stays
int PCFontHeightOf(const std::string& value);     // "PRN_FIELD_HIGHT" -1, else a number

// Colours: "0x" or "0X" and six hex digits (exactly eight characters), or a
// name the lookup knows (it answers 0 for names it does not know).
using PCColorLookup = std::function<PrnColor(const std::string& name)>;
bool PCHexColor(const std::string& value, PrnColor& color);
PrnColor PCColorOf(const std::string& value, const PCColorLookup& lookup);

// A position as written: numbers in a unit, with an anchor name for grids.
struct PCRawPos {
    int x = 0, y = 0;
    int unit = PRN_POS_HIMETRIC;
    std::string anchor;
    bool given = false;
    bool closing = false;  // row written with "A": closing part of a nest level
};

// Page keywords of a form section (cut at blank, "=" and ",").
struct PCPageValues {
    bool kindSet = false, paperSet = false, noDataSet = false;
    int kind = 0;
    std::string paper;
    int noData = 1;
    int width = 0, length = 0;
    int offset[4] = {0, 0, 0, 0};
    int offsetUnit = PRN_POS_HIMETRIC;
};
int PCReadPageKeyword(const std::vector<std::string>& words, PCPageValues& page);

// Window header keywords (cut at "=" and ","), one attribute set.
struct PCGridAxis {
    bool given = false;
    std::vector<int> sizes;  // one per column or row
    int uniform = 0;         // a single number: 42000 of that size
    int unit = PRN_POS_HIMETRIC;
};
struct PCWindowSetValues {
    int startX = 0, startY = 0, startUnit = PRN_POS_HIMETRIC;
    PCGridAxis columns, rows;
};
// NEST and SPREAD values, which always go to set 1.
struct PCWindowShared {
    int levelCount = 0, nextPage = 0, rep = 0;
    int repX = 1, stepX = 1, repY = 1, stepY = 1, priority = 1;
};
// 1, or 14 for a line of delimiters only. Lines missing values are ignored.
int PCReadWindowKeyword(const std::string& line, int windowKind, PCWindowSetValues& set, PCWindowShared& shared);

// Level keywords.
struct PCLevelValues {
    int level = 1;
    int recordLines = 0, closingLines = 0;
    CPCRuleline rule;
    int underStart = 0, underEnd = 0, overStart = 0, overEnd = 0;
    int struckStart = 0, struckEnd = 0, netStart = 0, netEnd = 0;
    int nextLine = 0;
    CPrnBrush brush;
    PrnColor fontColor = 0;
};
int PCReadLevelKeyword(const std::string& line, PCLevelValues& level, const PCColorLookup& colors);

// Data-field keywords of one attribute set.
struct PCFieldSetValues {
    PCRawPos start;
    PCRawPos width;  // x: width, y: height; unit from "WIDTHTYPE"
    bool arraySet = false, xIncSet = false, xIncTypeSet = false, yIncSet = false, yIncTypeSet = false;
    bool prioritySet = false, fieldSizeSet = false;
    int array = 1, xInc = 0, xIncType = PRN_POS_HIMETRIC, yInc = 0, yIncType = PRN_POS_HIMETRIC, priority = 1;
    int columns = 1, lines = 1;
    bool netSet = false, paintSet = false;
    int netBits = 0;
    PrnColor paintColor = 0;
    CPCFont font;
    CPCRuleline rule;
    CPCArrangement arrangement;
    CPCFormat format;
    // Number fields.
    bool decimalsSet = false, leadingZerosSet = false, commasSet = false, plusSet = false, minusSet = false;
    bool signMarkSet = false, signPositionSet = false, overflowSet = false, errorSet = false;
    bool trailingZerosSet = false, plusHalfSet = false, minusHalfSet = false;
    int decimals = 0, leadingZeros = 0, commas = 0, signMark = 0, signPosition = 0, trailingZeros = 0;
    int plusHalf = 1, minusHalf = 1;
    std::string plus, minus = "-", overflow, error;
    // Code fields.
    bool elseSet = false;
    std::string elseText;
    std::vector<std::pair<std::string, std::string>> codes;
    // Bitmap fields.
    bool bitmapSet = false;
    std::string bitmap;
    // Lines with keywords not in the table, in order.
    std::vector<std::string> wysiwyg;
};
// Applies one attribute line of a field of the given kind; `nest` says
// whether "START" rows may carry the "A" prefix.
int PCReadFieldKeyword(const std::string& line, int fieldKind, bool nest, PCFieldSetValues& set,
                       const PCColorLookup& colors);

// Mark keywords of a flag field's mark condition (one "$TRUE" or "$FALSE" block).
struct PCFlagMarkValues {
    PCRawPos start;
    PCRawPos width;
    int kind = 0;
    bool arraySet = false, xIncSet = false, xIncTypeSet = false, yIncSet = false, yIncTypeSet = false;
    bool prioritySet = false;
    int array = 1, xInc = 0, xIncType = PRN_POS_HIMETRIC, yInc = 0, yIncType = PRN_POS_HIMETRIC, priority = 1;
};
int PCReadFlagMarkKeyword(const std::string& line, PCFlagMarkValues& mark);

// Fixed items, one attribute set each.
struct PCBoxValues {
    PCRawPos first, second;
    CPrnPen up, down, left, right;
    int corners = 0;
    CPrnBrush brush;
};
int PCReadBoxKeyword(const std::string& line, PCBoxValues& box, const PCColorLookup& colors);

struct PCLineValues {
    PCRawPos start, end;
    CPrnPen pen;
};
int PCReadLineKeyword(const std::string& line, PCLineValues& item, const PCColorLookup& colors);

struct PCCircleValues {
    int type = 0;
    bool typeKnown = false;
    PCRawPos centre;
    PCRawPos radius;  // x across, y down
    CPrnPen outline, chord, start, end;
    int startAngle = 0, endAngle = 0;
    CPrnBrush brush;
    PCCircleValues();
};
int PCReadCircleKeyword(const std::string& line, PCCircleValues& item, const PCColorLookup& colors);

struct PCStringValues {
    PCRawPos start;
    std::string text;
    int direction = 0;
    std::string fontValue;  // the "FONTNAME" value as written
    bool fontSet = false;
    int fontSize = 0, fontUnit = PRN_POS_HIMETRIC;
    int pitch = -1, pitchUnit = PRN_POS_HIMETRIC;
    int lineFlags = 0;
    CPrnBrush brush;
    int hSize = 100, wSize = 100;
    PrnColor fontColor = 0;
    int charset = 128;
    int proportional = 0;
    // The face the item prints with: from "FONTNAME" and the direction.
    std::string Face() const;
};
int PCReadStringKeyword(const std::string& line, bool nest, PCStringValues& item, const PCColorLookup& colors);

struct PCBitmapValues {
    PCRawPos start;
    PCRawPos length;
    std::string file;
};
int PCReadBitmapKeyword(const std::string& line, PCBitmapValues& item);
