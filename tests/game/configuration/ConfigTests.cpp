/*
 * Checks the game configuration from its defaults through loading to the start of the game. Most
 * loading tests write a "Config.json" into a resource folder of their own, call Config::Init, and
 * look at the shared instance or at the exception and the log. A failed load must throw, log an
 * error that names the file, and leave no instance behind. The last tests go through the startup
 * hook instead, where loading has to happen before the first scene is built. Instance, hooks and
 * resources outlive a single call, so the fixture and the tests clear them between loads.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/base/Exceptions.h"
#include "engine/core/Application.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/Material.h"
#include "engine/resources/Resources.h"
#include "game/configuration/Config.h"
#include "tests/game/leveling/ResourceFolder.h"

namespace {

using engine::LogType;
using engine::ScopedLogCapture;
using Molaris::ToolType;
using Molaris::Configuration::Config;
using Molaris::Configuration::InputConfig;
using Molaris::Configuration::ToolLimits;
using ::testing::HasSubstr;

// These values matter beyond a new object: a field absent from the file keeps its default, as the
// loading test below relies on.
TEST(InputConfigTest, NewValuesHoldTheDesignersStartingPoint) {
    const InputConfig input;
    EXPECT_EQ(input.CameraSpeedK(), 1.0f);
    EXPECT_EQ(input.ToolHorizontalMoveK(), 1.0f);
    EXPECT_EQ(input.ToolVerticalMoveK(), 1.0f);
    EXPECT_EQ(input.ToolMoveZonePercent(), 70.0f);
    EXPECT_EQ(input.ToolZoneSlideK(), 10.0f);
    EXPECT_EQ(input.CameraAngleLimits(), engine::Vector2(0, 0));
    EXPECT_EQ(input.ToolFlipAngleBounds(), engine::Vector2(0, 0));
    EXPECT_TRUE(input.toolsLimits.empty());
    // No reference screen: a pixel is a pixel.
    EXPECT_EQ(input.ReferenceScreenSize(), engine::Vector2(0, 0));
    // Dividing by a reference size of zero would have no meaning, so the scale has to be 1 for a
    // real screen size like this one.
    EXPECT_EQ(input.DragScale({1080, 2340}), 1.0f);

    const Config config;
    EXPECT_EQ(config.CutPercentAutocomplete(), 0.95f);
    EXPECT_EQ(config.CleanPercentAutocomplete(), 0.95f);
    // These eight have no useful default and stay 0 until a file sets them.
    for (float v : {config.PullTime(), config.InsertTime(), config.FillTime(), config.TargetPartRemoveTime(),
                    config.InvalidPartRemoveTime(), config.CleanRadius(), config.CutRadius(),
                    config.CurrentTaskScale()}) {
        EXPECT_EQ(v, 0.0f);
    }
    EXPECT_EQ(config.TargetAreaMaterial(), nullptr);
    EXPECT_EQ(config.ChangedToothMaterial(), nullptr);
}

TEST(InputConfigTest, GetToolLimitsFindsTheFirstEntryOfTheKindOrNone) {
    InputConfig input;
    input.toolsLimits = {
        {ToolType::Cleaner, {-10, 10}, {0, 1}},
        {ToolType::Drill, {-20, 20}, {0, 2}},
        {ToolType::Drill, {-30, 30}, {0, 3}},
    };
    const ToolLimits* drill = input.GetToolLimits(ToolType::Drill);
    ASSERT_NE(drill, nullptr);
    // The pointer leads into toolsLimits itself, not to a copy, so it must not be kept once the
    // list is replaced. Of the two Drill entries the earlier one wins.
    EXPECT_EQ(drill, &input.toolsLimits[1]);
    EXPECT_EQ(drill->Type(), ToolType::Drill);
    EXPECT_EQ(drill->ToolAngleLimits(), engine::Vector2(-20, 20));
    EXPECT_EQ(drill->ToolVerticalLimits(), engine::Vector2(0, 2));
    EXPECT_EQ(input.GetToolLimits(ToolType::Forceps), nullptr);
    EXPECT_EQ(input.GetToolLimits(ToolType::Cleaner), &input.toolsLimits[0]);
}

// Leaves out "cleanPercentAutocomplete" and "toolZoneSlideK" on purpose, so that the loading test
// can see their defaults survive among values that are set. One material is named and the other is
// null, and the tool limits have no entry for the drill.
constexpr const char* kFullConfig = R"({
    "pullTime": 1.5, "insertTime": 1.25, "fillTime": 2, "targetPartRemoveTime": 0.2,
    "invalidPartRemoveTime": 0.8, "cleanRadius": 0.05, "cutRadius": 0.04, "cutPercentAutocomplete": 0.9,
    "currentTaskScale": 1.2, "targetAreaMaterial": "Materials/TargetArea", "changedToothMaterial": null,
    "inputConfig": {
        "cameraAngleLimits": { "x": -35, "y": 35 }, "cameraSpeedK": 4, "toolFlipAngleBounds": { "x": -12, "y": 12 },
        "toolHorizontalMoveK": 0.3, "toolVerticalMoveK": 0.002, "toolMoveZonePercent": 60,
        "toolsLimits": [
            { "type": 0, "toolAngleLimits": { "x": -40, "y": 40 }, "toolVerticalLimits": { "x": 0.1, "y": 0.6 } },
            { "type": 3, "toolAngleLimits": { "x": -25, "y": 25 }, "toolVerticalLimits": { "x": 0, "y": 0.4 } }
        ]
    }
})";

// The configuration is one process-wide instance, cleared before each test so that HasInstance
// speaks for that test alone. Startup hooks are cleared too, or a hook registered here would load
// the configuration again in a later test that starts a runner.
class ConfigInitTest : public ::testing::Test {
protected:
    void SetUp() override { Config::SetInstance(nullptr); }
    void TearDown() override {
        Config::SetInstance(nullptr);
        engine::Application::ClearStartupHooks();
    }

    // As a member it is built before SetUp and destroyed after TearDown, so the folder exists for
    // the whole test.
    molaris_testing::ResourceFolder resources;
};

TEST_F(ConfigInitTest, InitLoadsTheConfigResourceWithItsMaterials) {
    auto target = std::make_shared<engine::Material>();
    // Must come before Init, which looks the material up by this name. The test then expects the
    // very same object, not an equal one.
    engine::Resources::Register("Materials/TargetArea", target);
    resources.Write("Config.json", kFullConfig);

    Config::Init();
    ASSERT_TRUE(Config::HasInstance());
    const Config& config = Config::Instance();
    EXPECT_EQ(config.PullTime(), 1.5f);
    EXPECT_EQ(config.InsertTime(), 1.25f);
    EXPECT_EQ(config.FillTime(), 2.0f);
    EXPECT_EQ(config.TargetPartRemoveTime(), 0.2f);
    EXPECT_EQ(config.InvalidPartRemoveTime(), 0.8f);
    EXPECT_EQ(config.CleanRadius(), 0.05f);
    EXPECT_EQ(config.CutRadius(), 0.04f);
    EXPECT_EQ(config.CutPercentAutocomplete(), 0.9f);
    EXPECT_EQ(config.CleanPercentAutocomplete(), 0.95f);  // absent: keeps its default
    EXPECT_EQ(config.CurrentTaskScale(), 1.2f);
    EXPECT_EQ(config.TargetAreaMaterial(), target);
    EXPECT_EQ(config.ChangedToothMaterial(), nullptr);

    const InputConfig& input = config.Input();
    EXPECT_EQ(input.CameraAngleLimits(), engine::Vector2(-35, 35));
    EXPECT_EQ(input.CameraSpeedK(), 4.0f);
    EXPECT_EQ(input.ToolFlipAngleBounds(), engine::Vector2(-12, 12));
    EXPECT_EQ(input.ToolHorizontalMoveK(), 0.3f);
    EXPECT_EQ(input.ToolVerticalMoveK(), 0.002f);
    EXPECT_EQ(input.ToolMoveZonePercent(), 60.0f);
    EXPECT_EQ(input.ToolZoneSlideK(), 10.0f);
    // The entry written with type 3 is the one found as Forceps.
    ASSERT_NE(input.GetToolLimits(ToolType::Forceps), nullptr);
    EXPECT_EQ(input.GetToolLimits(ToolType::Forceps)->ToolVerticalLimits(), engine::Vector2(0, 0.4f));
    EXPECT_EQ(input.GetToolLimits(ToolType::Drill), nullptr);
}

TEST_F(ConfigInitTest, WithoutALoadedConfigurationInstanceFailsClearlyInsteadOfHandingOutNothing) {
    EXPECT_FALSE(Config::HasInstance());
    // A try block rather than EXPECT_THROW, because the message is checked as well as the type.
    try {
        (void)Config::Instance();
        ADD_FAILURE() << "no error";
    } catch (const engine::InvalidOperationException& e) {
        EXPECT_THAT(e.Message(), HasSubstr("no configuration is loaded"));
    }
}

TEST_F(ConfigInitTest, AMissingConfigIsReportedWithItsFileAndStopsTheStart) {
    // Set up before Init so that it catches the error logged on the way out.
    ScopedLogCapture log;
    const std::string file = (resources.root / "Config.json").string();
    try {
        Config::Init();
        ADD_FAILURE() << "no error";
    } catch (const engine::FileNotFoundException& e) {
        EXPECT_EQ(e.Message(),
                  "Config: the built-in resource \"Config\" is missing: " + file + " was not found");
        // The path is also given on its own, so a caller need not cut it out of the message.
        EXPECT_EQ(e.FileName(), file);
        EXPECT_TRUE(log.Contains(LogType::Error, e.Message()));
    }
    EXPECT_FALSE(Config::HasInstance());
}

TEST_F(ConfigInitTest, AMalformedConfigIsReportedWithTheFileAndTheReason) {
    struct Case {
        const char* text;
        const char* reason;
    };
    // One row for each kind of mistake: broken JSON, a wrong type at the top, a wrong type inside
    // a list, and a reference to nothing. The first text is 19 characters long, so column 20 is
    // just past its end, where another field should follow the comma. List positions in field
    // names count from 0: "toolsLimits[1]" is the second entry, the one whose type is a string.
    const Case cases[] = {
        {R"({ "pullTime": 1.5, )", "line 1, column 20"},
        {R"({ "fillTime": "slow" })", "field 'fillTime': expected a number, found string"},
        {R"({ "inputConfig": { "toolsLimits": [ { "type": 0 }, { "type": "Drill" } ] } })",
         "field 'inputConfig.toolsLimits[1].type': expected an integer, found string"},
        {R"({ "targetAreaMaterial": "Materials/Nowhere" })",
         "field 'targetAreaMaterial': no resource 'Materials/Nowhere' of a matching type"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Without this, Init could be given the text loaded for the case before instead of the one
        // written next.
        engine::Resources::ClearCache();
        resources.Write("Config.json", c.text);
        // A new capture for each case, so the count below covers this load alone.
        ScopedLogCapture log;
        try {
            Config::Init();
            ADD_FAILURE() << "no error";
        } catch (const engine::FormatException& e) {
            EXPECT_THAT(e.Message(), HasSubstr("Config: the built-in resource \"Config\" is malformed: "));
            EXPECT_THAT(e.Message(), HasSubstr("Config.json"));
            EXPECT_THAT(e.Message(), HasSubstr(c.reason));
            // Exactly one entry: the mistake is logged once, not again by each layer the exception
            // passes through.
            EXPECT_EQ(log.Count(LogType::Error), 1u);
        }
        EXPECT_FALSE(Config::HasInstance());
    }
}

TEST_F(ConfigInitTest, TheStartupHookLoadsTheConfigurationBeforeTheFirstScene) {
    resources.Write("Config.json", R"({ "fillTime": 3 })");
    Config::RegisterStartupHook();
    bool loadedBeforeScene = false;
    // The scene's builder notes whether the configuration is there at the moment the scene is
    // built. A check after Start could not tell which of the two came first.
    engine::SceneManager::RegisterScene("ConfigHookScene",
                                        [&](engine::Scene&) { loadedBeforeScene = Config::HasInstance(); });
    engine::HeadlessRunner runner;
    runner.Start("ConfigHookScene");
    EXPECT_TRUE(loadedBeforeScene);
    EXPECT_EQ(Config::Instance().FillTime(), 3.0f);
}

TEST_F(ConfigInitTest, WithoutAConfigTheStartStopsBeforeTheFirstSceneIsBuilt) {
    Config::RegisterStartupHook();
    bool built = false;
    engine::SceneManager::RegisterScene("ConfigMissingScene", [&](engine::Scene&) { built = true; });
    ScopedLogCapture log;
    engine::HeadlessRunner runner;
    // The hook's exception passes out of Start, so the caller learns that the game did not start,
    // and the builder below is not reached.
    EXPECT_THROW(runner.Start("ConfigMissingScene"), engine::FileNotFoundException);
    EXPECT_FALSE(built);
    EXPECT_EQ(log.Count(LogType::Error), 1u);
}

}  // namespace
