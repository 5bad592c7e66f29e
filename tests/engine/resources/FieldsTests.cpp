/*
 * Checks the field visiting layer and the JSON reader and writer built on it. A record hands its
 * fields, with their names, to a visitor; the visitor picks its action from the field's type at
 * compile time and descends into lists and nested records. The first tests use small visitors to
 * show order, naming, writing and constness. The later ones send an InputPart through JSON text
 * and back, then check the error messages for input that does not fit.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/resources/JsonFields.h"
#include "tests/engine/resources/ResourceTestTypes.h"

namespace engine {
namespace {

using testing::External;
using testing::InputPart;
using testing::Limits;
using testing::ToolKind;

// The const form has to qualify too, because a writer visits objects it may not change.
static_assert(Visitable<InputPart> && Visitable<const InputPart> && Visitable<External> &&
              Visitable<Vector2> && Visitable<Color> && Visitable<Quaternion>);
static_assert(!Visitable<int> && !Visitable<std::string>);

// Sorts every field of a record tree into a kind, with its path: "limits[0].angle.x:float".
struct KindLister {
    std::vector<std::string> out;
    // Path of the enclosing record, ending in a dot, or empty at the top level.
    std::string prefix;

    template <class F>
    void operator()(std::string_view name, F& field) {
        Visit(prefix + std::string(name), field);
    }

    template <class F>
    void Visit(const std::string& path, F& field) {
        // Bool is an integral type in C++, so it is tested before the integers.
        if constexpr (BoolField<F>) {
            out.push_back(path + ":bool");
        } else if constexpr (IntegerField<F>) {
            out.push_back(path + ":int");
        } else if constexpr (EnumField<F>) {
            out.push_back(path + ":enum");
        } else if constexpr (FloatField<F>) {
            out.push_back(path + ":float");
        } else if constexpr (StringField<F>) {
            out.push_back(path + ":string");
        } else if constexpr (VectorField<F> || ArrayField<F>) {
            // Elements take the list's path plus an index, such as "limits[0]". An empty list adds
            // no entry at all.
            for (std::size_t i = 0; i < field.size(); ++i)
                Visit(path + "[" + std::to_string(i) + "]", field[i]);
        } else if constexpr (RecordField<F>) {
            // A nested record gets its own lister whose prefix is extended, for example
            // "limits[0].angle.". Its results are appended at once, which keeps the declaration
            // order across levels.
            KindLister nested{{}, path + "."};
            VisitFieldsOf(field, nested);
            out.insert(out.end(), nested.out.begin(), nested.out.end());
        }
    }
};

TEST(FieldsTest, VisitorsSortNestedFieldsIntoKindsInDeclarationOrder) {
    InputPart part;
    // One element is needed, or the fields of Limits would not show up in the result.
    part.limits.resize(1);
    KindLister lister;
    VisitFieldsOf(part, lister);
    // The double field is listed as a float, since both floating-point types share one kind, and a
    // fixed-size array is listed element by element like a vector.
    EXPECT_EQ(lister.out, (std::vector<std::string>{
                              "speed:float", "zone:int", "flag:bool", "precise:float", "label:string",
                              "limits[0].type:enum", "limits[0].angle.x:float", "limits[0].angle.y:float",
                              "limits[0].vertical[0]:float", "limits[0].vertical[1]:float"}));
    EXPECT_EQ(FieldNames<External>(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(FieldNames<Color>(), (std::vector<std::string>{"r", "g", "b", "a"}));
}

// Overload resolution prefers the exact float overload; the empty generic one takes the other
// types so that a mixed record still compiles.
struct Doubler {
    void operator()(std::string_view, float& f) { f *= 2; }
    void operator()(std::string_view, auto&) {}
};

// The constness check happens at compile time; the count shows at run time that the fields were
// really visited.
struct ConstCheck {
    int count = 0;
    template <class F>
    void operator()(std::string_view, F&) {
        static_assert(std::is_const_v<F>);
        ++count;
    }
};

TEST(FieldsTest, VisitorsCanWriteAndConstObjectsGiveConstFields) {
    Doubler scale;
    Vector2 v(1, 3);
    VisitFieldsOf(v, scale);
    EXPECT_EQ(v, Vector2(2, 6));

    ConstCheck check;
    const External e;
    VisitFieldsOf(e, check);
    EXPECT_EQ(check.count, 2);
}

TEST(JsonFieldsTest, WrittenRecordsReadBackEqual) {
    InputPart part;
    // The comparisons below are exact, so the text must carry enough digits for 0.95f and 0.1 to
    // come back as the same values.
    part.speed = 0.95f;
    part.zone = -7;
    part.flag = true;
    part.precise = 0.1;
    // Quotes, a line break and a non-ASCII letter all need correct escaping or encoding.
    part.label = "a \"b\"\n ü";
    part.limits = {Limits{ToolKind::Drill, {1.5f, -2}, {0.25f, 4}}, Limits{ToolKind::Forceps, {}, {}}};
    const nlohmann::json json = JsonFieldWriter::Write(part);
    // Enums are stored by number, and Drill is 2.
    EXPECT_EQ(json["limits"][0]["type"], 2);
    EXPECT_EQ(json["limits"][0]["angle"]["x"], 1.5);

    InputPart back;
    // Going through dump and parse tests the actual text, not just the value tree in memory.
    JsonFieldReader::Read(nlohmann::json::parse(json.dump()), back, "memory");
    EXPECT_EQ(back.speed, part.speed);
    EXPECT_EQ(back.zone, part.zone);
    EXPECT_EQ(back.flag, part.flag);
    EXPECT_EQ(back.precise, part.precise);
    EXPECT_EQ(back.label, part.label);
    ASSERT_EQ(back.limits.size(), 2u);
    EXPECT_EQ(back.limits[0].type, ToolKind::Drill);
    EXPECT_EQ(back.limits[0].angle, Vector2(1.5f, -2));
    EXPECT_EQ(back.limits[0].vertical, (std::array<float, 2>{0.25f, 4}));
    EXPECT_EQ(back.limits[1].type, ToolKind::Forceps);
}

TEST(JsonFieldsTest, WrongKindsFailNamingTheFieldAndMissingFieldsKeepDefaults) {
    struct Case {
        const char* json;
        const char* message;
    };
    // Messages have the form file, field path, reason, kind found. The range cases are valid JSON
    // numbers that do not fit: 3000000000 is above the 32-bit limit of 2147483647, and 1e300 is
    // above the float limit of about 3.4e38. In the angle case the empty first element is
    // accepted, so the path names index 1.
    const Case cases[] = {
        {R"({"speed": "fast"})", "f.json: field 'speed': expected a number, found string"},
        {R"({"zone": 1.5})", "f.json: field 'zone': expected an integer, found number"},
        {R"({"zone": 3000000000})", "f.json: field 'zone': integer out of range, found number"},
        {R"({"flag": 1})", "f.json: field 'flag': expected true or false, found number"},
        {R"({"label": null})", "f.json: field 'label': expected a string, found null"},
        {R"({"limits": {}})", "f.json: field 'limits': expected an array, found object"},
        {R"({"limits": [{"vertical": [1]}]})",
         "f.json: field 'limits[0].vertical': expected an array of 2, found array"},
        {R"({"limits": [{}, {"angle": 3}]})",
         "f.json: field 'limits[1].angle': expected an object, found number"},
        {R"({"speed": 1e300})", "f.json: field 'speed': number out of range for a float, found number"},
        {R"([1, 2])", "f.json: expected an object, found array"},
    };
    for (const Case& c : cases) {
        InputPart part;
        try {
            JsonFieldReader::Read(nlohmann::json::parse(c.json), part, "f.json");
            // ADD_FAILURE lets the remaining cases run, where FAIL would leave the test.
            ADD_FAILURE() << "no error for " << c.json;
        } catch (const FormatException& e) {
            EXPECT_EQ(e.Message(), c.message) << c.json;
        }
    }
    InputPart part;
    ScopedLogCapture log;
    // A misspelt name is warned about and skipped, while "$comment" passes silently; the single
    // log entry below proves both.
    JsonFieldReader::Read(nlohmann::json::parse(R"({"zone": 5, "zonee": 6, "$comment": "x"})"), part,
                          "f.json");
    EXPECT_EQ(part.zone, 5);
    EXPECT_EQ(part.speed, 1.0f);
    EXPECT_TRUE(log.Contains(LogType::Warning, "f.json: unknown field 'zonee' ignored"));
    EXPECT_EQ(log.Entries().size(), 1u);
}

TEST(JsonFieldsTest, SyntaxErrorsNameFileLineAndColumn) {
    try {
        ParseJsonText("{\n  \"a\": 1,\n  \"b\": 1 2\n}", "Resources/X.json");
        FAIL();
    } catch (const FormatException& e) {
        EXPECT_TRUE(e.Message().starts_with("Resources/X.json: line 3, column ")) << e.Message();
    }
    // Comments are allowed in hand-written assets.
    EXPECT_EQ(ParseJsonText("{ // speed\n \"a\": 1 }", "f")["a"], 1);
}

}  // namespace
}  // namespace engine
