#pragma once
// The seventeen shapes of plug-in callbacks, in the order of the plug-in's callback interface, and the
// type-erased callback that holds any one of them. A string parameter receives a null string as ""; a string
// array parameter receives a null array as an empty one.
//
// VxCallbackShapeOf<F> picks the shape from a callable's exact parameter list (references and const dropped),
// so a lambda taking bool is shape 7 and can never bind to the int shape; a callable that fits no shape, or
// whose parameters cannot be read (a generic lambda), does not compile.

#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

using VxCallbackFunction =
    std::variant<std::monostate,                                                               // no callback
                 std::function<void()>,                                                        // 1
                 std::function<void(std::string)>,                                             // 2
                 std::function<void(std::string, bool)>,                                       // 3
                 std::function<void(std::string, std::int32_t)>,                               // 4
                 std::function<void(std::string, std::string)>,                                // 5
                 std::function<void(std::string, std::string, bool, bool)>,                    // 6
                 std::function<void(bool)>,                                                    // 7
                 std::function<void(std::int32_t)>,                                            // 8
                 std::function<void(std::string, std::string, std::string, std::int32_t)>,     // 9
                 std::function<void(std::string, std::string, std::int32_t)>,                  // 10
                 std::function<void(std::string, std::string, std::int32_t, std::int32_t)>,    // 11
                 std::function<void(std::int32_t, bool)>,                                      // 12
                 std::function<void(std::vector<std::string>)>,                                // 13
                 std::function<void(std::int32_t, std::string, std::string)>,                  // 14
                 std::function<void(std::int32_t, std::string)>,                               // 15
                 std::function<void(std::int32_t, std::int32_t, std::string)>,                 // 16
                 std::function<void(std::int32_t, std::int32_t, std::int32_t, std::string)>>;  // 17

namespace vx_detail {

template <class... A>
struct Parameters {
    using Function = std::function<void(A...)>;
};

template <class F>
struct CallableParameters : CallableParameters<decltype(&std::remove_cvref_t<F>::operator())> {};
template <class R, class... A>
struct CallableParameters<R (*)(A...)> : Parameters<std::remove_cvref_t<A>...> {};
template <class R, class... A>
struct CallableParameters<R(A...)> : Parameters<std::remove_cvref_t<A>...> {};
template <class C, class R, class... A>
struct CallableParameters<R (C::*)(A...)> : Parameters<std::remove_cvref_t<A>...> {};
template <class C, class R, class... A>
struct CallableParameters<R (C::*)(A...) const> : Parameters<std::remove_cvref_t<A>...> {};
template <class C, class R, class... A>
struct CallableParameters<R (C::*)(A...) noexcept> : Parameters<std::remove_cvref_t<A>...> {};
template <class C, class R, class... A>
struct CallableParameters<R (C::*)(A...) const noexcept> : Parameters<std::remove_cvref_t<A>...> {};

template <class T, class Variant>
struct IsAlternative;
template <class T, class... Ts>
struct IsAlternative<T, std::variant<Ts...>> : std::bool_constant<(std::is_same_v<T, Ts> || ...)> {};

}  // namespace vx_detail

// The std::function type of the shape a callable has.
template <class F>
using VxCallbackShapeOf = typename vx_detail::CallableParameters<std::decay_t<F>>::Function;

template <class F>
inline constexpr bool IsVxCallbackShape =
    vx_detail::IsAlternative<VxCallbackShapeOf<F>, VxCallbackFunction>::value;

// Wraps a callable into the shape its parameters give.
template <class F>
VxCallbackFunction MakeVxCallbackFunction(F&& callback) {
    static_assert(IsVxCallbackShape<F>,
                  "the callback's parameters match none of the seventeen callback shapes");
    return VxCallbackFunction(VxCallbackShapeOf<F>(std::forward<F>(callback)));
}

// The shape's number (1..17); 0 for no callback.
inline int VxCallbackShapeNumber(const VxCallbackFunction& callback) {
    return static_cast<int>(callback.index());
}
