#pragma once
// The task strip's pictures: a round badge in the task's colour with a white emblem — sparkles for cleaning
// (blue), a drill bit for cutting (orange), a drop for filling (green), a tooth with its roots for pulling
// (red). Indexed by the action's value; entry 0 is none.

#include <memory>
#include <vector>

#include "engine/render/Texture2D.h"

namespace Molaris::Content {

std::vector<std::shared_ptr<engine::Texture2D>> MakeTaskPictures(int size = 128);

}  // namespace Molaris::Content
