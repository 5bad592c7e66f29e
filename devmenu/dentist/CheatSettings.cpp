/*
 * Moves the background colour between the settings record and the preferences store, under one key
 * that saving, loading and resetting share.
 */
#include "devmenu/dentist/CheatSettings.h"

#include <string>

#include "foundation/prefs/CustomPlayerPrefs.h"

namespace Dev {

void CheatSettings::Save() const {
    // With no colour chosen nothing is written, and an earlier stored value stays.
    if (!background) return;
    CustomPlayerPrefs::SetString(BackgroundColorKey, engine::ToHtmlStringRGBA(*background), false);
}

void CheatSettings::Load() {
    const std::optional<std::string> stored = CustomPlayerPrefs::GetString(BackgroundColorKey, std::nullopt);
    if (!stored || stored->empty()) return;
    // Parsed into a local first, so a failed parse cannot touch background.
    engine::Color parsed;
    if (engine::TryParseHtmlString("#" + *stored, parsed)) background = parsed;
}

void CheatSettings::ResetColorsAndSave() {
    background.reset();
    CustomPlayerPrefs::DeleteKey(BackgroundColorKey);
}

}  // namespace Dev
