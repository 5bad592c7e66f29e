/*
 * Draws a column of buttons on each OnGUI call and passes the kind of a pressed one to
 * VxVibrationManager, which applies the usual switches and presets.
 */
#include "services/vibration/TestVibration.h"

#include <array>
#include <string>

#include "engine/gui/Gui.h"
#include "engine/input/Screen.h"
#include "services/vibration/VxVibrationManager.h"

void TestVibration::OnGUI() {
    // None is left out because it plays nothing. The count must match the list: a larger one would
    // add None entries at the end.
    static constexpr std::array<VibrationType, 14> kinds = {
        VibrationType::Standard,
        VibrationType::Alert,
        VibrationType::Peek,
        VibrationType::Pop,
        VibrationType::Cancel,
        VibrationType::TryAgain,
        VibrationType::Failed,
        VibrationType::NotificationSuccess,
        VibrationType::NotificationWarning,
        VibrationType::NotificationError,
        VibrationType::ImpactLight,
        VibrationType::ImpactMedium,
        VibrationType::ImpactHeavy,
        VibrationType::Selection,
    };
    const auto width = static_cast<float>(engine::Screen::Width());
    const auto height = static_cast<float>(engine::Screen::Height());
    const int fontSize = static_cast<int>(height * 0.035f);
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        // On a screen 1000 high, buttons are 50 tall and start every 60 from 30, so the last one
        // spans 810 to 860.
        engine::Rect rect(width * 0.1f, height * (0.03f + static_cast<float>(i) * 0.06f), width * 0.8f,
                          height * 0.05f);
        if (engine::Gui::Button(rect, "- " + std::string(VibrationTypeName(kinds[i])), fontSize)) {
            VxVibrationManager::PlayVibration(kinds[i]);
        }
    }
}
