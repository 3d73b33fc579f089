// Work in order over the cores: results taken up in index order within the
// window, and the failure of the sequential loop.
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/Parallel.h"

namespace {

// Puts the process-wide thread count back when a test leaves its scope, including the early return
// of a failed ASSERT, so that the counts set in the loops don't reach other tests.
struct ThreadCountGuard {
    int32_t saved = qvparallel::ThreadCount();
    ~ThreadCountGuard() { qvparallel::SetThreadCount(saved); }
};

TEST(ParallelInOrder, ConsumesEveryIndexOnceInOrderWithinTheWindow) {
    ThreadCountGuard guard;
    for (int32_t threads : {1, 3, 8}) {
        for (int64_t window : {1, 2, 5, 64}) {
            qvparallel::SetThreadCount(threads);
            const int64_t count = 500;
            std::vector<int64_t> slots(static_cast<std::size_t>(window), -1);
            std::vector<int64_t> order;
            std::atomic<int64_t> consumed{0};
            std::atomic<bool> outside{false};
            qvparallel::ForEachIndexInOrder(
                count, window, [] { return 0; },
                [&](int&, int64_t i) {
                    // Index i shares its slot with i - window, so it may be made only once that
                    // one is consumed. With window 5 and 10 consumed, index 14 may run, but 15
                    // would overwrite slot 0, which still holds index 10.
                    if (i >= consumed.load() + window) outside = true;
                    slots[static_cast<std::size_t>(i % window)] = i * 3;
                },
                [&](int64_t i) {
                    order.push_back(slots[static_cast<std::size_t>(i % window)] / 3);
                    // Raised only after the slot has been read, so the body's check counts only
                    // the slots that are really free again.
                    consumed = i + 1;
                });
            ASSERT_EQ(order.size(), static_cast<std::size_t>(count)) << threads << " " << window;
            for (int64_t i = 0; i < count; ++i) ASSERT_EQ(order[static_cast<std::size_t>(i)], i);
            EXPECT_FALSE(outside) << "a slot made over before it was taken up";
        }
    }
}

TEST(ParallelInOrder, TheFirstFailureInIndexOrderLeavesAndNothingAfterItIsConsumed) {
    ThreadCountGuard guard;
    struct Case {
        std::vector<int64_t> bodyFails;
        int64_t consumeFails;
        const char* leaves;
        std::size_t consumed;
    };
    // Consumption stops at the failing index, so the expected count equals that index. With bodies
    // 80 and 37 failing, 37 comes first in index order whichever thread fails first, and indexes 0
    // to 36 are consumed. A body at 80 gives way to a consumer that fails at 60.
    const Case cases[] = {
        {{80, 37}, -1, "body 37", 37},
        {{80}, 60, "consume 60", 60},
        {{37}, 60, "body 37", 37},
    };
    for (int32_t threads : {1, 6}) {
        qvparallel::SetThreadCount(threads);
        for (const Case& c : cases) {
            std::vector<int64_t> consumed;
            std::string left;
            try {
                qvparallel::ForEachIndexInOrder(
                    200, 8, [] { return 0; },
                    [&](int&, int64_t i) {
                        for (int64_t f : c.bodyFails)
                            if (i == f) throw std::runtime_error("body " + std::to_string(i));
                    },
                    [&](int64_t i) {
                        if (i == c.consumeFails) throw std::runtime_error("consume " + std::to_string(i));
                        consumed.push_back(i);
                    });
            } catch (const std::runtime_error& e) {
                left = e.what();
            }
            EXPECT_EQ(left, c.leaves) << threads;
            EXPECT_EQ(consumed.size(), c.consumed) << threads << " " << left;
        }
    }
}

}  // namespace
