#include "services/buildsettings/AndroidBuildSettings.h"

void AndroidBuildSettings::SetKeysToManifest(const std::vector<std::string>& keys) {
    for (auto& element : androidManifestElements) {
        // A copy per element: SetValues escapes in place, and a second element must see the keys as given.
        std::vector<std::string> values = keys;
        element.SetValues(values);
    }
}

void AndroidBuildSettings::AddGradleElements(AndroidGradleTagType tagType,
                                             const std::vector<std::string>& elements) {
    for (const auto& text : elements) androidGradleElements.push_back({tagType, text});
}
