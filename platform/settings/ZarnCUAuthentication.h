#pragma once
// The platform's user-authentication object (kind 2): is someone logged in,
// and values of the logged-in user. The stand-in answers from the platform
// settings area; a real login replaces it through SetZarnCUAFactory.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

// In the platform area: the login state at the top (kLoginStateValue of
// ZarnInstInf.h: 0 nobody, 1 logged in, 2 logged in with the previous
// session's login information), the user's values under this key (numbers).
inline constexpr const char* kLoginUserKey = "LoginUser";

class IZarnCUAuthentication {
public:
    virtual ~IZarnCUAuthentication() = default;
    // 1 when ready.
    virtual int Initialize() = 0;
    // 1 when a user is logged in.
    virtual int IsLogin() = 0;
    // 1 when the login came from the previous session's login information.
    virtual int IsPreviousSessionLogin() = 0;
    // The user's value of that name; 1 when there is one, else 0.
    virtual int GetValue(const std::string& name, int32_t* value) = 0;
};

// Kind 2 gives the object; any other kind gives none.
std::unique_ptr<IZarnCUAuthentication> ZarnCUACreateInstance(int kind);

// Replaces how objects are made (null restores the stand-in).
using ZarnCUAFactory = std::function<std::unique_ptr<IZarnCUAuthentication>(int kind)>;
void SetZarnCUAFactory(ZarnCUAFactory factory);
