#pragma once
// Delegate<R(Args...)>: a callable with an identity, so that handlers can be found again, removed and used as
// map keys.
//
//   Delegate<void()>::Bind(&tooth, &Tooth::Repair)   equal to any other delegate bound to the same object and
//                                                     the same member function (const members too);
//   Delegate<void()>(&FreeFunction)                   equal to any other delegate of the same function;
//   Delegate<void()>([] { ... })                      a fresh identity per construction; copies share it.
//
// Empty delegates (default, nullptr, empty std::function) are all equal to each other. A delegate does not
// keep its bound object alive and calling it does not check it: holders of delegates to engine objects are
// expected to drop them when the object goes. A member delegate bound to an engine object can answer "is it
// still there" (TargetAlive) through the object's anchor, for holders that outlive what they call.

#include "engine/base/Exceptions.h"
#include "engine/core/ObjectAnchor.h"

#include <array>
#include <atomic>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace engine {

namespace detail {

// One tag per member-pointer or function-pointer type; its address tells such types apart in an identity.
template <class T>
struct DelegateTypeTag {
    static constexpr char tag = 0;
};

inline std::atomic<std::uint64_t> delegateSerialCounter{0};

inline std::uint64_t NextDelegateSerial() {
    return delegateSerialCounter.fetch_add(1, std::memory_order_relaxed) + 1;
}

struct DelegateIdentity {
    enum class Kind : std::uint8_t { Empty, Function, Method, Callable };
    static constexpr std::size_t PointerBytes = 2 * sizeof(void*);

    Kind kind = Kind::Empty;
    const void* object = nullptr;                       // bound object (Method)
    const void* typeTag = nullptr;                      // pointer type (Function, Method)
    std::array<unsigned char, PointerBytes> pointer{};  // the function or member pointer's bytes
    std::uint64_t serial = 0;                           // Callable

    bool operator==(const DelegateIdentity&) const = default;

    std::size_t Hash() const {
        std::size_t h = static_cast<std::size_t>(kind);
        auto mix = [&h](std::size_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); };
        mix(std::hash<const void*>()(object));
        mix(std::hash<const void*>()(typeTag));
        for (std::size_t i = 0; i < PointerBytes; i += sizeof(std::size_t)) {
            std::size_t word = 0;
            std::memcpy(&word, pointer.data() + i, sizeof(word));
            mix(word);
        }
        mix(std::hash<std::uint64_t>()(serial));
        return h;
    }

    template <class P>
    void StorePointer(const P& p) {
        static_assert(sizeof(P) <= PointerBytes, "pointer type larger than a delegate identity can hold");
        static_assert(std::is_trivially_copyable_v<P>);
        std::memcpy(pointer.data(), &p, sizeof(P));
        typeTag = &DelegateTypeTag<P>::tag;
    }
};

}  // namespace detail

template <class Signature>
class Delegate;

template <class R, class... Args>
class Delegate<R(Args...)> {
public:
    using Signature = R(Args...);

    Delegate() = default;
    Delegate(std::nullptr_t) {}

    // A free (or static member) function. Equal to every delegate made from the same function.
    template <class F>
    requires std::is_function_v<F> && std::is_invocable_r_v<R, F*, Args...> Delegate(F* function) {
        if (function == nullptr) return;
        call = function;
        identity.kind = detail::DelegateIdentity::Kind::Function;
        identity.StorePointer(function);
    }

    // A lambda, function object or std::function: a fresh identity (an empty std::function gives an empty
    // delegate).
    template <class F>
    requires(!std::is_same_v<std::remove_cvref_t<F>, Delegate>) &&
        (!std::is_function_v<std::remove_pointer_t<std::decay_t<F>>>)&&(
            !std::is_same_v<std::decay_t<F>, std::nullptr_t>)&&std::
            is_invocable_r_v<R, std::decay_t<F>&, Args...> Delegate(F&& callable)
        : call(std::forward<F>(callable)) {
        if (!call) return;
        identity.kind = detail::DelegateIdentity::Kind::Callable;
        identity.serial = detail::NextDelegateSerial();
    }

    // A member function bound to an object (T may be C or derived from it; const members need no const
    // object). Two delegates bound to the same (object, member) pair compare equal. Throws
    // ArgumentNullException for a null object or member.
    template <class T, class C, class M>
    requires std::is_function_v<M> && std::is_base_of_v<C, std::remove_cv_t<T>> &&
        std::is_invocable_r_v<R, M C::*, T*, Args...>
    static Delegate Bind(T* object, M C::*method) {
        if (object == nullptr) throw ArgumentNullException("object");
        if (method == nullptr) throw ArgumentNullException("method");
        Delegate d;
        d.call = [object, method](Args... args) -> R {
            if constexpr (std::is_void_v<R>) {
                std::invoke(method, object, std::forward<Args>(args)...);
            } else {
                return std::invoke(method, object, std::forward<Args>(args)...);
            }
        };
        d.identity = MethodIdentity<T, C, M>(object, method);
        if constexpr (requires {
                          { object->Anchor() } -> std::convertible_to<std::shared_ptr<ObjectAnchor>>;
                      }) {
            d.targetAnchor = object->Anchor();
        }
        return d;
    }

    // Whether this delegate is bound to that (object, member) pair; cheaper than comparing with a new Bind,
    // which has to build a callable.
    template <class T, class C, class M>
    requires std::is_function_v<M> && std::is_base_of_v<C, std::remove_cv_t<T>>
    bool IsBoundTo(T* object, M C::*method) const {
        return object != nullptr && method != nullptr && identity == MethodIdentity<T, C, M>(object, method);
    }

    // Calls the target. Throws NullReferenceException when empty.
    R operator()(Args... args) const {
        if (!call) throw NullReferenceException("The delegate is empty.");
        return call(std::forward<Args>(args)...);
    }

    explicit operator bool() const { return static_cast<bool>(call); }

    // The bound object (as the member's class sees it) for a member delegate, nullptr otherwise.
    const void* Target() const {
        return identity.kind == detail::DelegateIdentity::Kind::Method ? identity.object : nullptr;
    }

    /// False once the engine object a member delegate is bound to was destroyed; true for every other
    /// delegate (free functions, callables, members of objects that are not engine objects).
    bool TargetAlive() const { return !targetAnchor || targetAnchor->object != nullptr; }

    bool operator==(const Delegate& other) const { return identity == other.identity; }
    bool operator==(std::nullptr_t) const { return !call; }

    std::size_t Hash() const { return identity.Hash(); }

private:
    template <class T, class C, class M>
    static detail::DelegateIdentity MethodIdentity(T* object, M C::*method) {
        detail::DelegateIdentity id;
        id.kind = detail::DelegateIdentity::Kind::Method;
        id.object = static_cast<const void*>(static_cast<const C*>(object));
        id.StorePointer(method);
        return id;
    }

    std::function<R(Args...)> call;
    detail::DelegateIdentity identity;
    std::shared_ptr<ObjectAnchor> targetAnchor;  // the bound engine object's, for TargetAlive
};

}  // namespace engine

template <class R, class... Args>
struct std::hash<engine::Delegate<R(Args...)>> {
    std::size_t operator()(const engine::Delegate<R(Args...)>& d) const noexcept { return d.Hash(); }
};
