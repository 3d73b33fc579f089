// Writes the out-data file of print type 3 as an ordered INI file.
#include "formprint/PCOutData.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <utility>
#include <vector>

#include <unistd.h>

#include "formprint/PCValControl.h"
#include "platform/text/Sjis.h"

namespace fs = std::filesystem;

namespace {

// Sections and keys in the order of their first write; a key written again
// keeps its place and takes the later value, as the system's profile writer does.
class ProfileText {
public:
    void Write(const std::string& section, const std::string& key, const std::string& value) {
        for (auto& s : sections_) {
            if (s.first != section) continue;
            for (auto& kv : s.second)
                if (kv.first == key) return void(kv.second = value);
            s.second.emplace_back(key, value);
            return;
        }
        // A section is created along with its first key, so none is ever without keys and Empty()
        // means nothing was written.
        sections_.push_back({section, {{key, value}}});
    }
    bool Empty() const { return sections_.empty(); }
    std::string Text() const {
        std::string out;
        for (const auto& s : sections_) {
            out += "[" + s.first + "]\r\n";
            for (const auto& kv : s.second) out += kv.first + "=" + kv.second + "\r\n";
        }
        return out;
    }

private:
    std::vector<std::pair<std::string, std::vector<std::pair<std::string, std::string>>>> sections_;
};

std::string Quoted(const std::string& v) { return "\"" + v + "\""; }

}  // namespace

bool PCOutDataAcceptable(const char* name, const char* value, std::string& why) {
    std::string n = name ? name : "", v = value ? value : "";
    // The first "=" ends a key: "a=b" written with the value "c" would read back as key "a" with
    // the value "b=c". For the same reason a value may hold "=" and is not checked for it.
    if (n.find_first_of("=\r\n") != std::string::npos) {
        why = "out-data key holds \"=\" or a line break: " + n;
        return false;
    }
    if (v.find_first_of("\r\n") != std::string::npos) {
        why = "out-data value of " + n + " holds a line break";
        return false;
    }
    if (!sjis::IsConvertible(n) || !sjis::IsConvertible(v)) {
        why = "out-data text has no Shift_JIS form: " + n + "=" + v;
        return false;
    }
    return true;
}

int PCWriteOutDataFile(const std::string& path, CPCValControl* store) {
    // Tested before the removal below, so a call without a store leaves an old file in place.
    if (!store) return 13;
    std::error_code ec;
    fs::path target(path);
    // symlink_status looks at the link itself, so a dangling link counts as present, and remove
    // deletes the link rather than what it points to.
    if (fs::exists(fs::symlink_status(target, ec)) && !fs::remove(target, ec)) return 5;

    ProfileText profile;
    std::string name, block, member, value;
    int index = 0;
    for (int i = 0; i < store->GetOutFileMemberCount(); ++i) {
        store->GetOutFileMember(i, name, value, index);
        // Name "A", index 2 and value "x" give the line A[2]="x". The index keeps values of one
        // name apart; the JuncMember keys below have none, so there a repeated name keeps its last
        // value.
        profile.Write("FixMember", name + "[" + std::to_string(index) + "]", Quoted(value));
    }
    for (int i = 0; i < store->GetOutBlockMemberCount(); ++i) {
        store->GetOutBlockMember(i, block, member, value, index);
        profile.Write("BlockMember", block + "[" + std::to_string(index) + "]." + member, Quoted(value));
    }
    for (int i = 0; i < store->GetOutJuncMemberCount(); ++i) {
        store->GetOutJuncMember(i, name, value);
        profile.Write("JuncMember", name, Quoted(value));
    }
    // The old file is gone by now, so empty lists end with no file at the path and still count as
    // success.
    if (profile.Empty()) return 1;

    std::string bytes;
    try {
        bytes = sjis::ToCp932(profile.Text());
    } catch (const sjis::ConversionError&) {
        return 5;
    }
    // Written beside the target and moved into place, so a failure leaves no file.
    fs::path temp = target;
    // Staying in the target's directory keeps the rename within one file system, and the process
    // id keeps two processes from sharing a temporary file.
    temp += ".tmp" + std::to_string(::getpid());
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Flushing brings buffered write errors out before the test below, which also catches a
        // failed open.
        out.flush();
        if (!out) {
            out.close();
            fs::remove(temp, ec);
            return 5;
        }
    }
    fs::rename(temp, target, ec);
    if (ec) {
        fs::remove(temp, ec);
        return 5;
    }
    return 1;
}
