/*
 * Keeps a window's size and fullscreen flag as one line of text and shrinks a wanted size to fit a
 * display. Load and Save share the format, the word window, then width, height and 1 or 0, so a
 * change to one needs the other.
 */
#include "engine/platform/sdl/WindowPlacement.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/prefs/DurableFile.h"

namespace engine {

std::optional<WindowPlacement> WindowPlacementFile::Load(const std::filesystem::path& folder) {
    std::ifstream in(folder / kFileName);
    if (!in) return std::nullopt;
    std::string header;
    WindowPlacement placement;
    int fullscreen = 0;
    // Both sides must lie in 160 to 16384. Text after the fourth value is not read.
    if (!(in >> header >> placement.width >> placement.height >> fullscreen) || header != "window" ||
        placement.width < kMinimumSize || placement.height < kMinimumSize || placement.width > 16384 ||
        placement.height > 16384 || (fullscreen != 0 && fullscreen != 1)) {
        return std::nullopt;
    }
    placement.fullscreen = fullscreen == 1;
    return placement;
}

void WindowPlacementFile::Save(const std::filesystem::path& folder, const WindowPlacement& placement) {
    std::ostringstream text;
    text << "window " << placement.width << ' ' << placement.height << ' ' << (placement.fullscreen ? 1 : 0)
         << '\n';
    try {
        DurableFile::Write(folder / kFileName, text.str());
    } catch (const std::exception& e) {
        Log::Warning(std::string("The window's size is not remembered: ") + e.what());
    }
}

WindowPlacement WindowPlacementFile::FitToUsableArea(WindowPlacement wanted, int usableWidth,
                                                     int usableHeight) {
    if (usableWidth <= 0 || usableHeight <= 0 || wanted.width <= 0 || wanted.height <= 0) return wanted;
    const double roomW = std::max(kMinimumSize, usableWidth - kFrameWidth);
    const double roomH = std::max(kMinimumSize, usableHeight - kFrameHeight);
    // Wanted 1280 x 720 in a usable 656 x 768 leaves room for 640 x 720, so the scale is min(1,
    // 0.5, 1) = 0.5 and the result 640 x 360. The 1.0 prevents enlarging.
    const double scale = std::min({1.0, roomW / wanted.width, roomH / wanted.height});
    wanted.width = std::max(kMinimumSize, static_cast<int>(wanted.width * scale));
    wanted.height = std::max(kMinimumSize, static_cast<int>(wanted.height * scale));
    return wanted;
}

}  // namespace engine
