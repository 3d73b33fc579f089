#pragma once
// The program's application object: its start-up performs one whole export
// in modal dialogs and the program then ends. Started without a command line
// it runs interactively (launch mode 1); a calling program starts it with a
// command line (launch mode 2) naming its window, a message, the export file,
// the OEM mode, its login session and the business to preselect, and hears
// the outcome through that message.
#include <cstdint>
#include <string>

class CQV72toWZ56App {
public:
    // `commandLine`: the argument text, without the program's path.
    explicit CQV72toWZ56App(std::string commandLine);

    // The start-up sequence and the run; always 0 (FALSE), so the framework
    // goes on to ExitInstance.
    int InitInstance();
    // Shutdown; the process's exit status: the exit code of the run, in
    // every launch mode (1 when InitInstance did not run).
    int ExitInstance();
    // 1 when the command line had seven or four fields and they were taken
    // over; else 0 with launch mode 1 and every other field unchanged.
    int AnalyzeStartupParam();
    // The start-up ended before InitInstance (no display to show the
    // windows on): a calling program hears exit code 1, as it does for the
    // other start-up refusals.
    void ReportStartupFailure();

    int64_t GetCallerWindow() const { return m_hCallerWnd; }
    uint32_t GetCallerMessage() const { return m_nCallerMsg; }
    int32_t GetLaunchMode() const { return m_nLaunchMode; }
    const std::string& GetExportPath() const { return m_strExportPath; }
    int32_t GetSessionNo() const { return m_nSessionNo; }
    int32_t GetOEMMode() const { return m_nOEMMode; }
    const std::string& GetSelectCode() const { return m_strSelectCode; }
    // The exit code of the run (0 exported, 1 cancelled or failed before the
    // export, the start-up's refusals included, 2 export refused or failed);
    // -1 before InitInstance.
    int GetExitCode() const { return m_nExitCode; }
    // After a login in OEM mode 2: the login's server (this computer's name
    // when it names none) and database become the defaults of the data list,
    // unless the server is the stored one and the database is empty.
    static void WriteLoginDefaults(const std::string& server, const std::string& database);

    // The window that owns the program's windows (the caller's, launch mode 2).
    int64_t GetMainWindow() const { return m_hMainWnd; }

private:
    bool IsLaunched() const { return m_nLaunchMode != 1; }
    // Launch mode 2: the caller hears the exit code and gets its window back.
    void ReportToCaller(int exitCode);

    std::string m_strCommandLine;
    int64_t m_hCallerWnd = 0;
    uint32_t m_nCallerMsg = 0;
    int32_t m_nLaunchMode = 0;
    std::string m_strExportPath;
    int32_t m_nSessionNo = 0;
    int32_t m_nOEMMode = 1;
    std::string m_strOEMField;  // as the command line gave it
    std::string m_strSelectCode;

    int m_nExitCode = -1;
    int64_t m_hMainWnd = 0;
    bool m_bLoggedIn = false;  // this program logged in (launch mode 1, OEM mode 2)
};

// The message the program shows when the command line's OEM-mode field
// (`field`, as given) names a mode the platform cannot run in.
std::string OEMFieldRefusal(const std::string& field);

// The message the program shows when the caller's login session is refused.
inline constexpr const char* kLoginFailedMessage = "ログインに失敗しました。";
