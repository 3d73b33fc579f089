// Small-amount-asset calculator: the period's expense with its business share and split, and the declaration figures.
#include "calc/ShougakuSisanCalc.h"

#include <algorithm>
#include <string>

#include "calc/KeihiAnbun.h"
#include "calc/RateTables.h"
#include "calc/ShinkokuRules.h"
#include "foundation/CalcNumber.h"

namespace {

// Declaration figures are cut to whole yen; running factors keep their
// exact value.
double R1(const CCalcNumber& x) { return RoundAmount(x, 1); }

// Dates are packed as year x 10000 + month x 100 + day: 20240101 % 10000 gives 101.
bool IsJanuary1(int32_t ymd) { return ymd % 10000 == 101; }
bool InRange(int32_t ymd, int32_t from, int32_t to) { return ymd >= from && ymd <= to; }
// Two numbers mean "no date": 0 and 18010101. Testing for 0 alone would let the second through as
// a very old acquisition.
bool NoDate(int32_t ymd) { return ymd == 0 || ymd == 18010101; }

// A life outside 1 to 100 yields 0 instead of reading past the table. Life 0 yields 0 too,
// although the residual tables hold a value at that index.
int32_t TableEntry(const rate_tables::Table& table, int32_t life) {
    return life >= 1 && life <= rate_tables::kMaxLife ? static_cast<int32_t>(table[life]) : 0;
}

// The months of the first declaration year: 13 less the month of the date,
// 1 for a 1 January; a date without month or day takes them from its number.
int32_t FirstYearMonths(const WAREKIDATA& date) {
    const int32_t month = date.Month >= 1 && date.Month <= 12 ? date.Month : date.YMD / 100 % 100;
    const int32_t day = date.Day != 0 ? date.Day : date.YMD % 100;
    if (month == 1 && day == 1) return 1;
    // April gives 13 - 4 = 9 months and 2 January gives 12. An unusable month gives 0, which makes
    // the first-year factor in ChouboValue exactly 1.
    return month >= 1 && month <= 12 ? 13 - month : 0;
}

}  // namespace

// ---- Set-up and tables -----------------------------------------------------

void CShougakuSisanCalc::SetJigyounendoData(const SHOUGAKUCALCKIKAN* kikan) {
    QV_TRY
    m_Kikan = *kikan;
    // The date calculator needs the profile and then the period before NendoData can be read back.
    // The checks, classes and windows below read that copy, so this method has to run before any
    // record is calculated. The interim date comes from the profile, not from the caller.
    m_YMDCalc.SetData(m_Kikan.Context.pProfile);
    m_YMDCalc.SetNendoData(m_Kikan.NendoFrom, m_Kikan.NendoTo, m_Kikan.SeturituYMD, Profile().CyuukannYMD);
    m_YMDCalc.GetNendoData(&NendoData);
    QV_CATCH("SetJigyounendoData")
}

// A code outside 1 to 3 throws, unlike the lease calculator, which falls back to 1024. In this
// calculator the code is looked up just for an individual's partial business share, so a bad one
// stays unnoticed on other records.
int32_t CShougakuSisanCalc::ChangeBcdMode(int32_t hasuuKubun) {
    QV_TRY
    switch (hasuuKubun) {
    case 1: return 256;
    case 2: return 512;
    case 3: return 1024;
    default: throw MakeException("[ENZAN_HASUU_KUBUN]の値が不正です。");
    }
    QV_CATCH("ChangeBcdMode")
}

// For life 4 the old declining-balance rate is 438, so the first-year ratio is 1000 - 219 = 781
// and the later-year ratio 1000 - 438 = 562.
int32_t CShougakuSisanCalc::GetZanzonrituSyonendo(int32_t life) {
    return TableEntry(rate_tables::kZanzonrituSyonendo, life);
}

int32_t CShougakuSisanCalc::GetZanzonritu(int32_t life) { return TableEntry(rate_tables::kZanzonritu, life); }

// ---- The record ------------------------------------------------------------

void CShougakuSisanCalc::CalcAll(SHOUGAKUSISANDATA* data) {
    QV_TRY
    CheckYMDJyokyaku(data);
    // The order matters from here on. The business share feeds the expense, which feeds the split;
    // the declaration date feeds the reasons and classes; the declared cost feeds the valuations.
    // The reasons must also precede CalcHyoukagaku, because they read the input mark
    // ZenShinkokuMijissiInputKubun, which that step may clear.
    CalcJigyouSenyouWariai(data);
    CalcToukiShoukyakugaku(data);
    CalcKeihiAnbun(data);
    // A local copy of the region code, kept alive for the string views passed to the steps below.
    // Since it is the record's own region, the classes are those of the present region, not the
    // one before a move.
    const std::string tiiki = data->TiikiCode.str();
    SetSyuruibetuMeisaiSyutokuNengappi(data, tiiki);
    CalcZougenJiyuu(data, tiiki);
    CalcSinkokuSyutokukakaku(data);
    CalcHyoukagaku(data, tiiki);
    CalcHyoukagakuZenki(data, tiiki);
    CalcChouboKagaku(data, tiiki);
    CalcChouboKagakuZenki(data, tiiki);
    QV_CATCH("CalcAll")
}

// ---- Dates -----------------------------------------------------------------

bool CShougakuSisanCalc::Accept(WAREKIDATA& date) {
    // Check codes 0, 2 and 3 are usable, and the adjusted number is then stored in the date. On
    // any other code the caller decides what becomes of the date; the checks below set its number
    // to 0.
    const int32_t check = m_YMDCalc.GetYMDCheck(&date);
    if (check != 0 && check != 2 && check != 3) return false;
    date.YMD = m_YMDCalc.AjustYMD(&date);
    return true;
}

// Returns 0 when the date is usable, 1 when it is not, 2 when it lies before the establishment
// date and 3 when it lies before the entered declaration date. It also writes to the record: the
// adjusted acquisition date, or 0, is left there for later steps.
int32_t CShougakuSisanCalc::CheckYMDSyutoku(SHOUGAKUSISANDATA* data) {
    QV_TRY
    SHOUGAKUSISANDATA& d = *data;
    if (!Accept(d.SyutokuNengappi)) {
        d.SyutokuNengappi.YMD = 0;
        return 1;
    }
    const int32_t syutoku = d.SyutokuNengappi.YMD;
    const int32_t seturitu = NendoData.SeturituYMD.YMD;
    // Without an establishment date (0) the test is skipped, and it applies only while
    // KisyuchoubokakakuInputKubun is 0.
    if (seturitu != 0 && syutoku < seturitu && d.KisyuchoubokakakuInputKubun == 0) return 2;
    if (d.SyutokuNengappiInputKubun == 1) {
        WAREKIDATA& entered = d.SyuruibetuMeisaiSyutokuNengappi;
        // The entered date is adjusted in place first, so that two adjusted numbers are compared.
        entered.YMD = m_YMDCalc.AjustYMD(&entered);
        if (syutoku < entered.YMD) return 3;
    }
    return 0;
    QV_CATCH("CheckYMDSyutoku")
}

// Returns 33 for an unusable in-service date, 34 for an unusable acquisition date and 35 when
// service starts before acquisition; the same day passes. The acquisition number is adjusted for
// the comparison without being stored.
int32_t CShougakuSisanCalc::CheckYMDKyouyou(SHOUGAKUSISANDATA* data) {
    QV_TRY
    SHOUGAKUSISANDATA& d = *data;
    if (!Accept(d.KyouyouNengappi)) {
        d.KyouyouNengappi.YMD = 0;
        return 33;
    }
    if (m_YMDCalc.GetYMDCheck(&d.SyutokuNengappi) == 1) return 34;
    if (d.KyouyouNengappi.YMD < m_YMDCalc.AjustYMD(&d.SyutokuNengappi)) return 35;
    return 0;
    QV_CATCH("CheckYMDKyouyou")
}

int32_t CShougakuSisanCalc::CheckYMDJyokyaku(SHOUGAKUSISANDATA* data) {
    QV_TRY
    SHOUGAKUSISANDATA& d = *data;
    WAREKIDATA& date = d.GenshouNengappi;
    // Without a decrease the date is cleared, so a leftover entry cannot reach the status and
    // class tests.
    if (d.GenshouSisanKubun != 1) {
        date.YMD = 0;
        return 0;
    }
    if (!Accept(date)) {
        date.YMD = 0;
        return 4;
    }
    // Codes 5 and 6 mark a date before or after the period. The date stays in the record in these
    // cases, unlike the unusable one above.
    if (date.YMD < NendoData.ToukiFrom.YMD) return 5;
    if (date.YMD > NendoData.ToukiTo.YMD) return 6;
    // An unusable in-service date becomes 0, which skips the next test. That test covers just
    // assets put into service within the period: service on 20240901 and a decrease on 20240630
    // give 8.
    const int32_t kyouyou = m_YMDCalc.GetYMDCheck(&d.KyouyouNengappi) == 1 ? 0 : m_YMDCalc.AjustYMD(&d.KyouyouNengappi);
    if (kyouyou != 0 && InRange(kyouyou, NendoData.ToukiFrom.YMD, NendoData.ToukiTo.YMD) && kyouyou > date.YMD)
        return 8;
    return 0;
    QV_CATCH("CheckYMDJyokyaku")
}

// Places the acquisition against the period: 1 before its start, 2 from its start up to the
// calculation date, 3 after that date, 0 when the check fails. The upper bound is the calculation
// date, not the period's end.
int32_t CShougakuSisanCalc::GetDataKubunSyutoku(SHOUGAKUSISANDATA* data) {
    QV_TRY
    if (CheckYMDSyutoku(data) != 0) return 0;
    const int32_t ymd = data->SyutokuNengappi.YMD;
    if (ymd > m_Kikan.KeisanSiteibi.YMD) return 3;
    return ymd >= NendoData.ToukiFrom.YMD ? 2 : 1;
    QV_CATCH("GetDataKubunSyutoku")
}

// The same placing for the in-service date with codes 16, 17 and 18. CalcToukiShoukyakugaku
// expenses an asset only on 17.
int32_t CShougakuSisanCalc::GetDataKubunKyouyou(SHOUGAKUSISANDATA* data) {
    QV_TRY
    if (CheckYMDKyouyou(data) != 0) return 0;
    const int32_t ymd = data->KyouyouNengappi.YMD;
    if (ymd > m_Kikan.KeisanSiteibi.YMD) return 18;
    return ymd >= NendoData.ToukiFrom.YMD ? 17 : 16;
    QV_CATCH("GetDataKubunKyouyou")
}

// ---- The period's amount ---------------------------------------------------

void CShougakuSisanCalc::CalcJigyouSenyouWariai(SHOUGAKUSISANDATA* data) {
    QV_TRY
    CalcJigyouSenyouWariaiOf(*data, IsHoujin(), WariaiKeisan::WholePercent);
    QV_CATCH("CalcJigyouSenyouWariai")
}

void CShougakuSisanCalc::CalcToukiShoukyakugaku(SHOUGAKUSISANDATA* data) {
    QV_TRY
    SHOUGAKUSISANDATA& d = *data;
    // Called for its effect: it stores the adjusted acquisition date before the in-service date is
    // compared with it. Its error code is not used here.
    CheckYMDSyutoku(data);
    // Set to 0 first, so that every early return below leaves no expense from an earlier
    // calculation.
    d.ToukiShoukyakugakuKeisan = 0;
    if (GetDataKubunKyouyou(data) != 17 || d.KisyuchoubokakakuInputKubun == 1) return;
    CCalcNumber a, b;
    CCalcNumber::FromText(d.JigyouSenyouWariaiBunsi.c_str(), a);
    CCalcNumber::FromText(d.JigyouSenyouWariaiBunbo.c_str(), b);
    // A corporation, or a share whose two terms are equal, expenses the whole cost without
    // rounding, so the profile's rounding code is not consulted.
    if (IsHoujin() || a == b) {
        d.ToukiShoukyakugakuKeisan = d.Syutokukakaku;
        return;
    }
    // An individual's business share; a ratio over 0 has none.
    if (b.Sign() == 0) return;
    // Multiplying before dividing leaves one rounding at the end: a cost of 200000 at 60 over 100
    // gives 120000.
    d.ToukiShoukyakugakuKeisan =
        RoundAmount(CCalcNumber(d.Syutokukakaku) * a / b, ChangeBcdMode(Profile().HasuuSyoukyaku));
    QV_CATCH("CalcToukiShoukyakugaku")
}

void CShougakuSisanCalc::CalcKeihiAnbun(SHOUGAKUSISANDATA* data) {
    QV_TRY
    SHOUGAKUSISANDATA& d = *data;
    // Splits the expense after the business share has been applied, so CalcToukiShoukyakugaku must
    // have run.
    const KEIHIANBUNGAKU parts = CalcKeihiAnbunGaku(KeihiAnbunTexts(d), d.ToukiShoukyakugakuKeisan);
    d.HanbaikanrihiKeisan = parts.Hanbaikanrihi;
    d.SeizouhiKeisan = parts.Seizouhi;
    d.EigyougaihiyouKeisan = parts.Eigyougaihiyou;
    QV_CATCH("CalcKeihiAnbun")
}

// ---- Declaration inputs, status and classes --------------------------------

void CShougakuSisanCalc::SetSyuruibetuMeisaiSyutokuNengappi(SHOUGAKUSISANDATA* data, std::string_view) {
    QV_TRY
    SHOUGAKUSISANDATA& d = *data;
    WAREKIDATA& date = d.SyuruibetuMeisaiSyutokuNengappi;
    // Kind 0 takes the asset out of the declaration: the date and the year and month are emptied,
    // and the flag of an entered year and month is dropped with them.
    if (d.ShoukyakuSisanSyurui == 0) {
        date = WAREKIDATA();
        d.SyutokuNengetuInputKubun = 0;
        d.SyutokuNengetuGengou = d.SyutokuNengetuYY = d.SyutokuNengetuMM = 0;
        return;
    }
    // An entered declaration date is kept and just its number adjusted; otherwise the date follows
    // the acquisition date on every calculation.
    if (d.SyutokuNengappiInputKubun == 1)
        date.YMD = m_YMDCalc.AjustYMD(&date);
    else
        date = d.SyutokuNengappi;
    // Era, year and month follow the date unless they were entered themselves.
    if (d.SyutokuNengetuInputKubun == 0) {
        d.SyutokuNengetuGengou = date.Era;
        d.SyutokuNengetuYY = date.EraYear;
        d.SyutokuNengetuMM = date.Month;
    }
    QV_CATCH("SetSyuruibetuMeisaiSyutokuNengappi")
}

// This cost is the base of the valuations, the book values and their 5% floor, so it has to be set
// before them.
void CShougakuSisanCalc::CalcSinkokuSyutokukakaku(SHOUGAKUSISANDATA* data) {
    data->ShoukyakuSyutokugakuKeisan =
        data->ShoukyakuSyutokugakuInput == 1 ? data->ShoukyakuSyutokugaku : data->Syutokukakaku;
}

// The date that decides whether the asset belongs to a window: the in-service date when
// KisyuchoubokakakuInputKubun is 1, else the declaration date.
int32_t CShougakuSisanCalc::TestDate(const SHOUGAKUSISANDATA& d) {
    return d.KisyuchoubokakakuInputKubun == 1 ? d.KyouyouNengappi.YMD : d.SyuruibetuMeisaiSyutokuNengappi.YMD;
}

// Returns 1 when the asset is declared, else 0; on 0 ApplyZougenJiyuu clears the entered and the
// calculated reasons. A date of 1 January escapes the same-year test: acquired on 20240510 and
// gone on 20241120 gives 0, while acquired on 20240101 and gone the same day gives 1.
int32_t CShougakuSisanCalc::GetSinkokushoStatus(SHOUGAKUSISANDATA* data) {
    QV_TRY
    const SHOUGAKUSISANDATA& d = *data;
    const int32_t date = d.SyuruibetuMeisaiSyutokuNengappi.YMD;
    if (d.ShoukyakuSisanSyurui < 1 || d.ShoukyakuSisanSyurui > 6) return 0;
    if (NoDate(date) || TestDate(d) > NendoData.SinkokuTo) return 0;
    // Acquired and gone within one calendar year: never declared.
    if (d.GenshouSisanKubun == 1 && d.GenshouNengappi.YMD / 10000 == date / 10000 && !IsJanuary1(date)) return 0;
    return 1;
    QV_CATCH("GetSinkokushoStatus")
}

namespace {

// The first tests of both classes: the region, the declaration acquisition
// date (`date`, adjusted) and the test date.
bool Declarable(const SHOUGAKUSISANDATA& d, std::string_view tiiki, const WAREKIDATA& date, int32_t testDate,
                int32_t w2) {
    // The region before a move is accepted as well, so that the decrease there can be classed.
    if (tiiki != d.TiikiCode.view() && tiiki != d.TiikiCodeZenkai.view()) return false;
    if (NoDate(date.YMD) || date.EraYear == 0 || date.Month == 0) return false;
    return testDate <= w2;
}

}  // namespace

// Returns the class for one region: 3 an increase, 2 a decrease, 1 held unchanged, 0 not declared
// there. With a window of 20240102 to 20250101, an asset acquired on 20230510 and gone on 20240630
// is 2 in its own region; gone on 20250301, it is still 1.
int32_t CShougakuSisanCalc::GetSikokubunrui(SHOUGAKUSISANDATA* data, std::string_view tiiki) {
    QV_TRY
    SHOUGAKUSISANDATA& d = *data;
    // Adjusts a copy, leaving the record's declaration date as it is.
    WAREKIDATA date = d.SyuruibetuMeisaiSyutokuNengappi;
    date.YMD = m_YMDCalc.AjustYMD(&date);
    const int32_t w1 = NendoData.SinkokuFrom, w2 = NendoData.SinkokuTo;
    if (!Declarable(d, tiiki, date, TestDate(d), w2)) return 0;
    const bool own = tiiki == d.TiikiCode.view();
    const bool decreased = d.GenshouSisanKubun == 1;
    const int32_t genshou = d.GenshouNengappi.YMD;
    if (InRange(date.YMD, w1, w2)) {
        // Gained and lost within the same window, the asset is in neither declaration.
        if (decreased && InRange(genshou, w1, w2)) return 0;
        return own ? 3 : 0;
    }
    // Held from before the window; a later decrease counts as none.
    if (decreased && genshou < w1) return 0;
    if (decreased && genshou <= w2) return own ? 2 : 0;
    // A move is an increase in the present region and a decrease in the previous one.
    if (d.IdouUmu == 1) return own ? 3 : 2;
    // Class 1 also leaves a mark in the record. CalcHyoukagaku clears it before asking for the
    // class and reads it afterwards to decide whether the input mark stays.
    d.ZenShinkokuMijissiKeisan = 1;
    return 1;
    QV_CATCH("GetSikokubunrui")
}

// The class in the previous declaration: 3 when acquired in its window, 1 when acquired outside
// it, 0 when not declarable. Later decreases and moves are not looked at, since they do not alter
// last year's figures.
int32_t CShougakuSisanCalc::GetSikokubunruiZenki(SHOUGAKUSISANDATA* data, std::string_view tiiki) {
    QV_TRY
    const SHOUGAKUSISANDATA& d = *data;
    WAREKIDATA date = d.SyuruibetuMeisaiSyutokuNengappi;
    date.YMD = m_YMDCalc.AjustYMD(&date);
    const int32_t test = TestDate(d);
    if (!Declarable(d, tiiki, date, test, NendoData.SinkokuTo)) return 0;
    // An asset whose test date reaches the current window had no place in the previous
    // declaration.
    if (test >= NendoData.SinkokuFrom) return 0;
    return InRange(date.YMD, NendoData.ZenSinkokuFrom, NendoData.ZenSinkokuTo) ? 3 : 1;
    QV_CATCH("GetSikokubunruiZenki")
}

// GetSikokubunrui calls a moved asset an increase in its own region. For values it is an old
// asset, so one acquired before the window becomes class 1 and keeps its chain of yearly steps
// instead of starting again at the first-year ratio.
int32_t CShougakuSisanCalc::CurrentClass(SHOUGAKUSISANDATA& d, std::string_view tiiki) {
    int32_t c = GetSikokubunrui(&d, tiiki);
    const int32_t date = d.SyuruibetuMeisaiSyutokuNengappi.YMD;
    if (d.IdouUmu == 1 && tiiki == d.TiikiCode.view() && !InRange(date, NendoData.SinkokuFrom, NendoData.SinkokuTo))
        c = 1;
    return c;
}

// Counts the declarations since acquisition. The callers subtract 1 for this year's later-year
// steps and 2 for last year's; a result below 1 runs no step.
int32_t CShougakuSisanCalc::GetZennenSyutokuKuKubun(WAREKIDATA date, int32_t kisyuchoubokakakuInputKubun) {
    QV_TRY
    const int32_t d = date.YMD;
    const int32_t w1 = NendoData.SinkokuFrom, w2 = NendoData.SinkokuTo;
    if (Profile().HojinKojinKubun == 2 && kisyuchoubokakakuInputKubun == 1) {
        // The fixed 2 gives such an asset one later-year step this year and none last year.
        if (d >= w1) return 2;
    } else {
        if (NoDate(d) || d > w2) return -1;
        if (d >= w1) return 0;
    }
    // With a window ending on 20250101, 20230510 gives 2025 - 2023 = 2, and 20230101 gives 3,
    // because an asset acquired on 1 January is already declared for that same year.
    return w2 / 10000 - d / 10000 + (IsJanuary1(d) ? 1 : 0);
    QV_CATCH("GetZennenSyutokuKuKubun")
}

void CShougakuSisanCalc::CalcZougenJiyuu(SHOUGAKUSISANDATA* data, std::string_view tiiki) {
    QV_TRY
    SHOUGAKUSISANDATA& d = *data;
    // Uses the plain class rather than CurrentClass, so a moved asset still counts as an increase
    // here. The status is asked after the entered reasons have been sorted and can cancel them.
    ApplyZougenJiyuu(
        d, d.ZoukajiyuuInputKubunMitei, tiiki, NendoData.SinkokuFrom, NendoData.SinkokuTo,
        [&](std::string_view region) { return GetSikokubunrui(&d, region); }, [&] { return GetSinkokushoStatus(&d); });
    QV_CATCH("CalcZougenJiyuu")
}

// ---- Valuations and book values --------------------------------------------

double CShougakuSisanCalc::ChouboHyoukaLimit(SHOUGAKUSISANDATA* data) {
    QV_TRY
    const double v = RoundAmount(CCalcNumber(data->ShoukyakuSyutokugakuKeisan) * 5 / 100, 256);
    // A declared cost of 300000 gives a floor of 15000; a negative cost gives 0.
    return v > 0 ? v : 0;
    QV_CATCH("ChouboHyoukaLimit")
}

// Returns -1 for a life outside 0 to 100, on which the callers stop. Life 0 passes and is dealt
// with in Finish.
int32_t CShougakuSisanCalc::DeclarationLife(const SHOUGAKUSISANDATA& d) {
    return d.TaiyouNennsuu >= 0 && d.TaiyouNennsuu <= rate_tables::kMaxLife ? d.TaiyouNennsuu : -1;
}

// Life 0 has neither value nor ratio. The 5% floor applies to computed values alone: at a cost of
// 300000 a computed 12000 is raised to 15000, while an entered 12000 stays.
double CShougakuSisanCalc::Finish(SHOUGAKUSISANDATA& d, int32_t life, double value, bool computed) {
    if (life == 0) {
        d.ZanzonRituKeisan = 0;
        return 0;
    }
    return computed ? std::max(value, ChouboHyoukaLimit(&d)) : value;
}

void CShougakuSisanCalc::CalcHyoukagaku(SHOUGAKUSISANDATA* data, std::string_view tiiki) {
    QV_TRY
    SHOUGAKUSISANDATA& d = *data;
    // Must be cleared before CurrentClass, which sets it again for an unchanged asset; otherwise a
    // mark from CalcZougenJiyuu would remain.
    d.ZenShinkokuMijissiKeisan = 0;
    const int32_t life = DeclarationLife(d);
    if (life < 0) {
        d.ZanzonRituKeisan = 0;
        d.ZenShinkokuMijissiInputKubun = 0;
        d.ToukiHyoukaKeisan = 0;
        return;
    }
    const int32_t c = CurrentClass(d, tiiki);
    // The input mark survives only if the class just found set the calculated mark.
    if (d.ZenShinkokuMijissiKeisan == 0) d.ZenShinkokuMijissiInputKubun = 0;
    const int32_t f = GetZanzonrituSyonendo(life), g = GetZanzonritu(life);
    const bool entered = d.ToukiHyoukaInputKubun == 1;
    double v = 0;
    switch (c) {
    // An entered value of this year comes first, then one step from an entered value of last year,
    // then the whole chain. For life 4, a cost of 300000 and one later year: 781 x 300000 / 1000 =
    // 234300, then 562 x 234300 / 1000 = 131676.6, cut to 131676.
    case 1:
        d.ZanzonRituKeisan = g;
        if (entered)
            v = d.ToukiHyoukaInputKingaku;
        else if (d.ZenHyoukaInputKubun == 1)
            v = R1(CCalcNumber(g) * d.ZenHyoukaInputKingaku / 1000);
        else
            v = DeclarationValuation(
                f, g, d.ShoukyakuSyutokugakuKeisan,
                GetZennenSyutokuKuKubun(d.SyuruibetuMeisaiSyutokuNengappi, d.KisyuchoubokakakuInputKubun) - 1);
        break;
    // A decreased asset has no value unless one was entered, and the floor must not raise that 0.
    case 2: v = entered ? d.ToukiHyoukaInputKingaku : 0; break;
    case 3:
        d.ZanzonRituKeisan = f;
        v = entered ? d.ToukiHyoukaInputKingaku : DeclarationValuation(f, g, d.ShoukyakuSyutokugakuKeisan, 0);
        break;
    default: break;
    }
    // Classes 0 and 2 and entered values pass as not computed, so they escape the floor.
    d.ToukiHyoukaKeisan = Finish(d, life, v, !entered && (c == 1 || c == 3));
    QV_CATCH("CalcHyoukagaku")
}

void CShougakuSisanCalc::CalcHyoukagakuZenki(SHOUGAKUSISANDATA* data, std::string_view tiiki) {
    QV_TRY
    SHOUGAKUSISANDATA& d = *data;
    d.ZenHyoukaKeisan = 0;
    const int32_t life = DeclarationLife(d);
    if (life < 0) {
        d.ZanzonRituKeisan = 0;
        return;
    }
    const int32_t c = GetSikokubunruiZenki(&d, tiiki);
    if (c != 1 && c != 3) {
        // Passing 0 through Finish still clears the ratio for life 0.
        d.ZenHyoukaKeisan = Finish(d, life, 0, false);
        return;
    }
    const bool entered = d.ZenHyoukaInputKubun == 1;
    double v = d.ZenHyoukaInputKingaku;
    if (!entered) {
        // One step fewer than CalcHyoukagaku takes, so last year's value is the one this year's
        // last step starts from. In the example there, no step is left and the value is 234300.
        const int32_t years =
            c == 1 ? GetZennenSyutokuKuKubun(d.SyuruibetuMeisaiSyutokuNengappi, d.KisyuchoubokakakuInputKubun) - 2 : 0;
        v = DeclarationValuation(GetZanzonrituSyonendo(life), GetZanzonritu(life), d.ShoukyakuSyutokugakuKeisan, years);
    }
    d.ZenHyoukaKeisan = Finish(d, life, v, !entered);
    QV_CATCH("CalcHyoukagakuZenki")
}

// The book value by the old declining-balance chain: the first year for the
// months of its acquisition year, then whole years. Class 1 or 3 only.
double CShougakuSisanCalc::ChouboValue(SHOUGAKUSISANDATA& d, int32_t cls, bool zenki) {
    // The callers have already turned away a life of -1, which would index outside the rate table.
    const int32_t life = DeclarationLife(d);
    const int32_t rate = static_cast<int32_t>(rate_tables::kKyuuTeiritu[life]);
    const WAREKIDATA& date = d.SyuruibetuMeisaiSyutokuNengappi;
    // Takes the yearly rate for the months held. For life 4 from April: (12000 - 438 x 9) / 12000
    // = 0.6715.
    const CCalcNumber first = CCalcNumber(12000 - rate * FirstYearMonths(date)) / 12000;
    CCalcNumber x(1);
    if (cls == 1) {
        const int32_t years = GetZennenSyutokuKuKubun(date, d.KisyuchoubokakakuInputKubun) - (zenki ? 2 : 1);
        const CCalcNumber later = CCalcNumber(1000 - rate) / 1000;
        for (int32_t i = 0; i < years; ++i) x = later * x;
    }
    // Unlike DeclarationValuation, the factors are not cut between years; the yen are cut once
    // here. With the factor above, one later year and a cost of 300000: 0.6715 x 0.562 x 300000 =
    // 113214.9, cut to 113214.
    return R1(first * x * d.ShoukyakuSyutokugakuKeisan);
}

void CShougakuSisanCalc::CalcChouboKagaku(SHOUGAKUSISANDATA* data, std::string_view tiiki) {
    QV_TRY
    SHOUGAKUSISANDATA& d = *data;
    d.ToukiChouboKeisan = 0;
    const int32_t life = DeclarationLife(d);
    if (life < 0) {
        d.ZanzonRituKeisan = 0;
        return;
    }
    const int32_t c = CurrentClass(d, tiiki);
    const bool entered = d.ToukiChouboInputKubun == 1;
    double v = 0;
    bool computed = false;
    // Other classes keep 0, and with `computed` false the floor does not lift it.
    if (c == 1 || c == 3) {
        if (entered) {
            v = d.ToukiChouboInputKingaku;
        } else if (c == 1 && d.ZenChouboInputKubun == 1) {
            // One year's step from the entered book value of last year: for life 4, 562 x 200000 /
            // 1000 = 112400. The ratio equals the later-year factor in ChouboValue.
            v = R1(CCalcNumber(GetZanzonritu(life)) * d.ZenChouboInputKingaku / 1000);
            computed = true;
        } else {
            v = ChouboValue(d, c, false);
            computed = true;
        }
    }
    d.ToukiChouboKeisan = Finish(d, life, v, computed);
    QV_CATCH("CalcChouboKagaku")
}

void CShougakuSisanCalc::CalcChouboKagakuZenki(SHOUGAKUSISANDATA* data, std::string_view tiiki) {
    QV_TRY
    SHOUGAKUSISANDATA& d = *data;
    d.ZenChouboKeisan = 0;
    const int32_t life = DeclarationLife(d);
    if (life < 0) {
        d.ZanzonRituKeisan = 0;
        return;
    }
    // Goes by last year's class, so a decrease or move in the current window leaves this figure
    // standing.
    const int32_t c = GetSikokubunruiZenki(&d, tiiki);
    const bool entered = d.ZenChouboInputKubun == 1;
    double v = 0;
    // The last argument makes ChouboValue take one later year less than for the current book
    // value.
    if (c == 1 || c == 3) v = entered ? d.ZenChouboInputKingaku : ChouboValue(d, c, true);
    d.ZenChouboKeisan = Finish(d, life, v, (c == 1 || c == 3) && !entered);
    QV_CATCH("CalcChouboKagakuZenki")
}
