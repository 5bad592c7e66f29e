#pragma once
// The base of the dentist tools. A tool tells the level run where it points (GetRay), how far it reaches
// (GetRadius) and whether it touches its target (Active); the tool rig tells it after every turn (Rotate) and
// every vertical move (Move). The base turns the tool over to its other side when the rig's yaw leaves the
// flip bounds of the input configuration, with hysteresis between the two bounds.

#include <cstdint>
#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/ResetOnCopy.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Tween.h"
#include "game/tools/ToolType.h"

namespace Molaris {

class Tool : public engine::Behaviour {
public:
    // Flip states.
    static constexpr std::int16_t NONE = 0;
    static constexpr std::int16_t LEFT = 1;
    static constexpr std::int16_t RIGHT = -1;

    ToolType type = ToolType::Cleaner;
    float flipTime = 0.5f;       // seconds
    float flipAngle = 20.0f;     // degrees
    engine::Vector2 flipBounds;  // (lower, upper) degrees of rig yaw, from the configuration on first update

    ToolType Type() const { return type; }
    float FlipTime() const { return flipTime; }
    bool HasAim() const { return hasAim; }
    std::int16_t FlipState() const { return flipState; }

    // Where the tool points, in world space. Base: from the tool's position along its forward axis.
    virtual engine::Ray GetRay();
    // After the rig moved vertically: its new world position and the offset that moved it. Base: nothing.
    virtual void Move(engine::Vector3 rootPosition, float offset);
    // After the rig turned: its new Euler angles (degrees) and the offset that turned it. Base: the flip
    // check.
    virtual void Rotate(engine::Vector3 rotation, float offset);
    // How far the tool reaches, in world units. Base: 1.
    virtual float GetRadius();
    // Whether the tool touches its target now. Base: nothing.
    virtual void Active(bool flag);
    // What the level run calls: remembers the flag (the sounds follow it), then Active.
    void Touch(bool flag) {
        touching = flag;
        Active(flag);
    }
    // Whether the level run last told the tool it touches its target.
    bool Touching() const { return touching; }

    void Start() override;

    // Whether a turn of the tool (side flip or turn-over) is under way.
    bool Turning() const { return run->turn.IsActive(); }
    // Lands a turn under way at once, completion included.
    void FinishTurn();

protected:
    Tool() = default;
    // A copy takes the settings; it is set up again on its own first update.
    Tool(const Tool& other) = default;

    // Turns the tool over to its other side.
    virtual void Flip();
    // The set-up of the first update. Base: copies the flip bounds from the configuration.
    virtual void Setup();
    // Runs Setup once; the rig may call a tool on the frame it is shown, before its first update.
    void EnsureSetUp();

    void SetHasAim(bool value) { hasAim = value; }
    void SetFlipState(std::int16_t value) { flipState = value; }

    // Turns this tool's local rotation to the angles over `seconds`, the shortest way round, replacing a turn
    // still under way (whose completion then never runs).
    void TurnTo(engine::Vector3 eulerDegrees, float seconds, std::function<void()> onComplete = {});

private:
    bool hasAim = false;
    bool touching = false;
    std::int16_t flipState = NONE;
    // Progress of the run; a copy starts afresh.
    struct RunState {
        bool setUp = false;
        engine::Tween turn;
    };
    engine::ResetOnCopy<RunState> run;
};

}  // namespace Molaris
