// The export-conditions dialog: the current edition of each form and the
// storing of the conditions on OK.
#include "app/dialogs/DPJouken.h"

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
    // start before 1 April 2020.
    return EDITIONS{ChooseTagEditions(yearTo), yearFrom < 20200401};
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
    auto store = [&](const QComboBox* list, std::initializer_list<int32_t> codes) {
        const int32_t outputCase = OutputCaseOf(list);
        for (int32_t code : codes) houjinzei.GetBepInfoJouken(code)->OutputCase = outputCase;
    };
    store(m_case1601, {BK_1601, BK_1601H18, BK_1601H19, BK_1601H34});
    store(m_case1602, {BK_1602, BK_1602H18, BK_1602H19, BK_1602H34});
    store(m_case1604, {BK_1604H19, BK_1604H34, BK_1604H37});
    store(m_case1606, {ed.n1606});

    jouken.OutputSisanSyurui = m_syurui->isChecked() ? 1 : 0;
    jouken.PRShougakuBikouKubun = m_bikou->isChecked() ? 1 : 0;
    houjinzei.CalcJyouken(jouken);

    TAGJOUKEN tag{};
    auto tick = [&](int32_t code, const QCheckBox* box) {
        tag[TagEditionOfForm(code)->nFlagSlot] = box->isChecked() ? 1 : 0;
    };
    tick(ed.n1601, m_1601);
    tick(ed.n1602, m_1602);
    tick(ed.n1604, m_1604);
    tick(ed.n1606, m_1606);
    tick(ed.n1607, m_1607);
    tick(ed.n1608, m_1608);
    tick(BK_1601, m_1601);
    tick(BK_1601H18, m_1601);
    tick(BK_1602, m_1602);
    tick(BK_1602H18, m_1602);
    property.GetTagExport()->SetJouken(tag);
    QV_CATCH("GetJoukenData")
}
