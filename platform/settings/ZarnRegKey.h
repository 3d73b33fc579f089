#pragma once
// The product registry object (kind 1): values of one product's settings
// area, addressed by key name (relative to the product key, "\" between
// levels; empty for the product key itself) and value name. Results are 1
// (or nonzero) for success, 0 for failure, as the callers test them.
#include <cstdint>
#include <memory>
#include <string>

namespace platform {
class SettingsArea;
}

class CZarnRegKey {
public:
    CZarnRegKey();
    ~CZarnRegKey();
    CZarnRegKey(const CZarnRegKey&) = delete;
    CZarnRegKey& operator=(const CZarnRegKey&) = delete;

    // root 0 is the installation's root. The flag is kept (GetFlag) but selects
    // no other storage: values written under either flag read back under both.
    int Initialize(int root, const std::string& systemCode, const std::string& programCode,
                   int flag);
    int GetFlag() const { return m_flag; }

    int SetValue(const std::string& key, int32_t value, const std::string& name);
    int SetValue(const std::string& key, const std::string& value, const std::string& name);
    // 0 when missing or of the other type.
    int GetValue(const std::string& key, int32_t* value, const std::string& name);
    int GetValue(const std::string& key, std::string* value, const std::string& name);
    // 1 exists, 0 missing, -1 the store cannot be read.
    int IsExistValue(const std::string& key, const std::string& name);
    int IsExistKey(const std::string& key);
    int DeleteValue(const std::string& key, const std::string& name);

    // The owner password of the product's database. It lives in a file of
    // mode 0600 apart from the settings; the value "OwnerPassWord" of the key
    // "Data" is the same secret, never a plain setting.
    int GetOwnerPassword(std::string* password);
    int SetOwnerPassword(const std::string& password);

    // Groups writes (of this object and of the general registry object on the
    // same area) into one atomic file write. Nesting is counted.
    int BeginUpdate();
    int CommitUpdate();
    void RollbackUpdate();

    // The settings file of the area (tests, diagnostics).
    std::string GetStorePath() const;
    // Description of the last store failure (never a value).
    std::string GetLastError() const;

private:
    bool IsSecret(const std::string& key, const std::string& name) const;

    std::shared_ptr<platform::SettingsArea> m_area;
    int m_flag = 0;
};

// Kind 1 gives the product registry object; any other kind gives none.
std::unique_ptr<CZarnRegKey> ZarnRegKeyCreateInstance(int kind);
