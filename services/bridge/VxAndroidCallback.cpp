/*
 * Matches a plug-in call's untyped argument list to a typed callback held in a variant, then runs
 * it at once or hands it to the frame loop. std::visit recovers the callback's parameter types,
 * from which the templates derive the check, the error text and the unboxing. Setup must come
 * first, as a fresh record holds no callback.
 */
#include "services/bridge/VxAndroidCallback.h"

#include <cmath>
#include <memory>
#include <utility>

#include "engine/base/Exceptions.h"
#include "engine/platform/android/AndroidJavaClass.h"
#include "services/bridge/VxMainThreadDelivery.h"

namespace {

using engine::android::JavaValue;

template <class... A>
bool Fits(const std::vector<JavaValue>& args) {
    // Must precede the fold below, which indexes args once per parameter without a bounds check.
    if (args.size() != sizeof...(A)) return false;
    std::size_t i = 0;
    // The && fold runs left to right and stops at the first mismatch, so i++ keeps in step with
    // the types.
    return ((args[i++].Kind() == engine::android::KindOf<A>()) && ...);
}

template <class... A>
std::vector<engine::android::JavaType> ParameterTypes() {
    return {engine::android::JavaType(engine::android::KindOf<A>())...};
}

template <class... A>
void Call(const std::function<void(A...)>& callback, const std::vector<JavaValue>& args) {
    // Pairs each type with a fixed index, because function arguments have no set evaluation order
    // and a counter as in Fits could mix them up.
    [&]<std::size_t... I>(std::index_sequence<I...>) {
        callback(engine::android::Unbox<A>(args[I])...);
    }
    (std::index_sequence_for<A...>{});
}

template <class... A>
void Check(const std::function<void(A...)>&, const std::vector<JavaValue>& args) {
    if (Fits<A...>(args)) return;
    throw engine::ArgumentException(
        "The callback takes " + engine::android::DescribeTypes(ParameterTypes<A...>()) +
            " but was called with " + engine::android::DescribeTypes(engine::android::TypesOf(args)) + ".",
        "args");
}

}  // namespace

void VxAndroidCallback::Setup(VxCallbackFunction callback, float t) {
    proxyCallback = std::move(callback);
    time = t;
}

bool VxAndroidCallback::HasCallback() const {
    return std::visit(
        [](const auto& callback) {
            if constexpr (std::is_same_v<std::decay_t<decltype(callback)>, std::monostate>)
                return false;
            else
                return static_cast<bool>(callback);
        },
        proxyCallback);
}

void VxAndroidCallback::CheckArguments(const std::vector<JavaValue>& args) const {
    std::visit(
        [&](const auto& callback) {
            if constexpr (!std::is_same_v<std::decay_t<decltype(callback)>, std::monostate>)
                Check(callback, args);
        },
        proxyCallback);
}

void VxAndroidCallback::InvokeNow(const std::vector<JavaValue>& args) const {
    std::visit(
        [&](const auto& callback) {
            if constexpr (!std::is_same_v<std::decay_t<decltype(callback)>, std::monostate>) {
                // Runs before the test for an empty function, so a typed but empty callback still
                // rejects a wrong list.
                Check(callback, args);
                if (callback) Call(callback, args);
            }
        },
        proxyCallback);
}

void VxAndroidCallback::DynamicInvoke(const std::vector<JavaValue>& args) const {
    if (!HasCallback()) return;
    // Written as a negation because NaN fails every comparison: time < 0 would send it to the
    // scheduler.
    if (!(time >= 0.0f)) {  // negative or not a number
        InvokeNow(args);
        return;
    }
    CheckArguments(args);  // a mismatch fails here, on the plug-in's thread, not later in the frame
    // Captures copies, so the delayed call depends neither on this record nor on the caller's
    // list.
    VxMainThreadDelivery::CallWithDelay(time, [callback = proxyCallback, args] {
        VxAndroidCallback record;
        record.Setup(callback, -1.0f);
        record.InvokeNow(args);
    });
}
