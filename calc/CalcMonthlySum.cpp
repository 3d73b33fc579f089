// Monthly sum table: spreads a period amount over the fiscal months and places the rounding fractions.
#include "calc/CalcMonthlySum.h"

#include <cmath>

#include "calc/SisanAccess.h"
#include "foundation/CalcNumber.h"
#include "foundation/ProfileSource.h"

namespace {

// Both ends are bounded by the table, so a first month before the open year counts from row 0 and
// one past it from row 11.
int32_t Clamp(int32_t i) { return i < 0 ? 0 : (i > CCalcMonthlySum::kMonths - 1 ? CCalcMonthlySum::kMonths - 1 : i); }

// Whole yen toward zero (mode 1 on an amount, the policy of foundation/CalcNumber.h).
double Base(double total, int32_t n) { return n > 0 ? RoundAmount(CCalcNumber(total) / n, 1) : 0; }

// Calendar months from a to b, a begun month whole; 0 for a reversed or empty span.
int32_t CalendarMonths(int32_t a, int32_t b) {
    // Dates are plain YYYYMMDD integers, so comparing the numbers compares the dates, and 0 stands
    // for no date.
    if (a == 0 || b == 0 || a > b) return 0;
    // The last term adds the begun month: 20240415 to 20240614 gives 2 + 0 = 2, while 20240415 to
    // 20240615 gives 2 + 1 = 3.
    const int32_t n = (b / 10000 - a / 10000) * 12 + (b / 100 % 100 - a / 100 % 100) + (a % 100 <= b % 100 ? 1 : 0);
    return n > 0 ? n : 0;
}

}  // namespace

// Keeps only the pointer, so the profile source must outlive this object. The month rows stay as
// they are until SetNendoData is called, which has to come after this.
void CCalcMonthlySum::SetData(const CALCCONTEXT& context) { m_pProfile = context.pProfile; }

// Looks the profile up afresh on each call, so rounding settings follow its current state, whereas
// the month rows are a copy. Without a source or data it falls back to a shared empty profile, so
// callers need no null check.
const KANYOSAKIDATA& CCalcMonthlySum::Profile() const {
    static const KANYOSAKIDATA empty{};
    const KANYOSAKIDATA* profile = m_pProfile != nullptr ? m_pProfile->GetProfileData() : nullptr;
    return profile != nullptr ? *profile : empty;
}

// Overwrites all twelve rows, so it must be called again whenever the profile's fiscal months
// change; the date look-ups read only this copy.
void CCalcMonthlySum::SetNendoData(WAREKIDATA, WAREKIDATA, WAREKIDATA) {
    const KANYOSAKIDATA& p = Profile();
    for (int i = 0; i < kMonths; ++i) {
        m_Months[i].NendoFrom = p.NendoTuki[i].NendoFrom.YMD;
        m_Months[i].NendoTo = p.NendoTuki[i].NendoTo.YMD;
        m_Months[i].HyoudaiMonth = p.NendoTuki[i].HyoudaiMonth;
    }
}

int32_t CCalcMonthlySum::GetTukiIndex(int32_t ymd) const {
    // Rows not yet filled run from 0 to 0 and would otherwise match a date of 0 as row 0.
    if (ymd == 0) return -1;
    for (int i = 0; i < kMonths; ++i)
        if (m_Months[i].NendoFrom <= ymd && ymd <= m_Months[i].NendoTo) return i;
    return -1;
}

// The two rules can differ by a month. With calendar-month rows starting in April, a = 20240415
// and b = 20240614, rule 1 gives June's row 2, while rule 0 counts two months from row 0 and gives
// 1.
int32_t CCalcMonthlySum::GetKeisanTukiIndex(int32_t a, int32_t b) const {
    if (b == 0) return -1;
    const KANYOSAKIDATA& p = Profile();
    switch (p.TukisuuKeisanKubun_Chouhyou) {
    case 1: return GetTukiIndex(b);
    case 0: {
        if (GetTukiIndex(b) == -1) return -1;
        int32_t ia = GetTukiIndex(a);
        // A start date outside the open year is replaced by the year's first day, or by the
        // SeturituYMD date when that falls later within the year, and counting begins at row 0.
        if (ia == -1) {
            const int32_t start = p.JigyonendoFrom.YMD;
            const int32_t seturitu = p.SeturituYMD.YMD;
            a = start < seturitu && seturitu <= p.JigyonendoTo.YMD ? seturitu : start;
            ia = 0;
        }
        // The month of a is itself the first one counted, hence the minus one: a in row 3 with a
        // count of 1 stays at row 3.
        return ia + CalendarMonths(a, b) - 1;
    }
    default: return -1;
    }
}

// Gives 1 only when every one of the twelve months is idle and the record does not book
// depreciation for idle time.
int32_t CCalcMonthlySum::IsZenTukiYuukyuu(const SISANDATA* data) const {
    if (data->YuukyuuToukiShoukyakuGakuKeijyou != 0) return 0;
    for (int i = 0; i < kMonths; ++i)
        if (YuukyuuKadouAt(*data, i) == 0) return 0;
    return 1;
}

int32_t CCalcMonthlySum::AddTokubetugaku(const SISANDATA* data, double amount) const {
    try {
        // The profile setting has the first say, and a record idle all year has no month to carry
        // the amount, so both end in 0 before the record's own flags matter.
        if (Profile().TokubetuShoukyakuKeijyouMonth != 1 || IsZenTukiYuukyuu(data) == 1) return 0;
        if (amount != 0 && data->TokubetuJissiKubun == 1 && data->TokubetuInputKubun == 1 &&
            data->TokubetuKeiriKubun == 1)
            return 1;
        // CalcTukiShoukyakugaku treats 2 like 0, but CalcTukiShoukyakugakuGenson uses it to take
        // the computed amount from the record instead.
        return 2;
    } catch (CQVException& e) {
        // Notes this method on the trail and rethrows the same exception, so the caller still gets
        // the original error.
        e.AddTrail("CCalcMonthlySum", "AddTokubetugaku()");
        throw;
    }
}

// The fractions and the monthly amounts must both skip by this one test; otherwise the cumulative
// steps would no longer match the months that receive money.
bool CCalcMonthlySum::Counted(const SISANDATA* data, int32_t m, int32_t includeIdle) const {
    return !(YuukyuuKadouAt(*data, m) == 1 && data->YuukyuuToukiShoukyakuGakuKeijyou == 0 && includeIdle == 0);
}

// Length of a rounding period in months; 0 means fractions are not placed in any month. A non-zero
// setting on the record overrides the profile's.
int32_t CCalcMonthlySum::HasuuKikan(const SISANDATA* data) const {
    const int32_t v = data->YuukyuuHasuuGetuji != 0 ? data->YuukyuuHasuuGetuji : Profile().HasuuGetujiSyori;
    switch (v) {
    case 1: return 1;
    case 2: return 3;
    case 3: return 6;
    case 4: return 12;
    default: return 0;
    }
}

// The result is the mode handed to RoundAmount for cumulative amounts. As with the period, the
// record's non-zero value wins over the profile, and an unlisted value falls to 256.
int32_t CCalcMonthlySum::HasuuMode(const SISANDATA* data) const {
    const int32_t v = data->YuukyuuHasuuCalc != 0 ? data->YuukyuuHasuuCalc : Profile().HasuuGetujiCalc;
    switch (v) {
    case 2: return 512;
    case 3: return 1024;
    default: return 256;
    }
}

// Matters only when a rounding period ends in a month that is not counted: 1 makes AddHasuugaku
// look back past idle months.
int32_t CCalcMonthlySum::HasuuMonthRule(const SISANDATA* data) const {
    return data->YuukyuuHasuuMonth != 0 ? data->YuukyuuHasuuMonth : Profile().HasuuYuukyuuMonth;
}

// Compares the rounded cumulative amount after each counted month with what the months so far
// hold, and stores the difference as that month's fraction. For 100 over 3 months with base 33,
// cumulatives of 33, 66 and 100 give fractions 0, 0 and 1; cumulatives of 33, 67 and 100 give 0, 1
// and 0.
GETUGAKUDATA CCalcMonthlySum::CalcHasuugaku(const SISANDATA* data, GETUGAKUDATA block, double total, int32_t n,
                                            int32_t first, int32_t last, double base, double fixed,
                                            int32_t includeIdle) const {
    // Also keeps the division by n below from meeting zero; the block comes back unchanged.
    if (total == 0 || n <= 0) return block;
    const int32_t mode = HasuuMode(data);
    const CCalcNumber exactTotal(total);
    int32_t k = 0;
    double s = 0;
    const double per = fixed != 0 ? fixed : base;
    for (int32_t m = first < 0 ? 0 : first; m <= last && m < kMonths; ++m) {
        // A skipped month does not advance k, so the cumulative amount stands still over it.
        if (!Counted(data, m, includeIdle)) continue;
        const int32_t k1 = k + 1;
        const double r = RoundAmount(exactTotal * k1 / n, mode);
        // s holds the fractions already given out; without it each later month would count them
        // again.
        const double f = r - (k1 * per + s);
        block.Hasuu[m] = f;
        // The fixed amount has run ahead of the cumulative one, as with 100 over 3 months at a
        // fixed 40: 33 - 40 is negative. No fraction is due, and the remaining months are left
        // untouched.
        if (f < 0) {
            block.Hasuu[m] = 0;
            break;
        }
        s += f;
        k = k1;
    }
    return block;
}

// Carries the fractions forward in c and adds them to a monthly amount at the end of each rounding
// period. The fractions in the range are zeroed on the way, and what finds no month ends in
// Sagaku, so no yen is lost.
GETUGAKUDATA CCalcMonthlySum::AddHasuugaku(const SISANDATA* data, GETUGAKUDATA block, int32_t first, int32_t last,
                                           int32_t includeIdle) const {
    const int32_t period = HasuuKikan(data);
    const int32_t rule = HasuuMonthRule(data);
    first = first < 0 ? 0 : first;
    last = last > kMonths - 1 ? kMonths - 1 : last;
    double c = block.Sagaku;
    // Without a rounding period the months keep their plain amounts and the whole difference is
    // reported in Sagaku.
    if (period == 0) {
        for (int32_t m = first; m <= last; ++m) {
            c += block.Hasuu[m];
            block.Hasuu[m] = 0;
        }
        block.Sagaku = c;
        return block;
    }
    for (int32_t m = first; m <= last; ++m) {
        c += block.Hasuu[m];
        block.Hasuu[m] = 0;
        // A 12-month period closes at the end of the range, wherever that lies. The shorter ones
        // close at fixed rows of the year: period 3 at rows 2, 5, 8 and 11, whatever first is.
        const bool place = (period == 12 && m == last) || (period != 12 && (m + 1) % period == 0);
        if (!place) continue;
        // Under any rule but 1 the idle month itself takes the fraction at once; under rule 1 it
        // goes to the nearest earlier month that is not idle. If there is none, c is carried on.
        if (!Counted(data, m, includeIdle)) {
            for (int32_t k = m; k >= first; --k) {
                if (YuukyuuKadouAt(*data, k) != 1 || rule != 1) {
                    block.Getugaku[k] += c;
                    c = 0;
                    break;
                }
            }
        } else if (block.Getugaku[m] != 0) {
            block.Getugaku[m] += c;
            c = 0;
        } else {
            // A month without an amount should not show a lone fraction, so the nearest earlier
            // month that holds one takes it.
            for (int32_t k = m; k >= first; --k) {
                if (block.Getugaku[k] != 0) {
                    block.Getugaku[k] += c;
                    c = 0;
                    break;
                }
            }
        }
    }
    // Picks up what the last period end left over. A range of rows 0 to 7 with period 3 closes at
    // 2 and 5, so the fractions of rows 6 and 7 are placed here, in the latest month with an
    // amount.
    if (c != 0) {
        for (int32_t k = last; k >= first; --k) {
            if (block.Getugaku[k] != 0) {
                block.Getugaku[k] += c;
                c = 0;
                break;
            }
        }
    }
    block.Sagaku = c;
    return block;
}

// Works in three steps whose order matters: the fractions are derived from the total, the months
// get their base or fixed amount, and AddHasuugaku then merges the two.
GETUGAKUDATA CCalcMonthlySum::CalcTukiShoukyakugaku(double total, int32_t first, int32_t last, double fixed,
                                                    unsigned char cap, int32_t divisor, const SISANDATA* data,
                                                    double tokubetu, int32_t includeIdle) const {
    GETUGAKUDATA block{};
    if (AddTokubetugaku(data, tokubetu) == 1) total += tokubetu;
    block.Goukei = total;
    // A divisor of 0 means every month of the range, idle ones included.
    const int32_t n = divisor != 0 ? divisor : last - first + 1;
    const double base = Base(total, n);
    block = CalcHasuugaku(data, block, total, n, first, last, base, fixed, includeIdle);
    double remaining = total;
    for (int32_t m = first < 0 ? 0 : first; m <= last && m < kMonths; ++m) {
        if (!Counted(data, m, includeIdle)) {
            block.Getugaku[m] = 0;
        } else if (fixed != 0 && includeIdle != 1) {
            if (cap == 1) {
                // The month that exhausts the total takes the rest and later months stay 0: 100 at
                // a fixed 40 gives 40, 40 and 20.
                if (remaining <= fixed) {
                    block.Getugaku[m] = remaining;
                    break;
                }
                remaining -= fixed;
            }
            block.Getugaku[m] = fixed;
        } else {
            block.Getugaku[m] = base;
        }
    }
    return AddHasuugaku(data, block, first, last, includeIdle);
}

// Spreads the year in two stretches, up to the impairment month and after it, each with its own
// total, base and cumulative count, then places the fractions of both together.
GETUGAKUDATA CCalcMonthlySum::CalcTukiShoukyakugakuGenson(double total, int32_t first, int32_t last, double fixed,
                                                          unsigned char cap, const SISANDATA* data, double before,
                                                          double after, int32_t b, int32_t a, int32_t divisor,
                                                          double tokubetu) const {
    GETUGAKUDATA block{};
    block.Goukei = total;
    const int32_t j = GetKeisanTukiIndex(data->KyouyouNengappi.YMD, data->GensonTNengappi.YMD);
    // Rows from first up to and including the impairment month.
    const int32_t t = j + 1 - first;
    int32_t idle = 0;
    if (data->YuukyuuToukiShoukyakuGakuKeijyou == 0)
        for (int32_t m = first < 0 ? 0 : first; m <= first + t - 1 && m < kMonths; ++m)
            if (YuukyuuKadouAt(*data, m) == 1) ++idle;
    const int32_t span = last - first + 1;
    if (divisor != 0 || t == b) {
        const int32_t n = divisor != 0 ? divisor : span;
        // The two month counts must add up to the divisor. The later stretch absorbs the
        // difference, so n 12 with b 5 and a 6 makes a 7; only when a is 0 does b take it all.
        if (b + a != n) {
            if (a == 0)
                b = n;
            else
                a = n - b;
        }
    } else {
        if (b != 0) b = t;
        a = span - b;
    }
    // The special depreciation shared out before and after the impairment.
    double shareBefore = 0, shareAfter = 0, addition = 0;
    const int32_t r = AddTokubetugaku(data, tokubetu);
    const bool computed =
        r == 2 && data->TokubetuJissiKubun == 1 && data->TokubetuInputKubun == 0 && data->TokubetuKeiriKubun == 1;
    const double special = r == 1 ? tokubetu : computed ? data->TokubetuShoukyakugaku : 0;
    const bool shared = r == 1 || computed;
    if (data->ToukishoukyakugakuInputKubun != 1 && shared && a + b != 0) {
        shareBefore = RoundAmount(CCalcNumber(special) / (a + b) * b, 256);
        shareAfter = data->TokubetuShoukyakugaku - shareBefore;
        // Cleared only after shareAfter has been derived, so the later share does not grow by the
        // dropped part.
        if (data->GensonTMaechouboFlag == 1) shareBefore = 0;
    }
    if (fixed != 0 && data->ToukishoukyakugakuInputKubun != 1 && shared && a + b != 0)
        addition = RoundAmount(CCalcNumber(special) / (a + b), 256);

    // First row of the later stretch. Idle rows push it back: with first 0, one idle month and b
    // 4, rows 0 to 4 hold the earlier stretch and e is 5.
    const int32_t e = first + idle + b;
    // The months of one stretch: the base amount, or the fixed amount (with
    // the special share) until the stretch's amount runs out. Before the
    // impairment the months after that take the share alone; after it they
    // keep what they hold.
    auto stretch = [&](int32_t from, int32_t to, double base, double rest, bool after) {
        for (int32_t m = from < 0 ? 0 : from; m <= to && m < kMonths; ++m) {
            if (!Counted(data, m, 0)) {
                block.Getugaku[m] = 0;
            } else if (fixed == 0) {
                block.Getugaku[m] = base;
            } else if (cap == 1) {
                if (rest > fixed) {
                    block.Getugaku[m] = fixed + addition;
                    rest -= fixed;
                } else {
                    block.Getugaku[m] = rest + addition;
                    if (after) break;
                    rest = 0;
                }
            } else {
                block.Getugaku[m] = fixed + addition;
            }
        }
    };
    const double total1 = shareBefore + before;
    const double base1 = Base(total1, b);
    block = CalcHasuugaku(data, block, total1, b, first, e - 1, base1, fixed, 0);
    stretch(first, e - 1, base1, before, false);
    const double total2 = shareAfter + after;
    const double base2 = Base(total2, a);
    // Writes only from row e on, so the fractions of the earlier stretch survive in the block.
    block = CalcHasuugaku(data, block, total2, a, e, last, base2, fixed, 0);
    stretch(e, last, base2, after, true);
    // One pass over both stretches lets a rounding period that spans the impairment collect the
    // fractions of either side.
    return AddHasuugaku(data, block, Clamp(first), last, 0);
}

std::array<double, 13> CCalcMonthlySum::CalcKintouGetugaku(double total, int32_t first, int32_t last, double fixed,
                                                           unsigned char cap) const {
    std::array<double, 13> result{};
    first = Clamp(first);
    last = last > kMonths - 1 ? kMonths - 1 : last;
    // last is bounded only from above, so a negative one ends here with all zeros.
    if (last < first) return result;
    const double base = Base(total, last - first + 1);
    double remaining = total;
    double placed = 0;
    for (int32_t m = first; m <= last; ++m) {
        double amount = base;
        if (fixed != 0) {
            amount = fixed;
            if (cap == 1) {
                amount = remaining <= fixed ? remaining : fixed;
                remaining -= amount;
            }
        }
        result[m] = amount;
        placed += amount;
        if (fixed != 0 && cap == 1 && remaining <= 0) break;
    }
    // Whole yen toward zero, clear of the doubles' representation error.
    const double left = total - placed;
    // 1000 over three months at a fixed 300 leaves 100 here; at a fixed 400 it leaves -200.
    // Without a fixed amount the slot stays 0, even though a base of 333 leaves 1.
    if (fixed != 0) result[12] = std::trunc(left >= 0 ? left + 0.0001 : left - 0.0001);
    return result;
}

std::array<KEIHIANBUNGAKU, 13> CCalcMonthlySum::CalcKeihiAnbunYuukyuu(const SISANDATA* data,
                                                                      const KEIHIANBUNTEXTS& texts,
                                                                      const std::array<double, 13>& amounts) const {
    std::array<KEIHIANBUNGAKU, 13> parts{};
    // A null record is allowed and simply means that no month is treated as idle.
    const bool idleApart = Profile().YuukyuuSisanHaifu == 1 && data != nullptr;
    KEIHIANBUNGAKU& sum = parts[12];
    for (int32_t m = 0; m < kMonths; ++m) {
        if (idleApart && YuukyuuKadouAt(*data, m) == 1)
            parts[m].Eigyougaihiyou = amounts[m];
        else
            parts[m] = CalcKeihiAnbunGaku(texts, amounts[m]);
        sum.Hanbaikanrihi += parts[m].Hanbaikanrihi;
        sum.Seizouhi += parts[m].Seizouhi;
        sum.Eigyougaihiyou += parts[m].Eigyougaihiyou;
    }
    // Shares that do not add up to one leave a genuine remainder, which must not be pushed into a
    // category.
    if (!KeihiAnbunAddsUp(texts)) return parts;
    // The total may hold more than the months (a difference placed in none).
    const double rest =
        RoundAmount(CCalcNumber(amounts[12]), 264) - (sum.Hanbaikanrihi + sum.Seizouhi + sum.Eigyougaihiyou);
    // The strict comparisons settle ties in favour of Hanbaikanrihi, then Seizouhi. The pointer
    // refers into slot 12, so the months' own parts stay unchanged.
    double* largest = &sum.Hanbaikanrihi;
    if (sum.Seizouhi > *largest) largest = &sum.Seizouhi;
    if (sum.Eigyougaihiyou > *largest) largest = &sum.Eigyougaihiyou;
    *largest += rest;
    return parts;
}

double CCalcMonthlySum::GetDataFromYMD(int32_t ymd, std::span<const double> values) const {
    const int32_t i = GetTukiIndex(ymd);
    // The span may be shorter than twelve, so the row index is checked against its size as well.
    return i >= 0 && static_cast<std::size_t>(i) < values.size() ? values[i] : 0;
}

int32_t CCalcMonthlySum::GetHyoudaiYMD() const {
    const MONTHLYSUN& first = m_Months[0];
    if (first.NendoFrom == 0) return 0;
    // A first row from 20240321 to 20240420 shown under month 4 starts in month 3, so its end,
    // 20240420, is returned.
    return first.NendoFrom / 100 % 100 == first.HyoudaiMonth ? first.NendoFrom : first.NendoTo;
}
