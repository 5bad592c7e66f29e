#pragma once
// The JSON form of a gradient, for data assets and saved presets:
//
//   {"mode": "Blend", "colorKeys": [{"color": {"r":1,"g":0,"b":0,"a":1}, "time": 0}, ...],
//    "alphaKeys": [{"alpha": 1, "time": 0}, ...]}
//
// Reading is strict: a missing or mistyped member throws FormatException naming it. Keys are sorted and
// capped as Gradient::SetKeys does.

#include <nlohmann/json.hpp>

#include "engine/render/Gradient.h"

namespace engine {

nlohmann::json GradientToJson(const Gradient& gradient);
Gradient GradientFromJson(const nlohmann::json& json);

}  // namespace engine
