#pragma once
// The Android build tooling's helpers: splitting declared build-script lists (the one split every settings
// type's DependenciesGradleElements uses), member look-up by name on settings types (AndroidMemberRegistry)
// and what a service's settings add to the build, merging build-script lines into the template, listing
// files.
//
// Merging a line into the template at its kind's marker: the line is trimmed; a leading "compile"
// configuration keyword becomes "implementation" (a "compile" inside coordinates stays as it is). The file
// is left as it is when it lacks the marker or already has the line or its rewritten form as a whole
// trimmed line (a commented-out line is a different line). Otherwise the line goes above every occurrence
// of the marker, the marker staying for later merges, and the file is replaced atomically.

#include <any>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "services/buildsettings/AndroidBuildSettings.h"
#include "services/buildsettings/AndroidGradleElement.h"
#include "services/buildsettings/AndroidMemberRegistry.h"

class AndroidSettingUtils {
public:
    static std::vector<std::string> SplitString(std::string_view targetString);
    static bool IsArraysEquals(const std::optional<std::vector<std::string>>& firstArray,
                               const std::optional<std::vector<std::string>>& secondArray);

    template <class T>
    static bool HasMethod(std::string_view methodName) {
        return AndroidMemberRegistry::FindMethod(typeid(T), std::string(methodName)) != nullptr;
    }
    template <class T>
    static bool HasProperty(std::string_view propertyName) {
        return AndroidMemberRegistry::FindProperty(typeid(T), std::string(propertyName)) != nullptr;
    }
    template <class T>
    static std::any GetProperty(std::string_view propertyName) {
        auto* read = AndroidMemberRegistry::FindProperty(typeid(T), std::string(propertyName));
        return read ? (*read)() : std::any();
    }
    template <class T>
    static bool HasConstant(std::string_view name) {
        return AndroidMemberRegistry::FindConstant(typeid(T), std::string(name)) != nullptr;
    }
    template <class T>
    static std::optional<std::string> GetConstant(std::string_view name) {
        auto* value = AndroidMemberRegistry::FindConstant(typeid(T), std::string(name));
        return value ? std::optional<std::string>(*value) : std::nullopt;
    }
    /// The method's result; nothing (and "Couldn't found method …" in the error log) when there is none.
    template <class T>
    static std::any CallMethod(std::string_view methodName, const std::vector<std::any>& parameters) {
        return CallMethod(typeid(T), methodName, parameters);
    }
    static std::any CallMethod(std::type_index type, std::string_view methodName,
                               const std::vector<std::any>& parameters);

    /// Registers what the tooling reads of a service's settings type: its DEPENDENCIES_GRADLE_ELEMENTS
    /// constant, its AndroidSettings() as the property "AndroidSettings" and `appId` as "AppId".
    template <class T>
    static void RegisterServiceSettings(std::string (*appId)()) {
        AndroidMemberRegistry::Of<T>()
            .Constant("DEPENDENCIES_GRADLE_ELEMENTS", std::string(T::DEPENDENCIES_GRADLE_ELEMENTS))
            .Property("AndroidSettings", [] { return std::any(AndroidBuildSettings(T::AndroidSettings())); })
            .Property("AppId", [appId] { return std::any(appId()); });
    }

    /// What a service's settings type adds to the Android build, found by name as the tooling finds it: a
    /// copy of its "AndroidSettings" property (none: empty settings) with the lines of its
    /// DEPENDENCIES_GRADLE_ELEMENTS constant added as dependencies, its manifest fragments filled with its
    /// "AppId" property when that is not empty.
    template <class T>
    static AndroidBuildSettings CollectBuildSettings() {
        return CollectBuildSettings(typeid(T));
    }
    static AndroidBuildSettings CollectBuildSettings(std::type_index type);

    /// The written form of a declared line: trimmed, its leading "compile" keyword made "implementation".
    static std::string WrittenLine(std::string_view additionalText);
    /// Merges each element into the template file, in order. Throws engine::IOException when the template
    /// cannot be read or written.
    static void AddGradleElements(const std::vector<AndroidGradleElement>& elements,
                                  const std::filesystem::path& templateFile);
    /// The same on the template under the project's data folder (Plugins/Android/mainTemplate.gradle).
    static void AddGradleElements(const std::vector<AndroidGradleElement>& elements);

    /// Files matching `mask` ("*" and "?" wildcards) in every subdirectory at any depth, then those in
    /// `directory` itself.
    static std::vector<std::filesystem::path> GetAllFilesInDirectory(const std::filesystem::path& directory,
                                                                     std::string_view mask);
};
