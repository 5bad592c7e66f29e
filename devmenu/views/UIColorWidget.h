#pragma once
// A colour picker with its label and an alpha slider. The picker announces a colour only when it changes;
// moving the alpha slider to another alpha re-announces the picker's colour with that alpha.

#include <string>

#include "devmenu/Widgets.h"
#include "devmenu/views/UISliderWidget.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/ui/ColorPicker.h"
#include "engine/ui/Text.h"

namespace DevMenu {

class UIColorWidget final : public engine::Behaviour {
public:
    static constexpr const char* kAlphaLabel = "Альфа канал";

    void Init(const std::string& labelText, engine::Color currentColor, ValueHandler<engine::Color> onChange);

    void SetLabel(const std::string& value) { label->SetText(value); }
    void SetCurrentColor(engine::Color value) { colorPicker->SetColor(value); }
    // One more listener of the picker, for this view's lifetime.
    void SetOnColorChanged(ValueHandler<engine::Color> handler);
    void OnChangeAlpha(float alpha);

    engine::Ref<engine::ColorPicker> colorPicker;
    engine::Ref<engine::Text> label;
    engine::Ref<UISliderWidget> alphaSlider;
};

}  // namespace DevMenu
