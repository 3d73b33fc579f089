// The version note of a program file, read from any path.
#include <gtest/gtest.h>

#include <elf.h>

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <functional>

#include "platform/base/FileVersion.h"
#include "tests/support/TestEnv.h"
#include "tests/support/VersionNoteFile.h"

namespace fs = std::filesystem;
using platform::CFileVersionInfo;

namespace {

// The key has three parts: the block kind, the language and code page in hex, and the name of the
// value.
const std::string kProduct = "\\StringFileInfo\\041104b0\\ProductVersion";

// Gives "(none)" both when the file has no readable note and when the note lacks the product key.
// Tests that must tell the two apart call Read themselves.
std::string ProductVersionOf(const fs::path& path) {
    CFileVersionInfo info;
    std::string value;
    return info.Read(path) && info.QueryValue(kProduct, value) ? value : "(none)";
}

// Overwrites bytes of a file at an offset.
template <class T>
void Patch(const fs::path& path, std::streamoff at, const T& value) {
    // Opening for reading and writing keeps the existing bytes; opening for output alone would
    // truncate the file and leave nothing to damage.
    std::fstream f(path, std::ios::binary | std::ios::in | std::ios::out);
    f.seekp(at);
    f.write(reinterpret_cast<const char*>(&value), sizeof value);
}

// Returns the file offset of the section headers. The damage cases add one Elf64_Shdr to it,
// because entry 0 of an ELF section table is the reserved null section and the note sits in entry
// 1.
Elf64_Off SectionTable(const fs::path& path) {
    Elf64_Ehdr header{};
    std::ifstream(path, std::ios::binary).read(reinterpret_cast<char*>(&header), sizeof header);
    return header.e_shoff;
}

}  // namespace

TEST(FileVersion, ReadsTheNoteOfAnyFileAndNothingElse) {
    qvtest::TempDir dir("version");
    qvtest::WriteVersionNoteFile(dir.path() / "japanese", qvtest::VersionNote("041104b0", "7.20.1", "7.20.1.5"));
    qvtest::WriteVersionNoteFile(dir.path() / "english", qvtest::VersionNote("040904b0", "7.20.1"));
    qvtest::WriteVersionNoteFile(dir.path() / "other-section", qvtest::VersionNote("041104b0", "7.20.1"), ".comment");
    std::ofstream(dir.path() / "text") << kProduct << "=7.20.1\n";
    std::ofstream(dir.path() / "empty");

    EXPECT_EQ(ProductVersionOf(dir.path() / "japanese"), "7.20.1");
    CFileVersionInfo info;
    ASSERT_TRUE(info.Read(dir.path() / "japanese"));
    std::string value;
    EXPECT_TRUE(info.QueryValue("\\stringfileinfo\\041104B0\\FileVersion", value)) << "keys compare without case";
    EXPECT_EQ(value, "7.20.1.5");
    EXPECT_FALSE(info.QueryValue("\\StringFileInfo\\041104b0\\Comments", value));

    EXPECT_EQ(ProductVersionOf(dir.path() / "english"), "(none)") << "only the 0411/04b0 block counts";
    for (const char* name : {"other-section", "text", "empty", "missing"}) {
        // The same object held the note of "japanese" before this loop, so a failed Read has to
        // drop the old values as well as return false.
        EXPECT_FALSE(info.Read(dir.path() / name)) << name;
        EXPECT_TRUE(info.IsEmpty()) << name;
    }
    EXPECT_FALSE(info.Read(dir.path())) << "a folder";
}

TEST(FileVersion, DamagedHeadersReadAsNoNote) {
    qvtest::TempDir dir("version");
    const std::string note = qvtest::VersionNote("041104b0", "1.0");
    // One way to spoil a well-formed file, applied in place to the path it is given.
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> damage;
    };
    const Case cases[] = {
        {"cut after the header", [](const fs::path& p) { fs::resize_file(p, sizeof(Elf64_Ehdr)); }},
        {"cut inside the section headers", [](const fs::path& p) { fs::resize_file(p, fs::file_size(p) - 10); }},
        {"section headers beyond the end", [](const fs::path& p) { Patch(p, offsetof(Elf64_Ehdr, e_shoff), Elf64_Off{~0ull - 8}); }},
        {"note beyond the end",
         [](const fs::path& p) {
             // 1u << 30 puts the note at 1 GiB, past the end of the small file.
             Patch(p, SectionTable(p) + sizeof(Elf64_Shdr) + offsetof(Elf64_Shdr, sh_offset), Elf64_Off{1u << 30});
         }},
        {"note larger than the file",
         [](const fs::path& p) {
             // The largest 64-bit size makes offset plus size wrap around: 64 + (2^64 - 1) comes
             // out as 63. A bounds check on the plain sum would let it pass.
             Patch(p, SectionTable(p) + sizeof(Elf64_Shdr) + offsetof(Elf64_Shdr, sh_size), Elf64_Xword{~0ull});
         }},
        {"section count past the table", [](const fs::path& p) { Patch(p, offsetof(Elf64_Ehdr, e_shnum), Elf64_Half{900}); }},
        {"names index out of range", [](const fs::path& p) { Patch(p, offsetof(Elf64_Ehdr, e_shstrndx), Elf64_Half{7}); }},
        {"short section entries", [](const fs::path& p) { Patch(p, offsetof(Elf64_Ehdr, e_shentsize), Elf64_Half{8}); }},
        {"big-endian", [](const fs::path& p) { Patch(p, EI_DATA, static_cast<unsigned char>(ELFDATA2MSB)); }},
    };
    // The file is written anew for each case, so the damages never add up.
    for (const Case& c : cases) {
        const fs::path file = dir.path() / "program";
        qvtest::WriteVersionNoteFile(file, note);
        // Shows the note was readable just before, so "(none)" afterwards can only come from the
        // damage.
        ASSERT_EQ(ProductVersionOf(file), "1.0");
        c.damage(file);
        EXPECT_EQ(ProductVersionOf(file), "(none)") << c.name;
    }
}

TEST(FileVersion, TranslationTableInOrder) {
    qvtest::TempDir dir("version");
    // "zz" is no eight-digit hex pair and is skipped without ending the list. 040904e4 splits into
    // 0x0409 and 0x04e4.
    qvtest::WriteVersionNoteFile(dir.path() / "p", "\\VarFileInfo\\Translation=040904e4 zz 041104b0\n");
    CFileVersionInfo info;
    ASSERT_TRUE(info.Read(dir.path() / "p"));
    using Pair = std::pair<uint16_t, uint16_t>;
    EXPECT_EQ(info.GetTranslations(), (std::vector<Pair>{{0x0409, 0x04e4}, {0x0411, 0x04b0}}));
}

TEST(FileVersion, ProductProgramNamesOnThisSystem) {
    // Backslashes turn into slashes and a final ".exe" goes, in either case of letters. The ending
    // is cut only from the last part, so the folder v1.exe keeps its name.
    const std::pair<std::string, std::string> cases[] = {
        {"\\QV72.EXE", "/QV72"},
        {"\\bin\\Tool.exe", "/bin/Tool"},
        {"\\QV72", "/QV72"},
        {"\\v1.exe\\QV72", "/v1.exe/QV72"},
        {"", ""},
    };
    for (const auto& [windows, here] : cases) EXPECT_EQ(platform::ProgramFileName(windows), here) << windows;
    EXPECT_TRUE(fs::path(platform::GetModuleFileName()).is_absolute());
    EXPECT_EQ(ProductVersionOf(platform::GetModuleFileName()), "(none)") << "this test program has no note";
}
