#include "app/autoplay/Bot.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Scene.h"
#include "engine/input/Screen.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiModule.h"
#include "game/configuration/Config.h"
#include "game/level/Game.h"
#include "game/level/GameLink.h"
#include "game/rig/ToolMove.h"
#include "game/teeth/Cutting.h"
#include "game/teeth/Dirt.h"
#include "game/teeth/Fill.h"
#include "game/teeth/Pull.h"
#include "game/teeth/Tooth.h"
#include "game/tools/Tool.h"

namespace Molaris::Autoplay {

using engine::Vector2;
using engine::Vector3;

namespace {

// An id for the scene now active: its first root object's, so that a scene loaded again reads as new.
std::int64_t ActiveSceneId() {
    const auto roots = engine::SceneManager::GetActiveScene().GetRootGameObjects();
    return roots.empty() ? 0 : roots.front()->GetInstanceID();
}

// The first button on offer in the active scene: active, enabled and interactable.
engine::Button* OfferedButton() {
    for (engine::GameObject* root : engine::SceneManager::GetActiveScene().GetRootGameObjects()) {
        if (!root->ActiveInHierarchy()) continue;
        for (engine::Button* button : root->GetComponentsInChildren<engine::Button>()) {
            if (button->IsActiveAndEnabled() && button->IsInteractable()) return button;
        }
    }
    return nullptr;
}

// Degrees of yaw of a direction (about the vertical axis, 0 along +Z, 90 along +X).
float Yaw(Vector3 direction) {
    return std::atan2(direction.x, direction.z) * engine::Mathf::Rad2Deg;
}

}  // namespace

Bot::Bot(const BotSettings& settings) : settings(settings), random(settings.seed) {
    finger = Centre();
}

Vector2 Bot::Centre() const {
    return Vector2(engine::Screen::Width() * 0.5f, engine::Screen::Height() * 0.5f);
}

bool Bot::InsideSafeZone(Vector2 at) const {
    // A resting finger outside the middle zone slides the rig; the bot keeps well inside it.
    const float width = static_cast<float>(engine::Screen::Width());
    const float height = static_cast<float>(engine::Screen::Height());
    float middle = width;
    if (Configuration::Config::HasInstance()) {
        middle = width *
                 std::clamp(Configuration::Config::Instance().Input().ToolMoveZonePercent(), 0.0f, 100.0f) /
                 100.0f;
    }
    const float half = std::max(middle * 0.4f, 20.0f);
    return std::abs(at.x - width * 0.5f) <= half && at.y >= height * 0.1f && at.y <= height * 0.9f;
}

int Bot::Frames(float seconds) const {
    return std::max(1, static_cast<int>(std::lround(seconds / std::max(settings.frameSeconds, 1e-4f))));
}

bool Bot::HumanPause(engine::ScriptedInput& script, std::int64_t frame) {
    if (!settings.human) return false;
    if (liftFrames > 0) {
        --liftFrames;
        return true;
    }
    if (fingerDown && ++heldFrames > Frames(settings.holdSeconds)) {
        // The end of a stroke: the finger lifts for a moment.
        heldFrames = 0;
        liftFrames = Frames(settings.liftSeconds * random.Range(0.7f, 1.4f));
        Release(script, frame);
        return true;
    }
    if (reaction > 0) {
        --reaction;
        return true;
    }
    return false;
}

void Bot::Press(engine::ScriptedInput& script, std::int64_t frame, Vector2 at) {
    finger = at;
    fingerDown = true;
    script.Press(frame, at);
}

void Bot::MoveTo(engine::ScriptedInput& script, std::int64_t frame, Vector2 to) {
    finger = to;
    script.MoveTo(frame, to);
}

void Bot::Release(engine::ScriptedInput& script, std::int64_t frame) {
    fingerDown = false;
    script.Release(frame, finger);
}

void Bot::Plan(engine::ScriptedInput& script, std::int64_t frame) {
    Game* game = dynamic_cast<Game*>(GameLink::Game());
    if (game != nullptr && game->IsActiveAndEnabled()) {
        PlanLevel(*game, script, frame);
    } else {
        PlanMenu(script, frame);
    }
}

void Bot::PlanMenu(engine::ScriptedInput& script, std::int64_t frame) {
    if (fingerDown) {
        Release(script, frame);
        return;
    }
    const std::int64_t id = ActiveSceneId();
    if (id != sceneId) {
        sceneId = id;
        menuWait = settings.menuSettleFrames;
    }
    if (menuWait > 0) {
        --menuWait;
        return;
    }
    engine::Button* button = OfferedButton();
    if (button == nullptr) return;
    menuWait = settings.menuSettleFrames;
    ++taps;
    // A tap where the button is drawn, when an event system reads the input; a direct press otherwise.
    engine::EventSystem* events = engine::EventSystem::Current();
    if (events != nullptr && events->ReadsInput()) {
        for (const engine::UiDrawItem& item : engine::UiModule::Get().BuildDrawList()) {
            if (item.object.Get() != button->GetGameObject()) continue;
            const Vector2 at(item.screenRect.x + item.screenRect.width * 0.5f,
                             item.screenRect.y + item.screenRect.height * 0.5f);
            finger = at;
            script.Press(frame, at);
            script.Release(frame + 1, at);
            return;
        }
    }
    button->Press();
}

Vector3 Bot::SpotOn(Tooth& tooth, Action action) {
    engine::Transform* root = tooth.GetTransform();
    switch (action) {
        case Action::Clean: {
            std::vector<Vector3> pieces;
            if (engine::Transform* dirt = root->Find(Dirt::ContainerName)) {
                const int layer = engine::LayerMask::NameToLayer(Dirt::DirtPartsLayerName);
                for (int i = 0; i < dirt->ChildCount(); ++i) {
                    engine::Transform* piece = dirt->GetChild(i);
                    if (piece->GetGameObject()->ActiveInHierarchy() &&
                        piece->GetGameObject()->Layer() == layer) {
                        pieces.push_back(piece->Position());
                    }
                }
            }
            if (!pieces.empty()) return pieces[static_cast<std::size_t>(spotChoice) % pieces.size()];
            break;
        }
        case Action::Cutting: {
            if (auto* cutting = tooth.GetGameObject()->GetComponent<Cutting>()) {
                std::vector<Vector3> pieces;
                for (const auto& [id, part] : cutting->CutParts()) {
                    if (part.part) pieces.push_back(part.part->Position());
                }
                if (!pieces.empty()) return pieces[static_cast<std::size_t>(spotChoice) % pieces.size()];
            }
            break;
        }
        case Action::Fill: {
            if (engine::Transform* hole = root->Find(Fill::HoleContainer)) {
                if (auto* area = hole->GetGameObject()->GetComponent<engine::Collider>()) {
                    const engine::Bounds bounds = area->Bounds();
                    const Vector3 size = bounds.extents * 2.0f;
                    return bounds.center + Vector3(jitter.x * size.x * 0.3f, jitter.y * size.y * 0.3f, 0.0f);
                }
            }
            break;
        }
        default:
            break;
    }
    return root->Position() + Vector3(jitter.x * 0.1f, jitter.y * 0.1f, 0.0f);
}

bool Bot::ChooseTarget(Game& game, Action action, Vector3& target) {
    const auto& teeth = game.tooths;
    if (teeth.empty()) return false;
    const bool keep = toothIndex >= 0 && toothIndex < static_cast<int>(teeth.size()) && teeth[toothIndex] &&
                      teeth[toothIndex]->HasProblem(action);
    if (!keep) {
        toothIndex = -1;
        for (std::size_t i = 0; i < teeth.size(); ++i) {
            if (teeth[i] && teeth[i]->HasProblem(action)) {
                toothIndex = static_cast<int>(i);
                break;
            }
        }
        spotChoice = 0;
        dwell = 0;
        jitter = Vector2();
    }
    if (toothIndex < 0) {
        // No tooth needs the task: any ray on its layer closes it. The middle tooth is the easiest to reach.
        const std::size_t middle = teeth.size() / 2;
        if (!teeth[middle]) return false;
        target = teeth[middle]->GetTransform()->Position();
        return true;
    }
    target = SpotOn(*teeth[toothIndex], action);
    return true;
}

void Bot::PlanLevel(Game& game, engine::ScriptedInput& script, std::int64_t frame) {
    sceneId = 0;  // the next menu is a new screen
    if (game.GetInstanceID() != gameId) {
        gameId = game.GetInstanceID();
        taskIndex = -1;
        toothIndex = -1;
    }
    if (game.IsLevelFinished()) {
        if (fingerDown) Release(script, frame);
        return;
    }
    if (HumanPause(script, frame)) return;
    if (!fingerDown) {
        Press(script, frame, Centre());
        return;
    }
    if (game.IsPaused()) {
        // The forceps hold a tooth: strokes back and forth work it out and the new one in (a person's are
        // long and no faster than a hand moves).
        float step = settings.strokePixels;
        if (settings.human) {
            step = settings.humanPixelsPerSecond * settings.frameSeconds;
            strokeTravel += step;
            if (strokeTravel >= settings.pullStrokePixels) {
                strokeTravel = 0.0f;
                strokeSign = -strokeSign;
            }
        } else {
            strokeSign = -strokeSign;
        }
        MoveTo(script, frame, finger + Vector2(step * static_cast<float>(strokeSign), 0.0f));
        return;
    }
    if (game.CurrentTaskIndex() != taskIndex) {
        taskIndex = game.CurrentTaskIndex();
        toothIndex = -1;
    }
    const Action action = game.CurrentTaskAction();
    Vector3 target;
    Tool* tool = game.toolBox ? game.toolBox->CurrentTool() : nullptr;
    if (tool == nullptr || !ChooseTarget(game, action, target)) return;

    // A new target takes a person a moment to see and go for.
    if (settings.human && (toothIndex != targetTooth || spotChoice != targetSpot)) {
        targetTooth = toothIndex;
        targetSpot = spotChoice;
        reaction = Frames(settings.reactionSeconds * random.Range(0.8f, 1.3f));
    }

    // Dwelling on one spot for long without the task moving on: try another spot on the tooth.
    if (++dwell > settings.dwellFrames) {
        dwell = 0;
        ++spotChoice;
        jitter = Vector2(random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f));
    }

    // The rig turns about its own position and carries the tool with it: turning it by some angle swings the
    // point of the ray nearest the target by that angle about the rig, and raising it lifts that point as
    // much.
    const engine::Ray ray = tool->GetRay();
    const Vector3 pivot = game.toolController ? game.toolController->GetTransform()->Position() : Vector3();
    const float along = std::max(0.0f, Vector3::Dot(target - ray.origin, ray.direction));
    const Vector3 nearest = ray.origin + ray.direction * along;
    Vector3 swing = nearest - pivot;
    if (swing.x * swing.x + swing.z * swing.z < 1e-6f) swing = ray.direction;
    const float yawError = engine::Mathf::DeltaAngle(Yaw(swing), Yaw(target - pivot));
    const float heightError = target.y - nearest.y;

    float yawPerPixel = 0.1f;
    float heightPerPixel = 0.004f;
    if (Configuration::Config::HasInstance()) {
        const auto& input = Configuration::Config::Instance().Input();
        // The rig counts the finger's pixels as the reference screen's.
        const float scale = ToolMove::DragScale();
        if (std::abs(input.ToolHorizontalMoveK()) > 1e-6f) yawPerPixel = input.ToolHorizontalMoveK() * scale;
        if (std::abs(input.ToolVerticalMoveK()) > 1e-6f) heightPerPixel = input.ToolVerticalMoveK() * scale;
    }
    // A finger moving right lowers the rig's yaw; moving up raises the rig. Part of the error per frame, so
    // the tool settles instead of overshooting as its ray swings about the rig's pivot.
    const float gain = 0.7f;
    Vector2 step(-yawError / yawPerPixel * gain, heightError / heightPerPixel * gain);
    if (settings.human) {
        // A hand: no faster than it moves, and never quite still.
        const float longest = settings.humanPixelsPerSecond * settings.frameSeconds;
        const float length = step.Magnitude();
        if (length > longest) step = step * (longest / length);
        step += Vector2(random.Range(-settings.aimNoisePixels, settings.aimNoisePixels),
                        random.Range(-settings.aimNoisePixels, settings.aimNoisePixels));
    } else {
        step.x = std::clamp(step.x, -settings.maxStepPixels, settings.maxStepPixels);
        step.y = std::clamp(step.y, -settings.maxStepPixels, settings.maxStepPixels);
        if (std::abs(step.x) < 0.25f && std::abs(step.y) < 0.25f) return;  // on target: hold still
    }

    const Vector2 next = finger + step;
    if (!InsideSafeZone(next)) {
        // Out of room on the screen: lift the finger and put it down again in the middle.
        Release(script, frame);
        return;
    }
    MoveTo(script, frame, next);
}

}  // namespace Molaris::Autoplay
