// The code index beside a plain map: lookups after every addition, re-keying
// and removal, through growth and the back-shifts of removals.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "dataset/CodeIndex.h"
#include "tests/support/CrowdedCodes.h"

namespace {

struct Row {
    std::string key;
};

std::string KeyOf(int round, int k) { return std::to_string(round) + "K" + std::to_string(k); }

// Three rows for each of `keys` keys, added, set and removed at random; each
// round has keys of its own and so other places in the table.
void CheckAgainstAMap(int keys, int round) {
    std::mt19937 random(round);
    std::vector<std::unique_ptr<Row>> rows;
    for (int i = 0; i < 3 * keys; ++i) rows.push_back(std::make_unique<Row>(Row{KeyOf(round, i % keys)}));
    CQVCodeIndex<Row> index(&Row::key);
    std::map<std::string, Row*> model;
    for (int step = 0; step < 2000; ++step) {
        Row* row = rows[random() % rows.size()].get();
        switch (random() % 3) {
        case 0: {
            const bool added = model.emplace(row->key, row).second;
            ASSERT_EQ(index.TryAdd(row), added);
            break;
        }
        case 1:
            index.Set(row);
            model[row->key] = row;
            break;
        case 2: {
            index.Remove(row->key, row);
            auto it = model.find(row->key);
            if (it != model.end() && it->second == row) model.erase(it);
            break;
        }
        }
        ASSERT_EQ(index.size(), model.size());
        if (keys > 20 && step % 97 != 0 && step < 1990) continue;
        for (int k = 0; k <= keys; ++k) {
            const std::string key = KeyOf(round, k);
            auto it = model.find(key);
            ASSERT_EQ(index.Find(key), it == model.end() ? nullptr : it->second) << key << " at " << step;
        }
    }
    index.clear();
    EXPECT_EQ(index.Find(KeyOf(round, 1)), nullptr);
    EXPECT_EQ(index.size(), 0u);
}

}  // namespace

TEST(CodeIndex, AgreesWithAMapThroughAddsSetsAndRemovals) {
    // Many operations on few keys, so runs of occupied slots grow long and
    // removals shift rows back across the end of small and large tables.
    for (int keys : {5, 12, 150}) {
        for (int round = 0; round < 20; ++round) {
            SCOPED_TRACE(std::to_string(keys) + " keys, round " + std::to_string(round));
            CheckAgainstAMap(keys, round);
        }
    }
}

// An index moved from (the join's new indexes replace the old ones so) is
// left empty and usable, not with a count of rows and no slots to look in.
TEST(CodeIndex, AnIndexMovedFromIsEmpty) {
    Row a{"A"}, b{"B"};
    CQVCodeIndex<Row> from(&Row::key);
    ASSERT_TRUE(from.TryAdd(&a));
    ASSERT_TRUE(from.TryAdd(&b));
    CQVCodeIndex<Row> to(std::move(from));
    EXPECT_EQ(to.size(), 2u);
    EXPECT_EQ(to.Find("B"), &b);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "moved by construction" : "moved by assignment");
        EXPECT_EQ(from.size(), 0u);  // NOLINT(bugprone-use-after-move)
        EXPECT_EQ(from.Find("A"), nullptr);
        from.Remove("A", &a);
        ASSERT_TRUE(from.TryAdd(&a));
        EXPECT_EQ(from.Find("A"), &a);
        from = std::move(to);
        EXPECT_EQ(from.Find("B"), &b);
        std::swap(from, to);
    }
}

// Codes whose unseeded hashes crowd the start of the table cost no more
// steps than any others, found or missing: placed by those hashes, each of
// these would walk past most of the rows before it.
TEST(CodeIndex, CodesChosenToCrowdTheTableTakeFewSteps) {
    constexpr std::size_t kRows = 4000;
    const std::vector<std::string> codes = qvtest::CrowdedCodes(2 * kRows, 12, 256);
    std::vector<Row> rows;
    for (std::size_t i = 0; i < kRows; ++i) rows.push_back(Row{codes[i]});
    CQVCodeIndex<Row> index(&Row::key);
    for (Row& row : rows) ASSERT_TRUE(index.TryAdd(&row));
    std::size_t found = 0, missing = 0;
    for (std::size_t i = 0; i < kRows; ++i) {
        found += index.Steps(codes[i]);
        missing += index.Steps(codes[kRows + i]);
        ASSERT_EQ(index.Find(codes[i]), &rows[i]);
        ASSERT_EQ(index.Find(codes[kRows + i]), nullptr);
    }
    // Even at three slots of four in use a found key takes 1.5 steps on
    // average and a missing one 7.5; crowded, thousands.
    EXPECT_LT(found, 3 * kRows);
    EXPECT_LT(missing, 15 * kRows);
}
