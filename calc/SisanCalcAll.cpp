// Fixed-asset calculator: the per-record driver CalcAll with its gates and fixed order of steps.
#include "calc/SisanCalc.h"

bool CSisanCalc::_NeedsFirstSteps(const SISANDATA& d, int32_t dataCase) const {
    // The revised acquisition amount adds the increased-use (and, under a
    // compression reserve, the special) depreciation computed later in the
    // pass; such records run the first steps once more so that one pass
    // gives what a second one would.
    if (dataCase != 1 || !IsNew(d)) return false;
    const bool zouka = d.ZoukaJissiKubun == 1 && d.ZoukaInputKubun != 1;
    const bool tokubetu = (d.AssyukuKeiriKubun == 2 || d.AssyukuKeiriKubun == 3) && d.TokubetuJissiKubun == 1 &&
                          d.TokubetuKeiriKubun == 1 && d.TokubetuKubun == 2 && d.TokubetuInputKubun == 0;
    return zouka || tokubetu;
}

void CSisanCalc::_CalcFirstSteps(SISANDATA& d, int32_t dataCase) {
    CalcChouseimaeShoukyakugaku(d, dataCase);
    CalcChouseimaeShoukyakugakuAsyuku(d, dataCase);
    CalcShoukyakuHoshougaku(d, dataCase);
    CalcShoukyakuHoshougakuAsyuku(d, dataCase);
    CalcKaiteiSyutokukakaku(d, dataCase);
    CalcKaiteiSyutokukakakuZeimu(d, dataCase);
    CalcKaiteiSyutokukakakuAsyuku(d, dataCase);
    CalcSashihikikagaku5Per(d, dataCase);
    CalcSashihikikagaku5PerAsyuku(d, dataCase);
    CalcKanouGendogaku(d, dataCase);
    CalcKanouGendogakuAsyuku(d, dataCase);
    CalcZanzon(d, dataCase);
    CalcZanzonAsyuku(d, dataCase);
    CalcShoukyakuritu(d);
    CalcShoukyakurituAsyuku(d);
    CalcShoukyakuTukisuu(d);
    CalcShoukyakuTukisuuZeimu(d);
    CalcKeisanKisogaku(d);
    CalcKeisanKisogakuAsyuku(d);
    CalcKeisanKisogakuKaikei(d);
    CalcSansyutuShoukyakugaku(d);
    CalcSansyutuShoukyakugakuZeimu(d);
    _CalcZoukaSteps(d);
    d.SansyutuShoukyakugakuGoukei = d.SansyutuShoukyakugaku + d.ZoukaShoukyakugaku;
    d.SansyutuShoukyakugakuGoukeiZeimu = d.SansyutuShoukyakugakuZeimu + d.ZoukaShoukyakugakuZeimu;
}

void CSisanCalc::CalcAll(SISANDATA* data) {
    QV_TRY
    if (m_nReady == 0) throw MakeException("[SetJigyounendoData()]関数が実行されていません。");
    if (data->SisanSyuruiData == nullptr) return;
    SISANDATA& d = *data;
    const int32_t dataCase = DataCase(data);
    if (dataCase < 1 || dataCase > 10) return;
    const int32_t kubun = DataKubun(data, 0);
    if (!IsComputedKubun(kubun)) return;
    // The steps ask for the state code again and again; the record's dates
    // and disposal settings do not change during the pass.
    struct KubunScope {
        CSisanCalc& calc;
        ~KubunScope() { calc.m_pKubunRecord = nullptr; }
    } scope{*this};
    m_pKubunRecord = data;
    m_nKubun = kubun;
    m_nDataCase = dataCase;

    CalcSyutokukakaku(d);
    // Opening book value entered for an asset put into service in the period.
    d.KisyuchoubokakakuKyouyou = 0;
    const int32_t kyouyou = d.KyouyouNengappi.YMD;
    if (kyouyou >= PeriodStart() && kyouyou <= PeriodEnd() && d.KisyuchoubokakakuInputKubun == 1)
        d.KisyuchoubokakakuKyouyou = d.Kisyuchoubokakaku;
    CalcTukibetuKadou(data, 0);
    CalcKadouYokukisyu(data);
    if (_NeedsFirstSteps(d, dataCase)) _CalcFirstSteps(d, dataCase);
    _CalcFirstSteps(d, dataCase);
    _CalcTokubetuSteps(d);
    d.TokubetuZoukaGoukei = d.TokubetuShoukyakugaku + d.ZoukaShoukyakugaku;
    CalcShoukyakuGendogaku(d);
    CalcShoukyakuGendogakuKaikei(d);
    _CalcRatioSteps(d);
    CalcToukiShoukyakugaku(d);
    CalcKafusoku(d);
    CalcKimatuChouboKagaku(d);
    d.HyoukasonRuikei = d.HyoukasonTouki + d.HyoukasonZenkiRuikei;
    CalcToukiZoukaGaku(d);
    CalcToukiGenshouGaku(d);
    CalcShoukyakuRuikeiGaku(d);
    _CalcExpenseSteps(d);
    CalcSyuruibetuSyutokuNengappi(d);
    // The declaration figures are computed whatever the record's monthly
    // flag (a carry-forward sets it and reads them); only the work copies of
    // a monthly computation, which nothing reads them from, go without.
    if (!m_bGetugakuWork) CalcZougenJiyuu(data, d.TiikiCode.view());
    CalcTekiyouShoukyakuSyutokugaku(d);
    if (!m_bGetugakuWork) _CalcDeclarationSteps(d, d.TiikiCode);

    // Impairment totals.
    d.GensonSonsituGoukei = 0;
    d.ToukiShoukyakuGensonGoukei = d.ToukiShoukyakugaku;
    d.ShoukyakuRuikeiGensonGoukei = d.ShoukyakuRuikeiGaku;
    d.GensonZanzongakuKimatu = d.GensonKZanzonKeisan;
    if (IsToukiGenson(data) == 1) {
        d.GensonSonsituGoukei = d.GensonTSonsitu;
        d.ToukiShoukyakuGensonGoukei += d.GensonTSonsitu;
        d.ShoukyakuRuikeiGensonGoukei += d.GensonTSonsitu;
        d.GensonZanzongakuKimatu = d.GensonTZanzonKeisan;
    }
    d.ShoukyakuRuikeiGensonGoukei += d.GensonKSonsituRui;
    d.GensonSonsituGoukei += d.GensonKSonsituRui;

    if (d.GetugakuKeisanFlag == 0) {
        CalcGetugaku(data);
        CalcTukibetuKadou(data, 1);
    }
    _CalcJyosaiPart(d, dataCase);
    QV_CATCH("CalcAll")
}
