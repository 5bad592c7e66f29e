/*
 * Drives tweens through a headless runner at a chosen frame length and checks the values they
 * write, when completion callbacks fire and how they end. Each fixture test starts tweens through
 * the static Tween functions, steps frames, then reads the target and the handle. The expected
 * numbers come from elapsed time over duration, passed through the ease. The ease functions are
 * also checked on their own, because several expectations rely on the default curve.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Time.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {
namespace {

class TweenTest : public ::testing::Test {
protected:
    HeadlessRunner runner;
};

TEST_F(TweenTest, LocalRotateTakesTheShortestPath) {
    auto* t = GameObject::Create("tool")->GetTransform();
    t->SetLocalEulerAngles(Vector3(0, 350, 0));
    Tween tween = Tween::LocalRotate(t, Vector3(0, 10, 0), 1.0f).SetEase(Ease::Linear);
    // The checks compare through DeltaAngle, which wraps the difference, so 360° and 0° count as
    // the same angle.
    runner.RunFrames(5, 0.1f);
    // Half-way through a +20° turn: 360°, not 180°.
    EXPECT_NEAR(Mathf::DeltaAngle(t->LocalEulerAngles().y, 0), 0, 1e-3);
    runner.RunFrames(5, 0.1f);
    EXPECT_NEAR(Mathf::DeltaAngle(t->LocalEulerAngles().y, 10), 0, 1e-3);
    // A finished tween is no longer active, but its handle can still tell completion from a kill.
    EXPECT_FALSE(tween.IsActive());
    EXPECT_TRUE(tween.IsComplete());

    // The other way round turns -20°: a quarter of the way with the default out-quad ease.
    Tween::LocalRotate(t, Vector3(0, 350, 0), 1.0f);
    runner.RunFrames(5, 0.1f);  // out-quad(0.5) = 0.75 of the turn
    // The turn starts at 10° and 0.75 of -20° is -15°, so the expected angle is -5°, the same as
    // 355°.
    EXPECT_NEAR(Mathf::DeltaAngle(t->LocalEulerAngles().y, 10 - 15), 0, 1e-2);
}

TEST_F(TweenTest, FadeCallsCompletionOnceAtTheEnd) {
    auto* group = GameObject::Create("panel")->AddComponent<CanvasGroup>();
    int completed = 0;
    Tween tween = Tween::Fade(group, 0.0f, 0.3f).OnComplete([&] { ++completed; });
    EXPECT_TRUE(tween.IsActive());
    runner.RunFrames(3, 0.05f);  // half-way: out-quad gives 0.75 of the change
    EXPECT_NEAR(group->Alpha(), 0.25f, 1e-4);
    EXPECT_EQ(completed, 0);
    runner.RunFrames(3, 0.05f);
    EXPECT_EQ(completed, 1);
    // The last step must land on the target itself, hence the exact comparison.
    EXPECT_EQ(group->Alpha(), 0.0f);
    runner.RunFrames(5, 0.05f);
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, DestroyedTargetKillsTheTweenQuietly) {
    auto* go = GameObject::Create("panel");
    auto* group = go->AddComponent<CanvasGroup>();
    auto* spin = GameObject::Create("spinner")->GetTransform();
    int callbacks = 0;
    Tween fade = Tween::Fade(group, 0.0f, 1.0f).OnComplete([&] { ++callbacks; });
    Tween turn = Tween::LocalRotate(spin, Vector3(0, 90, 0), 1.0f).OnComplete([&] { ++callbacks; });
    runner.RunFrames(3, 0.1f);
    Destroy(go);
    DestroyImmediate(spin->GetGameObject());
    // This tween has to be inactive without another frame; the fade is only checked after more
    // frames have run.
    EXPECT_FALSE(turn.IsActive());
    // Twenty frames of 0.1 s cover twice the duration, so a surviving tween would have finished
    // and called back by now.
    runner.RunFrames(20, 0.1f);
    EXPECT_EQ(callbacks, 0);
    EXPECT_FALSE(fade.IsActive());
    EXPECT_FALSE(fade.IsComplete());
    EXPECT_EQ(Tween::TotalActive(), 0);
}

TEST_F(TweenTest, KillStopsWithoutCallbackUnlessCompleting) {
    auto* group = GameObject::Create("panel")->AddComponent<CanvasGroup>();
    int completed = 0;
    Tween tween = Tween::Fade(group, 0.0f, 1.0f).OnComplete([&] { ++completed; });
    runner.RunFrames(2, 0.1f);
    float at = group->Alpha();
    tween.Kill();
    runner.RunFrames(5, 0.1f);
    EXPECT_EQ(group->Alpha(), at);
    EXPECT_EQ(completed, 0);

    Tween second = Tween::Fade(group, 1.0f, 1.0f).OnComplete([&] { ++completed; });
    // Killing by target with true returns the number of tweens ended, writes the end value and
    // fires the callback, all without a frame. The count of 1 also shows that the earlier plain
    // kill never reported.
    EXPECT_EQ(Tween::Kill(group, true), 1);
    EXPECT_EQ(group->Alpha(), 1.0f);
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, ScaledTimeHoldsWhilePausedUnlessIndependent) {
    auto* a = GameObject::Create("a")->AddComponent<CanvasGroup>();
    auto* b = GameObject::Create("b")->AddComponent<CanvasGroup>();
    Tween::Fade(a, 0.0f, 0.5f);
    Tween::Fade(b, 0.0f, 0.5f).SetUpdate(true);
    Time::SetTimeScale(0);
    // A full second of frames is twice the duration: at scale 0 the first fade does not move from
    // 1, while the one with SetUpdate(true) finishes.
    runner.RunFrames(10, 0.1f);
    // The scale is set through a static function, not on the runner, so it is put back before the
    // test ends.
    Time::SetTimeScale(1);
    EXPECT_EQ(a->Alpha(), 1.0f);
    EXPECT_EQ(b->Alpha(), 0.0f);
}

// Suspends its routine on a fade and records each step. The group must be assigned before the
// routine starts, because the fade takes it as its target.
class AwaitsTween : public Behaviour {
public:
    Ref<CanvasGroup> group;
    std::vector<std::string> steps;
    Routine Run() {
        steps.push_back("start");
        co_await Tween::Fade(group.Get(), 0.0f, 0.3f);
        // Reading the alpha on resumption shows whether the final value was written before the
        // routine went on.
        steps.push_back(group->Alpha() == 0.0f ? "faded" : "early");
    }
};

TEST_F(TweenTest, RoutinesAwaitTweens) {
    auto* go = GameObject::Create("ui");
    auto* waiter = go->AddComponent<AwaitsTween>();
    waiter->group = go->AddComponent<CanvasGroup>();
    waiter->StartRoutine(waiter->Run());
    // Five frames make 0.25 s of the 0.3 s fade, so the routine must still be waiting; three more
    // carry it past the end.
    runner.RunFrames(5, 0.05f);
    EXPECT_EQ(waiter->steps, (std::vector<std::string>{"start"}));
    runner.RunFrames(3, 0.05f);
    EXPECT_EQ(waiter->steps, (std::vector<std::string>{"start", "faded"}));
}

TEST(EaseTest, EndsAndShapes) {
    for (Ease e : {Ease::Linear, Ease::OutQuad, Ease::InOutQuad, Ease::OutCubic, Ease::InOutSine,
                   Ease::OutBack, Ease::OutBounce, Ease::InOutExpo}) {
        EXPECT_NEAR(Evaluate(e, 0), 0, 1e-5);
        EXPECT_NEAR(Evaluate(e, 1), 1, 1e-5);
    }
    EXPECT_FLOAT_EQ(Evaluate(Ease::OutQuad, 0.5f), 0.75f);
    EXPECT_FLOAT_EQ(Evaluate(Ease::InQuad, 0.5f), 0.25f);
    // The tween tests that expect 0.75 of the change at half time set no ease and depend on this
    // default.
    EXPECT_EQ(kDefaultEase, Ease::OutQuad);
}

}  // namespace
}  // namespace engine
