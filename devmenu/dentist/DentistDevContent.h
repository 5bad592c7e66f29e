#pragma once
// The developer content of a level: the interface and touch-cross switches, the tool speeds, the patient's
// face, facial hair and teeth colours, the blink while cutting, and a jump to any level. Every control
// reports through a class-wide event of this class; the content changes nothing in the game itself, its host
// applies what it hears.

#include <memory>
#include <vector>

#include "devmenu/BaseDevContent.h"
#include "devmenu/dentist/CheatSettings.h"
#include "engine/core/Event.h"
#include "engine/math/Color.h"
#include "game/leveling/LevelData.h"

namespace Dev {

class DentistDevContent : public DevMenu::BaseDevContent {
public:
    static constexpr float DefaultBlinkFrequency = 4.0f;
    static constexpr float MaxBlinkFrequency = 20.0f;

    DentistDevContent(const CheatSettings& settings,
                      const std::vector<std::shared_ptr<Molaris::Leveling::LevelData>>& levels,
                      bool showMoustache, bool showBeard);

    static engine::EventSource<bool> OnChangeEnabledGUI();
    static engine::EventSource<bool> OnCrossActivated();
    static engine::EventSource<float> OnChangeToolVerticalK();
    static engine::EventSource<float> OnChangeToolHorizontalK();
    static engine::EventSource<engine::Color> OnSkinColorChaned();
    static engine::EventSource<engine::Color> OnLipsColorChanged();
    static engine::EventSource<engine::Color> OnGumsColorChanged();
    static engine::EventSource<engine::Color> OnInnerMouthColorChanged();
    static engine::EventSource<bool> OnMoustacheVisibilityChanged();
    static engine::EventSource<bool> OnBeardVisibilityChanged();
    static engine::EventSource<engine::Color> OnHairColorChanged();
    static engine::EventSource<engine::Color> OnDirtColorChanged();
    static engine::EventSource<engine::Color> OnInsertToothColorChanged();
    static engine::EventSource<engine::Color> OnRemoveToothColorChanged();
    static engine::EventSource<engine::Color> OnBlinkColorChanged();
    static engine::EventSource<float> OnBlinkChanged();
    static engine::EventSource<int> OnLevelSelected();
    static engine::EventSource<bool> OnDevContentActivated();

    void DevCanvas_OnDevContentEnable(bool isShowing) override;
};

}  // namespace Dev
