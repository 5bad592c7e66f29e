#include "foundation/serialization/JsonConvert.h"

#include <charconv>
#include <cstdlib>

namespace {

struct Registry {
    std::unordered_map<std::type_index, JsonConvert::Converter> byType;
};

Registry& Converters() {
    static Registry registry;
    return registry;
}

}  // namespace

void JsonConvert::AddConverter(std::type_index type, Converter converter) {
    if (!converter.write || !converter.read) {
        throw engine::ArgumentException("JsonConvert: a converter needs both a writer and a reader",
                                        "converter");
    }
    Converters().byType.insert_or_assign(type, std::move(converter));
}

bool JsonConvert::RemoveConverter(std::type_index type) {
    return Converters().byType.erase(type) > 0;
}

const JsonConvert::Converter* JsonConvert::FindConverter(std::type_index type) {
    const auto& table = Converters().byType;
    if (table.empty()) return nullptr;
    const auto it = table.find(type);
    return it == table.end() ? nullptr : &it->second;
}

const JsonConvert::Converter* JsonConvert::FindConverter(std::string_view typeName) {
    if (typeName.empty()) return nullptr;
    for (const auto& [type, converter] : Converters().byType) {
        if (converter.typeName == typeName) return &converter;
    }
    return nullptr;
}

std::any JsonConvert::DeserializeObject(std::string_view text, std::type_index type) {
    const Json json = Parse(text);
    if (const Converter* converter = FindConverter(type)) return converter->read(json);
    if (type != std::type_index(typeid(Json))) {
        throw engine::NotSupportedException("JsonConvert: no reader for the type " +
                                            std::string(type.name()) +
                                            " known at run time; read it with DeserializeObject<T>");
    }
    if (json.is_object()) {
        const auto member = json.find("__type");
        if (member != json.end() && member->is_string()) {
            if (const Converter* converter = FindConverter(member->get_ref<const std::string&>())) {
                return converter->read(json);
            }
        }
    }
    return json;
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
    }
}

void JsonConvert::Fail(const std::string& path, std::string_view expected, const Json& found) {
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
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    double shortest = 0.0;
    std::from_chars(buffer, result.ptr, shortest);
    return shortest;
}
