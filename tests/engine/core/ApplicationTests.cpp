/*
 * Checks the process-wide application state: startup hooks, the quit request, the company and
 * product identity with the folders derived from it, and the table of layer names. This state is
 * static and outlives a test, so hooks and identity are put back in TearDown. The hook test also
 * uses the shared journal, where hooks, the scene builder and a recording component write in turn,
 * so that one list shows the order of startup.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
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
    // Hooks are static, so one left registered could run again at a later scene start in the
    // process. The base tear-down then clears the journal.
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
    // Start is missing from the list because runner.Start has run no frame yet: awake and enable
    // belong to building the scene, and the after hook waits for both.
    EXPECT_THAT(Journal(), ElementsAre("before", "build", "r:Awake", "r:OnEnable", "after"));
}

TEST_F(ApplicationHooks, PathsAndQuitRequest) {
    EXPECT_EQ(Application::StreamingAssetsPath(), Application::DataPath() + "/StreamingAssets");
    Application::SetPersistentDataPath("/tmp/molaris-test");
    EXPECT_EQ(Application::PersistentDataPath(), "/tmp/molaris-test");
    EXPECT_FALSE(Application::QuitRequested());
    Application::Quit();
    EXPECT_TRUE(Application::QuitRequested());
    // The request outlives the test, so it is withdrawn here.
    Application::ClearQuitRequest();
}

// Restores the identity, the persistent folder and XDG_DATA_HOME that a test changes.
class ApplicationIdentity : public ::testing::Test {
protected:
    void SetUp() override {
        company = Application::CompanyName();
        product = Application::ProductName();
        // The value is copied because a later setenv may invalidate the pointer from getenv. With
        // no variable set, savedXdg stays without a value and TearDown unsets the variable again.
        if (const char* xdg = std::getenv("XDG_DATA_HOME")) savedXdg = xdg;
        Application::SetPersistentDataPath("");
    }
    void TearDown() override {
        Application::SetIdentity(company, product);
        Application::SetPersistentDataPath("");
        if (savedXdg) {
            setenv("XDG_DATA_HOME", savedXdg->c_str(), 1);
        } else {
            unsetenv("XDG_DATA_HOME");
        }
    }

    std::string company;
    std::string product;
    std::optional<std::string> savedXdg;
};

TEST_F(ApplicationIdentity, TheIdentityTheExecutableSetsNamesThePreferenceFolder) {
    setenv("XDG_DATA_HOME", "/data/home", 1);
    Application::SetIdentity("Acme", "Drill");
    EXPECT_EQ(Application::CompanyName(), "Acme");
    EXPECT_EQ(Application::ProductName(), "Drill");
    EXPECT_EQ(Application::PersistentDataPath(), "/data/home/Acme/Drill");
    EXPECT_EQ(std::filesystem::path(Application::TemporaryCachePath()).filename(), "Drill");
    EXPECT_EQ(Application::Identifier(), "com.acme.drill");

    // The default folder follows a later identity; a folder set outright does not.
    Application::SetIdentity("Acme", "Polish");
    EXPECT_EQ(Application::PersistentDataPath(), "/data/home/Acme/Polish");
    Application::SetPersistentDataPath("/tmp/chosen");
    Application::SetIdentity("Other", "Thing");
    EXPECT_EQ(Application::PersistentDataPath(), "/tmp/chosen");
}

TEST_F(ApplicationIdentity, WithoutXdgDataHomeTheFolderIsUnderHomeLocalShare) {
    unsetenv("XDG_DATA_HOME");
    Application::SetIdentity("Acme", "Drill");
    const char* home = std::getenv("HOME");
    if (!home || !*home) GTEST_SKIP() << "no HOME";
    EXPECT_EQ(Application::PersistentDataPath(), std::string(home) + "/.local/share/Acme/Drill");
}

TEST_F(ApplicationIdentity, TheDataFolderFollowsXdgWithEmptyOrRelativeValuesCountingAsUnset) {
    Application::SetIdentity("Acme", "Drill");
    const std::string temp = (std::filesystem::temp_directory_path() / "Acme" / "Drill").string();
    struct Case {
        const char* xdg;
        const char* home;
        std::string folder;
    };
    // Each row pairs the two inputs with the folder: an absolute XDG path wins, a relative one
    // such as relative/dir is passed over for the home folder, and with neither given the system's
    // temporary folder is taken. The values are passed as arguments, so the environment is left
    // alone.
    const Case cases[] = {
        {"/data", "/home/ann", "/data/Acme/Drill"},
        {"", "/home/ann", "/home/ann/.local/share/Acme/Drill"},
        {nullptr, "/home/ann", "/home/ann/.local/share/Acme/Drill"},
        {"relative/dir", "/home/ann", "/home/ann/.local/share/Acme/Drill"},
        {"", "", temp},
        {nullptr, nullptr, temp},
    };
    for (const Case& c : cases) {
        // A null pointer cannot go into a std::string, so unset inputs are spelled out.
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
    // Nope has no layer and adds no bit, so the mask is 256 + 512 = 768.
    EXPECT_EQ(LayerMask::GetMask({"Tooth", "TargetArea", "Nope"}).Value(), (1u << 8) | (1u << 9));
    EXPECT_TRUE(LayerMask::GetMask({"Tooth"}).Contains(8));
    // Layers are bit positions in the mask, so 31 is the last that fits.
    EXPECT_THROW(LayerMask::SetLayerName(32, "x"), ArgumentOutOfRangeException);
}

}  // namespace
}  // namespace engine::testing
