#pragma once
// Small attribute records of data fields and levels: font, text lines, brush,
// arrangement and format.
#include <cstdint>
#include <string>

#include "platform/base/Object.h"
#include "platform/print/PrnUnits.h"

// Text-line kinds as the definition file writes them.
inline constexpr int PRN_UNDER_LINE = 4;
inline constexpr int PRN_UNDER_LINE2 = 8;
inline constexpr int PRN_FIELD_UNDER_LINE = 0x200000;
inline constexpr int PRN_FIELD_UNDER_LINE2 = 0x400000;
inline constexpr int PRN_OVER_LINE = 2;
inline constexpr int PRN_FIELD_OVER_LINE = 0x100000;
inline constexpr int PRN_STRUCK_OUT = 0x20;
inline constexpr int PRN_FIELD_STRUCK_OUT = 0x800000;

// The default face of fonts.
inline constexpr const char* kPCMinchoFace = "ＭＳ 明朝";
inline constexpr const char* kPCGothicFace = "ＭＳ ゴシック";

class CPCFont : public CObject {
    QV_DECLARE_CLASS(CPCFont, CObject)
public:
    CPCFont() = default;
    CPCFont(const CPCFont&) = default;
    CPCFont& operator=(const CPCFont&) = default;
    std::string face = kPCMinchoFace;
    int size = 0;
    int sizeUnit = PRN_POS_HIMETRIC;
    int height = -999;  // -999: none given; -1: the field's height
    PrnColor color = 0;
    int charset = 128;
    int proportional = 0;
};

class CPCRuleline : public CObject {
    QV_DECLARE_CLASS(CPCRuleline, CObject)
public:
    CPCRuleline() = default;
    CPCRuleline(const CPCRuleline&) = default;
    CPCRuleline& operator=(const CPCRuleline&) = default;
    int under = 0;
    int over = 0;
    int struck = 0;
};

class CPCCustBrush : public CObject {
    QV_DECLARE_CLASS(CPCCustBrush, CObject)
public:
    CPCCustBrush() = default;
    CPCCustBrush(const CPCCustBrush&) = default;
    CPCCustBrush& operator=(const CPCCustBrush&) = default;
    int netKind = 0x10000000;  // no net given
    PrnColor paintColor = 0;
};

// Arrangement: 0 right, 1 left, 2 centre, 3 equal spacing. Cram: 0 off, 1
// shrink into the given lines, 2 or more shrink and let the lines follow the font.
struct CPCArrangement {
    int arrangement = 1;
    int cram = 0;
    int line = 1;
    int direction = 0;  // non-zero: vertical writing
};

// Mark mode: 0 off, 1 field, 2 string, 3 fill. Same text "PRN_OFF" is off.
struct CPCFormat {
    int markMode = 0;
    int mask = 0;
    std::string top, bottom, fill;
    std::string same = "PRN_OFF";
};

// An attribute kept three times: the current value, which output uses, and
// the values of set 1 (condition holds, or none) and set 2. A set number of 1
// selects set 1, any other number set 2.
template <typename T>
struct PCTriple {
    T cur{}, s1{}, s2{};
    PCTriple() = default;
    explicit PCTriple(const T& v) : cur(v), s1(v), s2(v) {}
    PCTriple(const T& set1, const T& set2) : cur(set1), s1(set1), s2(set2) {}
    T& Set(int set) { return set == 1 ? s1 : s2; }
    const T& Of(int set) const { return set == 1 ? s1 : s2; }
    void Select(int set) { cur = Of(set); }
};
