#pragma once
// A whole run of the program in this process: the demo data server, a
// calling program's endpoint, recorded message boxes and scripts for the
// program's modal dialogs.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/QV72toWZ56App.h"
#include "app/dialogs/DQV9010.h"
#include "foundation/QVFunc.h"
#include "platform/db/DataServer.h"
#include "platform/db/HultDBM.h"
#include "platform/db/ZarnCOSELogin.h"
#include "platform/settings/ZarnInstInf.h"
#include "platform/ui/CallerWindow.h"
#include "platform/ui/MessageBox.h"
#include "tests/platform/db/DataServerTestSupport.h"
#include "tests/support/QtTestApp.h"

namespace qvtest {

constexpr int64_t kCaller = 4242;
constexpr uint32_t kMessage = 49152;

class ProgramRunTest : public DemoServerTest {
protected:
    void SetUp() override {
        QtApp();
        DemoServerTest::SetUp();
        SetProgramTitle("償却エクスポート", "");
        dataserver::Admin("DEMO", false).SetUserPassword("admin", "s3cret-pass");
    }
    void TearDown() override {
        // A dialog script that found no dialog must not outlive the test.
        for (int i = 0; i < 300; ++i) QCoreApplication::processEvents();
        ZarnCOSESetLoginPrompt(nullptr);
        ZarnDTMSetRefusalHook(nullptr);
        ZarnDTMSetCurrentUser("");
        // The settings root lives as long as the test program.
        platform::WritePlatformNumber("", platform::kOEMModeValue, 1);
        CZarnOEMInfo::Reset();
    }
    static void SetPlatformOEMMode(int mode) {
        ASSERT_TRUE(platform::WritePlatformNumber("", platform::kOEMModeValue, mode));
        CZarnOEMInfo::Reset();
    }
    // Changes the demo database behind the program's back.
    void ExecOnDemo(const std::string& sql) {
        auto session = Session();
        std::unique_ptr<CZarnDBAStatement> st;
        session->CreateStatement(st);
        std::unique_ptr<CZarnDBAResultSet> rs;
        ASSERT_EQ(st->Execute(rs, sql, {}), 1) << sql;
    }
    // Runs one start-up and shutdown as the program's main does.
    int Run(const std::string& commandLine) {
        CQV72toWZ56App app(commandLine);
        app.InitInstance();
        EXPECT_EQ(app.GetMainWindow(), 0);
        EXPECT_EQ(app.ExitInstance(), app.GetExitCode()) << "the process's exit status";
        EXPECT_EQ(HultDBMInitCount(), 0);
        return app.GetExitCode();
    }
    // What the caller heard, as "DISABLE", "POST <wParam> <lParam>", ...
    std::vector<std::string> Heard() {
        std::vector<std::string> heard;
        while (auto m = caller.Receive(0)) {
            EXPECT_TRUE(m->kind != "POST" || m->message == kMessage);
            heard.push_back(m->kind == "POST" ? "POST " + std::to_string(m->wParam) + " " + std::to_string(m->lParam)
                                              : m->kind);
        }
        return heard;
    }
    // The data list: what it shows preselected, then Esc.
    void CancelList(int32_t* preselected = nullptr) {
        WhenModal("CDQV9010", [this, preselected](QWidget* w) {
            auto* list = static_cast<CDQV9010*>(w);
            listShown = true;
            if (preselected) list->GetSelectedDataKey(*preselected);
            list->PressFuncKey(platform::VK_ESCAPE);
        });
    }
    // The data list: picks the data and presses Enter.
    void PickInList(int32_t dataKey) {
        WhenModal("CDQV9010", [this, dataKey](QWidget* w) {
            auto* list = static_cast<CDQV9010*>(w);
            listShown = true;
            int row = -1;
            ASSERT_EQ(list->GetItemByDataKey(dataKey, row), 1);
            list->GetListCtrl()->SelectItem(row);
            list->PressFuncKey(platform::VK_RETURN);
        });
    }
    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (const auto& box : boxes.shown) texts.push_back(box.text);
        return texts;
    }

    platform::CallerEndpoint caller{kCaller};
    platform::RecordingMessageBox boxes;
    platform::ScopedMessageBoxService scoped{&boxes};
    bool listShown = false;
};

inline const std::string kCallerLine = std::to_string(kCaller) + "," + std::to_string(kMessage) + ",";

}  // namespace qvtest
