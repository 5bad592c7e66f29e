/*
 * Converts gradients to JSON and back. Reading goes through small checked accessors, so a wrong
 * shape surfaces as a FormatException that names the member. Both key lists are read completely
 * before a Gradient is built, so a bad key never yields a partly filled result.
 */
#include "engine/resources/GradientJson.h"

#include <string>

#include "engine/base/Exceptions.h"

namespace engine {

namespace {

// Checks before at() so that the caller gets a FormatException and not the library's own
// exception. The returned reference points into the given object and must not outlive it.
const nlohmann::json& Member(const nlohmann::json& object, const char* name) {
    if (!object.is_object() || !object.contains(name))
        throw FormatException(std::string("gradient: missing '") + name + "'");
    return object.at(name);
}

float Number(const nlohmann::json& object, const char* name) {
    const nlohmann::json& value = Member(object, name);
    // Integers pass as well, so a time written as 1 reads as 1.0.
    if (!value.is_number()) throw FormatException(std::string("gradient: '") + name + "' must be a number");
    return value.get<float>();
}

const nlohmann::json& Array(const nlohmann::json& object, const char* name) {
    const nlohmann::json& value = Member(object, name);
    if (!value.is_array()) throw FormatException(std::string("gradient: '") + name + "' must be an array");
    return value;
}

}  // namespace

nlohmann::json GradientToJson(const Gradient& gradient) {
    nlohmann::json colors = nlohmann::json::array();
    for (const GradientColorKey& key : gradient.ColorKeys()) {
        const Color& c = key.color;
        // The library turns a braced list into an object when every element is a pair starting
        // with a string, which is the case at each nesting level here.
        colors.push_back({{"color", {{"r", c.r}, {"g", c.g}, {"b", c.b}, {"a", c.a}}}, {"time", key.time}});
    }
    nlohmann::json alphas = nlohmann::json::array();
    for (const GradientAlphaKey& key : gradient.AlphaKeys())
        alphas.push_back({{"alpha", key.alpha}, {"time", key.time}});
    // Any mode other than Fixed is written as "Blend".
    return {{"mode", gradient.Mode() == GradientMode::Fixed ? "Fixed" : "Blend"},
            {"colorKeys", std::move(colors)},
            {"alphaKeys", std::move(alphas)}};
}

Gradient GradientFromJson(const nlohmann::json& json) {
    std::vector<GradientColorKey> colors;
    for (const nlohmann::json& key : Array(json, "colorKeys")) {
        const nlohmann::json& c = Member(key, "color");
        colors.emplace_back(Color(Number(c, "r"), Number(c, "g"), Number(c, "b"), Number(c, "a")),
                            Number(key, "time"));
    }
    std::vector<GradientAlphaKey> alphas;
    for (const nlohmann::json& key : Array(json, "alphaKeys"))
        alphas.emplace_back(Number(key, "alpha"), Number(key, "time"));
    Gradient gradient;
    gradient.SetKeys(std::move(colors), std::move(alphas));
    const nlohmann::json& mode = Member(json, "mode");
    // Comparing a non-string value with text is merely unequal, so a mode of 3 ends in the
    // exception below. "Blend" keeps the mode a new Gradient starts with.
    if (mode == "Fixed") {
        gradient.SetMode(GradientMode::Fixed);
    } else if (mode != "Blend") {
        throw FormatException("gradient: 'mode' must be \"Blend\" or \"Fixed\"");
    }
    return gradient;
}

}  // namespace engine
