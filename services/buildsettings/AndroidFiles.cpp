#include "services/buildsettings/AndroidFiles.h"

#include <fstream>
#include <sstream>

#include "engine/base/Exceptions.h"
#include "engine/prefs/DurableFile.h"
#include "services/buildsettings/AndroidSettingUtils.h"
#include "services/buildsettings/GradleBuldSettings.h"
#include "services/buildsettings/XmlCheck.h"

namespace {

std::string ReadAll(const std::filesystem::path& file) {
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
    throw engine::FormatException("Unknown manifest parent " + std::to_string(static_cast<int>(parent)));
}

// Puts `fragment` on its own line above the marker, indented as the marker is.
void InsertAbove(std::string& manifest, std::string_view marker, const std::string& fragment) {
    std::size_t at = manifest.find(marker);
    std::size_t lineStart = manifest.rfind('\n', at);
    lineStart = lineStart == std::string::npos ? 0 : lineStart + 1;
    std::string indent = manifest.substr(lineStart, at - lineStart);
    manifest.insert(at, fragment + "\n" + indent);
}

}  // namespace

AndroidFilesOutput WriteAndroidFiles(const std::filesystem::path& templateFolder,
                                     const std::filesystem::path& outputFolder,
                                     const std::vector<AndroidBuildSettings>& settings) {
    AndroidFilesOutput output{outputFolder / "AndroidManifest.xml", outputFolder / "mainTemplate.gradle"};
    std::filesystem::create_directories(outputFolder);

    // The manifest is built whole in memory and checked before anything is written.
    std::string manifest = ReadAll(templateFolder / "AndroidManifest.xml");
    for (auto parent : {AndroidManifestParent::Manifest, AndroidManifestParent::Application,
                        AndroidManifestParent::MainActivity}) {
        std::string_view marker = MarkerOf(parent);
        std::size_t first = manifest.find(marker);
        if (first == std::string::npos || manifest.find(marker, first + 1) != std::string::npos) {
            throw engine::FormatException("The manifest template needs the marker " + std::string(marker) +
                                          " exactly once");
        }
    }
    for (const auto& each : settings) {
        for (const auto& element : each.androidManifestElements) {
            try {
                CheckWellFormedXml(element.Content());
            } catch (const engine::FormatException& e) {
                throw engine::FormatException(std::string(e.what()) + " in the manifest fragment \"" +
                                              element.Content() + "\"");
            }
            InsertAbove(manifest, MarkerOf(element.Parent()), element.Content());
        }
    }
    CheckWellFormedXml(manifest);

    std::vector<AndroidGradleElement> lines;
    for (const auto& each : settings) {
        if (each.IsUseStartGradleElements()) {
            for (auto& line : GradleBuldSettings::DependenciesGradleElements()) {
                lines.push_back({AndroidGradleTagType::Dependencies, std::move(line)});
            }
        }
        for (const auto& element : each.androidGradleElements) lines.push_back(element);
    }
    // Merged in a temporary copy beside the output, which then replaces the output in one step.
    std::filesystem::path working = output.gradle;
    working += ".merging";
    engine::DurableFile::Write(working, ReadAll(templateFolder / "mainTemplate.gradle"));
    AndroidSettingUtils::AddGradleElements(lines, working);
    std::string gradle = ReadAll(working);
    std::filesystem::remove(working);

    engine::DurableFile::Write(output.gradle, gradle);
    engine::DurableFile::Write(output.manifest, manifest);
    return output;
}
