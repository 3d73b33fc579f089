#pragma once
// A keyed hash of byte strings for tables whose keys come from the data:
// SipHash-2-4 under a key drawn once per process, so that no choice of keys
// made beforehand crowds a table that places them by their hashes.
#include <cstdint>
#include <string_view>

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

}  // namespace platform
