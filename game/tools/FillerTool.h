#pragma once
// The filler: fills holes within CleanRadius of where it points.

#include "game/tools/Tool.h"

namespace Molaris {

class FillerTool : public Tool {
public:
    FillerTool();
    FillerTool(const FillerTool& other) = default;

    float GetRadius() override;
    void Awake() override;
};

}  // namespace Molaris
