/*
 * Turns touches or mouse clicks into a toggle for a debug overlay and raises the drawing event
 * while it is open. Each early update records a new tap in a ring of times, then combines the
 * direct gesture with the tap series into one trigger. Only the change from no trigger to trigger
 * flips the overlay. The open and held flags are static, whereas the ring belongs to the instance.
 */
#include "foundation/debug/CustomGUI.h"

#include <algorithm>
#include <limits>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/RuntimeResets.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "foundation/debug/CustomDebug.h"

namespace {
constexpr float kLongAgo = std::numeric_limits<float>::lowest();

// Statics outlive a single run, so this hook is what clears them between runs.
const engine::RuntimeResetHook resetStatics("CustomGUI", [] { CustomGUI::ResetStatics(); });
}  // namespace

void CustomGUI::Awake() {
    SingletonComponent<CustomGUI>::Awake();
    if (CustomDebug::Enable()) {
        ResetClickTimes();
    } else {
        SetEnabled(false);
        engine::Destroy(this);
    }
}

void CustomGUI::ResetClickTimes() {
    // A negative count must become 0 before the cast, or it would turn into an enormous size.
    clickTimes.assign(static_cast<std::size_t>(std::max(clicksCount, 0)), kLongAgo);
    clickTimesIndex = 0;
}

bool CustomGUI::IsDevicePlatform() {
    if (!isDevicePlatform) {
        const engine::RuntimePlatform platform = engine::Application::Platform();
        isDevicePlatform =
            platform == engine::RuntimePlatform::Android || platform == engine::RuntimePlatform::IPhonePlayer;
    }
    return *isDevicePlatform;
}

bool CustomGUI::InTapRectangle(engine::Vector2 position) const {
    const float width = static_cast<float>(engine::Screen::Width());
    const float height = static_cast<float>(engine::Screen::Height());
    return position.x >= clicksRectMinRelativePosition.x * width &&
           position.x <= clicksRectMaxRelativePosition.x * width &&
           position.y >= clicksRectMinRelativePosition.y * height &&
           position.y <= clicksRectMaxRelativePosition.y * height;
}

void CustomGUI::RecordTap() {
    // The count may be set after creation (by the scene's set-up): the ring follows it.
    if (clickTimes.size() != static_cast<std::size_t>(std::max(clicksCount, 0))) ResetClickTimes();
    std::optional<engine::Vector2> tap;
    if (IsDevicePlatform()) {
        if (engine::Input::TouchCount() > 0) {
            const engine::Touch first = engine::Input::GetTouch(0);
            // Only the frame in which the finger lands counts, so a resting finger fills one slot.
            if (first.phase == engine::TouchPhase::Began) tap = first.position;
        }
    } else if (engine::Input::GetMouseButtonDown(0)) {
        const engine::Vector3 mouse = engine::Input::MousePosition();
        tap = engine::Vector2(mouse.x, mouse.y);
    }
    // A tap outside the rectangle leaves the ring as it was and does not break the series. The
    // empty check also protects the modulo below from a zero divisor.
    if (!tap || clickTimes.empty() || !InTapRectangle(*tap)) return;
    clickTimes[static_cast<std::size_t>(clickTimesIndex)] = engine::Time::RealtimeSinceStartup();
    clickTimesIndex = (clickTimesIndex + 1) % static_cast<std::int32_t>(clickTimes.size());
}

bool CustomGUI::IsMultipleTapTriggered() const {
    if (clicksCount < 1 || clickTimes.empty()) return false;
    // With 5 clicks in 2 seconds, taps at 10.0, 10.4, 10.8, 11.2 and 11.6 trigger at 11.6, since
    // all are at or after 9.6.
    const float since = engine::Time::RealtimeSinceStartup() - secondsForClicks;
    return std::all_of(clickTimes.begin(), clickTimes.end(), [since](float t) { return t >= since; });
}

void CustomGUI::EarlyUpdate() {
    // Recorded before the trigger is evaluated, so the completing tap counts in its own frame.
    RecordTap();
    const bool gesture =
        IsDevicePlatform() ? engine::Input::TouchCount() == 4 : engine::Input::GetMouseButtonDown(1);
    const bool trigger = gesture || IsMultipleTapTriggered();
    if (!trigger) {
        needShowDebugSwitch = false;
    } else if (!needShowDebugSwitch) {
        needShowDebugSwitch = true;
        needShowDebugGui = !needShowDebugGui;
        // Without this the old taps would remain a trigger until they aged out, and a new gesture
        // in that time would not toggle.
        ResetClickTimes();
    }
    // Comes last because the gesture has to be read before the input is wiped.
    if (needShowDebugGui && shouldStopTouches) engine::Input::ResetInputAxes();
}

void CustomGUI::OnGUI() {
    if (needShowDebugGui) onDebugGUI.Raise();
}

void CustomGUI::ResetStatics() {
    onDebugGUI.Clear();
    needShowDebugGui = false;
    needShowDebugSwitch = false;
    isDevicePlatform.reset();
}
