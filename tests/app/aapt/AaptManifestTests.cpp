// The manifest that molaris-tool android-files writes from the shipped assets, compiled by Debian's Android
// asset packaging tool against the framework resources (packages aapt and android-framework-res, installed
// by scripts/setup); skipped where they are missing.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/app/ToolRun.h"
#include "tests/engine/platform/android/probe/TempFolder.h"

namespace {

const std::filesystem::path FrameworkResources = "/usr/share/android-framework-res/framework-res.apk";

TEST(AaptManifestTest, TheGeneratedManifestCompilesAgainstTheFrameworkResources) {
    const auto aapt = tool_testing::FindInPath("aapt");
    if (aapt.empty())
        GTEST_SKIP() << "aapt is not installed (Debian package aapt; scripts/setup installs it)";
    if (!std::filesystem::exists(FrameworkResources)) {
        GTEST_SKIP() << FrameworkResources << " is missing (Debian package android-framework-res)";
    }
    vxkit::testing::TempFolder folder;
    const auto out = folder.path / "android";
    // With and without an app id: digits go in as escapes, which the packager must read as a string.
    for (const std::vector<std::string>& options :
         {std::vector<std::string>{}, std::vector<std::string>{"--app-id", "1234567890"}}) {
        std::vector<std::string> tool{MOLARIS_TOOL, "android-files", "--out", out.string()};
        tool.insert(tool.end(), options.begin(), options.end());
        auto written = tool_testing::Run(tool, folder.path / "tool.log", folder.path / "data");
        ASSERT_EQ(written.exitCode, 0) << written.output;

        auto packaged = tool_testing::Run(
            {aapt.string(), "package", "-f", "-M", (out / "AndroidManifest.xml").string(), "-I",
             FrameworkResources.string(), "-F", (folder.path / "molaris.apk").string()},
            folder.path / "aapt.log");
        EXPECT_EQ(packaged.exitCode, 0) << packaged.output << "\n"
                                        << tool_testing::ReadAll(out / "AndroidManifest.xml");
    }
}

}  // namespace
