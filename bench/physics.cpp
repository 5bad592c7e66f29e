// Physics queries in a world shaped like a level: 32 teeth (triangle meshes) with about 60 dirt pieces and 40
// cut pieces each (3,232 colliders). Ray casts on the tooth layer and sphere overlaps on the dirt and cutting
// layers run through the engine and, on the same Bullet world, straight through Bullet's own calls. After the
// table the program prints how much slower the engine is (raycast_ratio, overlap_ratio: engine time / Bullet
// time), how many heap allocations one engine query makes in steady state (allocs_per_query), and, in a world
// four times as large (12,928 colliders), how much a ray cast right after one collider moved costs against
// one with nothing moved (after_move_ratio).

#include <benchmark/benchmark.h>

#include <btBulletDynamicsCommon.h>

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <new>
#include <random>
#include <string>
#include <vector>

#include <unistd.h>

#include "bench/AllocationCounter.h"
#include "engine/core/GameObject.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Layers.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/BulletAllocator.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

// Allocation counting: every operator new (bench/AllocationCounter.h) and every request Bullet's allocator
// had to take from the system (engine/physics/BulletAllocator.h).

namespace {

using namespace engine;

constexpr int kTeeth = 32;
constexpr int kDirtPerTooth = 60;
constexpr int kCutPerTooth = 40;
constexpr float kMaxRaycastDistance = 1000;
constexpr float kCleanRadius = 0.15f;
constexpr int kRepetitions = 5;

// A rounded tooth: a UV sphere squashed into a tooth's proportions.
std::shared_ptr<const CollisionMesh> ToothMesh() {
    const int rings = 10, segments = 16;
    std::vector<Vector3> vertices;
    std::vector<std::int32_t> triangles;
    for (int r = 0; r <= rings; ++r) {
        const float phi = Mathf::PI * static_cast<float>(r) / rings;
        for (int s = 0; s < segments; ++s) {
            const float theta = 2 * Mathf::PI * static_cast<float>(s) / segments;
            vertices.emplace_back(0.35f * std::sin(phi) * std::cos(theta), 0.5f * std::cos(phi),
                                  0.35f * std::sin(phi) * std::sin(theta));
        }
    }
    for (int r = 0; r < rings; ++r) {
        for (int s = 0; s < segments; ++s) {
            const int a = r * segments + s, b = r * segments + (s + 1) % segments;
            const int c = a + segments, d = b + segments;
            triangles.insert(triangles.end(), {a, b, c, b, d, c});
        }
    }
    return CollisionMesh::Create(std::move(vertices), std::move(triangles));
}

Vector3 ToothCentre(int i) {
    const int column = i % 16;
    const float x = (static_cast<float>(column) - 7.5f) * 0.8f;
    const float z = 5 + 0.04f * (static_cast<float>(column) - 7.5f) * (static_cast<float>(column) - 7.5f);
    return {x, i < 16 ? 0.7f : -0.7f, z};
}

// A point on the front of a tooth (the side facing the camera at z = 0).
Vector3 FrontPoint(int tooth, std::mt19937& random) {
    std::uniform_real_distribution<float> angle(-1.2f, 1.2f), height(-0.4f, 0.4f);
    const float a = angle(random);
    const float y = height(random);
    const float k = std::sqrt(std::max(0.0f, 1 - (y / 0.5f) * (y / 0.5f)));
    return ToothCentre(tooth) + Vector3(0.35f * k * std::sin(a), y, -0.35f * k * std::cos(a));
}

struct Level {
    std::vector<Ray> rays;
    std::vector<Vector3> centres;
    std::vector<LayerMask> masks;
};

// Dirt and cut pieces of one tooth, as in a level.
void AddPieces(GameObject* tooth, int index, std::mt19937& random, Vector3 shift) {
    GameObject* dirt = GameObject::Create("Dirt", tooth->GetTransform());
    for (int d = 0; d < kDirtPerTooth; ++d) {
        GameObject* piece = GameObject::Create("piece", dirt->GetTransform());
        piece->SetLayer(10);
        piece->GetTransform()->SetPosition(FrontPoint(index, random) + shift);
        piece->AddComponent<SphereCollider>()->SetRadius(0.04f);
    }
    GameObject* cut = GameObject::Create("Cut", tooth->GetTransform());
    for (int c = 0; c < kCutPerTooth; ++c) {
        GameObject* piece = GameObject::Create("piece", cut->GetTransform());
        piece->SetLayer(11);
        piece->GetTransform()->SetPosition(FrontPoint(index, random) + shift + Vector3(0, 0, 0.05f));
        piece->AddComponent<BoxCollider>()->SetSize({0.08f, 0.08f, 0.08f});
    }
}

// Three more sets of 32 teeth behind the first (12,928 colliders in all), for the cost of a query after one
// collider moved in a large world.
void AddBackRows(const std::shared_ptr<const CollisionMesh>& mesh, std::mt19937& random) {
    for (int i = kTeeth; i < 4 * kTeeth; ++i) {
        const Vector3 shift(0, 0, 3.0f * static_cast<float>(i / kTeeth));
        GameObject* tooth = GameObject::Create("Tooth" + std::to_string(i));
        tooth->SetLayer(8);
        tooth->GetTransform()->SetPosition(ToothCentre(i % kTeeth) + shift);
        tooth->AddComponent<MeshCollider>()->SetSharedMesh(mesh);
        AddPieces(tooth, i % kTeeth, random, shift);
    }
}

Level BuildLevel() {
    LayerMask::SetLayerName(8, "Tooth");
    LayerMask::SetLayerName(9, "TargetArea");
    LayerMask::SetLayerName(10, "DirtParts");
    LayerMask::SetLayerName(11, "Cutting");
    std::mt19937 random(42);
    const auto mesh = ToothMesh();
    for (int i = 0; i < kTeeth; ++i) {
        GameObject* tooth = GameObject::Create("Tooth" + std::to_string(i));
        tooth->SetLayer(8);
        tooth->GetTransform()->SetPosition(ToothCentre(i));
        tooth->AddComponent<MeshCollider>()->SetSharedMesh(mesh);
        AddPieces(tooth, i, random, Vector3::Zero());
    }

    // The tool hangs in front of the mouth and aims at a tooth (some rays pass between teeth); the cleaner
    // and the drill touch points on the teeth.
    Level level;
    std::uniform_int_distribution<int> pickTooth(0, kTeeth - 1);
    std::uniform_real_distribution<float> jitter(-0.6f, 0.6f);
    for (int q = 0; q < 512; ++q) {
        const int tooth = pickTooth(random);
        const Vector3 origin(jitter(random) * 4, jitter(random) * 2, -1.0f);
        const Vector3 target = ToothCentre(tooth) + Vector3(jitter(random), jitter(random), 0);
        level.rays.emplace_back(origin, target - origin);
        level.centres.push_back(FrontPoint(tooth, random));
        level.masks.push_back(q % 2 ? LayerMask::GetMask({"DirtParts"}) : LayerMask::GetMask({"Cutting"}));
    }
    return level;
}

// ---- the same queries straight on the Bullet world ----

struct RawBullet {
    btCollisionWorld* world = nullptr;
    btSphereShape sphere{1.0f};
    btCollisionObject query;
    std::vector<const btCollisionObject*> found;

    RawBullet() {
        query.setCollisionShape(&sphere);
        query.setCollisionFlags(0);
        found.reserve(256);
    }

    const btCollisionObject* Raycast(const Ray& ray, LayerMask mask) {
        const btVector3 from(ray.origin.x, ray.origin.y, ray.origin.z);
        const Vector3 end = ray.origin + ray.direction * kMaxRaycastDistance;
        const btVector3 to(end.x, end.y, end.z);
        btCollisionWorld::ClosestRayResultCallback callback(from, to);
        callback.m_collisionFilterGroup = -1;
        callback.m_collisionFilterMask = static_cast<int>(mask.Value());
        callback.m_flags = btTriangleRaycastCallback::kF_FilterBackfaces;
        world->rayTest(from, to, callback);
        return callback.hasHit() ? callback.m_collisionObject : nullptr;
    }

    std::size_t Overlap(Vector3 centre, float radius, LayerMask mask) {
        struct Callback final : btCollisionWorld::ContactResultCallback {
            explicit Callback(std::vector<const btCollisionObject*>& found) : found(found) {}
            btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int,
                                     const btCollisionObjectWrapper* b, int, int) override {
                if (point.getDistance() > 1e-4f) return 0;
                const btCollisionObject* other =
                    a->getCollisionObject() == query ? b->getCollisionObject() : a->getCollisionObject();
                if (found.empty() || found.back() != other) found.push_back(other);
                return 0;
            }
            std::vector<const btCollisionObject*>& found;
            const btCollisionObject* query = nullptr;
        } callback(found);
        found.clear();
        callback.query = &query;
        callback.m_collisionFilterMask = static_cast<int>(mask.Value());
        sphere.setUnscaledRadius(radius);
        query.setWorldTransform(
            btTransform(btQuaternion::getIdentity(), btVector3(centre.x, centre.y, centre.z)));
        world->contactTest(&query, callback);
        return found.size();
    }
};

// Keeps each benchmark's time per query for the ratios: the median of its repetitions (other programs share
// the machine, and the median shrugs off a disturbed run), or its one run.
class RecordingReporter : public benchmark::ConsoleReporter {
public:
    RecordingReporter() : ConsoleReporter(::isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular) {}
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred) continue;
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (run.run_type == Run::RT_Iteration || median) {
                cpuTime[run.run_name.function_name] = run.GetAdjustedCPUTime();
            }
        }
    }
    std::map<std::string, double> cpuTime;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);

    HeadlessRunner runner;
    const Level level = BuildLevel();
    std::mt19937 random(7);
    PhysicsWorld& world = PhysicsWorld::Current();
    RawBullet raw;
    raw.world = &world.BulletWorld();
    const LayerMask tooth = LayerMask::GetMask({"Tooth"});

    // Both paths must answer alike, or the comparison means nothing.
    int mismatches = 0, hits = 0;
    std::size_t overlapped = 0;
    std::array<Collider*, 256> buffer{};
    for (std::size_t q = 0; q < level.rays.size(); ++q) {
        RaycastHit hit;
        const bool found = Physics::Raycast(level.rays[q], hit, kMaxRaycastDistance, tooth);
        const btCollisionObject* rawHit = raw.Raycast(level.rays[q], tooth);
        hits += found;
        if (found != (rawHit != nullptr)) ++mismatches;
        const int count =
            Physics::OverlapSphereNonAlloc(level.centres[q], kCleanRadius, buffer, level.masks[q]);
        overlapped += static_cast<std::size_t>(count);
        if (static_cast<std::size_t>(count) != raw.Overlap(level.centres[q], kCleanRadius, level.masks[q])) {
            ++mismatches;
        }
    }
    std::printf("colliders=%d queries=%zu ray_hits=%d overlap_results=%zu mismatches=%d\n",
                world.ColliderCount(), level.rays.size(), hits, overlapped, mismatches);

    // Steady state (the check above warmed everything up): the same queries again, counting allocations.
    const std::size_t before = bench::allocations;
    const std::uint64_t bulletBefore = BulletAllocator::Process().Misses();
    const int rounds = 2000;
    for (int i = 0; i < rounds; ++i) {
        const std::size_t q = static_cast<std::size_t>(i) % level.rays.size();
        RaycastHit hit;
        benchmark::DoNotOptimize(Physics::Raycast(level.rays[q], hit, kMaxRaycastDistance, tooth));
        benchmark::DoNotOptimize(
            Physics::OverlapSphereNonAlloc(level.centres[q], kCleanRadius, buffer, level.masks[q]));
    }
    const double perQuery = static_cast<double>(bench::allocations - before +
                                                (BulletAllocator::Process().Misses() - bulletBefore)) /
                            (2.0 * rounds);

    std::size_t next = 0;
    const std::size_t n = level.rays.size();
    benchmark::RegisterBenchmark("Raycast/Engine",
                                 [&](benchmark::State& state) {
                                     RaycastHit hit;
                                     for (auto _ : state) {
                                         benchmark::DoNotOptimize(Physics::Raycast(
                                             level.rays[next++ % n], hit, kMaxRaycastDistance, tooth));
                                     }
                                 })
        ->Repetitions(kRepetitions)
        ->DisplayAggregatesOnly(true);
    benchmark::RegisterBenchmark("Raycast/Bullet",
                                 [&](benchmark::State& state) {
                                     for (auto _ : state)
                                         benchmark::DoNotOptimize(raw.Raycast(level.rays[next++ % n], tooth));
                                 })
        ->Repetitions(kRepetitions)
        ->DisplayAggregatesOnly(true);
    benchmark::RegisterBenchmark("OverlapSphere/Engine",
                                 [&](benchmark::State& state) {
                                     for (auto _ : state) {
                                         const std::size_t q = next++ % n;
                                         benchmark::DoNotOptimize(Physics::OverlapSphereNonAlloc(
                                             level.centres[q], kCleanRadius, buffer, level.masks[q]));
                                     }
                                 })
        ->Repetitions(kRepetitions)
        ->DisplayAggregatesOnly(true);
    benchmark::RegisterBenchmark(
        "OverlapSphere/Bullet",
        [&](benchmark::State& state) {
            for (auto _ : state) {
                const std::size_t q = next++ % n;
                benchmark::DoNotOptimize(raw.Overlap(level.centres[q], kCleanRadius, level.masks[q]));
            }
        })
        ->Repetitions(kRepetitions)
        ->DisplayAggregatesOnly(true);
    // Not part of the ratios: the first query of a frame in which something moved walks every collider.
    GameObject* tool = GameObject::Create("tool");
    benchmark::RegisterBenchmark("Raycast/EngineAfterAMove", [&](benchmark::State& state) {
        RaycastHit hit;
        float x = 0;
        for (auto _ : state) {
            tool->GetTransform()->SetPosition({x += 0.001f, 0, 0});
            benchmark::DoNotOptimize(
                Physics::Raycast(level.rays[next++ % n], hit, kMaxRaycastDistance, tooth));
        }
    });

    // Not part of the ratios either: one physics step while 32 knocked-off pieces fly among the resting ones.
    benchmark::RegisterBenchmark("FixedStep/FlyingPieces32", [&](benchmark::State& state) {
        std::vector<GameObject*> pieces;
        for (int i = 0; i < 32; ++i) {
            GameObject* piece = GameObject::Create("flying");
            piece->GetTransform()->SetPosition(FrontPoint(i, random) + Vector3(0, 0, -0.1f));
            piece->AddComponent<SphereCollider>()->SetRadius(0.04f);
            piece->AddComponent<Rigidbody>()->AddExplosionForce(1000, ToothCentre(i), 1.0f);
            pieces.push_back(piece);
        }
        for (auto _ : state) world.FixedStep(0.02f);
        for (GameObject* piece : pieces) DestroyImmediate(piece);
    });

    // The large world, last: a ray cast with nothing moved against one right after a single collider moved.
    bool grown = false;
    auto grow = [&] {
        if (grown) return;
        grown = true;
        AddBackRows(ToothMesh(), random);
        Physics::SyncTransforms();
        std::printf("large_world_colliders=%d\n", world.ColliderCount());
    };
    Transform* movedPiece = nullptr;
    benchmark::RegisterBenchmark("Raycast/LargeWorldStill",
                                 [&](benchmark::State& state) {
                                     grow();
                                     RaycastHit hit;
                                     for (auto _ : state) {
                                         benchmark::DoNotOptimize(Physics::Raycast(
                                             level.rays[next++ % n], hit, kMaxRaycastDistance, tooth));
                                     }
                                 })
        ->Repetitions(kRepetitions)
        ->DisplayAggregatesOnly(true);
    benchmark::RegisterBenchmark("Raycast/LargeWorldOneMoved",
                                 [&](benchmark::State& state) {
                                     grow();
                                     if (!movedPiece) {
                                         movedPiece = GameObject::Find("Dirt")->GetTransform()->GetChild(0);
                                     }
                                     const Vector3 home = movedPiece->LocalPosition();
                                     RaycastHit hit;
                                     float x = 0;
                                     for (auto _ : state) {
                                         x = x > 0.01f ? 0.0f : x + 0.001f;
                                         movedPiece->SetLocalPosition(home + Vector3(x, 0, 0));
                                         benchmark::DoNotOptimize(Physics::Raycast(
                                             level.rays[next++ % n], hit, kMaxRaycastDistance, tooth));
                                     }
                                     movedPiece->SetLocalPosition(home);
                                 })
        ->Repetitions(kRepetitions)
        ->DisplayAggregatesOnly(true);

    RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    auto ratio = [&](const char* engineName, const char* bulletName) {
        const auto e = reporter.cpuTime.find(engineName), b = reporter.cpuTime.find(bulletName);
        if (e == reporter.cpuTime.end() || b == reporter.cpuTime.end() || b->second <= 0) return -1.0;
        return e->second / b->second;
    };
    std::printf("raycast_ratio=%.3f\n", ratio("Raycast/Engine", "Raycast/Bullet"));
    std::printf("overlap_ratio=%.3f\n", ratio("OverlapSphere/Engine", "OverlapSphere/Bullet"));
    std::printf("allocs_per_query=%g\n", perQuery);
    std::printf("after_move_ratio=%.3f\n", ratio("Raycast/LargeWorldOneMoved", "Raycast/LargeWorldStill"));
    return mismatches == 0 ? 0 : 1;
}
