/*
 * Gives tools a shared flip between two sides and one turn slot. Rotate sets the tool up on demand
 * and flips it at the yaw bounds, while each new turn replaces the one stored before it.
 */
#include "game/tools/Tool.h"

#include <utility>

#include "engine/core/Transform.h"
#include "game/configuration/Config.h"

namespace Molaris {

engine::Ray Tool::GetRay() {
    engine::Transform* t = GetTransform();
    return engine::Ray(t->Position(), t->Forward());
}

void Tool::Move(engine::Vector3 rootPosition, float offset) {
    (void)rootPosition;
    (void)offset;
}

void Tool::Rotate(engine::Vector3 rotation, float offset) {
    (void)offset;
    EnsureSetUp();
    const float yaw = rotation.y;
    // With bounds -10 and 10, a tool in RIGHT flips once yaw passes 10 and flips back only below
    // -10, so small swings around one bound cause no flicker.
    if ((yaw > flipBounds.y && flipState == RIGHT) || (yaw < flipBounds.x && flipState == LEFT)) Flip();
}

float Tool::GetRadius() {
    return 1.0f;
}

void Tool::Active(bool flag) {
    (void)flag;
}

void Tool::Start() {
    EnsureSetUp();
}

void Tool::FinishTurn() {
    if (run->turn.IsActive()) run->turn.Complete();
}

void Tool::Flip() {
    flipState = flipState == RIGHT ? LEFT : RIGHT;
    TurnTo(engine::Vector3(0.0f, flipAngle * static_cast<float>(flipState), 0.0f), flipTime);
}

void Tool::Setup() {
    using Configuration::Config;
    flipBounds = Config::Instance().Input().ToolFlipAngleBounds();
}

void Tool::EnsureSetUp() {
    if (run->setUp) return;
    // Marked before Setup runs, so a nested call returns at once.
    run->setUp = true;
    Setup();
}

void Tool::TurnTo(engine::Vector3 eulerDegrees, float seconds, std::function<void()> onComplete) {
    run->turn.Kill();
    run->turn = engine::Tween::LocalRotate(GetTransform(), eulerDegrees, seconds);
    if (onComplete) run->turn.OnComplete(std::move(onComplete));
}

}  // namespace Molaris
