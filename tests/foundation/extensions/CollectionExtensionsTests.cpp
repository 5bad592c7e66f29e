/*
 * Checks helpers that let a vector act as a queue, give a hash set bulk adds and access by
 * position, and append ranges to a linked list. IsNullOrEmpty takes a null pointer as well as a
 * container, and First, Last and ItemAtIndexLinear answer missing input with a default value.
 * Dequeue and Peek differ: on an empty list they throw.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <list>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/base/Exceptions.h"
#include "foundation/extensions/HashSetExtensions.h"
#include "foundation/extensions/LinkedListExtensions.h"
#include "foundation/extensions/ListExtensions.h"

namespace {

using ::testing::ElementsAre;

TEST(ListExtensionsTest, AListWorksAsAQueueAndEmptyListsGiveDefaults) {
    std::vector<std::string> queue;
    ListExtensions::Enqueue(queue, std::string("a"));
    ListExtensions::Enqueue(queue, std::string("b"));
    // Peek leaves the front element in place, so the Dequeue after it returns the same text and
    // then removes it.
    EXPECT_EQ(ListExtensions::Peek(queue), "a");
    EXPECT_EQ(ListExtensions::Dequeue(queue), "a");
    EXPECT_EQ(ListExtensions::First(queue), "b");
    EXPECT_EQ(ListExtensions::Last(queue), "b");
    EXPECT_EQ(ListExtensions::Dequeue(queue), "b");
    EXPECT_THROW(ListExtensions::Dequeue(queue), engine::ArgumentOutOfRangeException);
    EXPECT_THROW(ListExtensions::Peek(queue), engine::ArgumentOutOfRangeException);
    EXPECT_TRUE(ListExtensions::IsNullOrEmpty(queue));
    EXPECT_TRUE(ListExtensions::IsNullOrEmpty<int>(nullptr));
    EXPECT_EQ(ListExtensions::First<int>(nullptr), 0);
    EXPECT_EQ(ListExtensions::Last(std::vector<int>{}), 0);
}

TEST(HashSetExtensionsTest, BulkAddsAndPositionalAccessInEnumerationOrder) {
    std::unordered_set<int> set;
    EXPECT_TRUE(HashSetExtensions::IsNullOrEmpty(set));
    EXPECT_TRUE(HashSetExtensions::IsNullOrEmpty<int>(nullptr));
    // These calls offer 2 three times and 3 twice, and three distinct values remain.
    HashSetExtensions::AddRange(set, std::vector<int>{1, 2, 2});
    HashSetExtensions::AddRangeIfNotContains(set, std::vector<int>{2, 3});
    HashSetExtensions::AddIfNotContains(set, 3);
    EXPECT_EQ(set.size(), 3u);
    // The order of an unordered set is unspecified, so the expected values come from walking this
    // very set. Nothing may be inserted between the walk and the lookups, since a rehash can
    // change the order.
    std::vector<int> walked(set.begin(), set.end());
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(HashSetExtensions::ItemAtIndexLinear(set, i), walked[static_cast<std::size_t>(i)]);
    // No stored element is 0, so the default cannot be mistaken for a hit.
    EXPECT_EQ(HashSetExtensions::ItemAtIndexLinear(set, 3), 0);
    EXPECT_EQ(HashSetExtensions::ItemAtIndexLinear(set, -1), 0);
    EXPECT_EQ(HashSetExtensions::ItemAtIndexLinear<int>(nullptr, 0), 0);
}

TEST(LinkedListExtensionsTest, RangesAreAppendedInOrder) {
    std::list<int> list{1};
    EXPECT_FALSE(LinkedListExtensions::IsNullOrEmpty(list));
    EXPECT_TRUE(LinkedListExtensions::IsNullOrEmpty<int>(nullptr));
    LinkedListExtensions::AddRangeAsLast(list, std::vector<int>{2, 3});
    EXPECT_THAT(list, ElementsAre(1, 2, 3));
}

}  // namespace
