#pragma once
// The one persistent root object under which every singleton created on demand lives, shared by all types.

#include <string_view>

namespace engine {
class Transform;
}

namespace InternalSingleton {

// The scene object with that name, or a new empty one kept alive across scene loads. Returns its transform.
engine::Transform* FindOrCreateAutoRoot(std::string_view name);

}  // namespace InternalSingleton
