#pragma once
// The general registry object (kind 2): keys by full path. A path that names
// a product key, "<root>\<system code>\<program code>\<key>" with the root of
// CZarnOEMInfo::GetRegRootKey, reaches that product's settings area; nothing
// else is stored here, so other paths are simply not found. Both hives lead
// to the same store.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {
class SettingsArea;
}

inline constexpr uint32_t HKEY_CURRENT_USER = 0x80000001u;
inline constexpr uint32_t HKEY_LOCAL_MACHINE = 0x80000002u;

class CHultRegKey {
public:
    CHultRegKey();
    ~CHultRegKey();
    CHultRegKey(const CHultRegKey&) = delete;
    CHultRegKey& operator=(const CHultRegKey&) = delete;

    // The set-up call; nothing to set up here.
    int Setup(int option);
    // Deletes the key; with withSubkeys nonzero its subkeys too. 0 when the
    // key does not exist or cannot be deleted.
    int DeleteKey(uint32_t hive, const std::string& fullPath, int withSubkeys);
    int GetValue(uint32_t hive, const std::string& fullPath, const std::string& name,
                 std::string* value);
    int GetValue(uint32_t hive, const std::string& fullPath, const std::string& name,
                 int32_t* value);

private:
    // The area and the key inside it, or null when the path names no product key.
    platform::SettingsArea* Resolve(const std::string& fullPath, std::string& key);

    std::shared_ptr<platform::SettingsArea> m_area;  // last one used, kept for its cache
    std::string m_system, m_program;
    std::vector<std::string> m_root;  // read once per object
    bool m_rootRead = false;
};

// Kind 2 gives the general registry object; any other kind gives none.
std::unique_ptr<CHultRegKey> HultRegKeyCreateInstance(int kind);
