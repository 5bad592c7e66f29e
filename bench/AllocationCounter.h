#pragma once
// Counts the heap allocations of a benchmark program by replacing the global operator new and delete.
// Include it in exactly one source file of a program (each bench/<name>.cpp is a whole program).
//
//   const std::size_t before = bench::allocations;
//   RunTheMeasuredPart();
//   const std::size_t made = bench::allocations - before;

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace bench {

// Allocations counted so far.
inline std::size_t allocations = 0;
// Whether allocations count now (a program may count only the part it measures).
inline bool countAllocations = true;
// Called on every counted allocation when set (to sample where allocations come from, say).
inline void (*onAllocation)() = nullptr;

// Counts one allocation; also for allocators of libraries that do not go through operator new.
inline void CountAllocation() {
    if (!countAllocations) return;
    ++allocations;
    if (onAllocation) onAllocation();
}

inline void* CountedAlloc(std::size_t size) {
    CountAllocation();
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}

inline void* CountedAlignedAlloc(std::size_t size, std::align_val_t align) {
    CountAllocation();
    const std::size_t a = std::max(static_cast<std::size_t>(align), sizeof(void*));
    if (void* p = std::aligned_alloc(a, (size + a - 1) / a * a)) return p;
    throw std::bad_alloc();
}

inline void* CountedAllocNoThrow(std::size_t size) noexcept {
    try {
        return CountedAlloc(size);
    } catch (...) {
        return nullptr;
    }
}

}  // namespace bench

void* operator new(std::size_t size) {
    return bench::CountedAlloc(size);
}
void* operator new[](std::size_t size) {
    return bench::CountedAlloc(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return bench::CountedAllocNoThrow(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return bench::CountedAllocNoThrow(size);
}
void* operator new(std::size_t size, std::align_val_t align) {
    return bench::CountedAlignedAlloc(size, align);
}
void* operator new[](std::size_t size, std::align_val_t align) {
    return bench::CountedAlignedAlloc(size, align);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
