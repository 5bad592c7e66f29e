#pragma once
// A slider with its label, its two bounds and its current value written "0.0" in the current culture. The
// value is set before the handler is attached, so building the menu reports nothing.

#include <string>

#include "devmenu/Widgets.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace DevMenu {

class UISliderWidget final : public engine::Behaviour {
public:
    static constexpr const char* kValueFormat = "0.0";

    void Init(const std::string& label, float value, float min, float max, ValueHandler<float> setValue);

    engine::Ref<engine::Slider> slider;
    engine::Ref<engine::Text> labelText;
    engine::Ref<engine::Text> minValue;
    engine::Ref<engine::Text> maxValue;
    engine::Ref<engine::Text> sliderValue;
};

}  // namespace DevMenu
