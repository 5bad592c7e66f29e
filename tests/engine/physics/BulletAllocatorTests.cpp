// The allocator that serves Bullet's memory from free lists kept for reuse, and its miss count.

#include <gtest/gtest.h>

#include <LinearMath/btAlignedAllocator.h>
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/physics/BulletAllocator.h"

namespace engine::testing {
namespace {

bool AlignedTo(const void* p, std::size_t alignment) {
    return reinterpret_cast<std::uintptr_t>(p) % alignment == 0;
}

// Follows one block through a free and a reuse. Misses counts requests the free lists could not
// serve, so it rises for the first block and for the new size class, but not for the reuse.
TEST(BulletAllocator, AFreedBlockServesTheNextRequestOfItsSizeClassWithoutAMiss) {
    BulletAllocator allocator;
    void* first = allocator.Allocate(100);
    EXPECT_EQ(allocator.Misses(), 1u);
    allocator.Free(first);
    EXPECT_EQ(allocator.FreeBlocks(128), 1);
    // 100 and 120 bytes share the 128-byte class; 200 bytes does not.
    void* again = allocator.Allocate(120);
    EXPECT_EQ(again, first);
    EXPECT_EQ(allocator.Misses(), 1u);
    void* other = allocator.Allocate(200);
    EXPECT_NE(other, first);
    EXPECT_EQ(allocator.Misses(), 2u);
    std::memset(again, 0xab, 128);  // the whole class size is usable
    allocator.Free(again);
    allocator.Free(other);
    EXPECT_EQ(allocator.LiveBlocks(), 0);
    EXPECT_EQ(allocator.FreeBlocks(), 2);
}

TEST(BulletAllocator, SizeClassesArePowersOfTwoFromSixteenBytes) {
    struct Case {
        std::size_t size;
        int sizeClass;
    };
    // Class n holds 16 << n bytes: 16 fits class 0, 17 needs class 1, and 4096 is 16 << 8. A
    // zero-byte request still gets class 0, and one byte past the largest class gives -1.
    for (const Case& c : {Case{0, 0}, Case{1, 0}, Case{16, 0}, Case{17, 1}, Case{32, 1}, Case{33, 2},
                          Case{4096, 8}, Case{4097, 9}, Case{BulletAllocator::kLargestClass, 16},
                          Case{BulletAllocator::kLargestClass + 1, -1}}) {
        EXPECT_EQ(BulletAllocator::ClassOf(c.size), c.sizeClass) << c.size;
        if (c.sizeClass >= 0) {
            EXPECT_GE(BulletAllocator::ClassSize(c.sizeClass), c.size);
        }
    }
}

TEST(BulletAllocator, ReservedBlocksAreTakenWithoutMisses) {
    BulletAllocator allocator;
    // 48 rounds up to the 64-byte class, which is why the count is read there and why requests of
    // 60 bytes can take these blocks.
    allocator.Reserve(48, 3);
    EXPECT_EQ(allocator.FreeBlocks(64), 3);
    EXPECT_EQ(allocator.Reserved(), 3u);
    // The count is a level to reach, not an amount to add: three blocks already wait, so asking
    // for two adds none.
    allocator.Reserve(64, 2);  // already there
    EXPECT_EQ(allocator.Reserved(), 3u);
    std::vector<void*> taken;
    for (int i = 0; i < 3; ++i) taken.push_back(allocator.Allocate(60));
    EXPECT_EQ(allocator.Misses(), 0u);
    taken.push_back(allocator.Allocate(60));
    EXPECT_EQ(allocator.Misses(), 1u);
    for (void* p : taken) allocator.Free(p);
    EXPECT_EQ(allocator.FreeBlocks(64), 4);
}

TEST(BulletAllocator, APeakCountHoldsTheMostBlocksOfEachClassInUseAtOnceBeyondItsStart) {
    BulletAllocator allocator;
    void* before = allocator.Allocate(100);  // in use already: not counted
    std::vector<void*> taken;
    {
        const BulletAllocator::PeakCount peaks(allocator);
        for (int i = 0; i < 3; ++i) taken.push_back(allocator.Allocate(100));
        allocator.Free(taken.back());
        taken.pop_back();
        allocator.Free(before);  // giving back what was in use before does not lower the peak
        taken.push_back(allocator.Allocate(120));
        taken.push_back(allocator.Allocate(20));
        EXPECT_EQ(peaks.Blocks(BulletAllocator::ClassOf(128)), 3);
        EXPECT_EQ(peaks.Blocks(BulletAllocator::ClassOf(32)), 1);
        EXPECT_EQ(peaks.Blocks(BulletAllocator::ClassOf(64)), 0);
    }
    // After the count ended, use is not counted by the next one until it grows past its own start.
    taken.push_back(allocator.Allocate(100));
    const BulletAllocator::PeakCount later(allocator);
    EXPECT_EQ(later.Blocks(BulletAllocator::ClassOf(128)), 0);
    for (void* p : taken) allocator.Free(p);
}

TEST(BulletAllocator, AlignmentIsHonouredForSmallAndLargeAlignments) {
    BulletAllocator allocator;
    std::vector<void*> blocks;
    // Blocks stay live until the end, so no request is served by a block freed earlier in the
    // loop. An alignment of 4 is below kAlignment, so the larger of the two is expected.
    for (std::size_t alignment :
         {std::size_t{4}, std::size_t{16}, std::size_t{32}, std::size_t{64}, std::size_t{256}}) {
        for (std::size_t size : {std::size_t{1}, std::size_t{24}, std::size_t{1000}}) {
            void* p = allocator.Allocate(size, alignment);
            EXPECT_TRUE(AlignedTo(p, std::max(alignment, BulletAllocator::kAlignment)))
                << size << " bytes aligned to " << alignment;
            std::memset(p, 0xcd, size);
            blocks.push_back(p);
        }
    }
    for (void* p : blocks) allocator.Free(p);
}

TEST(BulletAllocator, LargeAndOverAlignedRequestsPassThroughAndCountAsMisses) {
    BulletAllocator allocator;
    const std::size_t large = BulletAllocator::kLargestClass + 1;
    // Two rounds of two requests give four misses; had the first round's blocks been kept, the
    // second would have added none.
    for (int round = 0; round < 2; ++round) {
        void* big = allocator.Allocate(large);
        std::memset(big, 1, large);
        allocator.Free(big);
        // 64 bytes would fit a size class, but the 128-byte alignment sends the request past the
        // lists.
        void* wide = allocator.Allocate(64, 128);
        allocator.Free(wide);
    }
    // Each went to the system both times: nothing of theirs is kept.
    EXPECT_EQ(allocator.Misses(), 4u);
    EXPECT_EQ(allocator.FreeBlocks(), 0);
    EXPECT_EQ(allocator.LiveBlocks(), 0);
}

TEST(BulletAllocator, ReleaseGivesTheListsBackAndLaterFreesGoStraightBack) {
    BulletAllocator allocator;
    void* kept = allocator.Allocate(500);
    void* freed = allocator.Allocate(500);
    allocator.Free(freed);
    allocator.Reserve(32, 10);
    allocator.Release();
    EXPECT_EQ(allocator.FreeBlocks(), 0);
    // Freed after the release: back to the system at once (LeakSanitizer sees any block left behind).
    allocator.Free(kept);
    EXPECT_EQ(allocator.FreeBlocks(), 0);
    EXPECT_EQ(allocator.LiveBlocks(), 0);
}

TEST(BulletAllocator, TheProcessAllocatorServesBulletAndReusesWhatBulletFreed) {
    // This allocator is shared by the whole process, so the checks compare counts before and
    // after, not absolute values.
    BulletAllocator& process = BulletAllocator::Process();
    void* probe = btAlignedAlloc(200, 16);
    EXPECT_TRUE(AlignedTo(probe, 16));
    const int liveWithProbe = process.LiveBlocks();
    btAlignedFree(probe);
    EXPECT_EQ(process.LiveBlocks(), liveWithProbe - 1) << "Bullet's memory goes through the allocator";

    // A world built and dropped, then built again: the second one finds its blocks on the lists. (The
    // configuration's pools are larger than the largest class, so they are made once.)
    btDefaultCollisionConfiguration configuration;
    // Locals are destroyed in reverse order, so the world goes before the broadphase and
    // dispatcher it points to.
    auto build = [&configuration] {
        btCollisionDispatcher dispatcher(&configuration);
        btDbvtBroadphase broadphase;
        btCollisionWorld world(&dispatcher, &broadphase, &configuration);
        btSphereShape sphere(1.0f);
        std::vector<btCollisionObject> objects(20);
        for (std::size_t i = 0; i < objects.size(); ++i) {
            objects[i].setCollisionShape(&sphere);
            // Spheres of radius 1 set one unit apart overlap their neighbours, so detection has
            // pairs and contacts to allocate for.
            objects[i].getWorldTransform().setOrigin(btVector3(static_cast<btScalar>(i), 0, 0));
            world.addCollisionObject(&objects[i]);
        }
        world.performDiscreteCollisionDetection();
        // The objects vector is destroyed before the world, so the world must drop its pointers to
        // them first.
        for (auto& object : objects) world.removeCollisionObject(&object);
    };
    build();
    // The first build may miss while it fills the lists; its count is the baseline that the
    // identical second build must not exceed.
    const std::uint64_t misses = process.Misses();
    build();
    EXPECT_EQ(process.Misses(), misses);
}

}  // namespace
}  // namespace engine::testing
