/*
 * Checks the file dialog that keeps the framework's calling style, with filter strings, flags and
 * DoModal results, on top of a Qt file dialog. Each interactive test registers a callback with
 * WhenModal and then calls DoModal, which blocks; the callback drives the open dialog through its
 * named child widgets and closes it. What the callback sees is stored in locals captured by
 * reference and checked after DoModal returns. Temporary folders stand for the save folder and for
 * the user's home.
 */
#include "platform/ui/qt/FileDialog.h"

#include <gtest/gtest.h>

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeView>

#include <fstream>

#include "platform/ui/MessageBox.h"
#include "platform/ui/qt/QtTranslations.h"
#include "tests/support/QtTestApp.h"
#include "tests/support/TestEnv.h"

namespace {

TEST(FileDialog, FrameworkFiltersBecomeQtNameFilters) {
    // Captions and patterns alternate between bars and a double bar ends the list. The patterns
    // are appended in parentheses even when the caption already shows them, so "All Files (*.*)"
    // with "*.*" becomes "All Files (*.*) (*.*)".
    EXPECT_EQ(CFileDialog::NameFilters("エクスポート ファイル(*.xml)|*.xml|All Files (*.*)|*.*||"),
              QStringList({"エクスポート ファイル(*.xml) (*.xml)", "All Files (*.*) (*.*)"}));
    // Qt separates patterns by blanks, so the semicolon in "*.txt;*.csv" has to become one.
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
        // QFileDialog::accept is a protected slot, so it is called by name through the meta-object
        // system.
        QMetaObject::invokeMethod(d, "accept");
    });
    ASSERT_EQ(dialog.DoModal(), 1);
    EXPECT_EQ(shownFolder.toStdString(), dir.path().string());
    EXPECT_EQ(shownName.toStdString(), "000101株式会社");
    // The typed "report" has no extension; the "xml" given to the constructor is added to it.
    EXPECT_EQ(dialog.GetPathName(), (dir.path() / "report.xml").string());

    CFileDialog cancelled(false, "xml", "", 0, "");
    qvtest::WhenModal("CFileDialog", [](QWidget* w) { static_cast<QDialog*>(w)->reject(); });
    EXPECT_EQ(cancelled.DoModal(), 2);
}

TEST(FileDialog, AFolderThatIsNotThereIsRefusedAtOnce) {
    qvtest::QtApp();
    qvtest::TempDir dir("save");
    platform::RecordingMessageBox boxes;
    platform::ScopedMessageBoxService scoped(&boxes);
    CFileDialog dialog(false, "xml", "", CFileDialog::OFN_OVERWRITEPROMPT, "X(*.xml)|*.xml||");
    dialog.m_strInitialDir = dir.path().string();
    bool stayedOpen = false;
    qvtest::WhenModal("CFileDialog", [&](QWidget* w) {
        auto* d = static_cast<QFileDialog*>(w);
        d->findChild<QLineEdit*>("fileNameEdit")->setText(QString::fromStdString((dir.path() / "gone" / "x").string()));
        QMetaObject::invokeMethod(d, "accept");
        // Read straight after the refused accept. The reject that follows is needed, since
        // otherwise the dialog would stay open and DoModal would not return.
        stayedOpen = d->isVisible();
        d->reject();
    });
    EXPECT_EQ(dialog.DoModal(), 2);
    EXPECT_TRUE(stayedOpen);
    ASSERT_EQ(boxes.shown.size(), 1u);
    // The message names the missing folder "gone", not the full path with the file name "x".
    EXPECT_EQ(boxes.shown[0].text, "保存先のフォルダーが存在しません。\n保存先：" + (dir.path() / "gone").string());
}

// First use: the user's documents folder, at a size where the size and date
// columns read whole, and the accept button in Japanese.
TEST(FileDialog, FirstUseOpensInTheDocumentsFolderReadablyInJapanese) {
    qvtest::QtApp();
    ASSERT_TRUE(platform::InstallQtTranslations());
    qvtest::TempDir home("home");
    // HOME is replaced before the dialog is made, so that the documents folder is looked up under
    // the temporary home.
    qvtest::ScopedEnv homeEnv("HOME", home.path().string());
    std::filesystem::create_directory(home.path() / "Documents");
    std::ofstream(home.path() / "Documents" / "2024年度 償却資産エクスポート.xml") << std::string(123456, 'x');
    CFileDialog dialog(false, "xml", "", CFileDialog::OFN_OVERWRITEPROMPT, "X(*.xml)|*.xml||");
    QString shownFolder, accept;
    bool columnsWhole = false;
    qvtest::WhenModal("CFileDialog", [&](QWidget* w) {
        auto* d = static_cast<QFileDialog*>(w);
        shownFolder = d->directory().absolutePath();
        accept = d->findChild<QDialogButtonBox*>("buttonBox")->button(QDialogButtonBox::Save)->text();
        d->setViewMode(QFileDialog::Detail);
        auto* view = d->findChild<QTreeView*>("treeView");
        // Qt's file model fills its rows in the background. The loop lets events run until a row
        // appears and gives up after 500 rounds of at most 10 ms, about five seconds.
        for (int i = 0; i < 500 && view->model()->rowCount(view->rootIndex()) == 0; ++i)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QCoreApplication::processEvents();
        QHeaderView* header = view->header();
        columnsWhole = view->model()->rowCount(view->rootIndex()) == 1 && header->length() <= view->viewport()->width();
        // Column 0 is the name and may be cut short; columns 1 to 3 must fit both their cells and
        // their headings. The cast is needed because QTreeView makes sizeHintForColumn protected
        // while its base class has it public.
        for (int c = 1; c < 4; ++c) {
            columnsWhole = columnsWhole && header->sectionSize(c) >= static_cast<QAbstractItemView*>(view)->sizeHintForColumn(c) &&
                           header->sectionSize(c) >= header->sectionSizeHint(c);
        }
        d->reject();
    });
    EXPECT_EQ(dialog.DoModal(), 2);
    EXPECT_EQ(shownFolder.toStdString(), (home.path() / "Documents").string());
    EXPECT_TRUE(columnsWhole);
    EXPECT_FALSE(accept.contains("Save")) << accept.toStdString();
    // A character beyond ASCII shows that the caption was translated, without fixing its exact
    // wording.
    EXPECT_TRUE(std::any_of(accept.begin(), accept.end(), [](QChar c) { return c.unicode() > 0x7f; }))
        << accept.toStdString();
}

}  // namespace
