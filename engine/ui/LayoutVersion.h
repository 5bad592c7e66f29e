#pragma once
// Grows with every change to a layout input anywhere (an element's anchors, pivot or size, a layout group's
// or layout element's settings). With StructureVersion it tells the layout pass that nothing it would read
// has changed since its last run, so that it may skip the walk altogether.

#include "engine/core/ChangeCount.h"

namespace engine {

using LayoutVersion = ChangeCount<struct LayoutChangeTag>;

}  // namespace engine
