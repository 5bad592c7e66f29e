#pragma once
// Emptiness, bulk adds and positional access (in enumeration order) for hash sets. The "missing set" forms
// take a pointer.

#include <unordered_set>

class HashSetExtensions {
public:
    template <class T>
    static bool IsNullOrEmpty(const std::unordered_set<T>* set) {
        return set == nullptr || set->empty();
    }
    template <class T>
    static bool IsNullOrEmpty(const std::unordered_set<T>& set) {
        return set.empty();
    }

    template <class T, class Range>
    static void AddRange(std::unordered_set<T>& set, const Range& range) {
        for (const auto& item : range) set.insert(item);
    }
    /// Adds the items that the set does not hold yet (the same result as AddRange for a set).
    template <class T, class Range>
    static void AddRangeIfNotContains(std::unordered_set<T>& set, const Range& range) {
        for (const auto& item : range) AddIfNotContains(set, T(item));
    }
    template <class T>
    static void AddIfNotContains(std::unordered_set<T>& set, const T& item) {
        if (!set.contains(item)) set.insert(item);
    }

    /// The element at `index` in the set's enumeration order, found by walking it; the default value for a
    /// missing or empty set or an index outside 0 … count − 1.
    template <class T>
    static T ItemAtIndexLinear(const std::unordered_set<T>* set, int index) {
        if (IsNullOrEmpty(set) || index < 0 || index >= static_cast<int>(set->size())) return T{};
        int position = 0;
        for (const T& item : *set) {
            if (position++ == index) return item;
        }
        return T{};
    }
    template <class T>
    static T ItemAtIndexLinear(const std::unordered_set<T>& set, int index) {
        return ItemAtIndexLinear(&set, index);
    }
};
