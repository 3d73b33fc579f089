#pragma once
// A business, its fiscal year and asset records for the calculator tests.
// The calculators get what a data set would hand them (their context): here
// a profile, the date calculator of its year and the masters standing
// alone. Only the tests of a ledger's pass take a data set, on purpose
// (LedgerEnv).
#include <cstdint>

#include "calc/CalcContext.h"
#include "calc/LedgerCalcs.h"
#include "calc/SisanCalc.h"
#include "dataset/QVCodeMaster.h"
#include "dataset/QVData.h"
#include "dataset/QVKanyosaki.h"
#include "dataset/QVSisanSyurui.h"
#include "foundation/ProfileSource.h"
#include "foundation/QVYMDCalc.h"
#include "tests/support/YMDCalcFixture.h"

namespace calctest {

using qvtest::W;

// A profile with the date calculator of its year and the masters, without a
// data set.
class Business : public IQVProfileSource {
public:
    Business() { ymd.SetData(this); }
    Business(const Business&) = delete;
    Business& operator=(const Business&) = delete;
    const KANYOSAKIDATA* GetProfileData() const override { return &profile; }
    CALCCONTEXT Context() { return CALCCONTEXT{this, 0, &ymd, &sisanSyurui, &honsiten, &bumon}; }

    KANYOSAKIDATA profile;
    CQVYMDCalc ymd;
    CQVSisanSyurui sisanSyurui;
    CQVHonsiten honsiten;
    CQVBumon bumon;
};

// A corporation closing on the last day of a month, rounding toward zero;
// the fiscal year runs from `from` to `to` in fiscal months of one month.
class CalcEnv {
public:
    CalcEnv() { Bind(&business.profile, business.Context()); }
    CalcEnv(const CalcEnv&) = delete;
    CalcEnv& operator=(const CalcEnv&) = delete;

    // The fiscal year (and the profile's month table and report start).
    void SetYear(int32_t from, int32_t to, int32_t seturitu = 0, int32_t cyuukan = 0) {
        profile->JigyonendoFrom = W(from);
        profile->JigyonendoTo = W(to);
        profile->SeturituYMD = W(seturitu);
        profile->CyuukannYMD = W(cyuukan);
        for (auto& row : profile->NendoTuki) row = NENDOTUKIDATA{};
        context.pYMDCalc->SetFromToData(profile->NendoTuki, W(from), W(to), nullptr, 0, 0);
        profile->GetugakuInfo.KeisanSiteibiFrom = W(from);
    }

    // A calculator set up for the year, computing to its end (final closing).
    void Setup(CSisanCalc& calc, int32_t keisanSiteibi = 0, int32_t kessann = 1, int32_t cyukanKubun = 2) {
        calc.SetData(context);
        calc.SetJigyounendoData(profile->JigyonendoFrom, profile->JigyonendoTo, profile->SeturituYMD,
                                profile->CyuukannYMD);
        calc.SetKeisanJouken(keisanSiteibi != 0 ? keisanSiteibi : profile->JigyonendoTo.YMD, cyukanKubun, kessann);
    }

    // A tangible asset in use; method 1 declining balance, 2 straight line.
    SISANDATA Asset(int32_t method, int32_t life, double cost, int32_t syutoku, int32_t kyouyou = 0,
                    double kisyuboka = 0) {
        SISANDATA d;
        d.SisanSyuruiData = &tangible;
        d.Shoukyakukubun = 1;
        d.CyutoKeisanKubun = 1;
        d.ShoukyakuHouhou = method;
        d.TaiyouNennsuu = life;
        d.KaiteiSyutokugaku = cost;
        d.SyutokuNengappi = W(syutoku);
        d.KyouyouNengappi = W(kyouyou != 0 ? kyouyou : syutoku);
        d.Kisyuchoubokakaku = kisyuboka;
        d.ShoukyakuJishiritu = 100;
        return d;
    }

    Business business;
    KANYOSAKIDATA* profile = nullptr;
    CALCCONTEXT context;
    SISANSYURUIDATA tangible;
    SISANSYURUIDATA intangible;

protected:
    // The business of `p` and `c` (the standalone one, or a data set's).
    void Bind(KANYOSAKIDATA* p, const CALCCONTEXT& c) {
        profile = p;
        context = c;
        profile->HojinKojinKubun = 1;
        profile->HasuuSyoukyaku = 1;
        profile->HasuuZanzon = 1;
        profile->HasuuGetujiSyori = 1;
        profile->HasuuGetujiCalc = 1;
        profile->HasuuYuukyuuMonth = 1;
        tangible.BunriuKubun = 1;
        intangible.BunriuKubun = 2;
        SetYear(20240401, 20250331);
    }
};

// The same business in a data set, whose ledgers reach the calculators
// through the registered parts: for the tests of a ledger's pass.
class LedgerEnv : public CalcEnv {
public:
    LedgerEnv() {
        data.CreateClass();
        Bind(data.GetKanyosaki()->GetKanyosakiData(), MakeCalcContext(data));
    }

    CQVData data;
};

// A disposal of the asset on `ymd` by calculation method 1 or 2.
inline void Dispose(SISANDATA& d, int32_t ymd, int32_t method) {
    d.JyokyakuKubun = 1;
    d.JyokyakuNengappi = W(ymd);
    d.JyokyakuKeisanhouhou = method;
}

}  // namespace calctest
