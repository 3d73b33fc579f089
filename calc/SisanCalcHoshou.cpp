// Fixed-asset calculator: depreciation before adjustment, guarantee amount, revised acquisition amount, reserve-type
// limit.
#include "calc/SisanCalc.h"

namespace {

// Compared as a whole with KyouyouNengappi.YMD. A record that carries exactly this value takes the
// accounting acquisition cost as its base, because no opening book value is looked up for it.
constexpr int32_t kNoKyouyou = 29991231;

// When this holds, the methods below work from the HouhouhenkouKisyuboka figures instead of the
// acquisition figures. The guarantee and the yearly amount must agree on this test, since they are
// compared with each other later.
bool Changed(const SISANDATA& d) {
    return d.TaiyouNennsuuHenkouKubun == 1 || (d.KeikasotiKubun == 1 && d.Keikasoti == 2);
}

// Scales a yearly rate to m months and rounds any fraction up. Rate 167 over 7 months gives 1169 /
// 12 = 97 remainder 5, so 98; rate 250 over 6 months divides evenly and stays 125.
int32_t CeilRate(int32_t rate, int32_t m) {
    const int32_t x = rate * m;
    return x / 12 + (x % 12 != 0 ? 1 : 0);
}

// A yearly simulation never needs more steps; the guard only bounds a loop
// that the rounding already ends.
constexpr int kMaxYears = 10000;

}  // namespace

void CSisanCalc::CalcChouseimaeShoukyakugaku(SISANDATA& data, int32_t dataCase) {
    QV_TRY
    SISANDATA& d = data;
    // Cleared first, so that every early return below leaves 0 rather than the figure of an
    // earlier calculation.
    d.ChouseimaeShoukyakugaku = 0;
    if ((d.TaiyouNennsuuHenkouKubun == 1 && d.HoshougakuUnderKubun == 1) || dataCase != 1 || !IsNew(d) ||
        d.TaiyouNennsuu < 1 || d.TaiyouNennsuu > 100)
        return;
    const bool aligned = IsTaxAligned();
    double base;
    // Kind 17 chooses between entered, changed and acquisition figures; other records start from
    // the opening book value. With HojinKojinKubun 2 the Changed test is skipped, and neither of
    // its two bases goes through Adjusted.
    if (GetDataKubunKyouyou(&d) == 17) {
        if (Profile().HojinKojinKubun == 2)
            base = d.KisyuchoubokakakuInputKubun == 1 ? d.KisyuchoubokakakuKyouyou : d.KaiteiSyutokugaku;
        else if (Changed(d))
            base = d.HouhouhenkouKisyuboka;
        else if (d.KisyuchoubokakakuInputKubun == 1)
            base = aligned ? Adjusted(d, d.KisyuchoubokakakuKyouyou) : d.KisyuchoubokakakuKyouyou;
        else
            base = d.KaiteiSyutokugaku;
    } else if (d.KyouyouNengappi.YMD == kNoKyouyou) {
        base = d.SyutokukakakuKaikei;
    } else {
        base = aligned ? Adjusted(d, d.Kisyuchoubokakaku) : d.Kisyuchoubokakaku;
    }
    const int32_t rate = GetTeirituShoukyakuritu(d.TaiyouNennsuu, d.SyutokuNengappi, d.KeikasotiKubun, d.Keikasoti);
    // The rate is in thousandths: 250 on a base of 1,000,000 gives 250,000. The product stays a
    // CCalcNumber until RoundSyoukyaku, so rounding happens once, at the end.
    d.ChouseimaeShoukyakugaku = RoundSyoukyaku(CCalcNumber(rate) * base / 1000);
    QV_CATCH("CalcChouseimaeShoukyakugaku")
}

// The compression-entry counterpart, with its own under-guarantee flag and result field. For kind
// 17 an entered opening value is tested before Changed, the reverse of the order above, and
// Adjusted is not applied to any base.
void CSisanCalc::CalcChouseimaeShoukyakugakuAsyuku(SISANDATA& data, int32_t dataCase) {
    QV_TRY
    SISANDATA& d = data;
    d.ChouseimaeShoukyakugakuAsyuku = 0;
    if ((d.TaiyouNennsuuHenkouKubun == 1 && d.HoshougakuUnderKubun_Asyuku == 1) || dataCase != 1 || !IsNew(d) ||
        d.TaiyouNennsuu < 1 || d.TaiyouNennsuu > 100)
        return;
    // Kinds below 2 have no separate compression figures, so the result stays 0.
    if (_AsyukuKind(d) < 2) return;
    double base;
    if (GetDataKubunKyouyou(&d) == 17) {
        if (d.KisyuchoubokakakuInputKubun == 1)
            base = d.KisyuchoubokakakuKyouyou;
        else if (Changed(d))
            base = d.HouhouhenkouKisyuboka_Asyuku;
        else
            base = d.AssyukumaeSyutokukakaku;
    } else {
        base = d.Kisyuchoubokakaku;
    }
    const int32_t rate = GetTeirituShoukyakuritu(d.TaiyouNennsuu, d.SyutokuNengappi, d.KeikasotiKubun, d.Keikasoti);
    d.ChouseimaeShoukyakugakuAsyuku = RoundSyoukyaku(CCalcNumber(rate) * base / 1000);
    QV_CATCH("CalcChouseimaeShoukyakugakuAsyuku")
}

// The guarantee is a rate in hundred-thousandths of the acquisition figure: 10000 on 1,000,000
// gives 100,000. Run it before _CalcKaitei, which reads the stored result.
void CSisanCalc::CalcShoukyakuHoshougaku(SISANDATA& data, int32_t dataCase) {
    QV_TRY
    SISANDATA& d = data;
    d.ShoukyakuHoshougaku = 0;
    // Lives start at 3 here but at 1 for the yearly amount. A life of 1 or 2 therefore keeps a
    // guarantee of 0.
    if (dataCase != 1 || !IsNew(d) || (d.TaiyouNennsuuHenkouKubun == 1 && d.HoshougakuUnderKubun == 1) ||
        d.TaiyouNennsuu < 3 || d.TaiyouNennsuu > 100)
        return;
    const int32_t h = GetHoshouritu(d.TaiyouNennsuu, d.SyutokuNengappi, d.KeikasotiKubun, d.Keikasoti);
    const double base = Changed(d) ? d.HouhouhenkouKisyuboka : d.KaiteiSyutokugaku;
    d.ShoukyakuHoshougaku = RoundSyoukyaku(CCalcNumber(h) * base / 100000);
    QV_CATCH("CalcShoukyakuHoshougaku")
}

void CSisanCalc::CalcShoukyakuHoshougakuAsyuku(SISANDATA& data, int32_t dataCase) {
    QV_TRY
    SISANDATA& d = data;
    d.ShoukyakuHoshougakuAsyuku = 0;
    if (_AsyukuKind(d) < 2) return;
    if (dataCase != 1 || !IsNew(d) || (d.TaiyouNennsuuHenkouKubun == 1 && d.HoshougakuUnderKubun_Asyuku == 1) ||
        d.TaiyouNennsuu < 3 || d.TaiyouNennsuu > 100)
        return;
    const int32_t h = GetHoshouritu(d.TaiyouNennsuu, d.SyutokuNengappi, d.KeikasotiKubun, d.Keikasoti);
    const double base = Changed(d) ? d.HouhouhenkouKisyuboka_Asyuku : d.AssyukumaeSyutokukakaku;
    d.ShoukyakuHoshougakuAsyuku = RoundSyoukyaku(CCalcNumber(h) * base / 100000);
    QV_CATCH("CalcShoukyakuHoshougakuAsyuku")
}

// variant 0 accounting, 1 tax, 2 compression entry. Returns the revised
// acquisition amount; the caller stores it (the clearings are done here).
double CSisanCalc::_CalcKaitei(SISANDATA& d, int32_t dataCase, int32_t variant) {
    // Simulates the declining balance year by year: the yearly amount a is taken from the book
    // value b until a falls below the guarantee g, and the b reached then is the result. The
    // guarantee for the variant must already be in the record.
    const bool asyuku = variant == 2;
    // Drops a manually entered revised amount that no longer applies, and returns 0 so that
    // callers can clear and leave in one statement. Variants 0 and 1 share the same pair of
    // fields.
    auto clear = [&] {
        if (asyuku) {
            d.TeirituKintougakuKubun_Asyuku = 0;
            d.TeirituKintougakuInput_Asyuku = 0;
        } else {
            d.TeirituKintougakuKubun = 0;
            d.TeirituKintougakuInput = 0;
        }
        return 0.0;
    };
    if (asyuku && _AsyukuKind(d) < 2) return clear();
    if (dataCase != 1 || !IsNew(d)) {
        // The one case outside dataCase 1 that keeps the entered amount: it forces the entered
        // flag on and returns the input as it is.
        if (!asyuku && dataCase == 3 && IsNew(d) && d.KeikaLeaseKubun == 1) {
            d.TeirituKintougakuKubun = 1;
            return d.TeirituKintougakuInput;
        }
        return clear();
    }
    const int32_t entered = asyuku ? d.TeirituKintougakuKubun_Asyuku : d.TeirituKintougakuKubun;
    const double input = asyuku ? d.TeirituKintougakuInput_Asyuku : d.TeirituKintougakuInput;
    const int32_t under = asyuku ? d.HoshougakuUnderKubun_Asyuku : d.HoshougakuUnderKubun;
    const bool lifeOut = d.TaiyouNennsuu < 1 || d.TaiyouNennsuu > 100;
    const bool late = d.KyouyouNengappi.YMD > PeriodEnd();
    const bool flags = d.TaiyouNennsuuHenkouKubun == 1 && under == 1;
    // An entered amount wins over the simulation, but its place in the order differs. For
    // compression it counts even with a life outside 1 to 100; for the other variants the life is
    // tested first.
    if (asyuku) {
        if (entered == 1) return input;
        if (flags || lifeOut || late) return 0;
    } else {
        if (lifeOut) return 0;
        if (entered == 1) return input;
        if (late || flags) return 0;
    }
    const double g = asyuku ? d.ShoukyakuHoshougakuAsyuku : d.ShoukyakuHoshougaku;
    const bool aligned = variant == 1 || IsTaxAligned();
    // Assets put into use after the period end have already left, so this means put into use
    // within the period. Such assets start from an entered or acquisition figure, older ones from
    // the opening book value.
    const bool fromStart = d.KyouyouNengappi.YMD >= PeriodStart();
    double b;
    if (fromStart) {
        if (d.KisyuchoubokakakuInputKubun == 1)
            b = !asyuku && aligned ? Adjusted(d, d.KisyuchoubokakakuKyouyou) : d.KisyuchoubokakakuKyouyou;
        else
            b = asyuku ? d.SyutokukakakuKaikei : d.KaiteiSyutokugaku;
    } else {
        b = !asyuku && aligned ? Adjusted(d, d.Kisyuchoubokakaku) : d.Kisyuchoubokakaku;
        // An opening value already below the guarantee cannot show where the switch happened, so
        // no revised amount is derived.
        if (g > b) return 0;
    }
    const int32_t r = GetTeirituShoukyakuritu(d.TaiyouNennsuu, d.SyutokuNengappi, d.KeikasotiKubun, d.Keikasoti);
    double a = RoundSyoukyaku(CCalcNumber(r) * b / 1000);
    // The amount is below the guarantee in this very year, so the starting value itself is the
    // revised amount.
    if (a < g) return b;
    if (a <= 1) return 0;

    // The current (first) year.
    const bool prorate = (asyuku || IsHoujin()) && !IsRegularYear();
    const int32_t m = m_nCalcKessannKubun == 1 ? NendoData.ToukiTukisuu : NendoData.CyuukanTukisuu;
    // A short period scales the rate first: 250 for a 6-month period becomes 125. The months over
    // divisor below then express just the part of that period in use.
    const int32_t r1 = prorate ? CeilRate(r, m) : r;
    int32_t months;
    int32_t divisor;
    if (asyuku) {
        months = fromStart ? CalcKikanTukisuu(d.KyouyouNengappi.YMD, PeriodEnd(), 99) : NendoData.ToukiTukisuu;
        divisor = NendoData.ToukiTukisuu;
    } else {
        // The months of the year computed to the period end: on the record
        // itself when that is the calculation date (its own months step
        // gives the same), else on a copy.
        const bool zeimu = variant == 1;
        if (m_nKeisanSiteibi == PeriodEnd()) {
            _CalcShoukyakuTukisuu(d, zeimu);
            months = zeimu ? d.ShoukyakuTukisuuZeimu : d.ShoukyakuTukisuu;
        } else {
            SISANDATA copy = d;
            const int32_t saved = m_nKeisanSiteibi;
            // The months step reads the calculation date from this member, so it is moved for the
            // one call. It has to be put back on both exits, or later steps would calculate to the
            // wrong date.
            m_nKeisanSiteibi = PeriodEnd();
            try {
                _CalcShoukyakuTukisuu(copy, zeimu);
            } catch (...) {
                m_nKeisanSiteibi = saved;
                throw;
            }
            m_nKeisanSiteibi = saved;
            months = zeimu ? copy.ShoukyakuTukisuuZeimu : copy.ShoukyakuTukisuu;
        }
        divisor = IsHoujin() ? NendoData.ToukiTukisuu : 12;
    }
    // A divisor of 0 gives a first-year amount of 0 instead of a division by zero. Rate 250 on
    // 1,000,000 for 6 of 12 months gives 125,000.
    double f = divisor > 0 ? RoundSyoukyaku(CCalcNumber(r1) * b / 1000 * months / divisor) : 0;
    // Additional depreciation is an entered amount or a percentage. Variants 0 and 1 take the
    // percentage of the calculated depreciation stored in the record, compression takes it of the
    // amount just simulated.
    if (d.ZoukaJissiKubun == 1) {
        const double on = variant == 0 ? d.SansyutuShoukyakugaku : variant == 1 ? d.SansyutuShoukyakugakuZeimu : f;
        f += d.ZoukaInputKubun == 1 ? d.ZoukaInput : RoundSyoukyaku(CCalcNumber(d.ZoukaWriai) * on / 100);
    }
    if (d.TokubetuJissiKubun == 1 && d.TokubetuKeiriKubun == 1) {
        // Kind 1 is a percentage of the acquisition figure. Kind 2 is a percentage of the
        // depreciation, and outside compression that already includes the additional part added
        // above, so the two blocks cannot be swapped.
        if (d.TokubetuKubun == 1) {
            f += d.TokubetuInputKubun != 0 ? d.TokubetuInput
                                           : RoundSyoukyaku(CCalcNumber(d.TokubetuWariai) * d.KaiteiSyutokugaku / 100);
        } else if (d.TokubetuKubun == 2) {
            const double on = asyuku ? d.SansyutuShoukyakugakuGoukei : f;
            f += d.TokubetuInputKubun != 0 ? d.TokubetuInput : RoundSyoukyaku(CCalcNumber(d.TokubetuWariai) * on / 100);
        }
    }
    b -= f;

    // The following years, until the yearly amount falls below the guarantee.
    a = RoundSyoukyaku(CCalcNumber(r) * b / 1000);
    // With rate 500, g 100,000 and b 500,000 after the first year, a is 250,000, then 125,000 at b
    // 250,000, then 62,500 at b 125,000. That is below g, so 125,000 is returned. An amount of 1
    // or less ends the search with 0.
    for (int year = 0; a >= g; ++year) {
        if (a <= 1 || year >= kMaxYears) return 0;
        b -= a;
        a = RoundSyoukyaku(CCalcNumber(r) * b / 1000);
    }
    return b;
}

void CSisanCalc::CalcKaiteiSyutokukakaku(SISANDATA& data, int32_t dataCase) {
    QV_TRY
    data.TeirituKintougaku = _CalcKaitei(data, dataCase, 0);
    QV_CATCH("CalcKaiteiSyutokukakaku")
}

// Differs from variant 0 in three places: the bases go through Adjusted whatever IsTaxAligned
// says, the months are the tax months, and additional depreciation uses the tax amount.
void CSisanCalc::CalcKaiteiSyutokukakakuZeimu(SISANDATA& data, int32_t dataCase) {
    QV_TRY
    data.TeirituKintougakuZeimu = _CalcKaitei(data, dataCase, 1);
    QV_CATCH("CalcKaiteiSyutokukakakuZeimu")
}

void CSisanCalc::CalcKaiteiSyutokukakakuAsyuku(SISANDATA& data, int32_t dataCase) {
    QV_TRY
    data.TeirituKintougakuAsyuku = _CalcKaitei(data, dataCase, 2);
    QV_CATCH("CalcKaiteiSyutokukakakuAsyuku")
}

double CSisanCalc::CalcToukiShoukyakuGendoGakuTypeHikiate(SISANDATA& data, int32_t /*dataCase*/, double room,
                                                          double fusoku) {
    QV_TRY
    SISANDATA& d = data;
    // Months the yearly rate is spread over: 12 unless IsHoujin holds, else the whole period, or
    // the interim part for an interim closing that is not of kind 2.
    int32_t p = 12;
    if (IsHoujin()) {
        if (m_nCalcKessannKubun == 1)
            p = NendoData.ToukiTukisuu;
        else
            p = m_nCyukanCalcKubun == 2 ? NendoData.ToukiTukisuu : NendoData.CyuukanTukisuu;
    }
    const double sp = d.TokubetuKeiriKubun == 1 ? d.TokubetuShoukyakugaku : 0;
    const int32_t months = d.ShoukyakuTukisuu;
    const int32_t rate = d.ShoukyakurituAsyuku;
    const bool old = !IsNew(d);
    const bool period5 = PeriodEnd() >= 20070401;
    const bool closing5 = m_nCalcKessannKubun == 1 || (m_nCalcKessannKubun == 2 && CyuukanEnd() >= 20070401);
    auto stopped = [&] {
        if (!old) return false;
        const double x = GetDataKubunKyouyou(&d) == 17 ? d.AssyukumaeSyutokukakaku : d.Kisyuchoubokakaku;
        return x <= d.Sashihikikagaku5PerAsyuku && PeriodStart() < 20070401 && PeriodEnd() >= 20070401;
    };
    // An old asset in a period from 2007-04-01: the five-year write-off, or
    // nothing in another closing kind, or nothing once stopped at 5%.
    double fixedResult = 0;
    // Returns a pointer so that a fixed result of 0 can be told from nullptr, which means the
    // ordinary computation applies. Five-year example: 12 months on a base of 50,000 give 12 ×
    // 50,000 / 60 = 10,000. The caller returns it without the additions made by limit.
    auto fiveYears = [&]() -> const double* {
        if (old && period5) {
            if (!closing5) return &(fixedResult = 0);
            if (IsKintou5NenTaishouAsyuku(&d) == 1)
                return &(fixedResult = RoundSyoukyaku(CCalcNumber(months) * d.KeisanKisogakuAsyuku / 60));
        }
        return stopped() ? &(fixedResult = 0) : nullptr;
    };
    // The additional part is rounded by itself, while dAmount enters the final sum unrounded.
    // Rounding dAmount earlier could change the total.
    auto limit = [&](const CCalcNumber& dAmount, const CCalcNumber& zoukaOn) {
        const double zouka = RoundSyoukyaku(zoukaOn * d.ZoukaWriai / 100);
        return RoundSyoukyaku(CCalcNumber(sp) + dAmount + zouka + fusoku);
    };
    switch (d.ShoukyakuHouhou) {
    case 2: {
        if (const double* v = fiveYears()) return *v;
        double e;
        if (d.ShoukyakuHouhouHenkouKubun == 1 || d.TaiyouNennsuuHenkouKubun == 1) {
            e = d.HouhouhenkouKisyuboka_Asyuku;
            if (old) {
                // A changed opening value at or below the residual value would leave nothing to
                // depreciate, so 5% of cost is taken off instead. With cost 1,000,000, residual
                // 100,000 and e 80,000, the base is 30,000.
                if (e <= d.ZanzonkagakuAsyuku)
                    e -= RoundZanzon(CCalcNumber(d.SyutokukakakuKaikei) * 5 / 100);
                else
                    e -= d.ZanzonkagakuAsyuku;
            }
        } else {
            e = old ? d.SyutokukakakuKaikei - d.ZanzonkagakuAsyuku : d.SyutokukakakuKaikei;
        }
        if (e < 0) e = 0;
        // Without months there is no depreciation to divide, but the special part and fusoku still
        // count.
        if (p == 0) return limit(CCalcNumber(), CCalcNumber());
        const CCalcNumber amount = CCalcNumber(rate) * e / 1000 * months / p;
        return limit(amount, amount);
    }
    case 1: {
        if (const double* v = fiveYears()) return *v;
        double e = d.KeisanKisogakuAsyuku - d.HyoukasonTouki;
        if (e < 0) e = 0;
        const CCalcNumber d0 = p == 0 ? CCalcNumber() : CCalcNumber(rate) * e / 1000 * months / p;
        // An applied life above 100 spreads the yearly amount over 12 months instead of p. The
        // additional part is still figured on d0.
        const CCalcNumber amount = d.TekiyouTaiyouNennsuu <= 100 ? d0 : CCalcNumber(rate) * e * months / 1000 / 12;
        return limit(amount, d0);
    }
    case 5: {
        double e = d.SyutokukakakuKaikei - d.ZanzonInputKingaku_Asyuku;
        if (e < 0) e = 0;
        // Months over life, so the life of this method is in months. A life of 0 gives 0 instead
        // of a division by zero.
        const CCalcNumber amount = d.TaiyouNennsuu == 0 ? CCalcNumber() : CCalcNumber(months) * e / d.TaiyouNennsuu;
        return limit(amount, amount);
    }
    // Takes the limit from the room passed in, without rounding or the special and additional
    // parts. Other methods have a limit of 0.
    case 6: return room - d.ShoukyakuKanouGendogakuAsyuku + fusoku;
    default: return 0;
    }
    QV_CATCH("CalcToukiShoukyakuGendoGakuTypeHikiate")
}
