#pragma once
// Converters that give values the JSON library cannot hold by itself a JSON form: a string-keyed object
// written in place of the value and read back from the parsed object.
//
// Registering a converter puts it in the one table every JSON path reads (engine/resources/JsonConverters.h),
// by type and by the name its objects carry in "__type". The three standard converters (date-time, curve,
// curve key, in that order) are registered before JsonConvert is first used.
//
// Reading fails with KeyNotFoundException "The given key '<member>' was not present in the dictionary." when
// a member the converter needs is missing, and with FormatException when a member is of the wrong kind or a
// number does not fit its field; the JSON library's own errors never reach the caller.

#include <any>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>

#include "engine/resources/JsonConverters.h"

namespace Serialization {

class JSONCustomConverter {
public:
    using Json = engine::Json;

    virtual ~JSONCustomConverter() = default;

    virtual bool IsCanBeDeserialized(std::string_view typeName) const = 0;
    virtual bool IsCanBeDeserialized(std::type_index type) const = 0;
    // The JSON object written in place of `obj` (which holds a value of the converter's type).
    virtual Json Serialize(const std::any& obj) const = 0;
    // The value read back from a parsed JSON object.
    virtual std::any Deserialize(const Json& obj) const = 0;

    // Puts `converter` in the tables for T, under `typeName` for untyped reads.
    template <class T>
    static void Register(std::shared_ptr<const JSONCustomConverter> converter, std::string typeName) {
        engine::JsonConverters::Add(
            typeid(T),
            engine::JsonConverter{std::move(typeName),
                                  [converter](const void* value) {
                                      return converter->Serialize(std::any(*static_cast<const T*>(value)));
                                  },
                                  [converter](const Json& json) { return converter->Deserialize(json); }});
    }
    // Registers the date-time, curve and key converters (once; later calls do nothing).
    static void RegisterDefaults();

protected:
    // The member `name` of `obj`; KeyNotFoundException when `obj` is not an object or lacks it.
    static const Json& Member(const Json& obj, std::string_view name);
    // A member read as a float; FormatException when it is not a number or out of a float's range.
    static float FloatMember(const Json& obj, std::string_view name);
};

class JSONDateTimeConverter : public JSONCustomConverter {
public:
    bool IsCanBeDeserialized(std::string_view typeName) const override;
    bool IsCanBeDeserialized(std::type_index type) const override;
    Json Serialize(const std::any& obj) const override;
    std::any Deserialize(const Json& obj) const override;
};

class JSONAnimationCurveConverter : public JSONCustomConverter {
public:
    bool IsCanBeDeserialized(std::string_view typeName) const override;
    bool IsCanBeDeserialized(std::type_index type) const override;
    Json Serialize(const std::any& obj) const override;
    std::any Deserialize(const Json& obj) const override;
};

class JSONKeyFrameConverter : public JSONCustomConverter {
public:
    bool IsCanBeDeserialized(std::string_view typeName) const override;
    bool IsCanBeDeserialized(std::type_index type) const override;
    Json Serialize(const std::any& obj) const override;
    std::any Deserialize(const Json& obj) const override;
};

}  // namespace Serialization
