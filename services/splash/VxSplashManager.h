#pragma once
// Picks the loading-screen picture that best fits the screen from the settings' list, loads it from the
// data folder (Textures/Loader/loader_WxH.png) and computes the scale that makes it cover the screen,
// overflowing in one direction.
//
// The choice sorts the settings' list in place by how far each picture's aspect ratio is from the screen's,
// keeping the listed order among equal distances; among the pictures of (nearly) the screen's own aspect
// the one closest in size wins, the first of equal ones; without such a picture the closest aspect wins.
// An empty list fails with ArgumentOutOfRangeException before anything is loaded. A screen side of zero
// counts as one pixel, so a minimised window never divides by zero.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/render/Texture2D.h"
#include "foundation/singleton/ScriptableSingleton.h"

struct SplashInfo {
    std::string splashName;
    std::int32_t width = 0;
    std::int32_t height = 0;

    /// The larger side over the smaller; 0 for a picture with a side of zero.
    float AspectRatio() const;

    template <class V>
    void VisitFields(V& v) {
        v("splashName", splashName);
        v("width", width);
        v("height", height);
    }
};

class VxSplashSettings : public ScriptableSingleton<VxSplashSettings> {
public:
    std::vector<std::string> splashNames;
    bool additionalScreens = false;
    std::vector<SplashInfo> splashInfos;

    template <class V>
    void VisitFields(V& v) {
        v("splashNames", splashNames);
        v("additionalScreens", additionalScreens);
        v("splashInfos", splashInfos);
    }

    std::vector<SplashInfo>& SplashInfos() { return splashInfos; }
    bool AdditionalScreens() const { return additionalScreens; }
};

class VxSplashManager {
public:
    struct SplashData {
        std::shared_ptr<engine::Texture2D> texture;
        bool needRotate = false;
        float pixelsPerMeter = 1.0f;
        engine::Vector2 newResolution;
    };

    /// For the current screen and the settings asset; the orientation does not change the result here.
    static SplashData GetSplashData(bool isUseLandscapeOrientation);
    /// For a given screen and list (sorted in place).
    static SplashData GetSplashData(int screenWidth, int screenHeight, std::vector<SplashInfo>& splashInfos);

    /// The best picture for a screen given as (height, width); sorts `splashInfos` in place.
    static SplashInfo GetBestFitSplashScreen(std::pair<float, float> screenSize,
                                             std::vector<SplashInfo>& splashInfos);
    /// The picture's file address under the data folder.
    static std::string SplashPath(const SplashInfo& info);
};
