// The sounds of a level played by the bot from the menu: the shipped level with all four tasks (the tenth),
// heard through the null audio device.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/autoplay/Autoplay.h"
#include "content/game/GameScene.h"
#include "content/menu/MenuScene.h"
#include "engine/audio/AudioModule.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "game/configuration/Config.h"
#include "game/level/Game.h"
#include "game/level/GameLink.h"
#include "game/level/SoundNames.h"
#include "game/leveling/Progress.h"
#include "game/tools/Tool.h"
#include "tests/support/TempPrefs.h"
#include "tests/support/WorldReset.h"

namespace Molaris::Autoplay {
namespace {

class LevelSoundsTest : public ::testing::Test {
protected:
    molaris_testing::WorldReset world;

    void SetUp() override {
        script = &engine::Input::UseBackend<engine::ScriptedInput>();
        Content::RegisterGameScene();
        Content::RegisterMenuScene();
        Configuration::Config::Init();
    }

    molaris_testing::TempPrefs prefs;
    engine::HeadlessRunner runner;
    engine::ScriptedInput* script = nullptr;
};

TEST_F(LevelSoundsTest, ALevelOfEveryTaskPlaysEachToolsSoundTheChimesAndTheMenuTap) {
    Progress::SetLevel(9);  // the tenth level: clean, drill, fill, pull
    Options options;
    options.quiet = true;
    Player player(runner, *script, options);

    // The drill is heard only while the drill touches a tooth with the finger down, the air only from the
    // cleaner, the paste only from the filler.
    int drillFrames = 0, wrongFrames = 0;
    player.onFrame = [&] {
        engine::AudioModule& audio = engine::Audio::Module();
        Game* game = dynamic_cast<Game*>(GameLink::Game());
        Tool* tool = game && game->toolBox ? game->toolBox->CurrentTool() : nullptr;
        const bool touching = tool && tool->Touching() && engine::Input::GetMouseButton(0);
        auto heard = [&](std::string_view clip, ToolType type) {
            if (audio.IsLooping(clip) && !(touching && tool->Type() == type)) ++wrongFrames;
        };
        heard(Sounds::Drill, ToolType::Drill);
        heard(Sounds::Air, ToolType::Cleaner);
        heard(Sounds::Filler, ToolType::Filler);
        if (audio.IsLooping(Sounds::Drill)) ++drillFrames;
    };
    const Summary summary = player.Play(nullptr);
    ASSERT_FALSE(summary.failed) << summary.failure;
    ASSERT_EQ(summary.completed, 1);

    engine::AudioModule& audio = engine::Audio::Module();
    EXPECT_EQ(wrongFrames, 0);
    EXPECT_GT(drillFrames, 10);
    for (std::string_view clip : {Sounds::Tap, Sounds::Air, Sounds::Drill, Sounds::Filler, Sounds::Grip,
                                  Sounds::Pull, Sounds::Insert}) {
        EXPECT_GE(audio.TimesStarted(clip), 1) << clip;
    }
    EXPECT_EQ(audio.TimesStarted(Sounds::TaskDone), 3);  // four tasks: the last one ends the level
    EXPECT_EQ(audio.TimesStarted(Sounds::LevelDone), 1);
    EXPECT_EQ(audio.TimesStarted(Sounds::Grip), 2);  // two teeth pulled
    EXPECT_EQ(audio.TimesStarted(Sounds::Insert), 2);
    // Back in the menu nothing of the level loops on.
    EXPECT_FALSE(audio.IsLooping(Sounds::Drill) || audio.IsLooping(Sounds::Air) ||
                 audio.IsLooping(Sounds::Filler));
}

}  // namespace
}  // namespace Molaris::Autoplay
