// The export-conditions dialog: the current edition of each form and the
// storing of the conditions on OK.
#include "app/dialogs/DPJouken.h"

#include <algorithm>
#include <map>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

#include "app/AppFrame.h"
#include "app/QvPropertyData.h"
#include "dataset/QVData.h"
#include "dataset/QVKanyosaki.h"
#include "foundation/QVFunc.h"
#include "foundation/QVYMDCalc.h"
#include "platform/ui/qt/TDControls.h"
#include "schedule16/QVHoujinzei.h"

CDPJouken::EDITIONS CDPJouken::CurrentEditions(int32_t yearFrom, int32_t yearTo) {
    // The export carries the same editions; 16(7) ends with the years that
    // start before the date its edition gives.
    const TAGCHOSENEDITIONS chosen = ChooseTagEditions(yearTo);
    const BEPPYOUEDITION* e1607 = FindEdition(chosen.n1607);
    return EDITIONS{chosen, e1607 && (e1607->filedBefore == 0 || yearFrom < e1607->filedBefore)};
}

int32_t CDPJouken::OutputCaseOf(const QComboBox* list) const {
    return CQVHoujinzei::GetOutputListCode(list->currentIndex() < 0 ? std::string()
                                                                    : list->currentText().toStdString());
}

void CDPJouken::GetJoukenData() {
    QV_TRY
    CQvPropertyData& property = Property();
    CQVData& data = *property.GetData();
    CQVHoujinzei& houjinzei = *data.GetHoujinzei();
    KANYOSAKIDATA& profile = *data.GetKanyosaki()->GetKanyosakiData();

    HOUJINZEI_JOUKEN& jouken = *houjinzei.GetJouken();
    jouken.CalcKessannKubun = m_kakutei->isChecked() ? 1 : 2;
    WAREKIDATA& date = jouken.KeisanSiteibi;
    date.Era = GetEraCodeOf(m_era->currentText().toStdString());
    date.EraYear = AtoiText(m_year->text().toStdString());
    date.Month = AtoiText(m_month->text().toStdString());
    date.Day = AtoiText(m_day->text().toStdString());
    data.GetYMDCalc()->SetSeireki(&date, 0);

    profile.CyukanCalcKubun = m_calcHouhou->currentIndex() + 1;

    const EDITIONS ed = CurrentEditions(profile.JigyonendoFrom.YMD, profile.JigyonendoTo.YMD);
    // The lists of 16(1), 16(2) and 16(4) set every edition of their box;
    // that of 16(6), whose cases differ between editions, the current one.
    auto store = [&](const QComboBox* list, int box) {
        const int32_t outputCase = OutputCaseOf(list);
        for (const BEPPYOUEDITION& e : kBeppyouEditions)
            if (e.dialog.box == box) houjinzei.GetBepInfoJouken(e.code)->OutputCase = outputCase;
    };
    store(m_case1601, 1);
    store(m_case1602, 2);
    store(m_case1604, 4);
    houjinzei.GetBepInfoJouken(ed.n1606)->OutputCase = OutputCaseOf(m_case1606);

    jouken.OutputSisanSyurui = m_syurui->isChecked() ? 1 : 0;
    jouken.PRShougakuBikouKubun = m_bikou->isChecked() ? 1 : 0;
    houjinzei.CalcJyouken(jouken);

    // A box selects the current edition of its form and the editions of its
    // form that the export no longer writes; the other current editions stay 0.
    const std::map<int, const QCheckBox*> boxes = {{1, m_1601}, {2, m_1602}, {4, m_1604},
                                                   {6, m_1606}, {7, m_1607}, {8, m_1608}};
    const std::array<int32_t, 6> chosen = ed.All();
    TAGJOUKEN tag{};
    for (const BEPPYOUEDITION& e : kBeppyouEditions) {
        const auto box = boxes.find(e.dialog.box);
        if (box == boxes.end()) continue;
        if (e.IsCurrent() && std::find(chosen.begin(), chosen.end(), e.code) == chosen.end()) continue;
        tag[TagEditionOfForm(e.code)->nFlagSlot] = box->second->isChecked() ? 1 : 0;
    }
    property.GetTagExport()->SetJouken(tag);
    QV_CATCH("GetJoukenData")
}
