#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/base/Exceptions.h"
#include "engine/core/Application.h"
#include "engine/core/Layers.h"
#include "tests/engine/core/CoreFixture.h"

namespace engine::testing {
namespace {

using ::testing::ElementsAre;

class ApplicationHooks : public CoreTest {
protected:
    void TearDown() override {
        Application::ClearStartupHooks();
        CoreTest::TearDown();
    }
};

TEST_F(ApplicationHooks, StartupHooksRunBeforeTheFirstSceneIsBuiltAndAfterItWokeUp) {
    Application::AddStartupHook(StartupStage::BeforeSceneLoad, [] { Journal().push_back("before"); });
    Application::AddStartupHook(StartupStage::AfterSceneLoad, [] { Journal().push_back("after"); });
    SceneManager::RegisterScene("hooked", [](Scene&) {
        Journal().push_back("build");
        GameObject::Create("X")->AddComponent<Recorder>();
    });
    runner.Start("hooked");
    EXPECT_THAT(Journal(), ElementsAre("before", "build", "r:Awake", "r:OnEnable", "after"));
}

TEST_F(ApplicationHooks, PathsAndQuitRequest) {
    EXPECT_EQ(Application::StreamingAssetsPath(), Application::DataPath() + "/StreamingAssets");
    Application::SetPersistentDataPath("/tmp/molaris-test");
    EXPECT_EQ(Application::PersistentDataPath(), "/tmp/molaris-test");
    EXPECT_FALSE(Application::QuitRequested());
    Application::Quit();
    EXPECT_TRUE(Application::QuitRequested());
    Application::ClearQuitRequest();
}

TEST(ApplicationPaths, TheDataFolderFollowsXdgWithEmptyOrRelativeValuesCountingAsUnset) {
    const std::string temp = (std::filesystem::temp_directory_path() / "Molaris" / "Molaris").string();
    struct Case {
        const char* xdg;
        const char* home;
        std::string folder;
    };
    const Case cases[] = {
        {"/data", "/home/ann", "/data/Molaris/Molaris"},
        {"", "/home/ann", "/home/ann/.local/share/Molaris/Molaris"},
        {nullptr, "/home/ann", "/home/ann/.local/share/Molaris/Molaris"},
        {"relative/dir", "/home/ann", "/home/ann/.local/share/Molaris/Molaris"},
        {"", "", temp},
        {nullptr, nullptr, temp},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.xdg ? c.xdg : "(unset)") + " / " + (c.home ? c.home : "(unset)"));
        EXPECT_EQ(Application::DefaultPersistentDataPath(c.xdg, c.home), c.folder);
    }
}

TEST(Layers, NamesAndMasks) {
    LayerMask::SetLayerName(8, "Tooth");
    LayerMask::SetLayerName(9, "TargetArea");
    EXPECT_EQ(LayerMask::NameToLayer("Tooth"), 8);
    EXPECT_EQ(LayerMask::NameToLayer("Nope"), -1);
    EXPECT_EQ(LayerMask::LayerToName(9), "TargetArea");
    EXPECT_EQ(LayerMask::GetMask({"Tooth", "TargetArea", "Nope"}).Value(), (1u << 8) | (1u << 9));
    EXPECT_TRUE(LayerMask::GetMask({"Tooth"}).Contains(8));
    EXPECT_THROW(LayerMask::SetLayerName(32, "x"), ArgumentOutOfRangeException);
}

}  // namespace
}  // namespace engine::testing
