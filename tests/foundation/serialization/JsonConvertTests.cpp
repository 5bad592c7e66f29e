/*
 * Checks JsonConvert on records that list their own fields and on a type that needs a converter
 * registered at run time. A record's VisitFields hands each field's name and reference to a
 * visitor, and the same function serves writing and reading; its call order is the order of the
 * written members. Sample() supplies the filled record for both directions. Converters live in a
 * registry shared by all tests, so the fixture that adds one also removes it, and the final test
 * depends on its absence.
 */
#include <gtest/gtest.h>

#include <any>
#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/DateTime.h"
#include "engine/base/Exceptions.h"
#include "engine/math/Vector3.h"
#include "foundation/serialization/JsonConvert.h"

namespace {

using Json = JsonConvert::Json;

// B is 5 rather than 1 so that the written number shows the enumerator's value, not its position
// or name.
enum class Kind : std::int32_t { A = 0, B = 5 };

struct Inner {
    float weight = 1.0f;
    std::string label;

    // Takes the fields by non-const reference, so a writing visitor can read them and a reading
    // one can assign to them.
    template <class V>
    void VisitFields(V& v) {
        v("weight", weight);
        v("label", label);
    }
};

// The initial values count: a member absent from the JSON leaves its field as it was constructed.
struct Record {
    bool flag = false;
    std::int32_t count = 0;
    double ratio = 0.0;
    Kind kind = Kind::A;
    std::string name;
    std::vector<Inner> items;
    std::optional<std::int32_t> maybe;
    std::shared_ptr<Inner> pointer;
    std::map<std::string, std::int32_t> scores;
    // The braces set both floats to zero; without them a default Record would hold indeterminate
    // values here.
    std::array<float, 2> pair{};
    engine::Vector3 position;

    template <class V>
    void VisitFields(V& v) {
        v("flag", flag);
        v("count", count);
        v("ratio", ratio);
        v("kind", kind);
        v("name", name);
        v("items", items);
        v("maybe", maybe);
        v("pointer", pointer);
        v("scores", scores);
        v("pair", pair);
        v("position", position);
    }
};

// Values picked to be awkward: 0.1f has no exact binary form, the name holds quotes that need
// escaping, one label is empty, and the scores are given out of order.
Record Sample() {
    Record r;
    r.flag = true;
    r.count = -3;
    r.ratio = 0.1;
    r.kind = Kind::B;
    r.name = "tooth \"7\"";
    r.items = {{0.1f, "x"}, {2.0f, ""}};
    r.maybe = 4;
    r.pointer = std::make_shared<Inner>(Inner{0.25f, "p"});
    r.scores = {{"b", 2}, {"a", 1}};
    r.pair = {1.5f, -0.3f};
    r.position = {1, 2, 3};
    return r;
}

TEST(JsonConvertTest, RecordsAreWrittenFieldByFieldInTheirOrderWithShortFloats) {
    // Scores come out as a, b because std::map sorts its keys. 2.0f keeps its decimal point, and
    // 0.1f is written as 0.1 instead of the longer digits of its double value.
    EXPECT_EQ(JsonConvert::SerializeObject(Sample()),
              R"({"flag":true,"count":-3,"ratio":0.1,"kind":5,"name":"tooth \"7\"",)"
              R"("items":[{"weight":0.1,"label":"x"},{"weight":2.0,"label":""}],"maybe":4,)"
              R"("pointer":{"weight":0.25,"label":"p"},"scores":{"a":1,"b":2},"pair":[1.5,-0.3],)"
              R"("position":{"x":1.0,"y":2.0,"z":3.0}})");
    Record empty;
    // Being const matters: on a non-const Json, operator[] would add a missing member as null, and
    // the two checks would pass even if nothing had been written.
    const Json json = JsonConvert::ToJson(empty);
    EXPECT_TRUE(json["maybe"].is_null());
    EXPECT_TRUE(json["pointer"].is_null());
    EXPECT_EQ(JsonConvert::SerializeObject(std::string("plain")), "\"plain\"");
    EXPECT_EQ(JsonConvert::SerializeObject(12), "12");
}

TEST(JsonConvertTest, ReadingGivesBackWhatWasWritten) {
    const Record copy = JsonConvert::DeserializeObject<Record>(JsonConvert::SerializeObject(Sample()));
    const Record original = Sample();
    EXPECT_EQ(copy.flag, original.flag);
    EXPECT_EQ(copy.count, original.count);
    EXPECT_EQ(copy.ratio, original.ratio);
    EXPECT_EQ(copy.kind, original.kind);
    EXPECT_EQ(copy.name, original.name);
    ASSERT_EQ(copy.items.size(), 2u);
    // Compared exactly, without a tolerance, since the short text must lead back to the very same
    // float.
    EXPECT_EQ(copy.items[0].weight, 0.1f);
    EXPECT_EQ(copy.items[0].label, "x");
    EXPECT_EQ(copy.maybe, 4);
    // Reading makes a new Inner, so the pointers differ and the content is compared instead. The
    // assertion stops the test before a null pointer is followed.
    ASSERT_TRUE(copy.pointer);
    EXPECT_EQ(copy.pointer->label, "p");
    EXPECT_EQ(copy.scores, original.scores);
    EXPECT_EQ(copy.pair, original.pair);
    EXPECT_EQ(copy.position, original.position);
}

TEST(JsonConvertTest, AbsentMembersKeepDefaultsAndUnknownMembersAreIgnored) {
    // An explicit null is a valid value for the optional and leaves it empty, and the array under
    // the unknown name is skipped.
    const Record r = JsonConvert::DeserializeObject<Record>(R"({"count":8,"unknown":[1,2],"maybe":null})");
    EXPECT_EQ(r.count, 8);
    EXPECT_FALSE(r.flag);
    EXPECT_TRUE(r.items.empty());
    EXPECT_FALSE(r.maybe.has_value());
    EXPECT_FALSE(r.pointer);
}

TEST(JsonConvertTest, WrongKindsAndBadTextFailWithAFormatErrorThatSaysWhere) {
    struct Case {
        const char* text;
        const char* message;
    };
    // Paths start at $ for the root and count elements from zero, so items[1] is the second one.
    // 4294967296 is 2^32, beyond the 32-bit count; 1.5 is not rounded, 1 is not taken for true,
    // and an array of three doesn't fill a pair.
    const std::vector<Case> cases = {
        {R"({"count":"three"})", "JsonConvert: $.count: expected an integer, found string"},
        {R"({"count":1.5})", "JsonConvert: $.count: expected an integer, found number"},
        {R"({"count":4294967296})", "JsonConvert: $.count: integer out of range, found number"},
        {R"({"items":[{"weight":1},{"weight":"heavy"}]})",
         "JsonConvert: $.items[1].weight: expected a number, found string"},
        {R"({"pair":[1,2,3]})", "JsonConvert: $.pair: expected an array of 2, found array"},
        {R"({"flag":1})", "JsonConvert: $.flag: expected true or false, found number"},
        {R"([1])", "JsonConvert: $: expected an object, found array"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            (void)JsonConvert::DeserializeObject<Record>(c.text);
            ADD_FAILURE() << "no error";
        } catch (const engine::FormatException& e) {
            EXPECT_EQ(e.Message(), c.message);
        }
    }
    // Text that is cut off fails in the parser, before there is a field to name, so the message
    // gives a line and column. rfind with position 0 tests for a prefix, which leaves the rest of
    // the message open.
    try {
        (void)JsonConvert::DeserializeObject<Record>("{\"count\": 1,");
        ADD_FAILURE() << "no error";
    } catch (const engine::FormatException& e) {
        EXPECT_EQ(e.Message().rfind("JsonConvert: line 1, column ", 0), 0u) << e.Message();
    }
}

// A type the JSON library has no form for, as the serialisation layer's converters handle them.
struct Moment {
    std::int64_t ticks = 0;
    friend bool operator==(const Moment&, const Moment&) = default;
};

// Has a form itself but holds a Moment, which has none. It still compiles without a converter;
// whether it can be written or read is decided at run time.
struct Stamp {
    Moment at;
    std::string note;

    template <class V>
    void VisitFields(V& v) {
        v("at", at);
        v("note", note);
    }
};

// Registers the converter for each test and takes it out again. TearDown also runs after a failed
// assertion, so the registration doesn't leak into other tests.
class MomentConverterTest : public ::testing::Test {
protected:
    void SetUp() override {
        // This name must match the "__type" that the writer puts in the object, because an untyped
        // read finds the converter by it. The reader itself looks only at "ticks".
        JsonConvert::AddConverter<Moment>(
            "Moment",
            [](const Moment& value) {
                return Json{{"__type", "Moment"}, {"ticks", value.ticks}};
            },
            [](const Json& json) { return Moment{json.at("ticks").get<std::int64_t>()}; });
    }
    void TearDown() override { JsonConvert::RemoveConverter<Moment>(); }
};

TEST_F(MomentConverterTest, AConverterWritesAndReadsItsTypeWhereverItSits) {
    EXPECT_TRUE(JsonConvert::HasConverter<Moment>());
    const Stamp stamp{Moment{5000}, "n"};
    const std::string text = JsonConvert::SerializeObject(stamp);
    EXPECT_EQ(text, R"({"at":{"__type":"Moment","ticks":5000},"note":"n"})");
    EXPECT_EQ(JsonConvert::DeserializeObject<Stamp>(text).at.ticks, 5000);

    // The converter is used for each element of a vector too, not just for a named field.
    const std::vector<Moment> list = {Moment{1}, Moment{2}};
    EXPECT_EQ(JsonConvert::DeserializeObject<std::vector<Moment>>(JsonConvert::SerializeObject(list)), list);
}

TEST_F(MomentConverterTest, AnUntypedReadHandsObjectsTaggedWithAConvertersNameToIt) {
    const std::any tagged = JsonConvert::DeserializeObject(R"({"__type":"Moment","ticks":77})", typeid(Json));
    ASSERT_EQ(tagged.type(), typeid(Moment));
    EXPECT_EQ(std::any_cast<Moment>(tagged).ticks, 77);

    // A tag that no converter is registered under is no error: the object stays plain Json with
    // its members intact.
    const std::any plain = JsonConvert::DeserializeObject(R"({"__type":"Elsewhere","a":1})", typeid(Json));
    ASSERT_EQ(plain.type(), typeid(Json));
    EXPECT_EQ(std::any_cast<Json>(plain)["a"], 1);

    // With the type given, no tag is needed. A type known only by its typeid must have a
    // converter, though: Stamp is refused here even though its VisitFields would serve the
    // template version.
    const std::any typed = JsonConvert::DeserializeObject(R"({"ticks":9})", typeid(Moment));
    EXPECT_EQ(std::any_cast<Moment>(typed).ticks, 9);
    EXPECT_THROW(JsonConvert::DeserializeObject("{}", typeid(Stamp)), engine::NotSupportedException);
}

// Uses TEST rather than the fixture, so Moment has no converter here. The refusal comes from the
// field inside Stamp, in both directions.
TEST(JsonConvertTest, ATypeWithoutAFormOrConverterIsRefusedAtRunTime) {
    EXPECT_FALSE(JsonConvert::HasConverter<Moment>());
    EXPECT_THROW(JsonConvert::SerializeObject(Stamp{}), engine::NotSupportedException);
    EXPECT_THROW(JsonConvert::DeserializeObject<Stamp>(R"({"at":1})"), engine::NotSupportedException);
}

}  // namespace
