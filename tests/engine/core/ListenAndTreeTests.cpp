/*
 * Checks that event handlers and the object tree stay consistent while components are destroyed,
 * copied or moved. Components subscribe to a bell in Start, so each test sets their references
 * first, steps the runner once and only then rings. Some handlers write to the shared journal or
 * their own lists, which show who was still reached. The last two tests change the tree from
 * OnDestroy and read the captured log for the refusal.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "engine/core/ResetOnCopy.h"
#include "engine/core/Transform.h"
#include "tests/engine/core/CoreFixture.h"

namespace engine::testing {
namespace {

// An event owner, as game code writes one: the event private, a source handed out.
class Bell : public Behaviour {
public:
    // Callers can subscribe through the source but cannot raise; that stays with Ring.
    EventSource<int> Rung() { return rung; }
    void Ring(int times) { rung.Raise(times); }

private:
    Event<int> rung;
};

// Listens to a bell for its lifetime; may destroy another listener from its handler.
class Listener : public Behaviour {
public:
    Ref<Bell> bell;
    Ref<Listener> victim;  // destroyed at once by this one's handler
    std::vector<int> heard;

    // Subscribes only here, so a bell assigned after the first step would never be heard.
    void Start() override {
        if (bell) Listen(bell->Rung(), &Listener::OnRung);
    }

private:
    void OnRung(int times) {
        heard.push_back(times);
        Journal().push_back(Name() + ":" + std::to_string(times));
        // The reference reads as null once the victim is gone, so a second ring does not destroy
        // it again.
        if (Listener* other = victim.Get()) DestroyImmediate(other->GetGameObject());
    }
};

class ListenAndTree : public CoreTest {
protected:
    Bell* MakeBell() { return GameObject::Create("bell")->AddComponent<Bell>(); }
    Listener* MakeListener(Bell* bell, const std::string& name = "listener") {
        auto* listener = GameObject::Create(name)->AddComponent<Listener>();
        // Must be set before the next step, because Start reads it then.
        listener->bell = bell;
        return listener;
    }
};

TEST_F(ListenAndTree, ADestroyedListenerNeverHearsALaterRaise) {
    Bell* bell = MakeBell();
    Listener* stays = MakeListener(bell, "stays");
    Listener* goes = MakeListener(bell, "goes");
    runner.Step();
    bell->Ring(1);
    ASSERT_EQ(goes->heard, std::vector<int>{1});

    // Destruction is put off until the end of the frame, so the step below is what really ends the
    // listener and its subscription.
    Destroy(goes->GetGameObject());
    runner.Step();  // freed at the end of the frame: a handler left behind would be a use after free
    bell->Ring(2);
    EXPECT_EQ(stays->heard, (std::vector<int>{1, 2}));
    EXPECT_EQ(bell->Rung().Count(), 1u);
}

TEST_F(ListenAndTree, AListenerDestroyingAnotherDuringARaiseLeavesTheRestSafe) {
    Bell* bell = MakeBell();
    // Created before the victim so that its handler comes first in the bell's list. In the other
    // order the victim would be heard before it died.
    Listener* killer = MakeListener(bell, "killer");
    Listener* victim = MakeListener(bell, "victim");
    killer->victim = victim;
    runner.Step();

    bell->Ring(
        1);  // the raise's snapshot still holds the victim's handler, but the victim is dead by its turn
    EXPECT_EQ(Journal(), std::vector<std::string>{"killer:1"});
    EXPECT_EQ(bell->Rung().Count(), 1u);
    bell->Ring(2);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"killer:1", "killer:2"}));
}

// Wiring (a reference, a setting) and run state (progress, a connection) side by side.
class Meter : public Behaviour {
public:
    Ref<Bell> bell;
    float scale = 1.0f;
    struct RunState {
        int rings = 0;
        bool armed = false;
    };
    // A copied meter gets a fresh RunState here: rings back at 0 and armed back at false.
    ResetOnCopy<RunState> run;
    // Copying a scoped connection yields an empty one, so a copied meter has no handler until its
    // own Start. The handler captures this, and holding the connection as a member removes it
    // together with the meter.
    ScopedConnection link;

    void Start() override {
        run->armed = true;
        if (bell) link = bell->Rung().Add([this](int) { ++run->rings; });
    }
};

TEST_F(ListenAndTree, InstantiateCopiesTheWiringAndStartsTheRunAfresh) {
    Bell* bell = MakeBell();
    auto* original = GameObject::Create("meter")->AddComponent<Meter>();
    original->bell = bell;
    original->scale = 3.0f;
    runner.Step();
    bell->Ring(1);
    ASSERT_EQ(original->run->rings, 1);

    // The copy is made after the original has started and counted one ring, so any run state
    // carried over would show.
    Meter* copy = Instantiate(*original->GetGameObject())->GetComponent<Meter>();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->bell.Get(), bell);
    EXPECT_EQ(copy->scale, 3.0f);
    EXPECT_FALSE(copy->run->armed) << "not started yet";
    EXPECT_EQ(copy->run->rings, 0);

    runner.Step();
    EXPECT_TRUE(copy->run->armed);
    bell->Ring(1);
    // The original heard both rings, the copy only the one after its Start. With two handlers on
    // the bell, a shared or doubled subscription would give other numbers.
    EXPECT_EQ(original->run->rings, 2);
    EXPECT_EQ(copy->run->rings, 1) << "one handler of its own, none copied from the original";
    EXPECT_EQ(bell->Rung().Count(), 2u);
}

// Moves its child out of its own dying tree, or a stranger under it, from OnDestroy.
class Rescuer : public Behaviour {
public:
    Ref<Transform> child;
    Ref<Transform> stranger;
    // Runs while the parent is being torn down. The first move would pull a child out of the dying
    // tree, the second would hang a living object under it; both must be refused.
    void OnDestroy() override {
        if (Transform* c = child.Get()) c->SetParent(nullptr);
        if (Transform* s = stranger.Get()) s->SetParent(GetTransform());
    }
};

TEST_F(ListenAndTree, TreeChangesAroundADyingObjectAreRefusedWithAMessage) {
    GameObject* parent = GameObject::Create("parent");
    GameObject* child = GameObject::Create("child", parent->GetTransform());
    GameObject* stranger = GameObject::Create("stranger");
    auto* rescuer = parent->AddComponent<Rescuer>();
    rescuer->child = child->GetTransform();
    rescuer->stranger = stranger->GetTransform();
    runner.Step();
    // Taken before the destruction, since the raw child pointer must not be used afterwards, while
    // the reference can still be asked.
    Ref<GameObject> childRef(child);

    ScopedLogCapture log;
    DestroyImmediate(parent);
    EXPECT_TRUE(log.Contains(LogType::Error,
                             "Cannot move 'child' while it is being destroyed; destroy it, or move it before "
                             "destroying its parent"));
    EXPECT_TRUE(
        log.Contains(LogType::Error,
                     "Cannot move 'stranger' under 'parent', which is being destroyed; destroy it too, or "
                     "choose a parent that stays"));
    EXPECT_FALSE(childRef) << "the child went with its parent";
    ASSERT_TRUE(stranger->IsAlive());
    // The refused move left the stranger where it was, at the root, so it outlives the parent.
    EXPECT_EQ(stranger->GetTransform()->Parent(), nullptr);
    std::vector<GameObject*> roots = SceneManager::GetActiveScene().GetRootGameObjects();
    EXPECT_EQ(roots, std::vector<GameObject*>{stranger}) << "no dead object left in the live tree";
}

// Creates an object under itself while it is being destroyed.
class Spawner : public Behaviour {
public:
    Ref<GameObject> spawned;
    // Passes its own dying transform as the parent. The new object is still created, only placed
    // elsewhere.
    void OnDestroy() override { spawned = GameObject::Create("late", GetTransform()); }
};

TEST_F(ListenAndTree, AnObjectCreatedUnderADyingParentGoesToTheRootInstead) {
    GameObject* parent = GameObject::Create("parent");
    parent->AddComponent<Spawner>();
    runner.Step();
    ScopedLogCapture log;
    DestroyImmediate(parent);
    EXPECT_TRUE(
        log.Contains(LogType::Error,
                     "Cannot add 'late' under 'parent', which is being destroyed; it was placed at the "
                     "scene's root instead"));
    // A further frame shows that the late object is not swept away with the parent's leftovers.
    runner.Step();
    std::vector<GameObject*> roots = SceneManager::GetActiveScene().GetRootGameObjects();
    ASSERT_EQ(roots.size(), 1u);
    EXPECT_EQ(roots[0]->Name(), "late");
    EXPECT_TRUE(roots[0]->IsAlive());
}

}  // namespace
}  // namespace engine::testing
