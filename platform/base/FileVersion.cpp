// The version note of a program file: an ELF section read through the
// section headers, each offset and size checked against the file's length.
#include "platform/base/FileVersion.h"

#include <elf.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <fstream>
#include <limits>

namespace platform {

namespace {

// Reads the key=value lines a program carries in one ELF section and answers queries on them.
// CFileVersionInfo::Read clears the old values, has ElfReader find the section by name and splits
// its text into ordered pairs; QueryValue and GetTranslations search those pairs, so they find
// nothing until a Read has succeeded. File bytes are read through ReadAt alone, which holds each
// offset and size against the length measured at opening. The two free functions deal with paths
// only.
constexpr const char* kNoteSection = ".qvversion";
// Bounds of what a note, and the section names beside it, may take.
constexpr uint64_t kMaxNote = 64 * 1024;
constexpr uint64_t kMaxNames = 1024 * 1024;
constexpr uint64_t kMaxSections = 65535;

struct SECTION {
    uint32_t name = 0;
    uint32_t type = 0;
    uint64_t offset = 0;
    uint64_t size = 0;
    uint32_t link = 0;
};

class ElfReader {
public:
    explicit ElfReader(const std::string& path) : m_in(path, std::ios::binary) {
        if (!m_in) return;
        m_in.seekg(0, std::ios::end);
        const std::streamoff end = m_in.tellg();
        // A failed tellg gives -1, which becomes length 0, so the header read is refused.
        m_length = end > 0 ? static_cast<uint64_t>(end) : 0;
    }

    // The content of the named section up to its first NUL; false without one.
    bool Section(const char* wanted, std::string& content) {
        unsigned char ident[EI_NIDENT];
        if (!ReadAt(0, ident, sizeof ident) || std::memcmp(ident, ELFMAG, SELFMAG) != 0) return false;
        // Only files of this machine's byte order: the version note is ours.
        if (ident[EI_DATA] != (std::endian::native == std::endian::little ? ELFDATA2LSB : ELFDATA2MSB)) return false;
        if (ident[EI_CLASS] == ELFCLASS64) return Find<Elf64_Ehdr, Elf64_Shdr>(wanted, content);
        if (ident[EI_CLASS] == ELFCLASS32) return Find<Elf32_Ehdr, Elf32_Shdr>(wanted, content);
        return false;
    }

private:
    template <class Ehdr, class Shdr>
    bool Find(const char* wanted, std::string& content) {
        Ehdr header;
        if (!ReadAt(0, &header, sizeof header)) return false;
        if (header.e_shoff == 0 || header.e_shentsize < sizeof(Shdr)) return false;
        SECTION first;
        // Entry 0 is read ahead of the check of the whole table because the section count and the
        // name table's index may have to come from it.
        if (!SectionAt<Shdr>(header, 0, first)) return false;
        // Extended numbering keeps large counts in the first section header.
        const uint64_t count = header.e_shnum != 0 ? header.e_shnum : first.size;
        const uint64_t names = header.e_shstrndx != SHN_XINDEX ? header.e_shstrndx : first.link;
        // The cap on count also keeps count * e_shentsize below 2^32, so the product in the next
        // check cannot wrap.
        if (count == 0 || count > kMaxSections || names >= count) return false;
        // The whole table lies within the file, or the file is damaged.
        if (header.e_shoff > m_length || count * header.e_shentsize > m_length - header.e_shoff) return false;
        SECTION nameSection;
        std::string nameTable;
        if (!SectionAt<Shdr>(header, names, nameSection) || !Content(nameSection, kMaxNames, nameTable)) return false;
        // Entry 0 is the reserved null section, so the search starts at 1.
        for (uint64_t i = 1; i < count; ++i) {
            SECTION s;
            if (!SectionAt<Shdr>(header, i, s)) return false;
            // The NUL that Content adds counts in size(), so strcmp from an accepted offset stops
            // inside the table.
            if (s.name >= nameTable.size() || std::strcmp(nameTable.c_str() + s.name, wanted) != 0) continue;
            if (!Content(s, kMaxNote, content)) return false;
            content.resize(std::strlen(content.c_str()));
            return true;
        }
        return false;
    }

    template <class Shdr, class Ehdr>
    bool SectionAt(const Ehdr& header, uint64_t index, SECTION& section) {
        Shdr raw;
        // Keeps the offset sum from wrapping; the divisor is not zero because Find has refused
        // entries smaller than Shdr.
        if (index > (std::numeric_limits<uint64_t>::max() - header.e_shoff) / header.e_shentsize) return false;
        if (!ReadAt(header.e_shoff + index * header.e_shentsize, &raw, sizeof raw)) return false;
        section = SECTION{raw.sh_name, raw.sh_type, raw.sh_offset, raw.sh_size, raw.sh_link};
        return true;
    }

    // The section's bytes, a NUL added; false when they lie beyond the file
    // or exceed `limit`.
    bool Content(const SECTION& section, uint64_t limit, std::string& content) {
        // A NOBITS section takes up no bytes in the file. The limit is tested before the buffer is
        // allocated, so a damaged size cannot ask for huge memory.
        if (section.type == SHT_NOBITS || section.size > limit) return false;
        content.assign(section.size, '\0');
        if (!ReadAt(section.offset, content.data(), section.size)) return false;
        content.push_back('\0');
        return true;
    }

    bool ReadAt(uint64_t offset, void* to, uint64_t size) {
        // Subtracting avoids the overflow that offset + size could have: with length 100 and
        // offset 90, size 20 is refused because only 10 bytes remain.
        if (!m_in || offset > m_length || size > m_length - offset) return false;
        m_in.seekg(static_cast<std::streamoff>(offset));
        m_in.read(static_cast<char*>(to), static_cast<std::streamsize>(size));
        return static_cast<bool>(m_in);
    }

    std::ifstream m_in;
    uint64_t m_length = 0;
};

bool SameText(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // Folds ASCII letters only, so the result does not depend on the locale.
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

}  // namespace

std::string GetModuleFileName() {
    char path[4096];
    const ssize_t n = readlink("/proc/self/exe", path, sizeof path);
    // readlink adds no NUL and cuts a long path silently, so a completely filled buffer counts as
    // failure.
    if (n <= 0 || static_cast<std::size_t>(n) >= sizeof path) return {};
    return std::string(path, static_cast<std::size_t>(n));
}

std::string ProgramFileName(const std::string& windowsName) {
    std::string name = windowsName;
    for (char& c : name)
        if (c == '\\') c = '/';
    const std::size_t dot = name.rfind('.');
    // The dot must come after the last separator: "/QV72.EXE" becomes "/QV72", while "/a.exe/QV72"
    // stays whole.
    if (dot != std::string::npos && name.find('/', dot) == std::string::npos && SameText(name.substr(dot), ".exe"))
        name.erase(dot);
    return name;
}

bool CFileVersionInfo::Read(const std::string& path) {
    m_values.clear();
    std::string note;
    if (!ElfReader(path).Section(kNoteSection, note)) return false;
    std::size_t from = 0;
    while (from < note.size()) {
        std::size_t to = note.find('\n', from);
        if (to == std::string::npos) to = note.size();
        std::string line = note.substr(from, to - from);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::size_t eq = line.find('=');
        // The first '=' divides the line, so a value may itself contain '='. Lines without one, or
        // with an empty key, are skipped.
        if (eq != std::string::npos && eq > 0) m_values.emplace_back(line.substr(0, eq), line.substr(eq + 1));
        from = to + 1;
    }
    return !m_values.empty();
}

bool CFileVersionInfo::QueryValue(const std::string& subBlock, std::string& value) const {
    // The first matching key wins if the note repeats one; without a match value is left as it
    // was.
    for (const auto& [key, text] : m_values) {
        if (!SameText(key, subBlock)) continue;
        value = text;
        return true;
    }
    return false;
}

std::vector<std::pair<uint16_t, uint16_t>> CFileVersionInfo::GetTranslations() const {
    std::vector<std::pair<uint16_t, uint16_t>> table;
    std::string text;
    if (!QueryValue("\\VarFileInfo\\Translation", text)) return table;
    std::size_t at = 0;
    while ((at = text.find_first_not_of(' ', at)) != std::string::npos) {
        const std::size_t end = std::min(text.find(' ', at), text.size());
        const std::string entry = text.substr(at, end - at);
        at = end;
        // With exactly eight hex digits assured, stoul cannot throw and the number fits 32 bits.
        // Other entries are skipped, not treated as an error.
        if (entry.size() != 8 || entry.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) continue;
        // For "041104b0" the high half gives language 0x0411 and the low half code page 0x04b0
        // (1200).
        const unsigned long both = std::stoul(entry, nullptr, 16);
        table.emplace_back(static_cast<uint16_t>(both >> 16), static_cast<uint16_t>(both & 0xFFFF));
    }
    return table;
}

}  // namespace platform
