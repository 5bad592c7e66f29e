/*
 * Collects what a settings type contributes to the Android build, and merges build-script lines
 * into a template at its markers. CollectBuildSettings reads the member registry: the registered
 * settings come first, then the dependency constant is split into lines, then the app id fills the
 * manifest elements. AddGradleElements handles one element at a time and writes the file after
 * each insertion, so each later element sees the earlier ones. The remaining functions are helpers
 * for comparing, calling by name and listing files.
 */
#include "services/buildsettings/AndroidSettingUtils.h"

#include <fstream>
#include <sstream>

#include "engine/base/Exceptions.h"
#include "engine/core/Application.h"
#include "engine/prefs/DurableFile.h"
#include "foundation/debug/CustomDebug.h"
#include "services/bridge/AndroidUtilsConstants.h"
#include "services/buildsettings/GradleBuldSettings.h"

namespace {

// The carriage return is here because getline strips only the line feed; without it, lines of a
// CRLF file would not compare equal.
constexpr std::string_view Blanks = " \t\r\n";

std::string_view Trim(std::string_view text) {
    auto first = text.find_first_not_of(Blanks);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(Blanks) - first + 1);
}

// Case-sensitive match of a whole name, where '*' stands for any run of characters, even none, and
// '?' for exactly one.
bool Matches(std::string_view mask, std::string_view name) {
    if (mask.empty()) return name.empty();
    if (mask[0] == '*') {
        // Tries each length the star could cover. For "*.xml" against "a.xml", skipping 0 fails on
        // the dot and skipping 1 matches.
        for (std::size_t skip = 0; skip <= name.size(); ++skip) {
            if (Matches(mask.substr(1), name.substr(skip))) return true;
        }
        return false;
    }
    if (name.empty()) return false;
    if (mask[0] != '?' && mask[0] != name[0]) return false;
    return Matches(mask.substr(1), name.substr(1));
}

std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw engine::IOException("Could not read " + file.string());
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Compares trimmed whole lines, so a dependency that appears only inside a longer line, such as a
// commented-out one, does not count as present.
bool HasWholeLine(const std::string& text, std::string_view line) {
    std::istringstream lines(text);
    for (std::string each; std::getline(lines, each);) {
        if (Trim(each) == line) return true;
    }
    return false;
}

}  // namespace

std::vector<std::string> AndroidSettingUtils::SplitString(std::string_view targetString) {
    std::vector<std::string> parts;
    // Two separators give three parts, and empty parts are kept, so an empty input gives one empty
    // part. AddGradleElements later skips the blank ones.
    for (;;) {
        auto tab = targetString.find(AndroidUtilsConstants::GRADLE_SEPARATOR);
        parts.emplace_back(targetString.substr(0, tab));
        if (tab == std::string_view::npos) return parts;
        targetString.remove_prefix(tab + AndroidUtilsConstants::GRADLE_SEPARATOR.size());
    }
}

bool AndroidSettingUtils::IsArraysEquals(const std::optional<std::vector<std::string>>& firstArray,
                                         const std::optional<std::vector<std::string>>& secondArray) {
    if (!firstArray && !secondArray) return true;
    // An absent array differs from an empty one; only two absent arrays, or two with the same
    // strings in the same order, are equal.
    if (!firstArray || !secondArray) return false;
    return *firstArray == *secondArray;
}

std::any AndroidSettingUtils::CallMethod(std::type_index type, std::string_view methodName,
                                         const std::vector<std::any>& parameters) {
    auto* method = AndroidMemberRegistry::FindMethod(type, std::string(methodName));
    if (!method) {
        CustomDebug::LogError("Couldn't found method " + std::string(methodName));
        return {};
    }
    return (*method)(parameters);
}

AndroidBuildSettings AndroidSettingUtils::CollectBuildSettings(std::type_index type) {
    AndroidBuildSettings settings;
    if (auto* read = AndroidMemberRegistry::FindProperty(type, "AndroidSettings")) {
        // The property must return exactly an AndroidBuildSettings, otherwise any_cast throws. The
        // result is a copy, so the additions below do not reach the registered object.
        settings = std::any_cast<AndroidBuildSettings>((*read)());
    }
    if (auto* lines = AndroidMemberRegistry::FindConstant(type, "DEPENDENCIES_GRADLE_ELEMENTS")) {
        settings.AddGradleElements(AndroidGradleTagType::Dependencies, SplitString(*lines));
    }
    if (auto* read = AndroidMemberRegistry::FindProperty(type, "AppId")) {
        auto appId = std::any_cast<std::string>((*read)());
        // The id is the only key, so it fills {0}; higher placeholders stay as written. An empty
        // id leaves the elements untouched.
        if (!appId.empty()) settings.SetKeysToManifest({appId});
    }
    return settings;
}

std::string AndroidSettingUtils::WrittenLine(std::string_view additionalText) {
    std::string_view line = Trim(additionalText);
    constexpr std::string_view keyword = "compile";
    // The configuration keyword only: "compile 'x'", "compile \"x\"", "compile('x')" — not "compileOnly".
    if (line.starts_with(keyword) && line.size() > keyword.size()) {
        char next = line[keyword.size()];
        if (next == ' ' || next == '\t' || next == '\'' || next == '"' || next == '(') {
            // Only the keyword changes and the rest is carried over: "compile('x')" becomes
            // "implementation('x')".
            return "implementation" + std::string(line.substr(keyword.size()));
        }
    }
    return std::string(line);
}

void AndroidSettingUtils::AddGradleElements(const std::vector<AndroidGradleElement>& elements,
                                            const std::filesystem::path& templateFile) {
    for (const auto& element : elements) {
        std::string marker = GradleBuldSettings::GetTagByType(element.type);
        if (marker.empty()) continue;
        // Read afresh for each element, so that a line repeated in the list is found in the file
        // the second time and skipped.
        std::string text = ReadAll(templateFile);
        std::string line(Trim(element.additionalText));
        std::string written = WrittenLine(line);
        // Both the given and the rewritten form are looked for, so "compile 'x'" is not added to a
        // script that already has "implementation 'x'".
        if (line.empty() || text.find(marker) == std::string::npos || HasWholeLine(text, line) ||
            HasWholeLine(text, written)) {
            continue;
        }
        std::string merged;
        std::size_t from = 0;
        // Inserts at every occurrence of the marker. The search moves on in the original text, so
        // what was just inserted is never scanned.
        for (std::size_t at; (at = text.find(marker, from)) != std::string::npos; from = at + marker.size()) {
            merged.append(text, from, at - from);
            // The marker keeps the indentation it had, so that the next line lands at the same depth.
            std::size_t lineStart = text.rfind('\n', at);
            lineStart = lineStart == std::string::npos ? 0 : lineStart + 1;
            std::string_view before(text.data() + lineStart, at - lineStart);
            std::string indent(Trim(before).empty() ? before : std::string_view());
            // With a marker indented by four spaces, the new line uses those four and the marker
            // moves to the next line with four of its own, ready for the following element.
            merged += written + "\n" + indent + marker;
        }
        merged.append(text, from);
        engine::DurableFile::Write(templateFile, merged);
    }
}

// Edits the template under the application's data path in place, whereas WriteAndroidFiles passes
// a working copy to the other overload.
void AndroidSettingUtils::AddGradleElements(const std::vector<AndroidGradleElement>& elements) {
    AddGradleElements(elements, std::filesystem::path(engine::Application::DataPath()) /
                                    AndroidUtilsConstants::GRADLE_FILE_PATH);
}

std::vector<std::filesystem::path> AndroidSettingUtils::GetAllFilesInDirectory(
    const std::filesystem::path& directory, std::string_view mask) {
    std::vector<std::filesystem::path> found;
    // Kept apart so that files from subfolders come before the folder's own. Within one folder the
    // order is the iterator's, which the standard leaves unspecified.
    std::vector<std::filesystem::path> own;
    for (const auto& entry : std::filesystem::directory_iterator(directory)) {
        // Subfolders are entered whatever their name; the mask is tested against file names only.
        if (entry.is_directory()) {
            auto below = GetAllFilesInDirectory(entry.path(), mask);
            found.insert(found.end(), below.begin(), below.end());
        } else if (entry.is_regular_file() && Matches(mask, entry.path().filename().string())) {
            own.push_back(entry.path());
        }
    }
    found.insert(found.end(), own.begin(), own.end());
    return found;
}
