// Fixed-asset calculator: the asset-retirement-obligation part (obligation, depreciation and monthly amounts).
#include "calc/SisanCalc.h"

#include "calc/GetugakuKeisanInfo.h"
#include "calc/KeihiAnbun.h"

namespace {

// Period dates are integers in year-month-day order, so plain comparison decides whether a period
// reaches the 2007 rules.
constexpr int32_t kRules2007 = 20070401;
constexpr const char* kCaseError = "データ分類の取得に失敗しました。";
// A yearly simulation ends through the rounding long before this; the bound
// only keeps the loop finite whatever the record holds.
constexpr int kMaxYears = 10000;

// The record's slots of three figures of the part.
double& Chouseimae(SISANDATA& d) { return d.JyokyosaimuKeisan2; }
// These helpers return references, so assigning through them writes into the record. This slot is
// filled by CalcJyosaiKaiteiSyutokukakaku and read when the calculation base is chosen.
double& Kaitei(SISANDATA& d) { return d.JyokyosaimuKeisan1; }
// Filled by _CalcJyosaiPart right after the calculated depreciation, and read by
// CalcJyosaiShoukyakuGendogaku.
double& SansyutuGoukei(SISANDATA& d) { return d.JyokyosaimuKeisan3; }

// Case 1 uses the Teiritu rate tables, case 2 the Teigaku tables, and case 3 spreads the cost over
// a life in months without a rate.
bool PartCase(int32_t c) { return c >= 1 && c <= 3; }
// States from 10000 count from the booking date, those from 20000 from the period start. 10011 and
// 20011 are missing on purpose of the test: such a part is retired without depreciation for the
// year.
bool DepreciatedState(int32_t s) { return s == 10000 || s == 10012 || s == 20000 || s == 20012; }
bool IsSeibutu(const SISANDATA& d) { return d.SisanSyuruiData != nullptr && d.SisanSyuruiData->SeibutuKubun == 1; }
double Max0(double v) { return v > 0 ? v : 0; }

// Rounds up, so that rate 167 over 7 months gives 98 and not 97. Zero or negative months give a
// rate of 0.
int32_t CeilRate(int32_t rate, int32_t m) {
    if (m <= 0) return 0;
    const int32_t x = rate * m;
    return x / 12 + (x % 12 != 0 ? 1 : 0);
}

// Both ends are included, and indexes outside the table are cut off rather than read.
double SumMonths(const GETUGAKUDATA& g, int32_t from, int32_t to) {
    double s = 0;
    for (int32_t m = from < 0 ? 0 : from; m <= to && m < CCalcMonthlySum::kMonths; ++m) s += g.Getugaku[m];
    return s;
}

// The calculation date of a calculator moved for a while (restored however
// the block is left).
class KeisanSiteibiScope {
public:
    // The old date is saved in the initialiser list, before the body overwrites it through the
    // reference. Copying is deleted because a second destructor would restore the date again.
    KeisanSiteibiScope(int32_t& date, int32_t moved) : m_date(date), m_saved(date) { date = moved; }
    ~KeisanSiteibiScope() { m_date = m_saved; }
    KeisanSiteibiScope(const KeisanSiteibiScope&) = delete;
    KeisanSiteibiScope& operator=(const KeisanSiteibiScope&) = delete;

private:
    // A reference to the calculator's own member, so the calculator must outlive the scope.
    int32_t& m_date;
    int32_t m_saved;
};

}  // namespace

// ---- Shared values ---------------------------------------------------------

double CSisanCalc::_JyosaiKisyu(SISANDATA& d) {
    // The value the part starts the period with: its acquisition cost when booked in kind 2, else
    // the opening book value. CalcJyosaiSyutokukakaku must have run first.
    return GetDataKubunKeijyou(&d) == 2 ? d.JyokyosaimuSyutokukakaku : d.JyokyosaimuKisyuchoubokakaku;
}

// The number of months a short-year rate is scaled to. CalcJyosaiShoukyakuritu and
// CalcJyosaiSansyutuShoukyakugaku both take it from here, so multiplying and dividing use the same
// figure.
int32_t CSisanCalc::_JyosaiRateMonths() const {
    if (m_nCalcKessannKubun == 1 || m_nCyukanCalcKubun == 2) return NendoData.ToukiTukisuu;
    return NendoData.CyuukanTukisuu;
}

int32_t CSisanCalc::IsKintou5NenTaishouJyosai(SISANDATA* data) {
    QV_TRY
    const SISANDATA& d = *data;
    const bool asset = (d.ShoukyakuHouhou == 1 || d.ShoukyakuHouhou == 2) && d.SisanSyuruiData != nullptr &&
                       d.SisanSyuruiData->BunriuKubun == 1 && !IsNew(d);
    const bool period = PeriodEnd() >= kRules2007 &&
                        (m_nCalcKessannKubun == 1 || (m_nCalcKessannKubun == 2 && CyuukanEnd() >= kRules2007));
    if (!asset || !period) return 0;
    // Equality counts as reached: at a cost of 1,000,000 the 5% figure is 50,000, so an opening
    // value of 50,000 qualifies and 50,001 does not. Both thresholds must be computed before this
    // is called.
    const double threshold = IsSeibutu(d) ? d.JyokyosaimuZanzonkagaku : d.JyokyosaimuSashihikikagaku5Per;
    return threshold >= _JyosaiKisyu(*data) ? 1 : 0;
    QV_CATCH("IsKintou5NenTaishouJyosai")
}

// ---- The obligation --------------------------------------------------------

void CSisanCalc::CalcJyosaiKingakuGenzaikati(SISANDATA& data) {
    QV_TRY
    SISANDATA& d = data;
    d.JyokyosaimuKingakuGenzaikati = 0;
    const int32_t n = d.JyokyosaimuTaiyouNennsuu;
    const int64_t w = d.JyokyosaimuWaribikiritu;  // the yearly rate is w / 1,000,000
    // Without an estimate, a discount rate or a life found in the tables there is nothing to
    // discount, and the present value stays 0.
    if (d.JyokyosaimuMitumorigaku == 0 || w == 0 || !IsJyosaiLifeInTables(d)) return;
    // The rounding mode comes from the record and is used both for the yearly steps and for the
    // final value.
    const int32_t mode = ChangeBcdMode(d.JyokyosaimuHasuu2Genzaikati);
    // One discount step over m months multiplies by 12,000,000 / (12,000,000 + m × w).
    auto factor = [w](int64_t m) { return CCalcNumber::Ratio(12000000, 12000000 + m * w); };
    // The lease-period method counts its life in months.
    const int32_t years = d.ShoukyakuHouhou == 5 ? n / 12 : n;
    // A life of 30 months under method 5 is 2 full years and 6 months. For the other methods the
    // life is in years and no months remain.
    const int32_t months = d.ShoukyakuHouhou == 5 ? n % 12 : 0;
    CCalcNumber v(d.JyokyosaimuMitumorigaku);
    // At a rate of 20,000 (2%) a year divides by 1.02: 1,040,400 becomes 1,020,000 and then
    // 1,000,000. The two ways agree here, but can differ by rounding when a year does not divide
    // evenly.
    if (d.JyokyosaimuHasuu1Genzaikati == 1) {
        // Each year discounts the value rounded at the end of the year before:
        // at most 100 steps, the life being one of the tables.
        const CCalcNumber year = factor(12);
        for (int32_t y = 0; y < years; ++y) v = CCalcNumber(RoundAmount(v * year, mode));
    } else {
        // The exact value of the years at once: only the last one is rounded.
        v = v * Power(factor(12), years);
    }
    // The leftover months are discounted in one simple step, not compounded: 6 months at 2% divide
    // by 1.01.
    if (months != 0) v = v * factor(months);
    d.JyokyosaimuKingakuGenzaikati = RoundAmount(v, mode);
    QV_CATCH("CalcJyosaiKingakuGenzaikati")
}

void CSisanCalc::CalcJyosaiRisokuHiyou(SISANDATA& data) {
    QV_TRY
    SISANDATA& d = data;
    d.JyokyosaimuRisokuHiyou = 0;
    // An entered interest amount replaces the computed one and is not capped at the estimate.
    if (d.JyokyosaimuRisokuhiyouInputKubun == 1) {
        d.JyokyosaimuRisokuHiyou = d.JyokyosaimuRisokuhiyouInput;
        return;
    }
    const int32_t u = CalcJyosaiSiyouTukisuu(d);
    const int32_t booked = d.JyokyosaimuKeijyouNengappi.YMD;
    double b;
    // Interest runs on the opening obligation, or on the newly booked one when the booking falls
    // in this period. A booking after the period end earns none. The present value has to be
    // computed before this step.
    if (booked < PeriodStart())
        b = d.JyokyosaimuKisyuSaimugaku;
    else if (booked > PeriodEnd())
        return;
    else
        b = d.JyokyosaimuKingakuInputKubun == 1 ? d.JyokyosaimuKingakuInput : d.JyokyosaimuKingakuGenzaikati;
    // The rate is in millionths. With rate 20,000, an obligation of 1,000,000, a 12-month period
    // and 6 months of use, the year's 20,000 becomes 10,000.
    const int32_t p = NendoData.ToukiTukisuu;
    const int32_t mode = ChangeBcdMode(d.JyokyosaimuHasuuRisoku);
    // A period without months earns no interest rather than a quotient by 0.
    const CCalcNumber x =
        p > 0 ? CCalcNumber(d.JyokyosaimuWaribikiritu) * b / 10000 / 100 * p / 12 * u / p : CCalcNumber();
    double interest = RoundAmount(x, mode);
    // The obligation may not grow past the estimate. At 995,000 with interest of 10,000 and an
    // estimate of 1,000,000, just 5,000 is taken; an obligation already above the estimate takes
    // 0.
    if (b + interest > d.JyokyosaimuMitumorigaku) interest = Max0(d.JyokyosaimuMitumorigaku - b);
    d.JyokyosaimuRisokuHiyou = interest;
    QV_CATCH("CalcJyosaiRisokuHiyou")
}

// Adds interest and the closing adjustment to the same starting obligation that the interest was
// computed on, so it has to follow CalcJyosaiRisokuHiyou.
void CSisanCalc::CalcJyosaiKimatuSaimugaku(SISANDATA& data) {
    SISANDATA& d = data;
    double b;
    if (d.JyokyosaimuKeijyouNengappi.YMD < PeriodStart())
        b = d.JyokyosaimuKisyuSaimugaku;
    else
        b = d.JyokyosaimuKingakuInputKubun == 1 ? d.JyokyosaimuKingakuInput : d.JyokyosaimuKingakuGenzaikati;
    const double i = d.JyokyosaimuRisokuhiyouInputKubun == 1 ? d.JyokyosaimuRisokuhiyouInput : d.JyokyosaimuRisokuHiyou;
    d.JyokyosaimuKimatuSaimugaku = b + i + d.JyokyosaimuKimatuTyouseigaku;
}

void CSisanCalc::CalcJyosaiRikousagaku(SISANDATA& data) {
    QV_TRY
    SISANDATA& d = data;
    d.JyokyosaimuRikousagaku = 0;
    if (d.JyokyakuKubun != 1) return;
    const int32_t kubun = DataKubun(&d, 0);
    // The difference arises in the four retirement states. It is positive when the closing
    // obligation exceeds the settlement cost: 1,000,000 against 900,000 gives 100,000. It may be
    // negative.
    if (kubun == 10011 || kubun == 10012 || kubun == 20011 || kubun == 20012)
        d.JyokyosaimuRikousagaku = d.JyokyosaimuKimatuSaimugaku - d.JyokyosaimuRikouhiyou;
    QV_CATCH("CalcJyosaiRikousagaku")
}

// ---- Acquisition cost, guarantee, revised cost, floors ---------------------

void CSisanCalc::CalcJyosaiSyutokukakaku(SISANDATA& data, int32_t dataCase) {
    QV_TRY
    SISANDATA& d = data;
    // Both cost fields receive the same value. They are cleared before the case check, so a
    // rejected case leaves no old cost behind.
    d.JyokyosaimuSyutokukakaku = d.JyokyosaimuSyutokukakaku2 = 0;
    if (!PartCase(dataCase)) throw MakeException(kCaseError);
    double v;
    // Order of precedence: an entered cost, then an entered obligation, then the computed present
    // value. Without entries, cost and obligation therefore start equal.
    if (d.JyokyosaimuSyutokukakakuInputKubun == 1)
        v = d.JyokyosaimuSyutokukakakuInput;
    else if (d.JyokyosaimuKingakuInputKubun == 1)
        v = d.JyokyosaimuKingakuInput;
    else
        v = d.JyokyosaimuKingakuGenzaikati;
    d.JyokyosaimuSyutokukakaku = d.JyokyosaimuSyutokukakaku2 = v;
    QV_CATCH("CalcJyosaiSyutokukakaku")
}

void CSisanCalc::CalcJyosaiChouseimaeShoukyakugaku(SISANDATA& data, int32_t dataCase) {
    SISANDATA& d = data;
    // The yearly amount before any switch to the revised rate. Later steps compare it with the
    // guarantee, and it is 0 outside dataCase 1 or for an old asset.
    Chouseimae(d) = 0;
    const int32_t life = d.JyokyosaimuTaiyouNennsuu;
    if (dataCase != 1 || !IsNew(d) || life < 1 || life > 100) return;
    const int32_t rate = GetTeirituShoukyakuritu(life, d.SyutokuNengappi, 0, 0);
    Chouseimae(d) = RoundSyoukyaku(CCalcNumber(rate) * _JyosaiKisyu(d) / 1000);
}

void CSisanCalc::CalcJyosaiShoukyakuHoshougaku(SISANDATA& data, int32_t dataCase) {
    SISANDATA& d = data;
    d.JyokyosaimuHoshougaku = 0;
    const int32_t life = d.JyokyosaimuTaiyouNennsuu;
    // A life of 1 or 2 keeps a guarantee of 0, which cannot exceed a yearly amount of 0 or more,
    // so the revised rate is not chosen for it.
    if (dataCase != 1 || !IsNew(d) || life < 3 || life > 100) return;
    const int32_t rate = GetHoshouritu(life, d.SyutokuNengappi, 0, 0);
    // Based on the acquisition cost, not the opening value, with the rate in hundred-thousandths:
    // 10000 on 1,000,000 gives 100,000.
    d.JyokyosaimuHoshougaku = RoundSyoukyaku(CCalcNumber(rate) * d.JyokyosaimuSyutokukakaku / 100000);
}

void CSisanCalc::CalcJyosaiKaiteiSyutokukakaku(SISANDATA& data, int32_t dataCase) {
    SISANDATA& d = data;
    Kaitei(d) = 0;
    // Where the revised cost has no meaning, an entered one is removed too, so it cannot come back
    // if the case changes later.
    if (dataCase != 1 || !IsNew(d)) {
        d.JyokyosaimuTeirituKintougakuKubun = 0;
        d.JyokyosaimuTeirituKintougakuInput = 0;
        return;
    }
    const int32_t life = d.JyokyosaimuTaiyouNennsuu;
    if (life < 1 || life > 100) return;
    if (d.JyokyosaimuTeirituKintougakuKubun == 1) {
        Kaitei(d) = d.JyokyosaimuTeirituKintougakuInput;
        return;
    }
    const int32_t booked = d.JyokyosaimuKeijyouNengappi.YMD;
    if (booked > PeriodEnd()) return;
    // The guarantee must be computed before this method. It is the level at which the simulation
    // stops.
    const double g = d.JyokyosaimuHoshougaku;
    double b = d.JyokyosaimuSyutokukakaku;
    if (booked < PeriodStart()) {
        b = d.JyokyosaimuKisyuchoubokakaku;
        // The book value is already below the guarantee, so the year of the switch cannot be found
        // by going forward and the slot stays 0.
        if (g > b) return;
    }
    const int32_t r = GetTeirituShoukyakuritu(life, d.SyutokuNengappi, 0, 0);
    auto yearly = [&](double base) { return RoundSyoukyaku(CCalcNumber(r) * base / 1000); };
    double a = yearly(b);
    // The switch falls in the current year, so its starting value is the revised cost.
    if (g > a) {
        Kaitei(d) = b;
        return;
    }
    if (a <= 1) return;
    // The first year: the months the part has to the period end, at the
    // rate of the period.
    const int32_t m = m_nCalcKessannKubun == 1 ? NendoData.ToukiTukisuu : NendoData.CyuukanTukisuu;
    // In an irregular year the rate is scaled to the period and rounded up: 400 over 6 months
    // becomes 200.
    const int32_t r1 = IsRegularYear() ? r : CeilRate(r, m);
    int32_t months;
    {
        // The months step writes its result into the record. The old months are kept and put back,
        // so that the simulation leaves that field as it found it.
        const int32_t saved = d.JyokyosaimuShoukyakuTukisuu;
        // The simulation needs the months up to the period end, even when the calculation date is
        // earlier. The block ends before the loop so that the date is restored at once.
        const KeisanSiteibiScope atEnd(m_nKeisanSiteibi, PeriodEnd());
        CalcJyosaiShoukyakuTukisuu(d);
        months = d.JyokyosaimuShoukyakuTukisuu;
        d.JyokyosaimuShoukyakuTukisuu = saved;
    }
    const int32_t p = NendoData.ToukiTukisuu;
    if (p > 0) b -= RoundSyoukyaku(CCalcNumber(r1) * b / 1000 * months / p);
    // The full years that follow while the yearly amount reaches the guarantee.
    a = yearly(b);
    // With rate 400, g 100,000 and b 600,000 after the first year, a is 240,000, then 144,000 at b
    // 360,000, then 86,400 at b 216,000. That is below g, so 216,000 is stored. Leaving through
    // the guard keeps the slot at 0.
    for (int year = 0; g <= a; ++year) {
        if (a <= 1 || year >= kMaxYears) return;
        b -= a;
        a = yearly(b);
    }
    Kaitei(d) = b;
}

void CSisanCalc::CalcJyosaiSashihikikagaku5Per(SISANDATA& data, int32_t dataCase) {
    QV_TRY
    SISANDATA& d = data;
    d.JyokyosaimuSashihikikagaku5Per = 0;
    if ((dataCase != 1 && dataCase != 2) || IsNew(d) || IsSeibutu(d)) return;
    // Before the 2007 rules apply the figure stays 0. An interim closing must also have its
    // interim end on or after that date.
    if (PeriodEnd() < kRules2007 || (m_nCalcKessannKubun == 2 && CyuukanEnd() < kRules2007)) return;
    d.JyokyosaimuSashihikikagaku5Per = RoundZanzon(CCalcNumber(d.JyokyosaimuSyutokukakaku) * 5 / 100);
    QV_CATCH("CalcJyosaiSashihikikagaku5Per")
}

void CSisanCalc::CalcJyosaiKanouGendogaku(SISANDATA& data, int32_t dataCase) {
    QV_TRY
    SISANDATA& d = data;
    d.JyokyosaimuShoukyakuKanouGendogaku = 0;
    // The floor that _GetJyosaiGendogaku returns for a new asset. This step sets it to 0, so such
    // a part can be depreciated down to nothing.
    d.JyokyosaimuShoukyakuKanouGendogaku2 = 0;
    if ((dataCase != 1 && dataCase != 2) || IsNew(d)) return;
    // The reverse of the period test for the 5% figure: for old assets this limit exists while the
    // rules are not yet reached, so a closing of kind 1 or 2 gets at most one of the two amounts.
    if (PeriodEnd() < kRules2007 || (m_nCalcKessannKubun == 2 && CyuukanEnd() < kRules2007))
        d.JyokyosaimuShoukyakuKanouGendogaku =
            RoundZanzon(CCalcNumber(d.ShoukyakukanouInputRitu) * d.JyokyosaimuSyutokukakaku / 100);
    QV_CATCH("CalcJyosaiKanouGendogaku")
}

void CSisanCalc::CalcJyosaiZanzon(SISANDATA& data, int32_t dataCase) {
    QV_TRY
    SISANDATA& d = data;
    d.JyokyosaimuZanzonkagaku = 0;
    // New assets and dataCase 3 have no residual value here, so an entered one is cleared along
    // with the result.
    if (IsNew(d) || dataCase == 3) {
        d.JyokyosaimuZanzonInputKubun = 0;
        d.JyokyosaimuZanzonInputKingaku = 0;
        return;
    }
    if (dataCase != 1 && dataCase != 2) return;
    // An entered residual value is capped at the cost. Otherwise cost minus residual could turn
    // negative in the calculation base.
    if (d.JyokyosaimuZanzonInputKubun == 1)
        d.JyokyosaimuZanzonkagaku = std::min(d.JyokyosaimuZanzonInputKingaku, d.JyokyosaimuSyutokukakaku2);
    else
        d.JyokyosaimuZanzonkagaku = RoundZanzon(CCalcNumber(d.ZanzonInputRitu) * d.JyokyosaimuSyutokukakaku / 100);
    QV_CATCH("CalcJyosaiZanzon")
}

// ---- Rate and months -------------------------------------------------------

void CSisanCalc::CalcJyosaiShoukyakuritu(SISANDATA& data) {
    QV_TRY
    SISANDATA& d = data;
    // Both names are references to record fields. A kansan left at 0 is still below 101, so
    // CalcJyosaiSansyutuShoukyakugaku then divides by the period's months.
    int32_t& rate = d.JyokyosaimuShoukyakuritu;
    int32_t& kansan = d.JyokyosaimuTekiyouTaiyouNennsuu;
    rate = kansan = 0;
    const int32_t life = d.JyokyosaimuTaiyouNennsuu;
    if (d.SisanSyuruiData == nullptr || life < 1 || life > 100) return;
    const int32_t dataCase = DataCase(&d);
    // Case 3 divides by its life in months and needs no rate.
    if (dataCase == 3) return;
    if (dataCase != 1 && dataCase != 2) throw MakeException(kCaseError);
    const bool fullYear = !IsShortYear();
    const int32_t m = _JyosaiRateMonths();
    if (!IsNew(d)) {
        // Old assets from a period that reaches the 2007 rules: none in the
        // five-year state or in a closing of another kind.
        if (PeriodEnd() >= kRules2007) {
            if (m_nCalcKessannKubun != 1 && m_nCalcKessannKubun != 2) return;
            const bool reached = m_nCalcKessannKubun == 1 || CyuukanEnd() >= kRules2007;
            // The five-year state divides by 60 months instead of using a rate, so both fields
            // stay 0.
            if (reached && IsKintou5NenTaishouJyosai(&d) == 1) return;
        }
    } else if (dataCase == 1 && d.JyokyosaimuHoshougaku > Chouseimae(d)) {
        // Once the guarantee exceeds the unadjusted amount, the revised rate applies.
        // CalcJyosaiKeisanKisogaku makes the same comparison to choose the revised cost, and the
        // two must switch together.
        const int32_t revised = GetKaiteiShoukyakuritu(life, d.SyutokuNengappi, 0, 0);
        if (fullYear) {
            kansan = life;
            rate = revised;
        } else {
            rate = CeilRate(revised, m);
        }
        return;
    }
    int32_t table;
    if (dataCase == 1)
        table = IsNew(d) ? GetTeirituShoukyakuritu(life, d.SyutokuNengappi, 0, 0) : GetKyuuTeirituShoukyakuritu(life);
    else
        table = IsNew(d) ? GetTeigakuShoukyakuritu(life) : GetKyuuTeigakuShoukyakuritu(life);
    if (fullYear) {
        kansan = life;
        rate = table;
    } else if (dataCase == 2 || IsNew(d)) {
        // A short year scales the table rate by months, rounded up. The old declining balance is
        // treated differently in the branch below.
        rate = CeilRate(table, m);
    } else if (m > 0) {
        // The old declining balance in a short period: the rate of the life
        // stretched to whole years.
        kansan = life * 12 / m;
        rate = GetKyuuTeirituShoukyakuritu(kansan >= 101 ? life : kansan);
    }
    QV_CATCH("CalcJyosaiShoukyakuritu")
}

int32_t CSisanCalc::CalcJyosaiSiyouTukisuu(SISANDATA& data) {
    QV_TRY
    SISANDATA& d = data;
    // These months drive the interest and the scaling of entered depreciation. Unlike the
    // depreciation months, they also count in states 10011 and 20011, up to the retirement date.
    if (!PartCase(DataCase(&d))) return 0;
    const int32_t booked = d.JyokyosaimuKeijyouNengappi.YMD;
    switch (DataKubunJyosai(&d)) {
    case 10000: return CalcKikanTukisuu(booked, m_nKeisanSiteibi, 99);
    case 10011:
    case 10012: return CalcKikanTukisuu(booked, d.JyokyakuNengappi.YMD, 99);
    case 20000: return CalcKikanTukisuu(PeriodStart(), m_nKeisanSiteibi, 99);
    case 20011:
    case 20012: return CalcKikanTukisuu(PeriodStart(), d.JyokyakuNengappi.YMD, 99);
    default: return 0;
    }
    QV_CATCH("CalcSiyouTukisuu")
}

void CSisanCalc::CalcJyosaiShoukyakuTukisuu(SISANDATA& data) {
    QV_TRY
    SISANDATA& d = data;
    d.JyokyosaimuShoukyakuTukisuu = 0;
    const int32_t dataCase = DataCase(&d);
    // Upper limit for the months: those from the period start to the calculation date, or for case
    // 3 the whole life, which is in months there.
    int32_t cap;
    if (dataCase == 1 || dataCase == 2)
        cap = CalcKikanTukisuu(PeriodStart(), m_nKeisanSiteibi, 99);
    else if (dataCase == 3)
        cap = d.JyokyosaimuTaiyouNennsuu;
    else
        return;
    const int32_t booked = d.JyokyosaimuKeijyouNengappi.YMD;
    int32_t from, to;
    switch (DataKubunJyosai(&d)) {
    case 10000:
        from = booked;
        to = m_nKeisanSiteibi;
        break;
    case 10012:
        from = booked;
        to = d.JyokyakuNengappi.YMD;
        break;
    case 20000:
        from = PeriodStart();
        to = m_nKeisanSiteibi;
        break;
    case 20012:
        from = PeriodStart();
        to = d.JyokyakuNengappi.YMD;
        break;
    // States without depreciation, 10011 and 20011 among them, leave with the months at 0.
    default: return;
    }
    const int32_t n =
        d.YuukyuuToukiShoukyakuGakuKeijyou == 0 ? CalcYuukyuuKadouTukisuu(from, to, d) : CalcKikanTukisuu(from, to, 99);
    // The cap matters when the booking date lies before the period start, where the count would
    // otherwise run past this period.
    d.JyokyosaimuShoukyakuTukisuu = std::min(n, cap);
    QV_CATCH("CalcJyosaiShoukyakuTukisuu")
}

// ---- Base, floor and depreciation ------------------------------------------

void CSisanCalc::CalcJyosaiKeisanKisogaku(SISANDATA& data) {
    QV_TRY
    SISANDATA& d = data;
    d.JyokyosaimuKeisanKisogaku = 0;
    const int32_t dataCase = DataCase(&d);
    const double o = _JyosaiKisyu(d);
    const double zanzon = d.JyokyosaimuZanzonkagaku;
    // The base of the five-year write-off is the same figure that IsKintou5NenTaishouJyosai used
    // as its threshold.
    const double fiveYear = IsSeibutu(d) ? zanzon : d.JyokyosaimuSashihikikagaku5Per;
    const double henkou = d.JyokyosaimuHenkouKisyuchoubokakaku;
    double v = 0;
    switch (dataCase) {
    case 1:
        // A new asset changes to the revised cost exactly when the guarantee exceeds the
        // unadjusted amount; until then it depreciates its value at the start of the period.
        if (IsNew(d))
            v = d.JyokyosaimuHoshougaku > Chouseimae(d) ? Kaitei(d) : o;
        else
            v = IsKintou5NenTaishouJyosai(&d) == 1 ? fiveYear : o;
        break;
    // Old assets take the residual value off the base. After a method change with an opening value
    // not above the residual, 5% of cost is taken off instead: 80,000 against a residual of
    // 100,000 at cost 1,000,000 leaves 30,000.
    case 2:
        if (IsNew(d))
            v = d.ShoukyakuHouhouHenkouKubun == 1 ? henkou : d.JyokyosaimuSyutokukakaku;
        else if (IsKintou5NenTaishouJyosai(&d) == 1)
            v = fiveYear;
        else if (d.ShoukyakuHouhouHenkouKubun != 1)
            v = d.JyokyosaimuSyutokukakaku - zanzon;
        else if (henkou > zanzon)
            v = henkou - zanzon;
        else
            v = henkou - RoundZanzon(CCalcNumber(d.JyokyosaimuSyutokukakaku2) * 5 / 100);
        break;
    case 3: v = d.JyokyosaimuSyutokukakaku; break;
    default: throw MakeException(kCaseError);
    }
    d.JyokyosaimuKeisanKisogaku = Max0(v);
    QV_CATCH("CalcJyosaiKeisanKisogaku")
}

// Gives the book value below which depreciation may not take the part. The computed, the entered
// and the standard monthly amounts all use it, so a change here affects all three.
double CSisanCalc::_GetJyosaiGendogaku(SISANDATA& data) {
    SISANDATA& d = data;
    switch (DataCase(&d)) {
    case 1:
    case 2:
        if (IsNew(d)) return d.JyokyosaimuShoukyakuKanouGendogaku2;
        if (PeriodStart() < kRules2007 || ClosingDate() < kRules2007) return 0;
        // In the five-year state the 5% floor is lifted, since that write-off consumes the very
        // amount left at the floor.
        if (IsKintou5NenTaishouJyosai(&d) == 1) return 0;
        return IsSeibutu(d) ? d.JyokyosaimuZanzonkagaku : d.JyokyosaimuSashihikikagaku5Per;
    case 3: return d.JyokyosaimuZanzonkagaku;
    default: return 0;
    }
}

void CSisanCalc::CalcJyosaiSansyutuShoukyakugaku(SISANDATA& data) {
    QV_TRY
    SISANDATA& d = data;
    d.JyokyosaimuSansyutuShoukyakugaku = 0;
    if (!DepreciatedState(DataKubunJyosai(&d))) return;
    const int32_t t = d.JyokyosaimuShoukyakuTukisuu;
    const double k = d.JyokyosaimuKeisanKisogaku;
    const double o = _JyosaiKisyu(d);
    CCalcNumber a;
    switch (DataCase(&d)) {
    case 1:
    case 2: {
        const int32_t m = _JyosaiRateMonths();
        // Without period months there is nothing to divide by, so the amount stays 0.
        if (m == 0) break;
        if (IsKintou5NenTaishouJyosai(&d) == 1) {
            // A sixtieth of the base for each month: 12 months on 50,000 give 10,000.
            a = CCalcNumber(t) * k / 60;
            break;
        }
        // An old part at its 5% figure takes nothing in the year the 2007
        // rules begin; in any other year it takes the ordinary computation.
        if (!IsNew(d) && o <= d.JyokyosaimuSashihikikagaku5Per && PeriodStart() < kRules2007 &&
            PeriodEnd() >= kRules2007)
            break;
        const CCalcNumber x = CCalcNumber(d.JyokyosaimuShoukyakuritu) * k * t / 1000;
        // Rate 250 on 1,000,000 for 6 months of a 12-month period gives 125,000. A stretched life
        // of 101 or more kept the full yearly rate, so the divisor is 12 there instead of the
        // period's months.
        a = d.JyokyosaimuTekiyouTaiyouNennsuu < 101 ? x / m : x / 12;
        break;
    }
    case 3:
        if (d.JyokyosaimuTaiyouNennsuu > 0) a = CCalcNumber(t) * k / d.JyokyosaimuTaiyouNennsuu;
        break;
    default: throw MakeException(kCaseError);
    }
    // The amount is cut to what remains above the floor: from 120,000 with a floor of 50,000 at
    // most 70,000 can be taken. A negative room gives 0.
    const double room = o - _GetJyosaiGendogaku(d);
    d.JyokyosaimuSansyutuShoukyakugaku = Max0(std::min(RoundSyoukyaku(a), room));
    QV_CATCH("CalcJyosaiSansyutuShoukyakugaku")
}

void CSisanCalc::CalcJyosaiShoukyakuGendogaku(SISANDATA& data) {
    QV_TRY
    SISANDATA& d = data;
    d.JyokyosaimuShoukyakuGendogaku = 0;
    const int32_t kubun = DataKubunJyosai(&d);
    // Reads the slot that _CalcJyosaiPart fills just before this call; called alone, it would
    // return whatever the slot held. State 0 also passes, although it has no depreciation.
    if (PartCase(DataCase(&d)) && (kubun == 0 || DepreciatedState(kubun)))
        d.JyokyosaimuShoukyakuGendogaku = SansyutuGoukei(d);
    QV_CATCH("CalcJyosaiShoukyakuGendogaku")
}

void CSisanCalc::CalcJyosaiToukiShoukyakugaku(SISANDATA& data) {
    QV_TRY
    SISANDATA& d = data;
    d.JyokyosaimuToukiShoukyakugaku = 0;
    // An entered amount is deleted when the record has no usable case, not merely ignored.
    if (!PartCase(DataCase(&d))) {
        d.JyokyosaimuToukishoukyakugakuInputKubun = 0;
        d.JyokyosaimuToukishoukyakugakuInput = 0;
        return;
    }
    const int32_t kubun = DataKubunJyosai(&d);
    if (!DepreciatedState(kubun)) return;
    // Computed before the entered amount is looked at, because both ways of getting the result are
    // limited by it.
    const double room = Max0(_JyosaiKisyu(d) - _GetJyosaiGendogaku(d));
    if (d.JyokyosaimuToukishoukyakugakuInputKubun == 1) {
        // An entered amount holds at the closing date of its closing kind;
        // on another date the computed amount stands in for it (the flag stays).
        const int32_t s = GetSyoriJyoutai(&d, m_nKeisanSiteibi, PeriodStart(), PeriodEnd(), m_nCalcKessannKubun, 1);
        // State 9 accepts the entry at the period end and state 10 at the interim end. Any other
        // state accepts it on every date.
        const bool holds = (s != 9 && s != 10) || (s == 9 && m_nKeisanSiteibi == PeriodEnd()) ||
                           (s == 10 && m_nKeisanSiteibi == CyuukanEnd());
        if (holds) {
            double x = d.JyokyosaimuToukishoukyakugakuInput;
            const int32_t u = CalcJyosaiSiyouTukisuu(d);
            const int32_t n = GetKikanTukisuuBySyori(s, &d, PeriodStart(), PeriodEnd(), CyuukanEnd(), 1);
            // An entry made for n months is scaled to the months really used: 120,000 for 12
            // months with 6 used becomes 60,000. With n at 0 the amount is 0.
            if (u != n) x = n > 0 ? RoundSyoukyaku(CCalcNumber(u) * x / n) : 0;
            // An entered amount never takes the part below its floor.
            if (x >= room) x = room;
            d.JyokyosaimuToukiShoukyakugaku = Max0(x);
            return;
        }
    }
    // Reached without an entry, or with one that does not hold on this date. The limit stands in
    // as the depreciation, kept between 0 and the room.
    d.JyokyosaimuToukiShoukyakugaku = std::min(Max0(d.JyokyosaimuShoukyakuGendogaku), room);
    QV_CATCH("CalcJyosaiToukiShoukyakugaku")
}

// ---- Book values and movements ---------------------------------------------

void CSisanCalc::CalcJyosaiKimatuChouboKagaku(SISANDATA& data) {
    QV_TRY
    SISANDATA& d = data;
    d.JyokyosaimuKimatuChoubokakaku = 0;
    const int32_t kubun = DataKubunJyosai(&d);
    // A part retired in the period has no closing book value, so its states leave 0 here and
    // appear in the decrease instead.
    if (PartCase(DataCase(&d)) && (kubun == 10000 || kubun == 20000))
        d.JyokyosaimuKimatuChoubokakaku = _JyosaiKisyu(d) - d.JyokyosaimuToukiShoukyakugaku + d.JyokyosaimuKimatuKeisan;
    QV_CATCH("CalcJyosaiKimatuChouboKagaku")
}

void CSisanCalc::CalcJyosaiToukiZoukaGaku(SISANDATA& data) {
    QV_TRY
    data.JyokyosaimuToukiZoukaGaku = GetDataKubunKeijyou(&data) == 2 ? data.JyokyosaimuSyutokukakaku : 0;
    QV_CATCH("CalcJyosaiToukiZoukaGaku")
}

void CSisanCalc::CalcJyosaiToukiGenshouGaku(SISANDATA& data) {
    QV_TRY
    SISANDATA& d = data;
    d.JyokyosaimuToukiGenshouGaku = 0;
    if (!PartCase(DataCase(&d))) return;
    double v = 0;
    // The decrease is the value still on the books at retirement. In the two depreciated states
    // this year's depreciation is taken off first, so that step has to run before this one.
    switch (DataKubunJyosai(&d)) {
    case 10011: v = d.JyokyosaimuSyutokukakaku; break;
    case 10012: v = d.JyokyosaimuSyutokukakaku - d.JyokyosaimuToukiShoukyakugaku; break;
    case 20011: v = d.JyokyosaimuKisyuchoubokakaku; break;
    case 20012: v = d.JyokyosaimuKisyuchoubokakaku - d.JyokyosaimuToukiShoukyakugaku; break;
    default: break;
    }
    d.JyokyosaimuToukiGenshouGaku = Max0(v);
    QV_CATCH("CalcJyosaiToukiGenshouGaku")
}

void CSisanCalc::CalcJyosaiShoukyakuRuikeiGaku(SISANDATA& data) {
    QV_TRY
    SISANDATA& d = data;
    d.JyokyosaimuShoukyakuRuikeiGaku = 0;
    if (!PartCase(DataCase(&d))) return;
    switch (DataKubunJyosai(&d)) {
    case 10000:
    case 10011:
    case 10012:
    case 20000:
    case 20011:
    case 20012:
    case 20020:
        // What is neither left on the books nor removed has been depreciated. At cost 1,000,000, a
        // closing value of 875,000 gives 125,000, and so does a retirement with a decrease of
        // 875,000. Both figures must be computed before this.
        d.JyokyosaimuShoukyakuRuikeiGaku =
            Max0(d.JyokyosaimuSyutokukakaku - d.JyokyosaimuKimatuChoubokakaku - d.JyokyosaimuToukiGenshouGaku);
        break;
    default: break;
    }
    QV_CATCH("CalcJyosaiShoukyakuRuikeiGaku")
}

void CSisanCalc::CalcJyosaiKeihiAnbun(SISANDATA* data) {
    QV_TRY
    if (data == nullptr) throw MakeException("SISANDATA POINTER NULL");
    SISANDATA& d = *data;
    // The part takes over the expense shares of its asset, each cut by LeftMB with length 10.
    // Whatever share texts the part held are overwritten.
    auto copy = [&](CQVText& to, const CQVText& from) { to = m_Uty.LeftMB(from.str(), 10, 1); };
    copy(d.JyokyosaimuHanbaikanrihiBunsi, d.HanbaikanrihiBunsi);
    copy(d.JyokyosaimuHanbaikanrihiBunbo, d.HanbaikanrihiBunbo);
    copy(d.JyokyosaimuSeizouhiBunsi, d.SeizougenkaBunsi);
    copy(d.JyokyosaimuSeizouhiBunbo, d.SeizougenkaBunbo);
    copy(d.JyokyosaimuEigyougaihiyouBunsi, d.EigyougaihiyouBunsi);
    copy(d.JyokyosaimuEigyougaihiyouBunbo, d.EigyougaihiyouBunbo);
    // Holds pointers into the record's texts, not copies, so those fields must not change until
    // CalcKeihiAnbunGaku has returned.
    const KEIHIANBUNTEXTS texts{{d.JyokyosaimuHanbaikanrihiBunsi.c_str(), d.JyokyosaimuHanbaikanrihiBunbo.c_str(),
                                 d.JyokyosaimuSeizouhiBunsi.c_str(), d.JyokyosaimuSeizouhiBunbo.c_str(),
                                 d.JyokyosaimuEigyougaihiyouBunsi.c_str(), d.JyokyosaimuEigyougaihiyouBunbo.c_str()}};
    const KEIHIANBUNGAKU parts = CalcKeihiAnbunGaku(texts, d.JyokyosaimuToukiShoukyakugaku);
    d.JyokyosaimuHanbaikanrihiKeisan = parts.Hanbaikanrihi;
    d.JyokyosaimuSeizouhiKeisan = parts.Seizouhi;
    d.JyokyosaimuEigyougaihiyouKeisan = parts.Eigyougaihiyou;
    QV_CATCH("CalcJyosaiKeihiAnbun")
}

// ---- The driver's step -----------------------------------------------------

void CSisanCalc::_CalcJyosaiPart(SISANDATA& d, int32_t dataCase) {
    // Without the flag just the monthly table is emptied; the other figures of the part keep their
    // values.
    if (d.JyokyosaimuKeijyouFlag != 1) {
        d.JyosaiGetugakuData = GETUGAKUDATA{};
        return;
    }
    CheckYMDKeijyou(&d);
    // The adjustment is copied here for CalcJyosaiKimatuChouboKagaku, which adds it to the closing
    // book value.
    d.JyokyosaimuKimatuKeisan = d.JyokyosaimuKimatuTyouseigaku;
    // Unless a life was entered for the part, it follows the asset's. This comes before the
    // present value, which already discounts over that life.
    if (d.JyokyosaimuTaiyouNennsuuInputKubun == 0) d.JyokyosaimuTaiyouNennsuu = d.TaiyouNennsuu;
    // The order matters from here on: the obligation supplies the cost, the cost supplies
    // guarantee and floors, these choose rate and base, and then come depreciation and book
    // values. Moving a step up would make it read figures of an earlier run.
    CalcJyosaiKingakuGenzaikati(d);
    CalcJyosaiRisokuHiyou(d);
    CalcJyosaiKimatuSaimugaku(d);
    CalcJyosaiRikousagaku(d);
    CalcJyosaiSyutokukakaku(d, dataCase);
    CalcJyosaiChouseimaeShoukyakugaku(d, dataCase);
    CalcJyosaiShoukyakuHoshougaku(d, dataCase);
    CalcJyosaiKaiteiSyutokukakaku(d, dataCase);
    CalcJyosaiSashihikikagaku5Per(d, dataCase);
    CalcJyosaiKanouGendogaku(d, dataCase);
    CalcJyosaiZanzon(d, dataCase);
    CalcJyosaiShoukyakuritu(d);
    CalcJyosaiShoukyakuTukisuu(d);
    CalcJyosaiKeisanKisogaku(d);
    CalcJyosaiSansyutuShoukyakugaku(d);
    // Must stand between these two calls, because the limit is taken from this slot and not from
    // the calculated amount.
    SansyutuGoukei(d) = d.JyokyosaimuSansyutuShoukyakugaku;
    CalcJyosaiShoukyakuGendogaku(d);
    CalcJyosaiToukiShoukyakugaku(d);
    CalcJyosaiKimatuChouboKagaku(d);
    CalcJyosaiToukiZoukaGaku(d);
    CalcJyosaiToukiGenshouGaku(d);
    CalcJyosaiShoukyakuRuikeiGaku(d);
    CalcJyosaiKeihiAnbun(&d);
    // CalcJyosaiGetugaku sets the flag to 1 while it works, so a run on a record with the flag set
    // does not start the monthly calculation again.
    if (d.GetugakuKeisanFlag == 0) CalcJyosaiGetugaku(&d);
}

// ---- Monthly amounts -------------------------------------------------------

void CSisanCalc::CalcJyosaiGetugaku(SISANDATA* data) {
    QV_TRY
    SISANDATA& r = *data;
    r.GetugakuKeisanFlag = 1;
    GETUGAKUWORK work;
    const int32_t booked = r.JyokyosaimuKeijyouNengappi.YMD;
    bool ok = _StartGetugaku(data, work, booked);
    // The calculator is dereferenced before ok is tested, so _StartGetugaku has to set pCalc even
    // when it reports failure.
    CSisanCalc& c2 = *work.info.pCalc;
    SISANDATA& w = work.work;
    // The error check runs on the work record, and just after a successful start. A part booked
    // after the calculation date has no months to spread.
    ok = ok && c2.JyosaiErrorCheck(&w) == 0 && booked <= m_nKeisanSiteibi;
    // The flag has to be reset on this exit as well, or later runs would skip the monthly step for
    // this record.
    if (!ok) {
        r.JyosaiGetugakuData = GETUGAKUDATA{};
        r.GetugakuKeisanFlag = 0;
        return;
    }
    GETUGAKUKEISANINFO& info = work.info;
    CCalcMonthlySum& table = work.table;
    const int32_t f = info.nFirst;
    const int32_t k = info.nKeisan;
    // The month that takes the difference of entered depreciation months:
    // the disposal month (but under method 1), or the last month at the year end.
    int32_t target = -1;
    const int32_t dj = table.GetKeisanTukiIndex(booked, w.JyokyakuNengappi.YMD);
    if (w.JyokyakuKubun == 1 && f <= dj && dj <= k && w.JyokyakuKeisanhouhou != 1) target = dj;
    if (target == -1 && k == work.nYearEnd) target = info.nKimatu;
    GETUGAKUDATA result{};
    switch (_GetJyosaiGetugakuKeisanKubun(&w)) {
    case 2: result = _CalcJyosaiGetugakuIkkatu(info); break;
    case 3: {
        // Entered depreciation months of the asset: the spread without them,
        // and the difference to the year's amount.
        const double total = w.JyokyosaimuToukiShoukyakugaku;
        // The total was saved above because CalcAll recomputes the work record without the entered
        // months and overwrites it. Swapping these steps would lose the amount the months must add
        // up to.
        _ClearGetugakuInput(&w);
        c2.CalcAll(&w);
        result = _CalcJyosaiGetugakuTuujou(info, 1);
        const bool spread = Profile().TokubetuShoukyakuKeijyouMonth != 0 && _IsZenTukiYuukyuu(data) <= 0;
        if (f <= target && target <= k && !spread) {
            // The months keep their regular amounts and the rest is recorded apart: a total of
            // 120,000 against months summing to 110,000 gives a Sagaku of 10,000.
            result.Goukei = total;
            result.Sagaku = total - SumMonths(result, f, k);
        }
        break;
    }
    default: result = _CalcJyosaiGetugakuTuujou(info, 1); break;
    }
    r.JyosaiGetugakuData = result;
    r.GetugakuKeisanFlag = 0;
    QV_CATCH("CalcJyosaiGetugaku")
}

GETUGAKUDATA CSisanCalc::_CalcJyosaiGetugakuTuujou(GETUGAKUKEISANINFO& info, int32_t applyRate) {
    // The monthly report of the interest cost instead of the depreciation.
    const GETUGAKUPART part{false, Profile().GetugakuInfo.JyokyoSaimuKubun == 4};
    return _GetugakuTuujouDriver(info, part, applyRate);
}

// Passes false for both settings, so the switch to interest cost made in the method above does not
// apply to the lump calculation.
GETUGAKUDATA CSisanCalc::_CalcJyosaiGetugakuIkkatu(GETUGAKUKEISANINFO& info) {
    return _GetugakuIkkatuDriver(info, GETUGAKUPART{false, false});
}

double CSisanCalc::CalcJyosaiHyoujyunnGetugaku(SISANDATA* data) {
    QV_TRY
    SISANDATA& d = *data;
    const int32_t dataCase = DataCase(data);
    if (!PartCase(dataCase)) return 0;
    const int32_t kubun = DataKubunJyosai(data);
    // Only parts carried over from an earlier period qualify, as the calculation starts from the
    // opening book value.
    if (kubun != 20000 && kubun != 20011 && kubun != 20012) return 0;
    const double floor = _GetJyosaiGendogaku(d);
    const double kisyu = d.JyokyosaimuKisyuchoubokakaku;
    if (floor >= kisyu || d.JyokyosaimuToukishoukyakugakuInputKubun == 1) return 0;
    // A result is needed just for the year in which depreciation reaches the floor. While the
    // value stays above it, 0 is returned.
    if (kisyu - d.JyokyosaimuToukiShoukyakugaku > floor) return 0;
    const bool idleBooked = d.YuukyuuToukiShoukyakuGakuKeijyou != 0;
    const int32_t c = idleBooked ? CalcKikanTukisuu(PeriodStart(), PeriodEnd(), Profile().TukisuuKeisanKubun_Chouhyou)
                                 : CalcYuukyuuKadouTukisuu(PeriodStart(), PeriodEnd(), d);
    const int32_t p = NendoData.ToukiTukisuu;
    const double base = d.JyokyosaimuKeisanKisogaku;
    CCalcNumber x;
    if (dataCase == 3) {
        if (d.JyokyosaimuTaiyouNennsuu > 0) x = CCalcNumber(base) / d.JyokyosaimuTaiyouNennsuu;
    } else if (IsKintou5NenTaishouJyosai(data) == 1) {
        x = CCalcNumber(base) / 60;
    } else if (c > 0) {
        const CCalcNumber yearly = CCalcNumber(d.JyokyosaimuShoukyakuritu) * base / 1000;
        // Here c cancels out: a yearly 120,000 over p = 12 at a ratio of 100 gives 10,000 whether
        // c is 6 or 12. In the other branch the yearly amount is divided by c itself.
        if (!idleBooked)
            x = p > 0 ? CCalcNumber(c) * yearly / p * d.ShoukyakuJishiritu / 100 / c : CCalcNumber();
        else
            x = CCalcNumber(d.ShoukyakuJishiritu) * yearly / 100 / c;
    }
    // Zero and negative values are returned as 0 without being rounded.
    return x.Sign() > 0 ? RoundAmount(x, 256) : 0;
    QV_CATCH("CalcJyosaiHyoujyunnGetugaku")
}
