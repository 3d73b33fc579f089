// Run settings: the export conditions as the conditions dialog shows them on
// opening and stores them on OK, apart from its controls.
#include "app/QvPropertyData.h"

#include <algorithm>

#include "app/dialogs/DPJouken.h"
#include "dataset/QVData.h"
#include "dataset/QVKanyosaki.h"
#include "foundation/QVYMDCalc.h"
#include "schedule16/QVHoujinzei.h"

JOUKENENTRIES CQvPropertyData::DefaultConditions() {
    QV_TRY
    CQVData& data = *m_pData;
    HOUJINZEI_JOUKEN& jouken = *data.GetHoujinzei()->GetJouken();
    const KANYOSAKIDATA& profile = *data.GetKanyosaki()->GetKanyosakiData();
    JOUKENENTRIES entries;
    entries.interimUsable = profile.CyuukannYMD.YMD != 0;
    if (!entries.interimUsable) jouken.CalcKessannKubun = 1;
    entries.kessannKubun = jouken.CalcKessannKubun == 1 ? 1 : 2;
    entries.keisanSiteibi = jouken.KeisanSiteibi.EraYear == 0 ? profile.JigyonendoTo : jouken.KeisanSiteibi;
    entries.cyukanCalcKubun = profile.CyukanCalcKubun == 2 ? 2 : 1;

    // The forms and cases of the current editions.
    const TAGJOUKEN flags = m_TagExport.GetJouken();
    const CDPJouken::EDITIONS ed = CDPJouken::CurrentEditions(profile.JigyonendoFrom.YMD, profile.JigyonendoTo.YMD);
    CQVHoujinzei& houjinzei = *data.GetHoujinzei();
    auto take = [&](int form, int32_t code, bool withCase) {
        entries.forms[static_cast<size_t>(form)] = flags[TagEditionOfForm(code)->nFlagSlot] != 0 ? 1 : 0;
        if (!withCase) return;
        // The case its list shows: none outside the cases; a list without
        // "特別償却の明細" shows the special depreciation as all assets.
        int32_t outputCase = houjinzei.GetBepInfoJouken(code)->OutputCase;
        if (outputCase < 1 || outputCase > 5) outputCase = 0;
        if (outputCase == 3 && !CDPJouken::HasFiveCases(code)) outputCase = 2;
        entries.cases[static_cast<size_t>(form)] = outputCase;
    };
    take(1, ed.n1601, true);
    take(2, ed.n1602, true);
    take(4, ed.n1604, true);
    take(6, ed.n1606, true);
    entries.form1607Usable = ed.b1607Usable;
    if (ed.b1607Usable) take(7, ed.n1607, false);
    take(8, ed.n1608, false);

    entries.sisanSyurui = jouken.OutputSisanSyurui != 0 ? 1 : 0;
    // The remark box is hidden and stays off.
    entries.shougakuBikou = 0;
    return entries;
    QV_CATCH("DefaultConditions")
}

int CQvPropertyData::CheckKeisanSiteibi(WAREKIDATA date) {
    QV_TRY
    const int32_t ymd = m_pData->GetYMDCalc()->SetSeireki(&date, 0);
    if (ymd == 0) return 0;
    const KANYOSAKIDATA& profile = *m_pData->GetKanyosaki()->GetKanyosakiData();
    const int32_t from = profile.JigyonendoFrom.YMD, to = profile.JigyonendoTo.YMD;
    const int32_t founded = profile.SeturituYMD.YMD;
    const int32_t lower = (from <= founded && founded <= to) ? founded : from;
    return lower <= ymd && ymd <= to ? 1 : 0;
    QV_CATCH("CheckKeisanSiteibi")
}

void CQvPropertyData::StoreConditions(const JOUKENENTRIES& entries) {
    QV_TRY
    CQVData& data = *m_pData;
    CQVHoujinzei& houjinzei = *data.GetHoujinzei();
    KANYOSAKIDATA& profile = *data.GetKanyosaki()->GetKanyosakiData();

    HOUJINZEI_JOUKEN& jouken = *houjinzei.GetJouken();
    jouken.CalcKessannKubun = entries.kessannKubun;
    WAREKIDATA& date = jouken.KeisanSiteibi;
    date.Era = entries.keisanSiteibi.Era;
    date.EraYear = entries.keisanSiteibi.EraYear;
    date.Month = entries.keisanSiteibi.Month;
    date.Day = entries.keisanSiteibi.Day;
    data.GetYMDCalc()->SetSeireki(&date, 0);

    profile.CyukanCalcKubun = entries.cyukanCalcKubun;

    const CDPJouken::EDITIONS ed = CDPJouken::CurrentEditions(profile.JigyonendoFrom.YMD, profile.JigyonendoTo.YMD);
    // The lists of 16(1), 16(2) and 16(4) set every edition of their box;
    // that of 16(6), whose cases differ between editions, the current one.
    for (const BEPPYOUEDITION& e : kBeppyouEditions)
        if (e.dialog.box == 1 || e.dialog.box == 2 || e.dialog.box == 4)
            houjinzei.GetBepInfoJouken(e.code)->OutputCase = entries.cases[static_cast<size_t>(e.dialog.box)];
    houjinzei.GetBepInfoJouken(ed.n1606)->OutputCase = entries.cases[6];

    jouken.OutputSisanSyurui = entries.sisanSyurui;
    jouken.PRShougakuBikouKubun = entries.shougakuBikou;
    houjinzei.CalcJyouken(jouken);

    // A box selects the current edition of its form and the editions of its
    // form that the export no longer writes; the other current editions stay 0.
    const std::array<int32_t, 6> chosen = ed.All();
    TAGJOUKEN tag{};
    for (const BEPPYOUEDITION& e : kBeppyouEditions) {
        if (e.dialog.box <= 0 || e.dialog.box >= static_cast<int>(entries.forms.size())) continue;
        if (e.IsCurrent() && std::find(chosen.begin(), chosen.end(), e.code) == chosen.end()) continue;
        tag[TagEditionOfForm(e.code)->nFlagSlot] = entries.forms[static_cast<size_t>(e.dialog.box)] != 0 ? 1 : 0;
    }
    m_TagExport.SetJouken(tag);

    for (int i = 0; i < kBeppyouCount; ++i)
        m_nBepFlag[static_cast<size_t>(i)] = tag[TagEditionOfForm(kBeppyouEditions[i].code)->nFlagSlot];
    m_TagExport.SetData(m_pData.get());
    QV_CATCH("StoreConditions")
}
