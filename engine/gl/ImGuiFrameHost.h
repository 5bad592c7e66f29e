#pragma once
// What the UI adapter needs of whoever owns the Dear ImGui frames (the platform's ImGui layer): the GUI font
// and a pass run right after each frame begins. The adapter owns this interface so that the renderer knows
// no window or platform back end.

#include <functional>

struct ImFont;

namespace engine {

class ImGuiFrameHost {
public:
    virtual ~ImGuiFrameHost() = default;

    // The GUI font; nullptr when none was loaded yet.
    virtual ImFont* Font() const = 0;
    // Runs the pass right after each ImGui frame begins, before any immediate GUI.
    virtual void SetBackgroundPass(std::function<void()> pass) = 0;
};

}  // namespace engine
