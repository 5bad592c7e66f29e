#pragma once
// Constants of the Android build settings: the separator of the build-dependency lists that services declare,
// and the project-relative path of the build script template.

#include <string_view>

struct AndroidUtilsConstants {
    static constexpr std::string_view GRADLE_SEPARATOR = "\t";
    static constexpr std::string_view GRADLE_FILE_PATH = "Plugins/Android/mainTemplate.gradle";
};
