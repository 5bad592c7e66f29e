#pragma once
// Writes the Android build's manifest and build script into an output folder from the templates shipped in
// the assets (Plugins/Android/AndroidManifest.xml and mainTemplate.gradle), which are never edited in place.
//
// Build script: a copy of the template, then every settings' declared lines merged in (the standard
// dependencies first where the settings ask for them). Manifest: each settings' manifest fragments, checked
// to be well-formed XML, go above the marker comment of their parent (the manifest, the application, the
// main activity); the result is checked as a whole. Every file is replaced atomically, so a failed run
// leaves the earlier output whole, and the same input writes the same bytes.
//
// The manifest's package is `packageName` when one is given (the target settings' application identifier),
// else the template's. It must be a Java package name of two or more segments (letters, digits and
// underscores, each starting with a letter), so that it cannot change the manifest around it.
//
// Throws engine::FormatException for a fragment or template that is not well-formed (naming the element
// and the fragment), a template without its markers or a package name that is not one,
// engine::IOException when a file cannot be read or written.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "services/buildsettings/AndroidBuildSettings.h"

struct AndroidFilesOutput {
    std::filesystem::path manifest;
    std::filesystem::path gradle;
};

struct AndroidManifestMarkers {
    static constexpr std::string_view Manifest = "<!-- MANIFEST_ELEMENTS -->";
    static constexpr std::string_view Application = "<!-- APPLICATION_ELEMENTS -->";
    static constexpr std::string_view MainActivity = "<!-- MAIN_ACTIVITY_ELEMENTS -->";
};

AndroidFilesOutput WriteAndroidFiles(const std::filesystem::path& templateFolder,
                                     const std::filesystem::path& outputFolder,
                                     const std::vector<AndroidBuildSettings>& settings,
                                     const std::string& packageName = {});
