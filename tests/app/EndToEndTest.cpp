#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QFileDialog>
#include <QLineEdit>

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/QvPropertyData.h"
#include "app/dialogs/DPJouken.h"
#include "tools/qvdemo/DemoInstallation.h"
#include "foundation/QVRegist.h"
#include "platform/db/ZarnCOEMSE.h"
#include "platform/text/Sjis.h"
#include "tests/app/ProgramRunTest.h"
#include "tests/support/TestEnv.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

constexpr const char* kDone = "エクスポートは正常に完了しました。";

// The export file as the importing program reads it: CP932 bytes of an XML
// document. The root's children and texts by element name.
struct ExportFile {
    explicit ExportFile(const fs::path& path) {
        const std::string bytes = qvtest::ReadFileText(path);
        text = sjis::FromCp932(bytes);
        xmlDocPtr doc =
            xmlReadMemory(bytes.data(), static_cast<int>(bytes.size()), "export.xml", "CP932", XML_PARSE_NONET);
        if (!doc) return;
        parsed = true;
        xmlNodePtr root = xmlDocGetRootElement(doc);
        rootName = reinterpret_cast<const char*>(root->name);
        for (xmlNodePtr n = root->children; n; n = n->next)
            if (n->type == XML_ELEMENT_NODE) sections.push_back(reinterpret_cast<const char*>(n->name));
        xmlFreeDoc(doc);
    }
    std::string Value(const std::string& element) const {
        const size_t open = text.find("<" + element + ">");
        if (open == std::string::npos) return "<missing>";
        const size_t from = open + element.size() + 2;
        return text.substr(from, text.find("</" + element + ">", from) - from);
    }
    bool Has(const std::string& element) const { return text.find("<" + element) != std::string::npos; }
    std::string text;
    bool parsed = false;
    std::string rootName;
    std::vector<std::string> sections;
};

class EndToEndTest : public qvtest::ProgramRunTest {
protected:
    // The list as the program set it up: what it preselected, then Enter.
    void AcceptList(int32_t* preselected) {
        qvtest::WhenModal("CDQV9010", [this, preselected](QWidget* w) {
            auto* list = static_cast<CDQV9010*>(w);
            listShown = true;
            list->GetSelectedDataKey(*preselected);
            list->PressFuncKey(VK_RETURN);
        });
    }
    // The conditions dialog: Enter (or Esc) as it opened.
    void PressInConditions(int key) {
        qvtest::WhenModal("CDPJouken", [this, key](QWidget* w) {
            conditionsShown = true;
            static_cast<CDPJouken*>(w)->PressFuncKey(key);
        });
    }
    // The save dialog: what it proposed, then the file name typed and OK
    // (null: cancelled).
    void SaveAs(const char* name) {
        qvtest::WhenModal("CFileDialog", [this, name](QWidget* w) {
            auto* dialog = static_cast<QFileDialog*>(w);
            proposedFolder = dialog->directory().absolutePath().toStdString();
            proposedName = dialog->findChild<QLineEdit*>("fileNameEdit")->text().toStdString();
            if (!name) {
                QMetaObject::invokeMethod(dialog, "reject");
                return;
            }
            dialog->findChild<QLineEdit*>("fileNameEdit")->setText(name);
            QMetaObject::invokeMethod(dialog, "accept");
        });
    }
    std::vector<std::string> FilesInOut() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(out.path())) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    qvtest::TempDir out{"export"};
    bool conditionsShown = false;
    std::string proposedFolder, proposedName;
};

TEST_F(EndToEndTest, LaunchMode2ExportsTheCallersBusinessToItsPathWithoutAskingForAFile) {
    const fs::path target = out.path() / "data.xml";
    std::ofstream(target) << "an older export";
    int32_t preselected = 0;
    AcceptList(&preselected);
    PressInConditions(VK_RETURN);
    EXPECT_EQ(Run(qvtest::kCallerLine + "2," + target.string() + ",1,0,000101"), 0);
    EXPECT_EQ(preselected, 1);
    EXPECT_TRUE(conditionsShown);
    EXPECT_EQ(Heard(), (std::vector<std::string>{"DISABLE", "POST 2 0", "FOREGROUND", "ENABLE"}));
    // No save dialog and no completion message; the forms without rows say
    // "インポート".
    for (const std::string& text : Texts()) {
        EXPECT_EQ(text.find("エクスポート"), std::string::npos) << text;
        EXPECT_NE(text, kDone);
    }
    const ExportFile file(target);
    ASSERT_TRUE(file.parsed);
    EXPECT_EQ(file.rootName, "REPORT");
    EXPECT_EQ(file.sections, (std::vector<std::string>{"SYSTEM", "BASIC", "DATA"}));
    EXPECT_EQ(file.Value("FUNCTIONID"), "2");
    EXPECT_EQ(file.Value("KOMONSAKINAME"), "株式会社サンプル商事");
    EXPECT_EQ(file.Value("JIGYOUNENDOTO"), "20240331");
    EXPECT_TRUE(file.Has("HJK160119"));
    EXPECT_TRUE(file.Has("TEIGAKU_MEISAI_19 line=\"1\""));
    EXPECT_EQ(FilesInOut(), std::vector<std::string>{"data.xml"});  // no temporary file left
    // OEM mode 1: one access-log entry of the export.
    int logged = 0;
    for (const auto& e : dataserver::Admin("DEMO", false).ReadAccessLog())
        logged += e.dataKey == 1 && e.detail.find("エクスポート処理を開始") != std::string::npos;
    EXPECT_EQ(logged, 1);
    EXPECT_EQ(ZarnCOSEGetNoticeCount(), 0);  // OEM mode 1 gives no data notices
}

// The program's start-up registers with the data set what this test program
// registers (the calculators and the schedule forms): its export of the demo
// business equals the one of the run in this process below the header.
TEST_F(EndToEndTest, TheProgramExportsWhatTheRunInThisProcessExports) {
    const fs::path here = out.path() / "here.xml";
    const fs::path program = out.path() / "program.xml";
    int32_t preselected = 0;
    AcceptList(&preselected);
    PressInConditions(VK_RETURN);
    ASSERT_EQ(Run(qvtest::kCallerLine + "2," + here.string() + ",1,0,000101"), 0);
    const std::string answers =
        qvtest::DialogAnswersEnv("CDQV9010=Return;CDPJouken=Return", out.path() / "dialogs.log");
    std::string output;
    ASSERT_EQ(qvtest::RunShell(answers + " " QV_BINARY_DIR "/QV72toWZ56 '" + qvtest::kCallerLine + "2," +
                                   program.string() + ",1,0,000101'",
                               output),
              0)
        << output;
    const auto belowHeader = [](const fs::path& path) {
        const std::string text = qvtest::ReadFileText(path);
        const size_t basic = text.find("<BASIC>");
        return basic == std::string::npos ? "<no BASIC in " + path.string() + ">" : text.substr(basic);
    };
    const std::string fromProgram = belowHeader(program);
    const std::string fromHere = belowHeader(here);
    const auto differ = std::mismatch(fromProgram.begin(), fromProgram.end(), fromHere.begin(), fromHere.end());
    const size_t at = static_cast<size_t>(differ.first - fromProgram.begin());
    EXPECT_TRUE(fromProgram == fromHere) << "first difference at byte " << at << " of the program's export: "
                                         << sjis::FromCp932(fromProgram.substr(at > 200 ? at - 200 : 0, 300));
    EXPECT_NE(fromHere.find("<HJK160119>"), std::string::npos);
}

TEST_F(EndToEndTest, LaunchMode1WithLoginAsksForTheFileAndReportsCompletion) {
    SetPlatformOEMMode(2);
    ZarnCOSESetLoginPrompt([](const ZarnLoginRequest&, ZarnLoginAnswer& answer) {
        answer = {"DEMO", "QV72DB", "admin", "s3cret-pass"};
        return true;
    });
    CQVRegist regist("DORVI", "Qv72", 1);
    regist.SetValue("Environment", out.path().string(), "ExportFolder");
    int32_t preselected = -1;
    qvtest::WhenModal("CDQV9010", [&](QWidget* w) {
        auto* list = static_cast<CDQV9010*>(w);
        list->GetSelectedDataKey(preselected);
        int row = -1;
        ASSERT_EQ(list->GetItemByDataKey(1, row), 1);
        list->GetListCtrl()->SelectItem(row);
        // The conditions dialog comes next; then the save dialog.
        PressInConditions(VK_RETURN);
        SaveAs("fy2023");
        list->PressFuncKey(VK_RETURN);
    });
    EXPECT_EQ(Run(""), 0);
    EXPECT_TRUE(conditionsShown);
    EXPECT_EQ(proposedFolder, out.path().string());
    EXPECT_EQ(proposedName, "000101株式会社サンプル商事");
    ASSERT_FALSE(boxes.shown.empty());
    EXPECT_EQ(boxes.shown.back().text, kDone);
    EXPECT_EQ(boxes.shown.back().style, MB_ICONINFORMATION);
    EXPECT_TRUE(Heard().empty());
    const ExportFile file(out.path() / "fy2023.xml");
    ASSERT_TRUE(file.parsed);
    EXPECT_EQ(file.Value("FUNCTIONID"), "1");
    EXPECT_EQ(file.Value("KOMONSAKINAME"), "株式会社サンプル商事");
    std::string folder;
    regist.GetValue("Environment", folder, "ExportFolder");
    EXPECT_EQ(folder, out.path().string());
    EXPECT_EQ(ZarnCOSECheckLogin("DEMO", "Qv72"), "ESD350");  // logged out
    // The data notices around the read, the second one closing the first.
    EXPECT_EQ(ZarnCOSEGetNoticeCount(), 2);
    EXPECT_EQ(ZarnCOSEGetOpenNotice().DataKey, 0);
    // OEM mode 2 writes no access-log entry of its own.
    for (const auto& e : dataserver::Admin("DEMO", false).ReadAccessLog())
        EXPECT_EQ(e.detail.find("エクスポート処理を開始"), std::string::npos);
}

// A fresh ./run: its demo set-up (qvdemo --install, called as ./run calls
// it) writes the installation's settings, and the exports of the demo name
// the program and the source product's version in both launch modes.
TEST_F(EndToEndTest, TheDemoSetUpOfRunGivesTheExportsProgramNameAndVersion) {
    qvtest::TempDir settings{"settings"};
    qvtest::ScopedEnv root{"QV_SETTINGS_ROOT", settings.path().string()};
    const std::string setUp = std::string("'") + QV_BINARY_DIR + "/qvdemo' --if-missing --install '" + QV_SOURCE_DIR +
                              "/tests/fixtures/demo/demo.txt' > /dev/null";
    ASSERT_EQ(std::system(setUp.c_str()), 0);

    const fs::path target = out.path() / "launched.xml";
    int32_t preselected = 0;
    AcceptList(&preselected);
    PressInConditions(VK_RETURN);
    EXPECT_EQ(Run(qvtest::kCallerLine + "2," + target.string() + ",1,0,000101"), 0);

    CQVRegist("DORVI", "Qv72", 1).SetValue("Environment", out.path().string(), "ExportFolder");
    PickInList(1);
    PressInConditions(VK_RETURN);
    SaveAs("interactive");
    EXPECT_EQ(Run(""), 0);

    for (const fs::path& path : {target, out.path() / "interactive.xml"}) {
        const ExportFile file(path);
        ASSERT_TRUE(file.parsed) << path;
        EXPECT_EQ(file.Value("PROGRAMNAME"), kDemoProgramTitle) << path;
        EXPECT_EQ(file.Value("PROGRAMVER"), QV_DEMO_PRODUCT_VERSION) << path;
    }
}

TEST_F(EndToEndTest, ConditionsStayOpenUntilTheUserGoesOnOrCancels) {
    // 16(4) without rows, whatever the demo holds.
    ExecOnDemo("DELETE FROM QvSisan WHERE ShoukyakuHouhou = 5");
    int32_t preselected = 0;
    AcceptList(&preselected);
    std::vector<std::string> steps;
    qvtest::WhenModal("CDPJouken", [&](QWidget* w) {
        auto* dialog = static_cast<CDPJouken*>(w);
        auto box = [&](int id) { return static_cast<QAbstractButton*>(dialog->GetDlgItem(id)); };
        // Only a form without rows: nothing to export.
        for (int id : {CDPJouken::IDC_1601, CDPJouken::IDC_1602, CDPJouken::IDC_1606, CDPJouken::IDC_1608})
            box(id)->setChecked(false);
        dialog->PressFuncKey(VK_RETURN);
        steps.push_back(boxes.shown.back().text);
        box(CDPJouken::IDC_1601)->setChecked(true);
        // The list of forms without rows refused.
        boxes.answer = IDCANCEL;
        dialog->PressFuncKey(VK_RETURN);
        steps.push_back(boxes.shown.back().text.substr(0, boxes.shown.back().text.find('\n')));
        EXPECT_EQ(boxes.shown.back().style, MB_OKCANCEL | MB_ICONWARNING);
        // Accepted, then the save dialog cancelled.
        boxes.answer = IDOK;
        SaveAs(nullptr);
        dialog->PressFuncKey(VK_RETURN);
        steps.push_back("save dialog proposed " + proposedName);
        EXPECT_TRUE(dialog->isVisible());
        dialog->PressFuncKey(VK_ESCAPE);
    });
    EXPECT_EQ(Run(""), 1);
    EXPECT_EQ(steps, (std::vector<std::string>{
                         "エクスポートするデータが存在しません。\nエクスポートを実行することができませんでした。",
                         "次の内容を確認し、続行する場合は[OK]をクリックしてください。",
                         "save dialog proposed 000101株式会社サンプル商事"}));
    EXPECT_TRUE(FilesInOut().empty());
}

TEST_F(EndToEndTest, CallerHearsExitCode2WhenNoFileIsWrittenAnd1WhenCancelled) {
    const fs::path kept = out.path() / "kept.xml";
    std::ofstream(kept) << "keep me";
    fs::create_directory(out.path() / "folder.xml");
    fs::create_symlink(kept, out.path() / "link.xml");
    // Paths no export could take are refused at the start, before any dialog.
    for (const std::string& target : {std::string("relative.xml"), (out.path() / "folder.xml").string(),
                                      (out.path() / "link.xml").string(), (out.path() / "missing" / "x.xml").string()}) {
        SCOPED_TRACE(target);
        boxes.shown.clear();
        listShown = false;
        EXPECT_EQ(Run(qvtest::kCallerLine + "2," + target + ",1,0,000101"), 2);
        EXPECT_FALSE(listShown);
        EXPECT_EQ(Heard(), (std::vector<std::string>{"DISABLE", "POST 2 2", "FOREGROUND", "ENABLE"}));
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown[0].text, CheckExportTarget(target));
    }
    EXPECT_NE(CheckExportTarget((out.path() / "missing" / "x.xml").string()).find("保存先のフォルダーが存在しません。"),
              std::string::npos);

    // A folder that goes while the user chooses is refused at the export.
    fs::create_directory(out.path() / "going");
    boxes.shown.clear();
    qvtest::WhenModal("CDQV9010", [this](QWidget* w) {
        fs::remove(out.path() / "going");
        static_cast<CDQV9010*>(w)->PressFuncKey(VK_RETURN);
    });
    PressInConditions(VK_RETURN);
    EXPECT_EQ(Run(qvtest::kCallerLine + "2," + (out.path() / "going" / "x.xml").string() + ",1,0,000101"), 2);
    EXPECT_EQ(Heard(), (std::vector<std::string>{"DISABLE", "POST 2 2", "FOREGROUND", "ENABLE"}));
    ASSERT_FALSE(boxes.shown.empty());
    EXPECT_EQ(boxes.shown.back().text, CheckExportTarget((out.path() / "going" / "x.xml").string()));

    // Cancelled conditions.
    int32_t preselected = 0;
    AcceptList(&preselected);
    PressInConditions(VK_ESCAPE);
    EXPECT_EQ(Run(qvtest::kCallerLine + "2," + (out.path() / "new.xml").string() + ",1,0,000101"), 1);
    EXPECT_EQ(Heard(), (std::vector<std::string>{"DISABLE", "POST 2 1", "FOREGROUND", "ENABLE"}));

    // The access-log entry refused: its message, no export, the dialog closes.
    ZarnDTMSetRefusalHook([](const std::string& op) { return op == "WriteLog" ? "ESD420" : ""; });
    boxes.shown.clear();
    AcceptList(&preselected);
    PressInConditions(VK_RETURN);
    Run(qvtest::kCallerLine + "2," + (out.path() / "new.xml").string() + ",1,0,000101");
    ZarnDTMSetRefusalHook(nullptr);
    EXPECT_EQ(Heard(), (std::vector<std::string>{"DISABLE", "POST 2 2", "FOREGROUND", "ENABLE"}));
    ASSERT_FALSE(boxes.shown.empty());
    EXPECT_EQ(boxes.shown.back().text.substr(0, 30), std::string("アクセスログの書き込みに失敗したため").substr(0, 30));

    EXPECT_EQ(qvtest::ReadFileText(kept), "keep me");
    EXPECT_TRUE(fs::is_symlink(out.path() / "link.xml"));
    EXPECT_EQ(FilesInOut(), (std::vector<std::string>{"folder.xml", "kept.xml", "link.xml"}));
}

// A folder the user may not write is refused at the start like the other
// paths no export could take, before any dialog.
TEST_F(EndToEndTest, AFolderTheUserMayNotWriteIsRefusedAtTheStart) {
    const fs::path locked = out.path() / "locked";
    fs::create_directory(locked);
    fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
    const qvtest::FileOverridesDropped asAUser;
    CancelList();  // should the list come up after all
    EXPECT_EQ(Run(qvtest::kCallerLine + "2," + (locked / "x.xml").string() + ",1,0,000101"), 2);
    EXPECT_FALSE(listShown);
    EXPECT_EQ(Heard(), (std::vector<std::string>{"DISABLE", "POST 2 2", "FOREGROUND", "ENABLE"}));
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_NE(boxes.shown[0].text.find("保存先のフォルダーに書き込む権限がありません。"), std::string::npos)
        << boxes.shown[0].text;
    EXPECT_TRUE(fs::is_empty(locked));
}

// An export named as earlier versions named their temporary files is a
// finished file: the next export into its folder leaves it. The temporary
// files' own form is refused as a target on both roads, so no export ever
// has it.
TEST_F(EndToEndTest, NoExportIsTakenForAKilledRunsTemporaryFile) {
    int32_t preselected = 0;
    for (const char* name : {"QVHJ12345-abcdef", "QVHJ2024-report", "next.xml"}) {
        SCOPED_TRACE(name);
        AcceptList(&preselected);
        PressInConditions(VK_RETURN);
        EXPECT_EQ(Run(qvtest::kCallerLine + "2," + (out.path() / name).string() + ",1,0,000101"), 0);
        EXPECT_EQ(Heard(), (std::vector<std::string>{"DISABLE", "POST 2 0", "FOREGROUND", "ENABLE"}));
    }
    const std::vector<std::string> written{"QVHJ12345-abcdef", "QVHJ2024-report", "next.xml"};
    EXPECT_EQ(FilesInOut(), written);
    EXPECT_TRUE(ExportFile(out.path() / "QVHJ12345-abcdef").parsed);

    const std::string temporary = (out.path() / ".QVHJ12345-abcdef.tmp").string();
    boxes.shown.clear();
    PickInList(1);
    PressInConditions(VK_RETURN);
    SaveAs(temporary.c_str());
    EXPECT_EQ(Run(""), 2);
    ASSERT_FALSE(boxes.shown.empty());
    EXPECT_EQ(boxes.shown.back().text, CheckExportTarget(temporary));

    boxes.shown.clear();
    listShown = false;
    CancelList();  // should the list come up after all
    EXPECT_EQ(Run(qvtest::kCallerLine + "2," + temporary + ",1,0,000101"), 2);
    EXPECT_FALSE(listShown);
    EXPECT_EQ(Heard(), (std::vector<std::string>{"DISABLE", "POST 2 2", "FOREGROUND", "ENABLE"}));
    EXPECT_EQ(Texts(), std::vector<std::string>{CheckExportTarget(temporary)});
    EXPECT_EQ(FilesInOut(), written);
}

// The save dialog's folder is kept for the next run once a file was
// written there, not when the export failed.
TEST_F(EndToEndTest, TheExportFolderIsKeptOnlyOnceTheFileIsWritten) {
    CQVRegist regist("DORVI", "Qv72", 1);
    regist.SetValue("Environment", out.path().string(), "ExportFolder");
    const auto kept = [&regist] {
        std::string folder;
        regist.GetValue("Environment", folder, "ExportFolder");
        return folder;
    };
    const fs::path locked = out.path() / "locked";
    const fs::path other = out.path() / "other";
    fs::create_directory(locked);
    fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
    fs::create_directory(other);
    const std::string refused = (locked / "fy2023").string(), written = (other / "fy2023").string();
    {
        const qvtest::FileOverridesDropped asAUser;
        PickInList(1);
        PressInConditions(VK_RETURN);
        SaveAs(refused.c_str());
        EXPECT_EQ(Run(""), 2);
    }
    ASSERT_FALSE(boxes.shown.empty());
    EXPECT_NE(boxes.shown.back().text.find("保存先のフォルダーに書き込む権限がありません。"), std::string::npos)
        << boxes.shown.back().text;
    EXPECT_EQ(kept(), out.path().string());

    PickInList(1);
    PressInConditions(VK_RETURN);
    SaveAs(written.c_str());
    EXPECT_EQ(Run(""), 0);
    EXPECT_EQ(proposedFolder, out.path().string());
    EXPECT_TRUE(fs::exists(other / "fy2023.xml"));
    EXPECT_EQ(kept(), other.string());
}

}  // namespace
