/*
 * Checks how dates and animation curves are stored as JSON objects tagged with "__type", and what
 * is thrown when stored text is bad. Written text is compared whole, so member order and the form
 * of numbers are part of the format. The date tests change the time zone or the current culture,
 * which are shared by the whole process, and put them back afterwards. The last test sends an
 * oversized number through the other JSON entry points too.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/animation/AnimationCurve.h"
#include "engine/base/Culture.h"
#include "engine/base/DateTime.h"
#include "engine/base/Exceptions.h"
#include "engine/resources/JsonFields.h"
#include "foundation/assets/GUIDMapper.h"
#include "foundation/serialization/JsonConvert.h"

namespace {

using engine::DateTime;
using engine::DateTimeKind;

// Pins the local time zone for one test.
class PinnedZone {
public:
    // Copies the old value first, because setenv may invalidate the pointer that getenv returned.
    // The C library takes up the new zone with tzset().
    explicit PinnedZone(const char* zone) {
        if (const char* old = std::getenv("TZ")) saved = old;
        setenv("TZ", zone, 1);
        tzset();
    }
    // A variable that wasn't set before is removed again, since an empty TZ is not the same as
    // none.
    ~PinnedZone() {
        if (saved) {
            setenv("TZ", saved->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }

private:
    std::optional<std::string> saved;
};

TEST(DateTimeConverterTest, ADateIsStoredAsItsUtcInstantInWholeSecondsAndReadBackAsLocalTime) {
    // POSIX zone strings count westwards, so "CET-1" is one hour ahead of UTC, and without a
    // daylight rule. That is why 13:45 UTC comes back with hour 14.
    PinnedZone zone("CET-1");
    // The 250 ms are there to be lost: the text holds whole seconds, so the value read back equals
    // the same date without them.
    const DateTime utc(2024, 1, 5, 13, 45, 10, 250, DateTimeKind::Utc);
    const std::string text = JsonConvert::SerializeObject(utc);
    EXPECT_EQ(text, R"({"__type":"DateTime","iso":"2024-01-05T13:45:10Z"})");

    // A local time of the same instant is written the same.
    EXPECT_EQ(JsonConvert::SerializeObject(utc.ToLocalTime()), text);

    const auto back = JsonConvert::DeserializeObject<DateTime>(text);
    EXPECT_EQ(back.Kind(), DateTimeKind::Local);
    EXPECT_EQ(back.Hour(), 14);
    const DateTime backUtc = back.ToUniversalTime();
    EXPECT_EQ(backUtc.Ticks(), DateTime(2024, 1, 5, 13, 45, 10, DateTimeKind::Utc).Ticks());
}

TEST(DateTimeConverterTest, TheStoredTextDoesNotFollowTheDeviceCulture) {
    // A culture whose time separator is not ':' would otherwise write text that cannot be read back.
    engine::DateTimeFormatInfo dotted;
    dotted.timeSeparator = ".";
    const engine::CultureInfo device("xx-XX", engine::NumberFormatInfo{}, dotted);
    const engine::CultureInfo& saved = engine::CultureInfo::Current();
    engine::CultureInfo::SetCurrent(device);
    const DateTime utc(2024, 1, 5, 13, 45, 10, DateTimeKind::Utc);
    const std::string text = JsonConvert::SerializeObject(utc);
    // Reads while the dotted culture is still current, so parsing is checked for independence as
    // well as writing.
    const auto back = JsonConvert::DeserializeObject<DateTime>(text);
    engine::CultureInfo::SetCurrent(saved);
    EXPECT_EQ(text, R"({"__type":"DateTime","iso":"2024-01-05T13:45:10Z"})");
    EXPECT_EQ(back.ToUniversalTime().Ticks(), utc.Ticks());
}

TEST(CurveConverterTest, ACurveIsStoredWithItsKeysInOrderAndMemberOrderAndReadBackEqual) {
    engine::AnimationCurve curve;
    // Gives no weights, so the expected text shows the default of one third, while the second key
    // sets its own.
    curve.AddKey(engine::Keyframe(0.0f, 1.0f, 0.5f, -0.5f));
    curve.AddKey(engine::Keyframe(2.0f, 0.25f, 0.0f, 0.1f, 0.3f, 0.7f));
    const std::string text = JsonConvert::SerializeObject(curve);
    // Floats are written with just enough digits to read back as the same float: 0.1f becomes 0.1
    // and a third becomes 0.33333334.
    EXPECT_EQ(text, R"({"__type":"AnimationCurve","keys":[)"
                    R"({"inTangent":0.5,"outTangent":-0.5,"inWeight":0.33333334,"outWeight":0.33333334,)"
                    R"("weightedMode":0,"time":0.0,"value":1.0},)"
                    R"({"inTangent":0.0,"outTangent":0.1,"inWeight":0.3,"outWeight":0.7,)"
                    R"("weightedMode":0,"time":2.0,"value":0.25}]})");
    const auto back = JsonConvert::DeserializeObject<engine::AnimationCurve>(text);
    ASSERT_EQ(back.Length(), 2);
    EXPECT_EQ(back.Keys(), curve.Keys());

    // Untyped reads pick the converter by "__type".
    const std::any untyped = JsonConvert::DeserializeObject(text, typeid(JsonConvert::Json));
    ASSERT_EQ(untyped.type(), typeid(engine::AnimationCurve));
    EXPECT_EQ(std::any_cast<engine::AnimationCurve>(untyped).Keys(), curve.Keys());
}

TEST(ConverterErrorsTest, MissingMembersAreMissingKeysAndWrongKindsAreFormatErrors) {
    struct Case {
        std::string text;
        bool missingKey;
    };
    // An element that is no object, such as 5, counts as lacking its members, so it is a missing
    // key. A present member with a bad value is a format error: 1e300 fits a double but not the
    // float `time`, and 70000 is refused as a mode.
    const Case curveCases[] = {
        {R"({"__type":"AnimationCurve"})", true},
        {R"({"keys":[{"time":1}]})", true},
        {R"({"keys":[5]})", true},
        {R"({"keys":{"a":1}})", false},
        {R"({"keys":[{"inTangent":0,"outTangent":0,"inWeight":0,"outWeight":0,"weightedMode":0,"time":1e300,"value":0}]})",
         false},
        {R"({"keys":[{"inTangent":0,"outTangent":0,"inWeight":0,"outWeight":0,"weightedMode":70000,"time":1,"value":0}]})",
         false},
        {R"({"keys":[{"inTangent":"x","outTangent":0,"inWeight":0,"outWeight":0,"weightedMode":0,"time":1,"value":0}]})",
         false},
    };
    for (const Case& c : curveCases) {
        if (c.missingKey) {
            EXPECT_THROW(JsonConvert::DeserializeObject<engine::AnimationCurve>(c.text),
                         engine::KeyNotFoundException)
                << c.text;
        } else {
            EXPECT_THROW(JsonConvert::DeserializeObject<engine::AnimationCurve>(c.text),
                         engine::FormatException)
                << c.text;
        }
    }
    // Catches by hand because the message matters too, and EXPECT_THROW checks only the type.
    // ADD_FAILURE reports the case where nothing was thrown.
    try {
        (void)JsonConvert::DeserializeObject<DateTime>(R"({"__type":"DateTime"})");
        ADD_FAILURE() << "no error";
    } catch (const engine::KeyNotFoundException& e) {
        EXPECT_EQ(e.Message(), "The given key 'iso' was not present in the dictionary.");
    }
    // A value that isn't a string and a string that isn't a date end in the same error type.
    EXPECT_THROW(JsonConvert::DeserializeObject<DateTime>(R"({"iso":5})"), engine::FormatException);
    EXPECT_THROW(JsonConvert::DeserializeObject<DateTime>(R"({"iso":"yesterday"})"), engine::FormatException);
}

// Found by fuzzing: the JSON library reports a number beyond a double while parsing, with an error of its
// own.
TEST(ConverterErrorsTest, ANumberBeyondADoubleIsAFormatErrorOnBothJsonPaths) {
    // A double ends near 1.8e308, so both 4e5736 and 1e400 are beyond it. Callers should see the
    // engine's FormatException whichever entry point parsed the text.
    try {
        (void)JsonConvert::Parse(R"({"a": 4e5736})");
        ADD_FAILURE() << "no error";
    } catch (const engine::FormatException& e) {
        EXPECT_EQ(e.Message(), "JsonConvert: number overflow parsing '4e5736'");
    }
    EXPECT_THROW(engine::ParseJsonText("[1e400]", "Config.json"), engine::FormatException);
    EXPECT_THROW(GUIDMapper::ParseTable("4e5736"), engine::FormatException);
}

}  // namespace
