// The block pool: blocks handed back are handed out again by size class; routine frames come from it.

#include <gtest/gtest.h>

#include "engine/core/BlockPool.h"
#include "engine/core/Routine.h"
#include "tests/engine/core/CoreFixture.h"

namespace engine::testing {
namespace {

// Blocks waiting over every class.
std::size_t AllWaiting() {
    std::size_t n = 0;
    for (std::size_t size = BlockPool::kGrain; size <= BlockPool::kLargest; size += BlockPool::kGrain)
        n += BlockPool::Waiting(size);
    return n;
}

TEST(BlockPool, AReleasedBlockIsHandedOutAgainForItsSizeClassOnly) {
    void* warm = BlockPool::Allocate(40);  // the first use lays blocks aside
    BlockPool::Release(warm, 40);
    const std::size_t waiting48 = BlockPool::Waiting(48);
    const std::size_t waiting16 = BlockPool::Waiting(16);

    void* block = BlockPool::Allocate(40);  // class 33..48
    EXPECT_EQ(BlockPool::Waiting(48), waiting48 - 1);
    BlockPool::Release(block, 40);
    EXPECT_EQ(BlockPool::Waiting(48), waiting48);
    EXPECT_EQ(BlockPool::Allocate(33), block) << "the last block released comes back first";
    EXPECT_EQ(BlockPool::Waiting(16), waiting16) << "another class is untouched";
    BlockPool::Release(block, 33);

    // More than waits: the pool makes blocks, and keeps them all once released.
    std::vector<void*> taken;
    for (std::size_t i = 0; i < waiting48 + 3; ++i) taken.push_back(BlockPool::Allocate(48));
    EXPECT_EQ(BlockPool::Waiting(48), 0u);
    for (void* p : taken) BlockPool::Release(p, 48);
    EXPECT_EQ(BlockPool::Waiting(48), waiting48 + 3);
}

TEST(BlockPool, LargeBlocksGoStraightToTheHeap) {
    void* big = BlockPool::Allocate(BlockPool::kLargest + 1);
    ASSERT_NE(big, nullptr);
    EXPECT_EQ(BlockPool::Waiting(BlockPool::kLargest + 1), 0u);
    const std::size_t before = AllWaiting();
    BlockPool::Release(big, BlockPool::kLargest + 1);
    EXPECT_EQ(AllWaiting(), before);
}

class Waiter : public Behaviour {
public:
    Routine WaitTwoFrames() {
        co_await NextFrame();
        co_await NextFrame();
        ++done;
    }
    int done = 0;
};

class PooledRoutines : public CoreTest {};

TEST_F(PooledRoutines, ARoutineFrameGoesBackToThePoolAndTheNextRoutineTakesIt) {
    auto* waiter = GameObject::Create("w")->AddComponent<Waiter>();
    waiter->StartRoutine(waiter->WaitTwoFrames());
    runner.RunFrames(3);
    ASSERT_EQ(waiter->done, 1);
    const std::size_t idle = AllWaiting();  // the first frame is back

    waiter->StartRoutine(waiter->WaitTwoFrames());
    EXPECT_EQ(AllWaiting(), idle - 1) << "the running routine holds one block";
    runner.RunFrames(3);
    EXPECT_EQ(waiter->done, 2);
    EXPECT_EQ(AllWaiting(), idle);
}

}  // namespace
}  // namespace engine::testing
