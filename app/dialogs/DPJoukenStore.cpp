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

// Opening and storing both take their editions from here, so the boxes shown and the settings
// written concern the same forms.
CDPJouken::EDITIONS CDPJouken::CurrentEditions(int32_t yearFrom, int32_t yearTo) {
    // The export carries the same editions; 16(7) ends with the years that
    // start before the date its edition gives.
    const TAGCHOSENEDITIONS chosen = ChooseTagEditions(yearTo);
    const BEPPYOUEDITION* e1607 = FindEdition(chosen.n1607);
    // A limit of 0 means no limit. Otherwise the year must start before it: a start on the very
    // day already rules 16(7) out, as does a missing edition.
    return EDITIONS{chosen, e1607 && (e1607->filedBefore == 0 || yearFrom < e1607->filedBefore)};
}

bool CDPJouken::HasFiveCases(int32_t formCode) {
    const BEPPYOUEDITION* edition = FindEdition(formCode);
    // A code without an edition counts as having all five cases.
    return !edition || edition->dialog.fiveCases;
}

// Goes by the entry's text, not its position, because index 2 is "特別償却の明細" in a five-entry list
// but "期中取得資産の明細" in the four-entry one.
int32_t CDPJouken::OutputCaseOf(const QComboBox* list) const {
    return CQVHoujinzei::GetOutputListCode(list->currentIndex() < 0 ? std::string()
                                                                    : list->currentText().toStdString());
}

// Fills only era, year, month and day. The combined date is worked out later by SetSeireki, in the
// check and again in the store.
WAREKIDATA CDPJouken::DateOfControls() const {
    WAREKIDATA date;
    date.Era = WarekiPart(GetEraCodeOf(m_era->currentText().toStdString()));
    date.EraYear = WarekiPart(AtoiText(m_year->text().toStdString()));
    date.Month = WarekiPart(AtoiText(m_month->text().toStdString()));
    date.Day = WarekiPart(AtoiText(m_day->text().toStdString()));
    return date;
}

JOUKENENTRIES CDPJouken::EntriesOfControls() const {
    JOUKENENTRIES entries;
    entries.kessannKubun = m_kakutei->isChecked() ? 1 : 2;
    entries.interimUsable = m_chukan->isEnabled();
    entries.keisanSiteibi = DateOfControls();
    entries.cyukanCalcKubun = m_calcHouhou->currentIndex() + 1;
    // The number is the form's index in the entries, the same one StoreConditions matches with the
    // dialog box of an edition.
    auto form = [&](int number, const QCheckBox* box) { entries.forms[static_cast<size_t>(number)] = box->isChecked(); };
    form(1, m_1601);
    form(2, m_1602);
    form(4, m_1604);
    form(6, m_1606);
    form(7, m_1607);
    form(8, m_1608);
    entries.cases[1] = OutputCaseOf(m_case1601);
    entries.cases[2] = OutputCaseOf(m_case1602);
    entries.cases[4] = OutputCaseOf(m_case1604);
    entries.cases[6] = OutputCaseOf(m_case1606);
    entries.form1607Usable = m_1607->isEnabled();
    entries.sisanSyurui = m_syurui->isChecked() ? 1 : 0;
    entries.shougakuBikou = m_bikou->isChecked() ? 1 : 0;
    return entries;
}

void CDPJouken::GetJoukenData() {
    QV_TRY
    Property().StoreConditions(EntriesOfControls());
    QV_CATCH("GetJoukenData")
}
