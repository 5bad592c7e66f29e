/*
 * Serves Bullet's memory from free lists, one per size class, so repeated allocations reuse blocks
 * instead of going to the system. Process installs the hooks that lead Bullet into Allocate and
 * Free; a header in front of each block tells Free which list it belongs to. Requests too large or
 * too strictly aligned for a class go straight to the system and back. Reserve fills a list ahead
 * of need, and Release empties them for good, after which freed blocks return to the system at
 * once. The mutex guards the lists and the counters.
 */
#include "engine/physics/BulletAllocator.h"

#include <LinearMath/btAlignedAllocator.h>

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define MOLARIS_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define MOLARIS_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
// The casts to void still use the arguments, so variables needed only for poisoning raise no
// unused warnings.
#define MOLARIS_POISON(p, n) ((void)(p), (void)(n))
#define MOLARIS_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace engine {

namespace {

// Each block starts with a header of one alignment unit, right before the memory handed out: the size class,
// or kPassedThrough with the distance back to what the system gave.
constexpr std::uint32_t kPassedThrough = 0xffffffffu;
struct Header {
    std::uint32_t sizeClass;
    std::uint32_t offset;
};
static_assert(sizeof(Header) <= BulletAllocator::kAlignment);

Header& HeaderOf(void* block) {
    return *reinterpret_cast<Header*>(static_cast<char*>(block) - BulletAllocator::kAlignment);
}

void* PassThrough(std::size_t size, std::size_t alignment) {
    alignment = std::max(alignment, BulletAllocator::kAlignment);
    // aligned_alloc wants a multiple of the alignment, so header unit plus size is rounded up:
    // alignment 64 and size 100 give (64 + 100 + 63) / 64 * 64 = 192.
    const std::size_t total = (alignment + size + alignment - 1) / alignment * alignment;
    char* raw = static_cast<char*>(std::aligned_alloc(alignment, total));
    if (!raw) throw std::bad_alloc();
    // Skipping a whole alignment unit keeps the block aligned; the header still sits kAlignment
    // before it, and its offset leads Free back to raw.
    char* block = raw + alignment;
    HeaderOf(block) = {kPassedThrough, static_cast<std::uint32_t>(alignment)};
    return block;
}

// Bullet's hooks. The unaligned one serves Bullet's own aligning layer, which the aligned hook replaces, so
// it is only there for completeness.
void* BulletAlignedAlloc(std::size_t size, int alignment) {
    return BulletAllocator::Process().Allocate(size, static_cast<std::size_t>(alignment));
}
void* BulletAlloc(std::size_t size) {
    return BulletAllocator::Process().Allocate(size);
}
void BulletFree(void* block) {
    BulletAllocator::Process().Free(block);
}

}  // namespace

BulletAllocator::~BulletAllocator() {
    Release();
}

BulletAllocator& BulletAllocator::Process() {
    // Never destroyed: Bullet objects with static lifetime may free after every destructor ran. The lists
    // go back to the system at exit, after the statics made later (Bullet's among them) are gone.
    alignas(BulletAllocator) static unsigned char storage[sizeof(BulletAllocator)];
    static BulletAllocator* const process = [] {
        auto* allocator = new (storage) BulletAllocator();
        // Bullet memory obtained before this point has no header for BulletFree to read, so
        // Process must run before Bullet first allocates.
        btAlignedAllocSetCustom(BulletAlloc, BulletFree);
        btAlignedAllocSetCustomAligned(BulletAlignedAlloc, BulletFree);
        std::atexit([] { Process().Release(); });
        return allocator;
    }();
    return *process;
}

int BulletAllocator::ClassOf(std::size_t size) {
    if (size > kLargestClass) return -1;
    if (size <= kSmallestClass) return 0;
    // Subtracting one first keeps an exact power of two in its own class: were kSmallestClass 32,
    // sizes 33 to 64 would give 6 - 5 = 1 and 65 would give 7 - 5 = 2.
    return std::bit_width(size - 1) - std::bit_width(kSmallestClass - 1);
}

void* BulletAllocator::TakeFromSystem(int sizeClass) {
    void* raw = std::aligned_alloc(kAlignment, kAlignment + ClassSize(sizeClass));
    if (!raw) throw std::bad_alloc();
    void* block = static_cast<char*>(raw) + kAlignment;
    HeaderOf(block) = {static_cast<std::uint32_t>(sizeClass), static_cast<std::uint32_t>(kAlignment)};
    return block;
}

void* BulletAllocator::Allocate(std::size_t size, std::size_t alignment) {
    const int sizeClass = ClassOf(size);
    std::lock_guard lock(mutex);
    // Passed-through blocks stay out of live and liveCounts, so Free must skip the counters for
    // them too.
    if (sizeClass < 0 || alignment > kAlignment) {
        CountSystemTake();
        return PassThrough(size, alignment);
    }
    ++live;
    if (++liveCounts[sizeClass] > peakCounts[sizeClass] && countingPeaks)
        peakCounts[sizeClass] = liveCounts[sizeClass];
    FreeBlock* block = lists[sizeClass];
    if (!block) {
        CountSystemTake();
        return TakeFromSystem(sizeClass);
    }
    // Everything past the link was poisoned while the block was listed and must be accessible
    // again before Bullet gets it.
    MOLARIS_UNPOISON(block, ClassSize(sizeClass));
    lists[sizeClass] = block->next;
    --freeCounts[sizeClass];
    return block;
}

void BulletAllocator::Free(void* block) {
    if (!block) return;
    const Header header = HeaderOf(block);
    // No lock is needed here: a passed-through block touches neither lists nor counters.
    if (header.sizeClass == kPassedThrough) {
        std::free(static_cast<char*>(block) - header.offset);
        return;
    }
    std::lock_guard lock(mutex);
    --live;
    --liveCounts[header.sizeClass];
    // A block still live at Release comes here later and goes straight to the system, so the
    // emptied lists stay empty.
    if (released) {
        std::free(static_cast<char*>(block) - kAlignment);
        return;
    }
    auto* entry = static_cast<FreeBlock*>(block);
    entry->next = lists[header.sizeClass];
    lists[header.sizeClass] = entry;
    ++freeCounts[header.sizeClass];
    // A block on the list is Bullet's no more: touching it past its link is a use after free.
    MOLARIS_POISON(static_cast<char*>(block) + sizeof(FreeBlock),
                   ClassSize(header.sizeClass) - sizeof(FreeBlock));
}

void BulletAllocator::Reserve(std::size_t size, int count) {
    const int sizeClass = ClassOf(size);
    if (sizeClass < 0) return;
    std::lock_guard lock(mutex);
    if (released) return;
    // Tops the list up to count rather than adding count blocks: with 3 free and a count of 5, two
    // are taken.
    while (freeCounts[sizeClass] < count) {
        auto* entry = static_cast<FreeBlock*>(TakeFromSystem(sizeClass));
        entry->next = lists[sizeClass];
        lists[sizeClass] = entry;
        ++freeCounts[sizeClass];
        ++reserved;
        MOLARIS_POISON(reinterpret_cast<char*>(entry) + sizeof(FreeBlock),
                       ClassSize(sizeClass) - sizeof(FreeBlock));
    }
}

// Blocks Bullet still holds are left alone; Free returns them one by one. A second call finds the
// lists empty.
void BulletAllocator::Release() {
    std::lock_guard lock(mutex);
    released = true;
    for (int c = 0; c < kClassCount; ++c) {
        while (FreeBlock* block = lists[c]) {
            MOLARIS_UNPOISON(block, ClassSize(c));
            lists[c] = block->next;
            std::free(reinterpret_cast<char*>(block) - kAlignment);
        }
        freeCounts[c] = 0;
    }
}

void BulletAllocator::SetWarming(int delta) {
    std::lock_guard lock(mutex);
    // Added, not assigned, so overlapping pairs of +1 and -1 can nest.
    warming += delta;
}

BulletAllocator::PeakCount::PeakCount(BulletAllocator& allocator) : allocator(allocator) {
    std::lock_guard lock(allocator.mutex);
    // Peaks restart from the blocks live now. They and the flag belong to the allocator, not to
    // this object, so two PeakCounts must not overlap.
    for (int c = 0; c < kClassCount; ++c) base[c] = allocator.peakCounts[c] = allocator.liveCounts[c];
    allocator.countingPeaks = true;
}

BulletAllocator::PeakCount::~PeakCount() {
    std::lock_guard lock(allocator.mutex);
    allocator.countingPeaks = false;
}

// The most blocks of the class live at once beyond those live at the start: 10 at first, rising to
// 14 and back to 11, gives 4. The -1 that ClassOf returns for large sizes gives 0.
int BulletAllocator::PeakCount::Blocks(int sizeClass) const {
    if (sizeClass < 0 || sizeClass >= kClassCount) return 0;
    std::lock_guard lock(allocator.mutex);
    return allocator.peakCounts[sizeClass] - base[sizeClass];
}

std::uint64_t BulletAllocator::Misses() const {
    std::lock_guard lock(mutex);
    return misses;
}

std::uint64_t BulletAllocator::Reserved() const {
    std::lock_guard lock(mutex);
    return reserved;
}

int BulletAllocator::FreeBlocks(std::size_t size) const {
    const int sizeClass = ClassOf(size);
    std::lock_guard lock(mutex);
    return sizeClass < 0 ? 0 : freeCounts[sizeClass];
}

int BulletAllocator::FreeBlocks() const {
    std::lock_guard lock(mutex);
    int total = 0;
    for (int count : freeCounts) total += count;
    return total;
}

int BulletAllocator::LiveBlocks() const {
    std::lock_guard lock(mutex);
    return live;
}

}  // namespace engine
