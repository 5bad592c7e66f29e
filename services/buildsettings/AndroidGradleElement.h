#pragma once
// One line a service adds to the Android build script, and the kinds of place it can go: each kind has its
// marker in the build-script template.

#include <cstdint>
#include <string>
#include <string_view>

enum class AndroidGradleTagType : std::int32_t {
    Dependencies = 0,
    Repositories = 1,
    PluginsAbove = 2,
    PluginsBelow = 3,
    BuildScriptDependencies = 4,
    BuildScriptRepositories = 5,
};

struct AndroidGradleTagString {
    static constexpr std::string_view DEPENDENCIES = "**CUSTOMDEPENDENCIES**";
    static constexpr std::string_view REPOSITORIES = "**CUSTOMREPOSITORIES**";
    static constexpr std::string_view PLUGINSABOVE = "**CUSTOMPLUGINSABOVE**";
    static constexpr std::string_view PLUGINSBELOW = "**CUSTOMPLUGINSBELOW**";
    static constexpr std::string_view BUILDSCRIPTDEPENDENCIES = "**CUSTOMBUILDSCRIPTDEPENDENCIES**";
    static constexpr std::string_view BUILDSCRIPTREPOSITORIES = "**CUSTOMBUILDSCRIPTREPOSITORIES**";
};

struct AndroidGradleElement {
    AndroidGradleTagType type = AndroidGradleTagType::Dependencies;
    std::string additionalText;

    template <class V>
    void VisitFields(V& v) {
        v("type", type);
        v("additionalText", additionalText);
    }
};

struct TagInfo {
    AndroidGradleTagType type = AndroidGradleTagType::Dependencies;
    std::string text;
};
