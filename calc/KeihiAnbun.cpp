// Expense apportionment: three shares as fractions of texts, tested to add up to one, and the split of an amount.
#include "calc/KeihiAnbun.h"

#include <cmath>

#include "foundation/CalcNumber.h"

namespace {

using i128 = __int128;

// A share text holds ten characters, 9999999999 at the most when written
// plainly. A larger one (an exponent writes it) is refused as shares that do
// not add up: its hundredths may not fit 64 bits, and within this bound the
// products of three of them stay inside 128.
constexpr double kMaxHundredths = 999999999900.0;

// Hundredths of a share text, cut toward zero after adding 0.001 so that a
// text such as "0.29" is 29 and never 28; false beyond the bound.
bool Hundredths(const char* text, int64_t& hundredths) {
    hundredths = 0;
    if (text == nullptr || *text == '\0') return true;  // most records leave the shares empty
    CCalcNumber x;
    CCalcNumber::FromText(text, x);
    const double whole = (x * 100 + CCalcNumber::Ratio(1, 1000)).GetWhole(256);
    if (!(std::fabs(whole) <= kMaxHundredths)) return false;
    hundredths = static_cast<int64_t>(whole);
    return true;
}

struct SHARES {
    int64_t p[3] = {};
    int64_t q[3] = {};
    bool valid = true;  // every text within the bound
};

SHARES Read(const KEIHIANBUNTEXTS& t) {
    SHARES s;
    for (int i = 0; i < 3; ++i) {
        s.valid = Hundredths(t.Text[2 * i], s.p[i]) && s.valid;
        s.valid = Hundredths(t.Text[2 * i + 1], s.q[i]) && s.valid;
        if (s.q[i] == 0) s.q[i] = 1;
    }
    return s;
}

bool AddsUp(const SHARES& s) {
    if (!s.valid) return false;
    const int64_t* p = s.p;
    const int64_t* q = s.q;
    if (q[0] == q[1] && q[1] == q[2] && p[0] + p[1] + p[2] != q[0]) return false;
    const i128 sum = i128(p[0]) * q[1] * q[2] + i128(p[1]) * q[0] * q[2] + i128(p[2]) * q[0] * q[1];
    return sum == i128(q[0]) * q[1] * q[2];
}

}  // namespace

bool KeihiAnbunAddsUp(const KEIHIANBUNTEXTS& texts) { return AddsUp(Read(texts)); }

KEIHIANBUNGAKU CalcKeihiAnbunGaku(const KEIHIANBUNTEXTS& texts, double amount) {
    KEIHIANBUNGAKU result;
    const SHARES s = Read(texts);
    if (!AddsUp(s)) return result;
    const CCalcNumber total(amount);
    double part[3];
    for (int i = 0; i < 3; ++i) part[i] = RoundAmount(total * s.p[i] / s.q[i], 256);
    int largest = 0;
    for (int i = 1; i < 3; ++i)
        if (part[i] > part[largest]) largest = i;
    const double rest = RoundAmount(total, 256) - part[0] - part[1] - part[2];
    part[largest] += RoundAmount(CCalcNumber(rest), 264);
    result.Hanbaikanrihi = RoundAmount(CCalcNumber(part[0]), 264);
    result.Seizouhi = RoundAmount(CCalcNumber(part[1]), 264);
    result.Eigyougaihiyou = RoundAmount(CCalcNumber(part[2]), 264);
    return result;
}
