#pragma once
// The data manager's password dialog. The question itself goes through a
// replaceable prompt (the Qt one in the program, a scripted one in tests);
// the password is compared here against the stored salted hash and kept
// nowhere.
#include <cstdint>
#include <functional>
#include <string>

// Asks for a password: answers true with `password` filled, false when the
// user cancelled. `caption` and `message` describe the data.
using ZarnPasswordPrompt = std::function<bool(const std::string& caption, const std::string& message,
                                              std::string& password)>;

// Installs the prompt used from now on; an empty function restores the
// default, which cancels.
void ZarnDTMSetPasswordPrompt(ZarnPasswordPrompt prompt);

class CZarnDTMPWDConfirmDialog {
public:
    // system code, program code, server, database (data manager's name),
    // data key, message text (empty: the default), option (-1), parent window.
    CZarnDTMPWDConfirmDialog(const std::string& systemCode, const std::string& programCode,
                             const std::string& server, const std::string& database, int32_t dataKey,
                             const std::string& text = "", int option = -1, void* parent = nullptr);
    // IDOK (1) when the data has no password or the right one was given;
    // IDCANCEL (2) when cancelled, after 3 wrong passwords (each shows
    // "パスワードが正しくありません。"), or when the data cannot be reached.
    int DoModal();

private:
    std::string m_system, m_program, m_server, m_database, m_text;
    int32_t m_dataKey;
};
