// Fixed-asset calculator: calculation case, state codes, disposal states and the five-year test.
#include "calc/SisanCalc.h"

// Turns the type group and method of a record into the case number 1 to 10 that the calculations
// switch on; settings that don't fit throw.
int32_t CSisanCalc::DataCase(SISANDATA* data) {
    // For the record held in m_pKubunRecord the stored case is returned, so changes made to that
    // record afterwards don't show until m_nDataCase is set again.
    QV_TRY
    if (data == m_pKubunRecord) return m_nDataCase;
    // Decided before the type is looked at, so a record with Shoukyakukubun 2 gets case 4 even
    // when its type is null.
    if (data->Shoukyakukubun == 2) return 4;
    if (data->Shoukyakukubun != 1) throw MakeException("償却区分の設定が不正です。");
    const SISANSYURUIDATA* type = data->SisanSyuruiData;
    if (type == nullptr) throw MakeException("資産種類の設定がされていません。");
    switch (type->BunriuKubun) {
    case 1:
    case 4:
        // Must come before the test of SokujishoukyakuKubun: group 4 with method 6 is case 10 even
        // when that flag is 1. In group 1 method 6 leads to 9.
        if (type->BunriuKubun == 4 && data->ShoukyakuHouhou == 6) return 10;
        if (data->SokujishoukyakuKubun == 1) return 8;
        switch (data->ShoukyakuHouhou) {
        case 1: return 1;
        case 2: return 2;
        case 3: return 6;
        case 4: return 7;
        case 5: return 3;
        case 6: return 9;
        default: throw MakeException("償却方法のデータ区分が不正です。");
        }
    case 2:
        // Group 2 ignores SokujishoukyakuKubun, and its method 2 becomes case 5 where groups 1 and
        // 4 give 2.
        switch (data->ShoukyakuHouhou) {
        case 2: return 5;
        case 6: return 10;
        case 5: return 3;
        default: throw MakeException("[無形固定資産]で不正な償却方法が設定されています。");
        }
    case 3: throw MakeException("[投資等]-[有形固定資産]が設定されています。");
    default: throw MakeException("資産分類区分の設定が不正です。");
    }
    QV_CATCH("DataCase")
}

// Places the acquisition date against the period: 1 before it, 2 within it, 3 after the
// calculation date, 0 when the date check fails. The upper limit is the calculation date and not
// the period end, so with 20240930 a date of 20241001 gives 3.
int32_t CSisanCalc::GetDataKubunSyutoku(SISANDATA* data) {
    QV_TRY
    if (CheckYMDSyutoku(data) != 0) return 0;
    const int32_t ymd = data->SyutokuNengappi.YMD;
    if (ymd > m_nKeisanSiteibi) return 3;
    return ymd >= PeriodStart() ? 2 : 1;
    QV_CATCH("GetDataKubunSyutoku")
}

// Same comparison for the service date, with the codes 16, 17 and 18. The calculation date itself
// and the first day of the period both count as 17.
int32_t CSisanCalc::GetDataKubunKyouyou(SISANDATA* data) {
    QV_TRY
    if (CheckYMDKyouyou(data) != 0) return 0;
    const int32_t ymd = data->KyouyouNengappi.YMD;
    if (ymd > m_nKeisanSiteibi) return 18;
    return ymd >= PeriodStart() ? 17 : 16;
    QV_CATCH("GetDataKubunKyouyou")
}

int32_t CSisanCalc::GetDataKubunKeijyou(SISANDATA* data) {
    QV_TRY
    if (CheckYMDKeijyou(data) != 0) return 0;
    const int32_t ymd = data->JyokyosaimuKeijyouNengappi.YMD;
    if (ymd > m_nKeisanSiteibi) return 3;
    return ymd >= PeriodStart() ? 2 : 1;
    QV_CATCH("GetDataKubunKeijyou")
}

// Classifies the retirement: 5 none yet, 6 before the period, 7 within it, and 8 or 9 for the same
// two when YuushiShobun also falls in the period. 4 marks dates that can't be used and makes
// DataKubun return 0.
int32_t CSisanCalc::GetDataKubunYuusi(SISANDATA* data) {
    QV_TRY
    if (data->YuushiUmn == 0) return 5;
    if (CheckYMDYuusiJyokyaku(data) != 0) return 4;
    const int32_t r = data->YuushiJyokyaku.YMD;
    const int32_t start = PeriodStart();
    // A retirement after the calculation date counts as not having happened, hence 5.
    auto byRetirement = [&] { return r < start ? 6 : (r <= m_nKeisanSiteibi ? 7 : 5); };
    if (data->YuushiShobunUmn == 0) return byRetirement();
    if (CheckYMDYuusiShobun(data) != 0) return 4;
    const int32_t s = data->YuushiShobun.YMD;
    if (s < start) return 4;
    // With YuushiShobun already reached, a retirement later than the calculation date contradicts
    // it and throws. A YuushiShobun still to come is ignored and the retirement date alone
    // decides.
    if (s <= m_nKeisanSiteibi) {
        if (r < start) return 8;
        if (r <= m_nKeisanSiteibi) return 9;
        throw MakeException("判定ロジックに矛盾があります。");
    }
    return byRetirement();
    QV_CATCH("GetDataKubunYuusi")
}

int32_t CSisanCalc::GetDataKubunJyokyaku(SISANDATA* data) {
    QV_TRY
    if (data->JyokyakuKubun == 0) return 11;
    // An earlier disposal is recognised by its flag alone, so its date is neither checked nor
    // needed.
    if (data->ZenkiJyokyakuKubun == 1) return 12;
    if (CheckYMDJyokyaku(data) != 0) return 10;
    const int32_t d = data->JyokyakuNengappi.YMD;
    // The date has to lie within the whole period, but one after the calculation date isn't a
    // disposal yet. In a year to 20250331 calculated at 20240930, a date of 20241201 gives 11 and
    // one of 20250401 gives 10.
    if (d < PeriodStart() || d > PeriodEnd()) return 10;
    if (d > m_nKeisanSiteibi) return 11;
    switch (data->JyokyakuKeisanhouhou) {
    case 1: return 13;
    // A missing method is written into the record as 2, so this query can change its data.
    // GetJyokyakuKubun does the same.
    case 0: data->JyokyakuKeisanhouhou = 2; return 14;
    case 2: return 14;
    default: throw MakeException("除却方法の区分が不正です。");
    }
    QV_CATCH("GetDataKubunJyokyaku")
}

// The state code with its disposal part added; 10020 (in service in the
// period, disposed of in an earlier one) and a disposal outside the period
// give 0.
int32_t CSisanCalc::_AddDisposalPart(int32_t code, int32_t jyokyaku) {
    // Adds the last two digits: 20000 with state 14 becomes 20012, and with state 11 it stays
    // 20000.
    switch (jyokyaku) {
    case 10: return 0;
    case 11: break;
    case 12: code += 20; break;
    case 13: code += 11; break;
    case 14: code += 12; break;
    default: throw MakeException("判定ロジックに矛盾があります。");
    }
    return code == 10020 ? 0 : code;
}

// Builds the state code from three parts: 10000 or 20000 for service within or before the period,
// the thousands and hundreds for retirement, and the last digits for disposal. 0 means the record
// has no usable state.
int32_t CSisanCalc::DataKubun(SISANDATA* data, int32_t mode) {
    QV_TRY
    if (mode == 0 && data == m_pKubunRecord) return m_nKubun;
    GetDataKubunSyutoku(data);
    const int32_t kyouyou = GetDataKubunKyouyou(data);
    const int32_t yuusi = GetDataKubunYuusi(data);
    const int32_t jyokyaku = GetDataKubunJyokyaku(data);
    int32_t code = 0;
    switch (kyouyou) {
    case 0: return 0;
    case 16: code = 20000; break;
    case 17: code = 10000; break;
    case 18:
        // In mode 1 the sentinel service date counts as in service since before the period. In
        // mode 0 it lies after the calculation date like other future dates and gives 0.
        if (mode == 1 && data->KyouyouNengappi.YMD == 29991231) {
            code = 20000;
            break;
        }
        return 0;
    default: throw MakeException("判定ロジックに矛盾があります。");
    }
    // Picks the code by retirement method. A method other than 2 is stored in the record as 1, so
    // later readers find a settled value.
    auto byMethod = [&](int32_t one, int32_t two) {
        if (data->YuushiKeisanhouhou == 2) return two;
        data->YuushiKeisanhouhou = 1;
        return one;
    };
    switch (yuusi) {
    case 4: return 0;
    case 5: break;
    case 6: code += 2000; break;
    case 7: code += byMethod(1011, 1012); break;
    case 8: code += 2100; break;
    // For service within the period and method 2, 10000 + 1112 gives 11112, one of the codes the
    // month counts switch on.
    case 9: code += byMethod(1111, 1112); break;
    default: throw MakeException("判定ロジックに矛盾があります。");
    }
    return _AddDisposalPart(code, jyokyaku);
    QV_CATCH("DataKubun")
}

// The same kind of code based on JyokyosaimuKeijyouNengappi, without a retirement part. It doesn't
// use the stored state code, so it's worked out on each call.
int32_t CSisanCalc::DataKubunJyosai(SISANDATA* data) {
    QV_TRY
    int32_t code = 0;
    switch (GetDataKubunKeijyou(data)) {
    case 0:
    case 3: return 0;
    case 1: code = 20000; break;
    case 2: code = 10000; break;
    default: throw MakeException("判定ロジックに矛盾があります。");
    }
    return _AddDisposalPart(code, GetDataKubunJyokyaku(data));
    QV_CATCH("DataKubunJyosai")
}

// Gives 1 for an earlier disposal, 2 or 3 for one by method, 4 or 5 for a retirement before or
// from the period start, and 0 for neither. It may write a default method or an adjusted date into
// the record.
int32_t CSisanCalc::GetJyokyakuKubun(SISANDATA* data) {
    QV_TRY
    if (data->JyokyakuKubun == 1) {
        if (data->ZenkiJyokyakuKubun == 1) return 1;
        switch (data->JyokyakuKeisanhouhou) {
        case 1: return 2;
        case 0: data->JyokyakuKeisanhouhou = 2; return 3;
        case 2: return 3;
        default: throw MakeException("除却方法が不正です。");
        }
    }
    if (data->YuushiUmn != 1) return 0;
    const int32_t check = m_YMDCalc.GetYMDCheck(&data->YuushiJyokyaku);
    if (check != 0 && check != 2 && check != 3) throw MakeException("有姿除却年月日が不正です。");
    // The adjusted date has to be stored before the comparison below, which reads it back from the
    // record.
    data->YuushiJyokyaku.YMD = m_YMDCalc.AjustYMD(&data->YuushiJyokyaku);
    return data->YuushiJyokyaku.YMD < PeriodStart() ? 4 : 5;
    QV_CATCH("GetJyokyakuKubun")
}

// Tells whether GetJyokyakuKubun would leave the record as it is. It follows the same branches
// without writing, so a change to what that method writes must be repeated here.
bool CSisanCalc::IsJyokyakuKubunSettled(const SISANDATA& data) const {
    if (data.JyokyakuKubun == 1) return data.ZenkiJyokyakuKubun == 1 || data.JyokyakuKeisanhouhou != 0;
    if (data.YuushiUmn != 1) return true;
    const int32_t check = m_YMDCalc.GetYMDCheck(&data.YuushiJyokyaku);
    if (check != 0 && check != 2 && check != 3) return true;  // refused before anything is written
    return m_YMDCalc.AjustYMD(&data.YuushiJyokyaku) == data.YuushiJyokyaku.YMD;
}

int32_t CSisanCalc::GetSyoriJyoutai(SISANDATA* data, int32_t ymd, int32_t from, int32_t to, int32_t kessannKubun,
                                    int32_t keijyouFlag) {
    const int32_t t = keijyouFlag == 1 ? data->JyokyosaimuKeijyouNengappi.YMD : data->KyouyouNengappi.YMD;
    // Shifts the state by one for a kessannKubun other than 1, so odd states stand for kind 1 and
    // even ones for the rest.
    const int32_t c = kessannKubun == 1 ? 0 : 1;
    if (to < t || data->ZenkiJyokyakuKubun > 1 || (data->YuushiUmn == 1 && from > data->YuushiJyokyaku.YMD)) return -1;
    if (data->JyokyakuKubun == 1 && data->ZenkiJyokyakuKubun != 1) {
        const bool done = ymd >= data->JyokyakuNengappi.YMD;
        // Method 1 gives 1 or 3 and method 2 gives 5 or 7, the higher once ymd has reached the
        // disposal date. Method 2, reached, with c = 1 gives 8.
        if (data->JyokyakuKeisanhouhou == 1) return (done ? 3 : 1) + c;
        if (data->JyokyakuKeisanhouhou == 2) return (done ? 7 : 5) + c;
    }
    if (data->YuushiUmn != 1) return 9 + c;
    const bool done = ymd >= data->YuushiJyokyaku.YMD;
    switch (data->YuushiKeisanhouhou) {
    case 1: return (done ? 3 : 1) + c;
    case 2: return (done ? 7 : 5) + c;
    default: return 9 + c;
    }
}

int32_t CSisanCalc::GetKikanTukisuuBySyori(int32_t state, SISANDATA* data, int32_t from, int32_t to, int32_t cyuukan,
                                           int32_t keijyouFlag) {
    QV_TRY
    if (state == -1) return -1;
    const int32_t t = keijyouFlag == 1 ? data->JyokyosaimuKeijyouNengappi.YMD : data->KyouyouNengappi.YMD;
    // The count starts at the date t when it lies between from and to, both included; otherwise it
    // starts at from.
    const int32_t start = t >= from && t <= to ? t : from;
    int32_t end = to;
    switch (state) {
    case 1:
    case 3:
    case 9: end = to; break;
    case 2:
    case 4:
    case 10: end = cyuukan; break;
    // States 5 to 8 end at the disposal or retirement date. The disposal date is preferred when
    // JyokyakuKubun is 1, matching the order of the tests in GetSyoriJyoutai.
    default: end = data->JyokyakuKubun == 1 ? data->JyokyakuNengappi.YMD : data->YuushiJyokyaku.YMD; break;
    }
    return CalcKikanTukisuu(start, end, 99);
    QV_CATCH("GetKikanTukisuuBySyori")
}

namespace {

// The assessment of impairment applies to periods from the 2004 rules on.
bool ImpairmentPeriod(const NENDODATA& n) {
    // One of the three dates is enough: a year from 20030401 to 20040331 qualifies by its end
    // alone.
    return n.ToukiFrom.YMD >= 20040401 || n.SeturituYMD.YMD >= 20040401 || n.ToukiTo.YMD >= 20040331;
}

// Refuses records without a state and those gone before the period: 20020 is an earlier disposal,
// 22000 and 22100 an earlier retirement.
bool ImpairmentState(int32_t kubun) { return kubun != 0 && kubun != 20020 && kubun != 22000 && kubun != 22100; }

}  // namespace

int32_t CSisanCalc::IsToukiGenson(SISANDATA* data) {
    QV_TRY
    if (data->GensonToukiFlag != 1 || Profile().HojinKojinKubun != 1) return 0;
    const int32_t dataCase = DataCase(data);
    if (dataCase != 1 && dataCase != 2 && dataCase != 3 && dataCase != 4 && dataCase != 5 && dataCase != 8) return 0;
    if (CheckYMDGensonTouki(data) != 0) return 0;
    const int32_t ymd = data->GensonTNengappi.YMD;
    // The impairment has to be dated within the period and not after the calculation date, so an
    // interim calculation leaves out a later one.
    if (ymd < PeriodStart() || ymd > m_nKeisanSiteibi) return 0;
    if (!ImpairmentState(DataKubun(data, 0))) return 0;
    return ImpairmentPeriod(NendoData) ? 1 : 0;
    QV_CATCH("IsToukiGenson")
}

int32_t CSisanCalc::IsKanendoGenson(SISANDATA* data) {
    QV_TRY
    if (data->GensonKanendoFlag != 1 || Profile().HojinKojinKubun != 1) return 0;
    const int32_t dataCase = DataCase(data);
    if (dataCase != 1 && dataCase != 2 && dataCase != 3 && dataCase != 4 && dataCase != 5 && dataCase != 8) return 0;
    if (CheckYMDGensonKanendo(data) != 0) return 0;
    // Here the impairment must be dated on or before the first day of the period; the calculation
    // date plays no part.
    if (data->GensonKNengappi.YMD > PeriodStart()) return 0;
    if (!ImpairmentState(DataKubun(data, 0))) return 0;
    return ImpairmentPeriod(NendoData) ? 1 : 0;
    QV_CATCH("IsKanendoGenson")
}

namespace {

bool Is5NenPeriod(const NENDODATA& n, int32_t kessannKubun) {
    if (n.ToukiTo.YMD < 20070401) return false;
    // An interim closing has to reach 20070401 itself. A year ending 20071231 with an interim date
    // of 20070331 doesn't qualify, though its final closing does.
    return kessannKubun == 1 || (kessannKubun == 2 && n.CyuukannYMD.YMD >= 20070401);
}

bool Is5NenAsset(const SISANDATA& d) {
    const SISANSYURUIDATA* type = d.SisanSyuruiData;
    return (d.ShoukyakuHouhou == 1 || d.ShoukyakuHouhou == 2) && type != nullptr && type->BunriuKubun == 1 &&
           d.SyutokuNengappi.YMD < 20070401;
}

bool IsSeibutu(const SISANDATA& d) { return d.SisanSyuruiData != nullptr && d.SisanSyuruiData->SeibutuKubun == 1; }

}  // namespace

// An asset under the former rules qualifies once its opening value has come down to the threshold.
// Equality counts: 50000 against 50000 gives 1.
int32_t CSisanCalc::IsKintou5NenTaishou(SISANDATA* data) {
    QV_TRY
    if (!Is5NenAsset(*data) || !Is5NenPeriod(NendoData, m_nCalcKessannKubun)) return 0;
    // A period begun before 20070401 is refused, unless SeturituYMD is on or after that day.
    if (PeriodStart() < 20070401 && NendoData.SeturituYMD.YMD < 20070401) return 0;
    const bool inPeriod = GetDataKubunKyouyou(data) == 17;
    double b;
    // An asset put in service this period without an entered opening value is measured by its
    // acquisition amount, which doesn't go through Adjusted.
    if (inPeriod && data->KisyuchoubokakakuInputKubun != 1)
        b = data->KaiteiSyutokugaku;
    else
        b = Adjusted(*data, inPeriod ? data->KisyuchoubokakakuKyouyou : data->Kisyuchoubokakaku);
    const double threshold = IsSeibutu(*data) ? data->Zanzonkagaku : data->Sashihikikagaku5Per;
    return threshold >= b ? 1 : 0;
    QV_CATCH("IsKintou5NenTaishou")
}

int32_t CSisanCalc::IsKintou5NenTaishouAsyuku(SISANDATA* data) {
    QV_TRY
    if (_AsyukuKind(*data) < 2) return 0;
    if (!Is5NenAsset(*data) || !Is5NenPeriod(NendoData, m_nCalcKessannKubun)) return 0;
    if (PeriodStart() < 20070401 && NendoData.SeturituYMD.YMD < 20070401) return 0;
    // The compression side compares opening values without Adjusted, as _KeisanKisogaku does for
    // variant 1, so test and base see the same value.
    double b = data->Kisyuchoubokakaku;
    if (GetDataKubunKyouyou(data) == 17)
        b = data->KisyuchoubokakakuInputKubun == 1 ? data->KisyuchoubokakakuKyouyou : data->AssyukumaeSyutokukakaku;
    const double threshold = IsSeibutu(*data) ? data->ZanzonkagakuAsyuku : data->Sashihikikagaku5PerAsyuku;
    return threshold >= b ? 1 : 0;
    QV_CATCH("IsKintou5NenTaishouAsyuku")
}

int32_t CSisanCalc::IsKintou5NenKubunbetu(SISANDATA* data) {
    QV_TRY
    if (!Is5NenAsset(*data) || !Is5NenPeriod(NendoData, m_nCalcKessannKubun)) return 0;
    if (PeriodStart() < 20070401 && NendoData.SeturituYMD.YMD < 20070401) return 0;
    const double threshold = _GetKoumokuKingaku(data, IsSeibutu(*data) ? 30 : 22);
    return threshold >= data->Kisyuchoubokakaku ? 1 : 0;
    QV_CATCH("IsKintou5NenKubunbetu")
}

// Gives -1 when the rules don't concern the asset, 1 when it isn't in the write-off, 2 when it is,
// and 3 when it has reached the threshold in a period that began before 20070401.
int32_t CSisanCalc::GetKintou5NenKubun(SISANDATA* data) {
    QV_TRY
    if (data == nullptr) return -1;
    const int32_t dataCase = DataCase(data);
    if (dataCase != 1 && dataCase != 2 && dataCase != 5) return -1;
    if (data->SyutokuNengappi.YMD >= 20070401) return -1;
    if (ClosingDate() < 20070401) return -1;
    // Compares the values itself, because IsKintou5NenTaishou can refuse a period that starts this
    // early.
    if (PeriodStart() < 20070401) {
        const bool inPeriod = GetDataKubunKyouyou(data) == 17;
        const double b = inPeriod ? data->KaiteiSyutokugaku : Adjusted(*data, data->Kisyuchoubokakaku);
        const double threshold = IsSeibutu(*data) ? data->Zanzonkagaku : data->Sashihikikagaku5Per;
        return b <= threshold ? 3 : 1;
    }
    return IsKintou5NenTaishou(data) == 1 ? 2 : 1;
    QV_CATCH("GetKintou5NenKubun")
}

double CSisanCalc::GetToukiShoukyakugaku(SISANDATA* data) {
    QV_TRY
    const int32_t mode = ChangeBcdMode(Profile().HasuuSyoukyaku);
    double v = CalcWariaiShoukyakugaku(*data, data->ToukiShoukyakugaku, 0, mode);
    // The special part is taken off only when the total covers it, so the subtraction doesn't
    // start from a smaller total.
    if (data->TokubetuKeiriKubun == 1 && data->ToukiShoukyakugaku >= data->TokubetuShoukyakugaku) {
        // With TokubetuShoukyakuKeijyouMonth set, the special part stays in the result unless
        // _IsZenTukiYuukyuu answers 1.
        const bool skip = Profile().TokubetuShoukyakuKeijyouMonth != 0 && _IsZenTukiYuukyuu(data) != 1;
        if (!skip) v -= CalcWariaiShoukyakugaku(*data, data->TokubetuShoukyakugaku, 1, 256);
    }
    return v;
    QV_CATCH("GetToukiShoukyakugaku")
}

int32_t CSisanCalc::GetYuukyuuKadouTukisuu(SISANDATA* data, int32_t first, int32_t last, int32_t months) {
    if (data->ShoukyakuTukisuuInputKubun == 1 || data->YuukyuuToukiShoukyakuGakuKeijyou != 0) return months;
    // Relies on the count stored by CalcShoukyakuTukisuu, which must have run for the record.
    // Methods 4 and 6 count their rows below instead.
    if (data->ShoukyakuHouhou != 4 && data->ShoukyakuHouhou != 6) return data->ShoukyakuTukisuu;
    if (first > last) return 0;
    int32_t n = 0;
    // A negative first row starts at 0 and rows from 12 on are left out: first -1 and last 2 look
    // at rows 0, 1 and 2.
    for (int32_t i = first < 0 ? 0 : first; i <= last && i < 12; ++i)
        if (_Kadou(*data, i) == 0) ++n;
    return n;
}

int32_t CSisanCalc::SyoyuuTukisuu(SISANDATA* data) {
    QV_TRY
    const int32_t saved = m_nKeisanSiteibi;
    // The state tests compare against m_nKeisanSiteibi, so it's moved to the closing or interim
    // date for this count. It must be put back on both ways out, or later calculations would use
    // the wrong date.
    m_nKeisanSiteibi = m_nCalcKessannKubun == 1 ? PeriodEnd() : Profile().CyuukannYMD.YMD;
    int32_t months = 0;
    try {
        const int32_t kubun = DataKubun(data, 0);
        int32_t from = 0, to = 0;
        switch (kubun) {
        case 10000:
            // Counts from the acquisition date, where _CalcSpanTukisuu starts at the service date.
            from = data->SyutokuNengappi.YMD;
            to = m_nKeisanSiteibi;
            break;
        case 20000:
            from = PeriodStart();
            to = m_nKeisanSiteibi;
            break;
        case 10012:
            from = data->SyutokuNengappi.YMD;
            to = data->JyokyakuNengappi.YMD;
            break;
        case 20012:
            from = PeriodStart();
            to = data->JyokyakuNengappi.YMD;
            break;
        case 11012:
        case 11112:
            from = data->SyutokuNengappi.YMD;
            to = data->YuushiJyokyaku.YMD;
            break;
        case 21012:
        case 21112:
            from = PeriodStart();
            to = data->YuushiJyokyaku.YMD;
            break;
        // Other codes leave from at 0, which skips the count and gives 0 months.
        default: break;
        }
        if (from != 0) months = CalcKikanTukisuu(from, to, 99);
    } catch (...) {
        m_nKeisanSiteibi = saved;
        throw;
    }
    m_nKeisanSiteibi = saved;
    return months;
    QV_CATCH("SyoyuuTukisuu")
}

int32_t CSisanCalc::GetKeikaLeaseTukisuu(SISANDATA* data) {
    QV_TRY
    WAREKIDATA start = NendoData.ToukiFrom;
    // Splits 20270401 into 2027, 4 and 1 so the date class can step back over the month end to
    // 20270331; subtracting 1 from the number would give no valid date.
    const CFmDate lib(start.YMD / 10000, start.YMD / 100 % 100, start.YMD % 100);
    CFmDate before = lib;
    before.AddDay(-1);
    const int32_t end = before.GetYMD();
    if (data->KyouyouNengappi.YMD > end) return 0;
    int32_t mode = Profile().TukisuuKeisanKubun;
    if (mode == 1) mode = 2;
    // TaiyouNennsuu is used as a number of months here: 60 less 24 months elapsed before the
    // period leaves 36. A term already used up gives 0.
    const int32_t left = data->TaiyouNennsuu - CalcKikanTukisuu(data->KyouyouNengappi.YMD, end, mode);
    return left > 0 ? left : 0;
    QV_CATCH("GetKeikaLeaseTukisuu")
}
