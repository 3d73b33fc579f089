#pragma once
// The platform login (the OEM library's login component, object kind 27)
// against the users of a data server.
//
// A login checks the user's password against its salted hash
// (UserPasswords of the catalog), opens a login session in the server's
// catalog and records the login in the platform settings area (LoginState 1
// at the top, the key "Login" with Server, Database, User, Product and
// Session), which the user-authentication object and the data manager read.
// A program started by another one logs in with the caller's session number.
// In OEM mode 2 the data manager refuses to open data without a login on its
// server (ESD350) or with a login for another product code (ESD360).
// Passwords are never stored, logged or shown.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// What a login gives back.
struct ZARNLOGINDATA {
    std::string Server;
    std::string Database;
    int32_t SessionNo = 0;  // the platform's session number
};

// The interactive login's second record; taken and left as it is.
struct ZARNLOGINOPTION {
    int32_t Value1 = 0;
    int32_t Value2 = 0;
    std::string Text1;
    std::string Text2;
    int32_t Value3 = 0;
    int32_t Value4 = 0;
};

// The login question: the prompt shows `error` (empty on the first try),
// offers the servers and fills the answer; false when the user cancelled.
struct ZarnLoginRequest {
    std::string productCode;
    std::vector<std::string> servers;
    std::string server, database, user;  // to show first
    std::string error;
};
struct ZarnLoginAnswer {
    std::string server, database, user, password;
};
using ZarnLoginPrompt = std::function<bool(const ZarnLoginRequest& request, ZarnLoginAnswer& answer)>;

// Installs the prompt of the interactive login (the Qt dialog in the program,
// a scripted one in tests); an empty function restores the default, which
// cancels.
void ZarnCOSESetLoginPrompt(ZarnLoginPrompt prompt);

inline constexpr const char* kLoginKey = "Login";  // key of the platform area
inline constexpr int kLoginTries = 3;
inline constexpr const char* kLoginRefusedText = "ユーザー名またはパスワードが正しくありません。";
inline constexpr const char* kLoginFailedText = "ベルモHoxaにログインできませんでした。";

class CZarnCOSELogin {
public:
    // The interactive login: up to kLoginTries answers of the prompt. 1 with
    // the login filled; 0 when cancelled or refused (after the last refusal
    // the login says kLoginFailedText itself). The owner window and the
    // option record are taken for the callers' sake.
    int Login(const std::string& productCode, void* owner, ZARNLOGINDATA& login, ZARNLOGINOPTION& option);
    // The login with a session that another program opened: 1 with the login
    // filled when the session is open on a server of the data root; 0 with
    // ESD350 otherwise.
    int LoginSession(const std::string& productCode, int32_t sessionNo, ZARNLOGINDATA& login);
    // Closes the session of the current login and clears the login state;
    // answers 1 (also when nobody was logged in).
    int Logout();
};

std::unique_ptr<CZarnCOSELogin> ZarnCOSECreateLogin();  // kind 27

// One login without a dialog: 1 when the user's password is right and the
// database is on the server; 0 with ESD350 otherwise (the same refusal for
// an unknown user, a user without a password and a wrong password).
int ZarnCOSELoginUser(const std::string& productCode, const std::string& server, const std::string& database,
                      const std::string& user, const std::string& password, ZARNLOGINDATA& login);

// The data manager's check in OEM mode 2: "" when the current login is an
// open session on `server` for `productCode`; "ESD350" when there is none
// (no login, another server, a closed session); "ESD360" when it is for
// another product code.
std::string ZarnCOSECheckLogin(const std::string& server, const std::string& productCode);
