#pragma once
// The project's target settings asset: who the application is on each platform (its identifier, name,
// company, the engine's project id and the version name). The static accessors read the Android set; the
// Android build files take the manifest's package from its identifier.

#include <string>

#include "foundation/singleton/ScriptableSingleton.h"

class TargetSettings : public ScriptableSingleton<TargetSettings> {
public:
    struct PlatformSettings {
        std::string applicationIdentifier;
        std::string applicationName;
        std::string applicationCompany;
        std::string engineProjectId;
        std::string versionName;

        template <class V>
        void VisitFields(V& v) {
            v("applicationIdentifier", applicationIdentifier);
            v("applicationName", applicationName);
            v("applicationCompany", applicationCompany);
            v("engineProjectId", engineProjectId);
            v("versionName", versionName);
        }
    };

    PlatformSettings iosSettings;
    PlatformSettings androidSettings;

    template <class V>
    void VisitFields(V& v) {
        v("iosSettings", iosSettings);
        v("androidSettings", androidSettings);
    }

    static std::string ApplicationIdentifier() { return Instance()->androidSettings.applicationIdentifier; }
    static std::string ApplicationName() { return Instance()->androidSettings.applicationName; }
    static std::string ApplicationCompany() { return Instance()->androidSettings.applicationCompany; }
    static std::string EngineProjectId() { return Instance()->androidSettings.engineProjectId; }
    static std::string VersionName() { return Instance()->androidSettings.versionName; }
};
