#pragma once
// The small-amount-asset calculator: completes one small-amount record in
// place: the cost charged to expenses in the period the asset is put into
// service (the business share for an individual), its split over three
// kinds of expense, and the depreciable-asset declaration figures of the
// fixed-asset tax (class, increase and decrease reasons, book value and
// valuation of the current and the previous declaration).
//
// Arithmetic as in calc/SisanCalc.h. The record's figures are named as the
// record names them: the Keisan fields, ZanzonRituKeisan for the residual
// ratio of the valuation, ZoukajiyuuInputKubunMitei for the flag that the
// entered increase reason is in use and ZenShinkokuMijissiKeisan for the
// flag of an asset held from before.
#include <cstdint>
#include <string_view>

#include "calc/CalcContext.h"
#include "dataset/ShougakuSisanData.h"
#include "foundation/ComObject.h"
#include "foundation/QVYMDCalc.h"
#include "foundation/Wareki.h"

// The period of the calculator: the establishment date, the fiscal-year
// start and end, the calculation date, and the context of the data set.
struct SHOUGAKUCALCKIKAN {
    WAREKIDATA SeturituYMD;
    WAREKIDATA NendoFrom;
    WAREKIDATA NendoTo;
    WAREKIDATA KeisanSiteibi;
    CALCCONTEXT Context;
};

class CShougakuSisanCalc : public CComObject {
    QV_DECLARE_CLASS(CShougakuSisanCalc, CComObject)
public:
    CShougakuSisanCalc() = default;
    ~CShougakuSisanCalc() override = default;

    // Takes the period and the context; the operations below assume it.
    void SetJigyounendoData(const SHOUGAKUCALCKIKAN* kikan);

    // Computes every figure of the record.
    void CalcAll(SHOUGAKUSISANDATA* data);

    // ---- Date checks and timings ---------------------------------------------
    // Codes: acquisition 0, 1 (unusable), 2 (before the establishment), 3
    // (after the entered declaration date); service start 0, 33 (unusable),
    // 34 (no acquisition date), 35 (before the acquisition); decrease 0, 4
    // (unusable), 5 (before the period), 6 (after it), 8 (before the service
    // start in the period). Each sets the date number of its date.
    int32_t CheckYMDSyutoku(SHOUGAKUSISANDATA* data);
    int32_t CheckYMDKyouyou(SHOUGAKUSISANDATA* data);
    int32_t CheckYMDJyokyaku(SHOUGAKUSISANDATA* data);
    // 0 unusable date, 1 before the period, 2 in it up to the calculation
    // date, 3 after it; the service start as 0, 16, 17, 18.
    int32_t GetDataKubunSyutoku(SHOUGAKUSISANDATA* data);
    int32_t GetDataKubunKyouyou(SHOUGAKUSISANDATA* data);

    // ---- The period's amount -------------------------------------------------
    void CalcJigyouSenyouWariai(SHOUGAKUSISANDATA* data);
    void CalcToukiShoukyakugaku(SHOUGAKUSISANDATA* data);
    void CalcKeihiAnbun(SHOUGAKUSISANDATA* data);

    // ---- The declaration -----------------------------------------------------
    void SetSyuruibetuMeisaiSyutokuNengappi(SHOUGAKUSISANDATA* data, std::string_view tiiki);
    void CalcZougenJiyuu(SHOUGAKUSISANDATA* data, std::string_view tiiki);
    void CalcSinkokuSyutokukakaku(SHOUGAKUSISANDATA* data);
    // 1 when the asset is declared on the coming 1 January.
    int32_t GetSinkokushoStatus(SHOUGAKUSISANDATA* data);
    // Class of a region on the current / previous declaration: 0 not
    // declared, 1 held from before, 2 decrease, 3 increase.
    int32_t GetSikokubunrui(SHOUGAKUSISANDATA* data, std::string_view tiiki);
    int32_t GetSikokubunruiZenki(SHOUGAKUSISANDATA* data, std::string_view tiiki);
    // Assessment years of a declaration acquisition date: -1 not declared,
    // 0 new on the current declaration, 2 for an individual's asset carried
    // in, else the 1 January assessment dates up to the current one.
    int32_t GetZennenSyutokuKuKubun(WAREKIDATA date, int32_t kisyuchoubokakakuInputKubun);
    void CalcHyoukagaku(SHOUGAKUSISANDATA* data, std::string_view tiiki);
    void CalcHyoukagakuZenki(SHOUGAKUSISANDATA* data, std::string_view tiiki);
    void CalcChouboKagaku(SHOUGAKUSISANDATA* data, std::string_view tiiki);
    void CalcChouboKagakuZenki(SHOUGAKUSISANDATA* data, std::string_view tiiki);
    // 5% of the declaration cost toward zero; 0 when not positive.
    double ChouboHyoukaLimit(SHOUGAKUSISANDATA* data);

    // Rounding mode of a business rounding code: 1 → 256, 2 → 512, 3 → 1024;
    // any other code is refused.
    int32_t ChangeBcdMode(int32_t hasuuKubun);
    // Residual ratios (thousandths) of a life of 1 to 100, else 0.
    static int32_t GetZanzonrituSyonendo(int32_t life);
    static int32_t GetZanzonritu(int32_t life);

private:
    const KANYOSAKIDATA& Profile() const { return m_YMDCalc.GetProfile(); }
    bool IsHoujin() const { return Profile().HojinKojinKubun == 1; }
    // A date accepted by the checks (complete, or lacking only its day or
    // its era) gets its date number; false for any other.
    bool Accept(WAREKIDATA& date);
    // The test date of the declaration: the service start of an asset
    // carried in with an entered opening book value, else the declaration
    // acquisition date.
    static int32_t TestDate(const SHOUGAKUSISANDATA& d);
    // The class of the current declaration, a moved asset taking class 1 in
    // its new region for an acquisition before the window.
    int32_t CurrentClass(SHOUGAKUSISANDATA& d, std::string_view tiiki);
    // The life for the declaration tables: -1 outside 0..100.
    static int32_t DeclarationLife(const SHOUGAKUSISANDATA& d);
    // The end of the four figures: the floor of a computed value, nothing
    // for a life of 0.
    double Finish(SHOUGAKUSISANDATA& d, int32_t life, double value, bool computed);
    double ChouboValue(SHOUGAKUSISANDATA& d, int32_t cls, bool zenki);

    SHOUGAKUCALCKIKAN m_Kikan;
    NENDODATA NendoData;
    CQVYMDCalc m_YMDCalc;
};
