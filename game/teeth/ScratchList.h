#pragma once

#include <cstddef>
#include <vector>

namespace Molaris {

// A list reused between calls so that a frame of tooth work allocates nothing: made once per thread with room
// for `Capacity`, touched at load so its room exists before play. `Tag` keeps lists of one element type apart
// where two are used at once.
template <typename T, std::size_t Capacity, typename Tag = void>
std::vector<T>& ScratchList() {
    static thread_local std::vector<T> list = [] {
        std::vector<T> made;
        made.reserve(Capacity);
        return made;
    }();
    return list;
}

}  // namespace Molaris
