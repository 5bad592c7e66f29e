/*
 * Exercises object pooling from the helper calls that hand out and take back copies, through the
 * manager that finds the pool for a template, down to the pool's own stack. A pooled copy carries
 * a PoolableObjectInfo that names its pool and says whether it is parked; returning the copy
 * deactivates it, moves it away and makes it the next one handed out. The fixture supplies a
 * prefab root as the template and a headless runner. Tests call runner.Step() where they need a
 * pool to start or a destroyed object to disappear, so the position of that call matters.
 */
#include "foundation/pool/ObjectPool.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/core/GameObject.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "foundation/pool/IPoolCallback.h"
#include "foundation/pool/ObjectPoolHelper.h"
#include "foundation/pool/PoolManager.h"
#include "foundation/pool/PoolableObjectInfo.h"

namespace {

using engine::GameObject;
using engine::LogType;
using engine::Vector3;

// Writes "<tag>:<callback>" into a shared journal.
class PoolRecorder : public engine::Behaviour, public IPoolCallback {
public:
    std::string tag;
    // Shared ownership lets a recorder on a cloned object write to the same vector as the template
    // recorder it was copied from.
    std::shared_ptr<std::vector<std::string>> journal;
    void OnCreateFromPool() override { journal->push_back(tag + ":OnCreateFromPool"); }
    void OnReturnToPool() override { journal->push_back(tag + ":OnReturnToPool"); }
    void OnPop() override { journal->push_back(tag + ":OnPop"); }
    void OnPush() override { journal->push_back(tag + ":OnPush"); }
};

// Members are built from top to bottom and destroyed in reverse, so the runner exists before the
// prefab is created and outlives it, and the development build setting spans both.
class ObjectPoolTest : public ::testing::Test {
protected:
    void SetUp() override { bullet = prefab->Root(); }

    // A pool placed under the manager's object, as a scene would have it.
    ObjectPool* PlacedPool(std::string name, GameObject* templateObject, bool autoExtend, int preInstantiate,
                           GameObject* managerObject) {
        GameObject* object = GameObject::Create(std::move(name), managerObject->GetTransform());
        // The settings are filled in after the component is added but before any step, because the
        // pool reads the pre-instantiation count when it starts.
        auto* pool = object->AddComponent<ObjectPool>();
        pool->template_ = templateObject;
        pool->autoExtend = autoExtend;
        pool->preInstantiateCount = preInstantiate;
        return pool;
    }

    engine::ScopedDevelopmentBuild development{true};
    engine::HeadlessRunner runner;
    std::shared_ptr<engine::Prefab> prefab = engine::Prefab::Create("Bullet");
    // Set in SetUp and borrowed from the prefab, which the shared pointer above keeps alive for
    // the whole test.
    GameObject* bullet = nullptr;
};

TEST_F(ObjectPoolTest, CloningTwiceMakesOnePoolAndTheCopyGivenBackLastComesOutFirst) {
    GameObject* a = ObjectPoolHelper::Clone(bullet, true);
    GameObject* b = ObjectPoolHelper::Clone(bullet, true);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    EXPECT_EQ(a->Name(), "Bullet");
    // This test placed no manager. The first clone brought up both the manager and a pool for the
    // template, and the second clone reused them.
    PoolManager* manager = PoolManager::InstanceIfExist();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->Name(), "PoolManager");
    ASSERT_EQ(manager->pools.size(), 1u);
    ObjectPool* pool = manager->pools[0].Get();
    EXPECT_EQ(pool->Name(), "BulletPool");
    EXPECT_EQ(pool->GetTransform()->Parent(), manager->GetTransform());
    EXPECT_TRUE(pool->autoExtend);
    EXPECT_EQ(a->GetComponent<PoolableObjectInfo>()->poolReference.Get(), pool);

    // The order of the returns matters: b goes in last and lies on top of the stack, so the next
    // clone yields b and the one after it a.
    ObjectPoolHelper::ReturnToPool(a);
    ObjectPoolHelper::ReturnToPool(b);
    EXPECT_EQ(pool->currentCount, 2);
    EXPECT_FALSE(b->ActiveSelf());
    EXPECT_TRUE(b->GetComponent<PoolableObjectInfo>()->inPool);
    EXPECT_EQ(b->GetTransform()->Position(), Vector3(0.0f, 0.0f, -1000.0f));
    // The pool has not started yet: it has no Parent, so parked objects wait under the manager's root.
    EXPECT_EQ(b->GetTransform()->Parent(), manager->PoolObjectsRoot());
    EXPECT_EQ(manager->PoolObjectsRoot()->Name(), "PoolObjectsRoot");

    EXPECT_EQ(ObjectPoolHelper::Clone(bullet, true), b);
    EXPECT_TRUE(b->ActiveSelf());
    EXPECT_FALSE(b->GetComponent<PoolableObjectInfo>()->inPool);
    EXPECT_EQ(ObjectPoolHelper::Clone(bullet, true), a);
    // currentCount covers parked objects only. It was 2 after both returns and is 0 now that both
    // copies are out again.
    EXPECT_EQ(pool->currentCount, 0);
    EXPECT_EQ(manager->pools.size(), 1u);

    runner.Step();  // the pool starts: from now on objects park under it
    ObjectPoolHelper::ReturnToPool(a);
    EXPECT_EQ(a->GetTransform()->Parent(), pool->GetTransform());
}

TEST_F(ObjectPoolTest, AnEmptyPoolThatDoesNotExtendGivesAPlainCopyWithoutPreAction) {
    GameObject* managerObject = GameObject::Create("Managers");
    ObjectPool* pool = PlacedPool("Fixed", bullet, false, 0, managerObject);
    // The manager has picked up the pool below its object by the time AddComponent returns,
    // without a step, so the pool is set up first.
    managerObject->AddComponent<PoolManager>();
    ASSERT_EQ(PoolManager::Instance()->FindPool(bullet), pool);

    // The counter must stay at 0: with the fixed pool empty, the caller still gets a usable copy,
    // but it has no pool info and the pre-action is not run on it.
    int preActions = 0;
    GameObject* copy = ObjectPoolHelper::Clone(bullet, true, [&](GameObject*) { ++preActions; });
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Name(), "Bullet");
    EXPECT_EQ(copy->GetComponent<PoolableObjectInfo>(), nullptr);
    EXPECT_EQ(preActions, 0);
    // Asked directly, the exhausted pool returns null; the plain copy above comes from the
    // helper's fallback.
    EXPECT_EQ(pool->Pop(), nullptr);
}

TEST_F(ObjectPoolTest, CallbacksReachTheObjectAndItsActiveChildrenInOrder) {
    auto journal = std::make_shared<std::vector<std::string>>();
    auto* own = bullet->AddComponent<PoolRecorder>();
    own->tag = "own";
    own->journal = journal;
    auto* child = prefab->CreateChild("Trail", bullet)->AddComponent<PoolRecorder>();
    child->tag = "child";
    child->journal = journal;
    GameObject* hidden = prefab->CreateChild("Hidden", bullet);
    // The child is switched off on the template, so its copy is inactive as well and none of its
    // callbacks may appear in the journal.
    hidden->SetActive(false);
    auto* hiddenRecorder = hidden->AddComponent<PoolRecorder>();
    hiddenRecorder->tag = "hidden";
    hiddenRecorder->journal = journal;

    // The pre-action notes the active state, which shows that it runs after activation and before
    // OnCreateFromPool.
    GameObject* taken = ObjectPoolHelper::Clone(bullet, true, [&](GameObject* object) {
        journal->push_back(std::string("preAction:") + (object->ActiveSelf() ? "active" : "inactive"));
    });
    ObjectPoolHelper::ReturnToPool(taken);

    // Create and return callbacks reach the object and its active child, parent first. OnPop and
    // OnPush reach only the object itself, each after the matching group, so OnReturnToPool runs
    // before the push.
    const std::vector<std::string> expected = {
        "preAction:active", "own:OnCreateFromPool", "child:OnCreateFromPool",
        "own:OnPop",        "own:OnReturnToPool",   "child:OnReturnToPool",
        "own:OnPush",
    };
    EXPECT_EQ(*journal, expected);
}

TEST_F(ObjectPoolTest, ReturningAnObjectNoPoolMadeDestroysIt) {
    // The engine reference turns false once its object is destroyed, whereas a plain pointer could
    // not be tested after that.
    engine::Ref<GameObject> loose = GameObject::Create("Loose");
    ObjectPoolHelper::ReturnToPool(loose.Get());
    runner.Step();
    EXPECT_FALSE(loose);
}

TEST_F(ObjectPoolTest, PreInstantiatedCopiesAreParkedUnderThePoolWhenItStarts) {
    GameObject* managerObject = GameObject::Create("Managers");
    // The manager stands at x = 5 so that world and local coordinates differ. A parking place
    // applied as a local offset would show x = 5 below instead of 0.
    managerObject->GetTransform()->SetPosition({5.0f, 0.0f, 0.0f});
    ObjectPool* pool = PlacedPool("Bullets", bullet, false, 3, managerObject);
    // The step starts the pool, and starting makes the three copies. Auto-extension is off, so
    // pre-instantiation does not depend on it.
    runner.Step();

    EXPECT_EQ(pool->Parent.Get(), pool->GetTransform());
    EXPECT_EQ(pool->currentCount, 3);
    ASSERT_EQ(pool->GetTransform()->ChildCount(), 3);
    for (int i = 0; i < 3; ++i) {
        engine::Transform* parked = pool->GetTransform()->GetChild(i);
        EXPECT_EQ(parked->Name(), "Bullet");
        EXPECT_EQ(parked->Position(), Vector3(0.0f, 0.0f, -1000.0f));
        EXPECT_FALSE(parked->GetGameObject()->ActiveSelf());
    }
}

TEST_F(ObjectPoolTest, PushingAParkedObjectAgainIsIgnoredSoTwoPopsNeverShareAnObject) {
    GameObject* a = ObjectPoolHelper::Clone(bullet, true);
    ObjectPool* pool = a->GetComponent<PoolableObjectInfo>()->poolReference.Get();
    // The first push parks the object. The second finds it already parked and changes nothing; a
    // second stack entry would let two callers receive the same object.
    pool->Push(a);
    pool->Push(a);
    EXPECT_EQ(pool->GetStackLenght(), 1);

    GameObject* first = pool->Pop();
    // The stack is empty by now. A pool created by cloning has autoExtend set, so this pop makes a
    // new copy.
    GameObject* second = pool->Pop();
    EXPECT_EQ(first, a);
    EXPECT_NE(second, a);
}

TEST_F(ObjectPoolTest, PushingAnObjectWithoutPoolInfoFailsClearly) {
    ObjectPool* pool = PoolManager::Instance()->PoolForObject(bullet);
    GameObject* stranger = GameObject::Create("Stranger");
    // A try block is used in place of EXPECT_THROW because the message is checked too: it has to
    // name both the object and the missing component.
    try {
        pool->Push(stranger);
        FAIL() << "expected InvalidOperationException";
    } catch (const engine::InvalidOperationException& e) {
        EXPECT_NE(std::string(e.what()).find("Stranger"), std::string::npos);
        EXPECT_NE(std::string(e.what()).find("PoolableObjectInfo"), std::string::npos);
    }
    // The failed push must leave the stack as it was.
    EXPECT_EQ(pool->GetStackLenght(), 0);
}

TEST_F(ObjectPoolTest, AParkedObjectDestroyedMeanwhileIsSkipped) {
    GameObject* a = ObjectPoolHelper::Clone(bullet, true);
    GameObject* b = ObjectPoolHelper::Clone(bullet, true);
    ObjectPoolHelper::ReturnToPool(a);
    ObjectPoolHelper::ReturnToPool(b);
    // The object destroyed is b, the one on top of the stack, so the next clone has to get past a
    // dead entry to reach a.
    engine::Destroy(b);
    runner.Step();

    EXPECT_EQ(ObjectPoolHelper::Clone(bullet, true), a);
    ObjectPool* pool = a->GetComponent<PoolableObjectInfo>()->poolReference.Get();
    // The count drops to 0, not 1, so the skipped entry is taken off the count along with the one
    // handed out.
    EXPECT_EQ(pool->currentCount, 0);
}

TEST_F(ObjectPoolTest, APoolWithoutTemplateCannotMakeCopiesAndTheManagerRefusesItAndDuplicates) {
    // Capturing has to begin before the manager is added, since both errors are logged while it
    // gathers its pools.
    engine::ScopedLogCapture log;
    GameObject* managerObject = GameObject::Create("Managers");
    ObjectPool* empty = PlacedPool("EmptyPool", nullptr, true, 0, managerObject);
    ObjectPool* first = PlacedPool("First", bullet, true, 0, managerObject);
    PlacedPool("Second", bullet, true, 0, managerObject);
    auto* manager = managerObject->AddComponent<PoolManager>();

    EXPECT_TRUE(log.Contains(LogType::Error, "Object pool has no template: EmptyPool"));
    EXPECT_TRUE(log.Contains(LogType::Error, "Duplicate : Bullet"));
    EXPECT_EQ(manager->pools.size(), 1u);
    // Of two pools for one template, the one placed first is kept.
    EXPECT_EQ(manager->FindPool(bullet), first);
    EXPECT_THROW(empty->CreateNewObject(), engine::InvalidOperationException);

    manager->RemoveObjectPool(first);
    // Removing the first pool does not bring in the refused duplicate, so the template has no pool
    // at all afterwards.
    EXPECT_EQ(manager->FindPool(bullet), nullptr);
    EXPECT_TRUE(manager->pools.empty());
}

}  // namespace
