#pragma once
// Procedural pictures for the HUD: flat round badges in one colour with a lighter rim, and the task pictures
// indexed by the action's value (index 0 unused).

#include <memory>
#include <vector>

#include "engine/math/Color.h"
#include "engine/render/Texture2D.h"

namespace Molaris::Content {

std::shared_ptr<engine::Texture2D> MakeBadgePicture(engine::Color color, int size = 64);
// Clean (blue), Cutting (orange), Fill (green), Pull (red); entry 0 is none.
std::vector<std::shared_ptr<engine::Texture2D>> MakeTaskPictures();

}  // namespace Molaris::Content
