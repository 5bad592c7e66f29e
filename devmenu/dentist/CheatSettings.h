#pragma once
// The values a host hands to the dentist contents so that their controls start where the user left them.
// Only the menu background colour outlives the run: Save keeps it in the preferences store as eight
// upper-case hex digits RRGGBBAA, Load reads it back ("#" put in front, as an HTML colour), and
// ResetColorsAndSave forgets it. A stored text that does not parse leaves the record as it was.

#include <optional>
#include <string_view>

#include "engine/math/Color.h"

namespace Dev {

class CheatSettings {
public:
    void Save() const;
    void Load();
    void ResetColorsAndSave();

    bool showInterface = false;
    bool enableTouchCross = false;
    std::optional<float> verticalSpeed;
    std::optional<float> horizontalSpeed;
    std::optional<engine::Color> skin;
    std::optional<engine::Color> lips;
    std::optional<engine::Color> gums;
    std::optional<engine::Color> innerMouth;
    std::optional<bool> showMoustache;
    std::optional<bool> showBeard;
    std::optional<engine::Color> hair;
    std::optional<engine::Color> dirt;
    std::optional<engine::Color> insert;
    std::optional<engine::Color> deadTooth;
    std::optional<engine::Color> blink;
    std::optional<float> blinkFrequency;
    std::optional<engine::Color> background;
    engine::Color backgroundDefault{0, 0, 0, 0};

private:
    static constexpr std::string_view BackgroundColorKey = "cheat_background";
    // Reserved for the header colours; nothing stores them yet.
    static constexpr std::string_view HeaderMainColorKey = "cheat_header_main";
    static constexpr std::string_view FrameColorKey = "cheat_header_frame";
};

}  // namespace Dev
