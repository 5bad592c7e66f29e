#pragma once
// The project's Android build settings asset: the extra files of the build, the library's own build settings
// and the build-script lines every build needs.

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/singleton/ScriptableSingleton.h"
#include "services/buildsettings/AndroidBuildSettings.h"

class GradleBuldSettings : public ScriptableSingleton<GradleBuldSettings> {
public:
    static constexpr std::string_view DEPENDENCIES_GRADLE_ELEMENTS =
        "compile \"com.android.support:appcompat-v7:$SUPPORT_V7\"\t"
        "compile \"com.android.support:support-compat:$SUPPORT_V7\"\t"
        "//compile 'com.google.firebase:firebase-core:16.0.8'\t"
        "compile 'com.google.code.gson:gson:2.8.2'\t"
        "compile 'org.jsoup:jsoup:1.8.3'";

    std::vector<std::string> files;
    AndroidBuildSettings androidSettings;
    // Version names the template's lines refer to ($SUPPORT_V7 and the like); not kept in the JSON asset.
    std::map<std::string, std::string> versionGradleTags;

    template <class V>
    void VisitFields(V& v) {
        v("files", files);
        v("androidSettings", androidSettings);
    }

    static AndroidBuildSettings& AndroidSettings() { return Instance()->androidSettings; }
    static std::vector<std::string> DependenciesGradleElements();
    const std::vector<std::string>& Files() const { return files; }
    /// The marker of a kind; "" (and an error in the debug log) for a kind without one.
    static std::string GetTagByType(AndroidGradleTagType type);
};
