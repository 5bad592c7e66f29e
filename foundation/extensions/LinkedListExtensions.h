#pragma once
// Emptiness and appending a range for linked lists.

#include <list>

class LinkedListExtensions {
public:
    template <class T>
    static bool IsNullOrEmpty(const std::list<T>* list) {
        return list == nullptr || list->empty();
    }
    template <class T>
    static bool IsNullOrEmpty(const std::list<T>& list) {
        return list.empty();
    }
    /// Appends every element of `range` at the end, in order.
    template <class T, class Range>
    static void AddRangeAsLast(std::list<T>& list, const Range& range) {
        for (const auto& item : range) list.push_back(item);
    }
};
