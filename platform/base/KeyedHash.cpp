// SipHash-2-4 and the process's hash key.
#include "platform/base/KeyedHash.h"

#include <sys/random.h>

#include <bit>
#include <cerrno>
#include <cstddef>
#include <cstring>

namespace platform {

namespace {

constexpr uint64_t Rotl(uint64_t x, int bits) { return (x << bits) | (x >> (64 - bits)); }

struct SipState {
    uint64_t v0, v1, v2, v3;

    void Round() {
        v0 += v1;
        v1 = Rotl(v1, 13);
        v1 ^= v0;
        v0 = Rotl(v0, 32);
        v2 += v3;
        v3 = Rotl(v3, 16);
        v3 ^= v2;
        v0 += v3;
        v3 = Rotl(v3, 21);
        v3 ^= v0;
        v2 += v1;
        v1 = Rotl(v1, 17);
        v1 ^= v2;
        v2 = Rotl(v2, 32);
    }
    void Absorb(uint64_t m) {
        v3 ^= m;
        Round();
        Round();
        v0 ^= m;
    }
};

// Up to eight bytes as a little-endian number, whatever the machine's order:
// one load here, where a shift per byte took the hash twice as long. (The
// empty text of a null view copies nothing.)
uint64_t Load64(const unsigned char* p, std::size_t count) {
    uint64_t m = 0;
    if (count != 0) std::memcpy(&m, p, count);
    if constexpr (std::endian::native == std::endian::big) m = __builtin_bswap64(m);
    return m;
}

HashKey DrawKey() {
    uint64_t words[2] = {};
    auto* out = reinterpret_cast<unsigned char*>(words);
    // Without a random source the key stays fixed: tables still work, only
    // their order can be foreseen.
    for (std::size_t got = 0; got < sizeof words;) {
        const ssize_t n = ::getrandom(out + got, sizeof words - got, 0);
        if (n > 0) got += static_cast<std::size_t>(n);
        else if (n < 0 && errno != EINTR) break;
    }
    return HashKey{words[0], words[1]};
}

}  // namespace

uint64_t SipHash24(const HashKey& key, std::string_view bytes) {
    SipState s{0x736f6d6570736575ULL ^ key.k0, 0x646f72616e646f6dULL ^ key.k1, 0x6c7967656e657261ULL ^ key.k0,
               0x7465646279746573ULL ^ key.k1};
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t whole = bytes.size() & ~std::size_t{7};
    for (std::size_t i = 0; i < whole; i += 8) s.Absorb(Load64(p + i, 8));
    s.Absorb(Load64(p + whole, bytes.size() - whole) | static_cast<uint64_t>(bytes.size()) << 56);
    s.v2 ^= 0xff;
    for (int i = 0; i < 4; ++i) s.Round();
    return s.v0 ^ s.v1 ^ s.v2 ^ s.v3;
}

const HashKey& ProcessHashKey() {
    static const HashKey key = DrawKey();
    return key;
}

}  // namespace platform
