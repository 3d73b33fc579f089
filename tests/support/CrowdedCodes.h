#pragma once
// Keys chosen against the standard library's unseeded string hash, for the
// tests and the benchmarks of the tables that hold keys from the data.
//
// Crowded codes: the hash of each, folded to 32 bits, lies in the lowest
// 1/`spread` of its range, so that a table placing keys by the high bits of
// that hash puts them all near its start.
//
// Colliding texts: all share one hash, so that a hash set under that hash
// keeps them all in one bucket and walks every one of them on each insert.
#include <cstdint>
#include <cstdio>
#include <cstring>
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

// The first `count` texts of 16 printable ASCII characters (no space) whose
// hashes are all the same. The hash is libstdc++'s (MurmurHash64A under a
// fixed seed) and each of its steps can be undone: any first eight
// characters are followed by the eight bytes that bring its state to the
// chosen one, kept when they are printable (one try in about 3,000). Throws
// where the library hashes otherwise.
inline std::vector<std::string> CollidingTexts(std::size_t count) {
    constexpr uint64_t kMul = 0xc6a4a7935bd1e995ULL, kSeed = 0xc70f6907ULL, kOnes = 0x0101010101010101ULL;
    constexpr uint64_t kMulInverse = [] {
        uint64_t x = kMul;  // Newton's steps, each doubling the correct low bits
        for (int i = 0; i < 6; ++i) x *= 2 - kMul * x;
        return x;
    }();
    static_assert(kMul * kMulInverse == 1);
    constexpr auto shiftMix = [](uint64_t v) { return v ^ (v >> 47); };  // its own inverse
    constexpr auto load = [](const char* bytes) {
        uint64_t word = 0;
        for (int i = 7; i >= 0; --i) word = word << 8 | static_cast<unsigned char>(bytes[i]);
        return word;
    };
    constexpr std::size_t kLength = 16;
    const uint64_t start = kSeed ^ (kLength * kMul);
    constexpr uint64_t kLast = 0x5152535455565758ULL * kMulInverse;  // the state before the final mix
    std::vector<std::string> texts;
    texts.reserve(count);
    char text[kLength];
    std::memset(text, '!', 8);
    while (texts.size() < count) {
        for (int i = 0; i < 8 && ++text[i] > '~'; ++i) text[i] = '!';
        const uint64_t state = (start ^ (shiftMix(load(text) * kMul) * kMul)) * kMul;
        const uint64_t second = shiftMix((kLast ^ state) * kMulInverse) * kMulInverse;
        // Every byte from '!' to '~': none below, none above.
        const uint64_t below = (second - kOnes * '!') & ~second, above = (second + kOnes * (127 - '~')) | second;
        if ((below | above) & kOnes * 0x80) continue;
        for (int i = 0; i < 8; ++i) text[8 + i] = static_cast<char>(second >> (8 * i));
        texts.emplace_back(text, kLength);
    }
    const std::size_t hash = std::hash<std::string_view>{}(texts.empty() ? std::string_view() : texts.front());
    for (const std::string& t : texts)
        if (std::hash<std::string_view>{}(t) != hash)
            throw std::logic_error("the standard library's string hash is not the one these texts are chosen against");
    return texts;
}

}  // namespace qvtest
