/*
 * Splits the asset's declared build-script lines into a list through the shared splitter, and maps
 * a kind of build-script line to its marker string.
 */
#include "services/buildsettings/GradleBuldSettings.h"

#include "services/buildsettings/AndroidSettingUtils.h"

// Splits anew on each call, so the caller owns the returned list.
std::vector<std::string> GradleBuldSettings::DependenciesGradleElements() {
    return AndroidSettingUtils::SplitString(DEPENDENCIES_GRADLE_ELEMENTS);
}

std::string GradleBuldSettings::GetTagByType(AndroidGradleTagType type) {
    // There is no default branch, so a compiler that warns about unhandled enumerators can point
    // at a kind added without a marker; a value matching no case leaves the switch and reaches the
    // log call.
    switch (type) {
        case AndroidGradleTagType::Dependencies:
            return std::string(AndroidGradleTagString::DEPENDENCIES);
        case AndroidGradleTagType::Repositories:
            return std::string(AndroidGradleTagString::REPOSITORIES);
        case AndroidGradleTagType::PluginsAbove:
            return std::string(AndroidGradleTagString::PLUGINSABOVE);
        case AndroidGradleTagType::PluginsBelow:
            return std::string(AndroidGradleTagString::PLUGINSBELOW);
        case AndroidGradleTagType::BuildScriptDependencies:
            return std::string(AndroidGradleTagString::BUILDSCRIPTDEPENDENCIES);
        case AndroidGradleTagType::BuildScriptRepositories:
            return std::string(AndroidGradleTagString::BUILDSCRIPTREPOSITORIES);
    }
    CustomDebug::LogError("Tag " + std::to_string(static_cast<int>(type)) + " not found");
    return "";
}
