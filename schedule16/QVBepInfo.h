#pragma once
// The settings holders of the 22 form editions: each holds its edition's
// settings block (output case, heading year text, in-force flag and, in the
// table designs, the condition flags that the row builders read) and derives
// the flags from the output case through fixed tables.
#include <cstdint>
#include <string>

#include "foundation/ComObject.h"
#include "foundation/QVUty.h"
#include "schedule16/BeppyouKubun.h"

inline constexpr int kJoukenCount = 20;
// NendoString holds at most this many Shift_JIS bytes (a 44-byte field).
inline constexpr int kNendoStringBytes = 43;

// The head of every settings block; alone it is the short block.
struct BEPINFO_JOUKEN {
    int32_t OutputCase = 0;     // 1 to 5
    std::string NendoString;    // heading year text, at most 43 CP932 bytes
    int32_t SyuturyokuUmu = 0;  // 1: the conditions are in force
    bool operator==(const BEPINFO_JOUKEN&) const = default;
};

// One row table (16(1), 16(2), 16(4)).
struct BEPINFO_JOUKEN_A : BEPINFO_JOUKEN {
    int32_t OutputSisanSyurui = 0;  // copy of the shared per-asset-type switch
    int32_t OptionFlag = 0;         // 1 after SetDefault; no builder reads it
    int32_t Reserve[5] = {};
    int32_t PRJouken1[kJoukenCount] = {};  // conditions of the row table
    int32_t PRJouken2[kJoukenCount] = {};  // conditions of the totals-only form
    bool operator==(const BEPINFO_JOUKEN_A&) const = default;
};

// Two row tables (deferred assets).
struct BEPINFO_JOUKEN_D : BEPINFO_JOUKEN {
    int32_t OutputSisanSyurui = 0;
    int32_t OptionFlag = 0;
    int32_t PRJouken1[2][kJoukenCount] = {};
    int32_t PRJouken2[2][kJoukenCount] = {};
    bool operator==(const BEPINFO_JOUKEN_D&) const = default;
};

// Sets NendoString, cut to its field at a character boundary.
void SetNendoString(BEPINFO_JOUKEN& block, const std::string& text);

// One row per output case 1 to 5 of a condition table: the flags as digit
// strings, entry 0 first. One-table editions use columns 0 (PRJouken1) and 1
// (PRJouken2); two-table editions all four (PRJouken1 and PRJouken2 of table
// 0, then of table 1).
using JOUKENTABLE = const char* const[5][4];

// Which optional steps a totals rule (output case 1) takes.
struct GOUKEIRULE {
    bool methodTotals;    // P2[2..4] → P1[7..9]           (one table)
    bool pageBreakFlag;   // P1[15] = P2[15]               (one table)
    bool specialFlag;     // P2[t][5] → P1[t][12]          (two tables)
};

class CQVBepInfo : public CComObject {
    QV_DECLARE_CLASS(CQVBepInfo, CComObject)
public:
    ~CQVBepInfo() override = default;

    // Resets the block to the edition's defaults, then CalcJyouken.
    virtual void SetDefault() = 0;
    // The block; valid as long as the holder.
    virtual BEPINFO_JOUKEN* GetDataPtr() = 0;
    // Derives the condition flags from the output case. In the table
    // designs an output case outside 1 to 5 (no row in the tables) becomes
    // the edition's default first.
    virtual void CalcJyouken() = 0;

    int32_t GetFormCode() const { return m_nCode; }
    // The output case after SetDefault, the edition row's, given at creation.
    int32_t GetDefaultCase() const { return m_nDefaultCase; }

protected:
    CQVBepInfo(int32_t code, int32_t defaultCase) : m_nCode(code), m_nDefaultCase(defaultCase) {}
    // The defaults every design shares.
    void SetDefaultHead(BEPINFO_JOUKEN& block) const;
    // The output case, replaced by the default when outside 1 to 5.
    int32_t ValidCase(BEPINFO_JOUKEN& block) const;

    CQVUty m_Uty;

private:
    int32_t m_nCode;
    int32_t m_nDefaultCase;
};

// Holders of a one-table block.
class CQVBepInfoOneTable : public CQVBepInfo {
    QV_DECLARE_CLASS(CQVBepInfoOneTable, CQVBepInfo)
public:
    void SetDefault() override;
    BEPINFO_JOUKEN* GetDataPtr() override { return &m_Jouken; }
    void CalcJyouken() override;

protected:
    CQVBepInfoOneTable(int32_t code, int32_t defaultCase, JOUKENTABLE& table, GOUKEIRULE rule)
        : CQVBepInfo(code, defaultCase), m_Table(table), m_Rule(rule) {}
    void CalcGoukeiJouken();

private:
    BEPINFO_JOUKEN_A m_Jouken;
    JOUKENTABLE& m_Table;
    GOUKEIRULE m_Rule;
};

// Holders of a two-table block.
class CQVBepInfoTwoTable : public CQVBepInfo {
    QV_DECLARE_CLASS(CQVBepInfoTwoTable, CQVBepInfo)
public:
    void SetDefault() override;
    BEPINFO_JOUKEN* GetDataPtr() override { return &m_Jouken; }
    void CalcJyouken() override;

protected:
    CQVBepInfoTwoTable(int32_t code, int32_t defaultCase, JOUKENTABLE& table, GOUKEIRULE rule)
        : CQVBepInfo(code, defaultCase), m_Table(table), m_Rule(rule) {}
    void CalcGoukeiJouken();

private:
    BEPINFO_JOUKEN_D m_Jouken;
    JOUKENTABLE& m_Table;
    GOUKEIRULE m_Rule;
};

// Holders of a short block: no conditions to derive.
class CQVBepInfoShort : public CQVBepInfo {
    QV_DECLARE_CLASS(CQVBepInfoShort, CQVBepInfo)
public:
    void SetDefault() override;
    BEPINFO_JOUKEN* GetDataPtr() override { return &m_Jouken; }
    void CalcJyouken() override;

protected:
    CQVBepInfoShort(int32_t code, int32_t defaultCase) : CQVBepInfo(code, defaultCase) {}

private:
    BEPINFO_JOUKEN m_Jouken;
};

// The condition tables and totals rules.
extern JOUKENTABLE kJoukenT1, kJoukenT2, kJoukenT3, kJoukenT4;
inline constexpr GOUKEIRULE kRuleR1{true, true, false};
inline constexpr GOUKEIRULE kRuleR2{false, false, false};
inline constexpr GOUKEIRULE kRuleR3{true, false, false};
inline constexpr GOUKEIRULE kRuleR4{false, false, false};
inline constexpr GOUKEIRULE kRuleR5{false, false, true};

#define QV_BEPINFO_TABLE(cls, base, code, table, rule)                          \
    class cls : public base {                                                   \
        QV_DECLARE_CLASS(cls, base)                                             \
    public:                                                                     \
        explicit cls(int32_t defaultCase) : base(code, defaultCase, table, rule) {} \
    };
#define QV_BEPINFO_SHORT(cls, code)                                                \
    class cls : public CQVBepInfoShort {                                           \
        QV_DECLARE_CLASS(cls, CQVBepInfoShort)                                     \
    public:                                                                        \
        explicit cls(int32_t defaultCase) : CQVBepInfoShort(code, defaultCase) {} \
    };

QV_BEPINFO_TABLE(CQVBepInfo1601, CQVBepInfoOneTable, BK_1601, kJoukenT1, kRuleR1)
QV_BEPINFO_TABLE(CQVBepInfo1601H18, CQVBepInfoOneTable, BK_1601H18, kJoukenT1, kRuleR1)
QV_BEPINFO_TABLE(CQVBepInfo1601H19, CQVBepInfoOneTable, BK_1601H19, kJoukenT1, kRuleR1)
QV_BEPINFO_TABLE(CQVBepInfo1601H34, CQVBepInfoOneTable, BK_1601H34, kJoukenT1, kRuleR1)
QV_BEPINFO_TABLE(CQVBepInfo1602, CQVBepInfoOneTable, BK_1602, kJoukenT2, kRuleR2)
QV_BEPINFO_TABLE(CQVBepInfo1602H18, CQVBepInfoOneTable, BK_1602H18, kJoukenT2, kRuleR2)
QV_BEPINFO_TABLE(CQVBepInfo1602H19, CQVBepInfoOneTable, BK_1602H19, kJoukenT1, kRuleR3)
QV_BEPINFO_TABLE(CQVBepInfo1602H34, CQVBepInfoOneTable, BK_1602H34, kJoukenT1, kRuleR3)
QV_BEPINFO_TABLE(CQVBepInfo1604H19, CQVBepInfoOneTable, BK_1604H19, kJoukenT1, kRuleR1)
QV_BEPINFO_TABLE(CQVBepInfo1604H34, CQVBepInfoOneTable, BK_1604H34, kJoukenT1, kRuleR1)
QV_BEPINFO_TABLE(CQVBepInfo1604H37, CQVBepInfoOneTable, BK_1604H37, kJoukenT1, kRuleR1)
QV_BEPINFO_TABLE(CQVBepInfo1605, CQVBepInfoTwoTable, BK_1605, kJoukenT3, kRuleR4)
QV_BEPINFO_TABLE(CQVBepInfo1605H18, CQVBepInfoTwoTable, BK_1605H18, kJoukenT3, kRuleR4)
QV_BEPINFO_TABLE(CQVBepInfo1606H19, CQVBepInfoTwoTable, BK_1606H19, kJoukenT3, kRuleR4)
QV_BEPINFO_TABLE(CQVBepInfo1606H33, CQVBepInfoTwoTable, BK_1606H33, kJoukenT4, kRuleR5)
QV_BEPINFO_TABLE(CQVBepInfo1606H37, CQVBepInfoTwoTable, BK_1606H37, kJoukenT4, kRuleR5)
QV_BEPINFO_SHORT(CQVBepInfo1606, BK_1606)
QV_BEPINFO_SHORT(CQVBepInfo1606H18, BK_1606H18)
QV_BEPINFO_SHORT(CQVBepInfo1607H18, BK_1607H18)
QV_BEPINFO_SHORT(CQVBepInfo1607H19, BK_1607H19)
QV_BEPINFO_SHORT(CQVBepInfo1608H19, BK_1608H19)
QV_BEPINFO_SHORT(CQVBepInfo1608H35, BK_1608H35)

#undef QV_BEPINFO_TABLE
#undef QV_BEPINFO_SHORT
