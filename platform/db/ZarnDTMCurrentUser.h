#pragma once
// The user the platform's data manager acts for, which the platform login sets.
#include <string>

// The user the data manager acts for. Set by the platform login; until then
// (or after setting "") the environment variable QV_USER, else the
// operating-system user name.
void ZarnDTMSetCurrentUser(const std::string& user);
std::string ZarnDTMGetCurrentUser();
