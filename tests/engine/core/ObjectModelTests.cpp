/*
 * Exercises game objects, components, scenes, transforms and time by driving the engine frame by
 * frame. Tests build objects with GameObject::Create and AddComponent, advance frames with the
 * fixture's runner, then read Ref handles or the Journal, a shared list of strings that the
 * recording behaviours append to. The Journal accumulates, so it is cleared between phases to make
 * an expectation cover one phase. What takes effect at once is checked before a Step and what is
 * deferred after it, so moving a Step call changes what a test proves.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/base/Exceptions.h"
#include "engine/core/Prefab.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "tests/engine/core/CoreFixture.h"

namespace engine::testing {
namespace {

using ::testing::ElementsAre;

// Carries one reference of each kind that copying has to deal with: to a transform, to its own
// object, to a component, and to transforms inside a list, plus a plain value. Elsewhere it serves
// as a silent component, because it overrides no callback and writes nothing to the Journal.
class Holder : public Behaviour {
public:
    Ref<Transform> target;
    Ref<GameObject> self;
    Ref<Holder> peer;
    std::vector<Ref<Transform>> list;
    int value = 0;
};

class ObjectModel : public CoreTest {};

TEST_F(ObjectModel, HandleReadsEmptyOnceTheObjectIsDestroyedAtTheEndOfTheFrame) {
    GameObject* go = GameObject::Create("A");
    auto* holder = go->AddComponent<Holder>();
    Ref<GameObject> goRef(go);
    Ref<Holder> componentRef(holder);
    // The child is never destroyed by name. Its handle going empty shows that destroying the
    // parent takes the whole subtree along.
    Ref<Transform> childRef(GameObject::Create("child", go->GetTransform())->GetTransform());

    Destroy(go);
    EXPECT_TRUE(goRef) << "destruction waits for the end of the frame";
    runner.Step();
    EXPECT_FALSE(goRef);
    EXPECT_FALSE(componentRef);
    EXPECT_FALSE(childRef);
    EXPECT_EQ(goRef.Get(), nullptr);
    EXPECT_TRUE(SceneManager::GetActiveScene().GetRootGameObjects().empty());
}

TEST_F(ObjectModel, DestroyImmediateEmptiesHandlesAtOnceAndDestroyingAComponentKeepsItsObject) {
    GameObject* go = GameObject::Create("A");
    auto* holder = go->AddComponent<Holder>();
    Ref<Holder> componentRef(holder);
    DestroyImmediate(holder);
    EXPECT_FALSE(componentRef);
    EXPECT_EQ(go->GetComponent<Holder>(), nullptr);

    // Destroying the component left go alive, so the same pointer can still be used here for the
    // second half of the test.
    Ref<GameObject> goRef(go);
    DestroyImmediate(go);
    EXPECT_FALSE(goRef);
    runner.Step();  // the memory goes at the end of the frame; nothing touches it afterwards
}

TEST_F(ObjectModel, DelayedDestroyWaitsForScaledTime) {
    Ref<GameObject> ref(GameObject::Create("A"));
    Destroy(ref.Get(), 0.5f);
    runner.RunFrames(20, 0.02f);  // 0.4 s
    EXPECT_TRUE(ref);
    // Together with the 20 frames above this makes 26 * 0.02 = 0.52 s, just past the 0.5 s delay.
    // Stopping at exactly 25 frames would let float rounding decide the result.
    runner.RunFrames(6, 0.02f);
    EXPECT_FALSE(ref);
}

TEST_F(ObjectModel, LifecycleRunsInTheDocumentedOrder) {
    GameObject* go = GameObject::Create("A");
    go->AddComponent<Recorder>();
    EXPECT_THAT(Journal(), ElementsAre("r:Awake", "r:OnEnable"));
    Journal().clear();

    runner.Step(0.02f);
    EXPECT_THAT(Journal(), ElementsAre("r:Start", "r:Update", "r:LateUpdate"))
        << "no FixedUpdate before Start, even though fixed steps come first in the frame";
    Journal().clear();

    // The behaviour has started by now, so the fixed step contained in this 0.02 s frame reaches
    // it, ahead of Update.
    runner.Step(0.02f);
    EXPECT_THAT(Journal(), ElementsAre("r:FixedUpdate", "r:Update", "r:LateUpdate"));
    Journal().clear();

    Destroy(go);
    // A frame of zero length contains no fixed step, hence no FixedUpdate in the list. The doomed
    // object still gets its Update and LateUpdate, because destruction comes after them.
    runner.Step(0.0f);
    EXPECT_THAT(Journal(), ElementsAre("r:Update", "r:LateUpdate", "r:OnDisable", "r:OnDestroy"));
}

// Switches another behaviour off from its Start.
class SwitcherOff : public Recorder {
public:
    Behaviour* victim = nullptr;
    void Start() override {
        Recorder::Start();
        if (victim) victim->SetEnabled(false);
    }
};

// The start queue is first s, a, b, c, d, e. Switching a off and on moves it to the back: s, b, c,
// d, e, a. Disabling c and destroying d leaves s, b, e, a. Then the Start of s disables e while
// the queue is being worked through, so only s, b and a start.
TEST_F(ObjectModel, StartsRunInSwitchOnOrderAndASwitchedOffBehaviourLosesItsPlace) {
    auto add = [](const char* tag) {
        auto* r = GameObject::Create(tag)->AddComponent<Recorder>();
        r->tag = tag;
        return r;
    };
    auto* starter = GameObject::Create("s")->AddComponent<SwitcherOff>();
    starter->tag = "s";
    Recorder* a = add("a");
    add("b");
    Recorder* c = add("c");
    Recorder* d = add("d");
    Recorder* e = add("e");
    starter->victim = e;  // queued after the starter: switched off before its turn comes
    a->SetEnabled(false);
    a->SetEnabled(true);   // back at the end of the queue
    c->SetEnabled(false);  // stays off: no Start
    DestroyImmediate(d->GetGameObject());
    // Drops the Awake, OnEnable and OnDisable lines written while the queue was being set up.
    Journal().clear();

    runner.Step(0.0f);
    std::vector<std::string> starts;
    // The same frame also journals updates and the OnDisable of e. Only the Start lines matter for
    // the queue order.
    for (const auto& line : Journal())
        if (line.ends_with(":Start")) starts.push_back(line);
    EXPECT_THAT(starts, ElementsAre("s:Start", "b:Start", "a:Start"));

    Journal().clear();
    // Neither c nor e has started yet, so each gets its OnEnable inside the call and its Start in
    // the next frame. In the update lists a comes after b, although it was created first: its
    // place there also dates from when it was last switched on.
    c->SetEnabled(true);
    e->SetEnabled(true);
    runner.Step(0.0f);
    EXPECT_THAT(Journal(), ElementsAre("c:OnEnable", "e:OnEnable", "c:Start", "e:Start", "s:Update",
                                       "b:Update", "a:Update", "c:Update", "e:Update", "s:LateUpdate",
                                       "b:LateUpdate", "a:LateUpdate", "c:LateUpdate", "e:LateUpdate"));
}

TEST_F(ObjectModel, InactiveObjectsSleepUntilActivatedAndDisabledBehavioursAreNotUpdated) {
    GameObject* parent = GameObject::Create("P");
    GameObject* child = GameObject::Create("C", parent->GetTransform());
    // Deactivated before the component is added, so the child never has an active moment in which
    // Awake could run.
    parent->SetActive(false);
    auto* r = child->AddComponent<Recorder>();
    runner.Step();
    EXPECT_TRUE(Journal().empty()) << "no Awake while the parent is inactive";
    // The child's own flag stays true. Only the combined state along the parent chain is false,
    // and that is the one that holds callbacks back.
    EXPECT_TRUE(child->ActiveSelf());
    EXPECT_FALSE(child->ActiveInHierarchy());

    // Awake and OnEnable run inside this call, with no frame in between.
    parent->SetActive(true);
    EXPECT_THAT(Journal(), ElementsAre("r:Awake", "r:OnEnable"));
    Journal().clear();

    // Awake has run but Start has not. Switching off in this gap must postpone Start, not drop it:
    // the step after re-enabling expects OnEnable, then Start, then the updates.
    r->SetEnabled(false);
    runner.Step(0.0f);
    EXPECT_THAT(Journal(), ElementsAre("r:OnDisable")) << "Start waits until it is enabled again";
    Journal().clear();

    r->SetEnabled(true);
    runner.Step(0.0f);
    EXPECT_THAT(Journal(), ElementsAre("r:OnEnable", "r:Start", "r:Update", "r:LateUpdate"));
    Journal().clear();

    parent->SetActive(false);
    EXPECT_THAT(Journal(), ElementsAre("r:OnDisable"));
    EXPECT_FALSE(r->IsActiveAndEnabled());
}

TEST_F(ObjectModel, AwakeOfABuiltSceneSeesTheWiringDoneAfterAddComponent) {
    // Static because a local class cannot use the automatic variables of its enclosing function.
    // The initial -1 tells an Awake that never ran apart from one that ran too early and read 0.
    static int seen = -1;
    class Reader : public Behaviour {
    public:
        int value = 0;
        void Awake() override { seen = value; }
    };
    SceneManager::RegisterScene("wired", [](Scene&) {
        GameObject* go = GameObject::Create("R");
        // The value is assigned after AddComponent has returned, so seeing 42 means Awake was held
        // back past this assignment. On an object created directly in a running scene, Awake runs
        // inside AddComponent, as the lifecycle test shows.
        go->AddComponent<Reader>()->value = 42;
    });
    runner.Start("wired");
    EXPECT_EQ(seen, 42);
    EXPECT_EQ(SceneManager::GetActiveScene().Name(), "wired");
}

// The template is Tooth with a child Dirt, and Outside stands apart from both. References to Tooth
// or Dirt, including those held in components and lists, must lead to their counterparts in the
// copy, while references to Outside must stay as they are.
TEST_F(ObjectModel, InstantiateRemapsReferencesIntoTheCopyAndKeepsOutsideOnes) {
    GameObject* outside = GameObject::Create("Outside");
    GameObject* original = GameObject::Create("Tooth");
    GameObject* child = GameObject::Create("Dirt", original->GetTransform());
    auto* holder = original->AddComponent<Holder>();
    auto* childHolder = child->AddComponent<Holder>();
    holder->target = child->GetTransform();
    holder->self = original;
    holder->peer = childHolder;
    // One list holds both kinds of reference, so remapping has to decide element by element and
    // keep the order.
    holder->list = {child->GetTransform(), outside->GetTransform()};
    holder->value = 7;
    childHolder->target = outside->GetTransform();

    GameObject* copy = Instantiate(*original);
    ASSERT_NE(copy, original);
    EXPECT_EQ(copy->Name(), "Tooth(Clone)");
    auto* copyHolder = copy->GetComponent<Holder>();
    // Found by its plain name: only the root of the copy gets the "(Clone)" suffix.
    Transform* copyChild = copy->GetTransform()->Find("Dirt");
    ASSERT_NE(copyHolder, nullptr);
    ASSERT_NE(copyChild, nullptr);
    EXPECT_NE(copyChild, child->GetTransform());
    EXPECT_EQ(copyHolder->target.Get(), copyChild)
        << "a reference into the template must point into the copy";
    EXPECT_EQ(copyHolder->self.Get(), copy);
    EXPECT_EQ(copyHolder->peer.Get(), copyChild->GetComponent<Holder>());
    EXPECT_EQ(copyHolder->list[0].Get(), copyChild);
    EXPECT_EQ(copyHolder->list[1].Get(), outside->GetTransform()) << "references outside stay";
    EXPECT_EQ(copyChild->GetComponent<Holder>()->target.Get(), outside->GetTransform());
    EXPECT_EQ(copyHolder->value, 7);
    // The template is untouched.
    EXPECT_EQ(holder->target.Get(), child->GetTransform());
}

TEST_F(ObjectModel, PrefabsNeverWakeAndTheirCopiesDo) {
    auto prefab = Prefab::Create("Piece");
    prefab->Root()->AddComponent<Recorder>()->tag = "p";
    GameObject* part = prefab->CreateChild("Part");
    prefab->Root()->GetComponent<Recorder>();
    // Gives the prefab a whole frame in which it could wake or update. The empty Journal
    // afterwards shows that it takes no part in the frame at all.
    runner.Step();
    EXPECT_TRUE(Journal().empty());
    EXPECT_FALSE(prefab->Root()->InScene());
    EXPECT_EQ(part->OwnerPrefab(), prefab.get());

    // The copy wakes inside Instantiate, before any further frame. Its lines start with "p", so
    // the tag set on the prefab's component was copied before Awake ran.
    GameObject* copy = Instantiate(*prefab->Root(), Vector3(1, 2, 3), Quaternion::Identity());
    EXPECT_THAT(Journal(), ElementsAre("p:Awake", "p:OnEnable"));
    EXPECT_TRUE(copy->InScene());
    EXPECT_EQ(copy->GetTransform()->Position(), Vector3(1, 2, 3));
    EXPECT_NE(copy->GetTransform()->Find("Part"), nullptr);
}

TEST_F(ObjectModel, ComponentSearchesHonourInactiveObjects) {
    GameObject* root = GameObject::Create("Root");
    GameObject* a = GameObject::Create("A", root->GetTransform());
    GameObject* b = GameObject::Create("B", a->GetTransform());
    auto* deep = b->AddComponent<Holder>();
    // Only a is switched off, but b lies below it, so the Holder on b becomes unreachable for a
    // search that skips inactive objects. Passing true includes them.
    a->SetActive(false);
    EXPECT_EQ(root->GetComponentInChildren<Holder>(), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<Holder>(true), deep);
    a->SetActive(true);
    EXPECT_EQ(root->GetComponentInChildren<Holder>(), deep);
    auto* top = root->AddComponent<Holder>();
    // The upward search begins at the object itself, so b finds its own Holder and not the one on
    // root. Further down, a has none of its own and therefore reaches the one on root.
    EXPECT_EQ(b->GetComponentInParent<Holder>(), deep);
    EXPECT_EQ(root->GetComponentsInChildren<Holder>().size(), 2u);
    EXPECT_EQ(a->GetComponentInParent<Holder>(), top);
    EXPECT_NE(root->GetComponent<Transform>(), nullptr);
}

// The update loop loses two entries while it runs: another object and the one whose Update is
// executing. The two rounds cover deferred and immediate destruction of the victim.
TEST_F(ObjectModel, DestroyingAnotherObjectDuringUpdateIsSafe) {
    class Killer : public Behaviour {
    public:
        Ref<GameObject> victim;
        bool immediate = false;
        void Update() override {
            if (immediate)
                DestroyImmediate(victim.Get());
            else
                Destroy(victim.Get());
            DestroyImmediate(GetGameObject());  // and itself, while it is running
        }
    };
    for (bool immediate : {false, true}) {
        GameObject* victim = GameObject::Create("V");
        victim->AddComponent<Recorder>()->tag = "v";
        auto* killer = GameObject::Create("K")->AddComponent<Killer>();
        // A handle and not a raw pointer, so the behaviour would read empty if the victim had gone
        // first.
        killer->victim = victim;
        killer->immediate = immediate;
        Journal().clear();
        runner.Step();
        // A second frame after both objects have gone, to show that nothing of them is still
        // called. The count below requires exactly one OnDestroy for the victim.
        runner.Step();
        EXPECT_TRUE(SceneManager::GetActiveScene().GetRootGameObjects().empty());
        EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "v:OnDestroy"), 1);
    }
}

// Destroys its `next` object when it is told it is going: a chain of destructions started in one frame.
class ChainLink : public Behaviour {
public:
    std::string tag;
    Ref<GameObject> next;
    void OnDestroy() override {
        Journal().push_back(tag + ":OnDestroy");
        // This runs while the frame's destructions are being carried out, so the new request
        // arrives in the middle of that work and must still be honoured before the frame ends.
        if (next) Destroy(next.Get());
    }
};

TEST_F(ObjectModel, ADestroyChainStartedInOnDestroyEndsWithinTheSameFrame) {
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B");
    GameObject* c = GameObject::Create("C");
    auto* linkA = a->AddComponent<ChainLink>();
    auto* linkB = b->AddComponent<ChainLink>();
    c->AddComponent<ChainLink>()->tag = "c";
    linkA->tag = "a";
    linkA->next = b;
    linkB->tag = "b";
    linkB->next = c;
    Ref<GameObject> refA(a), refB(b), refC(c);
    runner.Step();
    Journal().clear();

    // Only a is requested from outside. Then b is requested from the OnDestroy of a, and c from
    // the OnDestroy of b, so a single pass over the requests known at the start would leave b and
    // c alive.
    Destroy(a);
    runner.Step();
    EXPECT_THAT(Journal(), ElementsAre("a:OnDestroy", "b:OnDestroy", "c:OnDestroy"));
    EXPECT_FALSE(refA);
    EXPECT_FALSE(refB) << "B, destroyed from A's OnDestroy, is gone in the same frame";
    EXPECT_FALSE(refC) << "C, destroyed from B's OnDestroy, is gone in the same frame";
}

TEST_F(ObjectModel, SceneLoadHappensAtTheEndOfTheFrameAndPersistentObjectsSurvive) {
    SceneManager::RegisterScene("one", [](Scene&) { GameObject::Create("InOne"); });
    SceneManager::RegisterScene("two", [](Scene&) { GameObject::Create("InTwo"); });
    runner.Start("one");
    Ref<GameObject> inOne(GameObject::Find("InOne"));
    GameObject* keeper = GameObject::Create("Keeper");
    DontDestroyOnLoad(keeper);
    Ref<GameObject> keeperRef(keeper);

    // Only asks for the change. Scene "one" stays active until the frame ends, so code running
    // later in the same frame still sees its own scene.
    SceneManager::LoadScene("two");
    EXPECT_EQ(SceneManager::GetActiveScene().Name(), "one");
    runner.Step();
    EXPECT_EQ(SceneManager::GetActiveScene().Name(), "two");
    EXPECT_FALSE(inOne);
    EXPECT_TRUE(keeperRef);
    EXPECT_NE(GameObject::Find("InTwo"), nullptr);
    EXPECT_NE(GameObject::Find("Keeper"), nullptr);
    // An unregistered name fails at the call itself and does not wait for the end of the frame.
    EXPECT_THROW(SceneManager::LoadScene("missing"), ArgumentException);
}

TEST_F(ObjectModel, HierarchyReparentingKeepsOrDropsTheWorldPlacement) {
    GameObject* parent = GameObject::Create("P");
    parent->GetTransform()->SetPosition(Vector3(10, 0, 0));
    parent->GetTransform()->SetRotation(Quaternion::Euler(0, 90, 0));
    parent->GetTransform()->SetLocalScale(Vector3(2, 2, 2));

    GameObject* a = GameObject::Create("A");
    a->GetTransform()->SetPosition(Vector3(10, 0, 4));
    // Keeping the world placement means solving for the local one. The offset from the parent is
    // (0, 0, 4); undoing the 90 degree turn gives (-4, 0, 0), and dividing by the scale of 2 gives
    // (-2, 0, 0).
    a->GetTransform()->SetParent(parent->GetTransform(), true);
    EXPECT_EQ(a->GetTransform()->Position(), Vector3(10, 0, 4));
    EXPECT_EQ(a->GetTransform()->LocalPosition(), Vector3(-2, 0, 0));

    GameObject* b = GameObject::Create("B");
    b->GetTransform()->SetLocalPosition(Vector3(0, 0, 1));
    // Here the local placement is kept and the world one follows: (0, 0, 1) scaled by 2 is (0, 0,
    // 2), the turn makes it (2, 0, 0), and adding the parent's position gives (12, 0, 0).
    b->GetTransform()->SetParent(parent->GetTransform(), false);
    EXPECT_EQ(b->GetTransform()->LocalPosition(), Vector3(0, 0, 1));
    EXPECT_EQ(b->GetTransform()->Position(), Vector3(12, 0, 0));

    EXPECT_EQ(parent->GetTransform()->Find("B"), b->GetTransform());
    EXPECT_EQ(parent->GetTransform()->GetChild(0), a->GetTransform());
    GameObject::Create("C", b->GetTransform());
    // A slash descends one level per part, whereas a bare name is not searched for deeper down.
    EXPECT_NE(parent->GetTransform()->Find("B/C"), nullptr);
    EXPECT_EQ(parent->GetTransform()->Find("C"), nullptr) << "Find looks at direct children only";
    // b is already a child of parent, so this would close a loop in the hierarchy.
    EXPECT_THROW(parent->GetTransform()->SetParent(b->GetTransform()), InvalidOperationException);

    // Moving b to the front shifts a from index 0 to 1.
    b->GetTransform()->SetSiblingIndex(0);
    EXPECT_EQ(parent->GetTransform()->GetChild(0), b->GetTransform());
    EXPECT_EQ(a->GetTransform()->GetSiblingIndex(), 1);
}

TEST_F(ObjectModel, EulerAnglesReadBackAsSet) {
    GameObject* go = GameObject::Create("Rig");
    struct Case {
        Vector3 set;
    };
    // The same rotation can be written with different angles: a yaw of 180 equals 180 about both x
    // and z. Reading back must give the form that was set, and 359 must not come back as -1.
    for (Vector3 angles : {Vector3(0, 180, 0), Vector3(0, 359, 0), Vector3(10, 200, 5)}) {
        go->GetTransform()->SetEulerAngles(angles);
        const Vector3 back = go->GetTransform()->EulerAngles();
        EXPECT_NEAR(back.x, angles.x, 1e-3f);
        EXPECT_NEAR(back.y, angles.y, 1e-3f);
        EXPECT_NEAR(back.z, angles.z, 1e-3f);
    }
    // A child of a turned parent reports the combined world angles.
    GameObject* child = GameObject::Create("Tool", go->GetTransform());
    go->GetTransform()->SetEulerAngles(Vector3(0, 350, 0));
    child->GetTransform()->SetLocalEulerAngles(Vector3(0, 20, 0));
    // 350 + 20 = 370, which reads back wrapped to 10.
    EXPECT_NEAR(child->GetTransform()->EulerAngles().y, 10.0f, 1e-3f);
}

TEST_F(ObjectModel, TimeScalesClampsAndStepsFixedTime) {
    Time::SetTimeScale(0.5f);
    runner.Step(0.1f);
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.05f);
    EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), 0.1f);
    Time::SetTimeScale(1.0f);
    runner.Step(5.0f);
    // The 5 s frame is cut to the maximum, so one long stall cannot pass through as a huge step.
    EXPECT_FLOAT_EQ(Time::DeltaTime(), Time::MaximumDeltaTime());
    EXPECT_EQ(Time::FrameCount(), 2);
    EXPECT_THROW(Time::SetTimeScale(-1.0f), ArgumentException);

    int fixedSteps = 0;
    class Counter : public Behaviour {
    public:
        // The local class cannot reach the function's own variables, so the counter is handed in
        // by pointer.
        int* steps = nullptr;
        void FixedUpdate() override {
            ++*steps;
            EXPECT_TRUE(Time::InFixedTimeStep());
            EXPECT_FLOAT_EQ(Time::DeltaTime(), Time::FixedDeltaTime());
        }
    };
    GameObject::Create("F")->AddComponent<Counter>()->steps = &fixedSteps;
    runner.Step(0.0f);  // starts the counter
    fixedSteps = 0;
    // 0.5 / 0.02 = 25 fixed steps. One frame of 0.05 s holds two and a half of them, so the
    // remainder has to carry over to the next frame; dropping it would give only 20. The tolerance
    // of one allows for rounding.
    runner.RunFrames(10, 0.05f);  // 0.5 s of game time at 0.02 s steps
    EXPECT_NEAR(fixedSteps, 25, 1);
}

}  // namespace
}  // namespace engine::testing
