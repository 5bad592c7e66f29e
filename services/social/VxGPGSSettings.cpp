#include "services/social/VxGPGSSettings.h"

#include "services/bridge/AndroidUtilsConstants.h"

std::vector<std::string> VxGPGSSettings::DependenciesGradleElements() {
    std::vector<std::string> lines;
    std::string_view rest = DEPENDENCIES_GRADLE_ELEMENTS;
    for (;;) {
        auto tab = rest.find(AndroidUtilsConstants::GRADLE_SEPARATOR);
        lines.emplace_back(rest.substr(0, tab));
        if (tab == std::string_view::npos) return lines;
        rest.remove_prefix(tab + AndroidUtilsConstants::GRADLE_SEPARATOR.size());
    }
}
