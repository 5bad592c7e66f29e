#pragma once
// The task strip's pictures for the level scene: a round badge in the task's colour with a white emblem —
// sparkles for cleaning, a drill bit for cutting, a drop for filling, a tooth with its roots for pulling.
// Indexed by the action's value; entry 0 is none.

#include <memory>
#include <vector>

#include "engine/render/Texture2D.h"

namespace Molaris::Content {

std::vector<std::shared_ptr<engine::Texture2D>> MakeTaskEmblems(int size = 128);

}  // namespace Molaris::Content
