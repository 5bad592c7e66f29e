#pragma once
// The hidden on-screen debug overlay of development builds. A tester opens and closes it on a device with
// four fingers, on a desktop with the right mouse button, and anywhere with a quick series of taps
// (clicksCount taps within secondsForClicks seconds) inside a chosen screen rectangle. While it is open, the
// OnDebugGUI subscribers draw in the immediate GUI pass.
//
// The gesture is read in the early update, before any other behaviour's Update, so that with
// shouldStopTouches the game really sees no input in a frame the overlay is open. A trigger held over many
// frames (four fingers kept down) toggles once. The tap ring keeps the real times of the last taps; resetting
// it fills it with the lowest float so no old slot counts as recent. In a release build the component
// disables and destroys itself when created.

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Event.h"
#include "engine/math/Vector2.h"
#include "foundation/singleton/SingletonComponent.h"

class CustomGUI : public SingletonComponent<CustomGUI> {
public:
    // The overlay's drawing code: subscribers draw while the overlay is open.
    static engine::EventSource<> OnDebugGUI() { return onDebugGUI; }
    // Whether the overlay is open.
    static inline bool needShowDebugGui = false;
    // Whether a trigger is being held (so holding it toggles only once).
    static inline bool needShowDebugSwitch = false;
    // Cached: the program runs on Android or iPhone (touch gestures instead of the mouse).
    static inline std::optional<bool> isDevicePlatform;

    // While the overlay is open, swallow the frame's input so the game does not see it.
    bool shouldStopTouches = false;
    std::int32_t clicksCount = 5;
    float secondsForClicks = 2.0f;
    // The tap rectangle in fractions of the screen's width and height, origin bottom left, edges included.
    engine::Vector2 clicksRectMinRelativePosition;
    engine::Vector2 clicksRectMaxRelativePosition;
    // The real times of the last taps (a ring of clicksCount slots) and the next slot.
    std::vector<float> clickTimes;
    std::int32_t clickTimesIndex = 0;

    void Awake() override;
    // Reads the gesture before any behaviour's Update (and swallows the frame's input when asked).
    void EarlyUpdate() override;
    void OnGUI() override;

    // Every slot back to the lowest finite float.
    void ResetClickTimes();
    // Whether the last clicksCount taps all fell within the last secondsForClicks seconds. A ring of fewer
    // than one slot is never a trigger.
    bool IsMultipleTapTriggered() const;

    // Back to no overlay, no held trigger, no subscribers and an unknown platform. Run when a runtime starts
    // and ends, so every run starts as a fresh launch.
    static void ResetStatics();

private:
    static inline engine::Event<> onDebugGUI;

    static bool IsDevicePlatform();
    void RecordTap();
    bool InTapRectangle(engine::Vector2 position) const;
};
