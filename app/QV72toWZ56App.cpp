// The application object: command line, start-up, the run and shutdown.
#include "app/QV72toWZ56App.h"

#include <exception>
#include <memory>

#include "app/AppFrame.h"
#include "app/DLDivString.h"
#include "app/QvPropertyData.h"
#include "foundation/ComObject.h"
#include "foundation/QVRegist.h"
#include "platform/base/System.h"
#include "platform/db/HultDBM.h"
#include "platform/db/ZarnCOSELogin.h"
#include "platform/settings/ZarnCVirtualization.h"
#include "platform/settings/ZarnInstInf.h"
#include "platform/ui/CallerWindow.h"

namespace {

constexpr const char* kProductCode = "Qv72";
constexpr const char* kClassName = "CQV72toWZ56App";

// The run's outcome: a written file is a written file, whatever fails after
// it (the export folder kept for the next save dialog, say).
int RunExitCode(int run, int32_t result) {
    if (result == CQvPropertyData::kResultWritten) return 0;
    return run != 1 ? 1 : 2;
}
// The outcome of a run broken off by an error: refused where the export
// itself failed.
int RaisedExitCode(const CQvPropertyData* property) {
    if (property && property->GetResult() == CQvPropertyData::kResultFailed) return 2;
    return RunExitCode(0, property ? property->GetResult() : CQvPropertyData::kResultNone);
}

}  // namespace

std::string OEMFieldRefusal(const std::string& field) {
    return "起動パラメータのOEMモード「" + field + "」は使用できません。\n1 または 2 を指定してください。";
}

CQV72toWZ56App::CQV72toWZ56App(std::string commandLine) : m_strCommandLine(std::move(commandLine)) {}

int CQV72toWZ56App::AnalyzeStartupParam() {
    CDLDivString parts;
    if (parts.Divide(m_strCommandLine, ",") == 0 || (parts.GetCount() != 7 && parts.GetCount() != 4)) {
        m_nLaunchMode = 1;
        return 0;
    }
    m_hCallerWnd = AtoiText64(parts.GetAt(0));
    m_nCallerMsg = static_cast<uint32_t>(AtoiText(parts.GetAt(1)));
    m_nLaunchMode = AtoiText(parts.GetAt(2));
    m_strExportPath = parts.GetAt(3);
    if (parts.GetCount() == 7) {
        m_strOEMField = parts.GetAt(4);
        m_nOEMMode = m_strOEMField.empty() ? 1 : AtoiText(m_strOEMField);
        m_nSessionNo = AtoiText(parts.GetAt(5));
        m_strSelectCode = parts.GetAt(6);
    }
    return 1;
}

void CQV72toWZ56App::ReportToCaller(int exitCode) {
    if (m_nLaunchMode == 2) {
        platform::PostCallerMessage(m_hCallerWnd, m_nCallerMsg, 2, exitCode);
        platform::SetCallerForegroundWindow(m_hCallerWnd);
    }
    if (IsLaunched()) platform::EnableCallerWindow(m_hCallerWnd, true);
}

void CQV72toWZ56App::ReportStartupFailure() {
    m_nExitCode = 1;
    if (AnalyzeStartupParam() && m_nLaunchMode == 2) ReportToCaller(1);
}

void CQV72toWZ56App::WriteLoginDefaults(const std::string& loginServer, const std::string& database) {
    CQVRegist regist("DORVI", kProductCode, 1);
    std::string stored;
    regist.GetValue("Data", stored, "DefSelectServer");
    const std::string server = loginServer.empty() ? platform::GetComputerName() : loginServer;
    if (stored == server && database.empty()) return;
    CQVRegist::CUpdateScope update(regist);
    regist.SetValue("Data", server, "DefSelectServer");
    regist.SetValue("Data", database, "DefSelectDatabase");
    update.Commit();
}

int CQV72toWZ56App::InitInstance() {
    platform::OleInitialize();
    const int analyzed = AnalyzeStartupParam();
    const int oemReady = analyzed ? CZarnOEMInfo::Initialize(m_nOEMMode) : CZarnOEMInfo::Initialize();
    if (!oemReady) {
        // A field of the caller's that cannot be used is said, as the other
        // refusals are; the caller is told even so: it would wait forever.
        if (analyzed) AfxMessageBox(OEMFieldRefusal(m_strOEMField));
        m_nExitCode = 1;
        if (m_nLaunchMode == 2) ReportToCaller(m_nExitCode);
        return 0;
    }
    platform::DisableProcessWindowsGhosting();
    HultDBMInitialize();
    std::unique_ptr<CZarnCVirtualization> virtualization = ZarnCVICreateVirtualization();
    virtualization->Initialize();

    std::unique_ptr<CQvPropertyData> property;
    int exitCode = 1;
    try {
        property = std::make_unique<CQvPropertyData>();
        ZARNLOGINDATA login;
        bool loggedIn = true;  // or nothing to log in to
        bool pathTaken = true;
        if (IsLaunched()) {
            property->Init(2, m_strExportPath, m_strSelectCode);
            property->GetTagExport()->SetFunctionID(m_nLaunchMode);
            platform::EnableCallerWindow(m_hCallerWnd, false);
            m_hMainWnd = m_hCallerWnd;
            // A path no export could take is refused before the user chooses anything.
            pathTaken = property->CheckLaunchExportPath() == 1;
            if (!pathTaken) {
                exitCode = 2;
            } else if (CZarnOEMInfo::GetOEMMode() == 2) {
                loggedIn = ZarnCOSECreateLogin()->LoginSession(kProductCode, m_nSessionNo, login) != 0;
                if (!loggedIn) AfxMessageBox(kLoginFailedMessage);
            }
        } else if (CZarnOEMInfo::GetOEMMode() == 2) {
            ZARNLOGINOPTION option;
            loggedIn = ZarnCOSECreateLogin()->Login(kProductCode, nullptr, login, option) != 0;
            m_bLoggedIn = loggedIn;
        }
        if (loggedIn && pathTaken) {
            if (!IsLaunched()) {
                property->Init(1, "", "");
                property->GetTagExport()->SetFunctionID(1);
            }
            if (CZarnOEMInfo::GetOEMMode() == 2) WriteLoginDefaults(login.Server, login.Database);
            property->LoadEdition();
            property->PrepareConnection();
            if (IsLaunched()) m_hMainWnd = m_hCallerWnd;
            const int run = property->Run();
            exitCode = RunExitCode(run, property->GetResult());
        }
    } catch (CQVException& e) {
        // Nothing below catches it: the error box reports it, and the caller
        // still hears the outcome.
        e.AddTrail(kClassName, "InitInstance()");
        e.ShowMessage();
        exitCode = RaisedExitCode(property.get());
    } catch (const std::exception& error) {
        CQVException e;
        e.SetMessage(error.what());
        e.AddTrail(kClassName, "InitInstance()");
        e.ShowMessage();
        exitCode = RaisedExitCode(property.get());
    }
    m_nExitCode = exitCode;
    if (IsLaunched()) ReportToCaller(exitCode);
    property.reset();  // closes the data set
    m_hMainWnd = 0;
    virtualization.reset();
    return 0;
}

int CQV72toWZ56App::ExitInstance() {
    HultDBMUninitialize();
    platform::OleUninitialize();
    if (m_nLaunchMode == 1 && CZarnOEMInfo::GetOEMMode() == 2 && m_bLoggedIn) ZarnCOSECreateLogin()->Logout();
    // A script that starts the program reads the outcome from its status, as
    // a caller does from the message.
    return m_nExitCode < 0 ? 1 : m_nExitCode;
}
