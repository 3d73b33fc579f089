// Lease-asset calculator: present value, implicit rate, opening balances, the monthly schedule and the ledger figures.
#include "calc/LeaseSisanCalc.h"

#include <algorithm>
#include <cmath>

#include "dataset/QVCodeMaster.h"
#include "dataset/QVSisanSyurui.h"
#include "foundation/CalcNumber.h"

namespace {

// More payments than this (over 800 years of monthly payments) is no lease a
// calculation can follow: the record is refused rather than discounted and
// searched payment by payment without end.
constexpr int32_t kMaxShiharaiKaisuu = 9999;

// A date number's year and month as a count of months.
int32_t MonthCount(int32_t ymd) { return ymd / 10000 * 12 + ymd / 100 % 100; }

}  // namespace

// ---- The lease math --------------------------------------------------------

LEASEGENZAIKATI CalcLeaseGenzaikati(double payment, double guarantee, int32_t count, int32_t months,
                                    int32_t waribikiritu, bool inAdvance, int32_t hasuu1, int32_t mode) {
    LEASEGENZAIKATI r;
    // One interval's discount: x / (1 + rate / 100 / 10000 x months / 12), a
    // factor q = 12,000,000 / (12,000,000 + rate x months). A rate of -100%
    // or below discounts to nothing.
    const CCalcNumber factor = CCalcNumber(12000000LL + int64_t{waribikiritu} * months);
    if (count <= 0 || factor.Sign() <= 0) return r;
    // The rate is in ten-thousandths of a percent. A rate of 50000 is 5% a year, and with monthly
    // payments q is 12,000,000 / 12,050,000. An interval of 0 months gives q = 1, which discounts
    // nothing.
    const CCalcNumber q = CCalcNumber(12000000) / factor;
    CCalcNumber s, g;
    if (hasuu1 == 0) {
        // Each discounted value rounded and discounted on from there.
        CCalcNumber p;
        for (int32_t i = 1; i <= count; ++i) {
            // A payment in advance falls due at once, so the first one enters undiscounted. The
            // guarantee is still discounted here, and so over `count` intervals in both cases.
            if (inAdvance && i == 1) {
                p = CCalcNumber(payment);
                g = CCalcNumber(guarantee) * q;
            } else {
                p = CCalcNumber(RoundAmount((i == 1 ? CCalcNumber(payment) : p) * q, mode));
                g = (i == 1 ? CCalcNumber(guarantee) : g) * q;
            }
            // Taken before g is rounded, so after the last pass it holds the unrounded result of
            // the last step, while the total below adds the rounded one.
            r.ZankaGenzaikati = g.GetDouble();
            g = CCalcNumber(RoundAmount(g, mode));
            s += p;
        }
        r.Genzaikati = (s + g).GetDouble();
        return r;
    }
    // Unrounded steps: the sums of the geometric series, exactly. Payment i
    // is discounted over i intervals in arrears, i - 1 in advance.
    const CCalcNumber qn = Power(q, count);
    // The series is 1 + q + ... + q^(count - 1). At a rate of 0, q is 1 and the closed form would
    // divide by zero, so the sum is then the count itself.
    CCalcNumber series = q == CCalcNumber(1) ? CCalcNumber(count) : (CCalcNumber(1) - qn) / (CCalcNumber(1) - q);
    // In arrears each payment lies one interval further away than in advance, which is one more
    // factor q on the whole series.
    if (!inAdvance) series = series * q;
    s = series * payment;
    g = qn * guarantee;
    r.ZankaGenzaikati = g.GetDouble();
    // Only the finished total is rounded, and only for setting 1. Other nonzero settings keep the
    // fraction.
    r.Genzaikati = hasuu1 == 1 ? RoundAmount(s + g, mode) : (s + g).GetDouble();
    return r;
}

// Finds the rate per interval by halving the range 0 to 1. Each trial runs the balance from
// `value` through `count` payments and compares what is left with `guarantee`. When no trial comes
// close enough, Converged is not set and Rate is not filled, so the caller must test Converged
// first.
LEASERATESEARCH SearchLeaseRate(double value, double payment, double guarantee, int32_t count, bool inAdvance) {
    LEASERATESEARCH r;
    double x = 0.01, low = 0, high = 1;
    // The tolerance scales with the payment: 100,000 allows a difference of 0.005. A payment of 0
    // would allow none, so the strict comparison below could not succeed; CalcNennrisiritu keeps
    // such records out.
    const double tolerance = payment * 0.00000005;
    for (int32_t trial = 1; trial <= LEASERATESEARCH::kMaxTrials; ++trial) {
        r.Trials = trial;
        double b = value;
        // A high trial rate over thousands of payments can overflow a double. The loop then stops
        // at infinity, whose sign still tells below which way to move the range.
        for (int32_t i = 0; i < count && std::isfinite(b); ++i)
            b = inAdvance ? (b - payment) * (1 + x) : b * (1 + x) - payment;
        const double d = b - guarantee;
        if (std::fabs(d) < tolerance) {
            r.Converged = true;
            r.Rate = x;
            return r;
        }
        // Too much left over means that the trial rate added too much interest, so it becomes the
        // upper bound. After the first trial of 0.01 the next is 0.005 when that was too high, or
        // 0.505 when it was too low.
        if (d > 0)
            high = x;
        else
            low = x;
        x = (low + high) / 2;
    }
    return r;
}

// Turns a rate per interval into a yearly one in ten-thousandths of a percent, the unit that the
// discounting and the interest step use. A monthly 0.01 becomes 0.01 x 10000 x 12 / 1 x 100 =
// 120000, which is 12%. Without an interval the result is 0, which CalcNennrisiritu takes as no
// rate.
int32_t LeaseNenrisiritu(double ratePerInterval, int32_t months) {
    if (months <= 0) return 0;
    return static_cast<int32_t>(RoundAmount(CCalcNumber(ratePerInterval) * 10000 * 12 / months * 100, 1024));
}

// ---- Set-up ----------------------------------------------------------------

void CLeaseSisanCalc::SetData(const CALCCONTEXT& context) {
    m_Context = context;
    m_YMDCalc.SetData(context.pProfile);
}

void CLeaseSisanCalc::SetJigyounendoData(WAREKIDATA from, WAREKIDATA to, WAREKIDATA seturitu, WAREKIDATA cyuukan) {
    QV_TRY
    m_YMDCalc.SetNendoData(from, to, seturitu, cyuukan);
    // NendoData is the copy of the year that the opening-balance test and CalcLeaseShiharai read,
    // so it is fetched again after each change of the year.
    m_YMDCalc.GetNendoData(&NendoData);
    // Set last, so a call that throws above does not mark the calculator as ready. CalcAll and
    // ErrorCheck refuse to run while it is 0.
    m_nReady = 1;
    QV_CATCH("SetJigyounendoData")
}

// The context's date calculator comes first, and this object's own stands in when the context has
// none. The cast is needed because this const method hands out a pointer through which callers use
// non-const methods.
CQVYMDCalc* CLeaseSisanCalc::DataYMDCalc() const {
    CQVYMDCalc* calc = m_Context.pYMDCalc;
    return calc != nullptr ? calc : const_cast<CQVYMDCalc*>(&m_YMDCalc);
}

// Gives the months between payments: codes 1 to 4 stand for themselves, 5 is 6 months and 6 is 12.
// Other codes give 0, and callers must test for that before dividing: such a record has no
// scheduled payments and no amounts due within a year.
int32_t CLeaseSisanCalc::GetShiharaiKankaku(const LEASESISANDATA* data) {
    switch (data->ShiharaiKankaku) {
    case 1: return 1;
    case 2: return 2;
    case 3: return 3;
    case 4: return 4;
    case 5: return 6;
    case 6: return 12;
    default: return 0;
    }
}

// Turns a rounding setting into a RoundAmount mode. Code 1 cuts toward zero; a code other than 1
// or 2, an unset 0 included, falls to 1024.
int32_t CLeaseSisanCalc::ChangeBcdMode(int32_t code) { return code == 1 ? 256 : code == 2 ? 512 : 1024; }

// ---- The record ------------------------------------------------------------

void CLeaseSisanCalc::CalcAll(LEASESISANDATA* data) {
    QV_TRY
    if (m_nReady == 0) throw MakeException("[SetJigyounendoData()]関数が実行されていません。");
    LEASESISANDATA& d = *data;
    // The opening figures must exist before the months, since month 0 starts from them.
    _CalcRecordSteps(d);
    CalcTukiNengappi(data);
    for (int32_t n = 0; n < 12; ++n) {
        // The order of steps turns round with the source of the figures. An entered month is
        // numbered because its payment is not zero, and its interest is the payment less the
        // principal, so payment and principal come first. A scheduled month pays only when it has
        // a number, and its principal is the payment less the interest, so number and interest
        // come first.
        if (IsManual(d, n)) {
            CalcShiharaiLease(data, n);
            CalcShiharaiKaisuu(data, n);
            CalcShouhizeiShiharaiLease(data, n);
            CalcGanponSoutougaku(data, n);
            CalcRisokuSoutougaku(data, n);
        } else {
            CalcShiharaiKaisuu(data, n);
            CalcShiharaiLease(data, n);
            CalcShouhizeiShiharaiLease(data, n);
            CalcRisokuSoutougaku(data, n);
            CalcGanponSoutougaku(data, n);
        }
        CalcShouhizeiSaimu(data, n);
        // The closing balances come after the month's amounts, and the next month opens with them.
        // The months must therefore run in ascending order.
        CalcShiharaiLeaseZandaka(data, n);
        CalcShouhizeiShiharaiLeaseZandaka(data, n);
        CalcGanponZandaka(data, n);
    }
    CalcLeaseUtiwake(data);
    CalcLeaseDaichou(data);
    QV_CATCH("CalcAll")
}

// The steps before the months, shared by CalcAll and by ErrorCheck, which runs them on a copy.
// Each step reads results of earlier ones: the present value feeds the capitalized amount, that
// feeds the rate search, and the payment totals and the opening flag feed the opening balances.
void CLeaseSisanCalc::_CalcRecordSteps(LEASESISANDATA& d) {
    CQVYMDCalc* ymd = DataYMDCalc();
    for (WAREKIDATA* date : {&d.ShiharaiKaisibi, &d.KeiyakuKaisibi, &d.KeiyakuSyuuryoubi, &d.KaiyakuNengappi})
        ymd->SetSeireki(date, 1);
    // Tested before the present value and the rate search, which both may loop once per payment.
    if (d.ShiharaiKaisuu > kMaxShiharaiKaisuu) throw MakeException("[ShiharaiKaisuu]の値が不正です。");
    CalcGenzaikati(&d);
    CalcKeijyoukagaku(&d);
    CalcNennrisiritu(&d);
    CalcShiharaiLeaseSougaku(&d);
    CalcShouhizeiShiharaiLeaseSougaku(&d);
    CalcKisyuZandakaUmu(&d);
    CalcKisyuShiharaiKaisuu(&d);
    CalcKisyuShiharaiLeaseZandaka(&d);
    CalcShouhizeiKisyuShiharaiLeaseZandaka(&d);
    CalcKisyuGanponSoutougaku(&d);
    CalcKisyuRisokuSoutougaku(&d);
    CalcKisyuShouhizeiSaimu(&d);
}

// ---- Input checks ----------------------------------------------------------

namespace {

// Amounts from this on are beyond what the ledger can hold.
constexpr double kAmountLimit = 1000000000000.0;

// A lease is of a tangible or intangible fixed asset, in one of the four kinds.
bool FitsType(int32_t kind, const SISANSYURUIDATA& type) {
    return kind >= 1 && kind <= 4 && (type.BunriuKubun == 1 || type.BunriuKubun == 2);
}

// The master holds the code (an empty code names nothing and is no error).
bool Known(CQVCodeData* master, const CQVText& code) {
    return code.empty() || (master != nullptr && master->IsExist(code.str()) == 1);
}

}  // namespace

// Returns 0 for a record that passes, else the code of the first test that fails, so the order of
// the tests decides what is reported. A missing set-up or a null record throws instead. The
// caller's record is not changed, because the calculated figures are made on the copy `w`.
int32_t CLeaseSisanCalc::ErrorCheck(LEASESISANDATA* data) {
    QV_TRY
    if (m_nReady == 0) throw MakeException("[SetJigyounendoData()]関数が実行されていません。");
    if (data == nullptr) throw MakeException("LEASESISANDATA POINTER NULL");
    // A calculator given no data set's context has no masters to look in.
    if (m_Context.pProfile == nullptr) throw MakeException("CQVDATA POINTER NULL");
    const LEASESISANDATA& d = *data;
    const SISANSYURUIDATA* type = d.SisanSyuruiData;
    CQVSisanSyurui* types = m_Context.pSisanSyurui;
    // The pointer must be the very row that the master returns for its code. A row with a known
    // code that is held elsewhere is refused too.
    if (type == nullptr || types == nullptr || types->IsExistFromNaibuCode(type->NaibuCode) == 0 ||
        types->GetDataPtrFromNaibuCD(type->NaibuCode) != type)
        return 1;
    if (!FitsType(d.LeaseSisanKubun, *type)) return 28;
    if (d.SisanCode.empty()) return 4;
    // Must come before _CalcRecordSteps, which throws on too large a count instead of returning a
    // code.
    if (d.ShiharaiKaisuu < 0 || d.ShiharaiKaisuu > kMaxShiharaiKaisuu) return 18;
    // The dates as the calculation reads them, on a copy.
    LEASESISANDATA w = d;
    CQVYMDCalc* ymd = DataYMDCalc();
    if (ymd->SetSeireki(&w.KeiyakuKaisibi, 1) == 0) return 11;
    if (ymd->SetSeireki(&w.KeiyakuSyuuryoubi, 1) == 0) return 12;
    if (ymd->SetSeireki(&w.ShiharaiKaisibi, 1) == 0) return 13;
    // Needs the three dates converted above. The first payment may fall on the first or the last
    // day of the contract.
    if (w.ShiharaiKaisibi.YMD < w.KeiyakuKaisibi.YMD || w.KeiyakuSyuuryoubi.YMD < w.ShiharaiKaisibi.YMD) return 26;
    // Compared before the signs are tested, so a payment of -5 with tax 0 returns 22. Code 32
    // appears only when the tax is no larger than the negative payment, such as -5 with tax -10.
    if (d.ShiharaiLease < d.ShouhizeiShiharaiLease) return 22;
    if (d.ShiharaiLease < 0) return 32;
    if (d.ShouhizeiShiharaiLease < 0) return 33;

    // From here on `w` holds the calculated figures, while `d` still has the values as entered.
    _CalcRecordSteps(w);
    if (w.ShiharaiLeaseSougakuKeisan < w.ShouhizeiShiharaiLeaseSougakuKeisan) return 15;
    if (w.ShiharaiLeaseSougakuKeisan >= kAmountLimit) return 30;
    if (w.ShiharaiLeaseSougakuKeisan < 0) return 34;
    if (w.ShouhizeiShiharaiLeaseSougakuKeisan < 0) return 35;
    if (d.ZankaHoshougaku < 0) return 36;
    if (d.Waribikiritu < 0) return 23;
    if (w.Genzaikati >= kAmountLimit) return 43;
    // The capitalized amount matters only to records that carry interest. For the others it may be
    // 0, as it is for kinds 3 and 4 when no amount was entered.
    if (HasInterest(w)) {
        if (w.KeijyoukagakuKeisan <= 0) return 29;
        if (w.KeijyoukagakuKeisan >= kAmountLimit) return 44;
    }
    if (w.KisyuShiharaiKaisuuKeisan < 0) return 37;
    // As with the payment, the comparison comes before the sign: a negative balance with tax 0
    // returns 16, not 38.
    if (w.KisyuShiharaiLeaseZandakaKeisan < w.ShouhizeiKisyuShiharaiLeaseZandakaKeisan) return 16;
    if (w.KisyuShiharaiLeaseZandakaKeisan < 0) return 38;
    if (w.ShouhizeiKisyuShiharaiLeaseZandakaKeisan < 0) return 39;
    if (w.KisyuGanponSoutougakuKeisan < 0) return 40;
    if (w.KisyuShouhizeiSaimuKeisan < 0) return 41;
    if (w.NenrisirituKeisan < 0) return 42;
    // The test looks at the date as entered, and a result of 1 skips both checks. Otherwise the
    // date must have been converted (17) and must lie within the contract, both end days included
    // (24).
    if (ymd->GetYMDCheck(&d.KaiyakuNengappi) != 1) {
        if (w.KaiyakuNengappi.YMD == 0) return 17;
        if (w.KaiyakuNengappi.YMD < w.KeiyakuKaisibi.YMD || w.KaiyakuNengappi.YMD > w.KeiyakuSyuuryoubi.YMD) return 24;
    }
    if (!Known(m_Context.pHonsiten, d.HonsitenCode)) return 2;
    if (!Known(m_Context.pBumon, d.BumonCode)) return 3;
    return 0;
    QV_CATCH("ErrorCheck")
}

void CLeaseSisanCalc::CalcGenzaikati(LEASESISANDATA* data) {
    QV_TRY
    LEASESISANDATA& d = *data;
    d.ZankaHoshougakuGenzaikati = 0;
    d.Genzaikati = 0;
    // Kinds 3 and 4 keep the zeros set above, so a present value from an earlier calculation does
    // not survive a change of kind.
    if (d.LeaseSisanKubun == 3 || d.LeaseSisanKubun == 4) return;
    const LEASEGENZAIKATI v = CalcLeaseGenzaikati(d.ShiharaiLease, d.ZankaHoshougaku, d.ShiharaiKaisuu,
                                                  GetShiharaiKankaku(data), d.Waribikiritu, d.ShiharaiKubun == 1,
                                                  d.LeaseHasuu1Genzaikati, ChangeBcdMode(d.LeaseHasuu2Genzaikati));
    d.Genzaikati = v.Genzaikati;
    d.ZankaHoshougakuGenzaikati = v.ZankaGenzaikati;
    QV_CATCH("CalcGenzaikati")
}

// An entered amount wins when its flag is 1; otherwise the present value is used. The entered
// field is then cleared, so an old entry cannot return when the flag is set again. The payment
// totals and the months' entered fields follow the same pattern.
void CLeaseSisanCalc::CalcKeijyoukagaku(LEASESISANDATA* data) {
    LEASESISANDATA& d = *data;
    if (d.KeijyoukagakuInputFlag == 1) {
        d.KeijyoukagakuKeisan = d.Keijyoukagaku;
        return;
    }
    d.Keijyoukagaku = 0;
    d.KeijyoukagakuKeisan = d.Genzaikati;
}

// Returns 0 only when the search was run and found no rate. An entered rate, or a record that
// needs no search, returns 1.
int32_t CLeaseSisanCalc::CalcNennrisiritu(LEASESISANDATA* data) {
    QV_TRY
    LEASESISANDATA& d = *data;
    if (d.NenrisirituInputFlag == 1) {
        d.NenrisirituKeisan = d.Nenrisiritu;
        return 1;
    }
    d.NenrisirituKeisan = 0;
    const int32_t months = GetShiharaiKankaku(data);
    // Amounts below one unit count as zero. Only interest method 1 uses a rate, so the other
    // methods leave it at 0 without a search.
    const bool none = d.ShiharaiKaisuu == 0 || std::trunc(d.ShiharaiLease) == 0 ||
                      std::trunc(d.KeijyoukagakuKeisan) == 0 || d.RisokuKubun != 1;
    if (none) return 1;
    const LEASERATESEARCH search = SearchLeaseRate(d.KeijyoukagakuKeisan, d.ShiharaiLease, d.ZankaHoshougaku,
                                                   d.ShiharaiKaisuu, d.ShiharaiKubun == 1);
    // A rate that cannot be found or expressed (no interval) leaves the
    // discount rate in use.
    const int32_t rate = search.Converged ? LeaseNenrisiritu(search.Rate, months) : 0;
    d.NenrisirituKeisan = rate != 0 ? rate : d.Waribikiritu;
    // Tells whether the search succeeded, not whether a rate was stored: after a failure the
    // discount rate already stands in the record. With an unknown interval a successful search
    // still returns 1, though the discount rate is used.
    return search.Converged ? 1 : 0;
    QV_CATCH("CalcNennrisiritu")
}

void CLeaseSisanCalc::CalcShiharaiLeaseSougaku(LEASESISANDATA* data) {
    LEASESISANDATA& d = *data;
    if (d.ShiharaiLeaseSougakuInputFlag == 1) {
        d.ShiharaiLeaseSougakuKeisan = d.ShiharaiLeaseSougaku;
        return;
    }
    d.ShiharaiLeaseSougaku = 0;
    // For example, 60 payments of 55,000 make 3,300,000.
    d.ShiharaiLeaseSougakuKeisan = (CCalcNumber(d.ShiharaiKaisuu) * d.ShiharaiLease).GetDouble();
}

void CLeaseSisanCalc::CalcShouhizeiShiharaiLeaseSougaku(LEASESISANDATA* data) {
    LEASESISANDATA& d = *data;
    if (d.ShouhizeiShiharaiLeaseSougakuInputFlag == 1) {
        d.ShouhizeiShiharaiLeaseSougakuKeisan = d.ShouhizeiShiharaiLeaseSougaku;
        return;
    }
    d.ShouhizeiShiharaiLeaseSougaku = 0;
    d.ShouhizeiShiharaiLeaseSougakuKeisan = (CCalcNumber(d.ShiharaiKaisuu) * d.ShouhizeiShiharaiLease).GetDouble();
}

void CLeaseSisanCalc::CalcKisyuZandakaUmu(LEASESISANDATA* data) {
    const int32_t first = data->ShiharaiKaisibi.YMD;
    // Only a first payment before the year makes the entered opening figures count. For a year
    // from 20240401, a first payment on 20240331 gives 1 and one on 20240401 gives 0. A missing
    // date gives 0.
    data->KisyuZandakaFlag = first != 0 && first < NendoData.ToukiFrom.YMD ? 1 : 0;
}

void CLeaseSisanCalc::CalcKisyuShiharaiKaisuu(LEASESISANDATA* data) {
    // This is the number of the last payment before the year, from which the months count on: with
    // 24 here, the first payment of the year is number 25. A lease that starts paying this year
    // begins at 0.
    data->KisyuShiharaiKaisuuKeisan = data->KisyuZandakaFlag == 1 ? data->KisyuShiharaiKaisuu : 0;
}

void CLeaseSisanCalc::CalcKisyuShiharaiLeaseZandaka(LEASESISANDATA* data) {
    LEASESISANDATA& d = *data;
    // Without payments from earlier years nothing has been paid yet, so the whole lease total is
    // the opening balance.
    d.KisyuShiharaiLeaseZandakaKeisan =
        d.KisyuZandakaFlag == 1 ? d.KisyuShiharaiLeaseZandaka : d.ShiharaiLeaseSougakuKeisan;
}

void CLeaseSisanCalc::CalcShouhizeiKisyuShiharaiLeaseZandaka(LEASESISANDATA* data) {
    LEASESISANDATA& d = *data;
    d.ShouhizeiKisyuShiharaiLeaseZandakaKeisan =
        d.KisyuZandakaFlag == 1 ? d.ShouhizeiKisyuShiharaiLeaseZandaka : d.ShouhizeiShiharaiLeaseSougakuKeisan;
}

void CLeaseSisanCalc::CalcKisyuGanponSoutougaku(LEASESISANDATA* data) {
    LEASESISANDATA& d = *data;
    d.KisyuGanponSoutougakuKeisan = 0;
    // A lease that starts paying this year opens with the full capitalized amount as principal.
    if (HasInterest(d))
        d.KisyuGanponSoutougakuKeisan = d.KisyuZandakaFlag == 1 ? d.KisyuGanponSoutougaku : d.KeijyoukagakuKeisan;
}

void CLeaseSisanCalc::CalcKisyuRisokuSoutougaku(LEASESISANDATA* data) {
    LEASESISANDATA& d = *data;
    d.KisyuRisokuSoutougakuKeisan = 0;
    // Interest is what remains to be paid, the guaranteed residual included, beyond the principal.
    // With a balance of 3,300,000, a guarantee of 100,000 and a principal of 3,000,000 it is
    // 400,000. The balance and principal steps must have run before.
    if (HasInterest(d))
        d.KisyuRisokuSoutougakuKeisan =
            d.KisyuShiharaiLeaseZandakaKeisan + d.ZankaHoshougaku - d.KisyuGanponSoutougakuKeisan;
}

void CLeaseSisanCalc::CalcKisyuShouhizeiSaimu(LEASESISANDATA* data) {
    LEASESISANDATA& d = *data;
    d.KisyuShouhizeiSaimuKeisan = 0;
    // Only tax setting 1 keeps a tax liability. For other settings it stays 0, whatever was
    // entered.
    if (d.ShouhizeiKoujyo == 1)
        d.KisyuShouhizeiSaimuKeisan =
            d.KisyuZandakaFlag == 1 ? d.KisyuShouhizeiSaimu : d.ShouhizeiKisyuShiharaiLeaseZandakaKeisan;
}

// ---- The months ------------------------------------------------------------

void CLeaseSisanCalc::CalcTukiNengappi(LEASESISANDATA* data) {
    QV_TRY
    LEASESISANDATA& d = *data;
    const NENDOTUKIDATA* table = Profile().NendoTuki;
    // The month dates count from the first month's heading: its first day
    // when the heading is the month it starts in, else its last day.
    const int32_t from1 = table[0].NendoFrom.YMD;
    // A period from 3/21 to 4/20 headed April does not start in its heading month, so the dates
    // count from 4/20. Headed March, they count from 3/21.
    const int32_t heading = table[0].HyoudaiMonth == from1 / 100 % 100 ? from1 : table[0].NendoTo.YMD;
    const CFmDate start(heading / 10000, heading / 100 % 100, heading % 100);
    CQVYMDCalc* ymd = DataYMDCalc();
    const int32_t pay = d.ShiharaiKaisibi.YMD;
    const bool outsideContract = pay < d.KeiyakuKaisibi.YMD || pay > d.KeiyakuSyuuryoubi.YMD;
    int32_t first = pay;
    for (int32_t n = 0; n < 12; ++n) {
        LEASEGETUJIDATA& g = d.Getuji[n];
        g.GetujiNengappi = WAREKIDATA();
        // A month missing from the table keeps the empty date, and its input mark is cleared. Its
        // date of 0 then keeps CalcLeaseShiharai from finding a payment there.
        if (table[n].NendoFrom.YMD == 0) {
            g.InputKubun = 0;
            continue;
        }
        // Counted from the first month each time, so a missing month in between does not shift the
        // later ones.
        CFmDate month = start;
        month.AddMonth(n);
        g.GetujiNengappi.YMD = month.GetYMD();
        if (g.GetujiNengappi.YMD != 0) ymd->SetWareki(&g.GetujiNengappi);
        // The first payment moves to the date of the fiscal month it falls in, since the next test
        // compares calendar months. In a period from 3/21 to 4/20 dated 4/20, a payment on 3/25
        // becomes 4/20 and belongs to April.
        if (table[n].NendoFrom.YMD <= first && first <= table[n].NendoTo.YMD) first = g.GetujiNengappi.YMD;
        // Entered figures are not accepted for a month before the first payment, nor in any month
        // when the first payment lies outside the contract.
        if (MonthCount(g.GetujiNengappi.YMD) < MonthCount(first) || outsideContract) g.InputKubun = 0;
    }
    QV_CATCH("CalcTukiNengappi")
}

// The balance that a month opens with: the opening balance for month 0, else the closing balance
// of the month before, which must already be calculated. The two methods below do the same for the
// tax and the principal.
double CLeaseSisanCalc::ZandakaBefore(const LEASESISANDATA& d, int32_t month) const {
    return month == 0 ? d.KisyuShiharaiLeaseZandakaKeisan : d.Getuji[month - 1].ShiharaiLeaseZandaka;
}

double CLeaseSisanCalc::ShouhizeiZandakaBefore(const LEASESISANDATA& d, int32_t month) const {
    return month == 0 ? d.ShouhizeiKisyuShiharaiLeaseZandakaKeisan : d.Getuji[month - 1].ShouhizeiShiharaiLeaseZandaka;
}

double CLeaseSisanCalc::GanponBefore(const LEASESISANDATA& d, int32_t month) const {
    return month == 0 ? d.KisyuGanponSoutougakuKeisan : d.Getuji[month - 1].GanponZandaka;
}

// Returns 1 when the schedule has a payment in the month dated `tuki`, given the balance `zandaka`
// at its start. The month dates must already be set by CalcTukiNengappi.
int32_t CLeaseSisanCalc::CalcLeaseShiharai(LEASESISANDATA* data, double zandaka, WAREKIDATA tuki) {
    QV_TRY
    const LEASESISANDATA& d = *data;
    int32_t s = d.ShiharaiKaisibi.YMD;
    if (s < d.KeiyakuKaisibi.YMD || s > d.KeiyakuSyuuryoubi.YMD) return 0;
    // A first payment within the period counts from its fiscal month's date.
    if (s >= NendoData.ToukiFrom.YMD && s <= NendoData.ToukiTo.YMD) {
        const NENDOTUKIDATA* table = Profile().NendoTuki;
        for (int32_t k = 0; k < 12; ++k) {
            if (table[k].NendoFrom.YMD <= s && s <= table[k].NendoTo.YMD) {
                // The same shift that CalcTukiNengappi makes, so both agree on the month of the
                // first payment when fiscal and calendar months differ.
                s = d.Getuji[k].GetujiNengappi.YMD;
                break;
            }
        }
    }
    // Payments end when the balance is used up, not at the end of the contract, which is not
    // tested for later months.
    if (MonthCount(tuki.YMD) < MonthCount(s) || s == 0 || zandaka <= 0) return 0;
    const int32_t interval = GetShiharaiKankaku(data);
    // Guards the remainder below against a division by zero.
    if (interval == 0) return 0;
    // With a first payment in May and an interval of 3, August is 3 months on and pays, while
    // September is 4 months on and does not. Counting whole months keeps this right across a
    // change of year.
    return (MonthCount(tuki.YMD) - MonthCount(s)) % interval == 0 ? 1 : 0;
    QV_CATCH("CalcLeaseShiharai")
}

void CLeaseSisanCalc::CalcShiharaiKaisuu(LEASESISANDATA* data, int32_t month) {
    QV_TRY
    LEASESISANDATA& d = *data;
    LEASEGETUJIDATA& g = d.Getuji[month];
    g.ShiharaiNo = 0;
    // In an entered month a nonzero payment decides, even where the schedule has none. The payment
    // must therefore be set before this call.
    const bool pays = IsManual(d, month) ? g.ShiharaiLeaseKeisan != 0
                                         : CalcLeaseShiharai(data, ZandakaBefore(d, month), g.GetujiNengappi) == 1;
    if (!pays) return;
    int32_t before = d.KisyuShiharaiKaisuuKeisan;
    // Looks back for the last numbered month, because months without a payment hold 0. After
    // number 25 and two months without payment, the next payment is 26.
    for (int32_t k = month - 1; k >= 0; --k) {
        if (d.Getuji[k].ShiharaiNo != 0) {
            before = d.Getuji[k].ShiharaiNo;
            break;
        }
    }
    g.ShiharaiNo = before + 1;
    QV_CATCH("CalcShiharaiKaisuu")
}

void CLeaseSisanCalc::CalcShiharaiLease(LEASESISANDATA* data, int32_t month) {
    LEASESISANDATA& d = *data;
    LEASEGETUJIDATA& g = d.Getuji[month];
    if (IsManual(d, month)) {
        g.ShiharaiLeaseKeisan = g.ShiharaiLease;
        return;
    }
    g.ShiharaiLease = 0;
    g.ShiharaiLeaseKeisan = 0;
    if (g.ShiharaiNo == 0) return;
    // The last payment takes what is left.
    const double before = ZandakaBefore(d, month);
    // With 30,000 left and a regular payment of 55,000, the month pays 30,000 and the balance ends
    // at exactly 0.
    g.ShiharaiLeaseKeisan = before > d.ShiharaiLease ? d.ShiharaiLease : before;
}

void CLeaseSisanCalc::CalcShouhizeiShiharaiLease(LEASESISANDATA* data, int32_t month) {
    LEASESISANDATA& d = *data;
    LEASEGETUJIDATA& g = d.Getuji[month];
    if (IsManual(d, month)) {
        g.ShouhizeiShiharaiLeaseKeisan = g.ShouhizeiShiharaiLease;
        return;
    }
    g.ShouhizeiShiharaiLease = 0;
    g.ShouhizeiShiharaiLeaseKeisan = 0;
    if (g.ShiharaiNo == 0) return;
    // When the payment uses up the balance, the month takes all the tax that is left, so the tax
    // balance also ends at 0. A payment equal to the balance counts as the last one.
    g.ShouhizeiShiharaiLeaseKeisan =
        ZandakaBefore(d, month) > g.ShiharaiLeaseKeisan ? d.ShouhizeiShiharaiLease : ShouhizeiZandakaBefore(d, month);
}

// The interest that the schedule gives a month. The interest step uses it for scheduled months,
// and the principal step for entered months under tax setting 2. It reads the month's number and
// payment, and the interest of the earlier months, so these must be set first.
double CLeaseSisanCalc::ScheduledRisoku(LEASESISANDATA& d, int32_t month) {
    const LEASEGETUJIDATA& g = d.Getuji[month];
    // While a balance remains after the payment, the interest follows the record's method. A month
    // without a number gets 0 there.
    if (ZandakaBefore(d, month) > g.ShiharaiLeaseKeisan)
        return CalcRisokuSoutougakuCalc(&d, GanponBefore(d, month), g.ShiharaiNo);
    if (g.ShiharaiNo == 0) return 0;
    // The last payment takes the interest the earlier months of the year left.
    double earlier = 0;
    for (int32_t k = 0; k < month; ++k) earlier += d.Getuji[k].RisokuSoutougaku;
    // Taking the remainder absorbs the rounding of the earlier months. With an opening interest of
    // 400,000 and 390,500 already taken this year, the last payment carries 9,500.
    return d.KisyuRisokuSoutougakuKeisan - earlier;
}

void CLeaseSisanCalc::CalcRisokuSoutougaku(LEASESISANDATA* data, int32_t month) {
    QV_TRY
    LEASESISANDATA& d = *data;
    LEASEGETUJIDATA& g = d.Getuji[month];
    g.RisokuSoutougaku = 0;
    if (!HasInterest(d)) return;
    // An entered month's interest is whatever its principal leaves of the payment, so
    // CalcGanponSoutougaku must have run for this month.
    g.RisokuSoutougaku =
        IsManual(d, month) ? g.ShiharaiLeaseKeisan - g.GanponSoutougakuKeisan : ScheduledRisoku(d, month);
    QV_CATCH("CalcRisokuSoutougaku")
}

double CLeaseSisanCalc::CalcRisokuSoutougakuCalc(LEASESISANDATA* data, double ganpon, int32_t bangou) {
    QV_TRY
    const LEASESISANDATA& d = *data;
    if (bangou == 0) return 0;
    switch (d.RisokuKubun) {
    case 1: {
        // A first payment in advance is made before any time has passed, so it bears no interest
        // and goes wholly to the principal.
        if (bangou == 1 && d.ShiharaiKubun == 1) return 0;
        // With a rate of 120000 (12%), a principal of 3,000,000 and monthly payments this gives
        // 3,000,000 x 0.12 / 12 = 30,000.
        const CCalcNumber x = CCalcNumber(d.NenrisirituKeisan) * ganpon / 10000 / 100 * GetShiharaiKankaku(data) / 12;
        return RoundAmount(x, ChangeBcdMode(Profile().HasuuLease));
    }
    case 2: return CalcTeigakuRisokuSoutougaku(data);
    default: return 0;
    }
    QV_CATCH("CalcRisokuSoutougakuCalc")
}

double CLeaseSisanCalc::CalcTeigakuRisokuSoutougaku(LEASESISANDATA* data) {
    QV_TRY
    const LEASESISANDATA& d = *data;
    if (d.ShiharaiKaisuu <= 0) return 0;
    // The whole interest of the lease, spread evenly over its payments. A total of 3,300,000 plus
    // a guarantee of 100,000 less 3,000,000 leaves 400,000; over 60 payments, cut, that is 6,666
    // each. ScheduledRisoku gives the last payment the remainder.
    const CCalcNumber total =
        CCalcNumber(d.ShiharaiLeaseSougakuKeisan) - d.KeijyoukagakuKeisan + CCalcNumber(d.ZankaHoshougaku);
    return RoundAmount(total / d.ShiharaiKaisuu, ChangeBcdMode(Profile().HasuuLease));
    QV_CATCH("CalcTeigakuRisokuSoutougaku")
}

void CLeaseSisanCalc::CalcGanponSoutougaku(LEASESISANDATA* data, int32_t month) {
    LEASESISANDATA& d = *data;
    LEASEGETUJIDATA& g = d.Getuji[month];
    g.GanponSoutougakuKeisan = 0;
    if (!HasInterest(d)) {
        g.GanponSoutougaku = 0;
        return;
    }
    if (IsManual(d, month)) {
        // The entered principal is used under tax settings other than 2. The interest step then
        // takes the rest of the payment.
        if (d.ShouhizeiKoujyo != 2) {
            g.GanponSoutougakuKeisan = g.GanponSoutougaku;
            return;
        }
        // An entered month under this tax setting takes the payment less the
        // interest of its schedule (its interest step then gives that interest).
        g.GanponSoutougaku = 0;
        g.GanponSoutougakuKeisan = g.ShiharaiNo != 0 ? g.ShiharaiLeaseKeisan - ScheduledRisoku(d, month) : 0;
        return;
    }
    g.GanponSoutougaku = 0;
    // Needs this month's interest, which a scheduled month has calculated just before. A payment
    // of 55,000 with interest of 30,000 repays 25,000.
    if (g.ShiharaiNo != 0) g.GanponSoutougakuKeisan = g.ShiharaiLeaseKeisan - g.RisokuSoutougaku;
}

void CLeaseSisanCalc::CalcShouhizeiSaimu(LEASESISANDATA* data, int32_t month) {
    LEASESISANDATA& d = *data;
    LEASEGETUJIDATA& g = d.Getuji[month];
    // An entered tax liability is accepted only for kind 3 under tax setting 1. In other cases the
    // entry is cleared and the amount follows from the month's tax.
    if (d.ShouhizeiKoujyo == 1 && IsManual(d, month) && d.LeaseSisanKubun == 3) {
        g.ShouhizeiSaimuKeisan = g.ShouhizeiSaimu;
        return;
    }
    g.ShouhizeiSaimu = 0;
    // The liability falls by the tax contained in the payment, so a month without a payment leaves
    // it unchanged.
    g.ShouhizeiSaimuKeisan = d.ShouhizeiKoujyo == 1 && g.ShiharaiNo != 0 ? g.ShouhizeiShiharaiLeaseKeisan : 0;
}

void CLeaseSisanCalc::CalcShiharaiLeaseZandaka(LEASESISANDATA* data, int32_t month) {
    LEASEGETUJIDATA& g = data->Getuji[month];
    g.ShiharaiLeaseZandaka = ZandakaBefore(*data, month) - g.ShiharaiLeaseKeisan;
}

void CLeaseSisanCalc::CalcShouhizeiShiharaiLeaseZandaka(LEASESISANDATA* data, int32_t month) {
    LEASEGETUJIDATA& g = data->Getuji[month];
    g.ShouhizeiShiharaiLeaseZandaka = ShouhizeiZandakaBefore(*data, month) - g.ShouhizeiShiharaiLeaseKeisan;
}

void CLeaseSisanCalc::CalcGanponZandaka(LEASESISANDATA* data, int32_t month) {
    LEASEGETUJIDATA& g = data->Getuji[month];
    g.GanponZandaka = GanponBefore(*data, month) - g.GanponSoutougakuKeisan;
}

// ---- The year and the ledger -----------------------------------------------

void CLeaseSisanCalc::CalcLeaseUtiwake(LEASESISANDATA* data) {
    QV_TRY
    LEASESISANDATA& d = *data;
    // The sums are cleared first because the record may hold those of an earlier calculation.
    d.KikanShiharaiKaisuu = 0;
    d.KikanShiharaiLease = d.KikanShouhizeiShiharaiLease = d.KikanGanponSoutougaku = 0;
    d.KikanRisokuSoutougaku = d.KikanShouhizeiSaimu = 0;
    for (const LEASEGETUJIDATA& g : d.Getuji) {
        if (g.ShiharaiNo != 0) ++d.KikanShiharaiKaisuu;
        d.KikanShiharaiLease += g.ShiharaiLeaseKeisan;
        d.KikanShouhizeiShiharaiLease += g.ShouhizeiShiharaiLeaseKeisan;
        d.KikanGanponSoutougaku += g.GanponSoutougakuKeisan;
        d.KikanRisokuSoutougaku += g.RisokuSoutougaku;
        d.KikanShouhizeiSaimu += g.ShouhizeiSaimuKeisan;
    }
    // The count rises by the year's payments, while the balances below fall by the year's amounts.
    // They start from the same opening figures as the months, so the closing lease, tax and
    // principal balances match those of the last month.
    d.KimatuShiharaiKaisuu = d.KisyuShiharaiKaisuuKeisan + d.KikanShiharaiKaisuu;
    d.KimatuShiharaiLeaseZandaka = d.KisyuShiharaiLeaseZandakaKeisan - d.KikanShiharaiLease;
    d.ShouhizeiKimatuShiharaiLeaseZandaka = d.ShouhizeiKisyuShiharaiLeaseZandakaKeisan - d.KikanShouhizeiShiharaiLease;
    d.KimatuGanponSoutougaku = d.KisyuGanponSoutougakuKeisan - d.KikanGanponSoutougaku;
    d.KimatuRisokuSoutougaku = d.KisyuRisokuSoutougakuKeisan - d.KikanRisokuSoutougaku;
    d.KimatuShouhizeiSaimu = d.KisyuShouhizeiSaimuKeisan - d.KikanShouhizeiSaimu;
    QV_CATCH("CalcLeaseUtiwake")
}

void CLeaseSisanCalc::CalcLeaseDaichou(LEASESISANDATA* data) {
    QV_TRY
    LEASESISANDATA& d = *data;
    const KANYOSAKIDATA& profile = Profile();
    const int32_t from = profile.NendoTuki[0].NendoFrom.YMD;
    // The ledger runs from the start of the year to this set date, which may lie before the year's
    // end.
    const int32_t to = profile.LeaseBukkenDaichoInfo.KeisanSiteibi.YMD;
    d.DaichouShiharaiLease = d.DaichouShouhizeiShiharaiLease = 0;
    d.DaichouShiharaiKaisuu = 0;
    d.DaichouRisokuSoutougaku = d.DaichouGanponSoutougaku = 0;
    // Starts at the opening liability and is reduced in the loop, unlike the other ledger
    // balances, which are calculated from the sums afterwards.
    d.DaichouShouhizeiSaimuZandaka = d.KisyuShouhizeiSaimuKeisan;
    for (const LEASEGETUJIDATA& g : d.Getuji) {
        const int32_t date = g.GetujiNengappi.YMD;
        // A month counts as a whole by its own date: with a set date of 20240530, a month dated
        // 20240531 stays out entirely.
        if (date < from || date > to) continue;
        d.DaichouShiharaiLease += g.ShiharaiLeaseKeisan;
        d.DaichouShouhizeiShiharaiLease += g.ShouhizeiShiharaiLeaseKeisan;
        if (g.ShiharaiNo != 0) ++d.DaichouShiharaiKaisuu;
        d.DaichouRisokuSoutougaku += g.RisokuSoutougaku;
        d.DaichouGanponSoutougaku += g.GanponSoutougakuKeisan;
        d.DaichouShouhizeiSaimuZandaka -= g.ShouhizeiSaimuKeisan;
    }
    d.DaichouShiharaiLeaseZandaka = d.KisyuShiharaiLeaseZandakaKeisan - d.DaichouShiharaiLease;
    d.DaichouShouhizeiShiharaiLeaseZandaka =
        d.ShouhizeiKisyuShiharaiLeaseZandakaKeisan - d.DaichouShouhizeiShiharaiLease;
    d.DaichouGanponZandaka = d.KisyuGanponSoutougakuKeisan - d.DaichouGanponSoutougaku;
    d.DaichouItinenInaiShiharaiLease = d.DaichouItinenInaiShouhizeiShiharaiLease = 0;
    const int32_t interval = GetShiharaiKankaku(data);
    const bool hidden =
        d.MikeikaLeaseSyuukeiKubun == 2 && profile.LeaseBukkenDaichoInfo.MikeikaTaishougaiDispKubun == 1;
    // Without a known interval nothing can be said to fall due within a year.
    if (hidden || interval == 0) return;
    // The payments of a full year: 150,000 every 3 months makes 150,000 x 12 / 3 = 600,000.
    const double perYear = (CCalcNumber(d.ShiharaiLease) * 12 / interval).GetDouble();
    const double taxPerYear = (CCalcNumber(d.ShouhizeiShiharaiLease) * 12 / interval).GetDouble();
    // No more than the remaining balance can fall due, so with 450,000 left the 600,000 becomes
    // 450,000.
    d.DaichouItinenInaiShiharaiLease = std::min(perYear, d.DaichouShiharaiLeaseZandaka);
    d.DaichouItinenInaiShouhizeiShiharaiLease = std::min(taxPerYear, d.DaichouShouhizeiShiharaiLeaseZandaka);
    QV_CATCH("CalcLeaseDaichou")
}

IDOUTUKIROWS CLeaseSisanCalc::CalcIdou(const LEASESISANDATA* data) {
    QV_TRY
    if (data == nullptr) throw MakeException("LEASESISANDATA POINTER NULL");
    const LEASESISANDATA& d = *data;
    // The current place is given no region here, so a region in the result comes only from the
    // place before the moves or from a move.
    const IDOUTUKIDATA current{d.HonsitenCode, d.HonsitenData, d.BumonCode, d.BumonData, {}, nullptr};
    const IDOUTUKIDATA before{d.IdouMaeHonsitenCode, d.IdouMaeHonsitenData, d.IdouMaeBumonCode,
                              d.IdouMaeBumonData,    d.IdouMaeTiikiCode,    d.IdouMaeTiikiData};
    return CalcIdouTuki(Profile(), current, before, d.IdouJissiFlag, d.Idou, d.IdouTukiKeijyou);
    QV_CATCH("CalcIdou")
}
