// The settings store against damaged and hostile files: cut or changed
// settings files, secret files that are not private, leftovers of killed
// writers, and a bounded mutation run over the file parser.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <map>
#include <random>

#include "platform/settings/SettingsStore.h"
#include "tests/support/TestEnv.h"

using platform::SettingsArea;
using platform::SettingsValue;
namespace fs = std::filesystem;

namespace {

using Snapshot = std::map<std::string, std::map<std::string, SettingsValue>>;

class SettingsDamageTest : public ::testing::Test {
protected:
    qvtest::TempDir dir_{"settings-damage"};
    qvtest::ScopedEnv env_{platform::kSettingsRootEnv, dir_.path().string()};

    static std::shared_ptr<SettingsArea> Area() { return SettingsArea::Open("DORVI", "Qv72"); }
    static void Write(const fs::path& file, const std::string& bytes) {
        std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
    }

    // Everything an area holds, read through its interface.
    static bool Read(SettingsArea& area, Snapshot& out) {
        out.clear();
        std::vector<std::string> pending{""};
        while (!pending.empty()) {
            std::string key = pending.back();
            pending.pop_back();
            std::vector<std::string> names, subkeys;
            if (!area.ListValueNames(key, names) || !area.ListSubKeys(key, subkeys)) return false;
            auto& values = out[key];
            for (const auto& n : names)
                if (!area.GetValue(key, n, values[n])) return false;
            for (const auto& k : subkeys) pending.push_back(key.empty() ? k : key + "\\" + k);
        }
        return true;
    }

    // A file of several keys, escaped names and both value types.
    std::string GoodFile() {
        auto area = Area();
        EXPECT_TRUE(area->SetValue("Data", "DefSelectServer", SettingsValue::Text("DEMO")));
        EXPECT_TRUE(area->SetValue("Environment\\SisanSyurui\\Houjin", "Number", SettingsValue::Number(-42)));
        EXPECT_TRUE(area->SetValue("Environment", "Export Folder%", SettingsValue::Text("/tmp/x y\n日本")));
        EXPECT_TRUE(area->SetValue("Environment", "Max", SettingsValue::Number(INT32_MAX)));
        return qvtest::ReadFileText(area->FilePath());
    }
};

TEST_F(SettingsDamageTest, AFileCutOrChangedAnywhereIsDamagedAndKeptAsItIs) {
    const std::string good = GoodFile();
    const fs::path file = Area()->FilePath();
    std::vector<std::string> damaged;
    for (size_t cut = 0; cut < good.size(); ++cut) damaged.push_back(good.substr(0, cut));
    for (size_t at = 0; at < good.size(); ++at) {
        std::string changed = good;
        changed[at] = static_cast<char>(changed[at] ^ 0x04);
        damaged.push_back(changed);
    }
    for (const std::string& bytes : damaged) {
        Write(file, bytes);
        auto area = Area();
        SettingsValue v;
        ASSERT_EQ(area->KeyExists("Data"), -1) << bytes.size() << " bytes";
        EXPECT_FALSE(area->GetValue("Data", "DefSelectServer", v));
        EXPECT_NE(area->LastError().find("is damaged"), std::string::npos) << area->LastError();
        EXPECT_FALSE(area->SetValue("Data", "DefSelectServer", SettingsValue::Text("lost")));
        ASSERT_EQ(qvtest::ReadFileText(file), bytes);  // never written over
    }
    Write(file, good);
    Snapshot all;
    ASSERT_TRUE(Read(*Area(), all));
    EXPECT_EQ(all["Environment"]["Export Folder%"].text, "/tmp/x y\n日本");
}

TEST_F(SettingsDamageTest, TheSecretMustBeAPrivateRegularFileOfTheUser) {
    const fs::path secret = Area()->SecretPath();
    const fs::path target = dir_.path() / "elsewhere";
    Write(target, "stolen");
    ::chmod(target.c_str(), 0600);
    struct Case {
        const char* what;
        std::function<void()> make;
        const char* reason;
    };
    const Case cases[] = {
        {"mode 0644",
         [&] {
             Write(secret, "pw");
             ::chmod(secret.c_str(), 0644);
         },
         "(mode 0644); it must be 0600"},
        {"a FIFO", [&] { ::mkfifo(secret.c_str(), 0600); }, "not a regular file"},
        {"a link", [&] { fs::create_symlink(target, secret); }, "symbolic link"},
        {"a folder", [&] { fs::create_directory(secret); }, ""},
        {"another user's file",
         [&] {
             Write(secret, "pw");
             ::chmod(secret.c_str(), 0600);
             // Only root can give it away (and 65534 may be the user's own).
             if (::geteuid() == 65534 || ::chown(secret.c_str(), 65534, 65534) != 0) fs::remove(secret);
         },
         "belongs to another user"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(secret);
        c.make();
        if (!fs::exists(fs::symlink_status(secret))) continue;
        auto area = Area();
        std::string pw = "before";
        EXPECT_FALSE(area->ReadSecret(pw));  // a FIFO would block here if it were opened to wait
        EXPECT_EQ(pw, "");
        EXPECT_NE(area->LastError().find(secret.string()), std::string::npos) << area->LastError();
        EXPECT_NE(area->LastError().find(c.reason), std::string::npos) << area->LastError();
        if (std::string(c.what) != "a folder") {
            // Writing a new secret puts a private file in its place.
            ASSERT_TRUE(area->WriteSecret("new")) << area->LastError();
            ASSERT_TRUE(area->ReadSecret(pw)) << area->LastError();
            EXPECT_EQ(pw, "new");
        }
    }
    EXPECT_EQ(qvtest::ReadFileText(target), "stolen");
}

// A killed writer's temporary file is named exactly as the store names it,
// belongs to this user and its lock is free; any other file stays, and so
// does the file of a live writer whose process id is not seen here, and
// those named as earlier versions named them.
TEST_F(SettingsDamageTest, TemporaryFilesOfKilledWritersAreRemoved) {
    const fs::path file = Area()->FilePath();
    ASSERT_TRUE(Area()->SetValue("A", "B", SettingsValue::Number(1)));
    const int dead = qvtest::EndedProcessId();
    const std::string deadPid = std::to_string(dead);
    const auto temporary = [&](const fs::path& of, const std::string& six) {
        return of.parent_path() / ("." + of.filename().string() + "-" + deadPid + "-" + six + ".tmp");
    };
    std::vector<fs::path> left;
    for (int i = 0; i < 17; ++i) {
        left.push_back(temporary(file, "x" + std::to_string(10000 + i)));
        Write(left.back(), std::string(1000, 'x'));
    }
    left.push_back(temporary(Area()->SecretPath(), "s0S0s0"));
    Write(left.back(), "half a secret");
    std::vector<fs::path> kept{temporary(file, "my notes"), temporary(file, "y"),
                               file.string() + ".tmp-" + deadPid + "-abcdef"};
    for (const auto& p : kept) Write(p, "the user's");
    if (::geteuid() == 0) {
        kept.push_back(temporary(file, "Other0"));
        Write(kept.back(), "another user's");
        ASSERT_EQ(::chown(kept.back().c_str(), 65534, 65534), 0);
    }
    std::string busy;
    const int held =
        qvtest::HoldTemporaryOfRunElsewhere(file.parent_path(), file.filename().string() + "-", dead, busy);
    ASSERT_GE(held, 0);
    kept.push_back(file.parent_path() / busy);

    ASSERT_TRUE(Area()->SetValue("A", "B", SettingsValue::Number(2)));
    ASSERT_TRUE(Area()->WriteSecret("pw"));
    for (const auto& p : left) EXPECT_FALSE(fs::exists(p)) << p;
    for (const auto& p : kept) EXPECT_TRUE(fs::exists(p)) << p;
    EXPECT_TRUE(fs::exists(file.string() + ".lock"));
    ::close(held);
    ASSERT_TRUE(Area()->SetValue("A", "B", SettingsValue::Number(3)));
    EXPECT_FALSE(fs::exists(kept.back())) << "its writer ended";
}

// A bounded mutation run: every mutant is either refused as damaged, with
// the file kept, or read whole and written back without losing a value.
TEST_F(SettingsDamageTest, MutatedFilesAreRefusedOrReadWholeAndKeptOnWrite) {
    const std::string good = GoodFile();
    const fs::path file = Area()->FilePath();
    const size_t endLine = good.rfind("END ");
    const std::string body = good.substr(0, endLine);
    std::mt19937 rng(20240401);
    auto pick = [&](size_t n) { return n ? std::uniform_int_distribution<size_t>(0, n - 1)(rng) : 0; };
    const std::string alphabet = "KNT %\\\n0123456789-abcAZ\t\x7f\xe3\x81\x82";
    int accepted = 0, written = 0;
    for (int round = 0; round < 3000; ++round) {
        std::string text = body;
        for (int m = 1 + static_cast<int>(pick(4)); m > 0; --m) {
            size_t at = pick(text.size() + 1);
            switch (pick(5)) {
            case 0: text.insert(at, 1, alphabet[pick(alphabet.size())]); break;
            case 1: text.erase(at, 1 + pick(8)); break;
            case 2: text.insert(at, text.substr(pick(text.size()), pick(40))); break;
            case 3: if (at < text.size()) text[at] = static_cast<char>(pick(256)); break;
            default: text.insert(at, "\nN x " + std::to_string(static_cast<int64_t>(rng()) * 977) + "\n");
            }
        }
        // Mostly sealed again, so that the lines themselves are what is tried.
        const std::string bytes = pick(4) ? text + "END " + platform::SettingsChecksum(text) + "\n" : text;
        Write(file, bytes);
        auto area = Area();
        Snapshot before;
        if (!Read(*area, before)) {
            EXPECT_NE(area->LastError().find("is damaged"), std::string::npos) << area->LastError();
            ASSERT_EQ(qvtest::ReadFileText(file), bytes);
            continue;
        }
        ++accepted;
        if (written == 8 || round % 7) continue;  // a write (with fsync) for a few of them only
        ++written;
        ASSERT_TRUE(area->SetValue("Fuzz", "Round", SettingsValue::Number(round))) << area->LastError();
        area.reset();
        Snapshot after;
        ASSERT_TRUE(Read(*Area(), after));
        after["Fuzz"].erase("Round");
        if (after["Fuzz"].empty() && !before.count("Fuzz")) after.erase("Fuzz");
        EXPECT_EQ(after, before) << bytes;
    }
    EXPECT_GT(accepted, 100);
    EXPECT_EQ(written, 8);
}

}  // namespace
