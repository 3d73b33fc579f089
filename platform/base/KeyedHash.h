#pragma once
// A keyed hash of byte strings for tables whose keys come from the data:
// SipHash-2-4 under a key drawn once per process, so that no choice of keys
// made beforehand crowds a table that places them by their hashes.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace platform {

struct HashKey {
    uint64_t k0 = 0;
    uint64_t k1 = 0;
};

// SipHash-2-4 of `bytes` under `key`.
uint64_t SipHash24(const HashKey& key, std::string_view bytes);

// This process's key, drawn from the system's random source on first use.
const HashKey& ProcessHashKey();

// SipHash-2-4 of `bytes` under this process's key.
inline uint64_t KeyedHash(std::string_view bytes) { return SipHash24(ProcessHashKey(), bytes); }

// The hasher of every hash container keyed by texts from the data or a user
// (names, codes, list keys), in place of the standard library's unseeded
// one, whose steps can be undone to make any number of texts share a bucket.
// Transparent: a std::string_view or a literal is looked up without a copy.
// Not noexcept, so that the containers keep each key's hash beside it and
// growing never hashes a key again.
struct KeyedTextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return static_cast<std::size_t>(KeyedHash(text)); }
};

template <class Value>
using KeyedTextMap = std::unordered_map<std::string, Value, KeyedTextHash, std::equal_to<>>;
using KeyedTextSet = std::unordered_set<std::string, KeyedTextHash, std::equal_to<>>;

// The most keys of a hash container that share one of its buckets: the
// longest walk an insert or a lookup there makes.
template <class Container>
std::size_t LongestBucket(const Container& container) {
    std::size_t longest = 0;
    for (std::size_t b = 0; b < container.bucket_count(); ++b) longest = std::max(longest, container.bucket_size(b));
    return longest;
}

}  // namespace platform
