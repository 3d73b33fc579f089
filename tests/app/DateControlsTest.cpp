#include "app/dialogs/QVTDDateControls.h"

#include <gtest/gtest.h>

#include <QFocusEvent>

#include "foundation/QVFunc.h"
#include "tests/support/QtTestApp.h"

namespace {

void LoseFocus(QWidget* w) {
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(w, &out);
}

}  // namespace

TEST(DateControls, PartsShowTwoDigitsOrNothing) {
    qvtest::QtApp();
    CQVTDYearEdit year;
    CQVTDMonthEdit month;
    CQVTDDayEdit day;
    struct Case {
        const char* text;
        const char* shown;
    };
    for (const Case& c : {Case{"5", "05"}, Case{"0", ""}, Case{"00", ""}, Case{"ab", ""}, Case{"007", "07"},
                          Case{"12ab", "12"}, Case{"123", "123"}, Case{"-3", "-3"}, Case{" 9", "09"}, Case{"", ""}}) {
        for (CTDDateEdit* edit : std::initializer_list<CTDDateEdit*>{&year, &month, &day}) {
            edit->SetValue(std::string(c.text));  // through the view library's base
            EXPECT_EQ(edit->GetWindowText(), c.shown) << c.text;
            edit->setText(c.text);  // typed, then left
            LoseFocus(edit);
            EXPECT_EQ(edit->GetWindowText(), c.shown) << c.text;
        }
    }
    day.SetValue(0);
    EXPECT_EQ(day.GetWindowText(), "");
    day.SetValue(9);
    EXPECT_EQ(day.GetWindowText(), "09");
    EXPECT_EQ(day.GetValue(), 9);
    day.setText("x1");
    EXPECT_EQ(day.GetValue(), 0);
}

TEST(DateControls, EraComboRunsTheEraChangeOnlyForAnotherEra) {
    qvtest::QtApp();
    CQVTDEraCombo era;
    auto pick = [&](int code) {  // the user picks in the list, as CBN_SELCHANGE reports it
        era.setCurrentText(QString::fromStdString(GetEraNameOf(code, 4)));
        emit era.activated(era.currentIndex());
    };
    // The processing checks the parts of the tied date: a year out of range
    // is marked only when it ran.
    CQVTDYearEdit year;
    CTDDateControl date;
    date.SetDateEdit(&era, &year, nullptr, nullptr);
    year.setText("150");
    auto ran = [&] {
        const bool marked = year.property("invalidInput").toBool();
        year.setProperty("invalidInput", false);
        return marked;
    };
    era.SetValue(5);
    EXPECT_EQ(era.GetRememberedEra(), 5);
    pick(5);
    EXPECT_FALSE(ran());
    pick(4);
    EXPECT_TRUE(ran());
    EXPECT_EQ(era.GetRememberedEra(), 4);
    pick(4);
    EXPECT_FALSE(ran());

    era.SetValue(42);  // no such era: the combo shows none and remembers that
    EXPECT_EQ(era.GetRememberedEra(), 0);
    era.SetEraName("平成");
    EXPECT_EQ(era.GetEraMode(), 4);
    era.SetEraName("");
    era.SetEraName("天平");
    EXPECT_EQ(era.GetEraMode(), 4);
    era.SetEraName("最新");
    EXPECT_EQ(era.GetEraName(), "令和");
    EXPECT_EQ(era.GetRememberedEra(), 5);
}
