// The data manager's password dialog: the prompt and the check against the stored hash.
#include "platform/db/ZarnDTMDLG.h"

#include "platform/db/ZarnDTManage.h"
#include "platform/ui/MessageBox.h"

namespace {
// Decides whether the user may open a data, by up to three rounds of prompt and check. DoModal
// connects to the data server by itself, asks the data access whether the data has a password, and
// only then calls the installed prompt. That prompt is shared by the whole process and has to be
// installed before a dialog runs; without one a data with a password ends in IDCANCEL.
ZarnPasswordPrompt g_prompt;
constexpr int kTries = 3;
}  // namespace

void ZarnDTMSetPasswordPrompt(ZarnPasswordPrompt prompt) { g_prompt = std::move(prompt); }

CZarnDTMPWDConfirmDialog::CZarnDTMPWDConfirmDialog(const std::string& systemCode, const std::string& programCode,
                                                   const std::string& server, const std::string& database,
                                                   int32_t dataKey, const std::string& text, int, void*)
    : m_system(systemCode), m_program(programCode), m_server(server), m_database(database), m_text(text),
      m_dataKey(dataKey) {}

int CZarnDTMPWDConfirmDialog::DoModal() {
    auto server = ZarnDTMCreateServer();
    std::unique_ptr<CZarnDTMDTAccess> access;
    if (!server->Initialize(m_system, m_program) || !server->Connect(m_server, 1) ||
        !server->GetDTAccessByName(m_database, access, 0))
        return platform::IDCANCEL;
    std::string marker;
    // The marker is only tested for being empty; the password itself does not come back here.
    if (!access->GetDataPassword(m_dataKey, marker, 0)) return platform::IDCANCEL;
    if (marker.empty()) return platform::IDOK;
    const std::string message = m_text.empty() ? "データのパスワードを入力してください。" : m_text;
    for (int i = 0; i < kTries; ++i) {
        std::string password;
        if (!g_prompt || !g_prompt("パスワード確認", message, password)) return platform::IDCANCEL;
        if (access->VerifyDataPassword(m_dataKey, password)) return platform::IDOK;
        platform::ShowMessage({"パスワードが正しくありません。", "パスワード確認",
                               platform::MB_OK | platform::MB_ICONWARNING, true});
    }
    return platform::IDCANCEL;
}
