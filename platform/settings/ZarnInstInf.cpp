// The platform's installation and OEM information, from its settings area.
#include "platform/settings/ZarnInstInf.h"

#include "platform/settings/SettingsStore.h"

namespace platform {

namespace {
// Reads and writes the platform's own settings area and derives the OEM mode, registry root and
// installed edition from it. Reads pass through one helper that checks existence and type, and its
// callers turn a failure into a fallback or a false result. The OEM mode is also held process-wide
// once initialised, and then takes precedence over the stored one.
std::shared_ptr<SettingsArea> PlatformArea() {
    return SettingsArea::Open(kPlatformSystemCode, kPlatformProgramCode);
}

bool ReadPlatformValue(const std::string& key, const std::string& name, SettingsValue::Type type,
                       SettingsValue& v) {
    auto area = PlatformArea();
    // The order matters: a null area stops the chain first, and -1 from ValueExists (unreadable
    // file) fails like a missing value. A number stored as text "2" is refused, not converted.
    return area && area->ValueExists(key, name) == 1 && area->GetValue(key, name, v) &&
           v.type == type;
}
}  // namespace

int32_t ReadPlatformNumber(const std::string& key, const std::string& name, int32_t fallback) {
    SettingsValue v;
    return ReadPlatformValue(key, name, SettingsValue::Type::Number, v) ? v.number : fallback;
}

bool TryReadPlatformNumber(const std::string& key, const std::string& name, int32_t& value) {
    SettingsValue v;
    // Reads into a local, so the caller's value stays as it was on failure.
    if (!ReadPlatformValue(key, name, SettingsValue::Type::Number, v)) return false;
    value = v.number;
    return true;
}

std::string ReadPlatformText(const std::string& key, const std::string& name,
                             const std::string& fallback) {
    SettingsValue v;
    return ReadPlatformValue(key, name, SettingsValue::Type::Text, v) ? v.text : fallback;
}

bool WritePlatformNumber(const std::string& key, const std::string& name, int32_t value) {
    auto area = PlatformArea();
    return area && area->SetValue(key, name, SettingsValue::Number(value));
}

bool WritePlatformText(const std::string& key, const std::string& name, const std::string& value) {
    auto area = PlatformArea();
    return area && area->SetValue(key, name, SettingsValue::Text(value));
}

}  // namespace platform

namespace {
int g_oemMode = 0;  // 0: not initialised
}

int CZarnOEMInfo::Initialize() {
    // With nothing stored the fallback 1 makes this succeed; a stored 3 returns 0 and leaves any
    // earlier mode in place.
    int32_t mode = platform::ReadPlatformNumber("", platform::kOEMModeValue, 1);
    return Initialize(mode);
}

int CZarnOEMInfo::Initialize(int oemMode) {
    if (oemMode != 1 && oemMode != 2) return 0;
    g_oemMode = oemMode;
    return 1;
}

int CZarnOEMInfo::GetOEMMode() {
    if (g_oemMode != 0) return g_oemMode;
    int32_t mode = platform::ReadPlatformNumber("", platform::kOEMModeValue, 1);
    // Not kept in g_oemMode, so until initialisation each call sees the current setting; a stored
    // 3 gives 1 here.
    return mode == 2 ? 2 : 1;
}

std::string CZarnOEMInfo::GetRegRootKey() {
    return platform::ReadPlatformText("", platform::kRegRootKeyValue, platform::kDefaultRegRootKey);
}

void CZarnOEMInfo::Reset() { g_oemMode = 0; }

CZarnInstInf::CZarnInstInf(const std::string& systemCode, const std::string& productCode)
    : m_systemCode(systemCode), m_productCode(productCode) {}

int CZarnInstInf::GetEdition(int32_t& edition) const {
    // Codes "AB" and "Cd" give the key Products\AB\Cd.
    std::string key = std::string(platform::kProductsKey) + "\\" + m_systemCode + "\\" + m_productCode;
    return platform::TryReadPlatformNumber(key, platform::kEditionValue, edition) ? 1 : 0;
}
