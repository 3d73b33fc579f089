#pragma once
// The fixed-asset calculator: completes one fixed-asset record in place for
// the period of the open business (CalcAll), with the statutory rate tables,
// the state classification, the input checks, months, bases, rates, limits,
// book values and the monthly amounts.
//
// Arithmetic (every calculator follows it):
// - Amounts live in the records as doubles holding whole yen (entered values
//   may carry a fraction). Rates are integers in thousandths, guarantee rates
//   in hundred-thousandths, ratios and percentages integers or decimal texts.
// - A figure that a rule rounds (R, Rs, Rz of the rules) is computed exactly
//   with CCalcNumber (foundation/CalcNumber.h): the doubles enter by their shortest
//   decimal text, products, quotients and sums are exact rationals, and the
//   result is rounded once, by the mode of the rule, to a whole amount. No
//   intermediate double product is ever truncated, so a whole product never
//   comes out one yen low. Sums and differences of whole amounts stay doubles
//   (they are exact below 2^53).
// - Formulas are evaluated in the order the rules write them; a division is
//   exact, so the order changes nothing but where a rule rounds in between.
// - Rates in thousandths are prorated in integers (⌈rate × m / 12⌉).
// - The business's rounding code (1, 2, 3) maps to mode 256 (toward zero),
//   512 (half away from zero) or 1024 (away from zero) through ChangeBcdMode.
//   Mode 1 applied to an amount (the monthly base amount, the month
//   apportionment) gives whole yen toward zero; applied to a running factor
//   (declaration ratios) it keeps the exact value (RoundFactor).
// - Every divisor that can be 0 (months, a useful life, a denominator) is
//   guarded: the quotient is 0.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "calc/CalcContext.h"
#include "calc/IdouTuki.h"
#include "calc/KeihiAnbun.h"
#include "calc/RateTables.h"
#include "calc/SisanAccess.h"
#include "dataset/QVSisanSyurui.h"
#include "dataset/SisanData.h"
#include "foundation/CalcNumber.h"
#include "foundation/ComObject.h"
#include "foundation/QVUty.h"
#include "foundation/QVYMDCalc.h"
#include "foundation/Wareki.h"

class CCalcMonthlySum;
struct GETUGAKUKEISANINFO;
struct GETUGAKUPART;
struct DATECHECK;
struct GETUGAKUWORK;

class CSisanCalc : public CComObject {
    QV_DECLARE_CLASS(CSisanCalc, CComObject)
public:
    CSisanCalc() = default;
    ~CSisanCalc() override = default;

    // ---- Set-up -----------------------------------------------------------
    // Keeps the context and hands its profile to the date calculator;
    // returns what the date calculator returns (the profile source).
    const IQVProfileSource* SetData(const CALCCONTEXT& context);
    // Sets the period (year start, year end, establishment, interim date),
    // copies its period block and marks the calculator ready.
    void SetJigyounendoData(WAREKIDATA from, WAREKIDATA to, WAREKIDATA seturitu, WAREKIDATA cyuukan);
    // Calculation date (YYYYMMDD), interim calculation kind, closing kind
    // (1 final, 2 interim).
    void SetKeisanJouken(int32_t keisanSiteibi, int32_t cyukanCalcKubun, int32_t kessannKubun);
    int32_t GetKeisanSiteibi() const { return m_nKeisanSiteibi; }
    // What the calculator computes with (the context, the period of the last
    // SetJigyounendoData, the conditions of the last SetKeisanJouken); the
    // interim calculation kind counts in an interim closing only, the one
    // closing that reads it.
    SISANCALCSETUP GetSetUp() const;
    int32_t IsReady() const { return m_nReady; }
    const NENDODATA& GetNendo() const { return NendoData; }

    // Computes every figure of the record for the period.
    void CalcAll(SISANDATA* data);

    // ---- Rate look-ups (useful life 0..100 as index) ----------------------
    // 200% or 250% declining-balance rate (thousandths); 0 for life 0 or above 100.
    int32_t GetTeirituShoukyakuritu(int32_t life, WAREKIDATA syutoku, int32_t keikasotiKubun, int32_t keikasoti);
    // Revised rate (thousandths) and guarantee rate (hundred-thousandths);
    // a life outside 0..100 is refused with a CQVException.
    int32_t GetKaiteiShoukyakuritu(int32_t life, WAREKIDATA syutoku, int32_t keikasotiKubun, int32_t keikasoti);
    int32_t GetHoshouritu(int32_t life, WAREKIDATA syutoku, int32_t keikasotiKubun, int32_t keikasoti);
    // The other tables: 0 for life 0 or above 100; a negative life is refused.
    int32_t GetTeigakuShoukyakuritu(int32_t life);
    int32_t GetKyuuTeigakuShoukyakuritu(int32_t life);
    int32_t GetKyuuTeirituShoukyakuritu(int32_t life);
    int32_t GetZanzonrituSyonendo(int32_t life);
    int32_t GetZanzonritu(int32_t life);
    int32_t GetZanzonrituTeiritu250(int32_t life);
    // The old declining-balance table by index (declaration figures); lives
    // outside 0..100 read the nearest end.
    static int32_t KyuuTeirituAt(int32_t life);

    // Rounding mode of a business rounding code: 1 → 256, 2 → 512, 3 → 1024.
    int32_t ChangeBcdMode(int32_t hasuuKubun);
    // x rounded by the business's depreciation (Rs) and residual (Rz) codes.
    double RoundSyoukyaku(const CCalcNumber& x);
    double RoundZanzon(const CCalcNumber& x);

    // ---- Shared operations on a record ------------------------------------
    double _GetKisyuChouboKagaku(SISANDATA* data);
    double _GetKisyuShoukyakuFusokugaku(SISANDATA* data);
    double _GetKeiriTokubetuShoukyakugaku(SISANDATA* data);
    int32_t _IsKimatuKeisan(SISANDATA* data);
    double _GetGendogaku(SISANDATA* data);
    double _GetGendogakuAsyuku(SISANDATA* data);
    double _GetGendogakuKubunbetu(SISANDATA* data);
    void _ClearGetugakuInput(SISANDATA* data);
    int32_t _GetKoumokuKubun(SISANDATA* data, int32_t code);
    double _GetKoumokuKingaku(SISANDATA* data, int32_t code);
    int32_t _GetKoumokuRitu(SISANDATA* data, int32_t code);
    int32_t _GetGetugakuKeisanKubun(SISANDATA* data);
    int32_t _GetJyosaiGetugakuKeisanKubun(SISANDATA* data);
    int32_t _GetStatusDataCut(SISANDATA* data);
    int32_t _IsKaiteiShoukyakuAsyuku(SISANDATA* data);
    int32_t _IsTeigakuHenkouAsyuku(SISANDATA* data);
    int32_t _IsZenTukiYuukyuu(SISANDATA* data);

    // ---- State classification ---------------------------------------------
    int32_t DataCase(SISANDATA* data);
    int32_t DataKubun(SISANDATA* data, int32_t mode);
    int32_t GetDataKubunSyutoku(SISANDATA* data);
    int32_t GetDataKubunKyouyou(SISANDATA* data);
    int32_t GetDataKubunYuusi(SISANDATA* data);
    int32_t GetDataKubunJyokyaku(SISANDATA* data);
    int32_t GetDataKubunKeijyou(SISANDATA* data);
    int32_t DataKubunJyosai(SISANDATA* data);
    int32_t GetJyokyakuKubun(SISANDATA* data);
    // True when GetJyokyakuKubun has nothing to write into the record (the
    // disposal method and the in-place retirement date already settled).
    bool IsJyokyakuKubunSettled(const SISANDATA& data) const;
    int32_t GetSyoriJyoutai(SISANDATA* data, int32_t ymd, int32_t from, int32_t to, int32_t kessannKubun,
                            int32_t keijyouFlag);
    int32_t GetKikanTukisuuBySyori(int32_t state, SISANDATA* data, int32_t from, int32_t to, int32_t cyuukan,
                                   int32_t keijyouFlag);
    int32_t IsToukiGenson(SISANDATA* data);
    int32_t IsKanendoGenson(SISANDATA* data);
    int32_t IsKintou5NenTaishou(SISANDATA* data);
    int32_t IsKintou5NenTaishouAsyuku(SISANDATA* data);
    int32_t IsKintou5NenKubunbetu(SISANDATA* data);
    int32_t GetKintou5NenKubun(SISANDATA* data);
    double GetToukiShoukyakugaku(SISANDATA* data);
    int32_t GetYuukyuuKadouTukisuu(SISANDATA* data, int32_t first, int32_t last, int32_t months);
    int32_t SyoyuuTukisuu(SISANDATA* data);
    int32_t GetKeikaLeaseTukisuu(SISANDATA* data);

    // ---- Input checks -----------------------------------------------------
    int32_t CheckYMD(SISANDATA* data);
    int32_t CheckYMDSyutoku(SISANDATA* data);
    int32_t CheckYMDJyokyaku(SISANDATA* data);
    int32_t CheckYMDYuusiJyokyaku(SISANDATA* data);
    int32_t CheckYMDYuusiShobun(SISANDATA* data);
    int32_t CheckYMDGensonTouki(SISANDATA* data);
    int32_t CheckYMDGensonKanendo(SISANDATA* data);
    int32_t CheckYMDKyouyou(SISANDATA* data);
    int32_t CheckYMDKeijyou(SISANDATA* data);
    int32_t ErrorCheck(SISANDATA* data);
    int32_t ErrorCheck110(SISANDATA* data);
    int32_t ErrorCheckTaiyouNennsuu(SISANDATA* data);
    int32_t ErrorCheck160(SISANDATA* data);
    int32_t ErrorCheck210(SISANDATA* data);
    int32_t ErrorCheck390(SISANDATA* data);
    int32_t ErrorCheck460(SISANDATA* data);
    int32_t CheckAssyuku(SISANDATA* data, std::string* text);
    int32_t TotalCheck(SISANDATA* data);
    // Figures of the retirement-obligation part (named as the record names them).
    int32_t JyosaiErrorCheck(SISANDATA* data);
    // Whether the part's life lies in the rate tables' range: 1 to 100
    // years, or 1 to 1,200 months for the lease-period method (5), which
    // counts its life in months. Any other life is an input error of the
    // record, and nothing is discounted over it.
    static bool IsJyosaiLifeInTables(const SISANDATA& data);
    void ClearGensonInput(SISANDATA* data);
    // 1 when the three shares of an expense apportionment add up to one,
    // else 0; a missing block or record is refused.
    int32_t CheckKeihiAnbun(const KEIHIANBUNTEXTS* shares);
    int32_t CheckKeihiAnbun(const SISANDATA* data);
    // An asset acquired in the period on or after the day the interim
    // calculation became the rule (1998-04-01 for a corporation, 1998-01-01
    // otherwise) is marked for it (CyutoKeisanKubun 1).
    void AjustCyuutoKeisanhou(SISANDATA* data);

    // ---- Months, acquisition amounts, bases and rates ---------------------
    // Months from one date number to another. Mode 0 calendar months (not
    // clamped), 1 fiscal-month rows, 2 by the month-end kind of the period,
    // 99 the profile's TukisuuKeisanKubun; any other mode 0. A from date of
    // 18010101 or 29991231 (no date) counts from the period start.
    int32_t CalcKikanTukisuu(int32_t from, int32_t to, int32_t mode);
    int32_t CalcYuukyuuKadouTukisuu(int32_t from, int32_t to, SISANDATA& data);
    int32_t CalcSiyouTukisuu(SISANDATA& data);
    int32_t CalcKijyunTukisuu(SISANDATA& data);
    double CalcKijyunTukisuuAnbun(SISANDATA& data, double amount);
    void CalcSyutokukakaku(SISANDATA& data);
    void CalcTekiyouShoukyakuSyutokugaku(SISANDATA& data);
    void CalcShoukyakuTukisuu(SISANDATA& data);
    void CalcShoukyakuTukisuuZeimu(SISANDATA& data);
    void CalcKeisanKisogaku(SISANDATA& data);
    void CalcKeisanKisogakuAsyuku(SISANDATA& data);
    void CalcKeisanKisogakuKaikei(SISANDATA& data);
    void CalcShoukyakuritu(SISANDATA& data);
    void CalcShoukyakurituAsyuku(SISANDATA& data);
    // Month-prorated rate in thousandths, rounded up at the next digit.
    static int32_t CalcGetuwariShoukyakuritu(int32_t months, int32_t life);

    // ---- Guarantee and revised amounts, reserve-type limit ----------------
    void CalcChouseimaeShoukyakugaku(SISANDATA& data, int32_t dataCase);
    void CalcChouseimaeShoukyakugakuAsyuku(SISANDATA& data, int32_t dataCase);
    void CalcShoukyakuHoshougaku(SISANDATA& data, int32_t dataCase);
    void CalcShoukyakuHoshougakuAsyuku(SISANDATA& data, int32_t dataCase);
    void CalcKaiteiSyutokukakaku(SISANDATA& data, int32_t dataCase);
    void CalcKaiteiSyutokukakakuZeimu(SISANDATA& data, int32_t dataCase);
    void CalcKaiteiSyutokukakakuAsyuku(SISANDATA& data, int32_t dataCase);
    double CalcToukiShoukyakuGendoGakuTypeHikiate(SISANDATA& data, int32_t dataCase, double room, double fusoku);

    // ---- Floors, depreciation, limits, book values ------------------------
    void CalcSashihikikagaku5Per(SISANDATA& data, int32_t dataCase);
    void CalcSashihikikagaku5PerAsyuku(SISANDATA& data, int32_t dataCase);
    void CalcKanouGendogaku(SISANDATA& data, int32_t dataCase);
    void CalcKanouGendogakuAsyuku(SISANDATA& data, int32_t dataCase);
    void CalcZanzon(SISANDATA& data, int32_t dataCase);
    void CalcZanzonAsyuku(SISANDATA& data, int32_t dataCase);
    void CalcSansyutuShoukyakugaku(SISANDATA& data);
    void CalcSansyutuShoukyakugakuZeimu(SISANDATA& data);
    void CalcShoukyakuGendogaku(SISANDATA& data);
    void CalcShoukyakuGendogakuKaikei(SISANDATA& data);
    void CalcToukiShoukyakugaku(SISANDATA& data);
    void CalcKafusoku(SISANDATA& data);
    void CalcKimatuChouboKagaku(SISANDATA& data);
    void CalcToukiZoukaGaku(SISANDATA& data);
    void CalcToukiGenshouGaku(SISANDATA& data);
    void CalcShoukyakuRuikeiGaku(SISANDATA& data);
    void CalcSyuruibetuSyutokuNengappi(SISANDATA& data);
    double CalcWariaiShoukyakugaku(SISANDATA& data, double amount, int32_t apply, int32_t mode);
    static int32_t CalcNokoriTaiyouNennsuu(int32_t life, int32_t elapsed);
    // The record's place in each fiscal month after its moves (calc/IdouTuki.h).
    IDOUTUKIROWS CalcIdou(const SISANDATA& data) const;

    // ---- Special, additional and increased-use depreciation; ratio; expenses -
    void CalcTokubetuShoukyakugaku(SISANDATA* data);
    void CalcTokubetuShoukyakugakuZeimu(SISANDATA* data);
    void CalcWarimasiShoukyakugaku(SISANDATA* data);
    void CalcZouka(SISANDATA* data);
    void CalcZoukaZeimu(SISANDATA* data);
    void CalcJigyouSenyouWariai(SISANDATA* data);
    void CalcKeihiSannyuugaku(SISANDATA* data);
    void CalcKeihiAnbun(SISANDATA* data);

    // ---- Depreciable-asset declaration ------------------------------------
    // Each takes the region the figures are computed for (the driver passes
    // the record's own region text).
    void CalcZougenJiyuu(SISANDATA* data, std::string_view tiiki);
    void CalcHyoukagaku(SISANDATA* data, std::string_view tiiki);
    void CalcHyoukagakuZenki(SISANDATA* data, std::string_view tiiki);
    void CalcChouboKagaku(SISANDATA* data, std::string_view tiiki);
    void CalcChouboKagakuZenki(SISANDATA* data, std::string_view tiiki);
    void CalcChouboKagakuH19(SISANDATA* data, std::string_view tiiki);
    void CalcChouboKagakuZenkiH19(SISANDATA* data, std::string_view tiiki);
    // Declaration class of the current (0..3) and the previous year (0, 1, 3).
    int32_t GetSikokubunrui(SISANDATA* data, std::string_view tiiki);
    int32_t GetSikokubunruiZenki(SISANDATA* data, std::string_view tiiki);
    // 1 when the asset is subject to the declaration.
    int32_t GetSinkokushoStatus(SISANDATA* data);
    // Assessment years elapsed up to the current declaration, or -1, 0, 2.
    int32_t GetSisanKeikaNensuu(int32_t ymd, int32_t mode);
    double ChouboHyoukaLimit(SISANDATA* data);
    double _GetChoubo5PerGaku(SISANDATA* data);
    double _GetChouboHoshougaku(SISANDATA* data);
    double _GetChouboKaiteiSyutokugaku(SISANDATA* data);
    static double ChouboHyoukaMin(SISANDATA* /*data*/) { return 1.0; }

    // ---- Impairment -------------------------------------------------------
    // Pre-adjustment and guarantee amounts after an earlier impairment; they
    // return the amount and write nothing (the ledger's carry-forward asks).
    double CalcGensonChouseimaeShoukyakugaku(SISANDATA* data);
    double CalcGensonShoukyakuHoshougaku(SISANDATA* data);

    // ---- Monthly amounts --------------------------------------------------
    void CalcGetugaku(SISANDATA* data);
    void CalcTukibetuKadou(SISANDATA* data, int32_t mode);
    void CalcKadouYokukisyu(SISANDATA* data);
    double CalcHyoujyunnGetugaku(SISANDATA* work, SISANDATA* data, int32_t applyRate);

    // ---- Retirement-obligation part ---------------------------------------
    // The part's steps in the driver's order; each writes its figure into the
    // record (named there Jyokyosaimu...; the part's pre-adjustment amount,
    // revised acquisition cost and copy of the computed depreciation are the
    // record's JyokyosaimuKeisan2, JyokyosaimuKeisan1 and JyokyosaimuKeisan3).
    // The steps that take the case refuse a case other than 1, 2 or 3.
    void CalcJyosaiKingakuGenzaikati(SISANDATA& data);
    void CalcJyosaiRisokuHiyou(SISANDATA& data);
    void CalcJyosaiKimatuSaimugaku(SISANDATA& data);
    void CalcJyosaiRikousagaku(SISANDATA& data);
    void CalcJyosaiSyutokukakaku(SISANDATA& data, int32_t dataCase);
    void CalcJyosaiChouseimaeShoukyakugaku(SISANDATA& data, int32_t dataCase);
    void CalcJyosaiShoukyakuHoshougaku(SISANDATA& data, int32_t dataCase);
    void CalcJyosaiKaiteiSyutokukakaku(SISANDATA& data, int32_t dataCase);
    void CalcJyosaiSashihikikagaku5Per(SISANDATA& data, int32_t dataCase);
    void CalcJyosaiKanouGendogaku(SISANDATA& data, int32_t dataCase);
    void CalcJyosaiZanzon(SISANDATA& data, int32_t dataCase);
    void CalcJyosaiShoukyakuritu(SISANDATA& data);
    void CalcJyosaiShoukyakuTukisuu(SISANDATA& data);
    int32_t CalcJyosaiSiyouTukisuu(SISANDATA& data);
    void CalcJyosaiKeisanKisogaku(SISANDATA& data);
    double _GetJyosaiGendogaku(SISANDATA& data);
    void CalcJyosaiSansyutuShoukyakugaku(SISANDATA& data);
    void CalcJyosaiShoukyakuGendogaku(SISANDATA& data);
    void CalcJyosaiToukiShoukyakugaku(SISANDATA& data);
    void CalcJyosaiKimatuChouboKagaku(SISANDATA& data);
    void CalcJyosaiToukiZoukaGaku(SISANDATA& data);
    void CalcJyosaiToukiGenshouGaku(SISANDATA& data);
    void CalcJyosaiShoukyakuRuikeiGaku(SISANDATA& data);
    void CalcJyosaiKeihiAnbun(SISANDATA* data);
    void CalcJyosaiGetugaku(SISANDATA* data);
    double CalcJyosaiHyoujyunnGetugaku(SISANDATA* data);
    int32_t IsKintou5NenTaishouJyosai(SISANDATA* data);

private:
    // Steps of later work, called in the driver's order; until they are
    // built they leave their figures at zero.
    void _CalcZoukaSteps(SISANDATA& data);
    void _CalcTokubetuSteps(SISANDATA& data);
    void _CalcRatioSteps(SISANDATA& data);
    void _CalcExpenseSteps(SISANDATA& data);
    void _CalcDeclarationSteps(SISANDATA& data, const CQVText& tiiki);
    void _CalcJyosaiPart(SISANDATA& data, int32_t dataCase);
    // The whole-period calculator of the monthly computation, set up for the
    // profile's period; kept between records (it holds nothing of a record).
    CSisanCalc& _WholePeriodCalc();

    // Per-record context, taken at the start of CalcAll and of every public
    // operation that reads the profile.
    const KANYOSAKIDATA& Profile() const { return m_YMDCalc.GetProfile(); }
    bool IsHoujin() const { return Profile().HojinKojinKubun == 1; }
    int32_t PeriodStart() const { return NendoData.ToukiFrom.YMD; }
    int32_t PeriodEnd() const { return NendoData.ToukiTo.YMD; }
    int32_t CyuukanEnd() const { return NendoData.CyuukannYMD.YMD; }
    int32_t ClosingDate() const { return m_nCalcKessannKubun == 1 ? PeriodEnd() : CyuukanEnd(); }
    // Short-period months m: the current-period months in a final closing,
    // else the interim months.
    int32_t ShortMonths() const { return m_nCalcKessannKubun == 1 ? NendoData.ToukiTukisuu : NendoData.CyuukanTukisuu; }
    bool IsRegularYear() const { return NendoData.HenkouNendoKubun == 1 && NendoData.NendoKubun == 0; }
    // The year is short for the rate of a corporation.
    bool IsShortYear() const;
    // Adjusted opening value (less the reserve, with the carried excess).
    static double Adjusted(const SISANDATA& d, double v) {
        return v - d.AssyukuKisyuhikiatekiZandaka + d.KisyuShoukyakuKafusoku;
    }
    bool IsTaxAligned() const;
    bool IsKyouyouInPeriod(SISANDATA& d) { return GetDataKubunKyouyou(&d) == 17; }
    static bool IsNew(const SISANDATA& d) { return d.SyutokuNengappi.YMD >= 20070401; }
    static bool IsKeijyouKubun(int32_t kubun);
    // A refusal of a useful life, with the trail entry of the look-up.
    void _RefuseLife(bool refused, const char* method) const;
    int32_t _TableEntry(const rate_tables::Table& table, int32_t life, const char* method) const;
    // Rate of the straight-line and declining-balance routes (CalcShoukyakuritu).
    int32_t _RateLookup(SISANDATA& d, int32_t kind, bool corporationRules, int32_t* kansan);
    int32_t _RevisedRateLookup(SISANDATA& d, bool corporationRules, int32_t* kansan);
    int32_t _CalcShoukyakurituRoute(SISANDATA& d, int32_t dataCase, bool asyuku, int32_t* kansan);
    int32_t _CalcSpanTukisuu(SISANDATA& d, int32_t kind);
    void _CalcShoukyakuTukisuu(SISANDATA& d, bool zeimu);
    double _KeisanKisogaku(SISANDATA& d, int32_t variant);
    void _CalcSansyutu(SISANDATA& d, bool zeimu);
    double _CalcKaitei(SISANDATA& d, int32_t dataCase, int32_t variant);
    void _ClearGensonResults(SISANDATA& d);
    // The period depreciation of an impaired asset (impairment path) and its
    // steps: the drivers, the stretches before and after the impairment
    // dates, the rates, lives, residuals and book values after them.
    void _CalcToukiShoukyakuGaku(SISANDATA& d);
    void _CalcGensonToukiDriver(SISANDATA& d, bool kanendo);
    void _CalcGensonKanendoDriver(SISANDATA& d);
    void _CalcFutuuuShoukyakugaku_2172(SISANDATA& d);
    void _CalcFutuuuShoukyakugaku_2176(SISANDATA& d);
    void _CalcFutuuuShoukyakugaku_2174(SISANDATA& d);
    void _CalcFutuuuShoukyakugaku_2173(SISANDATA& d);
    void _CalcShoukyakuritu_2298(SISANDATA& d);
    double _CalcGensonMaeFutuu(SISANDATA& d, bool kanendo);
    double _GensonStretchAmount(SISANDATA& d, int32_t family, int32_t m, int32_t div);
    int32_t _GensonLifeRate(SISANDATA& d, int32_t life, int32_t lifeForNew, double zanzon, double book);
    int32_t _GensonOldRate(SISANDATA& d, int32_t life, double zanzon, double book);
    int32_t _CalcGensonShoukyakuritu(SISANDATA& d, bool touki);
    void _CalcGensonTMaechoubo(SISANDATA& d);
    void _CalcGensonTTaiyou(SISANDATA& d);
    void _CalcGensonTHoshou(SISANDATA& d);
    void _CalcGensonKHoshou(SISANDATA& d);
    double _GensonZanzon(SISANDATA& d, bool touki);
    void _CalcGensonTukisuu(SISANDATA& d);
    void _CalcGensonKKeisanKisogaku(SISANDATA& d);
    double _GensonEnteredAmount(SISANDATA& d);
    int32_t _BusinessYearOf(int32_t ymd, int32_t maxYears);
    int32_t _GensonRateMonths() const;
    bool _IsGensonFullYear() const;
    int32_t _GensonFiveYearState(SISANDATA& d, int32_t family);
    double _GensonFloor(SISANDATA& d, double residual, bool kubunbetu);
    // Declaration helpers: the life, the first-year months, the class with
    // the movement rule.
    int32_t _ShinkokuLife(const SISANDATA& d) const;
    // The life when the figure is computed, -1 when it is 0 at once;
    // a life of 0 gives 0 at the end.
    int32_t _ShinkokuStart(SISANDATA& d);
    double _ShinkokuEnd(SISANDATA& d, int32_t life, double value);
    static int32_t _ShinkokuMonths(const WAREKIDATA& date);
    int32_t _ShinkokuClass(SISANDATA& d, std::string_view tiiki, bool zenki);
    bool _ShinkokuCase(SISANDATA& d);
    static bool _IsDisposedInWindow(const SISANDATA& d, int32_t from, int32_t to);
    void _ChouboOld(SISANDATA& d, std::string_view tiiki, bool zenki);
    void _ChouboH19(SISANDATA& d, std::string_view tiiki, bool zenki);
    double _ChouboChainH19(SISANDATA& d, int32_t years, bool zenki);
    // The special and increased-use steps, accounting or tax.
    void _CalcTokubetu(SISANDATA& d, bool zeimu);
    void _CalcZouka(SISANDATA& d, bool zeimu);
    // Steps 1 to 30 of the pass, run once more before the pass where a
    // figure reads a value that a later step sets.
    void _CalcFirstSteps(SISANDATA& d, int32_t dataCase);
    bool _NeedsFirstSteps(const SISANDATA& d, int32_t dataCase) const;
    int32_t _CheckDate(WAREKIDATA* date, bool* acceptable);
    // The date of an event checked by its table of rules (SisanCalcCheck.cpp).
    int32_t _CheckEventDate(SISANDATA& data, const DATECHECK& check);
    int32_t _AsyukuKind(const SISANDATA& d);
    // Acquired in the period on or after the interim-calculation rule's day.
    bool _IsCyuutoKeisanTaishou(SISANDATA* data);
    int32_t _AddDisposalPart(int32_t code, int32_t jyokyaku);
    double _OldFloor(SISANDATA* data, double limit, double zanzon, double per5,
                     int32_t (CSisanCalc::*kintou)(SISANDATA*));
    static uint8_t& _Kadou(SISANDATA& d, int32_t i) { return YuukyuuKadouAt(d, i); }
    // The monthly computation's set-up: the whole-period copy and the months,
    // counted from startDate (0: the service start); false when the copy's
    // checks leave the record without monthly amounts.
    bool _StartGetugaku(SISANDATA* data, GETUGAKUWORK& work, int32_t startDate);
    // The retirement-obligation part: its opening value, rate months, and
    // the monthly drivers of the part.
    double _JyosaiKisyu(SISANDATA& d);
    int32_t _JyosaiRateMonths() const;
    GETUGAKUDATA _CalcJyosaiGetugakuTuujou(GETUGAKUKEISANINFO& info, int32_t applyRate);
    GETUGAKUDATA _CalcJyosaiGetugakuIkkatu(GETUGAKUKEISANINFO& info);
    // The monthly drivers.
    GETUGAKUDATA _CalcGetugakuTuujou(GETUGAKUKEISANINFO& info, int32_t applyRate);
    GETUGAKUDATA _CalcGetugakuIkkatu(GETUGAKUKEISANINFO& info);
    GETUGAKUDATA _CalcGetugakuSaikeisan(GETUGAKUKEISANINFO& info);
    // The ordinary and the lump-sum driver of both, for the part `part` names.
    GETUGAKUDATA _GetugakuTuujouDriver(GETUGAKUKEISANINFO& info, const GETUGAKUPART& part, int32_t applyRate);
    GETUGAKUDATA _GetugakuIkkatuDriver(GETUGAKUKEISANINFO& info, const GETUGAKUPART& part);

    CALCCONTEXT m_Context;
    CQVUty m_Uty;
    CQVYMDCalc m_YMDCalc;
    NENDODATA NendoData;
    int32_t m_nReady = 0;
    int32_t m_nKeisanSiteibi = 0;
    int32_t m_nCyukanCalcKubun = 0;
    int32_t m_nCalcKessannKubun = 1;
    // Monthly computation.
    SISANDATA* m_pGetugakuData = nullptr;
    WAREKIDATA m_KeisanSiteibiFrom;
    WAREKIDATA m_KeisanSiteibiWareki;
    double m_dTokubetuGetugaku = 0;
    // Era dates already classified and normalised for this period.
    struct DATECACHE {
        int32_t era = 0, eraYear = 0, month = 0, day = 0;
        int32_t check = 0, ymd = 0;
        bool used = false;
    };
    static constexpr uint32_t kDateCacheSize = 64;
    DATECACHE m_DateCache[kDateCacheSize];
    // The calculation case and the state code of the record under CalcAll,
    // taken once per pass.
    const SISANDATA* m_pKubunRecord = nullptr;
    int32_t m_nKubun = 0;
    int32_t m_nDataCase = 0;
    std::unique_ptr<CSisanCalc> m_pWholePeriod;
    // This calculator computes only the work copies of a monthly computation
    // (the whole-period calculator): their declaration figures are never read.
    bool m_bGetugakuWork = false;
    // The impairment flags of the record on the impairment path.
    int32_t m_nGensonT = 0;
    int32_t m_nGensonK = 0;
    WAREKIDATA m_SetUp[4];  // the four dates of the last SetJigyounendoData
};
