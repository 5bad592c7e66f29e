#pragma once
// Turns the camera (or its pivot) towards the tool rig's yaw, smoothly and within the camera's own limits.
// The angles are eased as plain numbers, so the limits must lie on the rig's side of 0/360.

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/ResetOnCopy.h"
#include "game/rig/ToolMove.h"

namespace Molaris {

class CameraToolFollower : public engine::Behaviour {
public:
    CameraToolFollower() = default;
    CameraToolFollower(const CameraToolFollower& other) = default;

    engine::Ref<ToolMove> toolMove;

    bool Paused() const { return run->paused; }
    // While paused the camera does not follow.
    void Pause(bool value) { run->paused = value; }

    // After the rig's update, so the camera closes in on this frame's yaw.
    void LateUpdate() override;

private:
    // Progress of the run; a copy starts afresh.
    struct RunState {
        bool paused = false;
    };
    engine::ResetOnCopy<RunState> run;
};

}  // namespace Molaris
