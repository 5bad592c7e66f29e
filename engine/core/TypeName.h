#pragma once
// Compile-time type names and type identity.
//
//   TypeName<Molaris::Leveling::Tooth>()      == "Tooth"
//   FullTypeName<Molaris::Leveling::Tooth>()  == "Molaris.Leveling.Tooth"
//   FullTypeName<Box<Molaris::Tooth>>()       == "Box<Molaris.Tooth>"   (template arguments kept)
//
// Names come from the compiler's own spelling of the type (__PRETTY_FUNCTION__), with "class"/"struct"/"enum"
// keywords dropped and "::" written as ".". Nested types read like namespaces ("Ns.Outer.Inner"); types in an
// anonymous namespace get a "{anonymous}" segment whatever the compiler calls it (GCC "{anonymous}", Clang
// "(anonymous namespace)"), so full names are the same under both.
//
// A name can be chosen instead of the spelled one, strongest first:
//   1. a specialisation  template <> struct engine::TypeNameTraits<X> { static constexpr std::string_view
//   fullName = "A.B.X"; };
//   2. a static member   static constexpr std::string_view TypeNameOverride = "A.B.X";
// Either gives the full name; the short name is its last segment. The static member is inherited like any
// static member, so a derived class of a class with an override must declare its own.
// The fundamental types and std::string carry their .NET names ("System.Int32", "System.Single",
// "System.String", ...) so that names stored in data read the same on every platform.
//
// TypeIdOf<T>() is a unique, comparable, hashable id per type (cv-qualifiers ignored), usable as a map key.

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine {

// Customisation point: specialise with `static constexpr std::string_view fullName`.
template <class T>
struct TypeNameTraits {};

namespace detail {

template <class T>
constexpr auto PrettyFunction() {
    return std::string_view(__PRETTY_FUNCTION__);
}

// The type as GCC spells it: the text after "T = " up to the closing bracket of "[with T = ...]".
template <class T>
constexpr std::string_view SpelledTypeName() {
    constexpr std::string_view pretty = PrettyFunction<T>();
    constexpr std::string_view marker = "T = ";
    constexpr std::size_t start = pretty.find(marker) + marker.size();
    constexpr std::size_t end = pretty.rfind(']');
    static_assert(
        pretty.find(marker) != std::string_view::npos && end != std::string_view::npos && end > start,
        "unexpected __PRETTY_FUNCTION__ layout");
    return pretty.substr(start, end - start);
}

constexpr bool IsIdentifierChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// A name held in static storage; never longer than the spelled name it was made from.
template <std::size_t N>
struct FixedName {
    std::array<char, N + 1> chars{};
    std::size_t size = 0;
    constexpr std::string_view View() const { return {chars.data(), size}; }
};

inline constexpr std::string_view kAnonymousNamespace = "{anonymous}";

// Drops elaborated-type keywords, spells anonymous namespaces one way and turns "::" into ".". The result is
// never longer than `spelled`.
template <std::size_t N>
constexpr FixedName<N> NormaliseTypeName(std::string_view spelled) {
    constexpr std::string_view keywords[] = {"class ", "struct ", "enum ", "union "};
    constexpr std::string_view clangAnonymous = "(anonymous namespace)";
    FixedName<N> out{};
    std::size_t i = 0;
    while (i < spelled.size()) {
        if (spelled.substr(i, clangAnonymous.size()) == clangAnonymous) {
            for (char c : kAnonymousNamespace) out.chars[out.size++] = c;
            i += clangAnonymous.size();
            continue;
        }
        const bool wordStart = i == 0 || !IsIdentifierChar(spelled[i - 1]);
        bool skipped = false;
        if (wordStart) {
            for (std::string_view keyword : keywords) {
                if (spelled.substr(i, keyword.size()) == keyword) {
                    i += keyword.size();
                    skipped = true;
                    break;
                }
            }
        }
        if (skipped) continue;
        if (spelled.substr(i, 2) == "::") {
            out.chars[out.size++] = '.';
            i += 2;
            continue;
        }
        out.chars[out.size++] = spelled[i++];
    }
    return out;
}

// The last '.'-separated segment outside brackets: "A.B.Box<A.C>" -> "Box<A.C>".
constexpr std::string_view LastSegment(std::string_view fullName) {
    int depth = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i < fullName.size(); ++i) {
        const char c = fullName[i];
        if (c == '<' || c == '(' || c == '[' || c == '{') {
            ++depth;
        } else if (c == '>' || c == ')' || c == ']' || c == '}') {
            --depth;
        } else if (c == '.' && depth == 0) {
            start = i + 1;
        }
    }
    return fullName.substr(start);
}

template <class T>
struct SpelledNameStorage {
    static constexpr std::string_view spelled = SpelledTypeName<T>();
    static constexpr FixedName<spelled.size()> name = NormaliseTypeName<spelled.size()>(spelled);
};

template <class T>
concept HasTypeNameTraits = requires {
    { TypeNameTraits<T>::fullName } -> std::convertible_to<std::string_view>;
};

template <class T>
concept HasTypeNameOverride = requires {
    { T::TypeNameOverride } -> std::convertible_to<std::string_view>;
};

}  // namespace detail

// The type's name with its namespaces, separated by '.'.
template <class T>
constexpr std::string_view FullTypeName() {
    using U = std::remove_cv_t<T>;
    if constexpr (detail::HasTypeNameTraits<U>) {
        return std::string_view(TypeNameTraits<U>::fullName);
    } else if constexpr (detail::HasTypeNameOverride<U>) {
        return std::string_view(U::TypeNameOverride);
    } else {
        return detail::SpelledNameStorage<U>::name.View();
    }
}

// The type's name without namespaces or enclosing classes.
template <class T>
constexpr std::string_view TypeName() {
    return detail::LastSegment(FullTypeName<T>());
}

// .NET names of the fundamental types and of the string type.
#define MOLARIS_SYSTEM_TYPE_NAME(type, name)                         \
    template <>                                                      \
    struct TypeNameTraits<type> {                                    \
        static constexpr std::string_view fullName = "System." name; \
    }
MOLARIS_SYSTEM_TYPE_NAME(void, "Void");
MOLARIS_SYSTEM_TYPE_NAME(bool, "Boolean");
MOLARIS_SYSTEM_TYPE_NAME(signed char, "SByte");
MOLARIS_SYSTEM_TYPE_NAME(unsigned char, "Byte");
MOLARIS_SYSTEM_TYPE_NAME(short, "Int16");
MOLARIS_SYSTEM_TYPE_NAME(unsigned short, "UInt16");
MOLARIS_SYSTEM_TYPE_NAME(int, "Int32");
MOLARIS_SYSTEM_TYPE_NAME(unsigned int, "UInt32");
MOLARIS_SYSTEM_TYPE_NAME(long, "Int64");
MOLARIS_SYSTEM_TYPE_NAME(unsigned long, "UInt64");
MOLARIS_SYSTEM_TYPE_NAME(long long, "Int64");
MOLARIS_SYSTEM_TYPE_NAME(unsigned long long, "UInt64");
MOLARIS_SYSTEM_TYPE_NAME(float, "Single");
MOLARIS_SYSTEM_TYPE_NAME(double, "Double");
MOLARIS_SYSTEM_TYPE_NAME(std::string, "String");
#undef MOLARIS_SYSTEM_TYPE_NAME

namespace detail {

struct TypeIdRecord {
    std::string_view name;
    std::string_view fullName;
};

template <class T>
struct TypeIdHolder {
    static constexpr TypeIdRecord record{TypeName<T>(), FullTypeName<T>()};
};

}  // namespace detail

// A unique id per type: the address of a per-type record. The default-constructed id names no type.
class TypeId {
public:
    constexpr TypeId() = default;

    constexpr std::string_view Name() const { return record ? record->name : std::string_view(); }
    constexpr std::string_view FullName() const { return record ? record->fullName : std::string_view(); }
    constexpr explicit operator bool() const { return record != nullptr; }

    constexpr bool operator==(const TypeId& other) const = default;
    // An arbitrary but stable order, so ids can key ordered maps.
    bool operator<(const TypeId& other) const { return std::less<const void*>()(record, other.record); }
    std::size_t Hash() const { return std::hash<const void*>()(record); }

private:
    template <class T>
    friend constexpr TypeId TypeIdOf();

    constexpr explicit TypeId(const detail::TypeIdRecord* r) : record(r) {}

    const detail::TypeIdRecord* record = nullptr;
};

template <class T>
constexpr TypeId TypeIdOf() {
    return TypeId(&detail::TypeIdHolder<std::remove_cv_t<T>>::record);
}

}  // namespace engine

template <>
struct std::hash<engine::TypeId> {
    std::size_t operator()(const engine::TypeId& id) const noexcept { return id.Hash(); }
};
