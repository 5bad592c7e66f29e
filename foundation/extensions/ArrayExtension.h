#pragma once
// Operations on arrays and lists (any indexable collection with size() and operator[]; std::vector where
// one is created or resized). Random draws come from the engine's shared generator, so a seeded test
// replays them.
//
// The "engine object" forms (ArrayEqual, ArrayContains) take the collections by pointer, since a missing
// collection is one of their cases, and test liveness with ObjectExtension::IsNull.

#include <algorithm>
#include <concepts>
#include <cstddef>
#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/base/Guid.h"
#include "engine/base/Random.h"
#include "foundation/extensions/Array2D.h"
#include "foundation/extensions/ObjectExtension.h"

class ArrayExtension {
public:
    /// A uniformly random element; the default value for an empty list.
    template <class List>
    static auto RandomObject(const List& list) {
        using T = std::decay_t<decltype(list[0])>;
        const int count = static_cast<int>(list.size());
        if (count == 0) return T{};
        return T(list[static_cast<std::size_t>(engine::Random::Shared().Range(0, count))]);
    }

    /// `elementsCount` elements from distinct positions, in random order; the count is clamped to
    /// 1 … the number of elements (an empty list gives an empty result).
    template <class List>
    static auto RandomObjects(const List& list, int elementsCount) {
        using T = std::decay_t<decltype(list[0])>;
        std::vector<T> picked;
        const int count = static_cast<int>(list.size());
        if (count == 0) return picked;
        elementsCount = std::clamp(elementsCount, 1, count);
        // Order by a fresh random identifier per element, then take the first ones.
        std::vector<std::pair<engine::Guid, std::size_t>> keyed;
        keyed.reserve(static_cast<std::size_t>(count));
        for (std::size_t i = 0; i < static_cast<std::size_t>(count); ++i)
            keyed.emplace_back(engine::Guid::NewGuid(), i);
        std::sort(keyed.begin(), keyed.end());
        picked.reserve(static_cast<std::size_t>(elementsCount));
        for (int i = 0; i < elementsCount; ++i)
            picked.push_back(list[keyed[static_cast<std::size_t>(i)].second]);
        return picked;
    }

    /// The first / last element; the default value when there is none.
    template <class List>
    static auto FirstObject(const List& list) {
        using T = std::decay_t<decltype(list[0])>;
        return list.size() == 0 ? T{} : T(list[0]);
    }
    template <class List>
    static auto LastObject(const List& list) {
        using T = std::decay_t<decltype(list[0])>;
        return list.size() == 0 ? T{} : T(list[list.size() - 1]);
    }

    /// A copy without the element at `index`; an index outside the array gives an unchanged copy.
    template <class T>
    static std::vector<T> RemoveAt(const std::vector<T>& source, int index) {
        if (index < 0 || index >= static_cast<int>(source.size())) return source;
        std::vector<T> result;
        result.reserve(source.size() - 1);
        result.insert(result.end(), source.begin(), source.begin() + index);
        result.insert(result.end(), source.begin() + index + 1, source.end());
        return result;
    }

    /// The elements of `array1` not in `array2`, in order, then those of `array2` not in `array1`
    /// (duplicates kept).
    template <class T>
    static std::vector<T> Diff(const std::vector<T>& array1, const std::vector<T>& array2) {
        std::vector<T> result;
        auto contains = [](const std::vector<T>& in, const T& value) {
            return std::find(in.begin(), in.end(), value) != in.end();
        };
        for (const T& e : array1) {
            if (!contains(array2, e)) result.push_back(e);
        }
        for (const T& e : array2) {
            if (!contains(array1, e)) result.push_back(e);
        }
        return result;
    }

    /// Engine objects: false when either is missing or the counts differ; otherwise whether every live
    /// object of `array1` equals the element of `array2` at its index (empty or destroyed slots of `array1`
    /// are not compared).
    template <class T>
    static bool ArrayEqual(const std::vector<T>* array1, const std::vector<T>* array2) {
        if (!array1 || !array2 || array1->size() != array2->size()) return false;
        for (std::size_t i = 0; i < array1->size(); ++i) {
            if (ObjectExtension::IsNull((*array1)[i])) continue;
            if (!((*array1)[i] == (*array2)[i])) return false;
        }
        return true;
    }

    /// The array itself when its length is `desiredLength` (or, with `ensureAtLeast`, at least that);
    /// otherwise it is replaced by `desiredLength` default elements (nothing copied).
    template <class T>
    static std::vector<T>& EnsureLength(std::vector<T>& array, int desiredLength,
                                        bool ensureAtLeast = false) {
        const int length = static_cast<int>(array.size());
        if (length == desiredLength || (ensureAtLeast && length >= desiredLength)) return array;
        array = std::vector<T>(static_cast<std::size_t>(std::max(desiredLength, 0)));
        return array;
    }

    /// Engine objects: false when the array or the value is missing; otherwise whether an element equals it.
    template <class T, class V>
    static bool ArrayContains(const std::vector<T>* array, const V& value) {
        if (!array || ObjectExtension::IsNull(value)) return false;
        return std::any_of(array->begin(), array->end(), [&](const T& e) { return e == value; });
    }

    /// Clears the list, then adds `count` elements in index order; `with` is a producer without arguments,
    /// a producer of the index, or a plain value. Returns the list.
    template <class T, class With>
    static std::vector<T>& InitWith(std::vector<T>& list, const With& with, int count) {
        list.clear();
        for (int i = 0; i < count; ++i) list.push_back(Produce<T>(with, i));
        return list;
    }

    /// Overwrites every element; `with` as for InitWith.
    template <class T, class With>
    static std::vector<T>& FillWith(std::vector<T>& array, const With& with) {
        for (std::size_t i = 0; i < array.size(); ++i) array[i] = Produce<T>(with, static_cast<int>(i));
        return array;
    }
    /// Two dimensions: the outer loop runs over the second index, the inner over the first; an index
    /// producer receives (first, second).
    template <class T, class With>
    static Array2D<T>& FillWith(Array2D<T>& array, const With& with) {
        for (int second = 0; second < array.GetLength(1); ++second) {
            for (int first = 0; first < array.GetLength(0); ++first) {
                if constexpr (std::invocable<const With&>) {
                    array(first, second) = with();
                } else if constexpr (std::invocable<const With&, int, int>) {
                    array(first, second) = with(first, second);
                } else {
                    array(first, second) = with;
                }
            }
        }
        return array;
    }

    /// In-place Fisher–Yates from the end; fewer than two elements draw nothing.
    template <class List>
    static void Shuffle(List& list) {
        std::size_t n = list.size();
        while (n > 1) {
            const auto k = static_cast<std::size_t>(engine::Random::Shared().Range(0, static_cast<int>(n)));
            --n;
            using std::swap;
            swap(list[k], list[n]);
        }
    }

    /// Adds the element unless the list holds it; whether it was added.
    template <class T>
    static bool AddExclusive(std::vector<T>& list, const T& element) {
        if (std::find(list.begin(), list.end(), element) != list.end()) return false;
        list.push_back(element);
        return true;
    }
    template <class T, class Range>
    static void AddRangeExclusive(std::vector<T>& list, const Range& elements) {
        for (std::size_t i = 0; i < elements.size(); ++i) AddExclusive(list, T(elements[i]));
    }
    /// False when the list holds the element; otherwise inserts it at `index` clamped to 0 … count.
    template <class T>
    static bool InsertExclusive(std::vector<T>& list, int index, const T& element) {
        if (std::find(list.begin(), list.end(), element) != list.end()) return false;
        index = std::clamp(index, 0, static_cast<int>(list.size()));
        list.insert(list.begin() + index, element);
        return true;
    }

    /// Calls `breakFunc` on each element in order, stopping after the first call that returns true.
    template <class List, class T = std::decay_t<decltype(std::declval<List&>()[0])>>
    static void ForEach(List& list, const std::type_identity_t<std::function<bool(T&)>>& breakFunc) {
        if (!breakFunc) return;
        for (auto& element : list) {
            if (breakFunc(element)) return;
        }
    }

private:
    template <class T, class With>
    static T Produce(const With& with, int index) {
        if constexpr (std::invocable<const With&>) {
            return with();
        } else if constexpr (std::invocable<const With&, int>) {
            return with(index);
        } else {
            return T(with);
        }
    }
};
