#pragma once
// Where the window opens: the size and fullscreen state the player left it in, kept in "window.txt" in the
// program's data folder (next to the preferences), fitted into the display's usable area (the screen less
// panels and docks, less room for the window's own frame) so that a first window never overhangs a small
// screen. A missing or unreadable file means the defaults.

#include <filesystem>
#include <optional>
#include <string_view>

namespace engine {

struct WindowPlacement {
    int width = 1280;
    int height = 720;
    bool fullscreen = false;

    bool operator==(const WindowPlacement&) const = default;
};

class WindowPlacementFile {
public:
    static constexpr std::string_view kFileName = "window.txt";
    // Room left around the window for the frame a window manager draws (title bar, borders), in pixels.
    static constexpr int kFrameWidth = 16;
    static constexpr int kFrameHeight = 48;
    // The smallest window kept or opened.
    static constexpr int kMinimumSize = 160;

    // The placement saved in `folder`; none when there is none or it cannot be read.
    static std::optional<WindowPlacement> Load(const std::filesystem::path& folder);
    // Writes it durably; a failure is logged as a warning (the window's size is no reason to stop).
    static void Save(const std::filesystem::path& folder, const WindowPlacement& placement);

    // `wanted` scaled down, keeping its proportions, until it fits `usableWidth` × `usableHeight` with room
    // for the window's frame; never below the minimum size. Unknown usable sizes (0) leave it as it is.
    static WindowPlacement FitToUsableArea(WindowPlacement wanted, int usableWidth, int usableHeight);
};

}  // namespace engine
