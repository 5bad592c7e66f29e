// molaris-tool android-files run as a user runs it, on the shipped assets: the build script holds the
// library's standard lines and those of the Play Games and attribution settings and passes every check of a
// filled script; the manifest holds each service's fragments under their parents; an app id given on the
// command line reaches every fragment escaped; a second run writes the same bytes.

#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "services/buildsettings/XmlCheck.h"
#include "tests/app/ToolRun.h"
#include "tests/engine/platform/android/probe/TempFolder.h"
#include "tests/services/buildsettings/GradleChecks.h"

namespace {

using tool_testing::ReadAll;

std::string ShippedApplicationIdentifier() {
    auto asset = nlohmann::json::parse(
        ReadAll(std::filesystem::path(MOLARIS_SOURCE_DIR) / "assets/Resources/TargetSettings.json"));
    return asset["androidSettings"]["applicationIdentifier"].get<std::string>();
}

class AndroidFilesCommandTest : public ::testing::Test {
protected:
    tool_testing::RunResult RunTool(const std::vector<std::string>& options = {}) {
        std::vector<std::string> argv{MOLARIS_TOOL, "android-files", "--out", out.string()};
        argv.insert(argv.end(), options.begin(), options.end());
        return tool_testing::Run(argv, folder.path / "tool.log", folder.path / "data");
    }

    std::set<std::string> GradleLines() const {
        std::set<std::string> lines;
        for (const auto& line : gradle_testing::Lines(ReadAll(out / "mainTemplate.gradle")))
            lines.insert(gradle_testing::Trimmed(line));
        return lines;
    }

    vxkit::testing::TempFolder folder;
    std::filesystem::path out = folder.path / "android";
    std::filesystem::path templates = std::filesystem::path(MOLARIS_SOURCE_DIR) / "assets/Plugins/Android";
};

TEST_F(AndroidFilesCommandTest, TheBuildScriptHasEveryServicesLinesAndPassesTheChecks) {
    auto run = RunTool();
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::string gradle = ReadAll(out / "mainTemplate.gradle");
    EXPECT_EQ(gradle_testing::GradleFaults(gradle, ReadAll(templates / "mainTemplate.gradle")),
              std::vector<std::string>{});
    auto lines = GradleLines();
    for (const char* expected : {
             // the library's standard lines
             "implementation \"com.android.support:appcompat-v7:$SUPPORT_V7\"",
             "implementation 'org.jsoup:jsoup:1.8.3'",
             // Play Games
             "implementation 'com.google.android.gms:play-services-auth:16.0.1'",
             "implementation 'com.google.android.gms:play-services-games:17.0.0'",
             "implementation \"com.android.support:support-fragment:$SUPPORT_V7\"",
             // attribution
             "implementation 'com.appsflyer:af-android-sdk:4.10.0@aar'",
             "implementation 'com.android.installreferrer:installreferrer:1.0'",
         }) {
        EXPECT_TRUE(lines.count(expected)) << expected << "\n" << gradle;
    }
    // The dependencies stand above their marker, inside the dependencies block.
    auto block = gradle.find("\ndependencies {");
    EXPECT_LT(block, gradle.find("af-android-sdk"));
    EXPECT_LT(gradle.find("installreferrer"), gradle.find("**CUSTOMDEPENDENCIES**"));
}

TEST_F(AndroidFilesCommandTest, TheManifestHasEachServicesFragmentsUnderTheirParents) {
    auto run = RunTool({"--app-id", "1234567890"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::string manifest = ReadAll(out / "AndroidManifest.xml");
    EXPECT_NO_THROW(CheckWellFormedXml(manifest));
    auto internet = manifest.find("android.permission.INTERNET");       // attribution's
    auto appId = manifest.find("com.google.android.gms.games.APP_ID");  // Play Games'
    ASSERT_NE(internet, std::string::npos);
    ASSERT_NE(appId, std::string::npos);
    EXPECT_LT(internet, manifest.find("<application"));
    EXPECT_LT(manifest.find("<application"), appId);
    EXPECT_LT(appId, manifest.find("<activity"));
    EXPECT_NE(
        manifest.find(R"(android:value="\u0031\u0032\u0033\u0034\u0035\u0036\u0037\u0038\u0039\u0030")"),
        std::string::npos);
    EXPECT_EQ(manifest.find("1234567890"), std::string::npos);
    // The package is the target settings' Android identifier.
    EXPECT_NE(manifest.find("package=\"" + ShippedApplicationIdentifier() + "\""), std::string::npos)
        << manifest;
}

TEST_F(AndroidFilesCommandTest, ASecondRunWritesTheSameBytes) {
    ASSERT_EQ(RunTool().exitCode, 0);
    const std::string gradle = ReadAll(out / "mainTemplate.gradle");
    const std::string manifest = ReadAll(out / "AndroidManifest.xml");
    auto again = RunTool();
    ASSERT_EQ(again.exitCode, 0) << again.output;
    EXPECT_EQ(ReadAll(out / "mainTemplate.gradle"), gradle);
    EXPECT_EQ(ReadAll(out / "AndroidManifest.xml"), manifest);
}

}  // namespace
