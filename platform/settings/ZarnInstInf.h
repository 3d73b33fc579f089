#pragma once
// Installation and OEM information of the platform, read from the platform
// product's own settings area ("VESK"/"Vesk"), with the defaults below when
// nothing is stored. The same area holds what other stand-ins read from "the
// platform settings".
#include <cstdint>
#include <string>

namespace platform {

inline constexpr const char* kPlatformSystemCode = "VESK";
inline constexpr const char* kPlatformProgramCode = "Vesk";

// Values at the top of the platform area (empty key name):
inline constexpr const char* kOEMModeValue = "OEMMode";            // number 1 or 2; default 1
inline constexpr const char* kRegRootKeyValue = "RegRootKey";      // text; default below
inline constexpr const char* kProductCodeValue = "YurnProductCode";  // text; set when installed
inline constexpr const char* kLoginStateValue = "LoginState";      // number 0, 1, 2; default 0
inline constexpr const char* kDefaultRegRootKey = "SOFTWARE\\Hoxa";
// Installed edition of a product: key "Products\<system>\<program>", value "Edition".
inline constexpr const char* kProductsKey = "Products";
inline constexpr const char* kEditionValue = "Edition";

// Plain reads and writes of the platform area; a missing or unreadable value
// gives the fallback.
int32_t ReadPlatformNumber(const std::string& key, const std::string& name, int32_t fallback);
// False (value untouched) when missing, unreadable or not a number.
bool TryReadPlatformNumber(const std::string& key, const std::string& name, int32_t& value);
std::string ReadPlatformText(const std::string& key, const std::string& name,
                             const std::string& fallback);
bool WritePlatformNumber(const std::string& key, const std::string& name, int32_t value);
bool WritePlatformText(const std::string& key, const std::string& name, const std::string& value);

}  // namespace platform

class CZarnOEMInfo {
public:
    // The platform's own setting; 0 when it holds anything but 1 or 2.
    static int Initialize();
    // The mode given on the command line; 0 for anything but 1 or 2.
    static int Initialize(int oemMode);
    // The initialised mode; before initialisation the platform's setting
    // (1 when missing or not 1 or 2).
    static int GetOEMMode();
    // Root of the product keys, as the general registry object's full paths begin.
    static std::string GetRegRootKey();
    // Forgets the initialisation (tests).
    static void Reset();
};

class CZarnInstInf {
public:
    CZarnInstInf(const std::string& systemCode, const std::string& productCode);
    // 1 with the installed edition; 0 and `edition` untouched when none is stored.
    int GetEdition(int32_t& edition) const;

private:
    std::string m_systemCode;
    std::string m_productCode;
};
