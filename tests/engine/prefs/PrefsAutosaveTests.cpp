// The engine writes the preferences store on its own schedule: at each scene switch and within a couple of
// seconds of a change, so a killed game loses little; a store that cannot be written is reported once and
// the game plays on from memory; a steady frame costs no allocation.

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PrefsAutosave.h"
#include "engine/prefs/PrefsStore.h"
#include "tests/engine/prefs/PrefsTestSupport.h"

#if defined(__SANITIZE_ADDRESS__)
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*malloc_hook)(const volatile void*,
                                                                             std::size_t),
                                                         void (*free_hook)(const volatile void*));
#endif

namespace engine {
namespace {

namespace fs = std::filesystem;
using testing::TempFolder;
using testing::WriteAll;

constexpr float kFrame = 1.0f / 60.0f;

// What a fresh run of the program would read from the folder.
std::int32_t OnDisk(const fs::path& folder, std::string_view key) {
    return PrefsStore(folder).GetInt(key, -1);
}

class PrefsAutosaveTest : public ::testing::Test {
protected:
    void SetUp() override {
        PlayerPrefs::Open(folder.path);
        SceneManager::RegisterScene("A", [](Scene&) { GameObject::Create("a"); });
        SceneManager::RegisterScene("B", [](Scene&) { PlayerPrefs::SetInt("opened", 1); });
        autosave = &PrefsAutosave::Install(runner.GetRuntime());
        runner.Start("A");
    }
    void TearDown() override { PlayerPrefs::Close(); }

    TempFolder folder;
    HeadlessRunner runner;
    PrefsAutosave* autosave = nullptr;
};

TEST_F(PrefsAutosaveTest, AChangeReachesTheDiskWithinTheDelayAndNotBefore) {
    runner.RunFrames(10, kFrame);
    PlayerPrefs::SetInt("Level", 4);
    const int delayFrames = static_cast<int>(std::ceil(PrefsAutosave::DelaySeconds / kFrame));
    runner.RunFrames(delayFrames - 2, kFrame);
    EXPECT_EQ(OnDisk(folder.path, "Level"), -1) << "written before its delay";
    runner.RunFrames(4, kFrame);
    EXPECT_EQ(OnDisk(folder.path, "Level"), 4);
    EXPECT_FALSE(PlayerPrefs::Store().Dirty());

    // A change keeps the clock of the first unsaved one: steady writes still land within the delay.
    const std::int64_t before = autosave->Attempts();
    for (int i = 0; i < delayFrames + 2; ++i) {
        PlayerPrefs::SetInt("Level", 100 + i);
        runner.Step(kFrame);
    }
    EXPECT_EQ(autosave->Attempts(), before + 1);
    EXPECT_GE(OnDisk(folder.path, "Level"), 100);
}

TEST_F(PrefsAutosaveTest, ASceneSwitchWritesAtOnceWithWhatTheNewSceneWroteOnOpening) {
    PlayerPrefs::SetInt("Level", 7);
    SceneManager::LoadScene("B");
    runner.Step(kFrame);
    EXPECT_EQ(OnDisk(folder.path, "Level"), 7);
    EXPECT_EQ(OnDisk(folder.path, "opened"), 1);
}

TEST_F(PrefsAutosaveTest, NothingIsWrittenWhileNothingChanges) {
    runner.RunFrames(600, kFrame);
    SceneManager::LoadScene("A");
    runner.Step(kFrame);
    EXPECT_EQ(autosave->Attempts(), 0);
    EXPECT_FALSE(fs::exists(PlayerPrefs::Store().FilePath()));
}

TEST_F(PrefsAutosaveTest, AStoreThatCannotBeWrittenIsReportedOnceAndPlayGoesOnFromMemory) {
    // The store's folder is a file: nothing can ever be written there.
    const fs::path blocked = folder.path / "blocked";
    WriteAll(blocked, "not a folder");
    PlayerPrefs::Open(blocked);
    ScopedLogCapture log;
    PlayerPrefs::SetInt("Level", 3);
    runner.RunFrames(static_cast<int>(3 * PrefsAutosave::DelaySeconds / kFrame), kFrame);
    SceneManager::LoadScene("B");
    runner.Step(kFrame);
    EXPECT_GE(autosave->Attempts(), 3);
    EXPECT_EQ(log.Count(LogType::Error), 1u);
    ASSERT_FALSE(PlayerPrefs::SaveFailure().empty());
    EXPECT_TRUE(log.Contains(LogType::Error, "Preferences could not be saved: " + PlayerPrefs::SaveFailure() +
                                                 "; playing on with the values in memory"));
    EXPECT_EQ(PlayerPrefs::GetInt("Level"), 3);
    EXPECT_EQ(PlayerPrefs::GetInt("opened"), 1);

    // Once the folder can be written again the values go out, and that is said.
    fs::remove(blocked);
    runner.RunFrames(static_cast<int>(PrefsAutosave::DelaySeconds / kFrame) + 2, kFrame);
    EXPECT_TRUE(PlayerPrefs::SaveFailure().empty());
    EXPECT_EQ(OnDisk(blocked, "Level"), 3);
    EXPECT_TRUE(log.Contains(LogType::Log, "Preferences saved again to '" +
                                               (blocked / PrefsStore::kDefaultFileName).string() + "'"));
}

#if defined(__SANITIZE_ADDRESS__)
bool counting = false;
std::size_t allocations = 0;
void OnMalloc(const volatile void*, std::size_t) {
    if (counting) ++allocations;
}
void OnFree(const volatile void*) {}

TEST_F(PrefsAutosaveTest, ASteadyFrameAllocatesNothing) {
    static const bool hooked = __sanitizer_install_malloc_and_free_hooks(&OnMalloc, &OnFree) != 0;
    ASSERT_TRUE(hooked);
    PlayerPrefs::SetInt("Level", 1);
    runner.RunFrames(10, kFrame);  // dirty, waiting for the delay
    counting = true;
    runner.RunFrames(30, kFrame);
    counting = false;
    EXPECT_EQ(allocations, 0u) << "while a change waits";
    runner.RunFrames(static_cast<int>(PrefsAutosave::DelaySeconds / kFrame), kFrame);  // written
    allocations = 0;
    counting = true;
    runner.RunFrames(30, kFrame);
    counting = false;
    EXPECT_EQ(allocations, 0u) << "with nothing to write";
}
#endif

TEST(PrefsStoreStartTest, ATemporaryFileLeftByAKillIsRemovedAtTheNextStart) {
    TempFolder folder;
    {
        PrefsStore store(folder.path);
        store.SetInt("Level", 2);
        store.Save();
    }
    const fs::path leftover = folder.path / "prefs.txt.tmp";
    WriteAll(leftover, "MolarisPrefs 1\ni \"Lev");
    PrefsStore store(folder.path);
    EXPECT_EQ(store.GetInt("Level"), 2);
    EXPECT_FALSE(fs::exists(leftover));
}

}  // namespace
}  // namespace engine
