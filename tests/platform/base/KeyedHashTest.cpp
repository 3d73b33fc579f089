// The keyed hash of the code index and of the containers keyed by texts:
// SipHash-2-4 as its authors publish it, and texts chosen against the
// unseeded hash spread over the buckets.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "platform/base/KeyedHash.h"
#include "tests/support/CrowdedCodes.h"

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
    EXPECT_EQ(platform::SipHash24(key, std::string_view()), 0x726fdb47dd0e0e31ULL);  // null: the empty text
}

// Texts that all share one bucket under the unseeded hash are few to a
// bucket in the keyed containers, which find them by any form of text.
TEST(KeyedHash, TextsSharingOneUnseededHashSpreadOverTheBuckets) {
    const std::vector<std::string> texts = qvtest::CollidingTexts(3000);
    const std::unordered_set<std::string> unseeded(texts.begin(), texts.end());
    ASSERT_EQ(platform::LongestBucket(unseeded), texts.size());

    platform::KeyedTextSet set;
    platform::KeyedTextMap<std::size_t> map;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        ASSERT_TRUE(set.insert(texts[i]).second);
        map[texts[i]] = i;
    }
    EXPECT_LT(platform::LongestBucket(set), 16u);
    EXPECT_LT(platform::LongestBucket(map), 16u);
    const std::string_view some = texts[1234];
    EXPECT_TRUE(set.contains(some));
    EXPECT_EQ(map.find(some)->second, 1234u);
    EXPECT_FALSE(set.contains(some.substr(1)));
    EXPECT_EQ(map.count("not among them"), 0u);
}
