#pragma once
// Markers that the project's editor tooling reads from fields (engine/core/FieldInfo.h): how a settings
// panel draws or fills the marked field. They carry data only; nothing acts on them at run time.

#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/FieldInfo.h"

// Draw the marked member as a button.
struct ButtonAttribute : engine::FieldMarker {};

// An array whose elements are labelled by the values of an enumeration.
struct EnumArrayAttribute : engine::FieldMarker {
    std::string PropertyName;
    std::type_index EnumType = typeid(void);
};

// A string chosen from a drop-down list: given directly, or taken from a source class's public static
// constants (no method name) or from the result of its named static method.
struct EnumAttribute : engine::FieldMarker {
    std::vector<std::string> listForEnum;
    std::optional<std::type_index> listSourceClass;
    std::string listSourceMethod;
};

// An enumeration edited as a set of flags.
struct EnumFlagsAttribute : engine::FieldMarker {};

// The member is written through the named property.
struct PropertyValueAttribute : engine::FieldMarker {
    std::string propertyName;
    PropertyValueAttribute() = default;
    explicit PropertyValueAttribute(std::string propertySetter) : propertyName(std::move(propertySetter)) {}
};

// A string chosen from the project's scene names.
struct SceneNameAttribute : engine::FieldMarker {};

// A sorting-layer name chosen from the project's layers.
struct SortingLayerAttribute : PropertyValueAttribute {
    using PropertyValueAttribute::PropertyValueAttribute;
};

// A vector drawn in one compact line.
struct VectorCompactAttribute : engine::FieldMarker {};

// Marks a member that overrides a base member.
struct OverrideAttribute : engine::FieldMarker {};
