/*
 * Drives the state machine player and the legacy clip player frame by frame and checks what they
 * do to a small rig. The clips mostly move a child called "Tooth", so its height shows which point
 * of a clip was applied. A behaviour attached to some states logs entries and exits, and its hook
 * changes speed and state from within an exit. A HeadlessRunner supplies the frames: parameters,
 * triggers and Play calls are set first, and the following step acts on them.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/animation/Animation.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

namespace engine {
namespace {

// Writes "enter:<state>" / "exit:<state>" for the states it is attached to; a hook runs on each exit.
class StateLog : public StateMachineBehaviour {
public:
    // Not owned, and used without a null check: it has to be set before an animator enters or
    // leaves a state this behaviour is attached to.
    std::vector<std::string>* log = nullptr;
    std::function<void(Animator&, const std::string&)> onExit;
    // The candidates for NameOf, because a state info is only asked here whether it matches a
    // given name. A state missing from the list is logged as "?".
    std::vector<std::string> names;

    std::string NameOf(const AnimatorStateInfo& info) const {
        for (const auto& n : names) {
            if (info.IsName(n)) return n;
        }
        return "?";
    }
    void OnStateEnter(Animator&, const AnimatorStateInfo& info, int) override {
        log->push_back("enter:" + NameOf(info));
    }
    void OnStateExit(Animator& animator, const AnimatorStateInfo& info, int) override {
        // Logged before the hook runs, so whatever the hook sets off comes later in the log.
        log->push_back("exit:" + NameOf(info));
        if (onExit) onExit(animator, NameOf(info));
    }
};

// Raises the tooth from 0 to 1 over the clip, so its height equals the normalised time: with
// length 0.5, the height at 0.25 s is 0.5. The curve finds its target by the child's name.
std::shared_ptr<AnimationClip> RiseClip(std::string name, float length) {
    auto clip = std::make_shared<AnimationClip>(std::move(name));
    clip->SetLegacy(false);
    clip->SetCurve("Tooth", ClipProperty::LocalPositionY, AnimationCurve::Linear(0, 0, length, 1));
    return clip;
}

class AnimatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Clips sampled on the rig address the child by the path "Tooth", so it has to sit
        // directly below the rig under that name.
        rig = GameObject::Create("ToothToRemove");
        tooth = GameObject::Create("Tooth", rig->GetTransform())->GetTransform();
    }
    float ToothY() const { return tooth->LocalPosition().y; }

    // As a member it exists before SetUp creates the objects. The two pointers below are plain
    // references that the fixture does not delete.
    HeadlessRunner runner;
    GameObject* rig = nullptr;
    Transform* tooth = nullptr;
};

// The pulling rig: idle → (trigger) Pulling, scrubbed → Swapping → Returning (by themselves) → Inserting,
// scrubbed → Finish.
std::shared_ptr<AnimatorController> PullingController() {
    auto controller = std::make_shared<AnimatorController>("Pulling");
    controller->AddParameter("startPull", AnimatorControllerParameterType::Trigger);
    controller->AddState("Idle");
    // An exit transition has no condition and is taken when the clip reaches its end, normalised
    // time 1.
    controller->AddState("Pulling", RiseClip("pull", 1.0f)).AddExitTransition("Swapping");
    controller->AddState("Swapping", RiseClip("swap", 0.5f)).AddExitTransition("Returning");
    controller->AddState("Returning", RiseClip("return", 0.5f)).AddExitTransition("Inserting");
    controller->AddState("Inserting", RiseClip("insert", 1.0f)).AddExitTransition("Finish");
    controller->AddState("Finish");
    controller->SetDefaultState("Idle");
    controller->FindState("Idle")->AddTransition("Pulling").AddCondition(AnimatorConditionMode::If, 0,
                                                                         "startPull");
    // Attached to three of the six states, so Idle, Swapping and Finish never appear in a log.
    auto log = controller->AddBehaviour<StateLog>({"Pulling", "Returning", "Inserting"});
    // Set on the controller's prototype. An animator's own copy takes the names along, so a test
    // only has to fill in log and onExit.
    log->names = {"Idle", "Pulling", "Swapping", "Returning", "Inserting", "Finish"};
    return controller;
}

TEST_F(AnimatorTest, PullingSequenceTriggerScrubExitTimeAndSelfLeadingStates) {
    auto* animator = rig->AddComponent<Animator>();
    animator->SetRuntimeAnimatorController(PullingController());
    std::vector<std::string> log;
    auto* behaviour = animator->GetBehaviour<StateLog>();
    ASSERT_NE(behaviour, nullptr);
    // The animator works with a copy of the behaviour. The log and the hook therefore go on the
    // instance it returns, after the controller is set.
    EXPECT_NE(behaviour, animator->RuntimeAnimatorController()->Behaviours()[0].prototype.get());
    behaviour->log = &log;
    // The speed is 0 while scrubbing. Leaving Pulling sets it to 1 so that the next two states run
    // by themselves, and leaving Returning sets it to 0 so that Inserting waits. Each Play names
    // the state the exit transition leads to anyway.
    behaviour->onExit = [&](Animator& a, const std::string& state) {
        if (state == "Pulling") {
            a.SetSpeed(1);
            a.Play("Swapping");
        } else if (state == "Returning") {
            a.SetSpeed(0);
            a.Play("Inserting");
        }
    };

    EXPECT_TRUE(
        animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));  // the default state, before any update
    runner.Step();
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    EXPECT_TRUE(log.empty());

    animator->SetTrigger("startPull");
    // Speed 0 stops clip time but not transitions that depend on a condition: the trigger still
    // leads to Pulling in the next step.
    animator->SetSpeed(0);
    runner.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"enter:Pulling"}));
    AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(0);
    // A state answers to its name with the layer in front as well as to the bare name used
    // elsewhere.
    EXPECT_TRUE(info.IsName("Base Layer.Pulling"));
    EXPECT_EQ(info.Length(), 1.0f);

    // Scrubbing: speed 0, replay the current state at a normalised time; nothing moves by itself.
    for (float t : {0.25f, 0.5f, 0.999f}) {
        animator->Play(animator->GetCurrentAnimatorStateInfo(0).FullPathHash(), 0, t);
        // Several frames, to show that the time does not drift at speed 0. Even 0.999 stays in the
        // state, and the height equals t because the clip runs from 0 to 1.
        runner.RunFrames(3);
        EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Pulling"));
        EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).NormalizedTime(), t);
        EXPECT_NEAR(ToothY(), t, 1e-5f);
    }
    // Playing the current state again is neither an exit nor an entry; the log still holds only
    // the first entry.
    EXPECT_EQ(log.size(), 1u);

    // Reaching normalised time 1 leaves through the exit transition; the state after it leads on at speed 1.
    animator->Play(animator->GetCurrentAnimatorStateInfo(0).FullPathHash(), 0, 1.0f);
    runner.Step();
    EXPECT_EQ(log.back(), "exit:Pulling");
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Swapping"));
    runner.RunFrames(29);  // just under 0.5 s
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Swapping"));
    // 31 frames in all, about 0.517 s at sixty a second, which is past Swapping's 0.5 s.
    runner.RunFrames(2);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Returning"));
    runner.RunFrames(32);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Inserting"));
    // Set by the hook on the way out of Returning.
    EXPECT_EQ(animator->Speed(), 0);

    // The next scrubbed state waits at speed 0 until scrubbed to its end.
    runner.RunFrames(120);
    // The 120 frames are far longer than the 1 s clip, so only speed 0 can have kept the state
    // from ending.
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Inserting"));
    animator->Play("Inserting", 0, 0.5f);
    runner.Step();
    EXPECT_NEAR(ToothY(), 0.5f, 1e-5f);
    animator->Play("Inserting", 0, 1.0f);
    runner.Step();
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Finish"));

    // Each entry and exit appears once, although the hook's Play and the exit transition both name
    // the next state.
    EXPECT_EQ(log, (std::vector<std::string>{"enter:Pulling", "exit:Pulling", "enter:Returning",
                                             "exit:Returning", "enter:Inserting", "exit:Inserting"}));
}

TEST_F(AnimatorTest, TriggerSetTwiceBeforeOneUpdateFiresOnce) {
    auto controller = std::make_shared<AnimatorController>();
    controller->AddParameter("go", AnimatorControllerParameterType::Trigger);
    controller->AddState("A").AddTransition("B").AddCondition(AnimatorConditionMode::If, 0, "go");
    // B waits for the same trigger. If two settings counted twice, or the first transition left
    // the trigger set, the animator would go on to C.
    controller->AddState("B").AddTransition("C").AddCondition(AnimatorConditionMode::If, 0, "go");
    controller->AddState("C");
    auto* animator = rig->AddComponent<Animator>();
    // No default state is named, so the machine starts in A, the first one added.
    animator->SetRuntimeAnimatorController(controller);

    animator->SetTrigger("go");
    animator->SetTrigger("go");
    runner.Step();
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("B"));
    runner.RunFrames(3);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("B"));  // consumed by the first transition

    // A trigger reset before the update does nothing.
    animator->SetTrigger("go");
    animator->ResetTrigger("go");
    runner.Step();
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("B"));
}

TEST_F(AnimatorTest, AnyStateTransitionsAndParameterConditions) {
    auto controller = std::make_shared<AnimatorController>();
    controller->AddParameter("level", AnimatorControllerParameterType::Int);
    controller->AddParameter("happy", AnimatorControllerParameterType::Bool);
    controller->AddState("Idle");
    controller->AddState("Cheer");
    controller->AddState("High");
    // A bool stays true after the transition. Without this flag Cheer would meet its own condition
    // again and could be re-entered on every update.
    controller->AddAnyStateTransition("Cheer")
        .AddCondition(AnimatorConditionMode::If, 0, "happy")
        .canTransitionToSelf = false;
    controller->FindState("Idle")->AddTransition("High").AddCondition(AnimatorConditionMode::Greater, 2,
                                                                      "level");
    auto* animator = rig->AddComponent<Animator>();
    animator->SetRuntimeAnimatorController(controller);

    // Greater is strict: 2 is not above the threshold 2, while 3 is.
    animator->SetInteger("level", 2);
    runner.Step();
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    animator->SetInteger("level", 3);
    runner.Step();
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("High"));
    animator->SetBool("happy", true);
    // High has no transition of its own, so only the any-state one can lead from it to Cheer.
    runner.RunFrames(3);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Cheer"));
    EXPECT_TRUE(animator->GetBool("happy"));  // bools are not consumed

    // Replacing the controller starts over in the new default state.
    animator->SetRuntimeAnimatorController(PullingController());
    // This controller's StateLog has no log set. The test can do without one because it stays in
    // Idle, where the behaviour is not attached.
    runner.Step();
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    // The parameters go with the old controller; the new one has no "happy", and asking for it
    // gives false.
    EXPECT_FALSE(animator->GetBool("happy"));
}

TEST_F(AnimatorTest, InstantiatedAnimatorGetsItsOwnBehaviours) {
    auto* animator = rig->AddComponent<Animator>();
    animator->SetRuntimeAnimatorController(PullingController());
    auto* copy = Instantiate(*animator);
    ASSERT_NE(copy->GetBehaviour<StateLog>(), nullptr);
    EXPECT_NE(copy->GetBehaviour<StateLog>(), animator->GetBehaviour<StateLog>());
    // The controller is shared between the two animators; only the behaviours are copied for each.
    EXPECT_EQ(copy->RuntimeAnimatorController(), animator->RuntimeAnimatorController());
}

// ---- legacy clip player ----

TEST_F(AnimatorTest, LegacyScrubbingShowsTheFractionAndStays) {
    auto* animation = rig->AddComponent<Animation>();
    auto clip = RiseClip("fill", 1.0f);
    animation->AddClip(clip, "fill");
    AnimationState* state = (*animation)["fill"];
    ASSERT_NE(state, nullptr);
    // Adding a clip does not start it.
    EXPECT_FALSE(animation->IsPlaying());

    state->SetTime(0.3f);
    // With speed 0 the ten frames below leave the time at 0.3, and Play starts from the time
    // already set instead of from 0.
    state->SetSpeed(0);
    animation->Play("fill");
    runner.RunFrames(10);
    EXPECT_TRUE(animation->IsPlaying("fill"));
    EXPECT_FLOAT_EQ(state->Time(), 0.3f);
    EXPECT_NEAR(ToothY(), 0.3f, 1e-5f);
    EXPECT_FLOAT_EQ(state->NormalizedTime(), 0.3f);

    state->SetTime(0.6f);  // playing again does not rewind
    animation->Play("fill");
    runner.Step();
    EXPECT_NEAR(ToothY(), 0.6f, 1e-5f);

    animation->Stop();
    EXPECT_FALSE(animation->IsPlaying());
    // Stopping also rewinds the state, unlike setting its speed to 0.
    EXPECT_EQ(state->Time(), 0.0f);
}

TEST_F(AnimatorTest, LegacyPlayStopsOthersAndOnceClipsEnd) {
    auto* animation = rig->AddComponent<Animation>();
    animation->AddClip(RiseClip("a", 0.5f), "a");
    animation->AddClip(RiseClip("b", 1.0f), "b");
    animation->Play("a");
    runner.RunFrames(6, 0.05f);
    // Six frames of 0.05 s make 0.3 s, still inside the 0.5 s clip.
    EXPECT_NEAR(animation->GetState("a")->Time(), 0.3f, 1e-5f);
    animation->Play("b");
    // Play stops the other clip and rewinds it at once, with no frame in between.
    EXPECT_FALSE(animation->IsPlaying("a"));
    EXPECT_EQ(animation->GetState("a")->Time(), 0.0f);
    runner.RunFrames(21, 0.05f);  // past the end: a clip that plays once stops and rewinds
    EXPECT_FALSE(animation->IsPlaying());
    EXPECT_NEAR(ToothY(), 1.0f, 1e-5f);  // the last frame stays shown

    animation->GetState("b")->SetWrapMode(WrapMode::Loop);
    animation->Play("b");
    runner.RunFrames(25, 0.05f);
    EXPECT_TRUE(animation->IsPlaying());
    // 25 frames of 0.05 s make 1.25 s; looping over a length of 1 s leaves 0.25. The wider
    // tolerance allows for the rounding of the added steps.
    EXPECT_NEAR(ToothY(), 0.25f, 1e-4f);

    // Rewind + sample + stop shows the first frame.
    animation->Rewind();
    // Rewind only changes the time; Sample is what writes that pose to the rig. Stop comes last
    // and leaves the pose as it is.
    animation->Sample();
    animation->Stop();
    EXPECT_NEAR(ToothY(), 0.0f, 1e-5f);
    // An unknown name is reported by the return value and not by an exception.
    EXPECT_FALSE(animation->Play("missing"));
}

TEST_F(AnimatorTest, ClipsDriveActiveFlagsAndMaterialColours) {
    auto clip = std::make_shared<AnimationClip>("blink");
    // The infinite incoming tangent makes a step: the value holds 1 until 0.5 and then drops to 0,
    // instead of sloping down between the keys.
    clip->SetCurve(
        "Tooth", ClipProperty::Active,
        AnimationCurve({Keyframe(0, 1), Keyframe(0.5f, 0, std::numeric_limits<float>::infinity(), 0)}));
    // An empty path means the object the clip is sampled on. From 1 to 3 over one second, the
    // scale at 0.25 is 1.5.
    clip->SetCurve("", ClipProperty::LocalScaleX, AnimationCurve::Linear(0, 1, 1, 3));
    clip->SampleAnimation(*rig, 0.25f);
    EXPECT_TRUE(tooth->GetGameObject()->ActiveSelf());
    EXPECT_NEAR(rig->GetTransform()->LocalScale().x, 1.5f, 1e-5f);
    clip->SampleAnimation(*rig, 0.75f);
    // 0.75 lies after the last key of the active curve, which keeps its final value of 0 there.
    EXPECT_FALSE(tooth->GetGameObject()->ActiveSelf());
    // The longest curve gives the length: the scale ends at 1 s, the active flag already at 0.5 s.
    EXPECT_FLOAT_EQ(clip->Length(), 1.0f);

    // A colour channel goes to the renderer's own material; the shared one is left alone.
    auto shared = std::make_shared<Material>();
    auto* renderer = rig->AddComponent<MeshRenderer>();
    renderer->SetSharedMaterial(shared);
    auto tint = std::make_shared<AnimationClip>("tint");
    tint->SetMaterialCurve("", ClipProperty::MaterialColorG, AnimationCurve::Linear(0, 1, 1, 0));
    tint->SampleAnimation(*rig, 0.5f);
    // Only green is driven, from 1 to 0 and so 0.5 halfway; the other channels keep their value.
    // SharedMaterial now returns the renderer's own copy and not the material assigned above.
    EXPECT_EQ(renderer->SharedMaterial()->GetMainColor(), Color(1, 0.5f, 1, 1));
    EXPECT_EQ(shared->GetMainColor(), Color::White());
}

}  // namespace
}  // namespace engine
