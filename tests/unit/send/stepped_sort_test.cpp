// The sort in steps against the standard stable sort: ties, runs and merges of every length
// and steps that end anywhere, inside a merge included.
#include "client/sending/stepped_sort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace pellora {
namespace {

// An item sorted by its key alone; the tag tells equal keys apart.
using Item = std::pair<int, int>;
struct ByKey {
    bool operator()(const Item& a, const Item& b) const { return a.first < b.first; }
};

std::vector<Item> Tagged(const std::vector<int>& keys) {
    std::vector<Item> items;
    for (const int key : keys) items.emplace_back(key, static_cast<int>(items.size()));
    return items;
}

TEST(SteppedSort, GivesTheStableOrderWhereverItsStepsEnd) {
    std::mt19937 random(7);
    std::vector<int> shuffled(37);
    for (int& key : shuffled) key = static_cast<int>(random() % 6);  // many ties
    std::vector<int> wide(1000);
    for (int& key : wide) key = static_cast<int>(random() % 1000);
    const struct {
        const char* name;
        std::vector<int> keys;
    } inputs[] = {
        {"empty", {}},
        {"one", {5}},
        {"two equal", {3, 3}},
        {"two reversed", {4, 1}},
        {"all equal", std::vector<int>(13, 2)},
        {"descending with ties", {9, 9, 8, 7, 7, 7, 5, 3, 3, 1, 0, 0}},
        {"ascending", {0, 1, 2, 3, 4, 5, 6, 7, 8}},
        {"ties across runs", {1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1}},
        {"shuffled, few keys", shuffled},
        {"shuffled, many keys", wide},
    };
    for (const auto& input : inputs) {
        std::vector<Item> want = Tagged(input.keys);
        std::stable_sort(want.begin(), want.end(), ByKey{});
        // Runs of one item merge every pair; runs not dividing the length leave a short one.
        for (const std::size_t run :
             {std::size_t{1}, std::size_t{3}, std::size_t{4}, SteppedSort<Item, ByKey>::kRun}) {
            for (const std::size_t budget : {std::size_t{1}, std::size_t{2}, std::size_t{5},
                                             std::size_t{64}, static_cast<std::size_t>(-1)}) {
                SCOPED_TRACE(std::string(input.name) + ", runs of " + std::to_string(run) +
                             ", steps of " + std::to_string(budget));
                std::vector<Item> items = Tagged(input.keys);
                SteppedSort<Item, ByKey> sort(items, ByKey{}, run);
                int steps = 0;
                for (std::size_t work = budget; !sort.Step(work); work = budget) {
                    ASSERT_LT(++steps, 100000) << "the sort does not end";
                    EXPECT_EQ(work, 0u) << "a step ended before its work was done";
                }
                EXPECT_TRUE(sort.Done());
                EXPECT_EQ(items, want);
                // Steps of one item end inside the merges whenever there is more than one run.
                if (budget == 1 && input.keys.size() > run) {
                    EXPECT_GT(steps, static_cast<int>(input.keys.size()));
                }
            }
        }
    }
}

TEST(SteppedSort, SortsUniqueKeysAsTheStandardSortDoes) {
    std::mt19937_64 random(11);
    std::vector<std::uint64_t> shuffled(50'000);
    for (std::size_t i = 0; i < shuffled.size(); ++i) shuffled[i] = (random() << 20) | i;
    std::vector<std::uint64_t> want = shuffled;
    std::sort(want.begin(), want.end());
    for (const std::size_t run : {std::size_t{1000}, SteppedSort<std::uint64_t>::kRun}) {
        for (const bool unique : {false, true}) {
            SCOPED_TRACE("runs of " + std::to_string(run) + (unique ? ", unique" : ""));
            std::vector<std::uint64_t> keys = shuffled;
            SteppedSort<std::uint64_t> sort(keys, {}, run, unique);
            std::size_t work = 1000;
            while (!sort.Step(work)) work = 1000;
            EXPECT_TRUE(keys == want);
        }
    }
}

}  // namespace
}  // namespace pellora
