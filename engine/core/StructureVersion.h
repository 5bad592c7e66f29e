#pragma once
// Grows whenever any scene object's activity, parent or sibling place changes, a component is added or
// removed, or a behaviour is enabled or disabled (the UI layout skips its walk while it stays the same).

#include "engine/core/ChangeCount.h"

namespace engine {

using StructureVersion = ChangeCount<struct StructureChangeTag>;

}  // namespace engine
