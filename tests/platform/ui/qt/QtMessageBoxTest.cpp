// The Qt message box: caption, text, icon, buttons and result.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include "platform/ui/qt/QtMessageBox.h"

namespace {

// QApplication keeps references to argc and argv, so they must live as long as it does; hence the
// statics. The application is built on the first call and shared by later ones.
QApplication& App() {
    static int argc = 1;
    static char name[] = "test";
    static char* argv[] = {name, nullptr};
    static QApplication app(argc, argv);
    return app;
}

// A copy of what the box showed, taken while it is open, because Show returns only after the box
// has been closed.
struct Seen {
    QString title, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    int buttons = 0;
    QString cancel;  // the cancel button's caption
};

// Shows the request, reads the box while it is open and presses `press`.
int ShowAndPress(const platform::MessageBoxRequest& request, QMessageBox::StandardButton press, Seen& seen) {
    App();
    // Queued before Show blocks; the zero timer fires once the event loop inside Show runs, when
    // the box is the active modal widget.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        seen = {box->windowTitle(), box->text(), box->icon(), static_cast<int>(box->standardButtons()),
                box->button(QMessageBox::Cancel) ? box->button(QMessageBox::Cancel)->text() : QString()};
        // The click closes the box and so lets Show return.
        box->button(press)->click();
    });
    platform::QtMessageBox service;
    return service.Show(request);
}

}  // namespace

TEST(QtMessageBox, ShowsCaptionTextIconAndButtons) {
    Seen seen;
    int result = ShowAndPress({"原因\n    失敗", "タイトル", platform::MB_OK | platform::MB_ICONERROR, true},
                              QMessageBox::Ok, seen);
    EXPECT_EQ(result, platform::IDOK);
    EXPECT_EQ(seen.title, QString("タイトル"));
    EXPECT_EQ(seen.text, QString("原因\n    失敗"));
    EXPECT_EQ(seen.icon, QMessageBox::Critical);
    EXPECT_EQ(seen.buttons, static_cast<int>(QMessageBox::Ok));

    result = ShowAndPress({"続けますか", "", platform::MB_OKCANCEL | platform::MB_ICONWARNING, false},
                          QMessageBox::Cancel, seen);
    EXPECT_EQ(result, platform::IDCANCEL);
    EXPECT_EQ(seen.icon, QMessageBox::Warning);
    // The whole button set is compared, so an extra button would fail as well as a missing one.
    EXPECT_EQ(seen.buttons, static_cast<int>(QMessageBox::Ok | QMessageBox::Cancel));
    EXPECT_EQ(seen.cancel, QString("ｷｬﾝｾﾙ"));  // as on the suite's function-key bars
}
