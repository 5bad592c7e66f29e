// Vibration: which effects reach the plug-in and with which preset, the player's switch in the
// preferences, and effects asked for on another thread played on the main thread.

#include <gtest/gtest.h>

#include <thread>

#include "engine/core/HeadlessRunner.h"
#include "foundation/prefs/CustomPlayerPrefs.h"
#include "services/vibration/VxVibrationManager.h"
#include "services/vibration/VxVibrationSettings.h"
#include "tests/services/support/RecordingPlugin.h"
#include "tests/support/TempPrefs.h"

namespace {

using engine::android::JavaKind;
using engine::android::JavaValue;
using services_testing::RecordingPlugin;

// Registers a recording class with the plug-in's one method. The empty answer makes it a void
// method, and the parameter kinds are those the manager must call it with.
RecordingPlugin RecordVibration() {
    return RecordingPlugin(
        "com.vxkit.VxVibrationManager.VxVibrationManager",
        {{"VxVibrationManagerPlayVibration", {JavaKind::Long, JavaKind::Int, JavaKind::Boolean}, {}}});
}

// Builds the arguments in the order of the plug-in method: duration as a long, amplitude as an
// int, then the low flag.
std::vector<JavaValue> Sent(std::int64_t ms, std::int32_t amplitude, bool low) {
    return {JavaValue(ms), JavaValue(amplitude), JavaValue(low)};
}

// The preferences are built first and destroyed last, so the engine's whole life falls within
// them. The plug-in is registered anew for each test and its journal starts empty.
class VibrationTest : public ::testing::Test {
protected:
    molaris_testing::TempPrefs prefs;
    engine::HeadlessRunner runner;  // a fresh settings instance per test
    RecordingPlugin plugin = RecordVibration();
};

TEST_F(VibrationTest, TheDefaultPresetsAreSentForTheirKinds) {
    VxVibrationManager::PlayVibration(VibrationType::ImpactHeavy);
    VxVibrationManager::PlayVibration(VibrationType::Pop);
    auto calls = plugin.Calls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].args, Sent(35, 200, false));
    EXPECT_EQ(calls[1].args, Sent(15, 10, true));
}

TEST_F(VibrationTest, NothingReachesThePluginWhenSwitchedOffOrForNone) {
    VxVibrationManager::PlayVibration(VibrationType::None);
    // This switch belongs to the settings, while SetIsVibrationEnabled below is the player's.
    // Either one alone must silence everything.
    VxVibrationSettings::Instance()->isVibrationOn = false;
    VxVibrationManager::PlayVibration(VibrationType::Standard);
    // Switched on again so that the silence that follows can come only from the player's switch.
    VxVibrationSettings::Instance()->isVibrationOn = true;
    VxVibrationManager::SetIsVibrationEnabled(false);
    for (auto kind : {VibrationType::Standard, VibrationType::ImpactHeavy, VibrationType::Selection})
        VxVibrationManager::PlayVibration(kind);
    EXPECT_TRUE(plugin.Calls().empty());
    // The default passed is true, so false can be read only if the switch was really stored.
    EXPECT_FALSE(CustomPlayerPrefs::GetBool(VxVibrationManager::VIBRATION_KEY, true));
    VxVibrationManager::SetIsVibrationEnabled(true);
    VxVibrationManager::PlayVibration(VibrationType::Standard);
    // Exactly one call: the effects asked for while switched off were dropped, not kept for later.
    EXPECT_EQ(plugin.Calls().size(), 1u);
}

TEST_F(VibrationTest, ADisabledPresetOrAKindWithoutOnePlaysNothingAndALaterEntryWins) {
    auto settings = VxVibrationSettings::Instance();
    // Pop is listed twice with different values, Alert has its last field, the disabled flag, set,
    // and Selection has no entry. Of the three effects played below, only Pop may reach the
    // plug-in, with the second entry's 99 and 77.
    settings->vibrationSettingsList = {
        {VibrationType::Pop, 15, 10, true, false},
        {VibrationType::Pop, 99, 77, false, false},
        {VibrationType::Alert, 150, 50, false, true},
    };
    VxVibrationManager::PlayVibration(VibrationType::Alert);
    VxVibrationManager::PlayVibration(VibrationType::Selection);
    VxVibrationManager::PlayVibration(VibrationType::Pop);
    auto calls = plugin.Calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].args, Sent(99, 77, false));
}

TEST_F(VibrationTest, AnEffectAskedForOnAnotherThreadPlaysOnTheMainThreadInTheNextFrames) {
    // This local thread hides the fixture's member of the same name, which is why the recording is
    // reached through this->plugin.
    std::thread plugin([] { VxVibrationManager::PlayVibration(VibrationType::ImpactLight); });
    plugin.join();
    // The thread has finished, yet nothing was played: the request waits for a frame, and up to
    // five are allowed below.
    EXPECT_TRUE(this->plugin.Calls().empty());
    EXPECT_TRUE(runner.RunUntil([&] { return !this->plugin.Calls().empty(); }, 5));
    EXPECT_EQ(this->plugin.Calls()[0].args, Sent(10, 25, true));
}

TEST_F(VibrationTest, ThePresetTableIsBuiltOnceWhenManyThreadsAskAtOnce) {
    // Fetched before the threads start, so they compete only for building the preset table and not
    // for creating the settings.
    auto settings = VxVibrationSettings::Instance();
    std::vector<std::thread> threads;
    // Atomic because all eight threads increment it.
    std::atomic<int> found = 0;
    for (int i = 0; i < 8; ++i) {
        threads.emplace_back([&] {
            if (settings->GetAndroidVibrationPreset(VibrationType::Failed)) ++found;
        });
    }
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(found, 8);
    EXPECT_EQ(settings->DefaultAndroidPresets().size(), 14u);
}

TEST(VibrationAvailabilityTest, AndroidHasAVibratorButAnswersNoKindQuery) {
    EXPECT_TRUE(VxVibrationManager::IsAnyVibrationAvailable());
    EXPECT_FALSE(VxVibrationManager::IsVibrationAvailable(VibrationType::ImpactHeavy));
}

}  // namespace
