#pragma once
// Tweens: a value of an engine object animated over a duration in scaled time (or real time with
// SetUpdate(true)), eased (out-quad unless set), advanced once per frame at the frame loop's tween step.
//
//   Tween::Fade(group, 0.0f, 0.3f).OnComplete([] { ... });
//   co_await Tween::LocalRotate(tool, {0, -20, 0}, 0.5f);   // inside a routine: resumes when it ends
//
// Start values are read on the tween's first step. A tween whose target is destroyed is killed quietly: no
// completion callback, nothing touches the target. Killing a tween stops it where it is (no callback unless
// asked to complete).

#include <functional>
#include <memory>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Ease.h"

namespace engine {

class CanvasGroup;
class Transform;
struct TweenCore;

class Tween {
public:
    Tween() = default;
    explicit Tween(std::shared_ptr<TweenCore> core) : core(std::move(core)) {}

    // ---- makers ----
    // The group's alpha to `to`.
    static Tween Fade(CanvasGroup* group, float to, float duration);
    // The local rotation to the Euler angles (degrees) by the shortest path.
    static Tween LocalRotate(Transform* transform, Vector3 eulerTo, float duration);
    // The world rotation to the Euler angles by the shortest path.
    static Tween Rotate(Transform* transform, Vector3 eulerTo, float duration);
    static Tween LocalMove(Transform* transform, Vector3 to, float duration);
    static Tween Move(Transform* transform, Vector3 to, float duration);
    static Tween Scale(Transform* transform, Vector3 to, float duration);
    // Any float: from getter() (read on the first step) to `to`, written through setter while `target` lives
    // (no target: lives until it ends).
    static Tween To(Object* target, std::function<float()> getter, std::function<void(float)> setter,
                    float to, float duration);

    // Kills every tween of the target / every tween; returns how many.
    static int Kill(const Object* target, bool complete = false);
    static int KillAll(bool complete = false);
    // Tweens still running.
    static int TotalActive();

    // ---- settings (chainable; on an empty handle they do nothing) ----
    Tween& OnComplete(std::function<void()> callback);
    Tween& OnKill(std::function<void()> callback);
    Tween& SetEase(Ease ease);
    Tween& SetDelay(float seconds);
    // true: advance in real (unscaled) time.
    Tween& SetUpdate(bool independentUpdate);
    // Plays it `loops` times (-1: for ever); restarts from the start values.
    Tween& SetLoops(int loops);

    // Stops it now; with complete the target jumps to the end value and the completion callback runs.
    void Kill(bool complete = false);
    // Jumps to the end (callback runs) and ends it.
    void Complete() { Kill(true); }
    // Running: not completed and not killed.
    bool IsActive() const;
    bool IsComplete() const;
    float Elapsed() const;
    float Duration() const;

    // A wait for routines: resumes on the first frame after the tween ends (completed or killed).
    WaitUntil WaitForCompletion() const;
    WaitUntil operator co_await() const { return WaitForCompletion(); }

    explicit operator bool() const { return static_cast<bool>(core); }

private:
    std::shared_ptr<TweenCore> core;
};

}  // namespace engine
