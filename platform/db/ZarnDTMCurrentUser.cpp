// The user the data manager acts for.
#include "platform/db/ZarnDTMCurrentUser.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>

namespace {

// Keeps one process-wide user name that the setter stores or clears and the getter reads ahead of
// its fallbacks.
std::optional<std::string> g_currentUser;

}  // namespace

void ZarnDTMSetCurrentUser(const std::string& user) {
    if (user.empty()) g_currentUser.reset();
    else g_currentUser = user;
}

std::string ZarnDTMGetCurrentUser() {
    if (g_currentUser) return *g_currentUser;
    if (const char* u = std::getenv("QV_USER"); u && *u) return u;
    const passwd* pw = getpwuid(getuid());
    // With no passwd entry the numeric uid serves as the name.
    return pw ? pw->pw_name : std::to_string(getuid());
}
