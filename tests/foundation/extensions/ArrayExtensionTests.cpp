/*
 * Checks helpers for random picks, comparison, filling, shuffling and adding without duplicates,
 * on vectors and on the two-dimensional Array2D. The random helpers draw from the shared
 * engine::Random, which SetUp seeds so that runs repeat. RemoveAt and Diff leave their input alone
 * and return a new list, while EnsureLength, InitWith, FillWith, Shuffle and the exclusive adds
 * change the container they are given, so later checks in a test build on earlier calls.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/base/Random.h"
#include "engine/core/GameObject.h"
#include "engine/core/HeadlessRunner.h"
#include "foundation/extensions/ArrayExtension.h"

namespace {

using ::testing::ElementsAre;
using ::testing::UnorderedElementsAre;

class ArrayExtensionTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Random::Shared().InitState(1234); }
};

TEST_F(ArrayExtensionTest, RandomPicksOfZeroOneAndTooMany) {
    const std::vector<int> list{1, 2, 3, 4};
    EXPECT_EQ(ArrayExtension::RandomObjects(list, 0).size(), 1u);  // clamped up to one
    EXPECT_EQ(ArrayExtension::RandomObjects(list, 1).size(), 1u);
    EXPECT_THAT(ArrayExtension::RandomObjects(list, 99), UnorderedElementsAre(1, 2, 3, 4));
    const auto two = ArrayExtension::RandomObjects(list, 2);
    ASSERT_EQ(two.size(), 2u);
    // Comparing values works because this list has no duplicates; a list with equal values at two
    // positions could give equal picks.
    EXPECT_NE(two[0], two[1]);  // distinct positions
    EXPECT_TRUE(ArrayExtension::RandomObjects(std::vector<int>{}, 3).empty());

    EXPECT_EQ(ArrayExtension::RandomObject(std::vector<std::string>{}), "");
    std::vector<bool> seen(4, false);
    // With even odds, the chance that 200 draws miss a given one of four values is 0.75^200, about
    // 1e-25.
    for (int i = 0; i < 200; ++i)
        seen[static_cast<std::size_t>(ArrayExtension::RandomObject(list) - 1)] = true;
    EXPECT_THAT(seen, ElementsAre(true, true, true, true));  // every index is reachable, the last included
}

TEST_F(ArrayExtensionTest, FirstAndLastFallBackToTheDefault) {
    EXPECT_EQ(ArrayExtension::FirstObject(std::vector<int>{7, 8}), 7);
    EXPECT_EQ(ArrayExtension::LastObject(std::vector<int>{7, 8}), 8);
    EXPECT_EQ(ArrayExtension::FirstObject(std::vector<int>{}), 0);
    EXPECT_EQ(ArrayExtension::LastObject(std::vector<std::string>{}), "");
}

TEST_F(ArrayExtensionTest, RemoveAtDiffAndEnsureLength) {
    const std::vector<int> source{1, 2, 3};
    EXPECT_THAT(ArrayExtension::RemoveAt(source, 1), ElementsAre(1, 3));
    // An index outside the list, such as -1 or 3 here, gives an unchanged list instead of an
    // error.
    EXPECT_THAT(ArrayExtension::RemoveAt(source, -1), ElementsAre(1, 2, 3));
    EXPECT_THAT(ArrayExtension::RemoveAt(source, 3), ElementsAre(1, 2, 3));
    // Diff keeps what only one side holds, the first list's elements first, repeats included: 3 is
    // in both and drops out, while 2, 2 and 4, 4 stay.
    EXPECT_THAT(ArrayExtension::Diff(std::vector<int>{1, 2, 2, 3}, std::vector<int>{3, 4, 4}),
                ElementsAre(1, 2, 2, 4, 4));

    std::vector<int> array{5, 6};
    // Comparing addresses shows that the call returns the very vector it was given, not a copy.
    EXPECT_EQ(&ArrayExtension::EnsureLength(array, 2), &array);
    EXPECT_THAT(array, ElementsAre(5, 6));
    // The third argument turns the length into a minimum. Without it the length must match
    // exactly, which is why the last call below cuts three elements down to one.
    ArrayExtension::EnsureLength(array, 1, true);  // at least one: kept
    EXPECT_THAT(array, ElementsAre(5, 6));
    ArrayExtension::EnsureLength(array, 3, true);  // too short: new default elements, nothing copied
    EXPECT_THAT(array, ElementsAre(0, 0, 0));
    ArrayExtension::EnsureLength(array, 1);
    EXPECT_THAT(array, ElementsAre(0));
}

TEST_F(ArrayExtensionTest, EngineObjectArraysCompareLiveSlotsOnly) {
    engine::HeadlessRunner runner;
    engine::Ref<engine::GameObject> a(engine::GameObject::Create("a"));
    engine::Ref<engine::GameObject> b(engine::GameObject::Create("b"));
    engine::Ref<engine::GameObject> gone(engine::GameObject::Create("gone"));
    engine::DestroyImmediate(gone.Get());
    using Refs = std::vector<engine::Ref<engine::GameObject>>;
    // Slot by slot, a matches a, while the destroyed object and the null are passed over although
    // second has a live b in both places.
    const Refs first{a, gone, nullptr};
    const Refs second{a, b, b};
    EXPECT_TRUE(ArrayExtension::ArrayEqual(&first, &second));  // empty and destroyed slots are skipped
    // The one slot that is live on both sides now holds a against b, which is enough to make the
    // arrays differ.
    const Refs swapped{b, b, b};
    EXPECT_FALSE(ArrayExtension::ArrayEqual(&first, &swapped));
    // The only slot of this list matches, so the difference comes from the length alone.
    const Refs shorter{a};
    EXPECT_FALSE(ArrayExtension::ArrayEqual(&first, &shorter));
    // The element type is spelled out because the compiler cannot deduce it from nullptr.
    EXPECT_FALSE(ArrayExtension::ArrayEqual<engine::Ref<engine::GameObject>>(nullptr, &second));

    EXPECT_TRUE(ArrayExtension::ArrayContains(&second, b));
    EXPECT_FALSE(ArrayExtension::ArrayContains(&first, b));
    EXPECT_FALSE(ArrayExtension::ArrayContains(&first, gone));  // a destroyed value counts as missing
    EXPECT_FALSE(ArrayExtension::ArrayContains<engine::Ref<engine::GameObject>>(nullptr, a));
}

TEST_F(ArrayExtensionTest, InitWithAndFillWithTakeProducersIndexProducersOrValues) {
    std::vector<int> list{9, 9, 9, 9};
    int calls = 0;
    // The form of the second argument decides the filling: a function without parameters is called
    // once per element, one taking an int gets the index, and a plain value is repeated. The count
    // sets the new length, so the list goes from 4 elements to 3, then 2, then 3.
    EXPECT_THAT(ArrayExtension::InitWith(
                    list, [&] { return ++calls; }, 3),
                ElementsAre(1, 2, 3));
    EXPECT_THAT(ArrayExtension::InitWith(
                    list, [](int i) { return i * 10; }, 2),
                ElementsAre(0, 10));
    EXPECT_THAT(ArrayExtension::InitWith(list, 7, 3), ElementsAre(7, 7, 7));
    // FillWith takes no count and keeps the length of 3 left by the call before it.
    EXPECT_THAT(ArrayExtension::FillWith(list, [](int i) { return -i; }), ElementsAre(0, -1, -2));

    Array2D<std::string> grid(2, 3);
    std::vector<std::string> order;
    ArrayExtension::FillWith(grid, [&](int first, int second) {
        order.push_back(std::to_string(first) + std::to_string(second));
        return order.back();
    });
    // The second index is the outer loop.
    EXPECT_THAT(order, ElementsAre("00", "10", "01", "11", "02", "12"));
    EXPECT_EQ(grid(1, 2), "12");
    ArrayExtension::FillWith(grid, std::string("x"));
    EXPECT_EQ(grid, [] {
        Array2D<std::string> xs(2, 3);
        for (int s = 0; s < 3; ++s)
            for (int f = 0; f < 2; ++f) xs(f, s) = "x";
        return xs;
    }());
}

TEST_F(ArrayExtensionTest, ShuffleDrawsNothingForShortListsAndPermutesLongerOnes) {
    // The generator's state is compared because a list of zero or one elements looks the same
    // after a shuffle whether or not a number was drawn. A needless draw would shift the random
    // results that follow.
    for (std::vector<int> list : {std::vector<int>{}, std::vector<int>{5}}) {
        const auto before = engine::Random::Shared().GetState();
        ArrayExtension::Shuffle(list);
        const auto after = engine::Random::Shared().GetState();
        EXPECT_EQ(before.s0, after.s0);
        EXPECT_EQ(before.s3, after.s3);
    }
    std::vector<int> list{1, 2, 3, 4, 5, 6, 7, 8};
    bool moved = false;
    // A fair shuffle returns the original order once in 8! = 40320 times, so up to five tries are
    // allowed before the test fails.
    for (int i = 0; i < 5 && !moved; ++i) {
        ArrayExtension::Shuffle(list);
        moved = list != std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8};
    }
    EXPECT_TRUE(moved);
    std::sort(list.begin(), list.end());
    EXPECT_THAT(list, ElementsAre(1, 2, 3, 4, 5, 6, 7, 8));
}

TEST_F(ArrayExtensionTest, ExclusiveAddsAndInsertsKeepElementsUnique) {
    std::vector<int> list{1, 2, 3};
    EXPECT_FALSE(ArrayExtension::AddExclusive(list, 2));
    EXPECT_TRUE(ArrayExtension::AddExclusive(list, 4));
    // The 4 is already in the list and the second 5 repeats the first, so each element is checked
    // against the list as it grows.
    ArrayExtension::AddRangeExclusive(list, std::vector<int>{4, 5, 5});
    EXPECT_THAT(list, ElementsAre(1, 2, 3, 4, 5));

    std::vector<int> three{1, 2, 3};
    EXPECT_TRUE(ArrayExtension::InsertExclusive(three, 99, 9));  // clamped: appended
    EXPECT_TRUE(ArrayExtension::InsertExclusive(three, -5, 0));  // clamped: first
    // The list is now {0, 1, 2, 3, 9}, so index 2 places the 7 in front of the 2.
    EXPECT_TRUE(ArrayExtension::InsertExclusive(three, 2, 7));
    EXPECT_FALSE(ArrayExtension::InsertExclusive(three, 0, 7));
    EXPECT_THAT(three, ElementsAre(0, 1, 7, 2, 3, 9));
}

TEST_F(ArrayExtensionTest, ForEachStopsAfterTheFirstTrue) {
    std::vector<int> list{1, 2, 3, 4};
    std::vector<int> visited;
    // Returning true means stop: 2 is still visited, and the walk ends before 3.
    ArrayExtension::ForEach(list, [&](int& e) {
        visited.push_back(e);
        return e == 2;
    });
    EXPECT_THAT(visited, ElementsAre(1, 2));
    ArrayExtension::ForEach(list, nullptr);  // no function: nothing happens
}

}  // namespace
