#include "platform/ui/qt/FileDialog.h"

#include <gtest/gtest.h>

#include <QLineEdit>

#include "tests/support/QtTestApp.h"
#include "tests/support/TestEnv.h"

namespace {

TEST(FileDialog, FrameworkFiltersBecomeQtNameFilters) {
    EXPECT_EQ(CFileDialog::NameFilters("エクスポート ファイル(*.xml)|*.xml|All Files (*.*)|*.*||"),
              QStringList({"エクスポート ファイル(*.xml) (*.xml)", "All Files (*.*) (*.*)"}));
    EXPECT_EQ(CFileDialog::NameFilters("Texts|*.txt;*.csv||"), QStringList({"Texts (*.txt *.csv)"}));
    EXPECT_TRUE(CFileDialog::NameFilters("").isEmpty());
}

TEST(FileDialog, SaveDialogOpensInTheFolderWithTheNameAndAddsTheExtension) {
    qvtest::QtApp();
    qvtest::TempDir dir("save");
    CFileDialog dialog(false, "xml", "000101株式会社", CFileDialog::OFN_OVERWRITEPROMPT, "X(*.xml)|*.xml||");
    dialog.m_strInitialDir = dir.path().string();
    QString shownFolder, shownName;
    qvtest::WhenModal("CFileDialog", [&](QWidget* w) {
        auto* d = static_cast<QFileDialog*>(w);
        shownFolder = d->directory().absolutePath();
        shownName = d->findChild<QLineEdit*>("fileNameEdit")->text();
        d->findChild<QLineEdit*>("fileNameEdit")->setText("report");
        QMetaObject::invokeMethod(d, "accept");
    });
    ASSERT_EQ(dialog.DoModal(), 1);
    EXPECT_EQ(shownFolder.toStdString(), dir.path().string());
    EXPECT_EQ(shownName.toStdString(), "000101株式会社");
    EXPECT_EQ(dialog.GetPathName(), (dir.path() / "report.xml").string());

    CFileDialog cancelled(false, "xml", "", 0, "");
    qvtest::WhenModal("CFileDialog", [](QWidget* w) { static_cast<QDialog*>(w)->reject(); });
    EXPECT_EQ(cancelled.DoModal(), 2);
}

}  // namespace
