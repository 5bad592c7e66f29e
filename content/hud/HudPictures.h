#pragma once
// A procedural picture for the HUD: a flat round badge in one colour with a lighter rim (the task pictures
// are in TaskPictures.h).

#include <memory>

#include "engine/math/Color.h"
#include "engine/render/Texture2D.h"

namespace Molaris::Content {

std::shared_ptr<engine::Texture2D> MakeBadgePicture(engine::Color color, int size = 64);

// A rounded bar (a rectangle with half-round ends) in one colour with a darker rim, for labels and banners.
std::shared_ptr<engine::Texture2D> MakePillPicture(engine::Color color, int width, int height);

}  // namespace Molaris::Content
