// The product registry object: values of one product's settings area.
#include "platform/settings/ZarnRegKey.h"

#include <filesystem>

#include "platform/settings/SettingsStore.h"

using platform::SettingsArea;
using platform::SettingsValue;

// Puts one settings area behind calls that answer with plain integers, so that a missing area, a
// null output pointer or a store failure becomes 0. Initialize has to succeed first, since the
// value, key and batch calls work through the area it stores. The owner password travels the same
// text calls but is diverted to the area's secret file. Writes placed between BeginUpdate and
// CommitUpdate are handed to the area as one batch.
CZarnRegKey::CZarnRegKey() = default;
CZarnRegKey::~CZarnRegKey() = default;

std::unique_ptr<CZarnRegKey> ZarnRegKeyCreateInstance(int kind) {
    if (kind != 1) return nullptr;
    return std::make_unique<CZarnRegKey>();
}

int CZarnRegKey::Initialize(int root, const std::string& systemCode,
                            const std::string& programCode, int flag) {
    // Nothing is stored until the area has opened, so a failed call on an object already in use
    // leaves its former area and flag in place.
    if (root != 0) return 0;
    auto area = SettingsArea::Open(systemCode, programCode);
    if (!area) return 0;
    m_area = std::move(area);
    m_flag = flag;
    return 1;
}

// Both parts must match: the same value name under another key is an ordinary setting.
bool CZarnRegKey::IsSecret(const std::string& key, const std::string& name) const {
    return platform::SameSettingsName(platform::NormalizeKeyPath(key), "Data") &&
           platform::SameSettingsName(name, "OwnerPassWord");
}

int CZarnRegKey::SetValue(const std::string& key, int32_t value, const std::string& name) {
    // The number form refuses the secret, which exists only as text.
    if (!m_area || IsSecret(key, name)) return 0;
    return m_area->SetValue(key, name, SettingsValue::Number(value)) ? 1 : 0;
}

int CZarnRegKey::SetValue(const std::string& key, const std::string& value,
                          const std::string& name) {
    if (!m_area) return 0;
    // This test must stay ahead of the plain write, or the password would land among the ordinary
    // settings.
    if (IsSecret(key, name)) return SetOwnerPassword(value);
    return m_area->SetValue(key, name, SettingsValue::Text(value)) ? 1 : 0;
}

int CZarnRegKey::GetValue(const std::string& key, int32_t* value, const std::string& name) {
    SettingsValue v;
    // The order matters: the pointers are tested before use, and *value is written only after the
    // type matches, so a caller's preset default survives a 0.
    if (!m_area || !value || IsSecret(key, name) || !m_area->GetValue(key, name, v) ||
        v.type != SettingsValue::Type::Number)
        return 0;
    *value = v.number;
    return 1;
}

int CZarnRegKey::GetValue(const std::string& key, std::string* value, const std::string& name) {
    if (!m_area || !value) return 0;
    if (IsSecret(key, name)) return GetOwnerPassword(value);
    SettingsValue v;
    if (!m_area->GetValue(key, name, v) || v.type != SettingsValue::Type::Text) return 0;
    *value = v.text;
    return 1;
}

int CZarnRegKey::IsExistValue(const std::string& key, const std::string& name) {
    if (!m_area) return 0;
    if (IsSecret(key, name)) {
        // With an error_code, exists does not throw, and a failed lookup counts as missing.
        std::error_code ec;
        return std::filesystem::exists(m_area->SecretPath(), ec) ? 1 : 0;
    }
    return m_area->ValueExists(key, name);
}

int CZarnRegKey::IsExistKey(const std::string& key) {
    return m_area ? m_area->KeyExists(key) : 0;
}

int CZarnRegKey::DeleteValue(const std::string& key, const std::string& name) {
    return m_area && !IsSecret(key, name) && m_area->DeleteValue(key, name) ? 1 : 0;
}

int CZarnRegKey::GetOwnerPassword(std::string* password) {
    if (!m_area || !password) return 0;
    return m_area->ReadSecret(*password) ? 1 : 0;
}

int CZarnRegKey::SetOwnerPassword(const std::string& password) {
    return m_area && m_area->WriteSecret(password) ? 1 : 0;
}

int CZarnRegKey::BeginUpdate() { return m_area && m_area->BeginBatch() ? 1 : 0; }
int CZarnRegKey::CommitUpdate() { return m_area && m_area->CommitBatch() ? 1 : 0; }
void CZarnRegKey::RollbackUpdate() {
    if (m_area) m_area->RollbackBatch();
}

std::string CZarnRegKey::GetStorePath() const {
    return m_area ? m_area->FilePath().string() : std::string();
}

std::string CZarnRegKey::GetLastError() const { return m_area ? m_area->LastError() : std::string(); }
