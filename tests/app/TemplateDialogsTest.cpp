// The application template's About box and main dialog, which nothing in
// the program opens.
#include "app/dialogs/QV72toWZ56Dlg.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPushButton>

#include "tests/support/QtTestApp.h"

namespace {

// Looks for a label of that object name first, then a button. A missing control gives a text
// naming it, so a comparison fails readably instead of crashing on a null pointer.
QString TextOf(QWidget* dialog, const char* name) {
    if (auto* label = dialog->findChild<QLabel*>(name)) return label->text();
    if (auto* button = dialog->findChild<QPushButton*>(name)) return button->text();
    return "(no control " + QString(name) + ")";
}

// Checks the About box once it runs modally, then presses its OK.
void ExpectAboutBox(bool& seen) {
    // Registered before the box opens, since DoModal does not return until the box is closed.
    qvtest::WhenModal("CAboutDlg", [&seen](QWidget* about) {
        seen = true;
        EXPECT_EQ(about->windowTitle().toStdString(), "QV72toWZ56のﾊﾞｰｼﾞｮﾝ情報");
        EXPECT_EQ(TextOf(about, "VersionText").toStdString(), "QV72toWZ56 Version 1.0");
        EXPECT_EQ(TextOf(about, "1").toStdString(), "OK");
        auto* icon = about->findChild<QLabel*>("ProgramIcon");
        ASSERT_NE(icon, nullptr);
        EXPECT_FALSE(icon->pixmap().isNull());
        about->findChild<QPushButton*>("1")->click();
    });
}

}  // namespace

TEST(TemplateDialogs, AboutBoxShowsTheProgramsIconVersionAndOk) {
    // Qt needs its application object before the first widget is constructed.
    qvtest::QtApp();
    CAboutDlg about;
    bool seen = false;
    ExpectAboutBox(seen);
    EXPECT_EQ(about.DoModal(), 1);
    EXPECT_TRUE(seen);
}

TEST(TemplateDialogs, MainDialogsSystemMenuOpensTheAboutBox) {
    qvtest::QtApp();
    CQV72toWZ56Dlg dialog;
    EXPECT_EQ(TextOf(&dialog, "1").toStdString(), "OK");
    EXPECT_EQ(TextOf(&dialog, "2").toStdString(), "ｷｬﾝｾﾙ");
    EXPECT_FALSE(dialog.windowIcon().isNull());

    const QList<QAction*> items = dialog.GetSystemMenu()->actions();
    // Guards the index size - 2 below: the separator and the About item are the last two entries
    // of the menu.
    ASSERT_GE(items.size(), 2);
    EXPECT_TRUE(items[items.size() - 2]->isSeparator());
    QAction* about = items.back();
    EXPECT_EQ(about->text().toStdString(), "QV72toWZ56 のﾊﾞｰｼﾞｮﾝ情報(&A)...");
    EXPECT_EQ(about->data().toUInt(), CQV72toWZ56Dlg::IDM_ABOUTBOX);
    bool seen = false;
    // Again registered first: trigger runs the box and comes back after its OK.
    ExpectAboutBox(seen);
    about->trigger();
    EXPECT_TRUE(seen);

    // Other commands open nothing; the buttons end the dialog.
    dialog.OnSysCommand(0xF060);
    // The buttons' object names are the numbers DoModal returns: 2 for cancel, 1 for OK. The same
    // dialog object can be run twice.
    qvtest::WhenModal("CQV72toWZ56Dlg", [](QWidget* d) { d->findChild<QPushButton*>("2")->click(); });
    EXPECT_EQ(dialog.DoModal(), 2);
    qvtest::WhenModal("CQV72toWZ56Dlg", [](QWidget* d) { d->findChild<QPushButton*>("1")->click(); });
    EXPECT_EQ(dialog.DoModal(), 1);
}
