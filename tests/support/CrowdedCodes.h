#pragma once
// Codes chosen against the standard library's unseeded string hash: the
// hash of each, folded to 32 bits, lies in the lowest 1/`spread` of its
// range, so that a table placing keys by the high bits of that hash puts them
// all near its start. The tests and the benchmarks of the code index use them.
#include <cstdint>
#include <cstdio>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace qvtest {

// The first `count` such codes of `width` decimal digits, in ascending order.
inline std::vector<std::string> CrowdedCodes(std::size_t count, int width, uint32_t spread) {
    std::vector<std::string> codes;
    codes.reserve(count);
    char text[32];
    for (unsigned long long n = 1; codes.size() < count; ++n) {
        const int length = std::snprintf(text, sizeof text, "%0*llu", width, n);
        if (length != width) throw std::length_error("too few crowded codes of " + std::to_string(width) + " digits");
        const std::string_view code(text, static_cast<std::size_t>(length));
        const uint64_t hash = std::hash<std::string_view>{}(code);
        if (static_cast<uint32_t>(hash ^ (hash >> 32)) < UINT32_MAX / spread) codes.emplace_back(code);
    }
    return codes;
}

}  // namespace qvtest
