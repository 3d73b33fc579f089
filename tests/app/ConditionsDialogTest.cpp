/*
 * Drives the run conditions dialog over a data set that is filled by hand instead of being read.
 * Open builds the run settings, the company profile and the stored conditions, and then a dialog
 * that takes its entries from them. The tests change controls, let the dialog store its entries,
 * and read the result back from the settings, the export conditions and the run's flags. Values
 * changed after Open reach the controls only through a new dialog, which is why several tests
 * build a second one. The last fixture test compares the dialog with the path that stores default
 * entries without it.
 */
#include "app/dialogs/DPJouken.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QRadioButton>

#include <memory>

#include "app/QvPropertyData.h"
#include "dataset/QVData.h"
#include "dataset/QVKanyosaki.h"
#include "foundation/QVYMDCalc.h"
#include "platform/ui/MessageBox.h"
#include "schedule16/QVHoujinzei.h"
#include "tests/support/QtTestApp.h"

using namespace platform;

namespace {

// Dates are written as year, month and day in one number, and 0 means that there is no such date.
// The defaults describe a year from 1 April 2023 to 31 March 2024 with an interim date; a test
// names only the fields it needs to differ.
struct PROFILE {
    int32_t from = 20230401, to = 20240331, interim = 20230930, founded = 19980401;
    int32_t kind = 1, cyukanCalc = 1;
};

// Each test runs on its own settings and dialog, which Open creates. Calling Open again starts
// over, so conditions stored before that call are gone.
class ConditionsDialogTest : public ::testing::Test {
protected:
    void SetUp() override { qvtest::QtApp(); }

    // Run settings over a data set whose profile is set by hand.
    void Open(const PROFILE& p, int launchMode = 1) {
        property = std::make_unique<CQvPropertyData>();
        property->Init(launchMode, "/tmp/out.xml", "");
        property->CreateData();
        CQVData& data = *property->GetData();
        data.CreateClass();
        KANYOSAKIDATA& k = Profile();
        // Only the numeric date is set by hand; the calendar of the data set derives the era parts
        // from it. A zero date skips that step and stays an empty record.
        auto wareki = [&](WAREKIDATA& w, int32_t ymd) {
            w = WAREKIDATA();
            w.YMD = ymd;
            if (ymd) data.GetYMDCalc()->SetWareki(&w);
        };
        wareki(k.JigyonendoFrom, p.from);
        wareki(k.JigyonendoTo, p.to);
        wareki(k.CyuukannYMD, p.interim);
        wareki(k.SeturituYMD, p.founded);
        k.HojinKojinKubun = p.kind;
        k.CyukanCalcKubun = p.cyukanCalc;
        // Every edition starts with its own default case, so the lists open with a selection. A
        // test that needs another case overwrites it after Open.
        for (const BEPPYOUEDITION& ed : kBeppyouEditions)
            Houjinzei().GetBepInfoJouken(ed.code)->OutputCase = ed.defaultCase;
        // 1 is the final closing, 2 the interim one; the radio buttons are set from this value.
        Houjinzei().GetJouken()->CalcKessannKubun = 1;
        property->SetDataOpen();
        // The profile and the conditions have to be complete by now, and the property data has to
        // be attached before InitDialog, because InitDialog fills the controls from them.
        dialog = std::make_unique<CDPJouken>(nullptr);
        dialog->SetPropertyData(property.get());
        dialog->InitDialog();
    }
    // This reference and the next one point into the current data set, so they must not be kept
    // across another Open.
    KANYOSAKIDATA& Profile() { return *property->GetData()->GetKanyosaki()->GetKanyosakiData(); }
    CQVHoujinzei& Houjinzei() { return *property->GetData()->GetHoujinzei(); }
    template <class W = QWidget>
    W* Item(int id) {
        // The cast is not checked: W has to be the real type of the control with this number.
        return static_cast<W*>(dialog->GetDlgItem(id));
    }
    QCheckBox* Box(int id) { return Item<QCheckBox>(id); }
    QComboBox* List(int id) { return Item<QComboBox>(id); }
    // An empty era takes the selection off the list instead of looking for an entry. The other
    // parts go in as plain text, so impossible dates can be entered too.
    void SetDate(const char* era, const char* year, const char* month, const char* day) {
        if (*era)
            List(CDPJouken::IDC_ERA)->setCurrentText(era);
        else
            List(CDPJouken::IDC_ERA)->setCurrentIndex(-1);
        dialog->SetDlgItemText(CDPJouken::IDC_YEAR, year);
        dialog->SetDlgItemText(CDPJouken::IDC_MONTH, month);
        dialog->SetDlgItemText(CDPJouken::IDC_DAY, day);
    }
    // Uses the raw texts of the controls, so a missing leading zero shows up in the comparison.
    std::string DateText() {
        return List(CDPJouken::IDC_ERA)->currentText().toStdString() + " " +
               dialog->GetDlgItemText(CDPJouken::IDC_YEAR) + "." + dialog->GetDlgItemText(CDPJouken::IDC_MONTH) + "." +
               dialog->GetDlgItemText(CDPJouken::IDC_DAY);
    }
    // Keeps the order in which the boxes appeared; comparing the whole list also catches a box too
    // many.
    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (const auto& box : boxes.shown) texts.push_back(box.text);
        return texts;
    }

    RecordingMessageBox boxes;
    ScopedMessageBoxService scoped{&boxes};
    // The dialog is given a plain pointer to this object. Declared after it, the dialog is
    // destroyed first when a test ends.
    std::unique_ptr<CQvPropertyData> property;
    std::unique_ptr<CDPJouken> dialog;
};

TEST_F(ConditionsDialogTest, OpensWithKeysListsAndTheFiscalYearEnd) {
    Open(PROFILE{});
    EXPECT_EQ(dialog->objectName(), QString("CDPJouken"));
    EXPECT_EQ(dialog->windowTitle(), QString("rozuruvedo[zuvod]erodirezodiz"));
    EXPECT_EQ(dialog->GetFuncCaption(VK_RETURN), "確定");
    EXPECT_EQ(dialog->GetFuncCaption(VK_ESCAPE), "ｷｬﾝｾﾙ");
    // The newest era comes first, and the list goes back no further than 平成.
    EXPECT_EQ(List(CDPJouken::IDC_ERA)->itemText(0), QString("令和"));
    EXPECT_EQ(List(CDPJouken::IDC_ERA)->itemText(List(CDPJouken::IDC_ERA)->count() - 1), QString("平成"));
    // Without a stored calculation date the dialog proposes the end of the fiscal year: 2024 is
    // year 6 of 令和, which began in 2019.
    EXPECT_EQ(DateText(), "令和 06.03.31");
    EXPECT_TRUE(Item<QRadioButton>(CDPJouken::IDC_KAKUTEI)->isChecked());
    EXPECT_TRUE(Item<QRadioButton>(CDPJouken::IDC_CHUKAN)->isEnabled());
    EXPECT_EQ(List(CDPJouken::IDC_CALCHOUHOU)->count(), 2);
    EXPECT_EQ(List(CDPJouken::IDC_CALCHOUHOU)->currentIndex(), 0);
    EXPECT_TRUE(List(CDPJouken::IDC_CALCHOUHOU)->isEnabled());
    for (int id :
         {CDPJouken::IDC_1601, CDPJouken::IDC_1602, CDPJouken::IDC_1604, CDPJouken::IDC_1606, CDPJouken::IDC_1608})
        EXPECT_TRUE(Box(id)->isChecked()) << id;
    EXPECT_FALSE(Box(CDPJouken::IDC_1607)->isEnabled());  // the year starts after 2020-03-31
    EXPECT_FALSE(Box(CDPJouken::IDC_1607)->isChecked());
    EXPECT_EQ(List(CDPJouken::IDC_CASE_1601)->currentText(), QString("資産種類ごとの合計表"));
    EXPECT_EQ(List(CDPJouken::IDC_CASE_1606)->currentText(), QString("全資産の明細"));
    // These controls exist but stay hidden, so they can still be looked up by number.
    EXPECT_TRUE(Box(CDPJouken::IDC_1605)->isHidden());
    EXPECT_TRUE(List(CDPJouken::IDC_CASE_1605)->isHidden());
    EXPECT_TRUE(Box(CDPJouken::IDC_BIKOU)->isHidden());
    EXPECT_FALSE(Box(CDPJouken::IDC_BIKOU)->isEnabled());
}

TEST_F(ConditionsDialogTest, WithoutInterimDateOnlyTheFinalClosingAndTheStoredDateShow) {
    // Without an interim date the interim closing cannot be chosen, and the stored closing stays
    // at 1.
    Open(PROFILE{.interim = 0});
    EXPECT_FALSE(Item<QRadioButton>(CDPJouken::IDC_CHUKAN)->isEnabled());
    EXPECT_TRUE(Item<QRadioButton>(CDPJouken::IDC_KAKUTEI)->isChecked());
    EXPECT_EQ(Houjinzei().GetJouken()->CalcKessannKubun, 1);

    // A stored calculation date and the interim closing: shown as stored.
    property.reset();
    dialog.reset();
    Open(PROFILE{});
    HOUJINZEI_JOUKEN& jouken = *Houjinzei().GetJouken();
    jouken.CalcKessannKubun = 2;
    jouken.KeisanSiteibi.YMD = 20231005;
    property->GetData()->GetYMDCalc()->SetWareki(&jouken.KeisanSiteibi);
    // The dialog made by Open has already read the old conditions, so a second one is needed to
    // show the stored date and closing.
    dialog = std::make_unique<CDPJouken>(nullptr);
    dialog->SetPropertyData(property.get());
    dialog->InitDialog();
    EXPECT_TRUE(Item<QRadioButton>(CDPJouken::IDC_CHUKAN)->isChecked());
    EXPECT_EQ(DateText(), "令和 05.10.05");

    // Clicking fills two-digit parts of the interim date or the year end.
    Item<QRadioButton>(CDPJouken::IDC_KAKUTEI)->click();
    EXPECT_EQ(DateText(), "令和 06.03.31");
    // The click takes the interim date of the profile, 30 September 2023; the stored 5 October
    // does not come back.
    Item<QRadioButton>(CDPJouken::IDC_CHUKAN)->click();
    EXPECT_EQ(DateText(), "令和 05.09.30");
}

TEST_F(ConditionsDialogTest, DatePartsGetTheirLeadingZeroOnLeaving) {
    // Only a single digit from 1 to 9 is meant to get a zero. A lone 0, a letter, or a digit after
    // a blank comes back unchanged.
    EXPECT_EQ(CDPJouken::ZeroPadText("5"), "05");
    for (const char* same : {"0", "12", "", "a", "05", " 5"}) EXPECT_EQ(CDPJouken::ZeroPadText(same), same);
    Open(PROFILE{});
    for (int id : {CDPJouken::IDC_YEAR, CDPJouken::IDC_MONTH, CDPJouken::IDC_DAY}) {
        dialog->SetDlgItemText(id, "7");
        // The event is sent straight to the control, so the test needs neither a visible window
        // nor real focus. sendEvent returns after the handling, and the text can be checked at
        // once.
        QFocusEvent out(QEvent::FocusOut);
        QCoreApplication::sendEvent(dialog->GetDlgItem(id), &out);
        EXPECT_EQ(dialog->GetDlgItemText(id), "07") << id;
    }
}

// Both ends of the fiscal year are allowed. A company founded within the year moves the lower end
// to its founding day.
TEST_F(ConditionsDialogTest, CalculationDateMustLieInTheYearFromItsIncorporation) {
    struct Case {
        const char* era;
        const char* y;
        const char* m;
        const char* d;
        int valid;
    };
    Open(PROFILE{});
    // The first four rows sit on the edges: 31 March 2023 is a day early, 1 April 2023 and 31
    // March 2024 are the first and last valid days, and 1 April 2024 is a day late. 30 February
    // and month 13 are no dates. 平成 35 would be 2023, but that era ended in its year 31, so the
    // date is refused although the day lies in the year.
    for (const Case& c :
         {Case{"令和", "05", "03", "31", 0}, Case{"令和", "05", "04", "01", 1}, Case{"令和", "06", "03", "31", 1},
          Case{"令和", "06", "04", "01", 0}, Case{"令和", "05", "02", "30", 0}, Case{"令和", "05", "13", "01", 0},
          Case{"令和", "", "", "", 0}, Case{"平成", "35", "04", "01", 0},
          Case{"", "05", "10", "01", 1}}) {  // no era: the newest
        SetDate(c.era, c.y, c.m, c.d);
        EXPECT_EQ(dialog->GetKeisanYMD(), c.valid) << c.era << c.y << c.m << c.d;
    }
    // Incorporated on 1 June inside the year.
    Open(PROFILE{.founded = 20230601});
    // 31 May 2023 lies in the fiscal year but before the founding on 1 June, so it is refused; the
    // founding day itself is valid.
    SetDate("令和", "05", "05", "31");
    EXPECT_EQ(dialog->GetKeisanYMD(), 0);
    SetDate("令和", "05", "06", "01");
    EXPECT_EQ(dialog->GetKeisanYMD(), 1);
}

TEST_F(ConditionsDialogTest, CurrentEditionOfEachFormFollowsTheFiscalYear) {
    // The f fields name the edition expected to be current for each form. f1607 tells whether that
    // form can be chosen at all, and cases1606 is the length of the case list of 16(6).
    struct Case {
        int32_t from, to;
        int32_t f1601, f1602, f1604, f1606, f1608;
        bool f1607;
        int cases1606;
    };
    // Neighbouring rows mostly lie on the two sides of a change. Moving the year by one day, from
    // an end on 15 June 2021 to 16 June, turns 160609 into 160633 and adds a fifth list entry. An
    // end on 1 April instead of 31 March does the same for 16(1), 16(2) and 16(4) in 2022, for
    // 16(8) in 2023, and for 16(4) and 16(6) in 2025.
    const Case cases[] = {
        {20190401, 20200331, 160109, 160209, 160409, 160609, 160809, true, 4},
        {20200401, 20210331, 160109, 160209, 160409, 160609, 160809, false, 4},
        {20200616, 20210615, 160109, 160209, 160409, 160609, 160809, false, 4},
        {20200617, 20210616, 160109, 160209, 160409, 160633, 160809, false, 5},
        {20210401, 20220331, 160109, 160209, 160409, 160633, 160809, false, 5},
        {20210402, 20220401, 160134, 160234, 160434, 160633, 160809, false, 5},
        {20220401, 20230331, 160134, 160234, 160434, 160633, 160809, false, 5},
        {20220402, 20230401, 160134, 160234, 160434, 160633, 160835, false, 5},
        {20240401, 20250331, 160134, 160234, 160434, 160633, 160835, false, 5},
        {20240402, 20250401, 160134, 160234, 160437, 160637, 160835, false, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.to);
        // The interim and founding dates are left out, so the fiscal year alone decides; the
        // default interim date would fall outside most of these years.
        Open(PROFILE{.from = c.from, .to = c.to, .interim = 0, .founded = 0});
        EXPECT_EQ(List(CDPJouken::IDC_CASE_1606)->count(), c.cases1606);
        EXPECT_EQ(Box(CDPJouken::IDC_1607)->isEnabled(), c.f1607);
        EXPECT_EQ(Box(CDPJouken::IDC_1607)->isChecked(), c.f1607);
        // The export conditions read next are filled by this call, so it has to come first.
        dialog->GetJoukenData();
        const TAGJOUKEN tag = property->GetTagExport()->GetJouken();
        // The editions 160100, 160108, 160200 and 160208 are expected in every row: they go along
        // with whichever edition of 16(1) and 16(2) is current.
        std::vector<int32_t> chosen = {c.f1601, c.f1602, c.f1604, c.f1606, c.f1608, 160100, 160108, 160200, 160208};
        if (c.f1607) chosen.push_back(160709);
        // Goes through the whole edition table, so an edition switched on by mistake fails as well
        // as one left out. The count slots stay 0 because nothing has been counted yet.
        for (const TAGEDITION& ed : TagEditions()) {
            const bool on = std::find(chosen.begin(), chosen.end(), ed.nFormCode) != chosen.end();
            EXPECT_EQ(tag[ed.nFlagSlot], on ? 1 : 0) << ed.nFormCode;
            EXPECT_EQ(tag[ed.nCountSlot], 0) << ed.nFormCode;
        }
        // The run's flags follow the conditions, edition by edition.
        ASSERT_EQ(dialog->CheckInput(), 0);  // no data set read: nothing to export
        for (const TAGEDITION& ed : TagEditions())
            EXPECT_EQ(property->GetBepFlag(ed.nFormCode), tag[ed.nFlagSlot]) << ed.nFormCode;
    }
}

TEST_F(ConditionsDialogTest, OkStoresTheConditionsInMemory) {
    Open(PROFILE{.from = 20200617, .to = 20210616, .kind = 2, .cyukanCalc = 2});
    EXPECT_FALSE(List(CDPJouken::IDC_CALCHOUHOU)->isEnabled());
    EXPECT_EQ(List(CDPJouken::IDC_CALCHOUHOU)->currentIndex(), 1);
    // Stored cases shown: out of range leaves no selection.
    Houjinzei().GetBepInfoJouken(160209)->OutputCase = 9;
    Houjinzei().GetBepInfoJouken(160409)->OutputCase = 5;
    Open(PROFILE{.from = 20200617, .to = 20210616, .kind = 2, .cyukanCalc = 2});
    Houjinzei().GetBepInfoJouken(160609)->OutputCase = 4;  // the other 16(6) editions keep theirs

    Item<QRadioButton>(CDPJouken::IDC_CHUKAN)->setChecked(true);
    // Year 2 of 令和 is 2020, so this is 20201231, inside the year from 17 June 2020 to 16 June
    // 2021.
    SetDate("令和", "02", "12", "31");
    // List positions start at 0 and cases at 1, so position 2 is stored as case 3. The lists of
    // 16(2) and 16(6) below work the same way in this year.
    List(CDPJouken::IDC_CASE_1601)->setCurrentIndex(2);
    Box(CDPJouken::IDC_1602)->setChecked(false);
    List(CDPJouken::IDC_CASE_1602)->setCurrentIndex(3);  // a cleared form still gets its case
    // With nothing selected, the editions of 16(4) end up with case 1.
    List(CDPJouken::IDC_CASE_1604)->setCurrentIndex(-1);
    List(CDPJouken::IDC_CASE_1606)->setCurrentIndex(2);
    Box(CDPJouken::IDC_SYURUI)->setChecked(true);
    dialog->GetJoukenData();

    const HOUJINZEI_JOUKEN& jouken = *Houjinzei().GetJouken();
    EXPECT_EQ(jouken.CalcKessannKubun, 2);
    EXPECT_EQ(jouken.KeisanSiteibi.YMD, 20201231);
    EXPECT_EQ(jouken.OutputSisanSyurui, 1);
    EXPECT_EQ(jouken.PRShougakuBikouKubun, 0);
    EXPECT_EQ(Profile().CyukanCalcKubun, 2);
    // One list serves all editions of 16(1), so its case goes to each of them and not just to the
    // current one. The same holds for 16(2) and 16(4).
    for (int32_t code : {160100, 160108, 160109, 160134}) EXPECT_EQ(Houjinzei().GetBepInfoJouken(code)->OutputCase, 3);
    for (int32_t code : {160200, 160208, 160209, 160234}) EXPECT_EQ(Houjinzei().GetBepInfoJouken(code)->OutputCase, 4);
    for (int32_t code : {160409, 160434, 160437}) EXPECT_EQ(Houjinzei().GetBepInfoJouken(code)->OutputCase, 1) << code;
    // For 16(6) only the current edition takes the chosen case. 160609 keeps the 4 set by hand,
    // and 160637 keeps the default from Open.
    EXPECT_EQ(Houjinzei().GetBepInfoJouken(160633)->OutputCase, 3);
    EXPECT_EQ(Houjinzei().GetBepInfoJouken(160609)->OutputCase, 4);
    EXPECT_EQ(Houjinzei().GetBepInfoJouken(160637)->OutputCase, 2);
    // The export flags follow the check boxes, unlike the cases: 16(2) has case 4 in memory, yet
    // its flag is 0.
    const TAGJOUKEN tag = property->GetTagExport()->GetJouken();
    EXPECT_EQ(tag[21], 0);  // 16(2) cleared
    EXPECT_EQ(tag[1], 0);
    EXPECT_EQ(tag[33], 1);
}

// While 160609 is current the list has four entries, for the cases 1, 2, 4 and 5, so position plus
// one cannot give the case. A stored 3 is shown as the entry of case 2 and comes back as 2.
TEST_F(ConditionsDialogTest, FourEntryListOfTheOldDeferredEditionMapsCases) {
    struct Case {
        int32_t stored;
        const char* shown;
        int32_t after;
    };
    for (const Case& c : {Case{1, "資産種類ごとの合計表", 1}, Case{2, "全資産の明細", 2}, Case{3, "全資産の明細", 2},
                          Case{4, "期中取得資産の明細", 4}, Case{5, "期中除却資産の明細", 5},
                          Case{0, "", 2}}) {  // no case: the edition's default
        Open(PROFILE{.from = 20200401, .to = 20210331});
        // Set after Open, which had given the edition its default, so the dialog has to be built
        // again to show it.
        Houjinzei().GetBepInfoJouken(160609)->OutputCase = c.stored;
        dialog = std::make_unique<CDPJouken>(nullptr);
        dialog->SetPropertyData(property.get());
        dialog->InitDialog();
        EXPECT_EQ(List(CDPJouken::IDC_CASE_1606)->currentText().toStdString(), c.shown) << c.stored;
        dialog->GetJoukenData();
        EXPECT_EQ(Houjinzei().GetBepInfoJouken(160609)->OutputCase, c.after) << c.stored;
    }
}

TEST_F(ConditionsDialogTest, InputErrorsKeepTheDialogOpenAndStoreNothing) {
    Open(PROFILE{});
    for (int id : {CDPJouken::IDC_1601, CDPJouken::IDC_1602, CDPJouken::IDC_1604, CDPJouken::IDC_1606,
                   CDPJouken::IDC_1607, CDPJouken::IDC_1608})
        Box(id)->setChecked(false);
    Box(CDPJouken::IDC_SYURUI)->setChecked(true);
    // The proposed date is still valid here, so the missing form is the only error.
    EXPECT_EQ(dialog->NotifyOkEvent(), 0);
    Box(CDPJouken::IDC_1606)->setChecked(true);
    // One day after the end of the fiscal year; with a form checked again, only the date is wrong.
    SetDate("令和", "06", "04", "01");
    EXPECT_EQ(dialog->NotifyOkEvent(), 0);
    EXPECT_EQ(Texts(), (std::vector<std::string>{"出力する帳票をチェックしてください。",
                                                 "計算年月日に正しい日付を指定してください。"}));
    EXPECT_EQ(boxes.shown[0].caption, "rozuruvedo[zuvod]erodirezodiz");
    EXPECT_EQ(boxes.shown[0].style, MB_OK | MB_ICONWARNING);
    // The box was checked before both attempts, yet the setting is still 0: a refused entry is not
    // stored in part.
    EXPECT_EQ(Houjinzei().GetJouken()->OutputSisanSyurui, 0);
    EXPECT_EQ(property->GetResult(), 0);
}

// What the conditions leave in memory: the shared block, every edition's
// case, the interim method, the export conditions and the run's flags.
std::string StoredConditions(CQvPropertyData& property) {
    // A single text lets one comparison cover all values, and a failure prints both sides. The
    // bars separate the shared block, the editions and the export conditions.
    CQVData& data = *property.GetData();
    const HOUJINZEI_JOUKEN& j = *data.GetHoujinzei()->GetJouken();
    std::string text = std::to_string(j.CalcKessannKubun) + " " + std::to_string(j.KeisanSiteibi.YMD) + " " +
                       std::to_string(j.OutputSisanSyurui) + " " + std::to_string(j.PRShougakuBikouKubun) + " " +
                       std::to_string(data.GetKanyosaki()->GetKanyosakiData()->CyukanCalcKubun) + " |";
    for (const BEPPYOUEDITION& ed : kBeppyouEditions)
        text += " " + std::to_string(data.GetHoujinzei()->GetBepInfoJouken(ed.code)->OutputCase) + "/" +
                std::to_string(property.GetBepFlag(ed.code));
    text += " |";
    for (int32_t value : property.GetTagExport()->GetJouken().n) text += " " + std::to_string(value);
    return text;
}

// The run settings alone (as the benchmark runs them) store what the dialog
// stores when it is accepted as it opened.
TEST_F(ConditionsDialogTest, DefaultEntriesStoreWhatTheDialogAcceptedAsItOpensStores) {
    // The rows cover a plain year, a year without an interim date, a year in which 16(7) can be
    // chosen together with interim method 2, and a year with the four-entry list of 16(6).
    const PROFILE profiles[] = {
        PROFILE{},
        PROFILE{.interim = 0},
        PROFILE{.from = 20190401, .to = 20200331, .kind = 2, .cyukanCalc = 2},
        PROFILE{.from = 20200401, .to = 20210331},
    };
    for (const PROFILE& p : profiles) {
        // The first two profiles end on the same day, so a last digit tells them apart: 202403311
        // with an interim date, 202403310 without.
        SCOPED_TRACE(p.to * 10 + (p.interim != 0));
        Open(p);
        // In the two years where 160609 is current, this 3 has to become 2 on both paths. In the
        // other two it is not the current edition and has to stay as it is.
        Houjinzei().GetBepInfoJouken(160609)->OutputCase = 3;
        // This value and the next start at 1 and not at 0, so a path that keeps them and a path
        // that clears them would give different texts.
        Houjinzei().GetJouken()->OutputSisanSyurui = 1;
        Houjinzei().GetJouken()->PRShougakuBikouKubun = 1;
        dialog = std::make_unique<CDPJouken>(nullptr);
        dialog->SetPropertyData(property.get());
        dialog->InitDialog();
        dialog->GetJoukenData();
        const std::string byDialog = StoredConditions(*property);

        // Drops everything the dialog stored, so the second path starts from the same state; the
        // values set by hand have to be repeated.
        Open(p);
        Houjinzei().GetBepInfoJouken(160609)->OutputCase = 3;
        Houjinzei().GetJouken()->OutputSisanSyurui = 1;
        Houjinzei().GetJouken()->PRShougakuBikouKubun = 1;
        const JOUKENENTRIES entries = property->DefaultConditions();
        // The proposed date has to pass the same kind of check as a typed one before the entries
        // are stored.
        EXPECT_EQ(property->CheckKeisanSiteibi(entries.keisanSiteibi), 1);
        property->StoreConditions(entries);
        EXPECT_EQ(StoredConditions(*property), byDialog);
    }
}

TEST(ConditionsDialogName, DefaultFileNameDropsWhatAFileNameCannotHold) {
    // The code and the name are joined without a separator, and a dropped character leaves neither
    // a gap nor a substitute.
    EXPECT_EQ(CDPJouken::DefaultFileName("001", "A/B:C"), "001ABC");
    // The comma and the semicolon are dropped too, while Japanese text passes unchanged.
    EXPECT_EQ(CDPJouken::DefaultFileName("000101", "株式会社\\サンプル*?<>|,;\""), "000101株式会社サンプル\"");
}

}  // namespace
