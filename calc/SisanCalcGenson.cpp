// Fixed-asset calculator: the impairment path, the period depreciation of an asset with an impairment loss.
#include "calc/SisanCalc.h"

#include <cmath>

#include "platform/dates/FmDate.h"

namespace {

// Dates are held as YYYYMMDD integers, so plain integer comparison puts them in order. The
// constant is compared both with the acquisition date and with the period end, and the two tests
// decide different things: which rule the asset falls under, and whether the five-year write-off
// can apply.
constexpr int32_t kNewRules = 20070401;

double Max0(double v) { return v > 0 ? v : 0; }

// The families of stretch amounts: before the current impairment (without
// or with an earlier one), after it, and the whole period after an earlier
// impairment only.
enum Family { kMae, kMaeKanendo, kAto, kKanendo };

// A lease-period asset keeps only its memorandum value on the new rules.
bool IsLeaseMemo(const SISANDATA& d) { return d.KeikaLeaseKubun == 1 || d.SyutokuNengappi.YMD >= 20270401; }

// The book value and the life recorded after the earlier impairment (the
// recomputed ones when the life was changed).
double EarlierBook(const SISANDATA& d) {
    // This value and EarlierLife switch on the same flag, so a book value and a life taken
    // together belong to the same state of the record. Changing one condition without the other
    // would rate a recomputed value over the old life.
    return d.GensonTaiyouNennsuuHenkouKubun == 1 ? d.GensonKisyubokaKeisan : d.GensonKAtochoubo;
}
int32_t EarlierLife(const SISANDATA& d) {
    return d.GensonTaiyouNennsuuHenkouKubun == 1 ? d.GensonTaiyouNennsuuKeisan : d.GensonKTaiyou;
}
// Lives outside 1 to 100 are not looked up by the callers of this test; they give a rate or amount
// of 0 instead.
bool InLife(int32_t life) { return life >= 1 && life <= 100; }

// A yearly rate scaled to m months: rounded up whenever a remainder is left
// (the rate before the impairment) ...
int32_t CeilRate(int32_t rate, int32_t m) {
    // The product is taken in 64 bits so it cannot overflow. Rate 167 for 6 months gives 1002 / 12
    // = 83 remainder 6, so 84; rate 200 gives exactly 100 and stays there.
    const int64_t x = int64_t(rate) * m;
    return static_cast<int32_t>(x / 12 + (x % 12 != 0 ? 1 : 0));
}
// ... or only when the first decimal is not 0 (the rates after one).
int32_t FirstDecimalRate(int32_t rate, int32_t m) {
    // The result differs from CeilRate just when the remainder is 1, because 1/12 is 0.083. Rate
    // 143 for 11 months gives 1573 / 12 = 131.083: the first decimal is 0, so this returns 131
    // where CeilRate returns 132.
    const int64_t x = int64_t(rate) * m;
    return static_cast<int32_t>(x / 12 + ((x * 10 / 12) % 10 != 0 ? 1 : 0));
}

// ⌊1000 × (1 − x^(1/n))⌋ for 0 < x < 1: estimated in floating point and
// settled exactly, since x ≤ ((1000 − k) / 1000)^n holds for every k up to
// the rate.
int32_t RateOfResidualRatio(const CCalcNumber& x, int32_t n) {
    // The estimate can land just beside a whole number. For x = 0.0625 and n = 4 the true rate is
    // exactly 500, yet a tiny floating-point error may floor it to 499; the exact loops below then
    // move it to 500.
    const long double est = 1000.0L * (1.0L - std::pow(static_cast<long double>(x.GetDouble()), 1.0L / n));
    int32_t k = static_cast<int32_t>(std::floor(est));
    if (k < 0) k = 0;
    if (k > 1000) k = 1000;
    // As the rate grows the power on the right falls, so this test holds up to the answer and
    // fails beyond it. That is what lets two simple walks, one down and one up, settle on the
    // single right value from any starting estimate.
    auto within = [&](int32_t rate) { return x <= Power(CCalcNumber::Ratio(1000 - rate, 1000), n); };
    while (k > 0 && !within(k)) --k;
    while (k < 1000 && within(k + 1)) ++k;
    return k;
}

}  // namespace

// Zeroes the calculated results and leaves the entered values, their flags and the recomputed life
// and book value alone, as the calculation reads those as input. TekiyouTaiyouNennsuu and
// ToukiShoukyakugaku are not reset here either.
void CSisanCalc::_ClearGensonResults(SISANDATA& d) {
    d.GensonTMaechouboKeisan = d.GensonTAtochoubo = d.GensonSonsituRuikei = 0;
    d.GensonTTaiyouKeisan = d.GensonTShoukyakuKeisan = d.GensonKShoukyakuKeisan = 0;
    d.GensonTZanzonKeisan = d.GensonKZanzonKeisan = d.GensonKKeisanKisogaku = 0;
    d.GensonTMaeTukisuu = d.GensonTAtoTukisuu = d.GensonTMaeShoukyakuritu = 0;
    d.GensonToukiShoukyakugaku = 0;
    d.GensonTMaeFutuuShoukyakugaku = d.GensonTAtoFutuuShoukyakugaku = 0;
    d.GensonKTMaeFutuuShoukyakugaku = d.GensonKFutuuShoukyakugaku = 0;
    d.GensonTMaeNenShoukyakugaku = d.GensonTMaeTukiShoukyakugaku = 0;
    d.GensonTAtoNenShoukyakugaku = d.GensonTAtoTukiShoukyakugaku = 0;
    d.GensonKTMaeNenShoukyakugaku = d.GensonKTMaeTukiShoukyakugaku = 0;
    d.GensonTChouseimaeShoukyakugaku = d.GensonTShoukyakuHoshougaku = 0;
    d.GensonKChouseimaeShoukyakugaku = d.GensonKShoukyakuHoshougaku = 0;
}

// ---- Period set-up -----------------------------------------------------------

bool CSisanCalc::_IsGensonFullYear() const {
    // This decides whether yearly rates are used as they are or scaled to months. It must agree
    // with _GensonRateMonths, which supplies the months for the scaled case.
    return (IsRegularYear() && m_nCalcKessannKubun == 1) || (m_nCalcKessannKubun == 2 && m_nCyukanCalcKubun == 2);
}

// The same month count scales the rate and later divides the stretch amount after an impairment,
// so the two uses have to stay on one source.
int32_t CSisanCalc::_GensonRateMonths() const {
    if (m_nCalcKessannKubun == 2 && m_nCyukanCalcKubun != 2) return NendoData.CyuukanTukisuu;
    return NendoData.ToukiTukisuu;
}

// Returns 0 for a date in this period, k for the business year k years back, and -1 for a date
// after the period end or further back than maxYears. With a start of 20250401, the date 20230615
// misses year 1 (from 20240401) and falls in year 2 (from 20230401).
int32_t CSisanCalc::_BusinessYearOf(int32_t ymd, int32_t maxYears) {
    const int32_t start = PeriodStart();
    if (ymd > PeriodEnd()) return -1;
    // A negative maxYears gives -1 even for a date in this period. Callers pass the life less 2,
    // so a life of 1 takes this way.
    if (ymd >= start) return maxYears >= 0 ? 0 : -1;
    // Year k runs from the period start less k years to the day before the
    // start of year k - 1.
    const CFmDate origin(start / 10000, start / 100 % 100, start % 100);
    // The start of year k is worked out from the period start afresh, not from the previous step,
    // so a day adjustment at a month end is not carried into the next year.
    for (int32_t k = 1; k <= maxYears; ++k) {
        CFmDate from = origin;
        from.AddYear(-k);
        if (ymd >= from.GetYMD()) return k;
    }
    return -1;
}

// The floor of the limits: the lease-period method keeps its residual (or
// its memorandum value on the new rules); other methods their floor amount,
// by compression kind once an earlier impairment exists.
double CSisanCalc::_GensonFloor(SISANDATA& d, double residual, bool kubunbetu) {
    if (d.ShoukyakuHouhou == 5) return IsLeaseMemo(d) ? d.KanouGendogakuH19 : residual;
    return kubunbetu ? _GetGendogakuKubunbetu(&d) : _GetKoumokuKingaku(&d, 20);
}

// ---- Entry -----------------------------------------------------------------

void CSisanCalc::_CalcToukiShoukyakuGaku(SISANDATA& d) {
    // The two impairment flags are set first because the residual, guarantee, rate and stretch
    // methods read them from the members. The steps then run from the earlier impairment to the
    // current one, since the current one's residual, rate and floor build on results of the
    // earlier.
    QV_TRY
    m_nGensonT = IsToukiGenson(&d);
    m_nGensonK = IsKanendoGenson(&d);
    const int32_t dataCase = DataCase(&d);
    // Data case 4 gets its book values around the impairment and the accumulated loss but no
    // depreciation; ToukiShoukyakugaku is left as it was.
    if (dataCase == 4) {
        if (m_nGensonT == 1) {
            _CalcGensonTMaechoubo(d);
            d.GensonTAtochoubo = Max0(d.GensonTMaechouboKeisan - d.GensonTSonsitu);
            d.GensonSonsituRuikei = d.GensonTSonsitu + (m_nGensonK == 1 ? d.GensonKSonsituRui : 0);
        }
        return;
    }
    if (dataCase != 1 && dataCase != 2 && dataCase != 3 && dataCase != 5) return;
    const int32_t kubun = DataKubun(&d, 0);
    // A kubun of 0 leaves the record untouched, whereas a kubun that is simply not depreciated
    // sets the period amount to 0.
    if (kubun == 0) return;
    if (!IsDepreciatedKubun(kubun) && !IsMethodOneKubun(kubun)) {
        d.ToukiShoukyakugaku = 0;
        return;
    }
    const bool touki = m_nGensonT == 1, kanendo = m_nGensonK == 1;
    if (touki || kanendo) {
        // The earlier impairment's residual comes first: the rate, the calculation base, the floor
        // and the current impairment's residual all read it.
        d.GensonKZanzonKeisan = _GensonZanzon(d, false);
        if (kanendo) {
            // The order matters. For a new-rules asset the rate is chosen by comparing the
            // guarantee amount with the pre-adjustment amount, and the calculation base is then
            // worked down with that rate.
            _CalcGensonKHoshou(d);
            d.GensonKShoukyakuKeisan = _CalcGensonShoukyakuritu(d, false);
            _CalcGensonKKeisanKisogaku(d);
        }
        if (touki) {
            // The split of months before and after the impairment must be known before the driver
            // runs, because both stretch amounts are made for those months.
            _CalcGensonTukisuu(d);
            _CalcGensonToukiDriver(d, kanendo);
            d.GensonSonsituRuikei = d.GensonTSonsitu + (kanendo ? d.GensonKSonsituRui : 0);
        } else {
            _CalcGensonKanendoDriver(d);
        }
        d.ToukiShoukyakugaku = d.GensonToukiShoukyakugaku;
    }
    // Gone in the period by disposal method 1: no depreciation for the period.
    if (IsMethodOneKubun(kubun)) d.ToukiShoukyakugaku = 0;
    QV_CATCH("_CalcToukiShoukyakuGaku")
}

// ---- Drivers -----------------------------------------------------------------

double CSisanCalc::_GensonEnteredAmount(SISANDATA& d) {
    // The entered amount is for the months of the asset's state; the months
    // in use up to the calculation date take their share of it.
    double x = d.ToukishoukyakugakuInput;
    // If the state covers s months and the asset is in use for u of them, the entered amount is
    // cut to u / s: 120,000 for 12 months with 7 in use becomes 70,000. Equal counts leave it
    // unrounded, and unequal counts with s at 0 or below give 0.
    const int32_t state = GetSyoriJyoutai(&d, m_nKeisanSiteibi, PeriodStart(), PeriodEnd(), m_nCalcKessannKubun, 0);
    const int32_t s = GetKikanTukisuuBySyori(state, &d, PeriodStart(), PeriodEnd(), CyuukanEnd(), 0);
    const int32_t u = CalcSiyouTukisuu(d);
    if (s != u) x = s > 0 ? RoundSyoukyaku(CCalcNumber(x) * u / s) : 0;
    return x;
}

// Works strictly in sequence: rate and amount before the impairment, book value before it, value
// after the loss, remaining life, guarantee amounts, residual, rate and amount after it. The later
// steps read fields written by the earlier ones, so moving one would use values left from a
// previous calculation.
void CSisanCalc::_CalcGensonToukiDriver(SISANDATA& d, bool kanendo) {
    _CalcShoukyakuritu_2298(d);
    double b;
    if (kanendo) {
        _CalcFutuuuShoukyakugaku_2176(d);
        b = d.GensonKTMaeFutuuShoukyakugaku;
    } else {
        _CalcFutuuuShoukyakugaku_2172(d);
        b = d.GensonTMaeFutuuShoukyakugaku;
    }
    _CalcGensonTMaechoubo(d);
    d.GensonTAtochoubo = Max0(d.GensonTMaechouboKeisan - d.GensonTSonsitu);
    _CalcGensonTTaiyou(d);
    // The guarantee amounts need the remaining life and the value after the loss, and must stand
    // before the rate is chosen, since they decide between the normal and the revised rate.
    _CalcGensonTHoshou(d);
    d.GensonTZanzonKeisan = _GensonZanzon(d, true);
    d.GensonTShoukyakuKeisan = _CalcGensonShoukyakuritu(d, true);
    _CalcFutuuuShoukyakugaku_2174(d);
    const double a = d.GensonTAtoFutuuShoukyakugaku;

    const double o = _GetKisyuChouboKagaku(&d);
    const bool lease = d.ShoukyakuHouhou == 5;
    double f = _GensonFloor(d, d.GensonTZanzonKeisan, kanendo);
    double s = _GetKeiriTokubetuShoukyakugaku(&d);
    const int32_t mb = d.GensonTMaeTukisuu, ma = d.GensonTAtoTukisuu;
    // With an entered book value before the impairment and monthly booking, the special amount
    // keeps just the months after the impairment. For 120,000 with 4 months before and 8 after,
    // 40,000 is dropped and 80,000 remains.
    if (d.GensonTMaechouboFlag == 1 && Profile().TokubetuShoukyakuKeijyouMonth == 1 && mb + ma != 0)
        s = RoundSyoukyaku(CCalcNumber(s) - CCalcNumber(s) / (mb + ma) * mb);
    const double e = _GetKisyuShoukyakuFusokugaku(&d);
    const double v = o - d.GensonTSonsitu;
    // If the opening value less the loss and the amounts before the impairment already falls below
    // the floor, the floor is lowered to KanouGendogakuH19. For example, 60,000 less 10,000 leaves
    // 50,000, which is under a floor of 55,000. The lease-period method keeps its own floor.
    if (v - b - s - e < f && !lease) f = d.KanouGendogakuH19;
    const double limit = Max0(v - f);
    double result;
    if (d.ToukishoukyakugakuInputKubun == 1 && _IsKimatuKeisan(&d) == 1) {
        // An entered amount never takes the book value below its floor, nor
        // the depreciation below 0.
        result = Max0(std::min(_GensonEnteredAmount(d), limit));
    } else {
        // With GensonThouhou 2 the whole period counts as after the impairment, so the amount
        // before it is left out and the special amount is taken undivided. Otherwise both
        // stretches and the possibly reduced special amount are added.
        const double y = d.GensonThouhou == 2 ? e + _GetKeiriTokubetuShoukyakugaku(&d) + a : e + a + b + s;
        // The cap is applied before the percentage. A sum of 90,000 with room for 80,000 and a
        // ratio of 50 gives 40,000, not 45,000. The entered amount above does not pass through
        // this ratio.
        result = y < 0 ? 0 : RoundSyoukyaku(CCalcNumber(std::min(y, limit)) * d.ShoukyakuJishiritu / 100);
    }
    d.GensonToukiShoukyakugaku = Max0(result);
}

// Used when there is an earlier impairment but none in this period, so a single stretch covers the
// period and nothing is split around a date. The residual, rate and calculation base of the
// earlier impairment must already be set by the caller.
void CSisanCalc::_CalcGensonKanendoDriver(SISANDATA& d) {
    _CalcFutuuuShoukyakugaku_2173(d);
    // The room left is the opening book value down to the floor by compression kind. An opening
    // value already at or under the floor gives 0, and so no depreciation.
    const double limit = Max0(_GetKisyuChouboKagaku(&d) - _GensonFloor(d, d.GensonKZanzonKeisan, true));
    double result;
    if (d.ToukishoukyakugakuInputKubun == 1 && _IsKimatuKeisan(&d) == 1) {
        result = std::min(_GensonEnteredAmount(d), limit);
    } else {
        const double y =
            _GetKeiriTokubetuShoukyakugaku(&d) + d.GensonKFutuuShoukyakugaku + _GetKisyuShoukyakuFusokugaku(&d);
        result = RoundSyoukyaku(CCalcNumber(std::min(Max0(y), limit)) * d.ShoukyakuJishiritu / 100);
    }
    // The entered branch is capped from above but not from below, so this is where a negative
    // entry becomes 0.
    d.GensonToukiShoukyakugaku = Max0(result);
}

// ---- Values of the impaired asset --------------------------------------------

void CSisanCalc::_CalcGensonTMaechoubo(SISANDATA& d) {
    // An entered value wins over the calculation. _CalcGensonMaeFutuu derives the amount before
    // the impairment from the same entry, which keeps the two consistent.
    if (d.GensonTMaechouboFlag == 1) {
        d.GensonTMaechouboKeisan = d.GensonTMaechoubo;
        return;
    }
    // An asset put into service in this period, up to the calculation date, has its starting value
    // taken from the separately entered one, or from the acquisition cost when none was entered,
    // instead of from the opening book value.
    const int32_t kyouyou = d.KyouyouNengappi.YMD;
    double opening = d.Kisyuchoubokakaku;
    if (kyouyou >= PeriodStart() && kyouyou <= m_nKeisanSiteibi)
        opening = d.KisyuchoubokakakuInputKubun == 1 ? d.KisyuchoubokakakuKyouyou : d.SyutokukakakuKaikei;
    double before = d.GensonKanendoFlag == 1 ? d.GensonKTMaeFutuuShoukyakugaku : d.GensonTMaeFutuuShoukyakugaku;
    // With monthly booking the special depreciation also lowers the value before the impairment,
    // by its months: 120,000 over 12 months with 4 before takes off 40,000. The test on months
    // prevents a division by 0.
    const int32_t months = d.GensonTMaeTukisuu + d.GensonTAtoTukisuu;
    if (d.ToukishoukyakugakuInputKubun == 0 && Profile().TokubetuShoukyakuKeijyouMonth == 1 &&
        d.TokubetuJissiKubun == 1 && d.TokubetuKeiriKubun == 1 && months != 0)
        before += RoundSyoukyaku(CCalcNumber(d.TokubetuShoukyakugaku) / months * d.GensonTMaeTukisuu);
    d.GensonTMaechouboKeisan = Max0(opening - before);
}

// Sets the life that remains after the current impairment: in years for methods 1 and 2, in months
// for method 5, and 0 for other methods. An entered life wins.
void CSisanCalc::_CalcGensonTTaiyou(SISANDATA& d) {
    if (d.GensonTTaiyouFlag == 1) {
        d.GensonTTaiyouKeisan = d.GensonTTaiyou;
        return;
    }
    const bool whole = d.GensonThouhou == 2;
    const int32_t life = d.TaiyouNennsuu;
    const int32_t kyouyou = d.KyouyouNengappi.YMD;
    int32_t result = 0;
    if (d.ShoukyakuHouhou == 1 || d.ShoukyakuHouhou == 2) {
        // The business years walked back from this one to the one of the
        // service start; the year of the impairment counts as used unless the
        // whole period counts as after it.
        const int32_t k = _BusinessYearOf(kyouyou, life - 2);
        // For a life of 10 and a service start 3 business years back, 10 - 3 - 1 = 6 years remain,
        // or 7 when GensonThouhou is 2. As the search stops at the life less 2, the result is at
        // least 1; a date outside the search gives 1 as well.
        result = k < 0 ? 1 : life - k - (whole ? 0 : 1);
    } else if (d.ShoukyakuHouhou == 5) {
        const int32_t start = PeriodStart();
        CFmDate before(start / 10000, start / 100 % 100, start % 100);
        before.AddDay(-1);
        const int32_t dayBefore = before.GetYMD();
        // Used months run to the impairment date, or to the day before the period when the whole
        // period counts as after it. A service start later than that leaves the life unreduced.
        const int32_t reference = whole ? dayBefore : d.GensonTNengappi.YMD;
        int32_t used = 0;
        if (kyouyou <= reference) {
            int32_t mode = Profile().TukisuuKeisanKubun;
            if (mode == 1) mode = 2;
            // When the use began before this period and the counting mode is 0, the earlier
            // periods and this one are counted apart and added: 14 months before and 3 in the
            // period leave 43 of a life of 60.
            if (!whole && kyouyou < start && mode == 0)
                used = CalcKikanTukisuu(kyouyou, dayBefore, 99) + CalcKikanTukisuu(start, reference, 99);
            else
                used = CalcKikanTukisuu(kyouyou, reference, mode);
        }
        result = std::max(0, life - used);
    }
    d.GensonTTaiyouKeisan = result;
}

double CSisanCalc::_GensonZanzon(SISANDATA& d, bool touki) {
    if ((touki ? m_nGensonT : m_nGensonK) != 1) return 0;
    const int32_t syutoku = d.SyutokuNengappi.YMD;
    const int32_t method = d.ShoukyakuHouhou;
    // A residual exists for methods 1 and 2 when acquired before the new rules, and for method 5
    // when acquired by 20270331, the day before the date from which IsLeaseMemo holds. Other
    // assets get 0, which later code reads as having no residual.
    const bool applies = ((method == 1 || method == 2) && syutoku < kNewRules) || (method == 5 && syutoku <= 20270331);
    if (!applies) return 0;
    if (touki) {
        if (d.GensonTZanzonFlag == 1) return d.GensonTZanzon;
        // With an earlier impairment its calculated residual carries over, so the earlier residual
        // has to be calculated before this call.
        return m_nGensonK != 1 ? _GetKoumokuKingaku(&d, 30) : d.GensonKZanzonKeisan;
    }
    return d.GensonKZanzonFlag == 1 ? d.GensonKZanzon : _GetKoumokuKingaku(&d, 30);
}

// Divides the depreciation months around the impairment date. Of 12 months, 5 before leave 7
// after; with GensonThouhou 2 it is 0 and 12, and any other value gives 0 and 0.
void CSisanCalc::_CalcGensonTukisuu(SISANDATA& d) {
    int32_t before = 0;
    if (d.GensonThouhou == 1) {
        // Counting starts at the period start or at the service start, whichever is later, so
        // months before the asset was in use are not counted.
        const int32_t from = std::max(d.KyouyouNengappi.YMD, PeriodStart());
        const int32_t to = d.GensonTNengappi.YMD;
        before = d.YuukyuuToukiShoukyakuGakuKeijyou != 0 ? CalcKikanTukisuu(from, to, 99)
                                                         : CalcYuukyuuKadouTukisuu(from, to, d);
        // Clamping to the months depreciated keeps the two parts adding up to ShoukyakuTukisuu as
        // long as that is not negative.
        before = std::max(0, std::min(before, d.ShoukyakuTukisuu));
    }
    d.GensonTMaeTukisuu = before;
    int32_t after = 0;
    if (d.GensonThouhou == 1) after = d.ShoukyakuTukisuu - before;
    if (d.GensonThouhou == 2) after = d.ShoukyakuTukisuu;
    d.GensonTAtoTukisuu = std::max(0, after);
}

void CSisanCalc::_CalcGensonKKeisanKisogaku(SISANDATA& d) {
    d.GensonKKeisanKisogaku = 0;
    // Rebuilds a book value for old-rules declining-balance assets without a residual after an
    // earlier impairment. _GensonStretchAmount takes it as the base in exactly the case where that
    // residual is 0. In other cases it stays 0.
    if (d.ShoukyakuHouhou != 1 || d.GensonKZanzonKeisan != 0 || IsNew(d)) return;
    if (d.GensonKKisoFlag == 1) {
        d.GensonKKeisanKisogaku = d.GensonKKiso;
        return;
    }
    // The months depreciated after the earlier impairment in its own year.
    int32_t h;
    const int32_t date = d.GensonKNengappi.YMD;
    if (d.GensonKhouhou == 2) {
        h = 12;
    } else if (d.GensonKhouhou == 1) {
        if (date > PeriodEnd()) return;
        int32_t mode = Profile().TukisuuKeisanKubun;
        if (mode == 1) mode = 2;
        // Whole years are stripped and one month is taken off: a count of 5 or 17 gives 4. A
        // multiple of 12 would give -1 and is turned into 11.
        h = CalcKikanTukisuu(date, PeriodEnd(), mode) % 12 - 1;
        if (h == -1) h = 11;
    } else {
        return;
    }
    const int32_t rate = d.GensonKShoukyakuKeisan;
    const double w = EarlierBook(d);
    // First the part-year of the impairment is taken off. A value of 1,000,000 at rate 206 for 6
    // months loses 103,000 and leaves 897,000.
    double base = w - RoundSyoukyaku(CCalcNumber(h) * w * rate / 12 / 1000);
    const int32_t k = _BusinessYearOf(date, d.TaiyouNennsuu - 2);
    if (k < 0) return;
    // Then a full year is taken off for each business year between the impairment year and this
    // one. With k = 3 that is two passes, the first taking 897,000 down by 184,782 to 712,218;
    // with k at 0 or 1 there is none. Rounding happens within each year, so the years cannot be
    // folded into one power.
    for (int32_t i = 1; i < k; ++i) base -= RoundSyoukyaku(CCalcNumber(rate) * base / 1000);
    d.GensonKKeisanKisogaku = base;
}

// ---- Pre-adjustment and guarantee amounts --------------------------------------

namespace {

// The life after an earlier impairment for the declining-balance rates: the
// recomputed one when the life was changed or the 200% table was elected.
bool IsKanendoLifeRecomputed(const SISANDATA& d) {
    return d.GensonTaiyouNennsuuHenkouKubun == 1 || (d.GensonKeikasotiKubun == 1 && d.GensonKeikasoti == 2);
}
int32_t KanendoRateLife(const SISANDATA& d) {
    return IsKanendoLifeRecomputed(d) ? d.GensonTaiyouNennsuuKeisan : d.GensonKTaiyou;
}

bool KanendoAmountApplies(const SISANDATA& d) {
    return d.ShoukyakuHouhou == 1 && d.SyutokuNengappi.YMD >= kNewRules && d.GensonKTaiyou <= 100;
}

}  // namespace

// Gives a whole-year amount from the opening book value, with no scaling by months, because it
// serves for the comparison with the guarantee amount. The rate is in thousandths: 200 on
// 1,000,000 gives 200,000.
double CSisanCalc::CalcGensonChouseimaeShoukyakugaku(SISANDATA* data) {
    const SISANDATA& d = *data;
    const int32_t life = KanendoRateLife(d);
    if (!KanendoAmountApplies(d) || life < 0 || life > 100) return 0;
    const int32_t r = GetTeirituShoukyakuritu(life, d.SyutokuNengappi, d.GensonKeikasotiKubun, d.GensonKeikasoti);
    return RoundSyoukyaku(CCalcNumber(r) * d.Kisyuchoubokakaku / 1000);
}

double CSisanCalc::CalcGensonShoukyakuHoshougaku(SISANDATA* data) {
    const SISANDATA& d = *data;
    const int32_t life = KanendoRateLife(d);
    if (!KanendoAmountApplies(d) || life < 0 || life > 100) return 0;
    // The guarantee rate is in hundred-thousandths, unlike the depreciation rates in thousandths:
    // 6552 on 1,000,000 gives 65,520.
    const int32_t h = GetHoshouritu(life, d.SyutokuNengappi, d.GensonKeikasotiKubun, d.GensonKeikasoti);
    // The base is the value recorded after the impairment and not the opening book value, so the
    // guarantee does not shrink as the opening value is written down. That is how it can come to
    // exceed the pre-adjustment amount.
    const double base = IsKanendoLifeRecomputed(d) ? d.GensonKisyubokaKeisan : d.GensonKAtochoubo;
    return RoundSyoukyaku(CCalcNumber(h) * base / 100000);
}

void CSisanCalc::_CalcGensonKHoshou(SISANDATA& d) {
    d.GensonKChouseimaeShoukyakugaku = d.GensonKShoukyakuHoshougaku = 0;
    if (m_nGensonK != 1 || d.ShoukyakuHouhou != 1 || !IsNew(d)) return;
    d.GensonKShoukyakuHoshougaku = CalcGensonShoukyakuHoshougaku(&d);
    // When the changed life fell below the guarantee, the pre-adjustment amount stays 0. The rate
    // choice and the stretch amount test the same two fields and go their own way, so this
    // comparison is not needed there.
    if (!(d.GensonTaiyouNennsuuHenkouKubun == 1 && d.GensonHoshougakuUnderKubun == 1))
        d.GensonKChouseimaeShoukyakugaku = CalcGensonChouseimaeShoukyakugaku(&d);
}

void CSisanCalc::_CalcGensonTHoshou(SISANDATA& d) {
    d.GensonTChouseimaeShoukyakugaku = d.GensonTShoukyakuHoshougaku = 0;
    const int32_t life = d.GensonTTaiyouKeisan;
    if (m_nGensonT != 1 || d.ShoukyakuHouhou != 1 || !IsNew(d) || life < 0 || life > 100) return;
    const int32_t r = GetTeirituShoukyakuritu(life, d.SyutokuNengappi, d.GensonKeikasotiKubun, d.GensonKeikasoti);
    const int32_t h = GetHoshouritu(life, d.SyutokuNengappi, d.GensonKeikasotiKubun, d.GensonKeikasoti);
    // Both amounts rest on the value just after the loss. With 500,000, a rate of 200 and a
    // guarantee rate of 6552 they are 100,000 and 32,760, so the normal rate is kept.
    d.GensonTChouseimaeShoukyakugaku = RoundSyoukyaku(CCalcNumber(r) * d.GensonTAtochoubo / 1000);
    d.GensonTShoukyakuHoshougaku = RoundSyoukyaku(CCalcNumber(h) * d.GensonTAtochoubo / 100000);
}

// ---- Rates -------------------------------------------------------------------

void CSisanCalc::_CalcShoukyakuritu_2298(SISANDATA& d) {
    // Finds the rate before the current impairment from the asset's original life and tables. It
    // stays 0 whenever one of the conditions below is not met, and the stretch amount using it is
    // then 0 too.
    QV_TRY
    d.GensonTMaeShoukyakuritu = 0;
    const int32_t n = d.TaiyouNennsuu;
    if (d.SisanSyuruiData == nullptr || !InLife(n) || !IsHoujin()) return;
    const int32_t dataCase = DataCase(&d);
    switch (dataCase) {
    case 1:
    case 2:
    case 5: break;
    case 3:
    case 4:
    case 6:
    case 7:
    case 8:
    case 9:
    case 10: return;
    // Data cases 3, 4 and 6 to 10 are known and simply have no rate here; a number outside 1 to 10
    // is an error and is not passed off as a rate of 0.
    default: throw MakeException("データ分類の取得に失敗しました。");
    }
    const bool isNew = IsNew(d);
    const int32_t p = NendoData.ToukiTukisuu;
    const bool full = IsRegularYear();
    const bool declining = dataCase == 1;
    // An old asset under the five-year write-off has no rate.
    if (!isNew && dataCase != 5 && PeriodEnd() >= kNewRules && _GetKoumokuKubun(&d, 21) == 1) return;
    if (declining && isNew &&
        (_GetKoumokuKingaku(&d, 25) > _GetKoumokuKingaku(&d, 24) ||
         (d.TaiyouNennsuuHenkouKubun == 1 && _GetKoumokuKubun(&d, 28) == 1))) {
        // This rate is already in proportion to the months of the period, so it must not go
        // through CeilRate as the revised rate below does.
        if (d.TaiyouNennsuuHenkouKubun == 1 && _GetKoumokuKubun(&d, 28) == 1) {
            d.GensonTMaeShoukyakuritu = CalcGetuwariShoukyakuritu(p, n);
        } else {
            const int32_t k = GetKaiteiShoukyakuritu(n, d.SyutokuNengappi, d.KeikasotiKubun, d.Keikasoti);
            d.GensonTMaeShoukyakuritu = full ? k : (p < 1 ? 0 : CeilRate(k, p));
        }
        return;
    }
    int32_t table;
    if (declining)
        table = isNew ? GetTeirituShoukyakuritu(n, d.SyutokuNengappi, d.KeikasotiKubun, d.Keikasoti)
                      : GetKyuuTeirituShoukyakuritu(n);
    else
        table = isNew ? GetTeigakuShoukyakuritu(n) : GetKyuuTeigakuShoukyakuritu(n);
    if (full) {
        d.TekiyouTaiyouNennsuu = n;
        d.GensonTMaeShoukyakuritu = table;
        return;
    }
    if (p < 1) return;
    if (declining && !isNew) {
        // For a short period the life is lengthened instead of the rate being cut: a life of 10 in
        // a 6-month period becomes 20. If the result leaves the table, as 60 becoming 120 does,
        // the original life's yearly rate is taken. The converted life is stored so
        // _GensonStretchAmount can tell the two cases apart and divide by the right months.
        const int32_t converted = n * 12 / p;
        d.TekiyouTaiyouNennsuu = converted;
        d.GensonTMaeShoukyakuritu = GetKyuuTeirituShoukyakuritu(converted < 101 ? converted : n);
        return;
    }
    d.GensonTMaeShoukyakuritu = CeilRate(table, p);
    QV_CATCH("_CalcShoukyakuritu_2298")
}

int32_t CSisanCalc::_GensonOldRate(SISANDATA& /*d*/, int32_t life, double zanzon, double book) {
    if (zanzon == 0) return GetKyuuTeirituShoukyakuritu(life);
    if (book == 0) return 0;
    // The rate that takes the book value down to the residual over the life.
    const CCalcNumber x = CCalcNumber(zanzon) / CCalcNumber(book);
    // The root is defined for a ratio strictly between 0 and 1. A residual at or above the book
    // value leaves nothing to depreciate and gives 0.
    if (x.Sign() <= 0 || x >= CCalcNumber(1)) return 0;
    // A residual of 100,000 on a book value of 1,000,000 over 5 years gives 369: 0.631 to the
    // fifth power is still just above 0.1, while 0.630 falls below it.
    const int32_t rate = RateOfResidualRatio(x, life);
    return rate >= 1 && rate <= 1000 ? rate : 0;
}

// Takes two lives because they can differ after an earlier impairment: lifeForNew serves the new
// declining-balance table, and life serves the old rules and the straight-line tables.
int32_t CSisanCalc::_GensonLifeRate(SISANDATA& d, int32_t life, int32_t lifeForNew, double zanzon, double book) {
    if (!InLife(life)) return 0;
    const bool declining = d.ShoukyakuHouhou == 1;
    const bool isNew = IsNew(d);
    const int32_t m = _GensonRateMonths();
    auto newDeclining = [&] {
        return InLife(lifeForNew)
                   ? GetTeirituShoukyakuritu(lifeForNew, d.SyutokuNengappi, d.GensonKeikasotiKubun, d.GensonKeikasoti)
                   : 0;
    };
    if (declining && !isNew) {
        if (_IsGensonFullYear()) return _GensonOldRate(d, life, zanzon, book);
        if (m < 1) return 0;
        // The months are already worked in through the longer life, so this branch returns without
        // scaling the rate. An 8-year life with 6 rate months is looked up as 16.
        const int32_t converted = life * 12 / m;
        return _GensonOldRate(d, converted < 101 ? converted : life, zanzon, book);
    }
    int32_t rate;
    if (declining)
        rate = newDeclining();
    else
        rate = isNew ? GetTeigakuShoukyakuritu(life) : GetKyuuTeigakuShoukyakuritu(life);
    if (_IsGensonFullYear()) return rate;
    return m < 1 ? 0 : FirstDecimalRate(rate, m);
}

// Serves the current impairment (touki) and the earlier one with the same decision tree; the
// branches below load the life, residual and book value that belong to each. An entered rate is
// returned before the tables are consulted.
int32_t CSisanCalc::_CalcGensonShoukyakuritu(SISANDATA& d, bool touki) {
    int32_t life, lifeForNew;
    double zanzon, book;
    if (touki) {
        if (m_nGensonT != 1) return 0;
        if (d.GensonTShoukyakuFlag == 1) return d.GensonTShoukyaku;
        life = lifeForNew = d.GensonTTaiyouKeisan;
        zanzon = d.GensonTZanzonKeisan;
        book = d.GensonTAtochoubo;
    } else {
        if (m_nGensonK != 1 || d.GensonKTaiyou == 0) return 0;
        if (d.GensonKShoukyakuFlag == 1) return d.GensonKShoukyaku;
        if (!InLife(d.GensonKTaiyou)) return 0;
        life = EarlierLife(d);
        lifeForNew = KanendoRateLife(d);
        zanzon = d.GensonKZanzonKeisan;
        book = EarlierBook(d);
    }
    const bool full = _IsGensonFullYear();
    const int32_t m = _GensonRateMonths();
    auto lifeRate = [&] { return _GensonLifeRate(d, life, lifeForNew, zanzon, book); };
    auto revised = [&]() -> int32_t {
        if (touki) {
            if (!InLife(life)) return 0;
            // The applied life is recorded for a full year only; in other periods the field keeps
            // what it held.
            if (full) d.TekiyouTaiyouNennsuu = life;
            const int32_t k =
                GetKaiteiShoukyakuritu(life, d.SyutokuNengappi, d.GensonKeikasotiKubun, d.GensonKeikasoti);
            return full ? k : (m < 1 ? 0 : FirstDecimalRate(k, m));
        }
        if (full) d.TekiyouTaiyouNennsuu = d.GensonKTaiyou;
        const int32_t keisan = d.GensonTaiyouNennsuuKeisan;
        // After a changed life that fell below the guarantee, the rate is spread evenly over the
        // recomputed life by months. A full year with m_nCalcKessannKubun 2 takes the yearly
        // revised rate of that life instead.
        if (d.GensonTaiyouNennsuuHenkouKubun == 1 && d.GensonHoshougakuUnderKubun == 1) {
            if (full && m_nCalcKessannKubun == 2)
                return InLife(keisan) ? GetKaiteiShoukyakuritu(keisan, d.SyutokuNengappi, d.GensonKeikasotiKubun,
                                                               d.GensonKeikasoti)
                                      : 0;
            return CalcGetuwariShoukyakuritu(full ? d.ShoukyakuTukisuu : m, keisan);
        }
        if (!InLife(lifeForNew)) return 0;
        const int32_t k =
            GetKaiteiShoukyakuritu(lifeForNew, d.SyutokuNengappi, d.GensonKeikasotiKubun, d.GensonKeikasoti);
        return full ? k : (m < 1 ? 0 : FirstDecimalRate(k, m));
    };
    auto oldAsset = [&]() -> int32_t {
        if (PeriodEnd() < kNewRules) return lifeRate();
        if (m_nCalcKessannKubun == 1 || (m_nCalcKessannKubun == 2 && CyuukanEnd() >= kNewRules)) {
            int32_t state;
            if (m_nGensonK == 1)
                state = IsKintou5NenKubunbetu(&d);
            else
                state = touki ? _GetKoumokuKubun(&d, 21) : IsKintou5NenTaishou(&d);
            // For the current impairment just state 1 stops the rate; for the earlier one any
            // positive state does. A stopped rate is 0 because the five-year branch of
            // _GensonStretchAmount works from an amount over 60 months and needs no rate.
            const bool stopped = touki ? state == 1 : state > 0;
            return stopped ? 0 : lifeRate();
        }
        return m_nCalcKessannKubun == 2 ? lifeRate() : 0;
    };
    const int32_t bunrui = d.SisanSyuruiData != nullptr ? d.SisanSyuruiData->BunriuKubun : 0;
    const bool isNew = IsNew(d);
    if (d.ShoukyakuHouhou == 1 && bunrui == 1) {
        if (!isNew) return oldAsset();
        // The guarantee must be strictly greater to switch to the revised rate; equal amounts keep
        // the normal one. _GensonStretchAmount repeats this test for the earlier impairment when
        // it picks the base, so rate and base must change together.
        const bool toRevised = touki ? d.GensonTShoukyakuHoshougaku > d.GensonTChouseimaeShoukyakugaku
                                     : d.GensonKShoukyakuHoshougaku > d.GensonKChouseimaeShoukyakugaku ||
                                           (d.GensonTaiyouNennsuuHenkouKubun == 1 && d.GensonHoshougakuUnderKubun == 1);
        return toRevised ? revised() : lifeRate();
    }
    if (d.ShoukyakuHouhou == 2 && bunrui == 1) return isNew ? lifeRate() : oldAsset();
    if (d.ShoukyakuHouhou == 2 && bunrui == 2) return lifeRate();
    return 0;
}

// ---- Stretch amounts -----------------------------------------------------------

int32_t CSisanCalc::_GensonFiveYearState(SISANDATA& d, int32_t family) {
    // Once an earlier impairment exists, the stretch after the current one follows the state by
    // compression kind; without one it follows the asset's own state, as the stretch before does.
    switch (family) {
    case kMae: return _GetKoumokuKubun(&d, 21);
    case kAto: return m_nGensonK == 1 ? IsKintou5NenKubunbetu(&d) : _GetKoumokuKubun(&d, 21);
    default: return IsKintou5NenKubunbetu(&d);
    }
}

// The amount of the record's method for m months of a year of `div` months
// in one family, rounded by the business rule.
double CSisanCalc::_GensonStretchAmount(SISANDATA& d, int32_t family, int32_t m, int32_t div) {
    // The family picks the book value, the base and the rate; the method and the rule then pick
    // the formula. The fields it reads must already be filled by the rate, life and residual
    // steps, as a value still at 0 gives an amount of 0 without an error.
    const bool kanendoFamily = family == kMaeKanendo || family == kKanendo;
    const double w = family == kAto ? d.GensonTAtochoubo : EarlierBook(d);
    const double o = family == kMae   ? _GetKisyuChouboKagaku(&d)
                     : family == kAto ? d.GensonTAtochoubo
                                      : d.Kisyuchoubokakaku;
    const int32_t rate = family == kMae   ? d.GensonTMaeShoukyakuritu
                         : family == kAto ? d.GensonTShoukyakuKeisan
                                          : d.GensonKShoukyakuKeisan;
    const int32_t method = d.ShoukyakuHouhou;
    const bool isNew = IsNew(d);

    if (method == 5) {
        const int32_t lf = family == kMae ? d.TaiyouNennsuu : family == kAto ? d.GensonTTaiyouKeisan : d.GensonKTaiyou;
        // The life is compared with m directly, so it counts in months here, and a life of 0 would
        // otherwise divide by 0.
        if (lf <= 0) return 0;
        double base;
        if (family == kMae) {
            base = d.KeikaLeaseKubun == 1 ? d.TeirituKintougaku : d.SyutokukakakuKaikei - _GetKoumokuKingaku(&d, 30);
        } else {
            base = family == kAto ? d.GensonTAtochoubo : d.GensonKAtochoubo;
            if (!IsLeaseMemo(d)) base -= family == kAto ? d.GensonTZanzonKeisan : d.GensonKZanzonKeisan;
        }
        base = Max0(base);
        // If more months are asked for than the life has left, the whole base is taken. Otherwise
        // a base of 600,000 over 50 months gives 144,000 for 12. The year length div plays no part
        // in this method.
        if (m > lf) return base;
        return std::min(RoundSyoukyaku(CCalcNumber(m) * base / lf), base);
    }
    if (method != 1 && method != 2) return 0;

    // Which rule: the new one, the old one or the five-year write-off.
    enum { kNew, kOld, kFive } rule = kOld;
    if (isNew) {
        rule = kNew;
    } else if (PeriodEnd() >= kNewRules) {
        const bool consult = m_nCalcKessannKubun == 1 || (m_nCalcKessannKubun == 2 && CyuukanEnd() >= kNewRules);
        if (family == kAto || family == kKanendo) {
            // For the families after an impairment, an interim period ending before the new rules
            // stays on the old rule without asking for the five-year state. The families before it
            // ask whenever the period ends under the new rules.
            if (!consult && m_nCalcKessannKubun != 2) return 0;
            if (consult && _GensonFiveYearState(d, family) == 1) rule = kFive;
        } else if (_GensonFiveYearState(d, family) == 1) {
            rule = kFive;
        }
    }
    // Applies to a period that straddles the change of rules: an opening value already at or below
    // this limit is not depreciated further in it.
    if (rule != kNew && o <= _GetKoumokuKingaku(&d, 22) && PeriodStart() < kNewRules && PeriodEnd() >= kNewRules)
        return 0;
    if (div == 0) return 0;

    if (rule == kFive) {
        double e = 0;
        auto kanendoEven = [&] {
            if (m_nGensonK != 1) return 0.0;
            const bool seibutu = d.SisanSyuruiData != nullptr && d.SisanSyuruiData->SeibutuKubun == 1;
            return _GetKoumokuKingaku(&d, seibutu ? 30 : 22) - d.KanouGendogakuH19;
        };
        if (family == kMae)
            e = _GetKoumokuKingaku(&d, 23);
        else if (family == kAto)
            e = m_nGensonK != 1 ? _GetKoumokuKingaku(&d, 23) : (IsKintou5NenKubunbetu(&d) > 0 ? kanendoEven() : 0);
        else
            e = kanendoEven();
        // The amount is spread over 60 months: 300,000 gives 60,000 for 12 months.
        return RoundSyoukyaku(CCalcNumber(e) * m / 60);
    }

    if (method == 2) {
        double b;
        const bool changed = d.ShoukyakuHouhouHenkouKubun == 1 || d.TaiyouNennsuuHenkouKubun == 1;
        if (rule == kNew) {
            if (family == kMae)
                b = Max0(changed ? _GetKoumokuKingaku(&d, 26) : d.SyutokukakakuKaikei);
            else
                b = family == kMaeKanendo ? Max0(w) : w;
        } else if (family == kMae) {
            const double rz = _GetKoumokuKingaku(&d, 30);
            if (changed) {
                const double h = _GetKoumokuKingaku(&d, 26);
                // After a change of method or life, the residual is deducted if the new base is
                // larger than it. Otherwise the book value at the change is used, less 5% of the
                // acquisition cost.
                b = h > rz ? h - rz
                           : d.HouhouhenkouKisyuboka - RoundZanzon(CCalcNumber(d.SyutokukakakuKaikei) * 5 / 100);
            } else {
                b = d.SyutokukakakuKaikei - rz;
            }
        } else {
            b = w - (family == kAto ? d.GensonTZanzonKeisan : d.GensonKZanzonKeisan);
        }
        // Dividing by div and not by 12 is right because the rate is already scaled to a short
        // year. For a base of 1,200,000 and rate 100, 5 months of 12 give 50,000; a 6-month year
        // has rate 50, and its 6 of 6 months give 60,000.
        return RoundSyoukyaku(CCalcNumber(rate) * Max0(b) * m / div / 1000);
    }

    // Declining balance after an earlier impairment whose changed life fell
    // below the guarantee amount: the revised value evenly over the life.
    if (kanendoFamily && isNew && d.GensonTaiyouNennsuuHenkouKubun == 1 && d.GensonHoshougakuUnderKubun == 1) {
        const int32_t keisan = d.GensonTaiyouNennsuuKeisan;
        if (!InLife(keisan) || m < 1) return 0;
        // A revised value of 300,000 over a recomputed life of 5 years gives 12 / 60 of it, or
        // 60,000, for 12 months. No rate is used.
        return RoundSyoukyaku(CCalcNumber(m) / (keisan * 12) * d.GensonKKaitei);
    }
    double b;
    if (family == kMae) {
        // For a new-rules asset these are the same tests that select the revised or monthly rate
        // in _CalcShoukyakuritu_2298, so the base switches together with the rate.
        if (_GetKoumokuKingaku(&d, 25) > _GetKoumokuKingaku(&d, 24))
            b = _GetKoumokuKingaku(&d, 29);
        else if (d.TaiyouNennsuuHenkouKubun != 1)
            b = o;
        else
            b = _GetKoumokuKubun(&d, 28) == 1 ? _GetKoumokuKingaku(&d, 29) : o;
    } else if (family == kAto) {
        b = d.GensonTAtochoubo;
    } else if (!isNew) {
        // Without a residual the opening book value is replaced by the base traced forward in
        // _CalcGensonKKeisanKisogaku.
        b = d.GensonKZanzonKeisan > 0 ? d.Kisyuchoubokakaku : d.GensonKKeisanKisogaku;
    } else {
        b = d.GensonKShoukyakuHoshougaku > d.GensonKChouseimaeShoukyakugaku ? d.GensonKKaitei : d.Kisyuchoubokakaku;
    }
    b = Max0(b);
    if (rule == kNew) return RoundSyoukyaku(CCalcNumber(rate) * b * m / div / 1000);
    // The old rule: a converted life beyond the tables takes the yearly rate
    // by months of twelve; without a residual the rate leads to the 10%
    // residual, so the amount is raised by 10 / 9.
    int32_t converted;
    if (family == kMae)
        converted = d.TekiyouTaiyouNennsuu;
    else if (family == kAto)
        converted = d.GensonTTaiyouKeisan * 12 / div;
    else
        converted = d.GensonKTaiyou * 12 / div;
    // If the converted life was within the table, the rate is already that of the short year and
    // is shared by div. If not, it is a yearly rate: a life of 60 in a 6-month year converts to
    // 120, so 6 months take 6 / 12 of it.
    CCalcNumber amount = CCalcNumber(rate) * b * m / (converted < 101 ? div : 12) / 1000;
    const double residual = family == kAto ? d.GensonTZanzonKeisan : d.GensonKZanzonKeisan;
    // The raise is made before rounding, so 90,000 becomes 100,000 in one rounding step. The
    // family before a first impairment is left out.
    if (family != kMae && residual <= 0) amount = amount * 10 / 9;
    return RoundSyoukyaku(amount);
}

// This and _CalcFutuuuShoukyakugaku_2176 share one calculation and differ in the family used and
// the field filled. The driver runs one of them, depending on whether an earlier impairment
// exists.
void CSisanCalc::_CalcFutuuuShoukyakugaku_2172(SISANDATA& d) {
    QV_TRY
    d.GensonTMaeFutuuShoukyakugaku = _CalcGensonMaeFutuu(d, false);
    QV_CATCH("_CalcFutuuuShoukyakugaku_2172")
}

void CSisanCalc::_CalcFutuuuShoukyakugaku_2176(SISANDATA& d) {
    QV_TRY
    d.GensonKTMaeFutuuShoukyakugaku = _CalcGensonMaeFutuu(d, true);
    QV_CATCH("_CalcFutuuuShoukyakugaku_2176")
}

namespace {

bool StretchGate(int32_t dataCase, int32_t kubun) {
    return (dataCase == 1 || dataCase == 2 || dataCase == 3 || dataCase == 5) && IsDepreciatedKubun(kubun);
}

}  // namespace

double CSisanCalc::_CalcGensonMaeFutuu(SISANDATA& d, bool kanendo) {
    // These are references into the record, so assigning to them stores the whole-period and the
    // part amount as results besides using them here.
    double& full = kanendo ? d.GensonKTMaeNenShoukyakugaku : d.GensonTMaeNenShoukyakugaku;
    double& part = kanendo ? d.GensonKTMaeTukiShoukyakugaku : d.GensonTMaeTukiShoukyakugaku;
    full = part = 0;
    if (!StretchGate(DataCase(&d), DataKubun(&d, 0))) return 0;
    const int32_t p = NendoData.ToukiTukisuu;
    const int32_t mb = d.GensonTMaeTukisuu;
    const double o = kanendo ? d.Kisyuchoubokakaku : _GetKisyuChouboKagaku(&d);
    double s = d.TokubetuShoukyakugaku;
    // With monthly booking just the share of the months before the impairment reduces the room:
    // 120,000 with 4 of 12 months counts as 40,000. A period of 0 months gives 0.
    if (Profile().TokubetuShoukyakuKeijyouMonth == 1) s = p > 0 ? RoundSyoukyaku(CCalcNumber(s) / p * mb) : 0;
    const double f = kanendo ? _GensonFloor(d, d.GensonKZanzonKeisan, true) : _GetKoumokuKingaku(&d, 20);
    const double limit = Max0(o - f - s);
    if (d.GensonTMaechouboFlag == 1) {
        // The entered value before the impairment gives the amount; it never
        // goes below 0.
        const double entered = o - d.GensonTMaechoubo;
        return Max0(entered < limit ? entered : std::min(limit, o));
    }
    const int32_t family = kanendo ? kMaeKanendo : kMae;
    // In this case the amounts stay 0: with no depreciation months, the whole-period call would
    // still return an amount, since it is made for p months.
    if (!(kanendo && d.ShoukyakuTukisuu < 1 && d.ShoukyakuHouhou == 1 && IsNew(d) &&
          d.GensonTaiyouNennsuuHenkouKubun == 1 && d.GensonHoshougakuUnderKubun == 1)) {
        full = _GensonStretchAmount(d, family, p, p);
        part = _GensonStretchAmount(d, family, mb, p);
    }
    // Here q stands for the whole period and serves to test the limit, while the result is built
    // from t and z, which cover the mb months before the impairment.
    double q = d.NinniShoukyakuInputKubun == 1 ? d.NinniShoukyakuInput : full;
    const int32_t fiveYears = kanendo ? IsKintou5NenKubunbetu(&d) : _GetKoumokuKubun(&d, 21);
    const bool zouka = d.ZoukaJissiKubun == 1 && fiveYears == 0;
    const bool zoukaEntered = d.ZoukaInputKubun == 1;
    if (zouka) q += RoundSyoukyaku(zoukaEntered ? CCalcNumber(d.ZoukaInput) : CCalcNumber(d.ZoukaWriai) * q / 100);
    double t = part;
    if (d.NinniShoukyakuInputKubun == 1) t = p > 0 ? RoundSyoukyaku(CCalcNumber(mb) * d.NinniShoukyakuInput / p) : 0;
    double z = 0;
    if (zouka) {
        if (zoukaEntered)
            z = p > 0 ? RoundSyoukyaku(CCalcNumber(mb) * d.ZoukaInput / p) : 0;
        else
            z = RoundSyoukyaku(CCalcNumber(d.ZoukaWriai) * t / 100);
    }
    double result = t + z;
    // The cap takes hold when the whole period's amount reaches the limit. With q at 120,000, a
    // limit of 30,000 and 40,000 for 4 months, the result is 30,000.
    if (Max0(q) >= limit) result = std::min(result, limit);
    return result;
}

// Needs the value, life, residual and rate after the impairment, and the amount before it, all set
// by the driver beforehand.
void CSisanCalc::_CalcFutuuuShoukyakugaku_2174(SISANDATA& d) {
    QV_TRY
    d.GensonTAtoFutuuShoukyakugaku = 0;
    d.GensonTAtoNenShoukyakugaku = d.GensonTAtoTukiShoukyakugaku = 0;
    if (!StretchGate(DataCase(&d), DataKubun(&d, 0))) return;
    const int32_t p = NendoData.ToukiTukisuu;
    const int32_t m = _GensonRateMonths();
    const int32_t mb = d.GensonTMaeTukisuu;
    const int32_t months = d.ShoukyakuTukisuu;
    const bool kanendo = m_nGensonK == 1;
    const double f = _GensonFloor(d, d.GensonTZanzonKeisan, kanendo);
    double s = d.TokubetuShoukyakugaku;
    if (Profile().TokubetuShoukyakuKeijyouMonth == 1)
        s = RoundSyoukyaku(CCalcNumber(s) - (p > 0 ? CCalcNumber(s) / p * mb : CCalcNumber()));
    const double limit = Max0(d.GensonTAtochoubo - f - s);
    if (d.ToukishoukyakugakuInputKubun == 1 && _IsKimatuKeisan(&d) == 1) {
        // The entered amount less what the stretch before took, within what
        // the value after the impairment leaves.
        const double before = kanendo ? d.GensonKTMaeFutuuShoukyakugaku : d.GensonTMaeFutuuShoukyakugaku;
        // From an entered 100,000 with 40,000 taken before the impairment, 60,000 is left for this
        // stretch, provided the limit allows it.
        d.GensonTAtoFutuuShoukyakugaku = Max0(std::min(d.ToukishoukyakugakuInput - before, limit));
        return;
    }
    // The first amount runs to the end of the rate months and tests the limit; the second covers
    // the months actually depreciated and is the normal result.
    d.GensonTAtoNenShoukyakugaku = Max0(_GensonStretchAmount(d, kAto, m - mb, m));
    d.GensonTAtoTukiShoukyakugaku = Max0(_GensonStretchAmount(d, kAto, months - mb, m));
    // The part of an entered amount after the impairment date.
    auto afterPart = [&](double entered) {
        // Subtracting the earlier share, instead of computing the later one directly, leaves the
        // full entry when p is 0. For 120,000 with 4 of 12 months before, 80,000 remains.
        return RoundSyoukyaku(CCalcNumber(entered) - (p > 0 ? CCalcNumber(mb) * entered / p : CCalcNumber()));
    };
    const bool ninni = d.NinniShoukyakuInputKubun == 1;
    double q = ninni ? afterPart(d.NinniShoukyakuInput) : d.GensonTAtoNenShoukyakugaku;
    const int32_t fiveYears = kanendo ? IsKintou5NenKubunbetu(&d) : _GetKoumokuKubun(&d, 21);
    const bool zouka = d.ZoukaJissiKubun == 1 && fiveYears == 0;
    const bool zoukaEntered = d.ZoukaInputKubun == 1;
    if (zouka) q += zoukaEntered ? afterPart(d.ZoukaInput) : RoundSyoukyaku(CCalcNumber(d.ZoukaWriai) * q / 100);
    double r;
    if (Max0(q) >= limit) {
        // For the lease-period method, a life that ends within the months left makes those months
        // the divisor. With p 12, 4 before and a life of 6, the divisor is 8, so 8 remaining
        // months take the whole limit instead of 8 / 12 of it.
        const int32_t div = d.ShoukyakuHouhou == 5 && d.GensonTTaiyouKeisan <= p - mb ? p - mb : p;
        r = div > 0 ? Max0(RoundSyoukyaku(CCalcNumber(months - mb) * limit / div)) : 0;
    } else {
        r = d.GensonTAtoTukiShoukyakugaku;
    }
    // An entered amount replaces the capped one without a new cap here; the driver applies its own
    // limit to the sum of the parts.
    if (ninni) r = afterPart(d.NinniShoukyakuInput);
    r = Max0(r);
    double z = 0;
    if (zouka) z = zoukaEntered ? afterPart(d.ZoukaInput) : RoundSyoukyaku(CCalcNumber(d.ZoukaWriai) * r / 100);
    d.GensonTAtoFutuuShoukyakugaku = r + z;
    QV_CATCH("_CalcFutuuuShoukyakugaku_2174")
}

// One stretch covers the period, so the months depreciated are taken directly against the rate
// months, with no split around a date.
void CSisanCalc::_CalcFutuuuShoukyakugaku_2173(SISANDATA& d) {
    QV_TRY
    d.GensonKFutuuShoukyakugaku = 0;
    if (!StretchGate(DataCase(&d), DataKubun(&d, 0))) return;
    const double limit = Max0(d.Kisyuchoubokakaku - _GensonFloor(d, d.GensonKZanzonKeisan, true));
    if (d.ToukishoukyakugakuInputKubun == 1 && _IsKimatuKeisan(&d) == 1) {
        // The amount is stored without the limit; _CalcGensonKanendoDriver works out the entered
        // amount itself and caps it there.
        d.GensonKFutuuShoukyakugaku = _GensonEnteredAmount(d);
        return;
    }
    double q = d.NinniShoukyakuInputKubun == 1
                   ? d.NinniShoukyakuInput
                   : _GensonStretchAmount(d, kKanendo, d.ShoukyakuTukisuu, _GensonRateMonths());
    // The increase applies outside the five-year write-off. As a percentage it is taken of q, so
    // 10 on 40,000 adds 4,000, and the total is then held to the limit.
    if (IsKintou5NenKubunbetu(&d) == 0 && d.ZoukaJissiKubun == 1)
        q += RoundSyoukyaku(d.ZoukaInputKubun == 1 ? CCalcNumber(d.ZoukaInput) : CCalcNumber(d.ZoukaWriai) * q / 100);
    d.GensonKFutuuShoukyakugaku = std::min(Max0(q), limit);
    QV_CATCH("_CalcFutuuuShoukyakugaku_2173")
}
