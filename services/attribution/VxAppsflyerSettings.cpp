/*
 * Splits the tab-separated dependency constant, now two entries, and registers the settings with
 * the AppID getter, not DevKey.
 */
#include "services/attribution/VxAppsflyerSettings.h"

#include "services/buildsettings/AndroidSettingUtils.h"

std::vector<std::string> VxAppsflyerSettings::DependenciesGradleElements() {
    return AndroidSettingUtils::SplitString(DEPENDENCIES_GRADLE_ELEMENTS);
}

void VxAppsflyerSettings::RegisterAndroidMembers() {
    AndroidSettingUtils::RegisterServiceSettings<VxAppsflyerSettings>(&AppID);
}
