// The keyed hash of the code index: SipHash-2-4 as its authors publish it.
#include <gtest/gtest.h>

#include <string>

#include "platform/base/KeyedHash.h"

// The reference vectors: key 00 01 .. 0f, messages 00 01 .. of each length,
// through the tail of a short message, one whole block and several.
TEST(KeyedHash, SipHash24GivesTheReferenceVectors) {
    const platform::HashKey key{0x0706050403020100ULL, 0x0f0e0d0c0b0a0908ULL};
    std::string message;
    for (int i = 0; i < 64; ++i) message += static_cast<char>(i);
    const struct {
        std::size_t length;
        uint64_t hash;
    } cases[] = {{0, 0x726fdb47dd0e0e31ULL},
                 {7, 0xab0200f58b01d137ULL},
                 {8, 0x93f5f5799a932462ULL},
                 {15, 0xa129ca6149be45e5ULL},
                 {63, 0x958a324ceb064572ULL}};
    for (const auto& c : cases)
        EXPECT_EQ(platform::SipHash24(key, std::string_view(message).substr(0, c.length)), c.hash) << c.length;
}
