/*
 * Maps an SDL event to an optional bool, where an empty result must be kept apart from false.
 */
#include "engine/platform/sdl/WindowVisibility.h"

namespace engine {

std::optional<bool> WindowVisibilityChange(const SDL_Event& event) {
    // The window member of the SDL_Event union is valid only for this type, so test before reading
    // it.
    if (event.type != SDL_WINDOWEVENT) return std::nullopt;
    switch (event.window.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SHOWN:
            return true;
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            return false;
        default:
            return std::nullopt;
    }
}

}  // namespace engine
