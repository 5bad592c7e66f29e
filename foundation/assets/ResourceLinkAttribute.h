#pragma once
// Settings-panel marker for a field that holds a resource link, naming the resource type it expects (the
// engine's base object type when not given). Data only.

#include <typeindex>

#include "engine/core/FieldInfo.h"
#include "engine/core/Object.h"

struct ResourceLinkAttribute : engine::FieldMarker {
    std::type_index resourceType = typeid(engine::Object);

    ResourceLinkAttribute() = default;
    explicit ResourceLinkAttribute(std::type_index resourceType) : resourceType(resourceType) {}
};
