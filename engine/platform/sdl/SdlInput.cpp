/*
 * Turns SDL's mouse and finger events into engine pointer events, flipping y because SDL counts it
 * from the top. Translate reads the window's size and scale afresh for each event, so a resize
 * needs no notice here.
 */
#include "engine/platform/sdl/SdlInput.h"

#include <SDL.h>

#include "engine/platform/sdl/Window.h"

namespace engine {

bool SdlInput::TouchSupported() const {
    return SDL_GetNumTouchDevices() > 0;
}

std::optional<InputEvent> SdlInput::Translate(const SDL_Event& event) const {
    const float pixelW = static_cast<float>(window.PixelWidth());
    const float pixelH = static_cast<float>(window.PixelHeight());
    const float scale = window.DpiScale();
    // Mouse positions come in window points: at scale 2 and a drawable height of 1440, y 100
    // becomes 1440 - 200 = 1240.
    auto mouse = [&](int x, int y) {
        return Vector2(static_cast<float>(x) * scale, pixelH - static_cast<float>(y) * scale);
    };
    // Finger positions come as fractions of the window: at the same height, y 0.25 becomes 1440 -
    // 360 = 1080.
    auto finger = [&](float x, float y) { return Vector2(x * pixelW, pixelH - y * pixelH); };
    // Left is 0 and right is 1; the middle and side buttons all become 2.
    auto button = [](Uint8 b) { return b == SDL_BUTTON_LEFT ? 0 : b == SDL_BUTTON_RIGHT ? 1 : 2; };

    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.which == SDL_TOUCH_MOUSEID) return std::nullopt;
            return InputEvent::MouseDown(button(event.button.button), mouse(event.button.x, event.button.y));
        case SDL_MOUSEBUTTONUP:
            if (event.button.which == SDL_TOUCH_MOUSEID) return std::nullopt;
            return InputEvent::MouseUp(button(event.button.button), mouse(event.button.x, event.button.y));
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) return std::nullopt;
            return InputEvent::MouseMove(mouse(event.motion.x, event.motion.y));
        case SDL_FINGERDOWN:
            return InputEvent::FingerDown(static_cast<int>(event.tfinger.fingerId),
                                          finger(event.tfinger.x, event.tfinger.y));
        case SDL_FINGERMOTION:
            return InputEvent::FingerMove(static_cast<int>(event.tfinger.fingerId),
                                          finger(event.tfinger.x, event.tfinger.y));
        case SDL_FINGERUP:
            return InputEvent::FingerUp(static_cast<int>(event.tfinger.fingerId),
                                        finger(event.tfinger.x, event.tfinger.y));
        default:
            return std::nullopt;
    }
}

}  // namespace engine
