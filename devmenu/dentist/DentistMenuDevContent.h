#pragma once
// The developer content of the main menu: the background colour and a reset of the colours, reported through
// class-wide events of this class for the host to apply.

#include "devmenu/BaseDevContent.h"
#include "devmenu/dentist/CheatSettings.h"
#include "engine/core/Event.h"
#include "engine/math/Color.h"

namespace Dev {

class DentistMenuDevContent : public DevMenu::BaseDevContent {
public:
    explicit DentistMenuDevContent(const CheatSettings& settings);

    static engine::EventSource<bool> OnDevContentActivated();
    static engine::EventSource<engine::Color> OnBackColorChanged();
    static engine::EventSource<> OnResetToDefaultColors();

    void DevCanvas_OnDevContentEnable(bool isShowing) override;
};

}  // namespace Dev
