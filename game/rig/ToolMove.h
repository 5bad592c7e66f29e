#pragma once
// The tool rig: the scene object that carries the tool box. Horizontal finger movement turns it about the
// vertical axis, vertical movement raises or lowers it, both within the current tool kind's limits; a finger
// resting in a side zone of the screen keeps turning it. After every turn and every vertical move the current
// tool is told (Rotate / Move). Without a current tool, or without limits for its kind, the rig stands still.
// Finger pixels count as pixels of the configuration's reference screen (InputConfig::DragScale).

#include <optional>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/ResetOnCopy.h"
#include "engine/core/Transform.h"
#include "game/configuration/ToolLimits.h"
#include "game/input/InputWrapper.h"
#include "game/tools/Tool.h"
#include "game/tools/ToolBox.h"

namespace Molaris {

class ToolMove : public engine::Behaviour {
public:
    ToolMove() = default;
    // A copy takes the scene links; limits and the pause start fresh.
    ToolMove(const ToolMove& other) = default;

    engine::Ref<ToolBox> toolBox;
    engine::Ref<InputWrapper> input;

    // The rig's yaw: the second Euler angle of its world rotation, 0 to 360 degrees.
    float Angle() const;
    bool Paused() const { return run->paused; }
    // The limits of the current tool's kind, or none.
    const std::optional<Configuration::ToolLimits>& Limits() const { return run->limits; }

    // While paused the rig ignores the finger.
    void Pause(bool value) { run->paused = value; }
    // The current tool snaps onto `t`, or goes back to the tool box with none.
    void AttachTo(engine::Transform* t);
    // Reference pixels per screen pixel at the current screen size.
    static float DragScale();
    // Faces the rig the way a level starts: world Euler angles (0, 180, 0).
    void SetStartPosition();

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void OnToolChanged(bool visible, Tool* tool);
    void SlideAtEdges(float x);
    void ProcessRotation(float offset);
    void ProcessVerticalMove(float offset);

    struct RunState {
        std::optional<Configuration::ToolLimits> limits;
        bool paused = false;
    };
    engine::ResetOnCopy<RunState> run;
};

}  // namespace Molaris
