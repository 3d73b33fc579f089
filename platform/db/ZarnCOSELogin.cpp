// The platform login: password check, login sessions in the server catalog and
// the login state in the platform settings area.
#include "platform/db/ZarnCOSELogin.h"

#include <stdexcept>

#include "platform/base/HultErrorInfo.h"
#include "platform/base/ZarnErrorCodes.h"
#include "platform/db/DataServerInternal.h"
#include "platform/db/ZarnDTMCurrentUser.h"
#include "platform/settings/SettingsStore.h"
#include "platform/settings/ZarnInstInf.h"
#include "platform/ui/MessageBox.h"

namespace {

// Logs users in and out, keeping a session row in the server's catalog in step with the login
// state in the platform settings. The interactive login asks the installed prompt and hands its
// answer to ZarnCOSELoginUser, while LoginSession joins a session that is already open. Both ways
// write the settings first and then set the data manager's current user. ZarnCOSECheckLogin later
// compares the settings with the catalog, so a login counts only while both agree.
ZarnLoginPrompt g_prompt;

using platform::SettingsValue;

// Refusals share one error code; just the text tells the reasons apart.
int Refuse(const std::string& why) {
    HultSetLastError(zarnerr::kNotLoggedIn, why);
    return 0;
}

// NULL and values that are not text read as "".
std::string TextOf(const zarndb::Value& v) {
    auto s = std::get_if<std::string>(&v);
    return s ? *s : std::string();
}

// The state every process of this desk reads, written in one step.
bool WriteLoginState(const std::string& productCode, const std::string& user, const ZARNLOGINDATA& login) {
    auto area = platform::SettingsArea::Open(platform::kPlatformSystemCode, platform::kPlatformProgramCode);
    if (!area || !area->BeginBatch()) return false;
    // Removed before the new values are written, so nothing of an earlier login stays under the
    // key.
    area->DeleteKey(kLoginKey, true);
    // The chain stops at the first failed write, and the batch is then rolled back as a whole.
    bool ok = area->SetValue("", platform::kLoginStateValue, SettingsValue::Number(1)) &&
              area->SetValue(kLoginKey, "Server", SettingsValue::Text(login.Server)) &&
              area->SetValue(kLoginKey, "Database", SettingsValue::Text(login.Database)) &&
              area->SetValue(kLoginKey, "User", SettingsValue::Text(user)) &&
              area->SetValue(kLoginKey, "Product", SettingsValue::Text(productCode)) &&
              area->SetValue(kLoginKey, "Session", SettingsValue::Number(login.SessionNo));
    if (!ok) {
        area->RollbackBatch();
        return false;
    }
    return area->CommitBatch();
}

// Numbers of 0 or less are refused without a query, which covers the default 0 read when no
// session is recorded. The two outputs may be null and are written just when an open session is
// found.
bool SessionIsOpen(const std::string& server, int32_t sessionNo, std::string* user, std::string* database) {
    if (sessionNo <= 0 || !dataserver::ServerExists(server)) return false;
    try {
        auto catalog = dataserver::detail::OpenCatalog(server, false);
        auto rows = catalog->Query("SELECT UserName, DatabaseName FROM LoginSessions WHERE SessionNo = ? AND Active = 1",
                                   {int64_t{sessionNo}});
        if (rows.rows.empty()) return false;
        if (user) *user = TextOf(rows.rows[0][0]);
        if (database) *database = TextOf(rows.rows[0][1]);
        return true;
    } catch (const std::exception&) {
        return false;  // no login tables yet, or an unreadable catalog: no session
    }
}

int32_t NewSessionNumber() {
    const std::string hex = dataserver::detail::RandomHex(4);
    // The mask clears the top bit so that the number fits a positive int32_t. A hex text of
    // 80000000 masks to 0 and becomes 1 below, because 0 means "no session" here.
    const int32_t n = static_cast<int32_t>(std::stoul(hex, nullptr, 16) & 0x7FFFFFFFu);
    return n ? n : 1;
}

}  // namespace

void ZarnCOSESetLoginPrompt(ZarnLoginPrompt prompt) { g_prompt = std::move(prompt); }

int ZarnCOSELoginUser(const std::string& productCode, const std::string& server, const std::string& database,
                      const std::string& user, const std::string& password, ZARNLOGINDATA& login) {
    if (productCode.empty() || user.empty() || !dataserver::ServerExists(server)) return Refuse("no such server");
    try {
        auto catalog = dataserver::detail::OpenCatalog(server, false);
        // Needed before the queries below, since a catalog may not have its login tables yet.
        dataserver::detail::EnsureLoginTables(*catalog);
        if (!dataserver::detail::FindDatabase(*catalog, database)) return Refuse("no such database");
        auto known = catalog->Query("SELECT 1 FROM Users WHERE UserName = ?", {user});
        auto hash = catalog->Query("SELECT Hash FROM UserPasswords WHERE UserName = ?", {user});
        // One answer for an unknown user, a user without a password and a wrong one.
        if (known.rows.empty() || hash.rows.empty() ||
            !dataserver::detail::VerifyPassword(password, TextOf(hash.rows[0][0])))
            return Refuse("login refused");
        int32_t sessionNo = 0;
        // Up to 8 numbers are tried. Closed sessions keep their rows, so the number of a past
        // session is skipped as well as that of an open one.
        for (int attempt = 0; attempt < 8 && !sessionNo; ++attempt) {
            const int32_t n = NewSessionNumber();
            if (!catalog->Query("SELECT 1 FROM LoginSessions WHERE SessionNo = ?", {int64_t{n}}).rows.empty())
                continue;
            catalog->Exec("INSERT INTO LoginSessions (SessionNo, UserName, ProductCode, DatabaseName, LoginTime, "
                          "Active) VALUES (?, ?, ?, ?, ?, 1)",
                          {int64_t{n}, user, productCode, database, dataserver::detail::NowText()});
            sessionNo = n;
        }
        if (!sessionNo) return Refuse("no free session number");
        ZARNLOGINDATA result{server, database, sessionNo};
        if (!WriteLoginState(productCode, user, result)) {
            // The session row is already in the catalog; without this update it would stay active
            // although nobody holds the login.
            catalog->Exec("UPDATE LoginSessions SET Active = 0 WHERE SessionNo = ?", {int64_t{sessionNo}});
            return Refuse("login state not writable");
        }
        // Reached once the row and the settings are both written, so a refused login changes
        // neither the current user nor the caller's record.
        ZarnDTMSetCurrentUser(user);
        login = result;
        return 1;
    } catch (const std::exception& e) {
        return Refuse(e.what());
    }
}

int CZarnCOSELogin::Login(const std::string& productCode, void*, ZARNLOGINDATA& login, ZARNLOGINOPTION&) {
    ZarnLoginRequest request;
    request.productCode = productCode;
    request.servers = dataserver::ListServers();
    // The first question is filled from the recorded login. Logout deletes that key, so after a
    // logout these fields start empty.
    request.server = platform::ReadPlatformText(kLoginKey, "Server", "");
    request.database = platform::ReadPlatformText(kLoginKey, "Database", "");
    request.user = platform::ReadPlatformText(kLoginKey, "User", "");
    for (int attempt = 0; attempt < kLoginTries; ++attempt) {
        ZarnLoginAnswer answer;
        // A missing prompt counts as a cancel, and a cancel ends the login at once, whatever tries
        // are left.
        if (!g_prompt || !g_prompt(request, answer)) return Refuse("login cancelled");
        if (ZarnCOSELoginUser(productCode, answer.server, answer.database, answer.user, answer.password, login))
            return 1;
        // The refused answer is shown again for correction, except the password, for which the
        // request has no field.
        request.server = answer.server;
        request.database = answer.database;
        request.user = answer.user;
        request.error = kLoginRefusedText;
    }
    // Shown after the last refused try; a cancelled login returns earlier and without this
    // message.
    platform::ShowMessage({kLoginFailedText, "ログイン", platform::MB_OK | platform::MB_ICONWARNING, true});
    return Refuse("login refused");
}

int CZarnCOSELogin::LoginSession(const std::string& productCode, int32_t sessionNo, ZARNLOGINDATA& login) {
    if (productCode.empty()) return Refuse("no product code");
    // Session numbers are unique within one catalog, so the servers are searched in list order and
    // the first with an open session of that number is taken.
    for (const std::string& server : dataserver::ListServers()) {
        std::string user, database;
        if (!SessionIsOpen(server, sessionNo, &user, &database)) continue;
        ZARNLOGINDATA result{server, database, sessionNo};
        // The session belongs to the program that opened it, so it is left open when the state
        // cannot be written.
        if (!WriteLoginState(productCode, user, result)) return Refuse("login state not writable");
        ZarnDTMSetCurrentUser(user);
        login = result;
        return 1;
    }
    return Refuse("no open session " + std::to_string(sessionNo));
}

int CZarnCOSELogin::Logout() {
    const std::string server = platform::ReadPlatformText(kLoginKey, "Server", "");
    const int32_t sessionNo = platform::ReadPlatformNumber(kLoginKey, "Session", 0);
    // With no recorded session or an unknown server there is no row to close, and just the state
    // on this desk is cleared.
    if (sessionNo > 0 && dataserver::ServerExists(server)) {
        try {
            auto catalog = dataserver::detail::OpenCatalog(server, false);
            dataserver::detail::EnsureLoginTables(*catalog);
            catalog->Exec("UPDATE LoginSessions SET Active = 0 WHERE SessionNo = ?", {int64_t{sessionNo}});
        } catch (const std::exception&) {
            // The state below still ends the login on this desk.
        }
    }
    if (auto area = platform::SettingsArea::Open(platform::kPlatformSystemCode, platform::kPlatformProgramCode)) {
        if (area->BeginBatch()) {
            // State and key change in one batch, so that the state does not say "logged in"
            // without the login's data beside it.
            area->SetValue("", platform::kLoginStateValue, SettingsValue::Number(0));
            area->DeleteKey(kLoginKey, true);
            area->CommitBatch();
        }
    }
    ZarnDTMSetCurrentUser("");
    return 1;
}

std::unique_ptr<CZarnCOSELogin> ZarnCOSECreateLogin() { return std::make_unique<CZarnCOSELogin>(); }

std::string ZarnCOSECheckLogin(const std::string& server, const std::string& productCode) {
    const int32_t state = platform::ReadPlatformNumber("", platform::kLoginStateValue, 0);
    // The login code here writes 1 or 0; a state of 2 is accepted as well.
    if (state != 1 && state != 2) return zarnerr::kNotLoggedIn;
    if (platform::ReadPlatformText(kLoginKey, "Server", "") != server) return zarnerr::kNotLoggedIn;
    // Looked up in the catalog on each check, so a session closed from elsewhere ends the login
    // although the settings still name it.
    if (!SessionIsOpen(server, platform::ReadPlatformNumber(kLoginKey, "Session", 0), nullptr, nullptr))
        return zarnerr::kNotLoggedIn;
    // Compared last, so the other-product code is given just for a login that is open on this
    // server.
    if (platform::ReadPlatformText(kLoginKey, "Product", "") != productCode) return zarnerr::kOtherProduct;
    return "";
}
