#pragma once
// The window's input back end: SDL mouse and finger events, turned into the engine's raw pointer events in
// pixels with the origin at the bottom left. Mouse events that SDL makes up from touches are skipped, so a
// finger is never counted twice.

#include <optional>

#include "engine/input/InputBackend.h"
#include "engine/input/InputEvent.h"

union SDL_Event;

namespace engine {

class Window;

class SdlInput final : public InputBackend {
public:
    explicit SdlInput(const Window& window) : window(window) {}

    bool TouchSupported() const override;
    bool MousePresent() const override { return true; }

    // The engine event for an SDL event, or nothing for events that are not pointer input.
    std::optional<InputEvent> Translate(const SDL_Event& event) const;

private:
    const Window& window;
};

}  // namespace engine
