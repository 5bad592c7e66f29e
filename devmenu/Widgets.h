#pragma once
// The descriptors a developer content lists: what kind of control the menu shows, with which label, which
// initial values and which handler to call when the user changes it. They hold nothing once the menu has made
// its views; the menu tells the kinds apart with "is a" (the numeric inputs are input widgets).

#include <functional>
#include <string>
#include <vector>

#include "engine/math/Color.h"

namespace DevMenu {

using Handler = std::function<void()>;
template <class T>
using ValueHandler = std::function<void(T)>;

class Widget {
public:
    explicit Widget(std::string label) : Label(std::move(label)) {}
    virtual ~Widget() = default;

    std::string Label;
};

class ButtonWidget : public Widget {
public:
    ButtonWidget(std::string label, std::string text, Handler onClick)
        : Widget(std::move(label)), Text(std::move(text)), OnClick(std::move(onClick)) {}

    std::string Text;
    Handler OnClick;
};

class ColorWidget : public Widget {
public:
    ColorWidget(std::string label, engine::Color currentColor, ValueHandler<engine::Color> onChange)
        : Widget(std::move(label)), CurrentColor(currentColor), OnChange(std::move(onChange)) {}

    engine::Color CurrentColor;
    ValueHandler<engine::Color> OnChange;
};

class ColorSchemeWidget : public Widget {
public:
    static constexpr const char* kLabel = "Color schemes";

    explicit ColorSchemeWidget(ValueHandler<engine::Color> onChange)
        : Widget(kLabel), onChange(std::move(onChange)) {}

    const ValueHandler<engine::Color>& OnChange() const { return onChange; }

private:
    ValueHandler<engine::Color> onChange;
};

class DropdownWidget : public Widget {
public:
    DropdownWidget(std::string label, std::vector<std::string> options, ValueHandler<int> onChange,
                   int selected)
        : Widget(std::move(label)), options(std::move(options)), onChange(std::move(onChange)) {
        selectedIndex = selected;
    }

    int SelectedIndex() const { return selectedIndex; }
    const std::vector<std::string>& Options() const { return options; }
    const ValueHandler<int>& OnChange() const { return onChange; }

private:
    int selectedIndex = -1;
    std::vector<std::string> options;
    ValueHandler<int> onChange;
};

// A text field with a set button. Without a handler the text goes to DefaultChangeValue, which the numeric
// kinds override to parse it.
class InputWidget : public Widget {
public:
    InputWidget(std::string label, ValueHandler<const std::string&> setValue);
    // The default handler is bound to this object: a descriptor is not copied.
    InputWidget(const InputWidget&) = delete;
    InputWidget& operator=(const InputWidget&) = delete;

    virtual void DefaultChangeValue(const std::string& s) { (void)s; }

    ValueHandler<const std::string&> SetValue;
};

class InputIntWidget : public InputWidget {
public:
    InputIntWidget(std::string label, ValueHandler<int> setValue)
        : InputWidget(std::move(label), nullptr), IntSetValue(std::move(setValue)) {}

    // Whole numbers that fit 32 bits; anything else calls nothing.
    void DefaultChangeValue(const std::string& s) override;

    ValueHandler<int> IntSetValue;
    int value = 0;
};

class InputFloatWidget : public InputWidget {
public:
    InputFloatWidget(std::string label, ValueHandler<float> setValue)
        : InputWidget(std::move(label), nullptr), FloatSetValue(std::move(setValue)) {}

    // Numbers in the current culture's format. Text that reads as NaN or an infinity (an overflow included)
    // is refused as well: the values feed tuning that cannot take them.
    void DefaultChangeValue(const std::string& s) override;

    ValueHandler<float> FloatSetValue;
    float value = 0.0f;
};

class RadioButtonsWidget : public Widget {
public:
    RadioButtonsWidget(std::string label, std::vector<std::string> options, ValueHandler<int> onChange,
                       int selected)
        : Widget(std::move(label)),
          options(std::move(options)),
          onChange(std::move(onChange)),
          selectedIndex(selected) {}

    const std::vector<std::string>& Options() const { return options; }
    const ValueHandler<int>& OnChange() const { return onChange; }
    int SelectedIndex() const { return selectedIndex; }

private:
    std::vector<std::string> options;
    ValueHandler<int> onChange;
    int selectedIndex;
};

class SeparatorWidget : public Widget {
public:
    using Widget::Widget;
};

class SliderWidget : public Widget {
public:
    SliderWidget(std::string label, float value, float minValue, float maxValue, ValueHandler<float> onChange)
        : Widget(std::move(label)),
          Value(value),
          MinValue(minValue),
          MaxValue(maxValue),
          OnChange(std::move(onChange)) {}

    float Value;
    float MinValue;
    float MaxValue;
    ValueHandler<float> OnChange;
};

class StaticCameraPresetWidget : public Widget {
public:
    StaticCameraPresetWidget() : Widget("") {}
};

class SwitchWidget : public Widget {
public:
    SwitchWidget(std::string label, std::vector<std::string> items, int currentIndex,
                 ValueHandler<const std::string&> onChange)
        : Widget(std::move(label)),
          Items(std::move(items)),
          CurrentIndex(currentIndex),
          OnChange(std::move(onChange)) {}

    std::vector<std::string> Items;
    int CurrentIndex;
    ValueHandler<const std::string&> OnChange;
};

class TumblerWidget : public Widget {
public:
    TumblerWidget(std::string label, bool isOn, ValueHandler<bool> onChange)
        : Widget(std::move(label)), IsOn(isOn), OnChange(std::move(onChange)) {}

    bool IsOn;
    ValueHandler<bool> OnChange;
};

}  // namespace DevMenu
