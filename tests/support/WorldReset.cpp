/*
 * Both ends of the guard's life run the same static reset; nothing is saved, so values set before
 * construction are lost, not restored when it is dropped.
 */
#include "tests/support/WorldReset.h"

#include "engine/input/Screen.h"
#include "engine/resources/Resources.h"
#include "game/configuration/Config.h"
#include "game/leveling/GameState.h"

namespace molaris_testing {

WorldReset::WorldReset() {
    ResetNow();
}

WorldReset::~WorldReset() {
    ResetNow();
}

void WorldReset::ResetNow() {
    Molaris::Configuration::Config::SetInstance(nullptr);
    Molaris::Leveling::GameState::isLevelCompleted = false;
    Molaris::Leveling::GameState::character.reset();
    engine::Resources::ClearCache();
    engine::Screen::Reset();
}

}  // namespace molaris_testing
