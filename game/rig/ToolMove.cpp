/*
 * Turns finger input into movement of the tool rig. Update sends a moving finger straight to
 * ProcessRotation and ProcessVerticalMove, and a resting one through SlideAtEdges, which calls the
 * same two methods. Both work within the limits that OnToolChanged last stored, and do nothing
 * while there are none.
 */
#include "game/rig/ToolMove.h"

#include "engine/input/Screen.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "game/configuration/Config.h"

namespace Molaris {

namespace {
const Configuration::InputConfig& Tuning() {
    return Configuration::Config::Instance().Input();
}
}  // namespace

float ToolMove::Angle() const {
    return GetTransform()->EulerAngles().y;
}

void ToolMove::AttachTo(engine::Transform* t) {
    if (ToolBox* box = toolBox.Get()) box->AttachCurrentToolTo(t);
}

void ToolMove::SetStartPosition() {
    GetTransform()->SetEulerAngles(engine::Vector3(0.0f, 180.0f, 0.0f));
}

void ToolMove::Awake() {
    if (ToolBox* box = toolBox.Get()) Listen(box->Changed(), &ToolMove::OnToolChanged);
}

void ToolMove::Start() {
    ToolBox* box = toolBox.Get();
    // Fetches the limits for a tool that is already current; the visibility passed here has no
    // effect on them.
    OnToolChanged(false, box ? box->CurrentTool() : nullptr);
}

void ToolMove::OnToolChanged(bool visible, Tool* tool) {
    (void)visible;
    // Cleared first, so that having no tool, or a kind without limits, stops the rig instead of
    // leaving it with the previous tool's range.
    run->limits.reset();
    if (!tool) return;
    if (const auto* found = Tuning().GetToolLimits(tool->Type())) run->limits = *found;
}

void ToolMove::Update() {
    if (run->paused) return;
    InputWrapper* wrapper = input.Get();
    if (!wrapper) return;
    const auto touch = wrapper->GetTouch();
    if (!touch) return;
    switch (touch->phase) {
        case engine::TouchPhase::Moved: {
            const float scale = DragScale();
            ProcessRotation(touch->deltaPosition.x * scale);
            ProcessVerticalMove(touch->deltaPosition.y * scale);
            break;
        }
        case engine::TouchPhase::Stationary:
            SlideAtEdges(touch->position.x);
            break;
        default:
            break;
    }
}

float ToolMove::DragScale() {
    return Tuning().DragScale(engine::Vector2(static_cast<float>(engine::Screen::Width()),
                                              static_cast<float>(engine::Screen::Height())));
}

void ToolMove::SlideAtEdges(float x) {
    const auto& tuning = Tuning();
    const auto width = static_cast<float>(engine::Screen::Width());
    // Width of each side zone; the middle ToolMoveZonePercent of the screen is where a resting finger rests.
    // Worked from the side zones' share, so that at 100 percent they are exactly empty at every width.
    const float sides = 100.0f - engine::Mathf::Clamp(tuning.ToolMoveZonePercent(), 0.0f, 100.0f);
    // Half of the side share for each side: at a width of 1000 and a middle of 80 percent, sides
    // is 20 and each zone is 100 pixels wide.
    const float zone = width * sides / 200.0f;
    // The depth into a zone in reference pixels, so that the slide is as fast on every screen.
    const float slide = tuning.ToolZoneSlideK() * DragScale();
    // The turn grows with the depth into the zone: with a zone of 100, a finger at 40 turns by -60
    // times slide, and one exactly on the border does not turn the rig.
    if (x < zone) {
        ProcessRotation(-(zone - x) * slide);
        // A zero offset adds no height, but it still clamps the rig to its vertical limits and
        // calls the tool's Move.
        ProcessVerticalMove(0.0f);
    }
    if (x > width - zone) {
        ProcessRotation((x - (width - zone)) * slide);
        ProcessVerticalMove(0.0f);
    }
}

void ToolMove::ProcessRotation(float offset) {
    if (!run->limits) return;
    engine::Transform* t = GetTransform();
    const engine::Vector3 euler = t->EulerAngles();
    const engine::Vector2 range = run->limits->ToolAngleLimits();
    // A positive offset lowers the yaw: from 180, an offset of 50 at a factor of 0.1 gives 175.
    // The clamp compares plain numbers and Euler angles are read back as 0 to 360, so the limits
    // have to be given in that range, with x the lower one.
    const float yaw =
        engine::Mathf::Clamp(euler.y - Tuning().ToolHorizontalMoveK() * offset, range.x, range.y);
    const engine::Vector3 turned(euler.x, yaw, euler.z);
    t->SetEulerAngles(turned);
    if (ToolBox* box = toolBox.Get()) {
        // The tool gets the clamped angles but the unclamped offset, so it is still told of finger
        // movement when the rig stands at a limit.
        if (Tool* tool = box->CurrentTool()) tool->Rotate(turned, offset);
    }
}

void ToolMove::ProcessVerticalMove(float offset) {
    if (!run->limits) return;
    engine::Transform* t = GetTransform();
    const engine::Vector3 p = t->Position();
    const engine::Vector2 range = run->limits->ToolVerticalLimits();
    // Unlike the yaw, the height follows the sign of the offset; x is the lower bound and y the
    // upper one.
    const float y = engine::Mathf::Clamp(p.y + Tuning().ToolVerticalMoveK() * offset, range.x, range.y);
    const engine::Vector3 moved(p.x, y, p.z);
    t->SetPosition(moved);
    if (ToolBox* box = toolBox.Get()) {
        if (Tool* tool = box->CurrentTool()) tool->Move(moved, offset);
    }
}

}  // namespace Molaris
