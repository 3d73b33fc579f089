// The 22 settings holders: defaults, and the condition flags derived from the
// output case through the fixed tables and totals rules.
#include "schedule16/QVBepInfo.h"

#include "platform/text/Sjis.h"

namespace {

// Sixteen double-byte characters, 32 bytes in Shift_JIS, so the default passes through
// SetNendoString uncut.
const char kDefaultNendo[] = "平十二・四・一以後終了事業年度分";

// Copies one 20-digit row of a table into `out`, or zeros when not in force.
void CopyRow(const char* digits, bool inForce, int32_t (&out)[kJoukenCount]) {
    // With inForce false the digits are not read and all 20 entries become 0, so no flag of an
    // earlier calculation survives.
    for (int k = 0; k < kJoukenCount; ++k) out[k] = inForce ? digits[k] - '0' : 0;
}

bool Is1Or2(int32_t v) { return v == 1 || v == 2; }

}  // namespace

// T1: 16(1) editions, 16(2) from 2007, 16(4) editions.
JOUKENTABLE kJoukenT1 = {
    {"00000000010000000000", "11110100110110120000", nullptr, nullptr},
    {"11111101111000020000", "00000000000000000000", nullptr, nullptr},
    {"11111101112010020000", "00000000000000000000", nullptr, nullptr},
    {"11111101112001020000", "00000000000000000000", nullptr, nullptr},
    {"11111101112000121100", "00000000000000000000", nullptr, nullptr},
};
// T2: 16(2) before 2007.
JOUKENTABLE kJoukenT2 = {
    {"00000000000000000000", "11000100110110100000", nullptr, nullptr},
    {"11111100001000020000", "00000000000000000000", nullptr, nullptr},
    {"11111100002010020000", "00000000000000000000", nullptr, nullptr},
    {"11111100002001020000", "00000000000000000000", nullptr, nullptr},
    {"11111100002000121100", "00000000000000000000", nullptr, nullptr},
};
// T3: deferred assets (base, H18, H19).
JOUKENTABLE kJoukenT3 = {
    {"00000000000000000000", "11110100110110120000", "00000000000000000000", "11110100110110120000"},
    {"11111000001000020000", "00000000000000000000", "11111000001000020000", "00000000000000000000"},
    {"11111000002000020000", "00000000000000000000", "11111000002000020000", "00000000000000000000"},
    {"11111000002001020000", "00000000000000000000", "11111000002001020000", "00000000000000000000"},
    {"11111000002000121000", "00000000000000000000", "11111000002000121000", "00000000000000000000"},
};
// T4: deferred assets (H33, H37): case 3 also selects special depreciation.
JOUKENTABLE kJoukenT4 = {
    {"00000000000000000000", "11110100110110120000", "00000000000000000000", "11110100110110120000"},
    {"11111000001000020000", "00000000000000000000", "11111000001000020000", "00000000000000000000"},
    {"11111000002010020000", "00000000000000000000", "11111000002010020000", "00000000000000000000"},
    {"11111000002001020000", "00000000000000000000", "11111000002001020000", "00000000000000000000"},
    {"11111000002000121000", "00000000000000000000", "11111000002000121000", "00000000000000000000"},
};

void SetNendoString(BEPINFO_JOUKEN& block, const std::string& text) {
    // The limit is odd, so 22 double-byte characters (44 bytes) are cut to 21 (42 bytes) rather
    // than ending in half a character.
    block.NendoString = sjis::LeftBytes(text, kNendoStringBytes);
}

// Must run before CalcJyouken, which reads the output case and SyuturyokuUmu set here.
void CQVBepInfo::SetDefaultHead(BEPINFO_JOUKEN& block) const {
    block.OutputCase = GetDefaultCase();
    SetNendoString(block, kDefaultNendo);
    block.SyuturyokuUmu = 1;
}

// Writes the replacement back into the block, so the caller's settings change too. The result
// minus 1 indexes the table, and the default is not checked again: an edition must be created with
// a case from 1 to 5.
int32_t CQVBepInfo::ValidCase(BEPINFO_JOUKEN& block) const {
    if (block.OutputCase < 1 || block.OutputCase > 5) block.OutputCase = GetDefaultCase();
    return block.OutputCase;
}

// ---- One table

void CQVBepInfoOneTable::SetDefault() {
    QV_TRY
    SetDefaultHead(m_Jouken);
    m_Jouken.OutputSisanSyurui = 1;
    m_Jouken.OptionFlag = 1;
    for (int32_t& r : m_Jouken.Reserve) r = 0;
    // Comes last because the flags depend on the case, SyuturyokuUmu and OutputSisanSyurui set
    // above.
    CalcJyouken();
    QV_CATCH("SetDefault")
}

// Rewrites both flag arrays in full on each call, so call it again after changing the case or a
// switch; flags edited by hand are lost.
void CQVBepInfoOneTable::CalcJyouken() {
    QV_TRY
    const int32_t c = ValidCase(m_Jouken);
    const bool inForce = m_Jouken.SyuturyokuUmu == 1;
    CopyRow(m_Table[c - 1][0], inForce, m_Jouken.PRJouken1);
    CopyRow(m_Table[c - 1][1], inForce, m_Jouken.PRJouken2);
    if (c == 1) {
        // Needs both rows copied first: it reads PRJouken2 and adjusts PRJouken1 on top of its
        // table digits.
        CalcGoukeiJouken();
    } else if (m_Jouken.PRJouken1[3] == 1) {
        // Asset-type totals follow the shared per-asset-type switch.
        m_Jouken.PRJouken1[5] = m_Jouken.OutputSisanSyurui == 1 ? 1 : 0;
    }
    QV_CATCH("CalcJyouken")
}

// Turns the totals-only flags (p2) into row table flags (p1). With kJoukenT1 and kRuleR1, p2[2]
// and p2[3] are 1 and set p1[7] and p1[8]; p2[4] is 0, so p1[9] keeps the 1 from its table row.
void CQVBepInfoOneTable::CalcGoukeiJouken() {
    int32_t* p1 = m_Jouken.PRJouken1;
    const int32_t* p2 = m_Jouken.PRJouken2;
    if (p2[1] == 1) p1[1] = 1;
    p1[3] = 1;
    p1[4] = 0;
    p1[5] = 1;
    p1[6] = 0;
    if (m_Rule.methodTotals) {
        if (p2[2] == 1) p1[7] = 1;
        if (p2[3] == 1) p1[8] = 1;
        if (p2[4] == 1) p1[9] = 1;
    }
    p1[10] = 1;
    p1[11] = 1;
    // Entries 5 to 7 of p2 map to 12 to 14 of p1, where a 2 also counts as set but is stored as 1.
    // An unset source leaves the table's digit alone.
    if (Is1Or2(p2[5])) p1[12] = 1;
    if (Is1Or2(p2[6])) p1[13] = 1;
    if (Is1Or2(p2[7])) p1[14] = 1;
    // Copies the value itself, so the 2 in kJoukenT1 stays a 2.
    if (m_Rule.pageBreakFlag) p1[15] = p2[15];
    if (p2[14] == 1) p1[2] = 1;
}

// ---- Two tables

void CQVBepInfoTwoTable::SetDefault() {
    QV_TRY
    SetDefaultHead(m_Jouken);
    m_Jouken.OutputSisanSyurui = 1;
    m_Jouken.OptionFlag = 1;
    CalcJyouken();
    QV_CATCH("SetDefault")
}

// Cases 2 to 5 take the table digits unchanged; unlike the one-table design, OutputSisanSyurui
// plays no part here.
void CQVBepInfoTwoTable::CalcJyouken() {
    QV_TRY
    const int32_t c = ValidCase(m_Jouken);
    const bool inForce = m_Jouken.SyuturyokuUmu == 1;
    for (int t = 0; t < 2; ++t) {
        // Table 0 uses columns 0 and 1, table 1 columns 2 and 3. The table must fill all four:
        // kJoukenT1 and kJoukenT2 hold null in the last two, which CopyRow would dereference.
        CopyRow(m_Table[c - 1][2 * t], inForce, m_Jouken.PRJouken1[t]);
        CopyRow(m_Table[c - 1][2 * t + 1], inForce, m_Jouken.PRJouken2[t]);
    }
    if (c == 1) CalcGoukeiJouken();
    QV_CATCH("CalcJyouken")
}

// Applies the same rule to each table separately, reading the PRJouken2 flags just copied.
void CQVBepInfoTwoTable::CalcGoukeiJouken() {
    for (int t = 0; t < 2; ++t) {
        int32_t* p1 = m_Jouken.PRJouken1[t];
        const int32_t* p2 = m_Jouken.PRJouken2[t];
        if (p2[1] == 1) p1[1] = 1;
        p1[3] = 1;
        p1[4] = 0;
        p1[5] = 1;
        for (int k = 6; k <= 9; ++k) p1[k] = 0;
        p1[10] = 1;
        p1[11] = 0;
        p1[12] = 0;
        // Entry 12 was cleared above, so it ends as 1 just under a rule with specialFlag: p2[5] is
        // 1 in case 1 of kJoukenT4, giving 1 under kRuleR5, while kRuleR4 leaves 0.
        if (m_Rule.specialFlag && Is1Or2(p2[5])) p1[12] = 1;
        if (Is1Or2(p2[6])) p1[13] = 1;
        if (Is1Or2(p2[7])) p1[14] = 1;
        if (p2[14] == 1) p1[2] = 1;
    }
}

// ---- Short

void CQVBepInfoShort::SetDefault() {
    QV_TRY
    SetDefaultHead(m_Jouken);
    // Does nothing in this design, but keeps the sequence promised by the base class.
    CalcJyouken();
    QV_CATCH("SetDefault")
}

// Lump-sum and small-amount editions have no conditions (nor a table that
// would lack a row for an unknown output case).
void CQVBepInfoShort::CalcJyouken() {}
