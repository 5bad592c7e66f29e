#pragma once
// The project's attribution settings asset: the application id and the SDK's developer key, set in the
// asset (never in code), and the build-script lines the Android build adds for the SDK.
//
// The developer key is a secret of the project: it goes to the plug-in and nowhere else (no log, no panel).

#include <string>
#include <string_view>
#include <vector>

#include "foundation/singleton/ScriptableSingleton.h"
#include "services/buildsettings/AndroidBuildSettings.h"

class VxAppsflyerSettings : public ScriptableSingleton<VxAppsflyerSettings> {
public:
    static constexpr std::string_view DEPENDENCIES_GRADLE_ELEMENTS =
        "compile 'com.appsflyer:af-android-sdk:4.10.0@aar'\tcompile "
        "'com.android.installreferrer:installreferrer:1.0'";

    std::string appID;
    std::string devKey;
    // What the SDK adds to the Android build besides its dependency lines.
    AndroidBuildSettings androidSettings;

    template <class V>
    void VisitFields(V& v) {
        v("appID", appID);
        v("devKey", devKey);
        v("androidSettings", androidSettings);
    }

    static std::string AppID() { return Instance()->appID; }
    static std::string DevKey() { return Instance()->devKey; }
    /// The build-script lines, split at each tab.
    static std::vector<std::string> DependenciesGradleElements();
    static AndroidBuildSettings& AndroidSettings() { return Instance()->androidSettings; }
    static void SetAndroidSettings(AndroidBuildSettings value) {
        Instance()->androidSettings = std::move(value);
    }
    /// Makes the build constant and the build settings findable by name for the Android build tooling.
    static void RegisterAndroidMembers();
};
