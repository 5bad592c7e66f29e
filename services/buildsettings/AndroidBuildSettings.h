#pragma once
// What one service needs in the Android build: manifest fragments, and build-script lines by kind.

#include <string>
#include <vector>

#include "services/buildsettings/AndroidGradleElement.h"
#include "services/buildsettings/AndroidManifestElement.h"

class AndroidBuildSettings {
public:
    std::vector<AndroidManifestElement> androidManifestElements;
    bool isUseStartGradleElements = true;
    std::vector<AndroidGradleElement> androidGradleElements;

    template <class V>
    void VisitFields(V& v) {
        v("androidManifestElements", androidManifestElements);
        v("isUseStartGradleElements", isUseStartGradleElements);
        v("androidGradleElements", androidGradleElements);
    }

    std::vector<AndroidGradleElement> AndroidGradleElements() const { return androidGradleElements; }
    std::vector<AndroidManifestElement>& AndroidManifestElements() { return androidManifestElements; }
    bool IsUseStartGradleElements() const { return isUseStartGradleElements; }
    void SetIsUseStartGradleElements(bool value) { isUseStartGradleElements = value; }

    /// Fills every manifest element with `keys` (each element escapes its own copy).
    void SetKeysToManifest(const std::vector<std::string>& keys);
    void Reset() { androidGradleElements.clear(); }
    void AddGradleElements(AndroidGradleTagType tagType, const std::vector<std::string>& elements);
};
