// The one level-run wiring both level scenes use: whichever of the level interface and the level run is
// asked to come first comes first on the "Level" object, and both are pointed at every recorded part.

#include <gtest/gtest.h>

#include <memory>

#include "content/level/LevelWiring.h"
#include "engine/core/GameObject.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "game/configuration/Config.h"
#include "tests/support/LevelSceneBuilder.h"
#include "tests/support/TempPrefs.h"
#include "tests/support/WorldReset.h"

namespace Molaris::Content {
namespace {

// Runs the same checks twice, with the level interface built first (true) and with the level run
// built first (false). Only the component order may differ between the two runs, so the reference
// checks take no account of the parameter.
class LevelWiringTest : public ::testing::TestWithParam<bool> {
protected:
    molaris_testing::WorldReset world;  // first, so that it is dropped last

    void SetUp() override {
        Configuration::Config::SetInstance(molaris_testing::LevelSceneConfig({-0.6f, 0.8f}));
        engine::Input::UseBackend<engine::ScriptedInput>();
        // One level with a single Clean task on tooth 1, in a mouth of four teeth. These numbers
        // come back below as four wired teeth and one task icon.
        auto level = std::make_shared<Leveling::LevelData>();
        level->tasksOrder = {Action::Clean};
        level->tooths = {Leveling::ToothData{1, {Action::Clean}}};
        settings.levels = {level};
        settings.toothCount = 4;
    }

    engine::HeadlessRunner runner;
    molaris_testing::TempPrefs prefs;
    molaris_testing::LevelSceneSettings settings;
};

TEST_P(LevelWiringTest, TheLevelRunAndItsInterfaceComeInTheAskedOrderAndReachEveryPart) {
    const bool interfaceFirst = GetParam();
    settings.levelUiFirst = interfaceFirst;
    const LevelParts parts = molaris_testing::BuildLevelScene(settings);
    // The assertions stop the test here, because both pointers are dereferenced further down.
    ASSERT_NE(parts.game, nullptr);
    ASSERT_NE(parts.levelUi, nullptr);

    engine::GameObject* level = engine::GameObject::Find("Level");
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(parts.game->GetGameObject(), level);
    EXPECT_EQ(parts.levelUi->GetGameObject(), level);
    const auto& components = level->Components();
    ASSERT_GE(components.size(), 2u);
    // The two parts have unrelated pointer types, so each is cast to the common base; this also
    // makes them comparable with the pointers in the component list.
    engine::Component* first = interfaceFirst ? static_cast<engine::Component*>(parts.levelUi)
                                              : static_cast<engine::Component*>(parts.game);
    engine::Component* second = interfaceFirst ? static_cast<engine::Component*>(parts.game)
                                               : static_cast<engine::Component*>(parts.levelUi);
    // Both positions start at the list's size, which stands for "not found".
    std::size_t firstAt = components.size(), secondAt = components.size();
    for (std::size_t i = 0; i < components.size(); ++i) {
        if (components[i].get() == first) firstAt = i;
        if (components[i].get() == second) secondAt = i;
    }
    // The two checks together prove that both parts are present and in order. With five
    // components, a missing first part stays at 5 and fails here, while a missing second part
    // stays at 5 and fails the next check.
    EXPECT_LT(firstAt, secondAt);
    EXPECT_LT(secondAt, components.size());

    const LevelUi& ui = *parts.levelUi;
    EXPECT_EQ(ui.game.Get(), parts.game);
    EXPECT_EQ(ui.toolMove.Get(), parts.rig.toolMove);
    EXPECT_EQ(ui.tasksPanel.Get(), parts.tasksPanel);
    EXPECT_EQ(ui.face.Get(), parts.face);

    const Game& game = *parts.game;
    // The sizes must agree before the loop indexes both lists with one counter.
    ASSERT_EQ(game.tooths.size(), parts.teeth.size());
    ASSERT_EQ(game.tooths.size(), 4u);
    for (std::size_t i = 0; i < game.tooths.size(); ++i)
        EXPECT_EQ(game.tooths[i].Get(), parts.teeth[i].tooth);
    EXPECT_EQ(game.cameraController.Get(), parts.rig.cameraFollower);
    EXPECT_EQ(game.toolController.Get(), parts.rig.toolMove);
    EXPECT_EQ(game.toolBox.Get(), parts.rig.toolBox);
    EXPECT_EQ(game.currentTaskName.Get(), parts.currentTaskName);
    EXPECT_EQ(game.tasksPanel.Get(), parts.tasksPanel);
    EXPECT_EQ(game.tutorial.Get(), parts.tutorial);
    EXPECT_EQ(game.face.Get(), parts.face);

    // Wired before the level starts: the first frame shows the level's one task.
    runner.Step();
    EXPECT_EQ(parts.tasksPanel->TaskIcons().size(), 1u);
    // No input was scripted, so the Clean task is still open after this frame.
    EXPECT_FALSE(game.IsLevelFinished());
}

INSTANTIATE_TEST_SUITE_P(BothOrders, LevelWiringTest, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             // The returned text becomes the end of the test's name, so a failure
                             // tells which order broke.
                             return info.param ? "InterfaceFirst" : "RunFirst";
                         });

}  // namespace
}  // namespace Molaris::Content
