// The settings store behind the registry stand-ins: one text file per settings area.
#include "platform/settings/SettingsStore.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/files/Temporaries.h"

namespace platform {

namespace fs = std::filesystem;

namespace {

// Keeps keys with number and text values in one checksummed text file per area, with a copy in
// memory. Reads pass through Refresh, which parses the file again when its identity has changed. A
// change passes through Modify: lock, refresh, alter the map, save by rename, unlock. From
// BeginBatch to the outermost CommitBatch the lock stays held and changes live in memory only.
// Processes exclude one another through a lock file, threads through m_mutex, which is recursive
// because public methods call one another.
constexpr const char* kHeader = "QVSETTINGS 1";
// The last line: "END " and the checksum of every byte before that line. A
// file without it was cut short (or is no settings file) and is damaged.
constexpr const char* kEndMark = "END ";
// Temporary files of a write are ".<file>-<pid>-<six characters>.tmp"
// (platform/files/Temporaries.h); earlier versions' "<file>.tmp-<pid>-<six>"
// are left alone.
constexpr const char* kTempInfix = "-";
// An owner password is a short text; a larger secret file is not one.
constexpr size_t kMaxSecretBytes = 64 * 1024;

// FNV-1a, 64 bits, as 16 hexadecimal digits: finds a cut or a changed byte
// (it guards against damage, not against a writer who means harm).
std::string Checksum(const std::string& data) {
    uint64_t h = 14695981039346656037ull;
    for (unsigned char c : data) {
        h ^= c;
        h *= 1099511628211ull;
    }
    static const char* hex = "0123456789abcdef";
    std::string out(16, '0');
    // Filled from the right, four bits at a time, so leading zeros stay and the sum has the 16
    // digits Parse insists on.
    for (int i = 15; i >= 0; --i, h >>= 4) out[static_cast<size_t>(i)] = hex[h & 15];
    return out;
}

// Folds ASCII letters only, whatever the locale; other bytes, UTF-8 sequences among them, stay as
// they are. The length never changes, which ListSubKeys relies on.
std::string Fold(const std::string& s) {
    std::string r = s;
    for (char& c : r)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return r;
}

// The codes become part of a file name, so neither a dot nor a path separator may occur in them.
bool ValidCode(const std::string& code) {
    if (code.empty() || code.size() > 64) return false;
    return std::all_of(code.begin(), code.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == '_' || c == '-';
    });
}

// Bytes that would break the line format (space, controls, '%') become %XX.
std::string Escape(const std::string& s) {
    static const char* hex = "0123456789ABCDEF";
    std::string r;
    r.reserve(s.size());
    for (unsigned char c : s) {
        // The text "a b%" becomes "a%20b%25", and a line feed becomes %0A. Bytes above 0x7F pass
        // unchanged.
        if (c <= 0x20 || c == '%' || c == 0x7F) {
            r += '%';
            r += hex[c >> 4];
            r += hex[c & 15];
        } else {
            r += static_cast<char>(c);
        }
    }
    return r;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

bool Unescape(const std::string& s, std::string& out) {
    out.clear();
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '%') {
            out += s[i];
            continue;
        }
        // Two digits must follow the '%': "%41" gives 'A', while "%4" at the end is refused.
        if (i + 2 >= s.size()) return false;
        int hi = HexDigit(s[i + 1]), lo = HexDigit(s[i + 2]);
        if (hi < 0 || lo < 0) return false;
        out += static_cast<char>(hi * 16 + lo);
        i += 2;
    }
    return true;
}

// Empty fields are kept, so a line "T name " still has three fields and an empty text survives
// saving and reading. There is always at least one field, so callers may look at f[0].
std::vector<std::string> SplitFields(const std::string& line) {
    std::vector<std::string> f;
    size_t start = 0;
    for (;;) {
        size_t sp = line.find(' ', start);
        if (sp == std::string::npos) {
            f.push_back(line.substr(start));
            return f;
        }
        f.push_back(line.substr(start, sp - start));
        start = sp + 1;
    }
}

// Appends to `out` until the end of the file. After a failure `out` holds what was read so far and
// errno the reason, which callers must take before close can change it.
bool ReadAll(int fd, std::string& out) {
    char buf[65536];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (n == 0) return true;
        out.append(buf, static_cast<size_t>(n));
    }
}

bool FsyncDir(const fs::path& dir) {
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

bool EnsureRoot(const fs::path& dir, std::string& error) {
    std::error_code ec;
    // An existing folder keeps its permissions; only one created here is narrowed to its owner.
    if (fs::is_directory(dir, ec)) return true;
    fs::create_directories(dir, ec);
    if (ec) {
        error = "cannot create settings folder " + dir.string() + ": " + ec.message();
        return false;
    }
    ::chmod(dir.c_str(), 0700);
    return true;
}

// Writes `data` to a new file beside `target` and renames it into place.
bool WriteFileAtomically(const fs::path& target, const std::string& data, std::string& error,
                         struct stat* written = nullptr) {
    // Called under the area's lock: the files of killed writers go.
    const std::string tempPrefix = target.filename().string() + kTempInfix;
    const fs::path folder = target.parent_path();
    const int folderFd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    std::string tempName;
    int fd = -1;
    if (folderFd >= 0) {
        RemoveDeadTemporaries(folderFd, tempPrefix);
        fd = CreateTemporary(folderFd, tempPrefix, 0600, tempName);
        // Closing the folder may change errno, which the message below needs from the failed
        // creation.
        const int saved = errno;
        ::close(folderFd);
        errno = saved;
    }
    if (fd < 0) {
        const int saved = errno;
        error = "cannot create " + (folder / TemporaryNamePattern(tempPrefix)).string() + ": " + std::strerror(saved);
        return false;
    }
    const fs::path name = folder / tempName;
    const char* p = data.data();
    size_t left = data.size();
    bool ok = true;
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            ok = false;
            break;
        }
        // A write may take fewer bytes than offered, so the loop goes on from where it stopped.
        p += n;
        left -= static_cast<size_t>(n);
    }
    // The data must reach the disk before the rename; otherwise a crash could leave the new name
    // on incomplete content.
    if (ok) ok = ::fsync(fd) == 0;
    // Taken from the open descriptor before the rename, which keeps the inode, size and
    // modification time, so Save can remember what Refresh will find.
    if (ok && written) ok = ::fstat(fd, written) == 0;
    int saved = errno;
    if (ok && ::rename(name.c_str(), target.c_str()) != 0) {
        ok = false;
        saved = errno;
    }
    if (!ok) ::unlink(name.c_str());
    // Closed only now: its lock marked the file as in use until here.
    ::close(fd);
    if (!ok) {
        error = "cannot write " + target.string() + ": " + std::strerror(saved);
        return false;
    }
    // Asks for the rename itself to reach the disk. The result does not change the answer, since
    // the target already has its new content.
    FsyncDir(target.parent_path());
    return true;
}

// Guards the table of areas in Open. The weak pointers let an area go with its last user and leave
// its slot to be filled again.
std::mutex g_areasMutex;
std::map<std::string, std::weak_ptr<SettingsArea>>& Areas() {
    static std::map<std::string, std::weak_ptr<SettingsArea>> areas;
    return areas;
}

}  // namespace

fs::path SettingsRoot() {
    if (const char* v = std::getenv(kSettingsRootEnv); v && *v) return fs::path(v);
    // A relative XDG_CONFIG_HOME is ignored, as the XDG base directory rules ask.
    if (const char* x = std::getenv("XDG_CONFIG_HOME"); x && *x == '/')
        return fs::path(x) / "qv72tows56";
    std::string home;
    if (const char* h = std::getenv("HOME"); h && *h) home = h;
    else if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) home = pw->pw_dir;
    return fs::path(home) / ".config" / "qv72tows56";
}

std::string NormalizeKeyPath(const std::string& key) {
    std::string out;
    size_t start = 0;
    while (start <= key.size()) {
        size_t sep = key.find('\\', start);
        if (sep == std::string::npos) sep = key.size();
        if (sep > start) {
            if (!out.empty()) out += '\\';
            out.append(key, start, sep - start);
        }
        start = sep + 1;
    }
    return out;
}

std::vector<std::string> SplitKeyPath(const std::string& key) {
    std::vector<std::string> out;
    std::string norm = NormalizeKeyPath(key);
    size_t start = 0;
    // An empty path gives an empty list, not a list with one empty name.
    while (!norm.empty() && start <= norm.size()) {
        size_t sep = norm.find('\\', start);
        if (sep == std::string::npos) sep = norm.size();
        out.push_back(norm.substr(start, sep - start));
        start = sep + 1;
    }
    return out;
}

bool SameSettingsName(const std::string& a, const std::string& b) { return Fold(a) == Fold(b); }

std::shared_ptr<SettingsArea> SettingsArea::Open(const std::string& systemCode,
                                                 const std::string& programCode) {
    if (!ValidCode(systemCode) || !ValidCode(programCode)) return nullptr;
    fs::path file = SettingsRoot() / (Fold(systemCode) + "-" + Fold(programCode) + ".settings");
    std::lock_guard<std::mutex> guard(g_areasMutex);
    // One object per file within the process: flock treats two openings as strangers, so a second
    // object for the same file would wait for a batch held by the first, even in the same thread.
    auto& slot = Areas()[file.string()];
    if (auto area = slot.lock()) return area;
    std::shared_ptr<SettingsArea> area(new SettingsArea(file));
    slot = area;
    return area;
}

SettingsArea::SettingsArea(fs::path file) : m_file(std::move(file)) {}

SettingsArea::~SettingsArea() {
    // An open batch is dropped: nothing of it was written.
    Unlock();
}

std::string SettingsArea::LastError() const {
    std::lock_guard<std::recursive_mutex> guard(m_mutex);
    return m_error;
}

fs::path SettingsArea::SecretPath() const {
    fs::path p = m_file;
    p.replace_extension(".secret");
    return p;
}

bool SettingsArea::Fail(const std::string& what) {
    m_error = what;
    return false;
}

bool SettingsArea::Refresh() {
    // Reading again here would also throw away the batch's unsaved changes.
    if (m_batchDepth > 0 && m_loaded) return true;  // the lock keeps others out
    int fd = ::open(m_file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno != ENOENT) {
            m_loaded = false;
            return Fail("cannot read " + m_file.string() + ": " + std::strerror(errno));
        }
        // A missing file is an empty area, not an error. Keys remembered from a file that has
        // since gone are dropped with it.
        if (!m_loaded || m_id.exists) m_keys.clear();
        m_id = FileId{};
        m_loaded = true;
        return true;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        ::close(fd);
        m_loaded = false;
        return Fail("cannot read " + m_file.string() + ": " + std::strerror(errno));
    }
    // A save by another process puts a new file in place, so device, inode, size and modification
    // time show a change without reading the content.
    FileId id{true, static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino),
              static_cast<uint64_t>(st.st_size),
              static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
    if (m_loaded && id == m_id) {
        ::close(fd);
        return true;
    }
    std::string text;
    bool read = ReadAll(fd, text);
    int saved = errno;
    ::close(fd);
    if (!read) {
        m_loaded = false;
        return Fail("cannot read " + m_file.string() + ": " + std::strerror(saved));
    }
    // Parsed into a map of its own, so a damaged file never leaves m_keys half filled.
    std::map<std::string, Key> keys;
    if (!Parse(text, keys)) {
        m_loaded = false;
        return false;
    }
    m_keys = std::move(keys);
    // The identity came from the descriptor that was read, so it belongs to these keys even if the
    // file was replaced meanwhile.
    m_id = id;
    m_loaded = true;
    return true;
}

bool SettingsArea::Parse(const std::string& text, std::map<std::string, Key>& keys) {
    auto damaged = [&](const std::string& why) {
        return Fail("settings file " + m_file.string() + " is damaged (" + why + "); it is left as it is");
    };
    // The end mark first: a file cut anywhere has none (or a wrong sum).
    if (text.empty() || text.back() != '\n') return damaged("it ends before its end mark");
    // The search starts before the final line feed and so finds the one ahead of the last line: in
    // "H\nEND x\n" it finds position 1, and the last line starts at 2.
    size_t lastLine = text.rfind('\n', text.size() - 2);
    lastLine = lastLine == std::string::npos ? 0 : lastLine + 1;
    if (text.compare(lastLine, std::string::traits_type::length(kEndMark), kEndMark) != 0)
        return damaged("it ends before its end mark");
    const size_t sumAt = lastLine + std::string::traits_type::length(kEndMark);
    // The sum covers every byte before the end line, and the compared part leaves out the closing
    // line feed.
    if (text.compare(sumAt, text.size() - 1 - sumAt, Checksum(text.substr(0, lastLine))) != 0 ||
        text.size() - 1 - sumAt != 16)
        return damaged("its checksum does not match");

    size_t pos = 0;
    int lineNo = 0;
    Key* current = nullptr;
    auto bad = [&] { return damaged("line " + std::to_string(lineNo)); };
    // Each line before the end line closes with a line feed, so find cannot fail in this loop.
    while (pos < lastLine) {
        size_t end = text.find('\n', pos);
        std::string line = text.substr(pos, end - pos);
        pos = end + 1;
        ++lineNo;
        if (lineNo == 1) {
            if (line != kHeader) return bad();
            continue;
        }
        if (line.empty()) continue;
        std::vector<std::string> f = SplitFields(line);
        if (f[0] == "K" && f.size() == 2) {
            std::string path;
            if (!Unescape(f[1], path)) return bad();
            path = NormalizeKeyPath(path);
            // The folded path is the map key, so lookups ignore case, while k.path keeps the
            // spelling for listing and saving.
            Key& k = keys[Fold(path)];
            k.path = path;
            // The pointer stays valid while more keys are added, since std::map does not move its
            // entries. A value line ahead of the first K line finds it null and is refused.
            current = &k;
        } else if ((f[0] == "N" || f[0] == "T") && f.size() == 3 && current) {
            std::string name, value;
            if (!Unescape(f[1], name) || !Unescape(f[2], value)) return bad();
            SettingsValue v;
            if (f[0] == "N") {
                char* endp = nullptr;
                errno = 0;
                long long n = std::strtoll(value.c_str(), &endp, 10);
                // Refuses an empty field, trailing characters as in "12x", and anything beyond 32
                // bits, such as 2147483648.
                if (value.empty() || *endp || errno || n < INT32_MIN || n > INT32_MAX) return bad();
                v = SettingsValue::Number(static_cast<int32_t>(n));
            } else {
                v = SettingsValue::Text(std::move(value));
            }
            current->values.emplace_back(std::move(name), std::move(v));
        } else {
            return bad();
        }
    }
    if (lineNo == 0) return damaged("it has no header");
    return true;
}

// Escaping leaves no space inside a field, so the spaces written here are the ones SplitFields
// cuts at. Keys come out in the order of their folded paths, values in the order they were added.
std::string SettingsArea::Serialize() const {
    std::string out = kHeader;
    out += '\n';
    for (const auto& [folded, key] : m_keys) {
        out += "K " + Escape(key.path) + "\n";
        for (const auto& [name, v] : key.values) {
            if (v.type == SettingsValue::Type::Number)
                out += "N " + Escape(name) + " " + std::to_string(v.number) + "\n";
            else
                out += "T " + Escape(name) + " " + Escape(v.text) + "\n";
        }
    }
    return out + kEndMark + Checksum(out) + "\n";
}

bool SettingsArea::Save() {
    if (!EnsureRoot(m_file.parent_path(), m_error)) return false;
    struct stat st {};
    if (!WriteFileAtomically(m_file, Serialize(), m_error, &st)) return false;
    // Remembering the identity of the file just written lets the next Refresh recognise it and
    // skip the parsing.
    m_id = FileId{true, static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino),
                  static_cast<uint64_t>(st.st_size),
                  static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
    return true;
}

bool SettingsArea::Lock() {
    // The lock is not counted: however often it was asked for, one Unlock releases it. Code that
    // may run inside a batch must therefore check who took it.
    if (m_lockFd >= 0) return true;
    if (!EnsureRoot(m_file.parent_path(), m_error)) return false;
    // The lock needs a file of its own, because each save replaces the settings file and a lock on
    // that would stay with the old inode.
    std::string lockName = m_file.string() + ".lock";
    int fd = ::open(lockName.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) return Fail("cannot open " + lockName + ": " + std::strerror(errno));
    // Waits without a time limit until the other holder lets go.
    while (::flock(fd, LOCK_EX) != 0) {
        if (errno == EINTR) continue;
        int saved = errno;
        ::close(fd);
        return Fail("cannot lock " + lockName + ": " + std::strerror(saved));
    }
    m_lockFd = fd;
    return true;
}

void SettingsArea::Unlock() {
    if (m_lockFd < 0) return;
    ::flock(m_lockFd, LOCK_UN);
    ::close(m_lockFd);
    m_lockFd = -1;
}

// Applies one change: inside a batch to the memory copy only, otherwise under
// the lock to a fresh read of the file, written back at once.
template <class F>
bool SettingsArea::Modify(F&& change) {
    if (m_batchDepth > 0) {
        // After an inner rollback each further change fails until the outermost level closes the
        // batch.
        if (m_batchFailed || !m_loaded) return Fail(m_error.empty() ? "batch failed" : m_error);
        // A refused change, such as a key not found, does not spoil the batch; the other changes
        // can still be committed.
        if (!change()) return false;
        m_dirty = true;
        return true;
    }
    m_error.clear();  // a failure names its own reason, never an earlier one's
    if (!Lock()) return false;
    // The refresh must come after the lock: a save by another process just before it would
    // otherwise be overwritten from an old copy.
    bool ok = Refresh() && change();
    if (ok && !Save()) {
        ok = false;
        m_loaded = false;  // memory is ahead of the file: read it again next time
    }
    Unlock();
    return ok;
}

// Looks in the memory copy only, so Refresh must have succeeded before. The pointer holds until
// the key is erased or the copy is read again.
SettingsArea::Key* SettingsArea::FindKey(const std::string& key) {
    auto it = m_keys.find(Fold(NormalizeKeyPath(key)));
    return it == m_keys.end() ? nullptr : &it->second;
}

SettingsArea::Key& SettingsArea::MakeKey(const std::string& key) {
    std::string path = NormalizeKeyPath(key);
    // Parents exist as keys of their own, as in the registry.
    size_t sep = path.find('\\');
    // For A\B\C this makes A, then A\B; the key itself follows below. An empty p.path marks a new
    // entry, so an existing key keeps its first spelling.
    while (sep != std::string::npos) {
        std::string parent = path.substr(0, sep);
        Key& p = m_keys[Fold(parent)];
        if (p.path.empty()) p.path = parent;
        sep = path.find('\\', sep + 1);
    }
    // An empty path makes the entry of the area's root, saved as a K line with an empty field.
    Key& k = m_keys[Fold(path)];
    if (k.path.empty()) k.path = path;
    return k;
}

// Answers -1 when the file cannot be read, so callers must compare with 1 and not test for
// nonzero.
int SettingsArea::ValueExists(const std::string& key, const std::string& name) {
    std::lock_guard<std::recursive_mutex> guard(m_mutex);
    if (!Refresh()) return -1;
    Key* k = FindKey(key);
    if (!k) return 0;
    for (const auto& v : k->values)
        if (SameSettingsName(v.first, name)) return 1;
    return 0;
}

int SettingsArea::KeyExists(const std::string& key) {
    std::lock_guard<std::recursive_mutex> guard(m_mutex);
    if (!Refresh()) return -1;
    // The root counts as existing even when no entry was made for it.
    if (NormalizeKeyPath(key).empty()) return 1;
    return FindKey(key) ? 1 : 0;
}

bool SettingsArea::GetValue(const std::string& key, const std::string& name, SettingsValue& out) {
    std::lock_guard<std::recursive_mutex> guard(m_mutex);
    if (!Refresh()) return false;
    if (Key* k = FindKey(key))
        for (const auto& v : k->values)
            if (SameSettingsName(v.first, name)) {
                out = v.second;
                return true;
            }
    return Fail("value not found");
}

bool SettingsArea::SetValue(const std::string& key, const std::string& name,
                            const SettingsValue& value) {
    std::lock_guard<std::recursive_mutex> guard(m_mutex);
    return Modify([&] {
        Key& k = MakeKey(key);
        for (auto& v : k.values)
            if (SameSettingsName(v.first, name)) {
                // The value may change its type here; its name keeps the old spelling and its
                // place in the list.
                v.second = value;
                return true;
            }
        k.values.emplace_back(name, value);
        return true;
    });
}

bool SettingsArea::DeleteValue(const std::string& key, const std::string& name) {
    std::lock_guard<std::recursive_mutex> guard(m_mutex);
    if (ValueExists(key, name) != 1) return Fail("value not found");
    return Modify([&] {
        Key* k = FindKey(key);
        // Looked up again under the lock, since another process may have deleted the key after the
        // first check.
        if (!k) return Fail("value not found");
        auto it = std::find_if(k->values.begin(), k->values.end(),
                               [&](const auto& v) { return SameSettingsName(v.first, name); });
        if (it == k->values.end()) return Fail("value not found");
        k->values.erase(it);
        return true;
    });
}

bool SettingsArea::DeleteKey(const std::string& key, bool withSubkeys) {
    std::lock_guard<std::recursive_mutex> guard(m_mutex);
    std::string folded = Fold(NormalizeKeyPath(key));
    if (folded.empty()) return Fail("the area's root cannot be deleted");
    // Checked first without the lock: most deletions name keys that are not there.
    if (KeyExists(key) != 1) return Fail("key not found");
    return Modify([&] {
        auto it = m_keys.find(folded);
        if (it == m_keys.end()) return Fail("key not found");
        // With the separator at its end, the prefix of "a" does not match a key "ab".
        std::string prefix = folded + "\\";
        // The map is sorted by folded path, so all subkeys stand in one run that begins here.
        auto sub = m_keys.lower_bound(prefix);
        bool hasSub = sub != m_keys.end() && sub->first.compare(0, prefix.size(), prefix) == 0;
        // Refused before anything is erased, so the key and its subkeys stay whole.
        if (hasSub && !withSubkeys) return Fail("key has subkeys");
        while (sub != m_keys.end() && sub->first.compare(0, prefix.size(), prefix) == 0)
            sub = m_keys.erase(sub);
        m_keys.erase(folded);
        return true;
    });
}

bool SettingsArea::ListSubKeys(const std::string& key, std::vector<std::string>& names) {
    std::lock_guard<std::recursive_mutex> guard(m_mutex);
    names.clear();
    if (!Refresh()) return false;
    std::string folded = Fold(NormalizeKeyPath(key));
    // The empty prefix matches every key, which lists the top level of the area.
    std::string prefix = folded.empty() ? "" : folded + "\\";
    for (auto it = m_keys.lower_bound(prefix); it != m_keys.end(); ++it) {
        if (it->first.compare(0, prefix.size(), prefix) != 0) break;
        if (it->first.size() == prefix.size()) continue;  // the root itself
        // A further separator means a deeper level; only direct children are listed.
        if (it->first.find('\\', prefix.size()) != std::string::npos) continue;
        // Folding keeps lengths, so the folded prefix's size also cuts the path in its written
        // case: for A\B under "a" it is 2 and leaves "B".
        names.push_back(it->second.path.substr(prefix.size()));
    }
    return true;
}

bool SettingsArea::ListValueNames(const std::string& key, std::vector<std::string>& names) {
    std::lock_guard<std::recursive_mutex> guard(m_mutex);
    names.clear();
    if (!Refresh()) return false;
    // A missing key gives an empty list and true; false means the file could not be read.
    if (Key* k = FindKey(key))
        for (const auto& v : k->values) names.push_back(v.first);
    return true;
}

bool SettingsArea::BeginBatch() {
    std::lock_guard<std::recursive_mutex> guard(m_mutex);
    if (m_batchDepth > 0) {
        // An inner batch only counts; it takes no second lock and saves nothing of its own.
        ++m_batchDepth;
        return true;
    }
    if (!Lock()) return false;
    // Read under the lock, so the whole batch builds on the newest file, which cannot change
    // through another area until the lock goes.
    if (!Refresh()) {
        Unlock();
        return false;
    }
    m_batchDepth = 1;
    m_batchFailed = false;
    m_dirty = false;
    return true;
}

bool SettingsArea::CommitBatch() {
    std::lock_guard<std::recursive_mutex> guard(m_mutex);
    if (m_batchDepth == 0) return Fail("no batch open");
    // An inner commit writes nothing and only tells whether the batch can still succeed.
    if (--m_batchDepth > 0) return !m_batchFailed;
    bool ok = !m_batchFailed;
    // A batch without changes leaves the file untouched.
    if (ok && m_dirty) ok = Save();
    if (!ok) m_loaded = false;  // drop the memory copy; the file holds the truth
    m_batchFailed = false;
    m_dirty = false;
    Unlock();
    return ok;
}

void SettingsArea::RollbackBatch() {
    std::lock_guard<std::recursive_mutex> guard(m_mutex);
    if (m_batchDepth == 0) return;
    // The whole memory copy goes, so an inner rollback also discards what the outer levels changed
    // before it.
    m_loaded = false;
    m_keys.clear();
    if (--m_batchDepth > 0) {
        m_batchFailed = true;  // the outer commit must not write a partial state
        return;
    }
    m_batchFailed = false;
    m_dirty = false;
    Unlock();
}

bool SettingsArea::ReadSecret(std::string& secret) {
    std::lock_guard<std::recursive_mutex> guard(m_mutex);
    secret.clear();
    const fs::path p = SecretPath();
    // Never follow a link, never wait on a FIFO or a device.
    int fd = ::open(p.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        // No secret file means an empty secret and success, which callers can tell from a failure
        // by the result.
        if (errno == ENOENT) return true;
        return Fail("cannot read the secret file " + p.string() + ": " +
                    (errno == ELOOP ? std::string("it is a symbolic link") : std::strerror(errno)));
    }
    struct stat st {};
    std::string problem;
    // The checks ask the open descriptor, not the path, so they concern the very file read below.
    // The mode test refuses any right of group or others: 0640 & 077 leaves 040.
    if (::fstat(fd, &st) != 0) problem = std::strerror(errno);
    else if (!S_ISREG(st.st_mode)) problem = "it is not a regular file";
    else if (st.st_uid != ::geteuid()) problem = "it belongs to another user";
    else if (st.st_mode & 077) {
        char mode[8];
        std::snprintf(mode, sizeof mode, "%04o", static_cast<unsigned>(st.st_mode & 07777));
        problem = std::string("others may read it (mode ") + mode + "); it must be 0600";
    } else if (static_cast<uint64_t>(st.st_size) > kMaxSecretBytes) problem = "it is too large for a password";
    if (problem.empty() && !ReadAll(fd, secret)) problem = std::strerror(errno);
    ::close(fd);
    if (problem.empty()) return true;
    // A read that broke off may have left a part, which must not pass for the secret.
    secret.clear();
    return Fail("refused the secret file " + p.string() + ": " + problem);
}

bool SettingsArea::WriteSecret(const std::string& secret) {
    std::lock_guard<std::recursive_mutex> guard(m_mutex);
    // Inside a batch the lock is already held and must stay so after this write. The secret goes
    // to disk at once even then, and a rollback does not take it back.
    const bool locked = m_lockFd >= 0;
    if (!locked && !Lock()) return false;
    bool ok = WriteFileAtomically(SecretPath(), secret, m_error);
    if (!locked) Unlock();
    return ok;
}

// The same sum the end line carries, so `body` must run up to and include the line feed before
// that line.
std::string SettingsChecksum(const std::string& body) { return Checksum(body); }

}  // namespace platform
