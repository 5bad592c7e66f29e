#pragma once
// A value that crosses the Android interop layer: boolean, 32-bit int, 64-bit long, string, string array or
// interface proxy, or nothing (the result of a void method). A null keeps its kind (a null string is not a
// null string array), because the kind picks the Java method that is called and the callback overload that
// answers. Values are plain copies; a proxy value shares its proxy.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine::android {

class AndroidJavaProxy;

enum class JavaKind : std::uint8_t { Void, Boolean, Int, Long, String, StringArray, Proxy };

// "void", "boolean", "int", "long", "java.lang.String", "java.lang.String[]", "proxy".
std::string_view JavaKindName(JavaKind kind);

// A parameter or argument type: a kind, and for proxies the dotted name of the interface they implement.
struct JavaType {
    JavaKind kind = JavaKind::Void;
    std::string interfaceName;

    JavaType() = default;
    JavaType(JavaKind k) : kind(k) {}  // NOLINT: a plain kind is a type
    static JavaType Interface(std::string name) {
        JavaType type(JavaKind::Proxy);
        type.interfaceName = std::move(name);
        return type;
    }
    // The Java spelling: "int", "java.lang.String[]", "com.vxkit.VxActivity.IVxKitCallback".
    std::string Name() const;
    bool operator==(const JavaType&) const = default;
};

class JavaValue {
public:
    // Nothing: the result of a void method.
    JavaValue() = default;
    JavaValue(bool value) : kind(JavaKind::Boolean), data(value) {}                   // NOLINT
    JavaValue(std::int32_t value) : kind(JavaKind::Int), data(value) {}               // NOLINT
    JavaValue(std::int64_t value) : kind(JavaKind::Long), data(value) {}              // NOLINT
    JavaValue(const char* value) : JavaValue(std::string(value)) {}                   // NOLINT
    JavaValue(std::string_view value) : JavaValue(std::string(value)) {}              // NOLINT
    JavaValue(std::string value) : kind(JavaKind::String), data(std::move(value)) {}  // NOLINT
    JavaValue(std::vector<std::string> value)                                         // NOLINT
        : kind(JavaKind::StringArray), data(std::move(value)) {}
    // A null proxy pointer gives a null proxy of no interface; prefer NullProxy(interface).
    JavaValue(std::shared_ptr<AndroidJavaProxy> proxy);  // NOLINT

    static JavaValue NullString();
    static JavaValue NullStringArray();
    static JavaValue NullProxy(std::string interfaceName);

    JavaKind Kind() const { return kind; }
    // The value's type (for a proxy, with its interface).
    JavaType Type() const;
    // True for a null string, string array or proxy.
    bool IsNull() const { return std::holds_alternative<std::monostate>(data) && kind != JavaKind::Void; }

    // Each accessor throws InvalidCastException when the value is of another kind.
    bool AsBool() const;
    std::int32_t AsInt() const;
    std::int64_t AsLong() const;
    // A null string reads as nullopt.
    std::optional<std::string> AsString() const;
    std::optional<std::vector<std::string>> AsStringArray() const;
    // A null proxy reads as an empty pointer.
    std::shared_ptr<AndroidJavaProxy> AsProxy() const;

    // For messages and test output: true, 5, 7L, "text", ["a", "b"], null, proxy(interface).
    std::string ToString() const;

    bool operator==(const JavaValue& other) const;

private:
    using Data = std::variant<std::monostate, bool, std::int32_t, std::int64_t, std::string,
                              std::vector<std::string>, std::shared_ptr<AndroidJavaProxy>>;

    JavaValue(JavaKind k, Data d) : kind(k), data(std::move(d)) {}
    [[noreturn]] void ThrowWrongKind(JavaKind wanted) const;

    JavaKind kind = JavaKind::Void;
    Data data;
    std::string nullInterface;  // the interface of a null proxy
};

// The types of an argument list, in order.
std::vector<JavaType> TypesOf(const std::vector<JavaValue>& values);

// "(int, java.lang.String)", for messages.
std::string DescribeTypes(const std::vector<JavaType>& types);

}  // namespace engine::android
