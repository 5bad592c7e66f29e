/*
 * Turns date-times, animation curves and curve keys into JSON objects and back, with the C++ value
 * travelling inside a std::any. Writing unwraps the value through Held, which insists on the exact
 * type. Reading fetches members through Member or FloatMember, so missing or ill-typed ones fail
 * with engine exceptions before a value is returned. The curve converter passes its keys straight
 * to the key converter. RegisterDefaults enters the converters in the shared table and has to run
 * before that table is asked for them.
 */
#include "foundation/serialization/JSONCustomConverter.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

#include "engine/animation/AnimationCurve.h"
#include "engine/animation/Keyframe.h"
#include "engine/base/Culture.h"
#include "engine/base/DateTime.h"
#include "engine/base/Exceptions.h"
#include "foundation/serialization/JsonConvert.h"

namespace Serialization {

namespace {

// Whole seconds in UTC. Written and read with the invariant culture: the ':' of a custom pattern is the
// culture's time separator, and a device culture with another one would write text nobody can read back.
constexpr std::string_view kIsoFormat = "yyyy-MM-ddTHH:mm:ssZ";

template <class T>
const T& Held(const std::any& obj, std::string_view converter) {
    // The pointer form of any_cast gives null on a mismatch instead of throwing std::bad_any_cast,
    // so callers see an engine exception. The reference returned points into obj and is valid only
    // as long as obj keeps its value.
    const T* value = std::any_cast<T>(&obj);
    if (value == nullptr) {
        throw engine::InvalidCastException(std::string(converter) +
                                           ": the value is not of the converter's type");
    }
    return *value;
}

}  // namespace

void JSONCustomConverter::RegisterDefaults() {
    // A function-local static is initialised once even if threads arrive together. If a
    // registration throws, the static stays uninitialised and the next call tries again.
    static const bool once = [] {
        Register<engine::DateTime>(std::make_shared<JSONDateTimeConverter>(), "DateTime");
        Register<engine::AnimationCurve>(std::make_shared<JSONAnimationCurveConverter>(), "AnimationCurve");
        Register<engine::Keyframe>(std::make_shared<JSONKeyFrameConverter>(), "Keyframe");
        return true;
    }();
    (void)once;
}

const JSONCustomConverter::Json& JSONCustomConverter::Member(const Json& obj, std::string_view name) {
    if (obj.is_object()) {
        const auto it = obj.find(name);
        // The reference points into obj, with no copy made, so obj must outlive its use.
        if (it != obj.end()) return *it;
    }
    throw engine::KeyNotFoundException("The given key '" + std::string(name) +
                                       "' was not present in the dictionary.");
}

float JSONCustomConverter::FloatMember(const Json& obj, std::string_view name) {
    const Json& member = Member(obj, name);
    if (!member.is_number()) {
        throw engine::FormatException("The member '" + std::string(name) + "' is not a number.");
    }
    const double value = member.get<double>();
    // The range is tested while the number is still a double, because converting one beyond a
    // float's range is undefined. 1e39 is refused here, while 0.1 passes and is rounded to the
    // nearest float.
    if (!std::isfinite(value) || value > std::numeric_limits<float>::max() ||
        value < std::numeric_limits<float>::lowest()) {
        throw engine::FormatException("The member '" + std::string(name) + "' is out of range for a float.");
    }
    return static_cast<float>(value);
}

// ---- date-time ----

bool JSONDateTimeConverter::IsCanBeDeserialized(std::string_view typeName) const {
    return typeName == "DateTime";
}

bool JSONDateTimeConverter::IsCanBeDeserialized(std::type_index type) const {
    return type == typeid(engine::DateTime);
}

JSONCustomConverter::Json JSONDateTimeConverter::Serialize(const std::any& obj) const {
    const auto& value = Held<engine::DateTime>(obj, "JSONDateTimeConverter");
    Json out = Json::object();
    out["__type"] = "DateTime";
    // The pattern ends in Z, so the value is moved to UTC before formatting: 14:30:05 at two hours
    // ahead of UTC is written as 12:30:05Z.
    out["iso"] = value.ToUniversalTime().ToString(kIsoFormat, engine::CultureInfo::Invariant());
    return out;
}

// The "__type" tag is not examined, since the caller has already chosen this converter; an object
// with only "iso" reads equally well.
std::any JSONDateTimeConverter::Deserialize(const Json& obj) const {
    const Json& iso = Member(obj, "iso");
    if (!iso.is_string()) throw engine::FormatException("The member 'iso' is not a date-time text.");
    return engine::DateTime::Parse(iso.get_ref<const std::string&>(), engine::CultureInfo::Invariant());
}

// ---- curve ----

bool JSONAnimationCurveConverter::IsCanBeDeserialized(std::string_view typeName) const {
    return typeName == "AnimationCurve";
}

bool JSONAnimationCurveConverter::IsCanBeDeserialized(std::type_index type) const {
    return type == typeid(engine::AnimationCurve);
}

JSONCustomConverter::Json JSONAnimationCurveConverter::Serialize(const std::any& obj) const {
    const auto& curve = Held<engine::AnimationCurve>(obj, "JSONAnimationCurveConverter");
    const JSONKeyFrameConverter keys;
    Json list = Json::array();
    // The key converter is used directly, not looked up in the table, so replacing the registered
    // Keyframe converter does not change how a curve's keys are written. Deserialize does the
    // same, which keeps both directions matched.
    for (const engine::Keyframe& key : curve.Keys()) list.push_back(keys.Serialize(std::any(key)));
    Json out = Json::object();
    out["__type"] = "AnimationCurve";
    out["keys"] = std::move(list);
    return out;
}

std::any JSONAnimationCurveConverter::Deserialize(const Json& obj) const {
    const Json& list = Member(obj, "keys");
    if (!list.is_array()) throw engine::FormatException("The member 'keys' is not an array.");
    const JSONKeyFrameConverter keys;
    engine::AnimationCurve curve;
    // One bad key throws and abandons the whole curve, so no partly filled curve is returned. An
    // empty array gives a curve to which no key was added.
    for (const Json& element : list) curve.AddKey(std::any_cast<engine::Keyframe>(keys.Deserialize(element)));
    return curve;
}

// ---- curve key ----

bool JSONKeyFrameConverter::IsCanBeDeserialized(std::string_view typeName) const {
    return typeName == "Keyframe";
}

bool JSONKeyFrameConverter::IsCanBeDeserialized(std::type_index type) const {
    return type == typeid(engine::Keyframe);
}

JSONCustomConverter::Json JSONKeyFrameConverter::Serialize(const std::any& obj) const {
    const auto& key = Held<engine::Keyframe>(obj, "JSONKeyFrameConverter");
    // Floats go through their shortest text, as JsonConvert writes them: 0.1f stays 0.1.
    const auto number = [](float value) { return JsonConvert::ShortestFloat(value); };
    // No "__type" is written, unlike for dates and curves, so a key read without its type being
    // asked for stays a plain JSON object.
    Json out = Json::object();
    out["inTangent"] = number(key.inTangent);
    out["outTangent"] = number(key.outTangent);
    out["inWeight"] = number(key.inWeight);
    out["outWeight"] = number(key.outWeight);
    out["weightedMode"] = static_cast<std::int16_t>(key.weightedMode);
    out["time"] = number(key.time);
    out["value"] = number(key.value);
    return out;
}

std::any JSONKeyFrameConverter::Deserialize(const Json& obj) const {
    engine::Keyframe key;
    key.inTangent = FloatMember(obj, "inTangent");
    key.outTangent = FloatMember(obj, "outTangent");
    key.inWeight = FloatMember(obj, "inWeight");
    key.outWeight = FloatMember(obj, "outWeight");
    const Json& mode = Member(obj, "weightedMode");
    // Rounded to the nearest integer (halves to even), as a number converted to a 16-bit integer is.
    const double modeValue = mode.is_number() ? std::nearbyint(mode.get<double>()) : std::nan("");
    // The test is negated so that NaN, for which both comparisons are false, is refused too; a
    // mode that is not a number arrives as NaN. It must come before the cast, which is undefined
    // outside the 16-bit range. For example, 1.6 becomes 2, while 40000 throws.
    if (!(modeValue >= std::numeric_limits<std::int16_t>::min() &&
          modeValue <= std::numeric_limits<std::int16_t>::max())) {
        throw engine::FormatException("The member 'weightedMode' is not a 16-bit integer.");
    }
    key.weightedMode = static_cast<engine::WeightedMode>(static_cast<std::int16_t>(modeValue));
    key.time = FloatMember(obj, "time");
    key.value = FloatMember(obj, "value");
    return key;
}

}  // namespace Serialization
