// Text and error helpers shared by the math value types.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace engine::mathsupport {

// One number as the value types print it: format "" uses defaultDecimals fixed decimals,
// "F<n>" / "f<n>" n decimals ("F" alone 2), "G" / "R" the shortest text that reads back.
// Always invariant ('.' decimal point). Throws FormatException for any other format.
std::string FormatNumber(float value, std::string_view format, int defaultDecimals);

// "(a, b, c)" from the given numbers in the given format.
std::string FormatTuple(std::initializer_list<float> values, std::string_view format, int defaultDecimals);

[[noreturn]] void ThrowIndexOutOfRange(const char* message);

}  // namespace engine::mathsupport
