/*
 * Both GetSplashData overloads end in one path: choose an entry of the list, build the file
 * address from its size, load the texture and derive the scale from the loaded texture's own
 * sides. The listed size therefore only picks the file, and the real texture decides the scale and
 * the resolution. The list is taken by reference and reordered while choosing, so the caller sees
 * the new order afterwards.
 */
#include "services/splash/VxSplashManager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "engine/base/Exceptions.h"
#include "engine/input/Screen.h"
#include "foundation/debug/CustomDebug.h"
#include "foundation/text/PathUtils.h"
#include "services/splash/TextureManager.h"

namespace {

// The tolerance is relative, about a millionth of the larger value: 1920x1080 and 1280x720 match,
// while 1334x750 (1.7787 against 1.7778) does not. The tiny floor lets two zeros match under the
// strict comparison.
bool Approximately(float a, float b) {
    return std::fabs(b - a) <
           std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), std::numeric_limits<float>::min() * 8.0f);
}

}  // namespace

float SplashInfo::AspectRatio() const {
    int smaller = std::min(width, height);
    // Answering 0 keeps NaN, the result of 0 / 0, out of the sort's comparator, which needs a
    // consistent order.
    if (smaller <= 0) return 0.0f;
    return static_cast<float>(std::max(width, height)) / static_cast<float>(smaller);
}

SplashInfo VxSplashManager::GetBestFitSplashScreen(std::pair<float, float> screenSize,
                                                   std::vector<SplashInfo>& splashInfos) {
    if (splashInfos.empty())
        throw engine::ArgumentOutOfRangeException("splashInfos", "No splash pictures are set");
    float larger = std::max(screenSize.first, screenSize.second);
    float smaller = std::max(std::min(screenSize.first, screenSize.second), 1.0f);
    float screenAspect = larger / smaller;
    std::stable_sort(
        splashInfos.begin(), splashInfos.end(), [screenAspect](const SplashInfo& a, const SplashInfo& b) {
            return std::fabs(a.AspectRatio() - screenAspect) < std::fabs(b.AspectRatio() - screenAspect);
        });
    const SplashInfo* best = nullptr;
    float bestScore = 0;
    for (const auto& info : splashInfos) {
        if (!Approximately(info.AspectRatio(), screenAspect)) continue;
        float score = std::fabs(larger - static_cast<float>(std::max(info.width, info.height))) +
                      std::fabs(smaller - static_cast<float>(std::min(info.width, info.height)));
        // Only a strictly lower score replaces the best. On a 1920x1080 screen, 1280x720 and
        // 2560x1440 both score 640 + 360 = 1000, so the earlier one stays.
        if (!best || score < bestScore) {
            best = &info;
            bestScore = score;
        }
    }
    SplashInfo chosen = best ? *best : splashInfos.front();
    char size[64];
    std::snprintf(size, sizeof size, "(%.1f, %.1f)", screenSize.first, screenSize.second);
    CustomDebug::Log("Loaded splash: " + chosen.splashName + " : " + size);
    return chosen;
}

std::string VxSplashManager::SplashPath(const SplashInfo& info) {
    // The size alone names the file, width first; splashName plays no part, so entries of one size
    // share a picture.
    std::string name = "loader_" + std::to_string(info.width) + "x" + std::to_string(info.height);
    std::string folder = PathUtils::AppendPathComponent(
        PathUtils::AppendPathComponent(PathUtils::GetDataRoot(), "Textures"), "Loader");
    return PathUtils::AppendPathExtension(
        PathUtils::AppendPathComponent(PathUtils::AppendWwwFilePrefix(folder), name),
        PathUtils::PNG_EXTENSION);
}

VxSplashManager::SplashData VxSplashManager::GetSplashData(int screenWidth, int screenHeight,
                                                           std::vector<SplashInfo>& splashInfos) {
    float width = static_cast<float>(std::max(screenWidth, 1));
    float height = static_cast<float>(std::max(screenHeight, 1));
    SplashInfo chosen = GetBestFitSplashScreen({height, width}, splashInfos);
    SplashData data;
    data.texture = TextureManager::LoadTexture(SplashPath(chosen), false);
    float textureWidth = static_cast<float>(data.texture->Width());
    float textureHeight = static_cast<float>(data.texture->Height());
    data.pixelsPerMeter = textureWidth / width;
    // Fitting the width can leave the height short. A 1080x1920 texture on a 1080x2400 screen
    // starts at scale 1; as 1920 < 2400 the scale becomes 0.8, giving 1350x2400, with the height
    // filled and the width overflowing.
    if (textureHeight / data.pixelsPerMeter < height) {
        data.pixelsPerMeter *= (textureHeight / data.pixelsPerMeter) / height;
    }
    data.newResolution = {textureWidth / data.pixelsPerMeter, textureHeight / data.pixelsPerMeter};
    data.needRotate = false;
    return data;
}

VxSplashManager::SplashData VxSplashManager::GetSplashData(bool) {
    return GetSplashData(engine::Screen::Width(), engine::Screen::Height(),
                         VxSplashSettings::Instance()->SplashInfos());
}
