/*
 * Exercises settings singletons that load themselves from a JSON file named after their type, or
 * fall back to default values. The fixture points the resource root at a fresh folder holding a
 * file for VolumeSettings and none for AbsentSettings, and starts a runtime. Instance hands out
 * one object per runtime, while DoesInstanceExist tells whether an asset was found. A new runtime
 * therefore has to repeat the search.
 */
#include "foundation/singleton/ScriptableSingleton.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/core/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace Sample {

// A settings asset with a file in the test's resources folder.
class VolumeSettings : public ScriptableSingleton<VolumeSettings> {
public:
    // Differs from the 11 in the file, so a default object cannot pass for a loaded one.
    int volume = 7;
    std::string channel = "main";
    template <class V>
    void VisitFields(V& v) {
        v("volume", volume);
        v("channel", channel);
    }
};

// A settings asset no resources folder has.
class AbsentSettings : public ScriptableSingleton<AbsentSettings> {
public:
    int retries = 3;
    template <class V>
    void VisitFields(V& v) {
        v("retries", retries);
    }
};

}  // namespace Sample

namespace {

using engine::LogType;
using Sample::AbsentSettings;
using Sample::VolumeSettings;

class ScriptableSingletonTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the six X characters in place, which is why it gets the string's own
        // writable buffer and the folder is read from it afterwards.
        std::string pattern = (std::filesystem::temp_directory_path() / "molaris-singleton-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        // Named after the type's short name, without its namespace.
        std::ofstream(folder / "VolumeSettings.json") << R"({"volume": 11, "channel": "music"})";
        engine::Resources::SetRoot(folder.string());
        engine::Resources::ClearCache();
    }
    void TearDown() override {
        engine::Resources::ClearCache();
        engine::Resources::SetRoot("");
        // With an error code, remove_all reports a failure without throwing out of the teardown.
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }

    std::filesystem::path folder;
    engine::ScopedDevelopmentBuild development{true};
    // Held by pointer so that a test can end the runtime and start another within its body.
    std::unique_ptr<engine::HeadlessRunner> runner = std::make_unique<engine::HeadlessRunner>();
};

TEST_F(ScriptableSingletonTest, TheAssetIsLoadedByTheTypesShortNameOnce) {
    engine::ScopedLogCapture log;
    EXPECT_TRUE(VolumeSettings::DoesInstanceExist());
    auto settings = VolumeSettings::Instance();
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->volume, 11);
    EXPECT_EQ(settings->channel, "music");
    EXPECT_EQ(VolumeSettings::Instance(), settings);
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(ScriptableSingletonTest, AMissingAssetWarnsOnceAndYieldsOneDefaultWhichIsNotAnAssetFound) {
    engine::ScopedLogCapture log;
    // Asking whether the asset exists neither warns nor creates the default object.
    EXPECT_FALSE(AbsentSettings::DoesInstanceExist());
    EXPECT_TRUE(log.Entries().empty());

    auto first = AbsentSettings::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->retries, 3);
    auto second = AbsentSettings::Instance();
    EXPECT_EQ(second, first);

    // Comparing the whole log shows that the second Instance call added no further warning.
    const std::vector<engine::ScopedLogCapture::Entry> expected = {
        {LogType::Warning, "No instance of AbsentSettings found, using default values"}};
    EXPECT_EQ(log.Entries(), expected);
    EXPECT_FALSE(AbsentSettings::DoesInstanceExist());
}

TEST_F(ScriptableSingletonTest, ANewRuntimeLooksForTheAssetAgain) {
    // Settles this runtime on the default object, so that the file written next is seen only if
    // the search starts afresh.
    auto missing = AbsentSettings::Instance();
    EXPECT_FALSE(AbsentSettings::DoesInstanceExist());
    std::ofstream(folder / "AbsentSettings.json") << R"({"retries": 9})";
    engine::Resources::ClearCache();
    // The explicit reset matters: a plain assignment would build the new runner before destroying
    // the old one, and the two would overlap.
    runner.reset();  // the run ends; the next one is a new launch
    runner = std::make_unique<engine::HeadlessRunner>();
    EXPECT_TRUE(AbsentSettings::DoesInstanceExist());
    EXPECT_EQ(AbsentSettings::Instance()->retries, 9);
}

}  // namespace
