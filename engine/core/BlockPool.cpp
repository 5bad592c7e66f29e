/*
 * Serves small requests from linked free lists, one per size class, held per thread so that no
 * locking is needed. Allocate pops a block or falls back to the heap; Release pushes it onto the
 * list of the releasing thread, even if another thread allocated it. The size given to both must
 * agree, since it alone selects the list.
 */
#include "engine/core/BlockPool.h"

#if defined(__SANITIZE_ADDRESS__)
#define MOLARIS_POISON_BLOCKS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define MOLARIS_POISON_BLOCKS 1
#endif
#endif
#ifdef MOLARIS_POISON_BLOCKS
#include <sanitizer/asan_interface.h>
#endif

namespace engine::BlockPool {

namespace {

constexpr std::size_t kClasses = kLargest / kGrain;

// The link lives inside the waiting block itself, so a free list needs no memory of its own.
struct FreeBlock {
    FreeBlock* next;
};

void Poison(void* block, std::size_t bytes) {
#ifdef MOLARIS_POISON_BLOCKS
    ASAN_POISON_MEMORY_REGION(block, bytes);
#else
    (void)block;
    (void)bytes;
#endif
}

void Unpoison(void* block, std::size_t bytes) {
#ifdef MOLARIS_POISON_BLOCKS
    ASAN_UNPOISON_MEMORY_REGION(block, bytes);
#else
    (void)block;
    (void)bytes;
#endif
}

// Sizes 1 to 16 give class 0, 17 gives 1 and 512 gives 31, the last one; size 0 shares the first
// class.
constexpr std::size_t ClassOf(std::size_t size) {
    return size == 0 ? 0 : (size - 1) / kGrain;
}
constexpr std::size_t BytesOf(std::size_t index) {
    return (index + 1) * kGrain;
}

// Plain data with no destructor, so that it stays usable to the thread's very end; the reaper below hands
// its blocks back when the thread ends and marks it closed, after which releases go straight to the heap.
struct Pools {
    FreeBlock* heads[kClasses];
    std::size_t waiting[kClasses];
    bool warmed;
    bool closed;

    void Push(std::size_t index, void* block) {
        auto* free = static_cast<FreeBlock*>(block);
        free->next = heads[index];
        heads[index] = free;
        ++waiting[index];
        // The link stays readable to the pool: only what follows it is poisoned.
        if (BytesOf(index) > sizeof(FreeBlock))
            Poison(static_cast<char*>(block) + sizeof(FreeBlock), BytesOf(index) - sizeof(FreeBlock));
    }
    void* Pop(std::size_t index) {
        FreeBlock* block = heads[index];
        if (!block) return nullptr;
        heads[index] = block->next;
        --waiting[index];
        // Also needed for Close, which pops each block before handing it to the heap.
        Unpoison(block, BytesOf(index));
        return block;
    }
    void Warm() {
        warmed = true;
        for (std::size_t index = 0; index < kClasses; ++index) {
            for (std::size_t i = 0; i < kWarm; ++i) Push(index, ::operator new(BytesOf(index)));
        }
    }
    void Close() {
        closed = true;
        for (std::size_t index = 0; index < kClasses; ++index) {
            while (void* block = Pop(index)) ::operator delete(block);
        }
    }
};

thread_local Pools pools{};

struct Reaper {
    ~Reaper() { pools.Close(); }
};

Pools& ThreadPools() {
    // Constructing the reaper on first use registers its destructor for this thread's end.
    thread_local Reaper reaper;
    (void)reaper;
    return pools;
}

}  // namespace

void* Allocate(std::size_t size) {
    if (size > kLargest) return ::operator new(size);
    Pools& local = ThreadPools();
    if (local.closed) return ::operator new(size);
    if (!local.warmed) local.Warm();
    const std::size_t index = ClassOf(size);
    if (void* block = local.Pop(index)) return block;
    // Takes the full class size, since the block may later serve a larger request: one made for 20
    // bytes holds 32 and can be reused for 30.
    return ::operator new(BytesOf(index));
}

void Release(void* block, std::size_t size) noexcept {
    if (!block) return;
    if (size > kLargest) {
        ::operator delete(block);
        return;
    }
    // Once the reaper has run nothing empties the lists again, so a late block must bypass them.
    if (pools.closed) {
        ::operator delete(block);
        return;
    }
    ThreadPools().Push(ClassOf(size), block);
}

std::size_t Waiting(std::size_t size) {
    if (size > kLargest) return 0;
    return pools.closed ? 0 : ThreadPools().waiting[ClassOf(size)];
}

}  // namespace engine::BlockPool
