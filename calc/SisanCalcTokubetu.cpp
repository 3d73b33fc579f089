// Fixed-asset calculator: special, additional and increased-use depreciation, business-use ratio and expenses.
#include "calc/SisanCalc.h"

#include "calc/KeihiAnbun.h"

namespace {

constexpr int32_t kNoKyouyou = 29991231;

double Max0(double v) { return v > 0 ? v : 0; }

// The amount A added to the ordinary depreciation O may take the book value
// B no lower than 0.
double Cap(double a, double o, double b) {
    b = Max0(b);
    return a + o > b ? Max0(b - o) : a;
}

// The state groups of the steps: disposals (or retirements in place) in the
// period by method 1 (A) or 2 (B), not disposed (C), anything else.
enum class Group { A, B, C, Other };
Group GroupOf(int32_t kubun) {
    if (IsMethodOneKubun(kubun)) return Group::A;
    if (IsMethodTwoKubun(kubun)) return Group::B;
    if (kubun == 0 || kubun == 10000 || kubun == 20000) return Group::C;
    return Group::Other;
}

// Even and one-time write-offs qualify only when put into service from
// 2021-06-16.
bool KyouyouFrom20210616(const SISANDATA& d) {
    const int32_t k = d.KyouyouNengappi.YMD;
    return k >= 20210616 && k != kNoKyouyou;
}

// Special and additional depreciation apply to declining balance, straight
// line and the lease-period method, and to write-offs from 2021-06-16; any
// other case clears the group.
bool TokubetuCaseApplies(SISANDATA& d, int32_t dataCase) {
    switch (dataCase) {
    case 1:
    case 2:
    case 3:
    case 5: return true;
    case 6:
    case 7:
        if (KyouyouFrom20210616(d)) return true;
        break;
    default: break;
    }
    ClearTokubetuGroup(d);
    return false;
}

void ClearZoukaGroup(SISANDATA& d) {
    d.ZoukaJissiKubun = 0;
    d.ZoukaWriai = 0;
    d.ZoukaInputKubun = 0;
    d.ZoukaShoukyakugaku = 0;
    d.ZoukaInput = 0;
    d.ZoukaShoukyakugakuZeimu = 0;
}

// A ratio text as a number; false for a denominator that cannot divide.
bool RatioTexts(const SISANDATA& d, CCalcNumber& bunsi, CCalcNumber& bunbo) {
    ReadJigyouSenyouWariai(d, bunsi, bunbo);
    return bunbo.Sign() > 0;
}

}  // namespace

// ---- The driver's steps ----------------------------------------------------

void CSisanCalc::_CalcZoukaSteps(SISANDATA& d) {
    CalcZouka(&d);
    CalcZoukaZeimu(&d);
}

void CSisanCalc::_CalcTokubetuSteps(SISANDATA& d) {
    CalcTokubetuShoukyakugaku(&d);
    CalcTokubetuShoukyakugakuZeimu(&d);
    CalcWarimasiShoukyakugaku(&d);
}

void CSisanCalc::_CalcRatioSteps(SISANDATA& d) { CalcJigyouSenyouWariai(&d); }

void CSisanCalc::_CalcExpenseSteps(SISANDATA& d) {
    CalcKeihiSannyuugaku(&d);
    CalcKeihiAnbun(&d);
}

// ---- Special and additional depreciation -----------------------------------

namespace {

// The opening book value V of the special and increased-use steps.
double OpeningValue(const SISANDATA& d, bool inPeriod) {
    if (!inPeriod) return d.Kisyuchoubokakaku;
    return d.KisyuchoubokakakuInputKubun == 1 ? d.KisyuchoubokakakuKyouyou : d.KaiteiSyutokugaku;
}

}  // namespace

void CSisanCalc::CalcTokubetuShoukyakugaku(SISANDATA* data) {
    QV_TRY
    _CalcTokubetu(*data, false);
    QV_CATCH("CalcTokubetuShoukyakugaku")
}

void CSisanCalc::CalcTokubetuShoukyakugakuZeimu(SISANDATA* data) {
    QV_TRY
    _CalcTokubetu(*data, true);
    QV_CATCH("CalcTokubetuShoukyakugakuZeimu")
}

void CSisanCalc::_CalcTokubetu(SISANDATA& d, bool zeimu) {
    double& result = zeimu ? d.TokubetuShoukyakugakuZeimu : d.TokubetuShoukyakugaku;
    if (d.TokubetuJissiKubun == 0) {
        ClearTokubetuGroup(d);
        return;
    }
    const int32_t dataCase = DataCase(&d);
    if (dataCase == 8) {
        // Immediate depreciation always carries its entered amount as special
        // depreciation of kind 1, whatever kind was stored.
        d.TokubetuTekiyouJyou.clear();
        d.TokubetuTekiyouKou.clear();
        d.TokubetuJissiKubun = 1;
        d.TokubetuKubun = 1;
        d.TokubetuWariai = 0;
        d.TokubetuInputKubun = 1;
        d.TokubetuKeiriKubun = 1;
        result = d.TokubetuInput;
    } else {
        if (d.TokubetuKubun == 2) return;
        if (d.TokubetuKubun != 1) throw MakeException("特別償却の区分が不正です。");
        if (!TokubetuCaseApplies(d, dataCase)) return;
    }
    const int32_t kubun = DataKubun(&d, 0);
    switch (GroupOf(kubun)) {
    case Group::A: result = 0; return;
    case Group::B: break;
    case Group::C:
        // Not in service by the calculation date: nothing to add to.
        if (kubun == 0) {
            result = 0;
            return;
        }
        if (ClosingDate() != m_nKeisanSiteibi) {
            const bool byMonths = !zeimu && Profile().TokubetuShoukyakuKeijyouMonth != 0 && _IsZenTukiYuukyuu(&d) != 1;
            if (!byMonths) {
                result = 0;
                return;
            }
        }
        break;
    case Group::Other: ClearTokubetuGroup(d); return;
    }
    const double v = OpeningValue(d, IsKyouyouInPeriod(d));
    const double hyoukason = zeimu ? 0 : d.HyoukasonTouki;
    double a, b;
    if (d.TokubetuInputKubun == 1) {
        a = d.TokubetuInput;
        b = v - hyoukason;
    } else {
        a = RoundSyoukyaku(CCalcNumber(d.TokubetuWariai) * d.KaiteiSyutokugaku / 100);
        d.TokubetuInput = 0;
        b = v - _GetGendogaku(&d) - hyoukason;
    }
    result = Cap(a, zeimu ? d.SansyutuShoukyakugakuGoukeiZeimu : d.SansyutuShoukyakugakuGoukei, b);
}

void CSisanCalc::CalcWarimasiShoukyakugaku(SISANDATA* data) {
    QV_TRY
    SISANDATA& d = *data;
    if (d.TokubetuJissiKubun == 0) {
        ClearTokubetuGroup(d);
        return;
    }
    if (d.TokubetuKubun == 1) return;
    if (d.TokubetuKubun != 2) throw MakeException("特別償却の区分が不正です。");
    if (!TokubetuCaseApplies(d, DataCase(&d))) return;
    auto zero = [&] { d.TokubetuShoukyakugaku = d.TokubetuShoukyakugakuZeimu = 0; };
    const int32_t kubun = DataKubun(&d, 0);
    switch (GroupOf(kubun)) {
    case Group::A: zero(); return;
    case Group::B: break;
    case Group::C:
        if (kubun == 0 || (d.TokubetuInputKubun == 1 && ClosingDate() != m_nKeisanSiteibi)) {
            zero();
            return;
        }
        break;
    case Group::Other: ClearTokubetuGroup(d); return;
    }
    const double v = OpeningValue(d, IsKyouyouInPeriod(d));
    double a, b;
    if (d.TokubetuInputKubun == 1) {
        a = d.TokubetuInput;
        b = v - d.HyoukasonTouki;
    } else {
        a = RoundSyoukyaku(CCalcNumber(d.TokubetuWariai) * d.SansyutuShoukyakugakuGoukei / 100);
        d.TokubetuInput = 0;
        b = v - _GetGendogaku(&d) - d.HyoukasonTouki;
    }
    d.TokubetuShoukyakugaku = d.TokubetuShoukyakugakuZeimu = Cap(a, d.SansyutuShoukyakugakuGoukei, b);
    QV_CATCH("CalcWarimasiShoukyakugaku")
}

// ---- Increased-use depreciation --------------------------------------------

void CSisanCalc::CalcZouka(SISANDATA* data) {
    QV_TRY
    _CalcZouka(*data, false);
    QV_CATCH("CalcZouka")
}

void CSisanCalc::CalcZoukaZeimu(SISANDATA* data) {
    QV_TRY
    _CalcZouka(*data, true);
    QV_CATCH("CalcZoukaZeimu")
}

void CSisanCalc::_CalcZouka(SISANDATA& d, bool zeimu) {
    double& result = zeimu ? d.ZoukaShoukyakugakuZeimu : d.ZoukaShoukyakugaku;
    if (d.ZoukaJissiKubun == 0) {
        ClearZoukaGroup(d);
        return;
    }
    const int32_t dataCase = DataCase(&d);
    if (dataCase != 1 && dataCase != 2 && dataCase != 3 && dataCase != 5) {
        ClearZoukaGroup(d);
        return;
    }
    const int32_t kubun = DataKubun(&d, 0);
    const Group group = GroupOf(kubun);
    if (group == Group::Other) {
        ClearZoukaGroup(d);
        return;
    }
    if (group == Group::A || kubun == 0 || IsKintou5NenTaishou(&d) == 1 ||
        (group == Group::C && d.ZoukaInputKubun == 1 && ClosingDate() != m_nKeisanSiteibi)) {
        result = 0;
        return;
    }
    const double o = zeimu ? d.SansyutuShoukyakugakuZeimu : d.SansyutuShoukyakugaku;
    const bool entered = d.ZoukaInputKubun == 1;
    double a;
    if (entered) {
        a = d.ZoukaInput;
    } else {
        a = RoundSyoukyaku(CCalcNumber(d.ZoukaWriai) * o / 100);
        d.ZoukaInput = 0;
    }
    // The book value that may still be written off.
    const double excess = Max0(d.KisyuShoukyakuKafusoku);
    const double floor = entered ? 0 : _GetGendogaku(&d);
    const bool inPeriod = IsKyouyouInPeriod(d);
    const bool aligned = zeimu || IsTaxAligned();
    double b;
    if (inPeriod && d.KisyuchoubokakakuInputKubun != 1) {
        b = d.KaiteiSyutokugaku - floor - (zeimu ? 0 : d.HyoukasonTouki);
    } else {
        const double opening = inPeriod ? d.KisyuchoubokakakuKyouyou : d.Kisyuchoubokakaku;
        if (aligned)
            b = opening - floor + excess - d.AssyukuKisyuhikiatekiZandaka;
        else
            b = entered ? opening - d.HyoukasonTouki : opening;
    }
    result = Cap(a, o, b);
}

// ---- Business-use ratio and expenses ---------------------------------------

void CSisanCalc::CalcJigyouSenyouWariai(SISANDATA* data) {
    QV_TRY
    // The fraction keeps its digits: cut to whole units it would read 0 for
    // every share below the whole.
    CalcJigyouSenyouWariaiOf(*data, IsHoujin(), WariaiKeisan::Fraction);
    QV_CATCH("CalcJigyouSenyouWariai")
}

void CSisanCalc::CalcKeihiSannyuugaku(SISANDATA* data) {
    QV_TRY
    SISANDATA& d = *data;
    d.KeihiSannyuugaku = 0;
    if (Profile().HojinKojinKubun != 2) return;
    CCalcNumber bunsi, bunbo;
    if (!RatioTexts(d, bunsi, bunbo)) return;
    d.KeihiSannyuugaku = RoundSyoukyaku(CCalcNumber(d.ShoukyakuGendogakuKaikei) * bunsi / bunbo);
    QV_CATCH("CalcKeihiSannyuugaku")
}

void CSisanCalc::CalcKeihiAnbun(SISANDATA* data) {
    QV_TRY
    if (data == nullptr) throw MakeException("SISANDATA POINTER NULL");
    SISANDATA& d = *data;
    const KEIHIANBUNGAKU parts =
        CalcKeihiAnbunGaku(KeihiAnbunTexts(d), IsHoujin() ? d.ToukiShoukyakugaku : d.KeihiSannyuugaku);
    d.HanbaikanrihiKeisan = parts.Hanbaikanrihi;
    d.SeizouhiKeisan = parts.Seizouhi;
    d.EigyougaihiyouKeisan = parts.Eigyougaihiyou;
    QV_CATCH("CalcKeihiAnbun")
}
