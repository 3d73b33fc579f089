// The general registry object: product keys by full path.
#include "platform/settings/HultRegKey.h"

#include <vector>

#include "platform/settings/SettingsStore.h"
#include "platform/settings/ZarnInstInf.h"

using platform::SettingsArea;
using platform::SettingsValue;

// Turns full registry paths into a settings area and a key inside it, then hands the reading or
// deleting to that area. Resolve does the translation for each of these calls and remembers the
// root and the last area used, so repeated calls for one product do not open it again.
CHultRegKey::CHultRegKey() = default;
CHultRegKey::~CHultRegKey() = default;

std::unique_ptr<CHultRegKey> HultRegKeyCreateInstance(int kind) {
    if (kind != 2) return nullptr;
    return std::make_unique<CHultRegKey>();
}

int CHultRegKey::Setup(int /*option*/) { return 1; }

SettingsArea* CHultRegKey::Resolve(const std::string& fullPath, std::string& key) {
    if (!m_rootRead) {
        m_root = platform::SplitKeyPath(CZarnOEMInfo::GetRegRootKey());
        m_rootRead = true;
    }
    const std::vector<std::string>& root = m_root;
    std::vector<std::string> path = platform::SplitKeyPath(fullPath);
    // Both codes must follow the root: with a root of two parts, a path needs at least four.
    // Exactly four leave the key empty, which names the area's own root.
    if (path.size() < root.size() + 2) return nullptr;
    for (size_t i = 0; i < root.size(); ++i)
        if (!platform::SameSettingsName(root[i], path[i])) return nullptr;
    const std::string& system = path[root.size()];
    const std::string& program = path[root.size() + 1];
    // A failed opening leaves m_area null, so the next call tries again even for the same codes.
    if (!m_area || !platform::SameSettingsName(system, m_system) || !platform::SameSettingsName(program, m_program)) {
        m_area = SettingsArea::Open(system, program);
        m_system = system;
        m_program = program;
    }
    if (!m_area) return nullptr;
    key.clear();
    for (size_t i = root.size() + 2; i < path.size(); ++i) {
        if (!key.empty()) key += '\\';
        key += path[i];
    }
    // The pointer is owned by m_area and holds only until a call for another product replaces it.
    return m_area.get();
}

int CHultRegKey::DeleteKey(uint32_t /*hive*/, const std::string& fullPath, int withSubkeys) {
    std::string key;
    SettingsArea* area = Resolve(fullPath, key);
    return area && area->DeleteKey(key, withSubkeys != 0) ? 1 : 0;
}

int CHultRegKey::GetValue(uint32_t /*hive*/, const std::string& fullPath, const std::string& name,
                          std::string* value) {
    std::string key;
    SettingsArea* area = Resolve(fullPath, key);
    SettingsValue v;
    // A value of the other type counts as not found, and the caller's variable keeps its content.
    if (!value || !area || !area->GetValue(key, name, v) || v.type != SettingsValue::Type::Text)
        return 0;
    *value = v.text;
    return 1;
}

int CHultRegKey::GetValue(uint32_t /*hive*/, const std::string& fullPath, const std::string& name,
                          int32_t* value) {
    std::string key;
    SettingsArea* area = Resolve(fullPath, key);
    SettingsValue v;
    if (!value || !area || !area->GetValue(key, name, v) || v.type != SettingsValue::Type::Number)
        return 0;
    *value = v.number;
    return 1;
}
