#pragma once
// A small level scene for tests and benchmarks, built from the content builders: a row of teeth on an arc in
// front of the tool rig, the patient's head around them, the tool rig with its camera, the HUD (task strip,
// task name, tutorial hint) and the level run with its level interface, wired as the shipped scene is.
//
// Geometry: the rig turns about `pivot`; with the rig's yaw at 180 + a the tool points at the tooth whose
// angle on the arc is a, so ToothYaw(i) is the rig yaw that aims at tooth i. The tooth's centre is at the
// pivot's height; its front faces the tool.

#include <memory>
#include <vector>

#include "content/level/LevelParts.h"
#include "engine/math/Vector2.h"
#include "game/configuration/Config.h"
#include "game/leveling/LevelData.h"

namespace molaris_testing {

struct LevelSceneSettings {
    int toothCount = 3;
    float arcRadius = 2.0f;        // distance of the teeth from the pivot
    float toothAngleStep = 35.0f;  // degrees between neighbouring teeth on the arc
    float toolReach = 4.0f;        // distance of the tool from the pivot
    std::vector<std::shared_ptr<Molaris::Leveling::LevelData>> levels;
    // Creates the level interface before the level run (as the shipped scene does); false builds the other
    // way round.
    bool levelUiFirst = true;
};

using LevelScene = Molaris::Content::LevelParts;

// The arc angle of tooth i (degrees, 0 in the middle) and the rig yaw that aims at it.
float ToothArcAngle(const LevelSceneSettings& settings, int index);
float ToothYaw(const LevelSceneSettings& settings, int index);

// Builds everything in the active scene; Awake runs once the whole scene is wired, in creation order.
LevelScene BuildLevelScene(const LevelSceneSettings& settings);

// Tuning that suits the small scene's geometry: the reaches of the cleaner (0.35) and drill (0.3), a camera
// that follows within 150..210, tools that keep their side, 0.1 degrees of yaw and 0.004 units of height per
// pixel, no side-zone sliding, and every tool turning within 140..220 at the given height range. Times stay
// 0: callers set the ones their run needs.
std::shared_ptr<Molaris::Configuration::Config> LevelSceneConfig(engine::Vector2 toolVerticalLimits);

// The same tuning with work times so long that a tool keeps working on its tooth and no task ends while
// frames are measured (inserting a tooth still takes 0.5 s).
std::shared_ptr<Molaris::Configuration::Config> EndlessWorkConfig(engine::Vector2 toolVerticalLimits);

}  // namespace molaris_testing
