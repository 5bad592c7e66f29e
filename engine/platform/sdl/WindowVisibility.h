#pragma once
// The window's events read as the application's visibility, as a device reports its app coming to the
// foreground or going to the background: minimised, hidden or losing the input focus is going to the
// background (false); restored, maximised, shown or gaining the focus is coming back (true). Other events
// change nothing (none).

#include <SDL.h>

#include <optional>

namespace engine {

/// The visibility the event announces; none for an event that says nothing about it.
std::optional<bool> WindowVisibilityChange(const SDL_Event& event);

}  // namespace engine
