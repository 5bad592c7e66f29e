#pragma once
// A rectangular two-dimensional array indexed [first, second] (for text grids: [column, row]), stored in one
// block. GetLength(0) is the extent of the first index, GetLength(1) that of the second. Indices outside the
// extents throw IndexOutOfRangeException, as an array access would.

#include <cstddef>
#include <vector>

#include "engine/base/Exceptions.h"

template <class T>
class Array2D {
public:
    Array2D() = default;
    /// `length0` × `length1` default elements; negative lengths count as 0.
    Array2D(int length0, int length1)
        : length0(length0 < 0 ? 0 : length0),
          length1(length1 < 0 ? 0 : length1),
          cells(static_cast<std::size_t>(this->length0) * static_cast<std::size_t>(this->length1)) {}

    int GetLength(int dimension) const { return dimension == 0 ? length0 : length1; }
    int Length() const { return length0 * length1; }

    T& operator()(int first, int second) { return cells[Index(first, second)]; }
    const T& operator()(int first, int second) const { return cells[Index(first, second)]; }

    bool operator==(const Array2D&) const = default;

private:
    std::size_t Index(int first, int second) const {
        if (first < 0 || first >= length0 || second < 0 || second >= length1) {
            throw engine::IndexOutOfRangeException("Index was outside the bounds of the array.");
        }
        return static_cast<std::size_t>(second) * static_cast<std::size_t>(length0) +
               static_cast<std::size_t>(first);
    }

    int length0 = 0;
    int length1 = 0;
    std::vector<T> cells;
};
