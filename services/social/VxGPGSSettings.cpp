/*
 * Supplies the Play Games dependency lines and registers the settings, passing AppId as a function
 * rather than its current value.
 */
#include "services/social/VxGPGSSettings.h"

#include "services/buildsettings/AndroidSettingUtils.h"

std::vector<std::string> VxGPGSSettings::DependenciesGradleElements() {
    return AndroidSettingUtils::SplitString(DEPENDENCIES_GRADLE_ELEMENTS);
}

void VxGPGSSettings::RegisterAndroidMembers() {
    AndroidSettingUtils::RegisterServiceSettings<VxGPGSSettings>(&AppId);
}
