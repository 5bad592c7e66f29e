#pragma once
// Serves Bullet's memory (which does not go through operator new) from free lists of blocks kept for reuse,
// so that a frame in which bodies join the world, pairs appear or Bullet's arrays grow back to a size they
// had before takes nothing from the system.
//
// Requests are rounded up to a power-of-two size class (16 bytes to 1 MiB) and aligned to 16 bytes; a freed
// block goes back to its class's list and is never returned to the system while the process runs. A request
// the lists cannot serve is a miss: a block of a class whose list is empty, a request above the largest class
// or with an alignment above 16 (those two are passed straight through to the system). Misses are counted,
// so a frame can be checked for having gone to the system; Reserve fills the lists ahead, and so does a
// rehearsal of Bullet's work inside a WarmUpScope (both counted apart, as warm-up).
//
// The process's allocator is installed into Bullet once, before any Bullet object exists (the physics
// module does it while the program starts), and is never swapped while Bullet memory is alive. Bullet runs
// on the main thread here; the lists are guarded anyway, so a shape made elsewhere stays safe. At exit the
// blocks on the lists go back to the system; blocks freed after that go back at once.

#include <cstddef>
#include <cstdint>
#include <mutex>

namespace engine {

class BulletAllocator {
public:
    static constexpr std::size_t kAlignment = 16;
    static constexpr std::size_t kSmallestClass = 16;
    static constexpr int kClassCount = 17;  // 16 bytes .. 1 MiB
    static constexpr std::size_t kLargestClass = kSmallestClass << (kClassCount - 1);

    BulletAllocator() = default;
    ~BulletAllocator();
    BulletAllocator(const BulletAllocator&) = delete;
    BulletAllocator& operator=(const BulletAllocator&) = delete;

    // The allocator Bullet uses in this process, installed on first call (the physics module calls it while
    // the program starts, before any Bullet object can exist).
    static BulletAllocator& Process();

    void* Allocate(std::size_t size, std::size_t alignment = kAlignment);
    void Free(void* block);
    // Makes sure the size class serving `size` holds at least `count` free blocks.
    void Reserve(std::size_t size, int count);
    // Gives the free blocks back to the system; from then on freed blocks go straight back too.
    void Release();

    // While one lives, requests taken from the system count as warm-up (Reserved), not as misses.
    class WarmUpScope {
    public:
        explicit WarmUpScope(BulletAllocator& allocator) : allocator(allocator) { allocator.SetWarming(+1); }
        ~WarmUpScope() { allocator.SetWarming(-1); }
        WarmUpScope(const WarmUpScope&) = delete;
        WarmUpScope& operator=(const WarmUpScope&) = delete;

    private:
        BulletAllocator& allocator;
    };

    // While one lives, the most blocks of each size class that were in Bullet's hands at once beyond those at
    // its start: what the work done meanwhile needs waiting on the lists to be done again without going to
    // the system. One at a time.
    class PeakCount {
    public:
        explicit PeakCount(BulletAllocator& allocator);
        ~PeakCount();
        PeakCount(const PeakCount&) = delete;
        PeakCount& operator=(const PeakCount&) = delete;
        int Blocks(int sizeClass) const;

    private:
        BulletAllocator& allocator;
        int base[kClassCount] = {};
    };

    // Requests that had to be taken from the system (the figure a frame is checked by).
    std::uint64_t Misses() const;
    // Blocks taken from the system by Reserve or while warming up.
    std::uint64_t Reserved() const;
    // Blocks waiting on the lists, of one class (by its size) or of all.
    int FreeBlocks(std::size_t size) const;
    int FreeBlocks() const;
    // Blocks of the lists' classes now in Bullet's hands.
    int LiveBlocks() const;

    // The class serving a request of `size` bytes, or -1 above the largest.
    static int ClassOf(std::size_t size);
    static std::size_t ClassSize(int sizeClass) { return kSmallestClass << sizeClass; }

private:
    struct FreeBlock {
        FreeBlock* next;
    };
    static void* TakeFromSystem(int sizeClass);
    void SetWarming(int delta);
    void CountSystemTake() { ++(warming > 0 ? reserved : misses); }

    mutable std::mutex mutex;
    FreeBlock* lists[kClassCount] = {};
    int freeCounts[kClassCount] = {};
    int live = 0;
    int liveCounts[kClassCount] = {};
    int peakCounts[kClassCount] = {};
    bool countingPeaks = false;
    std::uint64_t misses = 0;
    std::uint64_t reserved = 0;
    int warming = 0;
    bool released = false;
};

}  // namespace engine
