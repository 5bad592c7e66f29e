#pragma once
// Small blocks kept for reuse: memory of short-lived engine records made during play (routine frames,
// tweens) comes from per-size free lists of the calling thread instead of the heap. Blocks are grouped in
// size classes of 16 bytes up to 512; larger ones go straight to the heap. The first use on a thread lays a
// few blocks of every class aside, and a released block waits for the next record of its class, so play
// that only repeats what it did before allocates nothing. Under the address sanitizer a block that waits is
// poisoned, so a use after release is still caught.
//
//   void* p = BlockPool::Allocate(size);   ...   BlockPool::Release(p, size);
//   std::allocate_shared<T>(PooledAllocator<T>{}, args...);

#include <cstddef>
#include <new>

namespace engine {

namespace BlockPool {
inline constexpr std::size_t kGrain = 16;
inline constexpr std::size_t kLargest = 512;
// Blocks of every class laid aside on a thread's first use.
inline constexpr std::size_t kWarm = 8;

void* Allocate(std::size_t size);
// `size` as given to Allocate.
void Release(void* block, std::size_t size) noexcept;
// Blocks of the class of `size` waiting for reuse on this thread (0 for sizes beyond the largest class).
std::size_t Waiting(std::size_t size);
}  // namespace BlockPool

// An allocator over the block pool, for std::allocate_shared and containers of small records.
template <class T>
struct PooledAllocator {
    using value_type = T;
    PooledAllocator() = default;
    template <class U>
    PooledAllocator(const PooledAllocator<U>&) {}
    static_assert(alignof(T) <= BlockPool::kGrain, "pooled blocks are aligned to 16 bytes");
    T* allocate(std::size_t n) { return static_cast<T*>(BlockPool::Allocate(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) noexcept { BlockPool::Release(p, n * sizeof(T)); }
    template <class U>
    bool operator==(const PooledAllocator<U>&) const {
        return true;
    }
};

}  // namespace engine
