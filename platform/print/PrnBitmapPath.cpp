// Confines bitmap names to the bitmap folder.
#include "platform/print/PrnBitmapPath.h"

#include <algorithm>
#include <system_error>

namespace fs = std::filesystem;

fs::path PrnResolveBitmapFile(const std::string& folder, const std::string& name) {
    if (folder.empty() || name.empty()) return {};
    std::string n = name;
    std::replace(n.begin(), n.end(), '\\', '/');
    if (n[0] == '/' || (n.size() > 1 && n[1] == ':')) return {};
    fs::path rel(n);
    for (const auto& part : rel)
        if (part == "..") return {};
    std::error_code ec;
    fs::path base = fs::canonical(folder, ec);
    if (ec) return {};
    fs::path file = fs::canonical(base / rel, ec);
    if (ec || !fs::is_regular_file(file, ec)) return {};
    // The canonical file must still lie below the canonical folder.
    auto b = base.begin(), f = file.begin();
    for (; b != base.end(); ++b, ++f)
        if (f == file.end() || *b != *f) return {};
    return file;
}
