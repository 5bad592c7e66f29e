#include "services/attribution/VxAppsflyerSettings.h"

#include "services/buildsettings/AndroidSettingUtils.h"

std::vector<std::string> VxAppsflyerSettings::DependenciesGradleElements() {
    return AndroidSettingUtils::SplitString(DEPENDENCIES_GRADLE_ELEMENTS);
}

void VxAppsflyerSettings::RegisterAndroidMembers() {
    AndroidMemberRegistry::Of<VxAppsflyerSettings>()
        .Constant("DEPENDENCIES_GRADLE_ELEMENTS", std::string(DEPENDENCIES_GRADLE_ELEMENTS))
        .Property("AndroidSettings", [] { return std::any(AndroidSettings()); })
        .Property("AppId", [] { return std::any(AppID()); });
}
