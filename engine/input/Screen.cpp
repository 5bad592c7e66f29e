/*
 * Keeps one process-wide screen size and dpi, which start at the defaults and go back to them on
 * Reset.
 */
#include "engine/input/Screen.h"

#include "engine/base/Exceptions.h"

namespace engine {

namespace {
struct ScreenState {
    int width = Screen::kDefaultWidth;
    int height = Screen::kDefaultHeight;
    float dpi = Screen::kDefaultDpi;
};
ScreenState& S() {
    static ScreenState state;
    return state;
}
}  // namespace

int Screen::Width() {
    return S().width;
}
int Screen::Height() {
    return S().height;
}
float Screen::Dpi() {
    return S().dpi;
}

void Screen::SetSize(int width, int height) {
    // Both are checked before either is stored, so a refused call changes nothing.
    if (width < 0) throw ArgumentOutOfRangeException("width");
    if (height < 0) throw ArgumentOutOfRangeException("height");
    S().width = width;
    S().height = height;
}

void Screen::SetDpi(float dpi) {
    // Written as a negation so that NaN is refused as well.
    if (!(dpi >= 0.0f)) throw ArgumentOutOfRangeException("dpi");
    S().dpi = dpi;
}

void Screen::Reset() {
    S() = ScreenState{};
}

}  // namespace engine
