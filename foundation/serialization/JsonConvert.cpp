/*
 * Reads JSON text into values whose type is known only at run time, and supplies error and float
 * helpers for writing and reading. DeserializeObject parses the text, then FromJson picks a reader
 * from the tables in engine::JsonConverters, which the converter functions here also change and
 * search. Those tables are filled by this file's static initialisation, so the standard converters
 * and named types need no explicit setup call. Parsing errors leave as engine exceptions, not as
 * the library's own.
 */
#include "foundation/serialization/JsonConvert.h"

#include <charconv>
#include <cstdlib>

#include "engine/animation/AnimationCurve.h"
#include "engine/animation/Keyframe.h"
#include "engine/base/DateTime.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "foundation/serialization/JSONCustomConverter.h"

namespace {

// The date-time, curve and key converters and the fundamental named types, in place before the first value
// is written or read (also by the data-asset path, which reads the same tables).
[[maybe_unused]] const bool kDefaultsRegistered = [] {
    Serialization::JSONCustomConverter::RegisterDefaults();
    JsonConvert::RegisterType<bool>();
    JsonConvert::RegisterType<std::int16_t>();
    JsonConvert::RegisterType<std::int32_t>();
    JsonConvert::RegisterType<std::int64_t>();
    JsonConvert::RegisterType<std::uint32_t>();
    JsonConvert::RegisterType<std::uint64_t>();
    JsonConvert::RegisterType<float>();
    JsonConvert::RegisterType<double>();
    JsonConvert::RegisterType<std::string>();
    // Json is named as well, because JSONSerializedValue reads text of unknown type as Json and
    // then stores it through SetValue, which refuses types without a name.
    JsonConvert::RegisterType<JsonConvert::Json>();
    JsonConvert::RegisterType<engine::DateTime>();
    JsonConvert::RegisterType<engine::AnimationCurve>();
    JsonConvert::RegisterType<engine::Keyframe>();
    JsonConvert::RegisterType<engine::Vector2>();
    JsonConvert::RegisterType<engine::Vector3>();
    return true;
}();

}  // namespace

void JsonConvert::AddConverter(std::type_index type, Converter converter) {
    engine::JsonConverters::Add(type, std::move(converter));
}

bool JsonConvert::RemoveConverter(std::type_index type) {
    return engine::JsonConverters::Remove(type);
}

std::shared_ptr<const JsonConvert::Converter> JsonConvert::FindConverter(std::type_index type) {
    return engine::JsonConverters::Find(type);
}

std::shared_ptr<const JsonConvert::Converter> JsonConvert::FindConverter(std::string_view typeName) {
    return engine::JsonConverters::Find(typeName);
}

std::any JsonConvert::DeserializeObject(std::string_view text, std::type_index type) {
    return FromJson(Parse(text), type);
}

std::any JsonConvert::FromJson(const Json& json, std::type_index type) {
    // A converter registered for the exact type wins over a named type's reader. Holding it by
    // shared_ptr keeps it alive until its read returns, even if it is removed from the table
    // meanwhile.
    if (const auto converter = FindConverter(type)) return converter->read(json);
    if (type == std::type_index(typeid(Json))) {
        if (json.is_object()) {
            const auto member = json.find("__type");
            if (member != json.end() && member->is_string()) {
                // Asking for Json can therefore return something else: an object tagged "DateTime"
                // yields an engine::DateTime inside the std::any, so callers must check the held
                // type. An object with an unregistered tag is returned as plain JSON.
                if (const auto converter = FindConverter(member->get_ref<const std::string&>())) {
                    return converter->read(json);
                }
            }
        }
        return json;
    }
    if (const auto named = engine::JsonConverters::FindNamedType(type)) return named->read(json);
    throw engine::NotSupportedException("JsonConvert: no reader for the type " + std::string(type.name()) +
                                        " known at run time; read it with DeserializeObject<T>");
}

JsonConvert::Json JsonConvert::Parse(std::string_view text) {
    try {
        return Json::parse(text.begin(), text.end());
    } catch (const nlohmann::json::parse_error& e) {
        // The library's text reads "[json.exception.parse_error.101] parse error at line 1, column 3: ...".
        std::string what = e.what();
        const std::size_t at = what.find("line ");
        if (at != std::string::npos) what = what.substr(at);
        throw engine::FormatException("JsonConvert: " + what);
    } catch (const nlohmann::json::exception& e) {
        // Numbers beyond a double ("1e400") fail while parsing too, as out_of_range.406.
        std::string what = e.what();
        // Drops the bracketed exception id, which ends at the first "] ", and keeps the
        // description after it.
        const std::size_t at = what.find("] ");
        if (at != std::string::npos) what = what.substr(at + 2);
        throw engine::FormatException("JsonConvert: " + what);
    }
}

void JsonConvert::Fail(const std::string& path, std::string_view expected, const Json& found) {
    // type_name gives the JSON kind, such as "string" or "null", and not the value itself.
    throw engine::FormatException("JsonConvert: " + path + ": " + std::string(expected) + ", found " +
                                  found.type_name());
}

void JsonConvert::NoForm(std::string_view typeName) {
    throw engine::NotSupportedException("JsonConvert: the type " + std::string(typeName) +
                                        " has no JSON form; register a converter for it");
}

double JsonConvert::ShortestFloat(float value) {
    // The shortest text that reads back to the same float, read as a double: 0.1f is written as 0.1, not as
    // 0.100000001490116.
    char buffer[32];
    // The shortest form of a float fits easily in 32 characters, so the error code is not
    // consulted. to_chars writes no terminating zero, which is why the parse below is bounded by
    // result.ptr.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    double shortest = 0.0;
    std::from_chars(buffer, result.ptr, shortest);
    return shortest;
}
