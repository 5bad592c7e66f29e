/*
 * Covers two ways of storing a value whose type is known only at run time. SerializedValue keeps a
 * type tag beside one slot per supported type, and Value reads the slot the tag selects;
 * JSONSerializedValue keeps a JSON text with a type name and rebuilds the live value from them on
 * load. Both are sent through JsonConvert and back, and the last tests put JSONSerializedValue
 * through the resource loader and a second writer. There the hooks matter: one rebuilds the value
 * after loading, the other renews the text before storing.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <any>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/animation/AnimationCurve.h"
#include "engine/base/DateTime.h"
#include "engine/base/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/math/Rect.h"
#include "engine/resources/Resources.h"
#include "engine/resources/ScriptableObject.h"
#include "foundation/serialization/JSONSerializedValue.h"
#include "foundation/serialization/SerializedValue.h"

namespace {

using Serialization::JSONSerializedValue;
using Serialization::SerializedType;
using Serialization::SerializedValue;

TEST(SerializedValueTest, EachSlotTypeGivesBackItsValueAndOtherTypesGiveNone) {
    const SerializedValue vector(engine::Vector3(1.5f, -2.0f, 3.0f), "offset");
    EXPECT_EQ(vector.parameterType, SerializedType::Vector3);
    EXPECT_EQ(vector.parameterName, "offset");
    EXPECT_EQ(std::any_cast<engine::Vector3>(vector.Value()), engine::Vector3(1.5f, -2.0f, 3.0f));

    SerializedValue text(std::string("hi"), "label");
    EXPECT_EQ(std::any_cast<std::string>(text.Value()), "hi");
    // The value was built from a string, so an any holding an int does not fit its slot and is
    // refused instead of converted.
    EXPECT_THROW(text.SetValue(std::any(5)), engine::InvalidCastException);

    // A default value has tag 0. Switching the tag to Rect selects a type without a slot: SetValue
    // then drops the 7 silently, Value comes back empty and the int slot stays 0.
    SerializedValue rect;
    EXPECT_EQ(static_cast<int>(rect.parameterType), 0);
    rect.parameterType = SerializedType::Rect;
    rect.SetValue(std::any(7));
    EXPECT_FALSE(rect.Value().has_value());
    EXPECT_EQ(rect.intValue, 0);

    // Building from a type alone sets the tag and leaves the slot at its default. EnumBase maps to
    // Integer, so the value reads back as an int32 of 0.
    SerializedValue typed(typeid(Serialization::EnumBase), "mode");
    EXPECT_EQ(typed.parameterType, SerializedType::Integer);
    EXPECT_EQ(std::any_cast<std::int32_t>(typed.Value()), 0);
}

TEST(SerializedValueTest, ARecordGoesThroughJsonConvertWithItsObjectReferenceByName) {
    SerializedValue value(engine::Vector2(1.0f, 2.0f), "size");
    const std::string text = JsonConvert::SerializeObject(value);
    // Unused slots are written too, with their defaults, and the tag goes out as a number: 6 for
    // Vector2. Renumbering SerializedType would therefore change the meaning of stored records.
    EXPECT_EQ(text, R"({"boolValue":false,"intValue":0,"floatValue":0.0,"stringValue":"","objectValue":null,)"
                    R"("vector2Value":{"x":1.0,"y":2.0},"vector3Value":{"x":0.0,"y":0.0,"z":0.0},)"
                    R"("parameterType":6,"parameterName":"size"})");
    const auto back = JsonConvert::DeserializeObject<SerializedValue>(text);
    EXPECT_EQ(std::any_cast<engine::Vector2>(back.Value()), engine::Vector2(1.0f, 2.0f));
    // The object slot is stored as a resource name, and a name that finds no resource fails the
    // load instead of leaving a null reference.
    EXPECT_THROW(JsonConvert::DeserializeObject<SerializedValue>(R"({"objectValue":"NoSuchResource"})"),
                 engine::FormatException);
}

TEST(SerializedValueTest, ATypeOutsideTheTableIsAMissingKeyEvenWhenItDerivesFromOne) {
    enum class Mode { A };
    // The lookup needs the exact type: an enum of its own is not found under EnumBase, and a
    // double is not narrowed to float.
    EXPECT_THROW(SerializedValue(Mode::A, "mode"), engine::KeyNotFoundException);
    EXPECT_THROW(SerializedValue(2.0, "ratio"), engine::KeyNotFoundException);
    SerializedValue value(typeid(bool), "flag");
    // The lookup fails before the tag is changed, so the value is still a Boolean after the
    // exception.
    EXPECT_THROW(value.SetParameterType(typeid(std::shared_ptr<engine::ScriptableObject>)),
                 engine::KeyNotFoundException);
    EXPECT_EQ(value.parameterType, SerializedType::Boolean);
}

TEST(JSONSerializedValueTest, AnIntegerIsKeptAsItsTextAndTypeAndComesBackAsAnIntegerAfterStoreAndLoad) {
    JSONSerializedValue value;
    value.SetValue(std::int32_t{5});
    EXPECT_EQ(value.json, "5");
    EXPECT_EQ(value.type, "System.Int32");

    const std::string stored = JsonConvert::SerializeObject(value);
    EXPECT_EQ(stored, R"({"json":"5","type":"System.Int32"})");
    const auto loaded = JsonConvert::DeserializeObject<JSONSerializedValue>(stored);
    // The stored type name is what makes this an int32; without it the text 5 would read as plain
    // JSON.
    ASSERT_EQ(loaded.Value().type(), typeid(std::int32_t));
    EXPECT_EQ(std::any_cast<std::int32_t>(loaded.Value()), 5);
}

TEST(JSONSerializedValueTest, UnknownOrEmptyTypeNamesReadAsPlainJsonAndAnEmptyTextReadsNothing) {
    // A type name nobody knows does not fail the load; the value is handed over as the parsed
    // JSON, here the array 1, 2.
    const auto unknown =
        JsonConvert::DeserializeObject<JSONSerializedValue>(R"({"json":"[1,2]","type":"Nowhere.Thing"})");
    ASSERT_EQ(unknown.Value().type(), typeid(JsonConvert::Json));
    EXPECT_EQ(std::any_cast<JsonConvert::Json>(unknown.Value()), JsonConvert::Json::array({1, 2}));

    // With an empty type name the "__type" tag inside the text decides, and loading fills in the
    // type field to match.
    const auto tagged = JsonConvert::DeserializeObject<JSONSerializedValue>(
        R"({"json":"{\"__type\":\"DateTime\",\"iso\":\"2024-01-05T13:45:10Z\"}","type":""})");
    EXPECT_EQ(tagged.Value().type(), typeid(engine::DateTime));
    EXPECT_EQ(tagged.type, "engine.DateTime");

    const auto empty =
        JsonConvert::DeserializeObject<JSONSerializedValue>(R"({"json":"","type":"System.Int32"})");
    // An empty text means no value, even though the type name is a known one.
    EXPECT_FALSE(empty.Value().has_value());

    JSONSerializedValue none;
    EXPECT_THROW(none.SetValue(std::any()), engine::ArgumentNullException);
    // The text is parsed while loading, so the broken JSON throws from DeserializeObject and not
    // from a later call to Value.
    EXPECT_THROW((void)JsonConvert::DeserializeObject<JSONSerializedValue>(R"({"json":"{oops","type":""})"),
                 engine::FormatException);
}

// A data asset read by the engine's resource path: the same converters and hooks apply there.
struct TuningAsset : engine::ScriptableObject {
    engine::AnimationCurve falloff;
    JSONSerializedValue extra;

    template <class V>
    void VisitFields(V& v) {
        v("falloff", falloff);
        v("extra", extra);
    }
};

TEST(OneMechanismTest, DataAssetsReadConvertedFieldsAndRunTheAfterLoadHook) {
    // The process id keeps test runs that share the temp directory out of each other's files.
    const auto folder =
        std::filesystem::temp_directory_path() / ("molaris_one_mechanism_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    {
        engine::AnimationCurve curve;
        curve.AddKey(0.0f, 1.0f);
        curve.AddKey(1.0f, 0.0f);
        JSONSerializedValue extra;
        extra.SetValue(2.5f);
        // The temporary stream closes at the end of this statement, so the file is complete before
        // Load reads it.
        std::ofstream(folder / "Tuning.json") << R"({"falloff":)" << JsonConvert::SerializeObject(curve)
                                              << R"(,"extra":)" << JsonConvert::SerializeObject(extra) << "}";
    }
    engine::Resources::SetRoot(folder.string());
    const auto asset = engine::Resources::Load<TuningAsset>("Tuning");
    // The cache, root and folder are put away before the checks, so a failing ASSERT cannot leave
    // them behind for later tests.
    engine::Resources::ClearCache();
    engine::Resources::SetRoot("");
    std::filesystem::remove_all(folder);

    ASSERT_NE(asset, nullptr);
    EXPECT_EQ(asset->falloff.Length(), 2);
    ASSERT_EQ(asset->extra.Value().type(), typeid(float));
    EXPECT_EQ(std::any_cast<float>(asset->extra.Value()), 2.5f);
}

TEST(OneMechanismTest, TheBeforeStoreHookRefreshesTheTextFromTheLiveValueOnBothWriters) {
    JSONSerializedValue value;
    value.SetValue(std::string("old"));
    // Writes the text directly, past SetValue, so it disagrees with the live value "old" that both
    // writers must store.
    value.json = "\"stale\"";
    EXPECT_EQ(JsonConvert::SerializeObject(value), R"({"json":"\"old\"","type":"System.String"})");
    EXPECT_EQ(engine::JsonFieldWriter::Write(value).dump(), R"({"json":"\"old\"","type":"System.String"})");
    EXPECT_EQ(value.json, "\"stale\"");  // the hook runs on a copy; the object itself is not written to
}

}  // namespace
