#pragma once
// The settings store behind the registry stand-ins. Each area (one product's
// namespace: system code + program code) is one text file under the settings
// root. Keys are backslash-separated paths, compared without regard to ASCII
// case like the registry; value names may hold any character. A missing value
// is not an error, only a missing one.
//
// Every change is written as a whole new file (temporary file, fsync, rename)
// under an exclusive lock on "<file>.lock", after re-reading the file, so a
// crash never leaves half a file and concurrent processes keep each other's
// writes. The file ends with a mark carrying a checksum: a file without it
// (cut short, emptied) is damaged, an error, and never written over.
// Temporary files of writers that were killed are removed by the next write.
// A batch (BeginBatch .. CommitBatch) holds the lock, collects its changes in
// memory and commits them in one file write; a failure or a RollbackBatch
// leaves the file as it was before the batch.
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace platform {

// Overrides the settings root (tests and the demo use their own).
inline constexpr const char* kSettingsRootEnv = "QV_SETTINGS_ROOT";

// $QV_SETTINGS_ROOT, else $XDG_CONFIG_HOME/qv72tows56, else ~/.config/qv72tows56.
std::filesystem::path SettingsRoot();

struct SettingsValue {
    enum class Type { Number, Text };
    Type type = Type::Text;
    int32_t number = 0;
    std::string text;

    static SettingsValue Number(int32_t n) { return {Type::Number, n, {}}; }
    static SettingsValue Text(std::string t) { return {Type::Text, 0, std::move(t)}; }
    bool operator==(const SettingsValue&) const = default;
};

class SettingsArea {
public:
    // The area of the two codes under the current settings root; one shared
    // object per file within the process. Null when a code is empty or holds
    // anything but ASCII letters, digits, '_' and '-'.
    static std::shared_ptr<SettingsArea> Open(const std::string& systemCode,
                                              const std::string& programCode);
    ~SettingsArea();
    SettingsArea(const SettingsArea&) = delete;
    SettingsArea& operator=(const SettingsArea&) = delete;

    // 1 exists, 0 missing, -1 the file cannot be read (never "missing" then,
    // so a passing read error is not taken for an empty setting).
    int ValueExists(const std::string& key, const std::string& name);
    int KeyExists(const std::string& key);

    bool GetValue(const std::string& key, const std::string& name, SettingsValue& out);
    // Creates the key and its parents as needed; overwrites value and type.
    bool SetValue(const std::string& key, const std::string& name, const SettingsValue& value);
    bool DeleteValue(const std::string& key, const std::string& name);
    // False for a missing key, for the area's own root, and for a key with
    // subkeys unless withSubkeys.
    bool DeleteKey(const std::string& key, bool withSubkeys);
    bool ListSubKeys(const std::string& key, std::vector<std::string>& names);
    bool ListValueNames(const std::string& key, std::vector<std::string>& names);

    bool BeginBatch();   // nests; only the outermost commit writes
    bool CommitBatch();  // false (and nothing written) when writing failed
    void RollbackBatch();
    bool InBatch() const { return m_batchDepth > 0; }

    const std::filesystem::path& FilePath() const { return m_file; }
    // What the last failure was (paths and system errors; never a value).
    std::string LastError() const;

    // File of the area's secret (owner password): "<area>.secret", mode 0600.
    std::filesystem::path SecretPath() const;
    // The secret; a missing file reads as empty with success. A file that
    // is not a regular file of its user with mode 0600 (or is a link) is
    // refused with the reason in LastError(), never read.
    bool ReadSecret(std::string& secret);
    // Writes the secret as a new file of mode 0600 under the area's lock.
    bool WriteSecret(const std::string& secret);

private:
    explicit SettingsArea(std::filesystem::path file);

    struct Key {
        std::string path;  // as first written
        std::vector<std::pair<std::string, SettingsValue>> values;
    };
    struct FileId {
        bool exists = false;
        uint64_t dev = 0, ino = 0, size = 0;
        int64_t mtimeNs = 0;
        bool operator==(const FileId&) const = default;
    };

    bool Refresh();
    bool Parse(const std::string& text, std::map<std::string, Key>& keys);
    std::string Serialize() const;
    bool Save();
    bool Lock();
    void Unlock();
    template <class F>
    bool Modify(F&& change);
    Key* FindKey(const std::string& key);
    Key& MakeKey(const std::string& key);
    bool Fail(const std::string& what);

    std::filesystem::path m_file;
    std::map<std::string, Key> m_keys;  // by folded path
    FileId m_id;
    bool m_loaded = false;
    int m_lockFd = -1;
    int m_batchDepth = 0;
    bool m_batchFailed = false;
    bool m_dirty = false;
    std::string m_error;
    mutable std::recursive_mutex m_mutex;
};

// Key path as stored: segments joined by one backslash, empty segments dropped.
std::string NormalizeKeyPath(const std::string& key);
std::vector<std::string> SplitKeyPath(const std::string& key);
// Key and value names compare as the registry does: ASCII case ignored.
bool SameSettingsName(const std::string& a, const std::string& b);

// The checksum that the end mark of a settings file carries for `body`,
// every byte before the end mark's line.
std::string SettingsChecksum(const std::string& body);

}  // namespace platform
