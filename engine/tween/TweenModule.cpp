/*
 * Advances the listed tweens once per frame and ends them. Step takes each through its delay, the
 * capture of its start value, eased progress and loop ends, and passes the last loop to Finish.
 * Finish is also what handles call directly, so a tween may end between steps; it then stays
 * listed, inactive, until the next Step erases it.
 */
#include "engine/tween/TweenModule.h"

#include "engine/core/Time.h"

namespace engine {

TweenModule* TweenModule::Get() {
    auto* runtime = Runtime::CurrentOrNull();
    return runtime ? &runtime->Module<TweenModule>() : nullptr;
}

TweenModule* TweenModule::Find() {
    auto* runtime = Runtime::CurrentOrNull();
    return runtime ? runtime->FindModule<TweenModule>() : nullptr;
}

void TweenModule::Finish(TweenCore& tween, bool complete) {
    // The flags are set before the callbacks run, so a callback that kills its own tween returns
    // here and nothing runs twice.
    if (!tween.Active()) return;
    if (complete && !tween.TargetGone()) {
        // A tween completed before its first step has no start value yet, and Apply interpolates
        // from it.
        if (!tween.started) tween.Capture();
        tween.started = true;
        tween.Apply(1.0f);
        tween.completed = true;
        if (tween.onComplete) tween.onComplete();
    } else {
        tween.killed = true;
    }
    // Runs after completion as well as after a kill. The target is tested again because onComplete
    // may have destroyed it.
    if (tween.onKill && !tween.TargetGone()) tween.onKill();
}

void TweenModule::Step(float scaledDt, float unscaledDt) {
    // Tweens made by callbacks during the step join the next one.
    std::vector<std::shared_ptr<TweenCore>> nested;
    std::vector<std::shared_ptr<TweenCore>>& copy = stepping ? nested : running;
    copy.assign(tweens.begin(), tweens.end());
    struct Release {
        std::vector<std::shared_ptr<TweenCore>>& list;
        bool& flag;
        bool was;
        ~Release() {
            list.clear();  // the step holds no tween past its end
            flag = was;
        }
    } release{copy, stepping, stepping};
    stepping = true;
    for (const auto& tween : copy) {
        TweenCore& t = *tween;
        if (!t.Active()) continue;
        if (t.TargetGone()) {
            t.killed = true;
            continue;
        }
        float dt = t.unscaled ? unscaledDt : scaledDt;
        if (t.waited < t.delay) {
            // Time left over from the delay goes to the tween: with 0.02 s of delay remaining and
            // a 0.05 s frame, it advances by 0.03 s.
            float used = dt < t.delay - t.waited ? dt : t.delay - t.waited;
            t.waited += used;
            dt -= used;
            if (t.waited < t.delay) continue;
        }
        if (!t.started) {
            t.started = true;
            t.Capture();
        }
        t.elapsed += dt;
        if (t.duration > 0 && t.elapsed < t.duration) {
            t.Apply(Evaluate(t.ease, t.elapsed / t.duration));
            continue;
        }
        // The end of a loop.
        ++t.loopsDone;
        if (t.loops < 0 || t.loopsDone < t.loops) {
            t.Apply(1.0f);
            // Carries the excess into the next loop: 1.02 s into a 1 s loop restarts at 0.02 s.
            // One step ends at most one loop.
            t.elapsed =
                t.duration > 0 ? t.elapsed - t.duration : 0;  // the start values stay those first read
            continue;
        }
        Finish(t, true);
    }
    std::erase_if(tweens, [](const std::shared_ptr<TweenCore>& t) { return !t->Active(); });
}

void TweenModule::OnStage(FrameStage stage) {
    if (stage == FrameStage::Tweens) Step(Time::DeltaTime(), Time::UnscaledDeltaTime());
}

}  // namespace engine
