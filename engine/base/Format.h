// Composite formatting as in .NET: "{index[,alignment][:format]}" items filled from the
// arguments, "{{" and "}}" for literal braces. Numbers, booleans, characters and strings
// format out of the box; any other type formats when it has a member
// `ToString(std::string_view format)` (or `ToString(std::string_view, const CultureInfo&)`,
// or `ToString()`), or a free `ToString(const T&, std::string_view)` found by argument-
// dependent lookup.
#pragma once

#include "engine/base/Culture.h"
#include "engine/base/Exceptions.h"
#include "engine/base/NumberFormat.h"

#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

namespace engine {

namespace detail {

// One argument of a composite format, erased to a pointer and a formatting function.
struct FormatArg {
    const void* value;
    void (*append)(std::string& out, const void* value, std::string_view format, const CultureInfo& culture);
};

template <typename T>
concept HasMemberToStringFormatCulture = requires(const T& v, std::string_view f, const CultureInfo& c) {
    { v.ToString(f, c) } -> std::convertible_to<std::string>;
};
template <typename T>
concept HasMemberToStringFormat = requires(const T& v, std::string_view f) {
    { v.ToString(f) } -> std::convertible_to<std::string>;
};
template <typename T>
concept HasMemberToString = requires(const T& v) {
    { v.ToString() } -> std::convertible_to<std::string>;
};
template <typename T>
concept HasFreeToStringFormatCulture = requires(const T& v, std::string_view f, const CultureInfo& c) {
    { ToString(v, f, c) } -> std::convertible_to<std::string>;
};
template <typename T>
concept HasFreeToStringFormat = requires(const T& v, std::string_view f) {
    { ToString(v, f) } -> std::convertible_to<std::string>;
};
template <typename T>
concept HasFreeToString = requires(const T& v) {
    { ToString(v) } -> std::convertible_to<std::string>;
};

template <typename T>
void AppendFormatted(std::string& out, const void* p, std::string_view format, const CultureInfo& culture) {
    const T& v = *static_cast<const T*>(p);
    if constexpr (std::is_same_v<T, bool>) {
        out += v ? "True" : "False";
    } else if constexpr (std::is_same_v<T, char>) {
        out.push_back(v);
    } else if constexpr (std::is_arithmetic_v<T>) {
        out += engine::ToString(v, format, culture);
    } else if constexpr (std::is_same_v<T, const char*> || std::is_same_v<T, char*>) {
        if (v != nullptr) out += v;
    } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        out += std::string_view(v);
    } else if constexpr (std::is_enum_v<T> && !HasFreeToStringFormat<T> && !HasFreeToString<T>) {
        out += engine::ToString(static_cast<std::underlying_type_t<T>>(v), format, culture);
    } else if constexpr (HasMemberToStringFormatCulture<T>) {
        out += v.ToString(format, culture);
    } else if constexpr (HasMemberToStringFormat<T>) {
        out += v.ToString(format);
    } else if constexpr (HasFreeToStringFormatCulture<T>) {
        out += ToString(v, format, culture);
    } else if constexpr (HasFreeToStringFormat<T>) {
        out += ToString(v, format);
    } else if constexpr (HasMemberToString<T>) {
        out += v.ToString();
    } else if constexpr (HasFreeToString<T>) {
        out += ToString(v);
    } else {
        static_assert(sizeof(T) == 0, "engine::Format: the argument type has no ToString");
    }
}

template <typename T>
FormatArg MakeFormatArg(const T& value) {
    return FormatArg{&value, &AppendFormatted<T>};
}

std::string FormatComposite(const CultureInfo& culture, std::string_view composite,
                            std::span<const FormatArg> args);

// String literals are kept as pointers; every other argument is referenced where it is.
template <typename T>
using FormatStored = std::conditional_t<std::is_array_v<T>, const std::remove_extent_t<T>*, const T&>;

}  // namespace detail

// Formats with an explicit culture for the numbers.
template <typename... Args>
std::string Format(const CultureInfo& culture, std::string_view composite, const Args&... args) {
    std::tuple<detail::FormatStored<Args>...> stored(args...);
    std::array<detail::FormatArg, sizeof...(Args)> erased = std::apply(
        [](const auto&... a) {
            return std::array<detail::FormatArg, sizeof...(Args)>{detail::MakeFormatArg(a)...};
        },
        stored);
    return detail::FormatComposite(culture, composite,
                                   std::span<const detail::FormatArg>(erased.data(), erased.size()));
}

// Formats with the current culture. Throws FormatException for a malformed composite text
// or an index beyond the arguments.
template <typename... Args>
std::string Format(std::string_view composite, const Args&... args) {
    return Format(CultureInfo::Current(), composite, args...);
}

}  // namespace engine
