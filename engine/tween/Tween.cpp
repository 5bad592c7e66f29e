/*
 * Makes tweens and gives callers handles to them. Each maker wraps a getter, a setter and an
 * interpolation in a ValueTween, and Launch adds it to the TweenModule, whose Step calls Capture
 * once and then Apply as time passes. Handle and module share one TweenCore, so settings chained
 * after a maker reach the tween before its first step. Ending goes through TweenModule::Finish,
 * which flags the core as ended but leaves it in the module's list until a step drops it.
 */
#include "engine/tween/Tween.h"

#include "engine/core/BlockPool.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/tween/TweenModule.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

namespace {

// Fills in and runs a made tween.
std::shared_ptr<TweenCore> Launch(std::shared_ptr<TweenCore> core, Object* target, float duration) {
    core->target = target;
    // Remembered apart from the reference, which turns empty when the object is destroyed:
    // TargetGone must tell that from a tween that never had a target.
    core->hasTarget = target != nullptr;
    // A negative duration counts as zero, which ends a loop at the first step after the delay.
    core->duration = duration < 0 ? 0 : duration;
    if (auto* module = TweenModule::Get()) {
        module->Add(core);
    } else {
        core->killed = true;  // no frame loop to run it
    }
    return core;
}

// A tween on a target that must exist: a missing one gives an ended tween.
template <class T>
bool Missing(T* target) {
    return target == nullptr;
}

// A tween of one value: read by get, written by set, between the start value and `to` by lerp. Made in one
// pooled block with its shared count, so starting tweens during play allocates nothing once the pool holds
// blocks of its size.
template <class Value, class Get, class Set, class Lerp>
struct ValueTween final : TweenCore {
    ValueTween(Value to, Get get, Set set, Lerp lerp)
        : to(to), get(std::move(get)), set(std::move(set)), lerp(std::move(lerp)) {}
    // Runs when the tween begins, not when it is made, so a delayed tween starts from the value
    // its target has by then.
    void Capture() override {
        if (!TargetGone()) from = get();
    }
    // Back eases pass progress below 0 or above 1, so lerp has to extrapolate; that is why the
    // makers supply unclamped ones.
    void Apply(float progress) override {
        if (!TargetGone()) set(lerp(from, to, progress));
    }
    Value from{};
    Value to;
    Get get;
    Set set;
    Lerp lerp;
};

template <class Value, class Get, class Set, class Lerp>
Tween MakeValue(Object* target, float duration, Value to, Get get, Set set, Lerp lerp) {
    using Core = ValueTween<Value, Get, Set, Lerp>;
    auto core = std::allocate_shared<Core>(PooledAllocator<Core>{}, to, std::move(get), std::move(set),
                                           std::move(lerp));
    return Tween(Launch(std::move(core), target, duration));
}

// A killed tween that no module holds, rather than an empty handle: settings can still be chained
// onto it, but its callbacks do not run and a wait on it is over at once.
Tween Ended() {
    auto core = std::make_shared<TweenCore>();
    core->killed = true;
    return Tween(core);
}

}  // namespace

// SetAlpha clamps to 0..1, so overshoot does not show: a linear fade from 0 to 1.5 is fully opaque
// once progress reaches two thirds.
Tween Tween::Fade(CanvasGroup* group, float to, float duration) {
    if (Missing(group)) return Ended();
    // The lambdas dereference this without a check of their own. They rely on the same object
    // being passed as the tween's target, since ValueTween tests TargetGone before calling them.
    Ref<CanvasGroup> ref(group);
    return MakeValue(
        group, duration, to, [ref] { return ref->Alpha(); }, [ref](float v) { ref->SetAlpha(v); },
        [](float a, float b, float p) { return Mathf::LerpUnclamped(a, b, p); });
}

Tween Tween::LocalRotate(Transform* transform, Vector3 eulerTo, float duration) {
    if (Missing(transform)) return Ended();
    Ref<Transform> ref(transform);
    // One quaternion holds only the final orientation, so whole turns are lost: 370 degrees about
    // an axis ends, and travels, like 10.
    Quaternion to = Quaternion::Euler(eulerTo);
    return MakeValue(
        transform, duration, to, [ref] { return ref->LocalRotation(); },
        [ref](Quaternion q) { ref->SetLocalRotation(q); },
        [](Quaternion a, Quaternion b, float p) { return Quaternion::SlerpUnclamped(a, b, p); });
}

Tween Tween::Rotate(Transform* transform, Vector3 eulerTo, float duration) {
    if (Missing(transform)) return Ended();
    Ref<Transform> ref(transform);
    Quaternion to = Quaternion::Euler(eulerTo);
    return MakeValue(
        transform, duration, to, [ref] { return ref->Rotation(); },
        [ref](Quaternion q) { ref->SetRotation(q); },
        [](Quaternion a, Quaternion b, float p) { return Quaternion::SlerpUnclamped(a, b, p); });
}

// Each component moves on its own: x from 2 to 10 at progress 0.25 is 2 + 8 * 0.25 = 4, and at
// progress 1.1 it is 10.8, past the end.
Tween Tween::LocalMove(Transform* transform, Vector3 to, float duration) {
    if (Missing(transform)) return Ended();
    Ref<Transform> ref(transform);
    return MakeValue(
        transform, duration, to, [ref] { return ref->LocalPosition(); },
        [ref](Vector3 v) { ref->SetLocalPosition(v); },
        [](Vector3 a, Vector3 b, float p) { return a + (b - a) * p; });
}

Tween Tween::Move(Transform* transform, Vector3 to, float duration) {
    if (Missing(transform)) return Ended();
    Ref<Transform> ref(transform);
    return MakeValue(
        transform, duration, to, [ref] { return ref->Position(); }, [ref](Vector3 v) { ref->SetPosition(v); },
        [](Vector3 a, Vector3 b, float p) { return a + (b - a) * p; });
}

Tween Tween::Scale(Transform* transform, Vector3 to, float duration) {
    if (Missing(transform)) return Ended();
    Ref<Transform> ref(transform);
    return MakeValue(
        transform, duration, to, [ref] { return ref->LocalScale(); },
        [ref](Vector3 v) { ref->SetLocalScale(v); },
        [](Vector3 a, Vector3 b, float p) { return a + (b - a) * p; });
}

Tween Tween::To(Object* target, std::function<float()> getter, std::function<void(float)> setter, float to,
                float duration) {
    // Calling an empty std::function throws, so both are checked here, before any step can call
    // them. The target, in contrast, may be null.
    if (!getter || !setter) return Ended();
    return MakeValue(target, duration, to, std::move(getter), std::move(setter),
                     [](float a, float b, float p) { return Mathf::LerpUnclamped(a, b, p); });
}

int Tween::Kill(const Object* target, bool complete) {
    auto* module = TweenModule::Find();
    if (!module || !target) return 0;
    int count = 0;
    // Walks a copy because Finish runs callbacks, and one that starts a tween appends to the
    // module's list, which would invalidate the iteration.
    for (const auto& t : std::vector<std::shared_ptr<TweenCore>>(module->Tweens())) {
        // Active is tested per entry, as an earlier callback may have ended a later tween. Tweens
        // made without a target never match here; KillAll reaches them.
        if (t->Active() && t->hasTarget && t->target.Get() == target) {
            TweenModule::Finish(*t, complete);
            ++count;
        }
    }
    return count;
}

int Tween::KillAll(bool complete) {
    auto* module = TweenModule::Find();
    if (!module) return 0;
    int count = 0;
    for (const auto& t : std::vector<std::shared_ptr<TweenCore>>(module->Tweens())) {
        if (t->Active()) {
            TweenModule::Finish(*t, complete);
            ++count;
        }
    }
    return count;
}

int Tween::TotalActive() {
    auto* module = TweenModule::Find();
    if (!module) return 0;
    int count = 0;
    // Needs no copy, since nothing here runs a callback. Tweens whose target is gone stay listed
    // until the next step but are not counted.
    for (const auto& t : module->Tweens()) count += t->Active() && !t->TargetGone() ? 1 : 0;
    return count;
}

// Replaces a callback set earlier instead of adding to it.
Tween& Tween::OnComplete(std::function<void()> callback) {
    if (core) core->onComplete = std::move(callback);
    return *this;
}
Tween& Tween::OnKill(std::function<void()> callback) {
    if (core) core->onKill = std::move(callback);
    return *this;
}
Tween& Tween::SetEase(Ease ease) {
    if (core) core->ease = ease;
    return *this;
}
Tween& Tween::SetDelay(float seconds) {
    if (core) core->delay = seconds < 0 ? 0 : seconds;
    return *this;
}
Tween& Tween::SetUpdate(bool independentUpdate) {
    if (core) core->unscaled = independentUpdate;
    return *this;
}
Tween& Tween::SetLoops(int loops) {
    // Zero would mean no play at all and becomes one; a negative count repeats until the tween is
    // killed or completed by hand.
    if (core) core->loops = loops == 0 ? 1 : loops;
    return *this;
}

void Tween::Kill(bool complete) {
    if (core) TweenModule::Finish(*core, complete);
}

bool Tween::IsActive() const {
    return core && core->Active() && !core->TargetGone();
}
bool Tween::IsComplete() const {
    return core && core->completed;
}
float Tween::Elapsed() const {
    return core ? core->elapsed : 0.0f;
}
float Tween::Duration() const {
    return core ? core->duration : 0.0f;
}

WaitUntil Tween::WaitForCompletion() const {
    // The wait owns the core, so it still works after a temporary handle is gone and the module
    // has dropped the tween. An empty handle counts as ended.
    std::shared_ptr<TweenCore> keep = core;
    return WaitUntil([keep] { return !keep || !keep->Active() || keep->TargetGone(); });
}

}  // namespace engine
