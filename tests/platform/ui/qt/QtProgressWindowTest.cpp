// The Qt progress window: caption, message, range and the steps shown.
#include <gtest/gtest.h>

#include <QApplication>
#include <QProgressDialog>

#include "platform/ui/qt/QtProgressWindow.h"

namespace {

QApplication& App() {
    static int argc = 1;
    static char name[] = "test";
    static char* argv[] = {name, nullptr};
    static QApplication app(argc, argv);
    return app;
}

}  // namespace

TEST(QtProgressWindow, ShowsCaptionMessageAndTheBarAsTheReadStepsIt) {
    App();
    platform::ScopedProgressWindowFactory installed({});
    platform::InstallQtProgressWindow();
    auto window = platform::CreateProgressWindow();
    auto* qt = dynamic_cast<platform::QtProgressWindow*>(window.get());
    ASSERT_NE(qt, nullptr);
    QProgressDialog& dialog = qt->Dialog();
    EXPECT_EQ(dialog.objectName(), QString("progressWindow"));

    EXPECT_EQ(window->StartProcessingMsg(2, 17, 0), 1);
    EXPECT_TRUE(dialog.isVisible());
    window->SetCaption("開く");
    window->SetMessage("関与先情報を読込んでいます。");
    EXPECT_EQ(dialog.windowTitle(), QString("開く"));
    EXPECT_EQ(dialog.labelText(), QString("関与先情報を読込んでいます。"));

    // 100,000 rows: more than the 16 bits of the platform's bar.
    CZarnProgressCtrl* bar = window->GetProgressControl();
    bar->SetRange(0, 100000);
    bar->SetPos(0);
    bar->SetStep(1);
    for (int i = 0; i < 40000; ++i) bar->StepIt();
    EXPECT_EQ(dialog.maximum(), 100000);
    EXPECT_NEAR(dialog.value(), 40000, 200);  // shown in visible steps
    for (int i = 0; i < 70000; ++i) bar->StepIt();
    EXPECT_EQ(dialog.value(), 100000);  // a full bar stays full
    window->EndProcessingMsg();
    EXPECT_FALSE(dialog.isVisible());
}
