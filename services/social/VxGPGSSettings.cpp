#include "services/social/VxGPGSSettings.h"

#include "services/buildsettings/AndroidSettingUtils.h"

std::vector<std::string> VxGPGSSettings::DependenciesGradleElements() {
    return AndroidSettingUtils::SplitString(DEPENDENCIES_GRADLE_ELEMENTS);
}

void VxGPGSSettings::RegisterAndroidMembers() {
    AndroidMemberRegistry::Of<VxGPGSSettings>()
        .Constant("DEPENDENCIES_GRADLE_ELEMENTS", std::string(DEPENDENCIES_GRADLE_ELEMENTS))
        .Property("AndroidSettings", [] { return std::any(AndroidSettings()); })
        .Property("AppId", [] { return std::any(AppId()); });
}
