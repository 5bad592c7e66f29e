/*
 * Checks a typed layer over the engine's key-value preferences, in which booleans and enumerations
 * are stored as integers, and doubles, date-times and objects as text. Tests write through the
 * layer, inspect the raw entry through PlayerPrefs and read it back, so they pin the stored format
 * as well as the round trip. Setters take a save flag; an unsaved value is lost when the store is
 * reopened, which is how persistence is observed. Culture and time zone are process-wide inputs to
 * some conversions, so tests that change them put them back.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Culture.h"
#include "engine/base/DateTime.h"
#include "engine/base/Exceptions.h"
#include "engine/prefs/PlayerPrefs.h"
#include "foundation/prefs/CustomPlayerPrefs.h"
#include "tests/support/TempPrefs.h"

namespace {

using engine::CultureInfo;
using engine::DateTime;
using engine::DateTimeKind;
using engine::PlayerPrefs;
using engine::ScopedCulture;

// GoogleTest builds a new fixture object for each test, so each one works with its own TempPrefs
// and key names can be reused between tests.
class CustomPlayerPrefsTest : public ::testing::Test {
protected:
    molaris_testing::TempPrefs prefs;
};

TEST_F(CustomPlayerPrefsTest, BooleansAreStoredAsOneAndZeroAndOnlyOneReadsAsTrue) {
    CustomPlayerPrefs::SetBool("on", true, false);
    CustomPlayerPrefs::SetBool("off", false, false);
    // The default of -5 is neither 0 nor 1, so a missing key cannot pass for a stored boolean.
    EXPECT_EQ(PlayerPrefs::GetInt("on", -5), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("off", -5), 0);
    EXPECT_TRUE(CustomPlayerPrefs::GetBool("on"));
    EXPECT_FALSE(CustomPlayerPrefs::GetBool("off", true));

    CustomPlayerPrefs::SetInt("two", 2, false);
    // The default counts only when the key is missing. Here 2 is present and is not 1, so the
    // result is false although true was passed.
    EXPECT_FALSE(CustomPlayerPrefs::GetBool("two", true));
    EXPECT_FALSE(CustomPlayerPrefs::GetBool("two"));

    EXPECT_TRUE(CustomPlayerPrefs::GetBool("absent", true));
    EXPECT_FALSE(CustomPlayerPrefs::GetBool("absent", false));
    EXPECT_FALSE(CustomPlayerPrefs::GetBool("absent"));
}

TEST_F(CustomPlayerPrefsTest, IntegersFloatsAndStringsKeepTheStoresKindsAndDefaults) {
    // The default checks come before the writes because both use the same keys.
    EXPECT_EQ(CustomPlayerPrefs::GetInt("n"), CustomPlayerPrefs::DEFAULT_INT_VALUE);
    EXPECT_EQ(CustomPlayerPrefs::GetInt("n", 42), 42);
    EXPECT_EQ(CustomPlayerPrefs::GetFloat("f"), CustomPlayerPrefs::DEFAULT_FLOAT_VALUE);
    EXPECT_EQ(CustomPlayerPrefs::GetFloat("f", 2.5f), 2.5f);
    EXPECT_EQ(CustomPlayerPrefs::GetString("s"), "");
    EXPECT_EQ(CustomPlayerPrefs::GetString("s", "fallback"), "fallback");
    // A none default lets the caller tell a missing key from a stored empty string.
    EXPECT_EQ(CustomPlayerPrefs::GetString("s", std::nullopt), std::nullopt);

    // The smallest 32-bit value shows that the full negative range survives and that no such
    // number is reserved as a marker.
    CustomPlayerPrefs::SetInt("n", std::numeric_limits<std::int32_t>::min(), false);
    CustomPlayerPrefs::SetFloat("f", 0.1f, false);
    CustomPlayerPrefs::SetString("s", "ffee00ff", false);
    EXPECT_EQ(CustomPlayerPrefs::GetInt("n", 42), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(PlayerPrefs::GetFloat("f"), 0.1f);
    EXPECT_EQ(CustomPlayerPrefs::GetFloat("f", 2.5f), 0.1f);
    EXPECT_EQ(PlayerPrefs::GetString("s"), "ffee00ff");
    EXPECT_EQ(CustomPlayerPrefs::GetString("s", std::nullopt), std::optional<std::string>("ffee00ff"));

    // A key holding another kind reads as absent for the none default.
    EXPECT_EQ(CustomPlayerPrefs::GetString("n", std::nullopt), std::nullopt);
}

// One value with its expected text under a point culture and under a comma culture; the two differ
// only in the decimal separator.
struct DoubleCase {
    double value;
    const char* invariant;
    const char* comma;
};

TEST_F(CustomPlayerPrefsTest, DoublesAreStoredAsG17TextInTheCurrentCultureAndReadBackExactly) {
    // Seventeen significant digits are enough to restore any finite double exactly, which is why
    // 0.1 shows its trailing 1. Exponents from -4 to 16 use fixed notation, so 1e-5 and 1e17 are
    // the first on either side to switch to the E form. The case 5e-324 is the smallest positive
    // double.
    const std::vector<DoubleCase> cases = {
        {0.1, "0.10000000000000001", "0,10000000000000001"},
        {-2.5, "-2.5", "-2,5"},
        {1.0 / 3.0, "0.33333333333333331", "0,33333333333333331"},
        {1e-5, "1.0000000000000001E-05", "1,0000000000000001E-05"},
        {1e17, "1E+17", "1E+17"},
        {1e16, "10000000000000000", "10000000000000000"},  // exponent 16: still fixed
        {1e-4, "0.0001", "0,0001"},                        // exponent -4: still fixed
        {-1.5e300, "-1.5000000000000001E+300", "-1,5000000000000001E+300"},
        {5e-324, "4.9406564584124654E-324", "4,9406564584124654E-324"},
        {123456789012.25, "123456789012.25", "123456789012,25"},
        {0.0, "0", "0"},
    };
    for (const DoubleCase& c : cases) {
        SCOPED_TRACE(c.invariant);
        {
            // The inner blocks end each culture's lifetime before the next one begins. Writing and
            // reading share a culture, because the stored text depends on it.
            ScopedCulture culture(CultureInfo::Invariant());
            CustomPlayerPrefs::SetDouble("d", c.value, false);
            EXPECT_EQ(PlayerPrefs::GetString("d"), c.invariant);
            // No case has the value 7.0, so a read that fell back to the default would be noticed.
            EXPECT_EQ(CustomPlayerPrefs::GetDouble("d", 7.0), c.value);
        }
        {
            ScopedCulture culture("de-DE");
            CustomPlayerPrefs::SetDouble("d", c.value, false);
            EXPECT_EQ(PlayerPrefs::GetString("d"), c.comma);
            EXPECT_EQ(CustomPlayerPrefs::GetDouble("d", 7.0), c.value);
        }
    }
}

TEST_F(CustomPlayerPrefsTest, DoubleTextIsReadWithSignsGroupsExponentAndWhiteSpaceAndBadTextGivesTheDefault) {
    struct ReadCase {
        const char* culture;
        const char* text;
        double expected;
    };
    // German text swaps the roles of the two marks: "1.234,5" has a group point and a decimal
    // comma and means 1234.5. Unreadable text gives the default of 7.0 as a whole, so "1.5x" does
    // not yield its leading 1.5.
    const std::vector<ReadCase> cases = {
        {"", " 1,234.5 ", 1234.5},
        {"", "+2.5e3", 2500.0},
        {"", "-0.25", -0.25},
        {"de-DE", "1.234,5", 1234.5},
        {"de-DE", "-2,5E-1", -0.25},
        {"", "abc", 7.0},
        {"", "", 7.0},
        {"", "1.5x", 7.0},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(std::string(c.culture) + " '" + c.text + "'");
        ScopedCulture culture(c.culture);
        // The text is written straight to the store, since SetDouble would not produce forms such
        // as group separators or a leading plus.
        PlayerPrefs::SetString("d", c.text);
        EXPECT_EQ(CustomPlayerPrefs::GetDouble("d", 7.0), c.expected);
    }
    EXPECT_EQ(CustomPlayerPrefs::GetDouble("absent"), CustomPlayerPrefs::DEFAULT_DOUBLE_VALUE);
    EXPECT_EQ(CustomPlayerPrefs::GetDouble("absent", 3.5), 3.5);
}

TEST_F(CustomPlayerPrefsTest, DateTimesAreStoredAsTheirBinaryFormAndReadBackWithTheirKind) {
    EXPECT_EQ(CustomPlayerPrefs::GetDateTime("absent").Ticks(), 0);
    EXPECT_EQ(CustomPlayerPrefs::GetDateTime("absent", DateTime(2020, 1, 1)), DateTime(2020, 1, 1));

    const std::vector<DateTime> values = {
        DateTime(2024, 1, 5, 13, 45, 10, 250, DateTimeKind::Utc),
        DateTime(2024, 7, 1, 8, 0, 0, DateTimeKind::Local),
        DateTime(1999, 12, 31, 23, 59, 59, DateTimeKind::Unspecified),
        DateTime::MinValue(),
    };
    // The stored form is a plain integer, so the same digits are expected whatever the culture
    // does with separators.
    for (const char* cultureName : {"", "de-DE"}) {
        ScopedCulture culture(cultureName);
        for (const DateTime& value : values) {
            SCOPED_TRACE(value.ToString("O") + " in '" + cultureName + "'");
            CustomPlayerPrefs::SetDateTime("t", value, false);
            EXPECT_EQ(PlayerPrefs::GetString("t"), std::to_string(value.ToBinary()));
            const DateTime read = CustomPlayerPrefs::GetDateTime("t");
            // Ticks and kind are compared separately, so a lost kind is reported as such.
            EXPECT_EQ(read.Ticks(), value.Ticks());
            EXPECT_EQ(read.Kind(), value.Kind());
        }
    }
}

TEST_F(CustomPlayerPrefsTest, TheStoredDateNumberHoldsTheKindInItsTopBitsAndLocalTimesAsTheirUtcTicks) {
    // A fixed zone five hours behind UTC without daylight saving (POSIX rule, no zone database needed).
    const char* saved = std::getenv("TZ");
    // The value is copied before setenv runs, because changing the environment can invalidate the
    // pointer from getenv. The optional also remembers whether the variable existed.
    const std::optional<std::string> savedZone = saved ? std::optional<std::string>(saved) : std::nullopt;
    // In a POSIX rule a positive offset lies west of Greenwich, so UTC is local time plus 5: 08:00
    // becomes 13:00.
    setenv("TZ", "EST5", 1);
    // Makes the C library read the changed variable; the same call is needed after restoring it.
    tzset();

    const std::int64_t noon = DateTime(2024, 7, 1, 13, 0, 0).Ticks();
    // The kind takes the top two bits above 62 bits of ticks. The work is done unsigned because
    // kind 2 lands on bit 63, the sign bit, so a stored Local time is a negative number.
    const auto withKind = [](std::int64_t ticks, std::uint64_t kind) {
        return std::to_string(static_cast<std::int64_t>(static_cast<std::uint64_t>(ticks) | (kind << 62)));
    };
    struct Case {
        DateTime value;
        std::string stored;
    };
    const std::vector<Case> cases = {
        {DateTime(2024, 7, 1, 13, 0, 0, DateTimeKind::Unspecified), withKind(noon, 0)},
        {DateTime(2024, 7, 1, 13, 0, 0, DateTimeKind::Utc), withKind(noon, 1)},
        {DateTime(2024, 7, 1, 8, 0, 0, DateTimeKind::Local), withKind(noon, 2)},  // 08:00 here is 13:00 UTC
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value.ToString("O"));
        CustomPlayerPrefs::SetDateTime("t", c.value, false);
        EXPECT_EQ(PlayerPrefs::GetString("t"), c.stored);
        const DateTime read = CustomPlayerPrefs::GetDateTime("t");
        // For the Local case this proves the way back too: the entry holds the ticks of 13:00, and
        // reading has to return those of 08:00.
        EXPECT_EQ(read.Ticks(), c.value.Ticks());
        EXPECT_EQ(read.Kind(), c.value.Kind());
    }

    // The environment belongs to the whole process, so later tests would see the changed zone. A
    // variable that was missing is removed, because an empty TZ is not the same as an unset one.
    if (savedZone) {
        setenv("TZ", savedZone->c_str(), 1);
    } else {
        unsetenv("TZ");
    }
    tzset();
}

TEST_F(CustomPlayerPrefsTest, ADateTimeStoredAsNonIntegerTextFailsWithAFormatErrorAndStaysStored) {
    PlayerPrefs::SetString("t", "yesterday");
    // Unlike GetDouble, which falls back to its default on bad text, the date reader throws.
    EXPECT_THROW(CustomPlayerPrefs::GetDateTime("t"), engine::FormatException);
    EXPECT_EQ(PlayerPrefs::GetString("t"), "yesterday");
    PlayerPrefs::SetString("t", "12.5");
    // Passing a default does not prevent the exception: it covers a missing key, not a present one
    // with unreadable text. "12.5" is a number but not an integer.
    EXPECT_THROW(CustomPlayerPrefs::GetDateTime("t", DateTime(2020, 1, 1)), engine::FormatException);
}

// The member initialisers are visible in the stored text of a default-made object further down, so
// changing them changes that expectation.
struct Settings {
    std::int32_t volume = 3;
    std::string name = "a";
    std::vector<float> weights;

    // One visitor method serves both storing and loading, so the fields are passed as modifiable
    // references. The names given here become the JSON keys, and the call order becomes their
    // order in the text.
    template <class V>
    void VisitFields(V& v) {
        v("volume", volume);
        v("name", name);
        v("weights", weights);
    }
};

TEST_F(CustomPlayerPrefsTest, ObjectsAreStoredAsJsonAndNoneAsTheEmptyString) {
    Settings settings;
    settings.volume = 9;
    settings.name = "Ann";
    settings.weights = {0.5f, 0.1f};
    CustomPlayerPrefs::SetObjectValue("o", settings, false);
    // Floats are written in short form, 0.1 and not the longer digits of the nearest double, and
    // still read back as the same float.
    EXPECT_EQ(PlayerPrefs::GetString("o"), R"({"volume":9,"name":"Ann","weights":[0.5,0.1]})");
    const std::optional<Settings> read = CustomPlayerPrefs::GetObjectValue<Settings>("o");
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->volume, 9);
    EXPECT_EQ(read->name, "Ann");
    EXPECT_EQ(read->weights, (std::vector<float>{0.5f, 0.1f}));

    // Storing none keeps the key and writes an empty text. The "unset" default proves that the
    // entry exists, and reading it as an object gives none again.
    CustomPlayerPrefs::SetObjectValue("o", std::nullopt, false);
    EXPECT_TRUE(PlayerPrefs::HasKey("o"));
    EXPECT_EQ(PlayerPrefs::GetString("o", "unset"), "");
    EXPECT_FALSE(CustomPlayerPrefs::GetObjectValue<Settings>("o").has_value());

    // A null shared pointer is stored like none, while a filled one is stored as the object it
    // points to.
    CustomPlayerPrefs::SetObjectValue("p", std::shared_ptr<Settings>(), false);
    EXPECT_EQ(PlayerPrefs::GetString("p", "unset"), "");
    CustomPlayerPrefs::SetObjectValue("p", std::make_shared<Settings>(), false);
    EXPECT_EQ(PlayerPrefs::GetString("p"), R"({"volume":3,"name":"a","weights":[]})");

    EXPECT_FALSE(CustomPlayerPrefs::GetObjectValue<Settings>("absent").has_value());
    PlayerPrefs::SetString("bad", "{\"volume\":\"loud\"}");
    // A field of the wrong type raises an error; only a missing or empty entry counts as none.
    EXPECT_THROW(CustomPlayerPrefs::GetObjectValue<Settings>("bad"), engine::FormatException);
}

// The values have gaps on purpose for the check below: 7 can only be the enumerator's value, not
// its position.
enum class Quality : std::int32_t { Low = 1, High = 7 };

TEST_F(CustomPlayerPrefsTest, EnumerationsAreStoredAsTheirIntegerValue) {
    EXPECT_EQ(CustomPlayerPrefs::GetEnumValue("q", Quality::Low), Quality::Low);
    CustomPlayerPrefs::SetEnumValue("q", Quality::High, false);
    EXPECT_EQ(PlayerPrefs::GetInt("q"), 7);
    EXPECT_EQ(CustomPlayerPrefs::GetEnumValue("q", Quality::Low), Quality::High);
}

TEST_F(CustomPlayerPrefsTest, OnlyWritesWithTheSaveFlagReachTheDeviceAtOnce) {
    CustomPlayerPrefs::SetInt("kept", 1, false);
    CustomPlayerPrefs::SetString("saved", "yes", true);  // saves everything written so far
    CustomPlayerPrefs::SetDouble("late", 0.5, false);
    // Reopening drops whatever was not saved. "kept" survives because the flagged write after it
    // saved the whole store, whereas "late" came after that save and is gone.
    prefs.Reopen();
    EXPECT_EQ(CustomPlayerPrefs::GetInt("kept"), 1);
    EXPECT_EQ(CustomPlayerPrefs::GetString("saved"), "yes");
    EXPECT_FALSE(CustomPlayerPrefs::HasKey("late"));

    // The lambdas capture nothing, so they convert to plain function pointers and can share one
    // list. They cover the setters whose save flag was not tried above, apart from SetInt.
    for (auto write : std::vector<void (*)()>{
             [] { CustomPlayerPrefs::SetBool("k", true, true); },
             [] { CustomPlayerPrefs::SetFloat("k", 1.0f, true); },
             [] { CustomPlayerPrefs::SetDouble("k", 1.0, true); },
             [] { CustomPlayerPrefs::SetDateTime("k", DateTime(2000, 1, 1), true); },
             [] { CustomPlayerPrefs::SetObjectValue("k", Settings{}, true); },
             [] { CustomPlayerPrefs::SetEnumValue("k", Quality::High, true); },
         }) {
        // Clearing first removes the "k" of the previous round, so finding it after reopening
        // proves that this very write was saved.
        CustomPlayerPrefs::DeleteAll();
        write();
        prefs.Reopen();
        EXPECT_TRUE(CustomPlayerPrefs::HasKey("k"));
    }
}

TEST_F(CustomPlayerPrefsTest, DeleteKeyAndDeleteAllAlwaysSave) {
    CustomPlayerPrefs::SetInt("pending", 5, false);
    CustomPlayerPrefs::DeleteKey("absent");  // nothing to remove, still saves
    prefs.Reopen();
    // "pending" was written without saving, so only the deletion of an absent key can have carried
    // it to the device.
    EXPECT_EQ(CustomPlayerPrefs::GetInt("pending"), 5);

    CustomPlayerPrefs::SetInt("other", 6, false);
    CustomPlayerPrefs::DeleteKey("pending");
    prefs.Reopen();
    EXPECT_FALSE(CustomPlayerPrefs::HasKey("pending"));
    // The deletion saved the store as a whole, so the unsaved "other" was kept along with the
    // removal.
    EXPECT_EQ(CustomPlayerPrefs::GetInt("other"), 6);

    CustomPlayerPrefs::DeleteAll();
    prefs.Reopen();
    // The key was on the device before, so its absence after reopening shows that DeleteAll saved
    // the removal itself.
    EXPECT_FALSE(CustomPlayerPrefs::HasKey("other"));
    EXPECT_FALSE(PlayerPrefs::Store().Dirty());
}

}  // namespace
