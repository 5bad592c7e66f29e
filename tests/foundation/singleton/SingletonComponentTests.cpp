/*
 * Tests component singletons that register themselves in Awake and, when none exists, are created
 * on demand under a shared "AutoSingletons" object in the persistent scene. Instance may create,
 * InstanceIfExist only looks, and the per-type Registry keeps the instance count and remembers a
 * destroy. These books last as long as a runtime, so the fixture starts a runner per test and the
 * final test runs two in succession. Warnings are part of the expected behaviour and are read from
 * the captured log.
 */
#include "foundation/singleton/SingletonComponent.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace {

using engine::LogType;

// Each test uses its own singleton types, so the per-type books start empty whatever ran before.
class Audio : public SingletonComponent<Audio> {};
class Network : public SingletonComponent<Network> {};
class Placed : public SingletonComponent<Placed> {};
class Gone : public SingletonComponent<Gone> {};
// Registration happens in the base Awake, so an override has to call it or the component stays
// unknown to Instance.
class Counted : public SingletonComponent<Counted> {
public:
    int awakes = 0;
    void Awake() override {
        SingletonComponent<Counted>::Awake();
        ++awakes;
    }
};
// Takes no part in the bookkeeping.
class Loose : public SingletonComponent<Loose> {
public:
    bool IsSingletonObject() const override { return false; }
};

// Members are built in this order and destroyed in reverse, so the log starts capturing only after
// the runner is up and stops before it goes down.
class SingletonComponentTest : public ::testing::Test {
protected:
    engine::HeadlessRunner runner;
    engine::ScopedDevelopmentBuild development{true};
    engine::ScopedLogCapture log;
};

TEST_F(SingletonComponentTest, InstanceCreatesOneObjectUnderThePersistentRootAndKeepsReturningIt) {
    Audio* audio = Audio::Instance();

    ASSERT_NE(audio, nullptr);
    EXPECT_EQ(audio->Name(), "Audio");
    engine::Transform* root = audio->GetTransform()->Parent();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->Name(), "AutoSingletons");
    EXPECT_EQ(root->GetGameObject()->GetScene(), &runner.GetRuntime().PersistentScene());
    EXPECT_TRUE(log.Contains(LogType::Warning, "Create singleton : Audio"));
    // Creation on demand gives exactly one warning; the later Instance call must not add a second.
    EXPECT_EQ(log.Count(LogType::Warning), 1u);

    runner.RunFrames(3);
    EXPECT_EQ(Audio::Instance(), audio);
    EXPECT_EQ(root->ChildCount(), 1);
    EXPECT_EQ(log.Count(LogType::Warning), 1u);
    EXPECT_TRUE(Audio::HasFoundInstance());
}

TEST_F(SingletonComponentTest, TwoTypesShareTheOneRootAndOutliveASceneLoad) {
    // The scene builder does nothing, so the new scene brings no singletons of its own and the
    // pointers found later must be the old ones.
    engine::SceneManager::RegisterScene("Other", [](engine::Scene&) {});
    Audio* audio = Audio::Instance();
    Network* network = Network::Instance();
    ASSERT_NE(audio, nullptr);
    ASSERT_NE(network, nullptr);
    EXPECT_EQ(audio->GetTransform()->Parent(), network->GetTransform()->Parent());
    EXPECT_EQ(audio->GetTransform()->Parent()->ChildCount(), 2);

    engine::SceneManager::LoadScene("Other");
    runner.Step();
    EXPECT_EQ(Audio::InstanceIfExist(), audio);
    EXPECT_EQ(Network::InstanceIfExist(), network);
}

TEST_F(SingletonComponentTest, InstanceIfExistCreatesNothing) {
    EXPECT_EQ(Audio::InstanceIfExist(), nullptr);
    EXPECT_FALSE(Audio::HasFoundInstance());
    EXPECT_EQ(engine::GameObject::Find("Audio"), nullptr);
    // A lookup must not leave even the shared root behind.
    EXPECT_EQ(engine::GameObject::Find("AutoSingletons"), nullptr);
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(SingletonComponentTest, TheFirstPlacedInstanceRegistersAndADuplicateStaysAliveUnregistered) {
    // AddComponent runs Awake before it returns, so the order of these two lines decides which
    // instance is registered.
    auto* first = engine::GameObject::Create("First")->AddComponent<Placed>();
    auto* second = engine::GameObject::Create("Second")->AddComponent<Placed>();

    EXPECT_EQ(Placed::Instance(), first);
    EXPECT_TRUE(log.Contains(LogType::Warning, "More than one awake of SingletonComponent Placed"));
    EXPECT_FALSE(log.Contains(LogType::Warning, "Create singleton : Placed"));
    runner.Step();
    EXPECT_TRUE(second->IsAlive());
    // The count includes the unregistered duplicate: two awakes give 2, although Instance knows
    // only the first.
    EXPECT_EQ(Placed::Registry::GlobalInstanceCount(), 2);
}

TEST_F(SingletonComponentTest, OnceTheOnlyInstanceIsDestroyedInstanceCreatesNothingAnyMore) {
    auto* placed = engine::GameObject::Create("Gone")->AddComponent<Gone>();
    ASSERT_EQ(Gone::Instance(), placed);

    engine::Destroy(placed->GetGameObject());
    // A step runs after the destroy request, so the object is really gone when the checks are
    // made.
    runner.Step();

    EXPECT_FALSE(Gone::HasFoundInstance());
    // Null is a normal answer here: after its destruction the type is not created again within the
    // same runtime, so callers must be ready for it.
    EXPECT_EQ(Gone::Instance(), nullptr);
    EXPECT_EQ(engine::GameObject::Find("AutoSingletons"), nullptr);
    EXPECT_FALSE(log.Contains(LogType::Warning, "Create singleton : Gone"));
}

TEST_F(SingletonComponentTest, SurplusDestroyIsAWarningOnly) {
    // Reports a destroy without any awake before it. The count stays at 0 instead of going to -1,
    // and the type is not marked as destroyed.
    Counted::Registry::InternalDestroy();
    EXPECT_TRUE(log.Contains(LogType::Warning, "More than one destroy of SingletonComponent Counted"));
    EXPECT_EQ(Counted::Registry::GlobalInstanceCount(), 0);
    EXPECT_FALSE(Counted::Registry::DestroySingletonCalled());
}

TEST_F(SingletonComponentTest, AnOverridingAwakeThatCallsTheBaseStillRegisters) {
    auto* counted = engine::GameObject::Create("Counted")->AddComponent<Counted>();
    EXPECT_EQ(counted->awakes, 1);
    EXPECT_EQ(Counted::InstanceIfExist(), counted);
}

TEST_F(SingletonComponentTest, AComponentThatIsNoSingletonObjectIsNotRegistered) {
    engine::GameObject::Create("Loose")->AddComponent<Loose>();
    EXPECT_FALSE(Loose::HasFoundInstance());
    // Awake ran, yet neither the instance nor the count was touched, because IsSingletonObject
    // returned false.
    EXPECT_EQ(Loose::Registry::GlobalInstanceCount(), 0);
}

// Uses no fixture, since that would keep one runner alive for the whole test and this one needs
// two in succession.
TEST(SingletonLaunchTest, ASecondRuntimeStartsWithNoInstanceAndCreatesOneAgain) {
    engine::ScopedDevelopmentBuild development(true);
    // Declared outside the block to outlive the first runtime; a Ref turns false when its object
    // is gone, where a raw pointer would dangle.
    engine::Ref<Audio> first;
    {
        engine::HeadlessRunner runner;
        first = Audio::Instance();
        ASSERT_TRUE(first);
        runner.Step();
    }
    EXPECT_FALSE(first);  // went with its runtime
    engine::HeadlessRunner runner;
    engine::ScopedLogCapture log;
    EXPECT_EQ(Audio::InstanceIfExist(), nullptr);
    Audio* second = Audio::Instance();
    ASSERT_NE(second, nullptr);
    // A count carried over from the first runtime would give 2 here.
    EXPECT_EQ(Audio::Registry::GlobalInstanceCount(), 1);
    EXPECT_TRUE(log.Contains(LogType::Warning, "Create singleton : Audio"));
    EXPECT_FALSE(log.Contains(LogType::Warning, "More than one destroy of SingletonComponent Audio"));
}

}  // namespace
