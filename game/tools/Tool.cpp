#include "game/tools/Tool.h"

#include <utility>

#include "engine/core/Transform.h"
#include "game/configuration/Config.h"

namespace Molaris {

Tool::Tool(const Tool& other)
    : engine::Behaviour(other),
      type(other.type),
      flipTime(other.flipTime),
      flipAngle(other.flipAngle),
      flipBounds(other.flipBounds),
      hasAim(other.hasAim),
      flipState(other.flipState) {}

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
    if (turn.IsActive()) turn.Complete();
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
    if (setUp) return;
    setUp = true;
    Setup();
}

void Tool::TurnTo(engine::Vector3 eulerDegrees, float seconds, std::function<void()> onComplete) {
    turn.Kill();
    turn = engine::Tween::LocalRotate(GetTransform(), eulerDegrees, seconds);
    if (onComplete) turn.OnComplete(std::move(onComplete));
}

}  // namespace Molaris
