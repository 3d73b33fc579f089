// Fixed-asset calculator: floors, computed depreciation, limits, period depreciation, excess and book values.
#include "calc/SisanCalc.h"

namespace {

// A record whose SisanSyuruiData is null answers false here and in IsYuukei, so the floor steps
// treat it as neither kind instead of dereferencing null.
bool IsSeibutu(const SISANDATA& d) { return d.SisanSyuruiData != nullptr && d.SisanSyuruiData->SeibutuKubun == 1; }
bool IsYuukei(const SISANDATA& d) { return d.SisanSyuruiData != nullptr && d.SisanSyuruiData->BunriuKubun == 1; }
// Falls back to 1 unless a value was entered, so an asset that gets this floor keeps a book value
// of 1 by default.
double Memo(const SISANDATA& d) { return d.ZanzonBokaInputKubun == 1 ? d.ZanzonBoka : 1; }
// Data case 3 is left out because the steps that use this test handle it in a branch of their own;
// for the remaining cases they leave their results at 0.
bool FloorCase(int32_t c) { return c == 1 || c == 2 || c == 5 || c == 9 || c == 10; }
double Max0(double v) { return v > 0 ? v : 0; }

}  // namespace

// ---- Floors ----------------------------------------------------------------

void CSisanCalc::CalcSashihikikagaku5Per(SISANDATA& data, int32_t dataCase) {
    QV_TRY
    data.Sashihikikagaku5Per = 0;
    // Dates compare as yyyymmdd integers. When m_nCalcKessannKubun is 2, the interim end must also
    // have reached 20070401; a value other than 1 or 2 leaves 0. A KaiteiSyutokugaku of 1,000,000
    // gives 50,000. _CalcSansyutu later compares the opening value with this amount.
    if ((dataCase == 1 || dataCase == 2) && !IsNew(data) && !IsSeibutu(data) && PeriodEnd() >= 20070401 &&
        (m_nCalcKessannKubun == 1 || (m_nCalcKessannKubun == 2 && CyuukanEnd() >= 20070401)))
        data.Sashihikikagaku5Per = RoundZanzon(CCalcNumber(data.KaiteiSyutokugaku) * 5 / 100);
    QV_CATCH("CalcSashihikikagaku5Per")
}

// Same conditions as CalcSashihikikagaku5Per, but the 5 percent is taken of
// AssyukumaeSyutokukakaku, and an _AsyukuKind below 2 leaves the result at 0.
void CSisanCalc::CalcSashihikikagaku5PerAsyuku(SISANDATA& data, int32_t dataCase) {
    QV_TRY
    data.Sashihikikagaku5PerAsyuku = 0;
    if (_AsyukuKind(data) < 2) return;
    if ((dataCase == 1 || dataCase == 2) && !IsNew(data) && !IsSeibutu(data) && PeriodEnd() >= 20070401 &&
        (m_nCalcKessannKubun == 1 || (m_nCalcKessannKubun == 2 && CyuukanEnd() >= 20070401)))
        data.Sashihikikagaku5PerAsyuku = RoundZanzon(CCalcNumber(data.AssyukumaeSyutokukakaku) * 5 / 100);
    QV_CATCH("CalcSashihikikagaku5PerAsyuku")
}

// Fills two separate floors: KanouGendogakuH19 takes the Memo value, and ShoukyakuKanouGendogaku
// takes an entered amount, a percentage or the residual. Both are reset first because many paths
// return early and rely on those zeros.
void CSisanCalc::CalcKanouGendogaku(SISANDATA& data, int32_t dataCase) {
    QV_TRY
    SISANDATA& d = data;
    d.ShoukyakuKanouGendogaku = 0;
    d.KanouGendogakuH19 = 0;
    if (FloorCase(dataCase)) {
        if (IsNew(d)) {
            if (IsYuukei(d)) d.KanouGendogakuH19 = Memo(d);
            return;
        }
        // Only two situations get past this block: a period ending before 20070401, or
        // m_nCalcKessannKubun 2 with an interim that ends before that date while the period ends
        // on or after it. The second is what the else-if below tests for.
        if (PeriodEnd() >= 20070401) {
            if (m_nCalcKessannKubun == 1 || (m_nCalcKessannKubun == 2 && CyuukanEnd() >= 20070401)) {
                if (IsYuukei(d)) d.KanouGendogakuH19 = Memo(d);
                return;
            }
            if (m_nCalcKessannKubun != 2) return;
        }
        if (d.ShoukyakukanouInputKubun == 1) {
            // The cap keeps an entered floor from exceeding the acquisition amount it belongs to:
            // 120,000 entered against 100,000 gives 100,000.
            d.ShoukyakuKanouGendogaku = std::min(d.ShoukyakukanouInputKingaku, d.KaiteiSyutokugaku);
        } else if (IsYuukei(d) && m_nCalcKessannKubun == 2 && CyuukanEnd() < 20070401 && PeriodEnd() >= 20070401) {
            if (IsSeibutu(d)) {
                // This call overwrites d.Zanzonkagaku as a side effect, and the next line depends
                // on that fresh value.
                CalcZanzon(d, dataCase);  // the residual, derived before its own step
                d.ShoukyakuKanouGendogaku = d.Zanzonkagaku;
            } else {
                // The rate is fixed at 5 percent here, whereas the branch below takes
                // ShoukyakukanouInputRitu, also a percentage.
                d.ShoukyakuKanouGendogaku = RoundZanzon(CCalcNumber(5) * d.KaiteiSyutokugaku / 100);
            }
        } else {
            d.ShoukyakuKanouGendogaku = RoundZanzon(CCalcNumber(d.ShoukyakukanouInputRitu) * d.KaiteiSyutokugaku / 100);
        }
        return;
    }
    // Case 3 can set both floors, since the two tests are independent. An asset that is not IsNew,
    // or has neither the later acquisition date nor the KeikaLeaseKubun mark, keeps
    // KanouGendogakuH19 at 0.
    if (dataCase == 3) {
        if (IsNew(d) && (d.SyutokuNengappi.YMD >= 20270401 || d.KeikaLeaseKubun == 1)) d.KanouGendogakuH19 = Memo(d);
        if (d.ZanzonInputKubun == 1) d.ShoukyakuKanouGendogaku = std::min(d.ZanzonInputKingaku, d.KaiteiSyutokugaku);
    }
    QV_CATCH("CalcKanouGendogaku")
}

// Counterpart of CalcKanouGendogaku based on AssyukumaeSyutokukakaku. It has no Memo floor to
// fill, so the paths that would set one there simply return with 0 here.
void CSisanCalc::CalcKanouGendogakuAsyuku(SISANDATA& data, int32_t dataCase) {
    QV_TRY
    SISANDATA& d = data;
    d.ShoukyakuKanouGendogakuAsyuku = 0;
    if (dataCase == 3) {
        if (d.SyutokuNengappi.YMD >= 20270401) return;
        if (d.ZanzonInputKubun_Asyuku == 1)
            d.ShoukyakuKanouGendogakuAsyuku = std::min(d.ZanzonInputKingaku_Asyuku, d.AssyukumaeSyutokukakaku);
        return;
    }
    if (!FloorCase(dataCase)) return;
    if (_AsyukuKind(d) < 2 || IsNew(d)) return;
    if (PeriodEnd() >= 20070401) {
        if (m_nCalcKessannKubun == 1 || (m_nCalcKessannKubun == 2 && CyuukanEnd() >= 20070401)) return;
        if (m_nCalcKessannKubun != 2) return;
    }
    if (d.ShoukyakukanouInputKubun_Asyuku == 1) {
        d.ShoukyakuKanouGendogakuAsyuku = d.ShoukyakukanouInputKingaku_Asyuku;
    } else if (IsYuukei(d) && m_nCalcKessannKubun == 2 && CyuukanEnd() < 20070401 && PeriodEnd() >= 20070401) {
        if (IsSeibutu(d)) {
            // Refreshes d.ZanzonkagakuAsyuku, which the next line copies; without the call the
            // value could still be that of an earlier run.
            CalcZanzonAsyuku(d, dataCase);
            d.ShoukyakuKanouGendogakuAsyuku = d.ZanzonkagakuAsyuku;
        } else {
            d.ShoukyakuKanouGendogakuAsyuku = RoundZanzon(CCalcNumber(5) * d.AssyukumaeSyutokukakaku / 100);
        }
    } else {
        d.ShoukyakuKanouGendogakuAsyuku =
            RoundZanzon(CCalcNumber(d.ShoukyakukanouInputRitu) * d.AssyukumaeSyutokukakaku / 100);
    }
    QV_CATCH("CalcKanouGendogakuAsyuku")
}

// Works out the residual from an entered amount or from a percentage of KaiteiSyutokugaku. Besides
// being a step of its own, it is called by CalcKanouGendogaku, so it must depend only on inputs
// and not on the floors computed there.
void CSisanCalc::CalcZanzon(SISANDATA& data, int32_t dataCase) {
    QV_TRY
    SISANDATA& d = data;
    d.Zanzonkagaku = 0;
    if (dataCase == 3) {
        d.Zanzonkagaku = d.ZanzonInputKingaku;
        return;
    }
    if (!FloorCase(dataCase) || IsNew(d)) return;
    if (!(PeriodEnd() < 20070401 || m_nCalcKessannKubun == 1 || m_nCalcKessannKubun == 2)) return;
    // The entered amount is capped at the acquisition amount. Otherwise ZanzonInputRitu is a
    // percentage: 10 on 1,000,000 gives 100,000 before RoundZanzon.
    if (d.ZanzonInputKubun == 1)
        d.Zanzonkagaku = std::min(d.ZanzonInputKingaku, d.KaiteiSyutokugaku);
    else
        d.Zanzonkagaku = RoundZanzon(CCalcNumber(d.ZanzonInputRitu) * d.KaiteiSyutokugaku / 100);
    QV_CATCH("CalcZanzon")
}

void CSisanCalc::CalcZanzonAsyuku(SISANDATA& data, int32_t dataCase) {
    QV_TRY
    SISANDATA& d = data;
    d.ZanzonkagakuAsyuku = 0;
    if (dataCase == 3) {
        // For case 3, an acquisition from 20270401 on keeps the 0 set above, the same cut-off date
        // as in CalcKanouGendogakuAsyuku.
        if (d.SyutokuNengappi.YMD < 20270401) d.ZanzonkagakuAsyuku = d.ZanzonInputKingaku_Asyuku;
        return;
    }
    if (!FloorCase(dataCase)) return;
    if (_AsyukuKind(d) < 2 || IsNew(d)) return;
    if (d.ZanzonInputKubun_Asyuku == 1)
        d.ZanzonkagakuAsyuku = std::min(d.ZanzonInputKingaku_Asyuku, d.AssyukumaeSyutokukakaku);
    else
        d.ZanzonkagakuAsyuku = RoundZanzon(CCalcNumber(d.ZanzonInputRitu) * d.AssyukumaeSyutokukakaku / 100);
    QV_CATCH("CalcZanzonAsyuku")
}

// ---- Computed ordinary depreciation ----------------------------------------

void CSisanCalc::_CalcSansyutu(SISANDATA& d, bool zeimu) {
    // The references select the tax or the accounting columns, so one body serves both variants
    // and every write to result or copy lands directly in the record. The copy keeps the amount
    // before the entered amount and the floor are applied.
    double& result = zeimu ? d.SansyutuShoukyakugakuZeimu : d.SansyutuShoukyakugaku;
    double& copy = zeimu ? d.SansyutuShoukyakugakuZeimuSeigenmae : d.SansyutuShoukyakugakuSeigenmae;
    const int32_t months = zeimu ? d.ShoukyakuTukisuuZeimu : d.ShoukyakuTukisuu;
    const double base = zeimu ? d.KeisanKisogaku : d.KeisanKisogakuKaikei;
    const int32_t kubun = DataKubun(&d, 0);
    if (!IsDepreciatedKubun(kubun)) {
        result = copy = 0;
        return;
    }
    const bool inPeriod = GetDataKubunKyouyou(&d) == 17;
    // The tax variant always works on the adjusted opening value, the accounting variant only when
    // IsTaxAligned holds. An opening taken from the acquisition amount is never adjusted.
    const bool adjust = zeimu || IsTaxAligned();
    // The opening value of the variant; an asset put into service in the
    // period without an entered value starts from its acquisition amount.
    const bool fromAcquisition = inPeriod && d.KisyuchoubokakakuInputKubun != 1;
    const double raw = fromAcquisition ? d.KaiteiSyutokugaku
                       : inPeriod      ? d.KisyuchoubokakakuKyouyou
                                       : d.Kisyuchoubokakaku;
    const double opening = !fromAcquisition && adjust ? Adjusted(d, raw) : raw;
    const int32_t life = d.TaiyouNennsuu;
    bool rounded = false;
    CCalcNumber a;
    // After a change of life with HoshougakuUnderKubun set, the base is spread evenly over life *
    // 12 months: 12 months, a life of 5 and a base of 600,000 give 120,000. Lives outside 1 to 100
    // or fewer than one month give 0, which also keeps the divisor above zero.
    if (IsNew(d) && d.ShoukyakuHouhou == 1 && d.TaiyouNennsuuHenkouKubun == 1 && d.HoshougakuUnderKubun == 1) {
        if (months < 1 || life < 1 || life > 100) {
            result = copy = 0;
            return;
        }
        result = RoundSyoukyaku(CCalcNumber(months) / (life * 12) * base);
    } else {
        const int32_t dataCase = DataCase(&d);
        switch (dataCase) {
        case 1:
        case 2:
        case 5: {
            // Takes half a year's amount whatever the month count. Shoukyakuritu is in
            // thousandths, so 500 on a base of 1,000,000 gives 250,000.
            if (inPeriod && d.CyutoKeisanKubun == 2) {
                a = CCalcNumber(d.Shoukyakuritu) * base / 1000 * CCalcNumber::Ratio(1, 2);
                break;
            }
            // p is the number of months the rate covers: 12 unless IsHoujin, then the length of
            // the fiscal period, or of the interim when an interim run is calculated on its own
            // length.
            int32_t p = 12;
            if (IsHoujin()) {
                p = NendoData.ToukiTukisuu;
                if (m_nCalcKessannKubun != 1 && m_nCyukanCalcKubun != 2) p = NendoData.CyuukanTukisuu;
            }
            const bool kintou = IsKintou5NenTaishou(&d) == 1;
            // Equal instalments over five years, hence 60 months: 12 months on a base of 50,000
            // give 10,000. This is tested before the 5 percent check, so such an asset still
            // depreciates.
            if (kintou) {
                a = CCalcNumber(months) * base / 60;
                break;
            }
            // In a period that spans 20070401, an old asset already at or below its 5 percent
            // amount takes nothing. The return also skips the entered-amount step further down.
            if (!IsNew(d) && opening <= d.Sashihikikagaku5Per && PeriodStart() < 20070401 && PeriodEnd() >= 20070401) {
                result = copy = 0;
                return;
            }
            // Lives above 100 always divide by 12, whatever the period length. With a rate of 200,
            // a base of 1,000,000, 6 months and divisor 12 the result is 100,000.
            const int32_t divisor = d.TekiyouTaiyouNennsuu <= 100 ? p : 12;
            // A period without months takes nothing rather than a quotient by 0.
            if (divisor > 0) a = CCalcNumber(d.Shoukyakuritu) * base * months / 1000 / divisor;
            break;
        }
        case 3:
            // Here life divides the months directly, so it counts in months, unlike the life * 12
            // above: 12 months of 60 on 600,000 give 120,000.
            if (life != 0) a = CCalcNumber(months) * base / life;
            break;
        case 6: {
            if (life != 0) a = CCalcNumber(months) * base / life;
            // With an entered month count the amount is rescaled by months used over months in the
            // span: 120,000 with 6 of 12 becomes 60,000. An empty span gives 0 instead of a
            // division by zero.
            if (d.ShoukyakuTukisuuInputKubun == 1) {
                const int32_t k =
                    GetSyoriJyoutai(&d, m_nKeisanSiteibi, PeriodStart(), PeriodEnd(), m_nCalcKessannKubun, 0);
                const int32_t n =
                    GetKikanTukisuuBySyori(k, &d, PeriodStart(), PeriodEnd(), Profile().CyuukannYMD.YMD, 0);
                const int32_t u = CalcSiyouTukisuu(d);
                if (u != n) a = n > 0 ? a * u / n : CCalcNumber();
            }
            break;
        }
        // Unlike case 8, which returns at once, this case still runs through the entered-amount
        // step and the cap after the switch.
        case 4: result = 0; break;
        case 8: result = copy = 0; return;
        case 7:
        case 9:
        case 10: {
            // Whatever lies above the floor is what can still be written off.
            // CalcKijyunTukisuuAnbun apportions it, and its result is not put through
            // RoundSyoukyaku here.
            const double v = raw - d.ShoukyakuKanouGendogaku;
            result = v > 0 ? CalcKijyunTukisuuAnbun(d, v) : 0;
            break;
        }
        default: throw MakeException("データ分類の取得に失敗しました。");
        }
        // Only the cases that built their amount in a are rounded from it; rounding the others
        // would overwrite their result with an empty a.
        rounded = dataCase == 1 || dataCase == 2 || dataCase == 3 || dataCase == 5 || dataCase == 6;
        if (rounded) result = RoundSyoukyaku(a);
    }
    copy = result;
    uint8_t& ninni = d.NinniShoukyakuInputKubun;
    bool restore = false;
    // An entered NinniShoukyakuInput replaces the computed amount only when the calculation date
    // is the closing date. On other dates the flag is cleared in the record while _GetGendogaku
    // runs and is set again at the end.
    if (ninni == 1) {
        if (ClosingDate() == m_nKeisanSiteibi) {
            // An entered amount can go down to KanouGendogakuH19 only: an opening of 100,000 with
            // a floor of 1 limits an entry of 150,000 to 99,999.
            const double b = fromAcquisition ? d.KaiteiSyutokugaku : opening - d.KanouGendogakuH19;
            result = std::min(d.NinniShoukyakuInput, Max0(b));
            return;
        }
        ninni = 0;
        restore = true;
    }
    // Stops the amount at the floor: an opening of 60,000 with a floor of 50,000 cuts 20,000 to
    // 10,000, while the copy still shows 20,000.
    const double room = Max0((fromAcquisition ? d.KaiteiSyutokugaku : opening) - _GetGendogaku(&d));
    result = Max0(std::min(result, room));
    if (restore) ninni = 1;
}

void CSisanCalc::CalcSansyutuShoukyakugaku(SISANDATA& data) {
    QV_TRY
    _CalcSansyutu(data, false);
    QV_CATCH("CalcSansyutuShoukyakugaku")
}

void CSisanCalc::CalcSansyutuShoukyakugakuZeimu(SISANDATA& data) {
    QV_TRY
    _CalcSansyutu(data, true);
    QV_CATCH("CalcSansyutuShoukyakugakuZeimu")
}

// ---- Limits ----------------------------------------------------------------

void CSisanCalc::CalcShoukyakuGendogaku(SISANDATA& data) {
    QV_TRY
    SISANDATA& d = data;
    d.ShoukyakuGendogaku = 0;
    const int32_t kubun = DataKubun(&d, 0);
    // Kubun 0 is accepted besides the depreciated ones, so such a record can still get a limit
    // from its totals and opening shortfall.
    if (DataCase(&d) == 4 || !(kubun == 0 || IsDepreciatedKubun(kubun))) return;
    // Sums tax-side amounts, with the special part counted only when TokubetuKeiriKubun is 1.
    // CalcKafusoku measures the period's depreciation against this limit, so it has to be computed
    // before that step.
    double v = d.SansyutuShoukyakugakuGoukeiZeimu;
    if (d.TokubetuKeiriKubun == 1) v += d.TokubetuShoukyakugakuZeimu;
    v += _GetKisyuShoukyakuFusokugaku(&d);
    d.ShoukyakuGendogaku = Max0(v);
    QV_CATCH("CalcShoukyakuGendogaku")
}

// Accounting twin of CalcShoukyakuGendogaku. Its result is the limit CalcToukiShoukyakugaku uses
// when _AsyukuKind is below 2.
void CSisanCalc::CalcShoukyakuGendogakuKaikei(SISANDATA& data) {
    QV_TRY
    SISANDATA& d = data;
    d.ShoukyakuGendogakuKaikei = 0;
    const int32_t kubun = DataKubun(&d, 0);
    if (DataCase(&d) == 4 || !(kubun == 0 || IsDepreciatedKubun(kubun))) return;
    // The opening shortfall is derived here: its own step comes later.
    double v = d.SansyutuShoukyakugakuGoukei + _GetKisyuShoukyakuFusokugaku(&d);
    if (d.TokubetuKeiriKubun == 1) v += d.TokubetuShoukyakugaku;
    d.ShoukyakuGendogakuKaikei = Max0(v);
    QV_CATCH("CalcShoukyakuGendogakuKaikei")
}

// ---- Depreciation of the period --------------------------------------------

void CSisanCalc::CalcToukiShoukyakugaku(SISANDATA& data) {
    QV_TRY
    SISANDATA& d = data;
    d.ToukiShoukyakugakuJishimae = 0;
    ClearGensonInput(&d);
    _ClearGensonResults(d);
    CheckYMDGensonTouki(&d);
    CheckYMDGensonKanendo(&d);
    // Records that pass this test leave the normal route: _CalcToukiShoukyakuGaku supplies the
    // amount, and neither the entered amount nor the ShoukyakuJishiritu percentage below is
    // applied in this method.
    if ((d.GensonToukiFlag == 1 || d.GensonKanendoFlag == 1) && (IsToukiGenson(&d) == 1 || IsKanendoGenson(&d) == 1)) {
        d.ToukiShoukyakugaku = 0;
        _CalcToukiShoukyakuGaku(d);
        // GensonKKaitei survives only if the guarantee flag is set, or if a new asset with
        // ShoukyakuHouhou 1 has a guarantee amount above the unadjusted depreciation; otherwise it
        // is reset to 0.
        const bool keep =
            d.GensonHoshougakuUnderKubun == 1 ||
            (d.ShoukyakuHouhou == 1 && IsNew(d) && d.GensonKShoukyakuHoshougaku > d.GensonKChouseimaeShoukyakugaku);
        if (!keep) d.GensonKKaitei = 0;
        if (d.ToukiShoukyakugaku < 0) d.ToukiShoukyakugaku = 0;
        return;
    }
    const int32_t dataCase = DataCase(&d);
    // These cases discard the entered amount and its flag as well. The kubun check that follows
    // zeroes only the result and leaves the entry in the record.
    if (dataCase == 4 || dataCase < 1 || dataCase > 10) {
        d.ToukishoukyakugakuInputKubun = 0;
        d.ToukishoukyakugakuInput = 0;
        d.ToukiShoukyakugaku = 0;
        return;
    }
    if (!IsDepreciatedKubun(DataKubun(&d, 0))) {
        d.ToukiShoukyakugaku = 0;
        return;
    }
    const int32_t kind = _AsyukuKind(d);
    const double b = GetDataKubunKyouyou(&d) != 17        ? d.Kisyuchoubokakaku
                     : d.KisyuchoubokakakuInputKubun == 1 ? d.KisyuchoubokakakuKyouyou
                     : kind < 2                           ? d.KaiteiSyutokugaku
                                                          : d.SyutokukakakuKaikei;
    const double floor = kind < 2 ? _GetGendogaku(&d) : _GetGendogakuAsyuku(&d);
    // The most the period may take: an opening of 100,000 less HyoukasonTouki of 10,000 and a
    // floor of 1 leaves 89,999. Both the entered and the computed amount are held to it.
    const double room = Max0(b - d.HyoukasonTouki - floor);
    const double fusoku = _GetKisyuShoukyakuFusokugaku(&d);
    bool setAside = false;
    if (d.ToukishoukyakugakuInputKubun == 1) {
        const int32_t k = GetSyoriJyoutai(&d, m_nKeisanSiteibi, PeriodStart(), PeriodEnd(), m_nCalcKessannKubun, 0);
        // For states 9 and 10 the entry applies only on the period end or the interim date
        // respectively. On another date it is set aside: the flag is cleared for this calculation,
        // the computed amount is used, and the flag is set again afterwards.
        if ((k == 9 && m_nKeisanSiteibi != PeriodEnd()) || (k == 10 && m_nKeisanSiteibi != Profile().CyuukannYMD.YMD)) {
            setAside = true;
            d.ToukishoukyakugakuInputKubun = 0;
        } else {
            double x = d.ToukishoukyakugakuInput;
            const int32_t n = GetKikanTukisuuBySyori(k, &d, PeriodStart(), PeriodEnd(), CyuukanEnd(), 0);
            const int32_t u = CalcSiyouTukisuu(d);
            // The entry stands for the whole span and is cut to the months used: 120,000 with 6 of
            // 12 months becomes 60,000.
            if (u != n) x = n > 0 ? RoundSyoukyaku(CCalcNumber(u) * x / n) : 0;
            // An entered amount never takes the book value below its floor.
            if (x >= room) x = room;
            d.ToukiShoukyakugaku = Max0(x);
            return;
        }
    }
    try {
        const double limit =
            kind < 2 ? d.ShoukyakuGendogakuKaikei : CalcToukiShoukyakuGendoGakuTypeHikiate(d, dataCase, room, fusoku);
        // This field keeps the amount before the ShoukyakuJishiritu percentage. With 80 percent,
        // 100,000 here becomes 80,000 in ToukiShoukyakugaku; a set-aside entry skips the
        // percentage.
        d.ToukiShoukyakugakuJishimae = std::min(Max0(limit), room);
        if (IsHoujin() && d.ShoukyakuJishiritu != 100 && !setAside)
            d.ToukiShoukyakugaku =
                RoundSyoukyaku(CCalcNumber(d.ShoukyakuJishiritu) * d.ToukiShoukyakugakuJishimae / 100);
        else
            d.ToukiShoukyakugaku = d.ToukiShoukyakugakuJishimae;
        d.ToukiShoukyakugaku = Max0(d.ToukiShoukyakugaku);
    } catch (...) {
        // Restores the flag before rethrowing, so a failed calculation does not lose the user's
        // entry.
        if (setAside) d.ToukishoukyakugakuInputKubun = 1;
        throw;
    }
    if (setAside) d.ToukishoukyakugakuInputKubun = 1;
    QV_CATCH("CalcToukiShoukyakugaku")
}

// ---- Excess and shortfall --------------------------------------------------

void CSisanCalc::CalcKafusoku(SISANDATA& data) {
    QV_TRY
    SISANDATA& d = data;
    const int32_t dataCase = DataCase(&d);
    const int32_t kubun = DataKubun(&d, 0);
    const bool touki = IsToukiGenson(&d) == 1;
    const bool qualifies =
        dataCase >= 1 && dataCase <= 10 && dataCase != 4 &&
        (kubun == 10000 || kubun == 20000 || IsMethodTwoKubun(kubun) || (IsMethodOneKubun(kubun) && touki));
    d.ShoukyakuTyoukagaku = d.FusokuNinyougaku = d.TorikuzushiNinyougaku = 0;
    d.TokubetuFusokugaku = d.TokubetuFusokuZenki = d.KimatuShoukyakuKafusoku = 0;
    if (!qualifies) {
        // Without these zeros a record that stops qualifying would keep the opening split and
        // shortfall of an earlier run.
        d.ZenkiKurikosiTyoukagaku = d.ZenkiKurikosiFusokugaku = d.ShoukyakuFusokugaku = 0;
        return;
    }
    const double loss = touki ? d.GensonTSonsitu : 0;
    // KisyuShoukyakuKafusoku is signed: positive is an excess, negative a shortfall. A value of
    // -3,000 becomes an excess of 0 and a shortfall of 3,000.
    d.ZenkiKurikosiTyoukagaku = d.KisyuShoukyakuKafusoku >= 0 ? d.KisyuShoukyakuKafusoku : 0;
    d.ZenkiKurikosiFusokugaku = d.KisyuShoukyakuKafusoku < 0 ? -d.KisyuShoukyakuKafusoku : 0;
    // The loss counts together with depreciation against the limit, and at most one of the two
    // results is above zero. Limit 100, depreciation 90 and loss 30 give an excess of 20 and no
    // shortfall.
    d.ShoukyakuFusokugaku = Max0(d.ShoukyakuGendogaku - d.ToukiShoukyakugaku - loss);
    d.ShoukyakuTyoukagaku = Max0(d.ToukiShoukyakugaku - d.ShoukyakuGendogaku + loss);
    double torikuzushi;
    // The period's shortfall uses up the opening excess first, and only the rest is open to
    // AssyukuTorikuzushigaku. Opening excess 50, shortfall 20 and AssyukuTorikuzushigaku 40 give
    // 30 here, then 20 for FusokuNinyougaku, and nothing is carried forward.
    if (d.ShoukyakuTyoukagaku == 0)
        torikuzushi = d.ZenkiKurikosiTyoukagaku <= d.ShoukyakuFusokugaku
                          ? 0
                          : std::min(d.ZenkiKurikosiTyoukagaku - d.ShoukyakuFusokugaku, d.AssyukuTorikuzushigaku);
    else
        torikuzushi = std::min(d.ZenkiKurikosiTyoukagaku + d.ShoukyakuTyoukagaku, d.AssyukuTorikuzushigaku);
    d.TorikuzushiNinyougaku = Max0(torikuzushi);
    // For the kubuns in the first branch the whole remaining excess is admitted, so the closing
    // excess comes out as 0.
    const double ninyou = IsMethodTwoKubun(kubun) || (IsMethodOneKubun(kubun) && touki)
                              ? d.ShoukyakuTyoukagaku + d.ZenkiKurikosiTyoukagaku - d.TorikuzushiNinyougaku
                              : std::min(d.ShoukyakuFusokugaku, d.ZenkiKurikosiTyoukagaku);
    d.FusokuNinyougaku = Max0(ninyou);
    if (d.ZenkiKurikosiTyoukagaku + d.ShoukyakuTyoukagaku > 0)
        d.KimatuShoukyakuKafusoku =
            Max0(d.ZenkiKurikosiTyoukagaku + d.ShoukyakuTyoukagaku - d.FusokuNinyougaku - d.TorikuzushiNinyougaku);
    // A shortfall is carried only when no excess remains. With shortfall 100, sp 60 and opening
    // shortfall 70, TokubetuFusokugaku is 100, of which 40 counts as TokubetuFusokuZenki. The
    // carry is -60, using the same sign convention as the opening value.
    if (d.KimatuShoukyakuKafusoku == 0) {
        const double sp = d.TokubetuJissiKubun == 1 && d.TokubetuKeiriKubun == 1 ? d.TokubetuShoukyakugaku : 0;
        d.TokubetuFusokugaku =
            std::min(Max0(d.ShoukyakuFusokugaku - d.FusokuNinyougaku), Max0(sp + d.ZenkiKurikosiFusokugaku));
        d.TokubetuFusokuZenki = Max0(d.TokubetuFusokugaku - sp);
        d.KimatuShoukyakuKafusoku = -(d.TokubetuFusokugaku - d.TokubetuFusokuZenki);
        if (d.KimatuShoukyakuKafusoku == 0) d.KimatuShoukyakuKafusoku = 0;  // no negative zero
    }
    QV_CATCH("CalcKafusoku")
}

// ---- Book values -----------------------------------------------------------

void CSisanCalc::CalcKimatuChouboKagaku(SISANDATA& data) {
    QV_TRY
    SISANDATA& d = data;
    const int32_t kubun = DataKubun(&d, 0);
    switch (kubun) {
    case 0:
    case 10000:
    case 20000: {
        const int32_t timing = GetDataKubunKyouyou(&d);
        double start;
        // The date 29991231 is treated like timing 17, so such a record starts from its entered or
        // acquisition value and not from Kisyuchoubokakaku.
        if (timing == 17 || d.KyouyouNengappi.YMD == 29991231)
            start = d.KisyuchoubokakakuInputKubun == 1 ? d.KisyuchoubokakakuKyouyou : d.SyutokukakakuKaikei;
        else if (timing == 18)
            start = d.SyutokukakakuKaikei;
        else
            start = d.Kisyuchoubokakaku;
        const double loss = IsToukiGenson(&d) == 1 ? d.GensonTSonsitu : 0;
        // Needs this period's ToukiShoukyakugaku, so CalcToukiShoukyakugaku has to run first. A
        // start of 1,000,000 less 200,000 depreciation and a loss of 50,000 closes at 750,000.
        d.KimatuChoubokakaku = Max0(start - d.HyoukasonTouki - d.ToukiShoukyakugaku - loss);
        break;
    }
    case 11011:
    case 11012:
    case 21011:
    case 21012:
    case 22000: d.KimatuChoubokakaku = d.YuushiShobunkagaku; break;
    default: d.KimatuChoubokakaku = 0; break;
    }
    QV_CATCH("CalcKimatuChouboKagaku")
}

void CSisanCalc::CalcToukiZoukaGaku(SISANDATA& data) {
    QV_TRY
    SISANDATA& d = data;
    // Only an asset put into service in the period counts as an increase, at the same starting
    // value CalcKimatuChouboKagaku uses for timing 17.
    if (GetDataKubunKyouyou(&d) == 17)
        d.ToukiZoukaGaku = d.KisyuchoubokakakuInputKubun == 1 ? d.KisyuchoubokakakuKyouyou : d.SyutokukakakuKaikei;
    else
        d.ToukiZoukaGaku = 0;
    QV_CATCH("CalcToukiZoukaGaku")
}

void CSisanCalc::CalcToukiGenshouGaku(SISANDATA& data) {
    QV_TRY
    SISANDATA& d = data;
    // Case 4 has no depreciation to deduct, so a removed record leaves at its full starting value
    // and an unremoved one shows no decrease.
    if (DataCase(&d) == 4) {
        if (d.JyokyakuKubun == 1)
            d.ToukiGenshouGaku = GetDataKubunKyouyou(&d) == 17 ? d.SyutokukakakuKaikei : d.Kisyuchoubokakaku;
        else
            d.ToukiGenshouGaku = 0;
        return;
    }
    const double v = d.KisyuchoubokakakuInputKubun == 1 ? d.KisyuchoubokakakuKyouyou : d.SyutokukakakuKaikei;
    const double k = d.Kisyuchoubokakaku;
    const double t = d.ToukiShoukyakugaku;
    const double y = d.YuushiShobunkagaku;
    double value;
    const int32_t kubun = DataKubun(&d, 0);
    // Codes starting with 1 begin from v, the value of an asset new in the period; those starting
    // with 2 begin from k, except 22100, which is y alone. In the paired codes the one ending in 2
    // also deducts the period's depreciation.
    switch (kubun) {
    case 0: d.ToukiGenshouGaku = 0; return;
    case 10011:
    case 11111: value = v; break;
    case 10012:
    case 11112: value = v - t; break;
    case 11011: value = v - y; break;
    case 11012: value = v - t - y; break;
    case 20011:
    case 21111: value = k; break;
    case 20012:
    case 21112: value = k - t; break;
    case 21011: value = k - y; break;
    case 21012: value = k - t - y; break;
    case 22100: value = y; break;
    default: d.ToukiGenshouGaku = d.HyoukasonTouki; return;
    }
    const double loss = IsToukiGenson(&d) == 1 ? d.GensonTSonsitu : 0;
    d.ToukiGenshouGaku = Max0(value + d.HyoukasonTouki - loss);
    QV_CATCH("CalcToukiGenshouGaku")
}

void CSisanCalc::CalcShoukyakuRuikeiGaku(SISANDATA& data) {
    QV_TRY
    SISANDATA& d = data;
    d.ShoukyakuRuikeiGaku = 0;
    const int32_t dataCase = DataCase(&d);
    if (dataCase < 1 || dataCase > 10 || dataCase == 4) return;
    if (!IsComputedKubun(DataKubun(&d, 0))) return;
    // Derived backwards from the acquisition value, so the closing book value and the decrease
    // must already be up to date. 1,000,000 with a closing value of 600,000 and no other
    // deductions gives 400,000.
    double v = d.SyutokukakakuKaikei - d.KimatuChoubokakaku - d.ToukiGenshouGaku - d.HyoukasonZenkiRuikei;
    if (IsToukiGenson(&d) == 1) v -= d.GensonTSonsitu;
    if (IsKanendoGenson(&d) == 1) v -= d.GensonKSonsituRui;
    d.ShoukyakuRuikeiGaku = Max0(v);
    QV_CATCH("CalcShoukyakuRuikeiGaku")
}

void CSisanCalc::CalcSyuruibetuSyutokuNengappi(SISANDATA& data) {
    QV_TRY
    SISANDATA& d = data;
    WAREKIDATA& date = d.SyuruibetuMeisaiSyutokuNengappi;
    // Without an asset type the date, the year and month columns and their input flag are all
    // cleared, so an earlier entry does not linger.
    if (d.ShoukyakuSisanSyurui == 0) {
        date = WAREKIDATA();
        d.SyutokuNengetuGengou = d.SyutokuNengetuYY = d.SyutokuNengetuMM = 0;
        d.SyutokuNengetuInputKubun = 0;
        return;
    }
    if (d.SyutokuNengappiInputKubun != 1)
        date = d.SyutokuNengappi;
    else
        m_YMDCalc.SetSeireki(&date, 1);
    // Era, year and month follow the date only while they were not entered by hand; an entered
    // year and month stay as they are.
    if (d.SyutokuNengetuInputKubun == 0) {
        // One-byte columns: an era year past 255 keeps its low byte, as stored.
        d.SyutokuNengetuGengou = static_cast<uint8_t>(date.Era);
        d.SyutokuNengetuYY = static_cast<uint8_t>(date.EraYear);
        d.SyutokuNengetuMM = static_cast<uint8_t>(date.Month);
    }
    QV_CATCH("CalcSyuruibetuSyutokuNengappi")
}

double CSisanCalc::CalcWariaiShoukyakugaku(SISANDATA& data, double amount, int32_t apply, int32_t mode) {
    QV_TRY
    if (IsHoujin()) {
        // The percentage applies only if the caller passes apply as 1; otherwise the amount comes
        // back whole and unrounded. With 80, 100,000 becomes 80,000.
        if (apply == 1 && data.ShoukyakuJishiritu != 100)
            return RoundAmount(CCalcNumber(data.ShoukyakuJishiritu) * amount / 100, mode);
        return amount;
    }
    CCalcNumber bunsi, bunbo;
    ReadJigyouSenyouWariai(data, bunsi, bunbo);
    // Equal parts mean a full share, returned without rounding. Otherwise the fraction applies: 3
    // of 4 on 100,000 gives 75,000.
    if (bunsi == bunbo) return amount;
    // A zero denominator takes nothing (the input check reports it).
    return RoundAmount(CCalcNumber(amount) * bunsi / bunbo, mode);
    QV_CATCH("CalcWariaiShoukyakugaku")
}

int32_t CSisanCalc::CalcNokoriTaiyouNennsuu(int32_t life, int32_t elapsed) {
    // Integer division drops fractions, and the multiplication comes first so that small values
    // are not lost early. Life 22 with 10 elapsed gives 12 + 2 = 14; life 5 with 8 elapsed gives
    // 1, which the next line raises to the minimum of 2.
    const int32_t n = life > elapsed ? (life - elapsed) + elapsed * 20 / 100 : life * 20 / 100;
    return n < 2 ? 2 : n;
}

IDOUTUKIROWS CSisanCalc::CalcIdou(const SISANDATA& d) const {
    // Both records are filled by position, so the order of code and data for Honsiten, Bumon and
    // Tiiki must match the member order of IDOUTUKIDATA and be the same in both.
    const IDOUTUKIDATA current{d.HonsitenCode, d.HonsitenData, d.BumonCode, d.BumonData, d.TiikiCode, d.TiikiData};
    const IDOUTUKIDATA before{d.IdouMaeHonsitenCode, d.IdouMaeHonsitenData, d.IdouMaeBumonCode,
                              d.IdouMaeBumonData,    d.IdouMaeTiikiCode,    d.IdouMaeTiikiData};
    return CalcIdouTuki(Profile(), current, before, d.IdouJissiFlag, d.Idou, d.IdouTukiKeijyou);
}
