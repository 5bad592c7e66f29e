#pragma once
// The project's Play Games settings asset: the application id and the OAuth web client id (empty: no server
// authorisation code is asked for), and the build-script lines the Android build adds for Play Games.

#include <string>
#include <string_view>
#include <vector>

#include "foundation/singleton/ScriptableSingleton.h"
#include "services/buildsettings/AndroidBuildSettings.h"

class VxGPGSSettings : public ScriptableSingleton<VxGPGSSettings> {
public:
    static constexpr std::string_view DEPENDENCIES_GRADLE_ELEMENTS =
        "compile 'com.google.android.gms:play-services-auth:16.0.1'\t"
        "compile 'com.google.android.gms:play-services-games:17.0.0'\t"
        "compile \"com.android.support:support-fragment:$SUPPORT_V7\"";

    std::string appId;
    std::string webClientId;
    // What this service adds to the Android build (the manifest's application id entry, filled with appId).
    AndroidBuildSettings androidSettings;

    template <class V>
    void VisitFields(V& v) {
        v("appId", appId);
        v("webClientId", webClientId);
        v("androidSettings", androidSettings);
    }

    static std::string AppId() { return Instance()->appId; }
    static std::string WebClientId() { return Instance()->webClientId; }
    static std::vector<std::string> DependenciesGradleElements();
    static AndroidBuildSettings& AndroidSettings() { return Instance()->androidSettings; }
    static void SetAndroidSettings(AndroidBuildSettings value) {
        Instance()->androidSettings = std::move(value);
    }
    /// Makes the build constant and the build settings findable by name for the Android build tooling.
    static void RegisterAndroidMembers();
};
