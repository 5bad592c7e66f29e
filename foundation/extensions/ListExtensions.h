#pragma once
// A list used as a queue, emptiness, and the first and last elements with a default. The "missing list"
// forms take a pointer.

#include <utility>
#include <vector>

#include "engine/base/Exceptions.h"

class ListExtensions {
public:
    /// Appends.
    template <class T>
    static void Enqueue(std::vector<T>& list, T obj) {
        list.push_back(std::move(obj));
    }
    /// Removes and returns the first element; an empty list throws ArgumentOutOfRangeException.
    template <class T>
    static T Dequeue(std::vector<T>& list) {
        T first = Peek(list);
        list.erase(list.begin());
        return first;
    }
    /// The first element; an empty list throws ArgumentOutOfRangeException.
    template <class T>
    static T Peek(const std::vector<T>& list) {
        if (list.empty()) {
            throw engine::ArgumentOutOfRangeException(
                "index",
                "Index was out of range. Must be non-negative and less than the size of the collection.");
        }
        return list.front();
    }

    template <class T>
    static bool IsNullOrEmpty(const std::vector<T>* list) {
        return list == nullptr || list->empty();
    }
    template <class T>
    static bool IsNullOrEmpty(const std::vector<T>& list) {
        return list.empty();
    }

    /// The first / last element, or the default value when the list is missing or empty.
    template <class T>
    static T First(const std::vector<T>* list) {
        return IsNullOrEmpty(list) ? T{} : list->front();
    }
    template <class T>
    static T First(const std::vector<T>& list) {
        return First(&list);
    }
    template <class T>
    static T Last(const std::vector<T>* list) {
        return IsNullOrEmpty(list) ? T{} : list->back();
    }
    template <class T>
    static T Last(const std::vector<T>& list) {
        return Last(&list);
    }
};
