// Fixed-asset calculator: month counts, acquisition amounts, calculation bases and rates.
#include "calc/SisanCalc.h"

#include "calc/RateTables.h"

namespace {

// Sentinel service date in YMD form. CalcYuukyuuKadouTukisuu swaps it for the period start and
// _CalcShoukyakurituRoute skips a comparison for it. DataKubun tests the same number as a literal,
// so the two must stay equal.
constexpr int32_t kNoKyouyou = 29991231;

// Twelfths of a yearly rate, rounded up in whole numbers: rate 250 for 7 months is 1750 / 12 = 145
// remainder 10, so 146. Expects values that are not negative; the callers return before m can be
// below 1.
int32_t CeilRate(int32_t rate, int32_t m) {
    const int32_t x = rate * m;
    return x / 12 + (x % 12 != 0 ? 1 : 0);
}

// A record without a type answers false. SisanCalcKubun.cpp has its own copy for the five-year
// test; both must agree, or the test and the base would use different amounts.
bool IsSeibutu(const SISANDATA& d) { return d.SisanSyuruiData != nullptr && d.SisanSyuruiData->SeibutuKubun == 1; }
bool IsYuukei(const SISANDATA& d) { return d.SisanSyuruiData != nullptr && d.SisanSyuruiData->BunriuKubun == 1; }

}  // namespace

int32_t CSisanCalc::CalcKikanTukisuu(int32_t from, int32_t to, int32_t mode) {
    QV_TRY
    return QvKikanTukisuu(m_YMDCalc, NendoData, from, to, mode);
    QV_CATCH("CalcKikanTukisuu")
}

// Counts the months of the span, then takes off one for each table row that _Kadou flags with 1.
// Six months with two flagged rows give 4, and the result stops at 0.
int32_t CSisanCalc::CalcYuukyuuKadouTukisuu(int32_t from, int32_t to, SISANDATA& data) {
    QV_TRY
    if (from == 18010101 || from == kNoKyouyou) from = PeriodStart();
    const NENDOTUKIDATA* table = Profile().NendoTuki;
    const int32_t fromRow = CQVYMDCalc::GetLastTukiRow(table, from);
    const int32_t toRow = CQVYMDCalc::GetLastTukiRow(table, to);
    int32_t n = CalcKikanTukisuu(from, to, 99);
    // Rows count from 0 (YuukyuuKadou1); a date in no row takes row 0.
    if (fromRow <= toRow) {
        // Both end rows are included, and the limit of 12 keeps the row index inside the twelve
        // months of a year.
        for (int32_t row = fromRow; row <= toRow && row < 12; ++row)
            if (_Kadou(data, row) == 1) --n;
    }
    return n < 1 ? 0 : n;
    QV_CATCH("CalcYuukyuuKadouTukisuu")
}

// Months over the span of the state code: kind 0 up to the calculation date
// (CalcSiyouTukisuu), 1 up to the closing date (CalcKijyunTukisuu).
int32_t CSisanCalc::_CalcSpanTukisuu(SISANDATA& d, int32_t kind) {
    const int32_t dataCase = DataCase(&d);
    if (dataCase == 4 || dataCase < 1 || dataCase > 10) return 0;
    const int32_t kubun = DataKubun(&d, 0);
    const int32_t service = d.KyouyouNengappi.YMD;
    const int32_t end = kind == 0 ? m_nKeisanSiteibi : ClosingDate();
    // The start value is the whole period up to the end date. Codes beginning with 1 move the
    // start to the service date, and the disposal codes move the end to the matching date, so
    // 10012 runs from service to JyokyakuNengappi.
    int32_t from = PeriodStart(), to = end;
    switch (kubun) {
    case 10000: from = service; break;
    case 10011:
    case 10012:
        from = service;
        to = d.JyokyakuNengappi.YMD;
        break;
    case 11011:
    case 11111:
    case 11012:
    case 11112:
        from = service;
        to = d.YuushiJyokyaku.YMD;
        break;
    case 20000: break;
    case 20011:
    case 20012: to = d.JyokyakuNengappi.YMD; break;
    case 21011:
    case 21111:
    case 21012:
    case 21112: to = d.YuushiJyokyaku.YMD; break;
    // For a code not listed, such as 0 or 20020, kind 0 has no months, while kind 1 keeps the
    // whole span from the period start to the closing date.
    default:
        if (kind == 0) return 0;
        break;
    }
    return CalcKikanTukisuu(from, to, 99);
}

int32_t CSisanCalc::CalcSiyouTukisuu(SISANDATA& data) {
    QV_TRY
    return _CalcSpanTukisuu(data, 0);
    QV_CATCH("CalcSiyouTukisuu")
}

int32_t CSisanCalc::CalcKijyunTukisuu(SISANDATA& data) {
    QV_TRY
    return _CalcSpanTukisuu(data, 1);
    QV_CATCH("CalcKijyunTukisuu")
}

// Scales the amount by used months over closing-date months: 120000 with 6 of 12 months gives
// 60000. It multiplies before it divides, so rounding happens once, at the end.
double CSisanCalc::CalcKijyunTukisuuAnbun(SISANDATA& data, double amount) {
    QV_TRY
    const int32_t s = CalcSiyouTukisuu(data);
    const int32_t k = CalcKijyunTukisuu(data);
    // Tested before the zero check, so two counts of 0 return the amount unchanged. The next check
    // then keeps k = 0 out of the division.
    if (s == k) return amount;
    if (k < 1) return 0;
    return RoundAmount(CCalcNumber(amount) * s / k, 1);
    QV_CATCH("CalcKijyunTukisuuAnbun")
}

// Rebuilds the amounts before compression and for accounting from KaiteiSyutokugaku.
// _KeisanKisogaku and CalcTekiyouShoukyakuSyutokugaku read these results, so this has to run
// before them.
void CSisanCalc::CalcSyutokukakaku(SISANDATA& data) {
    QV_TRY
    SISANDATA& d = data;
    switch (d.AssyukuKeiriKubun) {
    case 0:
        d.AssyukumaeSyutokukakaku = d.SyutokukakakuKaikei = d.KaiteiSyutokugaku;
        // Kind 0 has no compression entry, so amounts left in the record from an earlier setting
        // are overwritten with 0.
        d.AssyukuKichougaku = d.AssyukuKisyuhikiatekiZandaka = d.AssyukuTorikuzushigaku = 0;
        d.AssyukuKimatuZandaka = 0;
        break;
    case 1:
        d.SyutokukakakuKaikei = d.KaiteiSyutokugaku;
        // KaiteiSyutokugaku is already reduced here, so the entry is added back for the amount
        // before compression: 700 with an entry of 300 gives 700 for accounting and 1000 before
        // compression.
        d.AssyukumaeSyutokukakaku = d.KaiteiSyutokugaku + d.AssyukuKichougaku;
        d.AssyukuKisyuhikiatekiZandaka = d.AssyukuTorikuzushigaku = d.AssyukuKimatuZandaka = 0;
        break;
    case 2:
    case 3: {
        // Kinds 2 and 3 leave the accounting amount unreduced, so both amounts are 1000 in the
        // case of 700 plus 300, and the entry is followed as a balance instead.
        d.AssyukumaeSyutokukakaku = d.SyutokukakakuKaikei = d.KaiteiSyutokugaku + d.AssyukuKichougaku;
        double opening = d.AssyukuKisyuhikiatekiZandaka;
        // For an asset acquired in the period without an entered opening value, the balance starts
        // from the entry itself and the stored opening balance is cleared. An entry of 300 with 50
        // released closes at 250.
        if (GetDataKubunSyutoku(&d) == 2 && d.KisyuchoubokakakuInputKubun == 0) {
            opening = d.AssyukuKichougaku;
            d.AssyukuKisyuhikiatekiZandaka = 0;
        }
        const double rest = opening - d.AssyukuTorikuzushigaku;
        d.AssyukuKimatuZandaka = rest > 0 ? rest : 0;
        break;
    }
    default: throw MakeException("圧縮記帳の区分が不正です。");
    }
    QV_CATCH("CalcSyutokukakaku")
}

void CSisanCalc::CalcTekiyouShoukyakuSyutokugaku(SISANDATA& data) {
    data.TekiyouShoukyakuSyutokugaku =
        data.ShoukyakuSyutokugakuInput == 1 ? data.ShoukyakuSyutokugaku : data.AssyukumaeSyutokukakaku;
}

// ---- Depreciation months ---------------------------------------------------

void CSisanCalc::_CalcShoukyakuTukisuu(SISANDATA& d, bool zeimu) {
    // The accounting run also wipes the entered month count and its flag, while the tax run
    // touches its own result only.
    auto zero = [&] {
        if (zeimu) {
            d.ShoukyakuTukisuuZeimu = 0;
        } else {
            d.ShoukyakuTukisuuInputKubun = 0;
            d.ShoukyakuTukisuuInput = 0;
            d.ShoukyakuTukisuu = 0;
        }
    };
    int32_t& result = zeimu ? d.ShoukyakuTukisuuZeimu : d.ShoukyakuTukisuu;
    // Upper limit for the result: the months from the period start to the calculation date. Cases
    // 3 and 6 replace it with TaiyouNennsuu, which is compared with months there.
    int32_t cap = CalcKikanTukisuu(PeriodStart(), m_nKeisanSiteibi, 99);
    const int32_t dataCase = DataCase(&d);
    switch (dataCase) {
    case 1:
    case 2:
    case 5: break;
    case 3:
    case 6: cap = d.TaiyouNennsuu; break;
    default: zero(); return;
    }
    const bool kintou = dataCase == 6;
    const int32_t kubun = DataKubun(&d, 0);
    // Unlike zero(), this exit clears the result alone and keeps an entered month count for a
    // later run.
    if (kubun == 0) {
        result = 0;
        return;
    }
    const int32_t service = d.KyouyouNengappi.YMD;
    int32_t from = PeriodStart(), to = m_nKeisanSiteibi;
    bool noMonths = false;
    switch (kubun) {
    case 10000: from = service; break;
    case 10012:
        from = service;
        to = d.JyokyakuNengappi.YMD;
        break;
    case 11012:
    case 11112:
        from = service;
        to = d.YuushiJyokyaku.YMD;
        break;
    case 20000: break;
    case 20012: to = d.JyokyakuNengappi.YMD; break;
    case 21012:
    case 21112: to = d.YuushiJyokyaku.YMD; break;
    case 10011:
    case 11011:
    case 11111:
    case 20011:
    case 21011:
    case 21111: noMonths = true; break;
    default: zero(); return;
    }
    int32_t months = 0;
    if (noMonths) {
        // These codes give no months. Case 6 still goes on with 0, because an entered count can
        // replace it below.
        if (!kintou) {
            zero();
            return;
        }
    } else if (zeimu || d.YuukyuuToukiShoukyakuGakuKeijyou == 0) {
        // The tax count leaves out the flagged months in each case; the accounting count does so
        // while YuukyuuToukiShoukyakuGakuKeijyou is 0.
        months = CalcYuukyuuKadouTukisuu(from, to, d);
    } else {
        months = CalcKikanTukisuu(from, to, 99);
    }
    if (d.ShoukyakuTukisuuInputKubun == 1) {
        if (kintou) {
            result = d.ShoukyakuTukisuuInput < cap ? d.ShoukyakuTukisuuInput : cap;
            return;
        }
        // Outside case 6 an entered count replaces the computed one when the calculation date is
        // the closing date. At another date the computed months stand. The limit still applies: 14
        // entered with a limit of 12 gives 12.
        if (ClosingDate() == m_nKeisanSiteibi) months = d.ShoukyakuTukisuuInput;
    }
    result = months < cap ? months : cap;
}

void CSisanCalc::CalcShoukyakuTukisuu(SISANDATA& data) {
    QV_TRY
    _CalcShoukyakuTukisuu(data, false);
    QV_CATCH("CalcShoukyakuTukisuu")
}

void CSisanCalc::CalcShoukyakuTukisuuZeimu(SISANDATA& data) {
    QV_TRY
    _CalcShoukyakuTukisuu(data, true);
    QV_CATCH("CalcShoukyakuTukisuuZeimu")
}

// ---- Calculation bases -----------------------------------------------------

// variant 0 tax, 1 compression entry, 2 accounting.
double CSisanCalc::_KeisanKisogaku(SISANDATA& d, int32_t variant) {
    const bool asyuku = variant == 1;
    const bool aligned = IsTaxAligned();
    // Tells whether opening values pass through Adjusted: for tax they do, for accounting when the
    // books are aligned with tax, and for the compression entry they don't.
    const bool adjust = variant == 0 || (variant == 2 && aligned);
    // The acquisition amount of the variant.
    double acquisition = d.KaiteiSyutokugaku;
    if (asyuku) acquisition = d.AssyukumaeSyutokukakaku;
    if (variant == 2) acquisition = aligned ? d.KaiteiSyutokugaku : d.SyutokukakakuKaikei;
    // The opening value of the variant.
    double opening;
    // 17 means in service within the period. Such an asset has no carried-over value, so its
    // opening is the entered one or, without an entry, the acquisition amount of the variant.
    const bool inPeriod = GetDataKubunKyouyou(&d) == 17;
    if (inPeriod && d.KisyuchoubokakakuInputKubun == 1)
        opening = adjust ? Adjusted(d, d.KisyuchoubokakakuKyouyou) : d.KisyuchoubokakakuKyouyou;
    else if (inPeriod)
        opening = acquisition;
    else
        opening = adjust ? Adjusted(d, d.Kisyuchoubokakaku) : d.Kisyuchoubokakaku;

    const bool isNew = IsNew(d);
    const double zanzon = asyuku ? d.ZanzonkagakuAsyuku : d.Zanzonkagaku;
    const double per5 = asyuku ? d.Sashihikikagaku5PerAsyuku : d.Sashihikikagaku5Per;
    const double henkou = asyuku ? d.HouhouhenkouKisyuboka_Asyuku : d.HouhouhenkouKisyuboka;
    const bool kintou = asyuku ? IsKintou5NenTaishouAsyuku(&d) == 1 : IsKintou5NenTaishou(&d) == 1;
    const bool changed = d.ShoukyakuHouhouHenkouKubun == 1 || d.TaiyouNennsuuHenkouKubun == 1;
    double base = 0;
    const int32_t dataCase = DataCase(&d);
    switch (dataCase) {
    case 1:
        if (isNew) {
            const double hoshou = asyuku ? d.ShoukyakuHoshougakuAsyuku : d.ShoukyakuHoshougaku;
            const double chousei = asyuku ? d.ChouseimaeShoukyakugakuAsyuku : d.ChouseimaeShoukyakugaku;
            const int32_t under = asyuku ? d.HoshougakuUnderKubun_Asyuku : d.HoshougakuUnderKubun;
            const double kaitei = variant == 0 ? d.TeirituKintougakuZeimu
                                  : asyuku     ? d.TeirituKintougakuAsyuku
                                               : d.TeirituKintougaku;
            // The opening value is the base while hoshou does not exceed chousei; with hoshou 50
            // and chousei 40 the fixed amount kaitei takes over. _CalcShoukyakurituRoute repeats
            // this condition, and both must change together or base and rate would belong to
            // different methods.
            base = hoshou <= chousei && !(d.TaiyouNennsuuHenkouKubun == 1 && under == 1) ? opening : kaitei;
        } else if (kintou) {
            // Base of the five-year write-off: an amount of 50000 less a KanouGendogakuH19 of 1
            // gives 49999.
            base = (IsSeibutu(d) ? zanzon : per5) - d.KanouGendogakuH19;
        } else {
            base = opening;
        }
        break;
    case 2:
    case 5:
        if (isNew) {
            base = changed ? henkou : acquisition;
        } else if (kintou) {
            if (IsSeibutu(d))
                base = zanzon - d.KanouGendogakuH19;
            else
                base = per5 - (IsYuukei(d) ? d.KanouGendogakuH19 : 0);
        } else if (changed) {
            // After a change the value at the change replaces the acquisition amount. With
            // acquisition 1000000 and zanzon 100000, a henkou of 300000 gives 200000. A henkou of
            // 80000 is below zanzon, so 5 percent is taken off instead, leaving 30000.
            base = henkou <= zanzon ? henkou - RoundZanzon(CCalcNumber(acquisition) * 5 / 100) : henkou - zanzon;
            if (base <= 0) base = 0;
        } else {
            base = acquisition - zanzon;
        }
        break;
    case 3:
        if (asyuku) {
            // From the acquisition date 20270401 on, zanzon is no longer taken off; one day
            // earlier it still is.
            base = d.SyutokuNengappi.YMD < 20270401 ? acquisition - zanzon : acquisition;
        } else if (!isNew) {
            base = acquisition - zanzon;
        } else if (d.SyutokuNengappi.YMD >= 20270401) {
            base = acquisition;
        } else {
            base = d.KeikaLeaseKubun == 1 ? d.TeirituKintougaku : acquisition - zanzon;
        }
        break;
    case 4:
    case 8: base = 0; break;
    case 6: base = asyuku ? 0 : acquisition; break;
    case 7:
    case 10: base = asyuku ? 0 : opening; break;
    case 9: base = opening; break;
    default: throw MakeException("データ分類の取得に失敗しました。");
    }
    // Deductions larger than the amount they are taken from end at 0, so callers don't receive a
    // negative base.
    return base < 0 ? 0 : base;
}

void CSisanCalc::CalcKeisanKisogaku(SISANDATA& data) {
    QV_TRY
    data.KeisanKisogaku = _KeisanKisogaku(data, 0);
    data.KeisanKisogakuHyouji = data.KeisanKisogaku;
    // Adds back what the five-year base had taken off, so 49999 is shown as 50000. A base of 0 is
    // shown as it is.
    if (data.KeisanKisogaku > 0 && IsKintou5NenTaishou(&data) == 1) data.KeisanKisogakuHyouji += data.KanouGendogakuH19;
    QV_CATCH("CalcKeisanKisogaku")
}

void CSisanCalc::CalcKeisanKisogakuAsyuku(SISANDATA& data) {
    QV_TRY
    data.KeisanKisogakuAsyuku = 0;
    // The result was set to 0 before this return, so a record of a lower kind doesn't keep an old
    // base.
    if (_AsyukuKind(data) < 2) return;
    data.KeisanKisogakuAsyuku = _KeisanKisogaku(data, 1);
    QV_CATCH("CalcKeisanKisogakuAsyuku")
}

void CSisanCalc::CalcKeisanKisogakuKaikei(SISANDATA& data) {
    QV_TRY
    data.KeisanKisogakuKaikei = _KeisanKisogaku(data, 2);
    QV_CATCH("CalcKeisanKisogakuKaikei")
}

// ---- Rates -----------------------------------------------------------------

// kind 1 declining balance, 2 and 5 straight line.
int32_t CSisanCalc::_RateLookup(SISANDATA& d, int32_t kind, bool corporationRules, int32_t* kansan) {
    // Looks up the full-year rate by life, in the new or the former tables as IsNew decides, and
    // shortens it for a short year under corporation rules. kansan is written on some paths only,
    // so the caller must preset it.
    const int32_t life = d.TaiyouNennsuu;
    const bool isNew = IsNew(d);
    int32_t full;
    if (kind == 1)
        full = isNew ? GetTeirituShoukyakuritu(life, d.SyutokuNengappi, d.KeikasotiKubun, d.Keikasoti)
                     : GetKyuuTeirituShoukyakuritu(life);
    else
        full = isNew ? GetTeigakuShoukyakuritu(life) : GetKyuuTeigakuShoukyakuritu(life);
    if (corporationRules && IsShortYear()) {
        const int32_t m = ShortMonths();
        if (m < 1) return 0;  // a short year without months: no rate
        if (kind == 1 && !isNew) {
            // The former declining-balance rate isn't scaled; the life is lengthened instead. Life
            // 10 in an 8-month year becomes 15 and is looked up as 15. Above 100 the lookup uses
            // the original life.
            const int32_t converted = life * 12 / m;
            if (kansan) *kansan = converted;
            return GetKyuuTeirituShoukyakuritu(converted <= 100 ? converted : life);
        }
        return CeilRate(full, m);
    }
    if (corporationRules && kansan) *kansan = life;
    return full;
}

int32_t CSisanCalc::_RevisedRateLookup(SISANDATA& d, bool corporationRules, int32_t* kansan) {
    const int32_t life = d.TaiyouNennsuu;
    const bool byMonths = d.TaiyouNennsuuHenkouKubun == 1 && d.HoshougakuUnderKubun == 1;
    const int32_t kaitei = GetKaiteiShoukyakuritu(life, d.SyutokuNengappi, d.KeikasotiKubun, d.Keikasoti);
    if (corporationRules && IsShortYear()) {
        const int32_t m = ShortMonths();
        if (m < 1) return 0;
        // The rate by months already takes the short year's months as its input, so only the table
        // rate is scaled.
        return byMonths ? CalcGetuwariShoukyakuritu(m, life) : CeilRate(kaitei, m);
    }
    if (corporationRules && kansan) *kansan = life;
    return byMonths ? CalcGetuwariShoukyakuritu(NendoData.ToukiTukisuu, life) : kaitei;
}

int32_t CSisanCalc::_CalcShoukyakurituRoute(SISANDATA& d, int32_t dataCase, bool asyuku, int32_t* kansan) {
    // The compression side uses the corporation rules whatever the profile says.
    const bool corporation = asyuku || IsHoujin();
    // Rate for assets under the former rules. From 20070401 on, an asset in the five-year
    // write-off gets 0, since its amount doesn't come from a rate. An interim closing before that
    // date skips the test, in line with Is5NenPeriod.
    auto straightOld = [&](int32_t kind) -> int32_t {
        if (PeriodEnd() < 20070401) return _RateLookup(d, kind, corporation, kansan);
        if (m_nCalcKessannKubun == 1 || (m_nCalcKessannKubun == 2 && CyuukanEnd() >= 20070401)) {
            const bool kintou = asyuku ? IsKintou5NenTaishouAsyuku(&d) == 1 : IsKintou5NenTaishou(&d) == 1;
            return kintou ? 0 : _RateLookup(d, kind, corporation, kansan);
        }
        if (m_nCalcKessannKubun == 2) return _RateLookup(d, kind, corporation, kansan);
        return 0;
    };
    switch (dataCase) {
    case 1: {
        if (!IsNew(d)) return straightOld(1);
        // With the sentinel service date the ordinary rate is used without comparing hoshou and
        // chousei.
        if (!asyuku && d.KyouyouNengappi.YMD == kNoKyouyou) return _RateLookup(d, 1, corporation, kansan);
        const double hoshou = asyuku ? d.ShoukyakuHoshougakuAsyuku : d.ShoukyakuHoshougaku;
        const double chousei = asyuku ? d.ChouseimaeShoukyakugakuAsyuku : d.ChouseimaeShoukyakugaku;
        const int32_t under = asyuku ? d.HoshougakuUnderKubun_Asyuku : d.HoshougakuUnderKubun;
        if (hoshou > chousei || (d.TaiyouNennsuuHenkouKubun == 1 && under == 1))
            return _RevisedRateLookup(d, corporation, kansan);
        return _RateLookup(d, 1, corporation, kansan);
    }
    case 2: return IsNew(d) ? _RateLookup(d, 2, corporation, kansan) : straightOld(2);
    case 5: return _RateLookup(d, 5, corporation, kansan);
    case 3:
    case 4:
    case 6:
    case 7:
    case 8:
    case 9:
    case 10: return 0;
    default: throw MakeException("データ分類の取得に失敗しました。");
    }
}

void CSisanCalc::CalcShoukyakuritu(SISANDATA& data) {
    QV_TRY
    data.TekiyouTaiyouNennsuu = 0;
    data.Shoukyakuritu = 0;
    // Both results are reset above, so a record without a type or with a life outside 1 to 100
    // ends with 0 and not with values of an earlier run.
    if (data.SisanSyuruiData == nullptr || data.TaiyouNennsuu < 1 || data.TaiyouNennsuu > 100) return;
    int32_t kansan = 0;
    data.Shoukyakuritu = _CalcShoukyakurituRoute(data, DataCase(&data), false, &kansan);
    data.TekiyouTaiyouNennsuu = kansan;
    QV_CATCH("CalcShoukyakuritu")
}

void CSisanCalc::CalcShoukyakurituAsyuku(SISANDATA& data) {
    QV_TRY
    data.ShoukyakurituAsyuku = 0;
    if (_AsyukuKind(data) < 2) return;
    if (data.SisanSyuruiData == nullptr || data.TaiyouNennsuu < 1 || data.TaiyouNennsuu > 100) return;
    // Passes no kansan, so the TekiyouTaiyouNennsuu set by CalcShoukyakuritu stays untouched.
    data.ShoukyakurituAsyuku = _CalcShoukyakurituRoute(data, DataCase(&data), true, nullptr);
    QV_CATCH("CalcShoukyakurituAsyuku")
}
