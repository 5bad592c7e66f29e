#pragma once
// The shipped level scene "GameScene": the patient's head with an open mouth, an upper and a lower arch of
// ten teeth each, the four tools on their rig with the aim marker and the following camera, the HUD (task
// strip, task name, tutorial hint) and the level run with its level ending, all wired together.
//
// Tooth indexes (the level table's `index`): 0..9 the upper arch from left to right as the camera sees it,
// 10..19 the lower arch in the same order.
//
// The level table is the resource "Levels"; the configuration's materials are the resources
// "Materials/TargetArea" and "Materials/ChangedTooth", registered by RegisterGameResources.

#include <memory>
#include <string_view>
#include <vector>

#include "content/level/LevelParts.h"
#include "engine/math/Vector3.h"
#include "engine/render/Light.h"
#include "game/leveling/LevelData.h"

namespace Molaris::Content {

inline constexpr std::string_view GameSceneName = "GameScene";
inline constexpr std::string_view LevelTableResource = "Levels";
inline constexpr std::string_view TargetAreaMaterialResource = "Materials/TargetArea";
inline constexpr std::string_view ChangedToothMaterialResource = "Materials/ChangedTooth";

inline constexpr int TeethPerArch = 10;
inline constexpr float ArchRadius = 7.5f;      // distance of the teeth from the mouth's centre
inline constexpr float ToothAngleStep = 8.2f;  // degrees between neighbouring teeth of an arch
inline constexpr float UpperToothHeight = 0.85f;
inline constexpr float LowerToothHeight = -0.85f;

struct GameSceneSettings {
    // The levels to play; the shipped table (resource "Levels") when empty.
    std::vector<std::shared_ptr<Leveling::LevelData>> levels;
};

// The level parts (teeth in tooth index order) and the scene's own.
struct GameScene : LevelParts {
    engine::Light* light = nullptr;
};

// The arc angle (degrees, 0 in the middle) of a tooth's place in its arch, and the rig yaw that aims at it.
float ArchAngle(int placeInArch);
float ToothYaw(int toothIndex);
// Where tooth `toothIndex` stands (world units).
engine::Vector3 ToothPosition(int toothIndex);

// Registers the materials the configuration names. Must run before Config::Init; running it again replaces
// the registrations (materials already loaded stay as they are).
void RegisterGameResources();
// Registers the resources and the scene builder under GameSceneName.
void RegisterGameScene();

// Builds the scene into the active scene; every Awake runs once all of it is wired.
GameScene BuildGameScene(const GameSceneSettings& settings = {});

}  // namespace Molaris::Content
