/*
 * Pairs a kind tag with a variant in which the empty state stands for both void and null, so the
 * tag is what tells those two apart. The constructors and Null factories set tag and data
 * together, and the accessors check the tag before they read the variant. Type() reduces a value
 * to the kind and interface that method matching compares; TypesOf and DescribeTypes do the same
 * for whole argument lists and for error messages.
 */
#include "engine/platform/android/JavaValue.h"

#include "engine/base/Exceptions.h"
#include "engine/platform/android/AndroidJavaProxy.h"

namespace engine::android {

std::string_view JavaKindName(JavaKind kind) {
    switch (kind) {
        case JavaKind::Void:
            return "void";
        case JavaKind::Boolean:
            return "boolean";
        case JavaKind::Int:
            return "int";
        case JavaKind::Long:
            return "long";
        case JavaKind::String:
            return "java.lang.String";
        case JavaKind::StringArray:
            return "java.lang.String[]";
        case JavaKind::Proxy:
            return "proxy";
    }
    // Reached only by a value outside the enum, since the switch covers every kind.
    return "?";
}

std::string JavaType::Name() const {
    // A proxy type without an interface falls through to the plain kind name, "proxy".
    if (kind == JavaKind::Proxy && !interfaceName.empty()) return interfaceName;
    return std::string(JavaKindName(kind));
}

JavaValue::JavaValue(std::shared_ptr<AndroidJavaProxy> proxy) : kind(JavaKind::Proxy) {
    // A null pointer leaves the data empty, so IsNull() holds and Type() can dereference a stored
    // pointer without checking it.
    if (proxy) data = std::move(proxy);
}

JavaValue JavaValue::NullString() {
    return JavaValue(JavaKind::String, std::monostate{});
}
JavaValue JavaValue::NullStringArray() {
    return JavaValue(JavaKind::StringArray, std::monostate{});
}
JavaValue JavaValue::NullProxy(std::string interfaceName) {
    JavaValue value(JavaKind::Proxy, std::monostate{});
    // Type() reports this name, which lets a null callback still match a parameter declared with
    // that interface.
    value.nullInterface = std::move(interfaceName);
    return value;
}

JavaType JavaValue::Type() const {
    if (kind != JavaKind::Proxy) return JavaType(kind);
    if (auto* proxy = std::get_if<std::shared_ptr<AndroidJavaProxy>>(&data))
        return JavaType::Interface((*proxy)->InterfaceName());
    // The name is empty when the value came from a null pointer, and then it equals no type that
    // names an interface.
    return JavaType::Interface(nullInterface);
}

void JavaValue::ThrowWrongKind(JavaKind wanted) const {
    throw InvalidCastException("Expected a " + std::string(JavaKindName(wanted)) + " but the value is a " +
                               std::string(JavaKindName(kind)) + ".");
}

bool JavaValue::AsBool() const {
    if (kind != JavaKind::Boolean) ThrowWrongKind(JavaKind::Boolean);
    return std::get<bool>(data);
}

std::int32_t JavaValue::AsInt() const {
    if (kind != JavaKind::Int) ThrowWrongKind(JavaKind::Int);
    return std::get<std::int32_t>(data);
}

std::int64_t JavaValue::AsLong() const {
    if (kind != JavaKind::Long) ThrowWrongKind(JavaKind::Long);
    return std::get<std::int64_t>(data);
}

std::optional<std::string> JavaValue::AsString() const {
    if (kind != JavaKind::String) ThrowWrongKind(JavaKind::String);
    if (auto* text = std::get_if<std::string>(&data)) return *text;
    return std::nullopt;
}

std::optional<std::vector<std::string>> JavaValue::AsStringArray() const {
    if (kind != JavaKind::StringArray) ThrowWrongKind(JavaKind::StringArray);
    if (auto* items = std::get_if<std::vector<std::string>>(&data)) return *items;
    return std::nullopt;
}

std::shared_ptr<AndroidJavaProxy> JavaValue::AsProxy() const {
    if (kind != JavaKind::Proxy) ThrowWrongKind(JavaKind::Proxy);
    if (auto* proxy = std::get_if<std::shared_ptr<AndroidJavaProxy>>(&data)) return *proxy;
    return nullptr;
}

std::string JavaValue::ToString() const {
    // Nulls must be handled first: std::get below would throw on the empty state. Void is not null
    // and goes on to its own case.
    if (IsNull()) return "null";
    switch (kind) {
        case JavaKind::Void:
            return "void";
        case JavaKind::Boolean:
            return std::get<bool>(data) ? "true" : "false";
        case JavaKind::Int:
            return std::to_string(std::get<std::int32_t>(data));
        case JavaKind::Long:
            return std::to_string(std::get<std::int64_t>(data)) + "L";
        case JavaKind::String:
            return "\"" + std::get<std::string>(data) + "\"";
        case JavaKind::StringArray: {
            std::string text = "[";
            const auto& items = std::get<std::vector<std::string>>(data);
            for (std::size_t i = 0; i < items.size(); ++i) text += (i ? ", \"" : "\"") + items[i] + "\"";
            return text + "]";
        }
        case JavaKind::Proxy:
            return "proxy(" + Type().interfaceName + ")";
    }
    return "?";
}

// The kind is compared because a null string and a null string array hold the same empty data.
// Proxies are equal only when they share one object, and null proxies only when their interfaces
// match.
bool JavaValue::operator==(const JavaValue& other) const {
    return kind == other.kind && data == other.data && nullInterface == other.nullInterface;
}

std::vector<JavaType> TypesOf(const std::vector<JavaValue>& values) {
    std::vector<JavaType> types;
    types.reserve(values.size());
    for (const auto& value : values) types.push_back(value.Type());
    return types;
}

// An empty list gives "()".
std::string DescribeTypes(const std::vector<JavaType>& types) {
    std::string text = "(";
    for (std::size_t i = 0; i < types.size(); ++i) text += (i ? ", " : "") + types[i].Name();
    return text + ")";
}

}  // namespace engine::android
