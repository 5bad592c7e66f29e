/*
 * Assembles the manifest and build script of an Android build from two templates and the fragments
 * and lines of the given settings. The manifest is edited as one string: its markers are checked,
 * fragments go in, the package is set and the result is checked again. Build-script lines are
 * collected in settings order and merged by AndroidSettingUtils in a working file. Both outputs
 * are written as the last steps, after the checks and the merge have passed.
 */
#include "services/buildsettings/AndroidFiles.h"

#include <fstream>
#include <regex>
#include <sstream>

#include "engine/base/Exceptions.h"
#include "engine/prefs/DurableFile.h"
#include "services/buildsettings/AndroidSettingUtils.h"
#include "services/buildsettings/GradleBuldSettings.h"
#include "services/buildsettings/XmlCheck.h"

namespace {

std::string ReadAll(const std::filesystem::path& file) {
    // Binary mode keeps the template's line endings as they are on every platform.
    std::ifstream in(file, std::ios::binary);
    if (!in) throw engine::IOException("Could not read " + file.string());
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string_view MarkerOf(AndroidManifestParent parent) {
    switch (parent) {
        case AndroidManifestParent::Manifest:
            return AndroidManifestMarkers::Manifest;
        case AndroidManifestParent::Application:
            return AndroidManifestMarkers::Application;
        case AndroidManifestParent::MainActivity:
            return AndroidManifestMarkers::MainActivity;
    }
    // Reached only by a number outside the three enumerators, such as 3 cast to the enum.
    throw engine::FormatException("Unknown manifest parent " + std::to_string(static_cast<int>(parent)));
}

// Puts `fragment` on its own line above the marker, indented as the marker is.
void InsertAbove(std::string& manifest, std::string_view marker, const std::string& fragment) {
    // The marker must be present: WriteAndroidFiles has checked that before the first insertion,
    // and inserting above it leaves it in place for the next fragment.
    std::size_t at = manifest.find(marker);
    std::size_t lineStart = manifest.rfind('\n', at);
    lineStart = lineStart == std::string::npos ? 0 : lineStart + 1;
    std::string indent = manifest.substr(lineStart, at - lineStart);
    // The fragment takes over the marker's old indentation, and the marker gets a copy of it on a
    // new line. Later fragments land below earlier ones, so settings order is kept.
    manifest.insert(at, fragment + "\n" + indent);
}

// Sets the package attribute of the manifest's root element, adding it when the template has none.
void SetManifestPackage(std::string& manifest, const std::string& packageName) {
    // The whole name must match: "com.example" passes, while "com" (one segment) and "com.1a" (a
    // segment starting with a digit) are refused.
    static const std::regex javaPackage(R"([A-Za-z][A-Za-z0-9_]*(\.[A-Za-z][A-Za-z0-9_]*)+)");
    if (!std::regex_match(packageName, javaPackage)) {
        throw engine::FormatException("\"" + packageName + "\" is not a package name for the manifest");
    }
    std::size_t root = manifest.find("<manifest");
    std::size_t rootEnd = root == std::string::npos ? root : manifest.find('>', root);
    if (rootEnd == std::string::npos)
        throw engine::FormatException("The manifest template has no <manifest> element");
    // The whitespace before the name keeps a longer attribute name that merely ends in "package"
    // from matching. Group 2 is the value with its quotes, the only part replaced.
    static const std::regex attribute(R"((\s)package\s*=\s*("[^"]*"|'[^']*'))");
    std::string tag = manifest.substr(root, rootEnd - root);
    std::smatch found;
    if (std::regex_search(tag, found, attribute)) {
        tag.replace(static_cast<std::size_t>(found.position(2)), static_cast<std::size_t>(found.length(2)),
                    "\"" + packageName + "\"");
    } else {
        // "<manifest" is 9 characters, so the attribute lands right after the element's name,
        // ahead of the others.
        tag.insert(std::string_view("<manifest").size(), " package=\"" + packageName + "\"");
    }
    manifest.replace(root, rootEnd - root, tag);
}

}  // namespace

AndroidFilesOutput WriteAndroidFiles(const std::filesystem::path& templateFolder,
                                     const std::filesystem::path& outputFolder,
                                     const std::vector<AndroidBuildSettings>& settings,
                                     const std::string& packageName) {
    AndroidFilesOutput output{outputFolder / "AndroidManifest.xml", outputFolder / "mainTemplate.gradle"};
    std::filesystem::create_directories(outputFolder);

    // The manifest is built whole in memory and checked before anything is written.
    std::string manifest = ReadAll(templateFolder / "AndroidManifest.xml");
    for (auto parent : {AndroidManifestParent::Manifest, AndroidManifestParent::Application,
                        AndroidManifestParent::MainActivity}) {
        std::string_view marker = MarkerOf(parent);
        std::size_t first = manifest.find(marker);
        // The second search starts one past the first hit, so it finds only a further copy, which
        // would leave the insertion point ambiguous.
        if (first == std::string::npos || manifest.find(marker, first + 1) != std::string::npos) {
            throw engine::FormatException("The manifest template needs the marker " + std::string(marker) +
                                          " exactly once");
        }
    }
    for (const auto& each : settings) {
        for (const auto& element : each.androidManifestElements) {
            try {
                // Checking each fragment alone lets the error name the one at fault, which the
                // check of the finished manifest could not do.
                CheckWellFormedXml(element.Content());
            } catch (const engine::FormatException& e) {
                throw engine::FormatException(std::string(e.what()) + " in the manifest fragment \"" +
                                              element.Content() + "\"");
            }
            InsertAbove(manifest, MarkerOf(element.Parent()), element.Content());
        }
    }
    if (!packageName.empty()) SetManifestPackage(manifest, packageName);
    // This second check also covers the template's own text and the package edit.
    CheckWellFormedXml(manifest);

    std::vector<AndroidGradleElement> lines;
    for (const auto& each : settings) {
        if (each.IsUseStartGradleElements()) {
            // Several settings may ask for the same standard lines; the merge skips a line the
            // script already has.
            for (auto& line : GradleBuldSettings::DependenciesGradleElements()) {
                lines.push_back({AndroidGradleTagType::Dependencies, std::move(line)});
            }
        }
        for (const auto& element : each.androidGradleElements) lines.push_back(element);
    }
    // Merged in a temporary copy beside the output, which then replaces the output in one step.
    std::filesystem::path working = output.gradle;
    // Appends to the file name without a path separator, giving "mainTemplate.gradle.merging" in
    // the output folder.
    working += ".merging";
    engine::DurableFile::Write(working, ReadAll(templateFolder / "mainTemplate.gradle"));
    AndroidSettingUtils::AddGradleElements(lines, working);
    std::string gradle = ReadAll(working);
    std::filesystem::remove(working);

    // Nothing above has touched the two output files, so an exception up to here leaves both as
    // they were.
    engine::DurableFile::Write(output.gradle, gradle);
    engine::DurableFile::Write(output.manifest, manifest);
    return output;
}
