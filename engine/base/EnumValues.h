#pragma once
// The named values of an enumeration, found at compile time.
//
//   enum class Kind : std::int32_t { None = 0, Clean = 1, Pull = 4 };
//   engine::EnumValues<Kind>()   == {Kind::None, Kind::Clean, Kind::Pull}
//
// Values are probed over kEnumProbeMin … kEnumProbeMax (clipped to the underlying type): a value counts when
// the compiler spells it by an enumerator's name rather than as a cast number. An enumeration with named
// values outside that range lists them itself:
//   template <> struct engine::EnumValuesTraits<Flags> {
//       static constexpr std::array values{Flags::A, Flags::Big};
//   };
// Probing needs an enumeration with a fixed underlying type (every enum class has one).

#include <algorithm>
#include <array>
#include <cstddef>
#include <limits>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

inline constexpr long long kEnumProbeMin = -128;
inline constexpr long long kEnumProbeMax = 255;

// Customisation point: specialise with `static constexpr std::array values`.
template <class E>
struct EnumValuesTraits {};

namespace detail {

template <class E, E V>
constexpr bool IsNamedEnumValue() {
    // GCC and Clang write the argument as "V = Ns::Kind::Name" for a named value, "V = (Ns::Kind)3"
    // otherwise.
    constexpr std::string_view pretty = __PRETTY_FUNCTION__;
    constexpr std::size_t at = pretty.rfind("V = ");
    static_assert(at != std::string_view::npos, "unexpected __PRETTY_FUNCTION__ layout");
    return pretty[at + 4] != '(';
}

template <class E>
struct EnumProbeRange {
    using U = std::underlying_type_t<E>;
    static constexpr long long low = std::max<long long>(kEnumProbeMin, std::numeric_limits<U>::min());
    static constexpr long long high = std::min<long long>(
        kEnumProbeMax, static_cast<long long>(std::min<unsigned long long>(
                           std::numeric_limits<U>::max(), std::numeric_limits<long long>::max())));
};

template <class E, std::size_t... I>
std::vector<E> ProbeEnumValues(std::index_sequence<I...>) {
    constexpr long long low = EnumProbeRange<E>::low;
    constexpr bool named[] = {IsNamedEnumValue<E, static_cast<E>(low + static_cast<long long>(I))>()...};
    std::vector<E> values;
    for (std::size_t i = 0; i < sizeof...(I); ++i) {
        if (named[i]) values.push_back(static_cast<E>(low + static_cast<long long>(i)));
    }
    return values;
}

template <class E>
concept HasEnumValuesTraits = requires {
    EnumValuesTraits<E>::values;
};

}  // namespace detail

/// Every named value of the enumeration, in ascending order of the underlying value, each once.
template <class E>
std::vector<E> EnumValues() {
    static_assert(std::is_enum_v<E>, "EnumValues needs an enumeration");
    std::vector<E> values;
    if constexpr (detail::HasEnumValuesTraits<E>) {
        values.assign(std::begin(EnumValuesTraits<E>::values), std::end(EnumValuesTraits<E>::values));
    } else {
        using Range = detail::EnumProbeRange<E>;
        values = detail::ProbeEnumValues<E>(std::make_index_sequence<Range::high - Range::low + 1>());
    }
    std::sort(values.begin(), values.end());
    values.erase(std::unique(values.begin(), values.end()), values.end());
    return values;
}

}  // namespace engine
