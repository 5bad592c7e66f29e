/*
 * Checks access to an object's fields by way of VisitFields, where a type hands its fields to a
 * visitor by name, along with a FieldInfo that can carry marks. Sample settings structs feed the
 * lookups; DiffFields then turns differing marked fields into records of a name and a JSON text,
 * and ApplyValue parses such a record back into another object. The log fixture is there because
 * DiffFields also reports its findings as log lines.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/core/Log.h"
#include "foundation/serialization/SerializeUtility.h"
#include "foundation/utilities/EditorAttributes.h"

namespace {

using Serialization::SerializedField;
using Serialization::SerializeUtility;

struct Tracked : engine::FieldMarker {};

struct BaseSettings {
    int level = 1;
    std::string title = "base";

    template <class V>
    void VisitFields(V& v) {
        v("level", level, engine::FieldInfo::Of<BaseSettings>().Mark(Tracked{}));
        v("title", title, engine::FieldInfo::Of<BaseSettings>());
    }
};

struct ToolSettings : BaseSettings {
    float speed = 2.0f;
    std::vector<int> slots{1, 2};
    int cache = 0;
    std::string layer = "Default";

    template <class V>
    void VisitFields(V& v) {
        // The base is visited first, so the JSON text begins with level and title, while
        // GetDeepFields is expected to put speed, slots and layer ahead of them.
        BaseSettings::VisitFields(v);
        v("speed", speed, engine::FieldInfo::Of<ToolSettings>().Mark(Tracked{}));
        v("slots", slots, engine::FieldInfo::Of<ToolSettings>().Mark(Tracked{}));
        // Marked and not serialised at once, so a search for Tracked must leave it out because of
        // the second property and not for want of a mark.
        v("cache", cache, engine::FieldInfo::Of<ToolSettings>().NotSerialized().Mark(Tracked{}));
        v("layer", layer, engine::FieldInfo::Of<ToolSettings>().Mark(SortingLayerAttribute("SetLayer")));
    }
};

struct RepeatingSettings : BaseSettings {
    // Hides BaseSettings::level without replacing it: the object holds two ints, both visited as
    // "level" and both marked.
    int level = 3;

    template <class V>
    void VisitFields(V& v) {
        BaseSettings::VisitFields(v);
        v("level", level, engine::FieldInfo::Of<RepeatingSettings>().Mark(Tracked{}));
    }
};

std::vector<std::string> Names(const std::vector<engine::FieldDescription>& fields) {
    std::vector<std::string> names;
    for (const auto& field : fields) names.push_back(field.name);
    return names;
}

class CapturedLog : public ::testing::Test {
protected:
    std::vector<std::string> Lines() const {
        std::vector<std::string> lines;
        for (const auto& entry : capture.Entries()) lines.push_back(entry.text);
        return lines;
    }
    engine::ScopedLogCapture capture;
};

TEST(SerializeUtilityTest, DeepFieldsListTheOwnTypeFirstThenTheBasesWithoutNotSerialisedOnes) {
    ToolSettings tool;
    EXPECT_EQ(Names(SerializeUtility::GetDeepFields(tool)),
              (std::vector<std::string>{"speed", "slots", "layer", "level", "title"}));
    // Lookup by name still reaches a field that the list leaves out, and the returned info tells
    // the caller that it is not serialised.
    const auto cache = SerializeUtility::GetDeepField(tool, "cache");
    ASSERT_TRUE(cache.has_value());
    EXPECT_TRUE(cache->info.notSerialized);
    EXPECT_FALSE(SerializeUtility::GetDeepField(tool, "nothing").has_value());
    const auto layer = SerializeUtility::GetDeepField(tool, "layer");
    ASSERT_NE(layer->info.Find<PropertyValueAttribute>(), nullptr);  // a derived marker counts as its base
    EXPECT_EQ(layer->info.Find<PropertyValueAttribute>()->propertyName, "SetLayer");

    // Visitors that take no field info (the JSON writers) never see the not-serialised field.
    EXPECT_EQ(JsonConvert::SerializeObject(tool),
              R"({"level":1,"title":"base","speed":2.0,"slots":[1,2],"layer":"Default"})");
}

TEST(SerializeUtilityTest, FindFieldsCollectsMarkedFieldsAndRefusesARepeatedName) {
    ToolSettings tool;
    const auto found = SerializeUtility::FindFields<Tracked>(tool);
    // speed, slots and level qualify; title has no mark, layer has a different one and cache is
    // not serialised.
    ASSERT_EQ(found.size(), 3u);
    EXPECT_EQ(found[0].first, "speed");
    EXPECT_EQ(found[1].second, JsonConvert::Json::array({1, 2}));
    EXPECT_EQ(found[2].first, "level");
    EXPECT_TRUE(SerializeUtility::FindFields<void>(tool).empty());

    RepeatingSettings repeating;
    // Both level fields match the mark, and a result keyed by name could not tell them apart.
    EXPECT_THROW(SerializeUtility::FindFields<Tracked>(repeating), engine::ArgumentException);
}

TEST_F(CapturedLog, DiffFieldsOfEqualObjectsIsEmptyAndLogsNothing) {
    ToolSettings a;
    ToolSettings b;
    b.cache = 99;       // not serialised
    b.title = "other";  // not marked
    EXPECT_TRUE(SerializeUtility::DiffFields<Tracked>(a, b).empty());
    EXPECT_TRUE(Lines().empty());
}

TEST_F(CapturedLog, DiffFieldsRecordsEachDifferingMarkedFieldAndApplyValueWritesItBack) {
    ToolSettings original;
    ToolSettings changed;
    changed.speed = 3.5f;
    changed.level = 7;
    // The second argument supplies the recorded values: speed 2.0 against 3.5 is stored as the
    // text "3.5".
    const auto diff = SerializeUtility::DiffFields<Tracked>(original, changed);
    ASSERT_EQ(diff.size(), 2u);
    EXPECT_EQ(diff[0].field, "speed");
    EXPECT_EQ(diff[0].jsonValue, "3.5");
    EXPECT_EQ(diff[1].field, "level");
    EXPECT_EQ(Lines(), (std::vector<std::string>{"speed : 3.5", "level : 7"}));

    ToolSettings target;
    for (const SerializedField& field : diff) field.ApplyValue(&target);
    EXPECT_EQ(target.speed, 3.5f);
    EXPECT_EQ(target.level, 7);

    // A JSON null, a name the target lacks and a null target are each ignored without an
    // exception, so level keeps its 7.
    SerializedField{"level", "null"}.ApplyValue(&target);
    SerializedField{"missing", "1"}.ApplyValue(&target);
    // The type is spelled out because nullptr gives the template nothing to deduce it from.
    SerializedField{"level", "1"}.ApplyValue<ToolSettings>(nullptr);
    EXPECT_EQ(target.level, 7);
    // The parentheses around the braces keep the macro from splitting its argument at the inner
    // comma.
    EXPECT_THROW(SerializedField({"level", "\"seven\""}).ApplyValue(&target), engine::FormatException);
    EXPECT_EQ(target.level, 7);
}

}  // namespace
