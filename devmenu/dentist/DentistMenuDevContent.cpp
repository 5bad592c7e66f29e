/*
 * Offers a background colour picker and a reset button and reports both through class-wide events,
 * which a host can subscribe to before the content exists. The content stores nothing itself:
 * saving and repainting are left to the listeners.
 */
#include "devmenu/dentist/DentistMenuDevContent.h"

#include "engine/core/RuntimeResets.h"

namespace Dev {

namespace {

struct Events {
    engine::Event<bool> activated;
    engine::Event<engine::Color> backColor;
    engine::Event<> reset;
};

Events& All() {
    static Events events;
    // Registered once, on the first call to All, so that listeners from one runtime are dropped
    // before the next.
    static engine::RuntimeResetHook reset("DentistMenuDevContent events", [] {
        events.activated.Clear();
        events.backColor.Clear();
        events.reset.Clear();
    });
    return events;
}

}  // namespace

DentistMenuDevContent::DentistMenuDevContent(const CheatSettings& settings) {
    AddSeparator("Настройки цветов:");
    // The picker starts at white when the settings hold no background.
    AddColorWidget("Фон", settings.background.value_or(engine::Color::White()),
                   [](engine::Color c) { All().backColor.Raise(c); });
    AddButtonWidget("Сбросить цвета", "", [] { All().reset.Raise(); });
}

void DentistMenuDevContent::DevCanvas_OnDevContentEnable(bool isShowing) {
    All().activated.Raise(isShowing);
}

engine::EventSource<bool> DentistMenuDevContent::OnDevContentActivated() {
    return All().activated.Source();
}

engine::EventSource<engine::Color> DentistMenuDevContent::OnBackColorChanged() {
    return All().backColor.Source();
}

engine::EventSource<> DentistMenuDevContent::OnResetToDefaultColors() {
    return All().reset.Source();
}

}  // namespace Dev
