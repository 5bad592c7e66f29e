#pragma once
// Runs the tweens: each frame at the tween step (after late update) every live tween advances by the frame
// time; ended ones are dropped.

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/tween/Ease.h"

namespace engine {

struct TweenCore {
    Ref<Object> target;
    bool hasTarget = false;
    float duration = 0;
    float delay = 0;
    float elapsed = 0;  // seconds into the current loop (after the delay)
    float waited = 0;   // seconds of delay spent
    Ease ease = kDefaultEase;
    bool unscaled = false;
    int loops = 1;
    int loopsDone = 0;
    bool started = false;
    bool completed = false;
    bool killed = false;
    std::function<void()> onComplete;
    std::function<void()> onKill;

    virtual ~TweenCore() = default;
    // Reads the start values (first step); applies the eased progress 0..1. A tween of a value says how.
    virtual void Capture() {}
    virtual void Apply(float progress) { (void)progress; }

    bool Active() const { return !completed && !killed; }
    bool TargetGone() const { return hasTarget && !target; }
};

class TweenModule final : public RuntimeModule {
public:
    static constexpr ModuleSlot kSlot = ModuleSlot::Tweens;

    static TweenModule* Get();
    static TweenModule* Find();

    TweenModule() {
        // Room for the tweens of a busy moment, so that starting them allocates nothing.
        tweens.reserve(64);
        running.reserve(64);
    }

    void Add(std::shared_ptr<TweenCore> tween) { tweens.push_back(std::move(tween)); }
    // Advances every tween; scaled and real frame times.
    void Step(float scaledDt, float unscaledDt);
    void OnStage(FrameStage stage) override;
    void Shutdown() override { tweens.clear(); }

    // Ends a tween now: completes (to the end value, callback) or kills it.
    static void Finish(TweenCore& tween, bool complete);

    const std::vector<std::shared_ptr<TweenCore>>& Tweens() const { return tweens; }

private:
    std::vector<std::shared_ptr<TweenCore>> tweens;
    // Step's copy of the list, reused from frame to frame; a Step inside a Step copies afresh.
    std::vector<std::shared_ptr<TweenCore>> running;
    bool stepping = false;
};

}  // namespace engine
