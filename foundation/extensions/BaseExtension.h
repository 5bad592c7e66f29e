#pragma once
// Version texts and the values of an enumeration.

#include <algorithm>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/base/EnumValues.h"
#include "engine/base/Version.h"

class BaseExtension {
public:
    /// Two to four dot-separated numbers (major, minor, build, revision). Malformed text throws as
    /// engine::Version::Parse does (ArgumentException, FormatException, OverflowException,
    /// ArgumentOutOfRangeException).
    static engine::Version ToVersion(std::string_view v) { return engine::Version::Parse(v); }

    /// Every named value of the enumeration, sorted by its unsigned numeric value (so negative values last).
    template <class T>
    static std::vector<T> GetEnumValues() {
        using U = std::make_unsigned_t<std::underlying_type_t<T>>;
        std::vector<T> values = engine::EnumValues<T>();
        std::stable_sort(values.begin(), values.end(),
                         [](T a, T b) { return static_cast<U>(a) < static_cast<U>(b); });
        return values;
    }
};
