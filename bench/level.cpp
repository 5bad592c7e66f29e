// molaris-bench-level: the cost of a level's frame, simulation only (no drawing). The autoplay bot plays the
// largest levels of the shipped table in the shipped level scene, headless, with a fixed frame duration;
// every frame step is timed and its heap allocations counted (global operator new is replaced in this
// program). Steady state leaves out the first frames of each level, where the scene is built and settles.
//
// Every frame's Bullet work (the ray tests and contact tests the engine issued, and its dynamics steps) is
// also written down; after the frame the same tests run again straight on the same Bullet world, so the frame
// step can be set against the raw Bullet work of the same frames.
//
// Bullet's own allocator (which does not go through operator new) is counted apart: bullet_allocs_max_frame
// is the most Bullet allocated in one frame. With --sites the call stacks of the counted allocations of every
// frame after a level's first are sampled and the busiest printed (bench/AllocationSites.h).
//
//   molaris-bench-level [--sites]
//
// Last lines: frame_step_us=X (median), allocs_per_frame=N (median over steady-state frames; target 0),
// allocs_max_frame=N (the most in any frame after a level's first, warm-up included; target 0) and
// frame_vs_bullet_ratio=R (steady frame steps over their raw Bullet work, summed; target at most 2).

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <new>
#include <string>
#include <vector>

#include <btBulletDynamicsCommon.h>
#include "app/autoplay/Autoplay.h"
#include "app/autoplay/AutoplayScenes.h"
#include "app/autoplay/Bot.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include "bench/AllocationCounter.h"
#include "bench/AllocationSites.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/level/Game.h"
#include "game/level/GameLink.h"
#include "game/leveling/LevelTable.h"
#include "game/leveling/Progress.h"
#include "plugin/desktop/DesktopPlugin.h"
#include "tests/support/TempPrefs.h"
#include "tests/support/WorldReset.h"

namespace {

// Bullet's allocations, counted while operator new's are.
std::size_t bulletAllocations = 0;
void* BulletAlloc(std::size_t size) {
    if (bench::countAllocations) ++bulletAllocations;
    return std::malloc(size);
}
void BulletFree(void* p) {
    std::free(p);
}

constexpr int WarmUpFrames = 30;  // frames of each level left out of the steady state
constexpr int LevelFrameLimit = 20000;
constexpr int LevelsPlayed = 3;  // the last entries of the table: the most tasks and teeth

template <class T>
T Median(std::vector<T> values) {
    if (values.empty()) return T{};
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

using Clock = std::chrono::steady_clock;

// The frame's ray tests and contact tests again, straight on Bullet: the seconds they take.
double ReplayOnBullet(btCollisionWorld& world, const engine::PhysicsWorld::BulletWork& work) {
    struct Contacts final : btCollisionWorld::ContactResultCallback {
        btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper*, int, int,
                                 const btCollisionObjectWrapper*, int, int) override {
            if (point.getDistance() <= 1e-4f) ++touching;
            return 0;
        }
        int touching = 0;
    };
    static btSphereShape sphere(1.0f);
    static btCollisionObject query;
    query.setCollisionShape(&sphere);
    const auto start = Clock::now();
    for (const auto& ray : work.rayTests) {
        const btVector3 from(ray.from.x, ray.from.y, ray.from.z), to(ray.to.x, ray.to.y, ray.to.z);
        btCollisionWorld::ClosestRayResultCallback callback(from, to);
        callback.m_collisionFilterGroup = -1;
        callback.m_collisionFilterMask = static_cast<int>(ray.mask);
        callback.m_flags = btTriangleRaycastCallback::kF_FilterBackfaces;
        world.rayTest(from, to, callback);
    }
    for (const auto& test : work.contactTests) {
        Contacts callback;
        callback.m_collisionFilterMask = static_cast<int>(test.mask);
        sphere.setUnscaledRadius(test.radius);
        query.setWorldTransform(
            btTransform(btQuaternion::getIdentity(), btVector3(test.centre.x, test.centre.y, test.centre.z)));
        world.contactTest(&query, callback);
    }
    return std::chrono::duration<double>(Clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
    bool sites = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--sites") == 0) {
            sites = true;
        } else {
            std::printf("usage: %s [--sites]\n", argv[0]);
            return std::strcmp(argv[i], "--help") == 0 ? 0 : 2;
        }
    }
    btAlignedAllocSetCustom(BulletAlloc, BulletFree);
    bench::onAllocation = &bench::sites::Sample;
    bench::countAllocations = false;
    std::int64_t worstBulletFrame = 0;
    int sampledFrames = 0;
    std::vector<double> stepMicros;
    std::vector<std::int64_t> stepAllocations;
    std::int64_t worstFrame = 0;
    double steadySeconds = 0, bulletSeconds = 0;
    engine::PhysicsWorld::BulletWork work;
    work.rayTests.reserve(4096);
    work.contactTests.reserve(4096);
    int status = 0;
    {
        molaris_testing::WorldReset world;
        engine::HeadlessRunner runner;
        molaris_testing::TempPrefs prefs;
        vxkit::ScopedDesktopPlugin plugin(prefs.folder / "VxKit");  // a level start reaches attribution
        auto& script = engine::Input::UseBackend<engine::ScriptedInput>();
        Molaris::Autoplay::RegisterShippedScenes();

        int tableSize = 0;
        for (int played = 0; played < LevelsPlayed && status == 0; ++played) {
            if (played == 0) {
                runner.Start(Molaris::Autoplay::LevelSceneName);
                tableSize = static_cast<int>(Molaris::Leveling::LevelTable::Load("Levels")->Levels().size());
            }
            // Straight into the level (no menu in between): one of the last levels of the table. The finger
            // of the previous level is lifted first.
            script.Release(engine::Time::FrameCount() + 1, engine::Vector2(640, 360));
            Molaris::Progress::SetLevel(std::max(0, tableSize - LevelsPlayed + played));
            engine::SceneManager::LoadScene(Molaris::Autoplay::LevelSceneName);
            runner.Step();

            auto* game = dynamic_cast<Molaris::Game*>(Molaris::GameLink::Game());
            if (game == nullptr) {
                std::fprintf(stderr, "molaris-bench-level: the level scene has no level run\n");
                status = 1;
                break;
            }
            Molaris::Autoplay::Bot bot;
            engine::PhysicsWorld& physics = engine::PhysicsWorld::Current();
            physics.RecordBulletWork(&work);
            int frame = 0;
            for (; frame < LevelFrameLimit && !game->IsLevelFinished(); ++frame) {
                bot.Plan(script, engine::Time::FrameCount() + 1);
                work.rayTests.clear();
                work.contactTests.clear();
                work.stepSeconds = 0;
                bench::allocations = 0;
                bulletAllocations = 0;
                bench::sites::sampling = sites && frame > 0;
                bench::countAllocations = true;  // only the frame step counts, not the bot
                const auto start = Clock::now();
                runner.Step();
                const auto end = Clock::now();
                bench::countAllocations = false;
                bench::sites::sampling = false;
                const auto made = static_cast<std::int64_t>(bench::allocations);
                // The frame may have ended the level: the replay needs the world it ran on.
                if (engine::PhysicsWorld::CurrentOrNull() != &physics) break;
                if (frame > 0) {
                    worstFrame = std::max(worstFrame, made);
                    worstBulletFrame =
                        std::max(worstBulletFrame, static_cast<std::int64_t>(bulletAllocations));
                    ++sampledFrames;
                }
                if (frame >= WarmUpFrames) {
                    const double seconds = std::chrono::duration<double>(end - start).count();
                    stepMicros.push_back(seconds * 1e6);
                    stepAllocations.push_back(made);
                    steadySeconds += seconds;
                    bulletSeconds += work.stepSeconds + ReplayOnBullet(physics.BulletWorld(), work);
                }
            }
            if (engine::PhysicsWorld::CurrentOrNull() == &physics) physics.RecordBulletWork(nullptr);
            std::printf("level=%d frames=%d finished=%s\n", Molaris::Progress::Level() + 1, frame,
                        game->IsLevelFinished() ? "yes" : "no");
            if (!game->IsLevelFinished()) status = 1;
        }
    }

    if (sites) bench::sites::PrintSites(sampledFrames, 120, 12);
    std::int64_t total = 0;
    for (std::int64_t n : stepAllocations) total += n;
    const std::int64_t worst =
        stepAllocations.empty() ? 0 : *std::max_element(stepAllocations.begin(), stepAllocations.end());
    const auto framesWithAllocations =
        std::count_if(stepAllocations.begin(), stepAllocations.end(), [](std::int64_t n) { return n > 0; });
    std::printf("steady_frames=%zu frames_with_allocations=%lld allocs_mean=%.2f allocs_max=%lld\n",
                stepAllocations.size(), static_cast<long long>(framesWithAllocations),
                stepAllocations.empty() ? 0.0 : static_cast<double>(total) / stepAllocations.size(),
                static_cast<long long>(worst));
    std::printf("bullet_allocs_max_frame=%lld\n", static_cast<long long>(worstBulletFrame));
    std::printf("frame_step_us=%.1f\n", Median(stepMicros));
    std::printf("allocs_per_frame=%lld\n", static_cast<long long>(Median(stepAllocations)));
    std::printf("allocs_max_frame=%lld\n", static_cast<long long>(worstFrame));
    std::printf("frame_vs_bullet_ratio=%.2f\n", bulletSeconds > 0 ? steadySeconds / bulletSeconds : -1.0);
    return status;
}
