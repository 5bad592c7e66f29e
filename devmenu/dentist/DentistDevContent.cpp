/*
 * Builds the level menu's controls and passes what they report to class-wide events. The
 * constructor lays out tumblers, inputs, colours, a slider and a dropdown, each with a handler
 * from RaiseOn; using a control raises one member of the shared Events record, and the static
 * functions hand out the matching sources. Because that record belongs to the class and not to an
 * instance, a host can subscribe before it creates the content. Start values for colours, facial
 * hair and blinking come from the settings record, which is only read here.
 */
#include "devmenu/dentist/DentistDevContent.h"

#include <string>

#include "engine/base/Format.h"
#include "engine/core/RuntimeResets.h"

namespace Dev {

namespace {

using engine::Color;

struct Events {
    engine::Event<bool> enabledGui, cross, moustache, beard, activated;
    engine::Event<float> verticalK, horizontalK, blinkFrequency;
    engine::Event<Color> skin, lips, gums, innerMouth, hair, dirt, insert, removeTooth, blink;
    engine::Event<int> level;

    // Groups the events by value type, because each loop needs pointers of one type; a new event
    // must be added to its list here or its listeners survive the reset.
    void Clear() {
        for (auto* e : {&enabledGui, &cross, &moustache, &beard, &activated}) e->Clear();
        for (auto* e : {&verticalK, &horizontalK, &blinkFrequency}) e->Clear();
        for (auto* e : {&skin, &lips, &gums, &innerMouth, &hair, &dirt, &insert, &removeTooth, &blink})
            e->Clear();
        level.Clear();
    }
};

Events& All() {
    // Both statics are set up on the first call, so the reset hook is registered before the first
    // listener can be added.
    static Events events;
    // A new runtime starts with nobody listening.
    static engine::RuntimeResetHook reset("DentistDevContent events", [] { events.Clear(); });
    return events;
}

// An unset colour starts the picker at white; this is only a start value, as nothing is written
// back to the settings.
Color Or(const std::optional<Color>& value) {
    return value.value_or(Color::White());
}

// The handler keeps a pointer to the member and looks up the record when it fires, so one template
// serves bool, float, colour and int events.
template <class T>
DevMenu::ValueHandler<T> RaiseOn(engine::Event<T> Events::*event) {
    return [event](T value) { (All().*event).Raise(value); };
}

}  // namespace

DentistDevContent::DentistDevContent(const CheatSettings& settings,
                                     const std::vector<std::shared_ptr<Molaris::Leveling::LevelData>>& levels,
                                     bool showMoustache, bool showBeard) {
    std::vector<std::string> levelNames;
    levelNames.reserve(levels.size());
    // The label counts from 1 while listeners work with an index from 0: the entry LEVEL 3 stands
    // for index 2.
    for (std::size_t i = 0; i < levels.size(); ++i) levelNames.push_back(engine::Format("LEVEL {0}", i + 1));

    AddTumblerWidget("Показывать Интерфейс", true, RaiseOn(&Events::enabledGui));
    AddTumblerWidget("Enable touch cross", false, RaiseOn(&Events::cross));
    AddSeparator("Настройки инструмента");
    AddInputFloatWidget("Вертикальная скорость (0.2)", RaiseOn(&Events::verticalK));
    AddInputFloatWidget("Горизонтальная скорость (4)", RaiseOn(&Events::horizontalK));
    AddSeparator("Цвета лица.");
    AddColorWidget("Кожа", Or(settings.skin), RaiseOn(&Events::skin));
    AddColorWidget("Губы", Or(settings.lips), RaiseOn(&Events::lips));
    AddColorWidget("Десны", Or(settings.gums), RaiseOn(&Events::gums));
    AddColorWidget("Внутри рта", Or(settings.innerMouth), RaiseOn(&Events::innerMouth));
    AddSeparator("Растительность на лице.");
    // A choice made earlier in the run wins over the state the host read from the scene; false is
    // a choice too, since only an unset optional falls back.
    AddTumblerWidget("Показывать усы", settings.showMoustache.value_or(showMoustache),
                     RaiseOn(&Events::moustache));
    AddTumblerWidget("Показывать бороду", settings.showBeard.value_or(showBeard), RaiseOn(&Events::beard));
    AddColorWidget("Цвет волос", Or(settings.hair), RaiseOn(&Events::hair));
    AddSeparator("Зубы");
    AddColorWidget("Цвет налета", Or(settings.dirt), RaiseOn(&Events::dirt));
    AddColorWidget("Цвет вставки", Or(settings.insert), RaiseOn(&Events::insert));
    AddColorWidget("Цвет вырывания", Or(settings.deadTooth), RaiseOn(&Events::removeTooth));
    AddSeparator("Мигание при отпиле");
    AddColorWidget("Цвет мигания", Or(settings.blink), RaiseOn(&Events::blink));
    // Starts at 4 if the run has no stored frequency, on a scale from 0 to 20.
    AddSlider("Частота", settings.blinkFrequency.value_or(DefaultBlinkFrequency), 0.0f, MaxBlinkFrequency,
              RaiseOn(&Events::blinkFrequency));
    AddSeparator("Выбор уровня");
    AddDropdownWidget("Уровень:", std::move(levelNames), RaiseOn(&Events::level), 0);
}

void DentistDevContent::DevCanvas_OnDevContentEnable(bool isShowing) {
    All().activated.Raise(isShowing);
}

engine::EventSource<bool> DentistDevContent::OnChangeEnabledGUI() {
    return All().enabledGui.Source();
}
engine::EventSource<bool> DentistDevContent::OnCrossActivated() {
    return All().cross.Source();
}
engine::EventSource<float> DentistDevContent::OnChangeToolVerticalK() {
    return All().verticalK.Source();
}
engine::EventSource<float> DentistDevContent::OnChangeToolHorizontalK() {
    return All().horizontalK.Source();
}
engine::EventSource<Color> DentistDevContent::OnSkinColorChaned() {
    return All().skin.Source();
}
engine::EventSource<Color> DentistDevContent::OnLipsColorChanged() {
    return All().lips.Source();
}
engine::EventSource<Color> DentistDevContent::OnGumsColorChanged() {
    return All().gums.Source();
}
engine::EventSource<Color> DentistDevContent::OnInnerMouthColorChanged() {
    return All().innerMouth.Source();
}
engine::EventSource<bool> DentistDevContent::OnMoustacheVisibilityChanged() {
    return All().moustache.Source();
}
engine::EventSource<bool> DentistDevContent::OnBeardVisibilityChanged() {
    return All().beard.Source();
}
engine::EventSource<Color> DentistDevContent::OnHairColorChanged() {
    return All().hair.Source();
}
engine::EventSource<Color> DentistDevContent::OnDirtColorChanged() {
    return All().dirt.Source();
}
engine::EventSource<Color> DentistDevContent::OnInsertToothColorChanged() {
    return All().insert.Source();
}
// Counterpart of the deadTooth setting: the level host stores this colour there.
engine::EventSource<Color> DentistDevContent::OnRemoveToothColorChanged() {
    return All().removeTooth.Source();
}
engine::EventSource<Color> DentistDevContent::OnBlinkColorChanged() {
    return All().blink.Source();
}
engine::EventSource<float> DentistDevContent::OnBlinkChanged() {
    return All().blinkFrequency.Source();
}
engine::EventSource<int> DentistDevContent::OnLevelSelected() {
    return All().level.Source();
}
engine::EventSource<bool> DentistDevContent::OnDevContentActivated() {
    return All().activated.Source();
}

}  // namespace Dev
