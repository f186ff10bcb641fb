/*
 * Checks that shuffling keeps the elements, whether the source is a vector that gets emptied or an
 * array that stays as it was. As the order is random, the tests compare contents as permutations
 * and never expect a particular order.
 */
#include "src/timing/shuffle.h"
#include <algorithm>
#include <array>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <vector>

namespace Utils = orrery::Utils;

namespace {

TEST(Shuffle, AListComesBackPermutedAndTheInputIsLeftEmpty) {
    std::vector<int> list;
    for (int i = 0; i < 50; ++i) list.push_back(i);
    // Copied beforehand because shuffle() empties the list, leaving nothing to compare with.
    const std::vector<int> original = list;
    std::vector<int> shuffled = Utils::shuffle(list);
    EXPECT_TRUE(list.empty());
    EXPECT_TRUE(std::is_permutation(shuffled.begin(), shuffled.end(), original.begin(), original.end()));
}

TEST(Shuffle, AnArrayIsCopiedAndLeftUnchanged) {
    const std::array<std::string, 4> array{"a", "b", "c", "d"};
    std::vector<std::string> shuffled = Utils::shuffle(array);
    // The extra parentheses keep the macro from splitting its arguments at the commas inside the
    // braces.
    EXPECT_EQ(array, (std::array<std::string, 4>{"a", "b", "c", "d"}));
    EXPECT_TRUE(std::is_permutation(shuffled.begin(), shuffled.end(), array.begin(), array.end()));

    const int plain[] = {1, 2, 3, 4, 5};
    std::vector<int> fromPlain = Utils::shuffle(plain);
    EXPECT_EQ(plain[0], 1);
    EXPECT_EQ(plain[4], 5);
    EXPECT_TRUE(std::is_permutation(fromPlain.begin(), fromPlain.end(), std::begin(plain), std::end(plain)));
}

TEST(Shuffle, EveryOrderTurnsUpAndTheGeneratorIsShared) {
    EXPECT_EQ(&Utils::random(), &Utils::random());
    std::vector<std::vector<int>> seen;
    // Stops as soon as all six orders were seen. If the orders are equally likely, the chance of
    // missing one in 600 rounds is negligible.
    for (int i = 0; i < 600 && seen.size() < 6; ++i) {
        std::vector<int> list{1, 2, 3};
        auto order = Utils::shuffle(list);
        if (std::find(seen.begin(), seen.end(), order) == seen.end()) seen.push_back(order);
    }
    EXPECT_EQ(seen.size(), 6u) << "all six orders of three elements";
}

}  // namespace
