#pragma once
// The input and camera tuning of the configuration, with the per-tool limits of the tool rig.
// Ranges are two floats: lower in x, upper in y.
//
// Pixels of finger movement are pixels of the reference screen when one is set: the level's camera widens
// its view on screens narrower than the reference so that the reference's view always fits, and the rig
// scales the finger's pixels by DragScale, so that a drag moves the tool as far across the picture on a
// phone held upright as on a desktop window. Without a reference a pixel is a pixel of the screen.

#include <vector>

#include "engine/math/Vector2.h"
#include "game/configuration/ToolLimits.h"
#include "game/tools/ToolType.h"

namespace Molaris::Configuration {

struct InputConfig {
    engine::Vector2 cameraAngleLimits;    // degrees: the yaw range within which the camera follows the rig
    float cameraSpeedK = 1.0f;            // per second: the camera's interpolation step is frame time × this
    engine::Vector2 toolFlipAngleBounds;  // degrees: rig yaw beyond these turns a tool over
    float toolHorizontalMoveK = 1.0f;     // degrees of rig yaw per pixel of horizontal finger movement
    float toolVerticalMoveK = 1.0f;       // world units of rig height per pixel of vertical finger movement
    float toolMoveZonePercent = 70.0f;    // percent of the screen width: the middle zone
    float toolZoneSlideK = 10.0f;  // turn offset per frame per pixel a resting finger is into a side zone
    std::vector<ToolLimits> toolsLimits;
    engine::Vector2 referenceScreenSize;  // pixels: the screen the per-pixel factors are tuned on; 0: none

    engine::Vector2 CameraAngleLimits() const { return cameraAngleLimits; }
    float CameraSpeedK() const { return cameraSpeedK; }
    engine::Vector2 ToolFlipAngleBounds() const { return toolFlipAngleBounds; }
    float ToolHorizontalMoveK() const { return toolHorizontalMoveK; }
    float ToolVerticalMoveK() const { return toolVerticalMoveK; }
    float ToolMoveZonePercent() const { return toolMoveZonePercent; }
    float ToolZoneSlideK() const { return toolZoneSlideK; }
    engine::Vector2 ReferenceScreenSize() const { return referenceScreenSize; }

    // Reference pixels per pixel of a screen this large: the larger of the two sides' ratios, since the
    // reference view fits the screen by its tighter side. 1 without a reference or for an empty screen.
    float DragScale(engine::Vector2 screen) const;

    // The first entry of `toolsLimits` for the tool kind, or none. The pointer lives as long as this
    // configuration and its `toolsLimits` are not changed.
    const ToolLimits* GetToolLimits(ToolType type) const;

    template <class V>
    void VisitFields(V& v) {
        v("cameraAngleLimits", cameraAngleLimits);
        v("cameraSpeedK", cameraSpeedK);
        v("toolFlipAngleBounds", toolFlipAngleBounds);
        v("toolHorizontalMoveK", toolHorizontalMoveK);
        v("toolVerticalMoveK", toolVerticalMoveK);
        v("toolMoveZonePercent", toolMoveZonePercent);
        v("toolZoneSlideK", toolZoneSlideK);
        v("toolsLimits", toolsLimits);
        v("referenceScreenSize", referenceScreenSize);
    }
};

}  // namespace Molaris::Configuration
