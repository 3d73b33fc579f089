#pragma once
// Folders of this user's alone for the tests and the benchmarks: never a fixed
// shared name, which whichever user came first would own.
#include <stdlib.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace qvtest {

// Where temporary folders go: $TMPDIR, else /tmp.
inline std::filesystem::path TemporaryBase() {
    const char* tmp = std::getenv("TMPDIR");
    return tmp && *tmp ? tmp : "/tmp";
}

// A new folder "<prefix>XXXXXX" in `in`, made by mkdtemp (mode 0700); throws
// std::system_error naming the folder and the reason when it cannot be made.
inline std::filesystem::path MakeFreshFolder(const std::filesystem::path& in, const std::string& prefix) {
    const std::string pattern = (in / (prefix + "XXXXXX")).string();
    std::string made = pattern;  // mkdtemp fills in the X's even where it fails
    if (!::mkdtemp(made.data())) throw std::system_error(errno, std::generic_category(), "cannot make the folder " + pattern);
    return made;
}

// Removes `path` and all it holds, folders a test left without write or
// search permission too; whether nothing of it is left.
inline bool RemoveTree(const std::filesystem::path& path) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::remove_all(path, ec);
    if (!ec) return true;
    // Such a folder keeps what it holds from its owner until the owner gives
    // the permission back; each is opened before the walk goes into it.
    const auto open = [](const fs::path& folder) {
        std::error_code ignored;
        fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add, ignored);
    };
    if (fs::is_directory(fs::symlink_status(path, ec))) open(path);
    for (fs::recursive_directory_iterator it(path, fs::directory_options::skip_permission_denied, ec), end;
         !ec && it != end; it.increment(ec))
        if (it->symlink_status(ec).type() == fs::file_type::directory) open(it->path());
    ec.clear();
    fs::remove_all(path, ec);
    return !ec;
}

}  // namespace qvtest
