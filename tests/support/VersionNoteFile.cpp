// A minimal ELF file: header, the note, the section names, then three
// section headers (none, the note, the names).
#include "tests/support/VersionNoteFile.h"

#include <elf.h>

#include <cstring>
#include <fstream>

namespace qvtest {

std::string VersionNote(const std::string& block, const std::string& productVersion, const std::string& fileVersion) {
    return "\\VarFileInfo\\Translation=" + block + "\n\\StringFileInfo\\" + block + "\\ProductVersion=" +
           productVersion + "\n\\StringFileInfo\\" + block + "\\FileVersion=" + fileVersion + "\n";
}

void WriteVersionNoteFile(const std::filesystem::path& path, const std::string& note, const std::string& section) {
    const std::string data = note + '\0';
    // The table starts with a zero byte, so offset 0 is the empty name that the first, unused
    // section header refers to.
    const std::string names = '\0' + section + '\0' + ".shstrtab" + '\0';
    Elf64_Ehdr header{};
    std::memcpy(header.e_ident, ELFMAG, SELFMAG);
    header.e_ident[EI_CLASS] = ELFCLASS64;
    header.e_ident[EI_DATA] = ELFDATA2LSB;
    header.e_ident[EI_VERSION] = EV_CURRENT;
    header.e_type = ET_EXEC;
    header.e_machine = EM_X86_64;
    header.e_version = EV_CURRENT;
    header.e_ehsize = sizeof header;
    header.e_shentsize = sizeof(Elf64_Shdr);
    header.e_shnum = 3;
    // This index must match the place of the names in the sections array below.
    header.e_shstrndx = 2;
    const uint64_t dataAt = sizeof header;
    const uint64_t namesAt = dataAt + data.size();
    // The section headers start at the next multiple of 8: an end at 101 gives 104, an end at 104
    // stays.
    header.e_shoff = (namesAt + names.size() + 7) / 8 * 8;

    Elf64_Shdr sections[3]{};
    sections[1].sh_name = 1;
    sections[1].sh_type = SHT_PROGBITS;
    sections[1].sh_flags = SHF_ALLOC;
    sections[1].sh_offset = dataAt;
    sections[1].sh_size = data.size();
    // The name's offset skips the leading zero, the section's name and its closing zero: for
    // ".qvversion", 10 characters long, it is 12.
    sections[2].sh_name = static_cast<Elf64_Word>(2 + section.size());
    sections[2].sh_type = SHT_STRTAB;
    sections[2].sh_offset = namesAt;
    sections[2].sh_size = names.size();

    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(&header), sizeof header);
    // The zero bytes fill the gap up to e_shoff. The order of the writes must follow the offsets
    // set above, as nothing seeks.
    out << data << names << std::string(header.e_shoff - namesAt - names.size(), '\0');
    out.write(reinterpret_cast<const char*>(sections), sizeof sections);
}

}  // namespace qvtest
