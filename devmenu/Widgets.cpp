/*
 * Gives input descriptors a handler in every case: the caller's own, or a fallback that the
 * numeric kinds override to parse text and forward the number.
 */
#include "devmenu/Widgets.h"

#include <cmath>
#include <cstdint>

#include "engine/base/Parse.h"

namespace DevMenu {

InputWidget::InputWidget(std::string label, ValueHandler<const std::string&> setValue)
    : Widget(std::move(label)) {
    if (setValue) {
        SetValue = std::move(setValue);
    } else {
        // Virtual dispatch at call time, so a subclass's override receives the text.
        SetValue = [this](const std::string& s) { DefaultChangeValue(s); };
    }
}

// "12" stores 12 and calls the handler; "abc" resets value to 0 and calls nothing.
void InputIntWidget::DefaultChangeValue(const std::string& s) {
    std::int32_t parsed = 0;
    const bool ok = engine::TryParseInt32(s, parsed);
    value = ok ? parsed : 0;
    if (ok && IntSetValue) IntSetValue(value);
}

void InputFloatWidget::DefaultChangeValue(const std::string& s) {
    float parsed = 0.0f;
    // The parse alone may accept NaN or infinity, hence the second test.
    const bool ok = engine::TryParseFloat(s, parsed) && std::isfinite(parsed);
    value = ok ? parsed : 0.0f;
    if (ok && FloatSetValue) FloatSetValue(value);
}

}  // namespace DevMenu
