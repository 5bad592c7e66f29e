/*
 * Builds a Rect's text form, passing each of its four fields through the same two-decimal
 * formatter.
 */
#include "engine/math/Rect.h"

#include "engine/math/MathSupport.h"

namespace engine {

std::string Rect::ToString() const {
    auto f = [](float v) { return mathsupport::FormatNumber(v, "", 2); };
    return "(x:" + f(x) + ", y:" + f(y) + ", width:" + f(width) + ", height:" + f(height) + ")";
}

}  // namespace engine
