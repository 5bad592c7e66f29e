// Colours, time spans, versions and enumeration values.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/base/Exceptions.h"
#include "engine/base/Random.h"
#include "engine/base/TimeSpan.h"
#include "foundation/extensions/BaseExtension.h"
#include "foundation/extensions/Color32Extension.h"
#include "foundation/extensions/ColorExtension.h"
#include "foundation/extensions/TimeSpanExtension.h"

namespace {

using engine::Color;
using engine::Color32;
using ::testing::ElementsAre;

TEST(ColorExtensionTest, HexAndPackedForms) {
    const Color32 c(255, 0, 128, 255);
    EXPECT_EQ(Color32Extension::ToHex(c), "#FF0080FF");
    // The packed form has alpha in the top byte, then red, green and blue, so this colour is FF,
    // FF, 00, 80. The hex text puts alpha last instead.
    EXPECT_EQ(Color32Extension::ToUInt(c), 0xFFFF0080u);
    // The same 32 bits read as a signed number: with alpha at 255 the top bit is set and the value
    // is negative.
    EXPECT_EQ(Color32Extension::ToInt(c), static_cast<std::int32_t>(0xFFFF0080u));
    EXPECT_EQ(Color32Extension::ToColor32(0xFFFF0080u), c);
    EXPECT_EQ(ColorExtension::ToColor32(0x80010203u), Color32(1, 2, 3, 128));
    // A float colour is clamped and rounded to bytes first.
    EXPECT_EQ(ColorExtension::ToHex(Color(1.5f, -1, 0.5f, 1)), "#FF0080FF");
    EXPECT_EQ(ColorExtension::ToUInt(Color(0, 0, 1, 0)), 0x000000FFu);
}

TEST(ColorExtensionTest, HueSaturationAndLightness) {
    struct Case {
        Color color;
        float hue, saturation, lightness;
    };
    // Lightness is the mean of the largest and smallest channel, as in the HSL model, and
    // GetBrightness returns just that. For (0.2, 0.4, 0.2) it is 0.3, and saturation is the spread
    // over the sum, 0.2 / 0.6 = 1/3. For (1, 0.5, 0.5) lightness is above one half, so the divisor
    // is 2 - 1 - 0.5 and saturation is 0.5 / 0.5 = 1.
    const Case cases[] = {
        {{1, 0, 0, 1}, 0, 1, 0.5f},
        {{0, 1, 0, 1}, 120, 1, 0.5f},
        {{0, 0, 1, 1}, 240, 1, 0.5f},
        {{0.3f, 0.3f, 0.3f, 1}, 0, 0, 0.3f},
        {{1, 0, 1, 1}, 300, 1, 0.5f},
        {{1, 0.5f, 0.5f, 1}, 0, 1, 0.75f},
        {{0.2f, 0.4f, 0.2f, 1}, 120, 1.0f / 3.0f, 0.3f},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(ColorExtension::GetHue(c.color), c.hue, 1e-3f);
        EXPECT_NEAR(ColorExtension::GetSaturation(c.color), c.saturation, 1e-5f);
        EXPECT_NEAR(ColorExtension::GetBrightness(c.color), c.lightness, 1e-5f);
    }
    EXPECT_NEAR(Color32Extension::GetHue(Color32(0, 0, 255, 255)), 240, 1e-3f);
    EXPECT_NEAR(Color32Extension::GetBrightness(Color32(255, 255, 255, 255)), 1, 1e-6f);
    // Equal channels have no spread, so the result is exactly 0 and needs no tolerance.
    EXPECT_EQ(Color32Extension::GetSaturation(Color32(9, 9, 9, 255)), 0);
}

TEST(ColorExtensionTest, ShiftsClampAndLeaveAlpha) {
    const Color shifted = ColorExtension::Shift(Color(0.9f, 0.1f, 0.5f, 0.3f), 0.2f);
    EXPECT_FLOAT_EQ(shifted.r, 1);
    EXPECT_FLOAT_EQ(shifted.g, 0.3f);
    EXPECT_FLOAT_EQ(shifted.b, 0.7f);
    EXPECT_FLOAT_EQ(shifted.a, 0.3f);
    // 250 + 10 stops at 255; plain byte arithmetic would wrap round to 4.
    EXPECT_EQ(Color32Extension::Shift(Color32(250, 0, 100, 7), 10), Color32(255, 10, 110, 7));
    EXPECT_EQ(ColorExtension::SetG(Color(1, 1, 1, 1), 0.5f), Color(1, 0.5f, 1, 1));
    EXPECT_EQ(Color32Extension::SetA(Color32(1, 2, 3, 4), 9), Color32(1, 2, 3, 9));
    EXPECT_EQ(ColorExtension::Set(Color(1, 1, 1, 1), 0, 0, 0, 0), Color(0, 0, 0, 0));
}

TEST(ColorExtensionTest, RandomColoursAreOpaqueAndCoverTheRange) {
    engine::Random::Shared().InitState(7);
    bool sawLow = false, sawHigh = false;
    // With even odds, a given red value turns up once in 256 draws, so 2000 draws should give 0
    // and 255 about eight times each. The fixed seed makes the outcome repeatable.
    for (int i = 0; i < 2000; ++i) {
        const Color32 c = Color32Extension::RandomColor();
        EXPECT_EQ(c.a, 255);
        sawLow = sawLow || c.r == 0;
        sawHigh = sawHigh || c.r == 255;
        const Color f = ColorExtension::RandomColor();
        EXPECT_EQ(f.a, 1.0f);
        EXPECT_TRUE(f.g >= 0.0f && f.g <= 1.0f);
    }
    EXPECT_TRUE(sawLow);
    EXPECT_TRUE(sawHigh);  // 255 is included
}

TEST(TimeSpanExtensionTest, ClockTexts) {
    const engine::TimeSpan span(1, 2, 3, 4);  // 1 day 2 h 3 min 4 s
    EXPECT_EQ(TimeSpanExtension::ToHHMMSS(span), "02:03:04");
    EXPECT_EQ(TimeSpanExtension::ToHHMM(span), "02:03");
    EXPECT_EQ(TimeSpanExtension::ToMMSS(span), "03:04");
    // Days are folded into the hours here, 24 + 2 = 26, while ToHHMMSS shows only the hours within
    // the day.
    EXPECT_EQ(TimeSpanExtension::ToShortTimeString(span), "26:03:04");
    EXPECT_EQ(TimeSpanExtension::ToTimerString(engine::TimeSpan(1, 5, 7)), "65:07");
    // Hours are folded into the minutes, 2 * 60 + 3 = 123.
    EXPECT_EQ(TimeSpanExtension::ToTimerString(span), "123:04");  // days dropped
    // A negative span gives the same texts as zero, with no minus sign.
    for (const engine::TimeSpan none : {engine::TimeSpan::Zero(), engine::TimeSpan(0, -5, 0)}) {
        EXPECT_EQ(TimeSpanExtension::ToHHMMSS(none), "00:00:00");
        EXPECT_EQ(TimeSpanExtension::ToHHMM(none), "00:00");
        EXPECT_EQ(TimeSpanExtension::ToMMSS(none), "00:00");
    }
    // The hour has no leading zero in this form, unlike in ToHHMMSS.
    EXPECT_EQ(TimeSpanExtension::ToShortTimeString(engine::TimeSpan::Zero()), "0:00:00");
}

enum class Kind : std::int32_t { Negative = -2, None = 0, Clean = 1, Pull = 4, Big = 200 };
enum class Flags : std::uint32_t { A = 1, Huge = 1u << 20 };

}  // namespace

// The specialisation must stand in a namespace that encloses engine, so the unnamed namespace is
// closed before it and reopened after it. It also has to come before the first use of
// GetEnumValues with Flags. The larger value is listed first, so the test can tell that the result
// was sorted.
template <>
struct engine::EnumValuesTraits<Flags> {
    static constexpr std::array values{Flags::Huge, Flags::A};
};

namespace {

TEST(BaseExtensionTest, EnumerationValuesComeSortedByUnsignedValue) {
    // Read as an unsigned 32-bit number, -2 is 4294967294, so Negative comes after Big.
    EXPECT_THAT(BaseExtension::GetEnumValues<Kind>(),
                ElementsAre(Kind::None, Kind::Clean, Kind::Pull, Kind::Big, Kind::Negative));
    EXPECT_THAT(BaseExtension::GetEnumValues<Flags>(), ElementsAre(Flags::A, Flags::Huge));
}

TEST(BaseExtensionTest, VersionTexts) {
    const engine::Version v = BaseExtension::ToVersion("1.2.3");
    EXPECT_EQ(v.Major(), 1);
    EXPECT_EQ(v.Minor(), 2);
    EXPECT_EQ(v.Build(), 3);
    // An absent fourth part reads as -1, which keeps 1.2.3 distinct from 1.2.3.0.
    EXPECT_EQ(v.Revision(), -1);
    EXPECT_EQ(BaseExtension::ToVersion("4.0.1.9").Revision(), 9);
    // A version needs at least two parts, so a lone number is an argument error, while a part that
    // is not a number is a format error.
    EXPECT_THROW(BaseExtension::ToVersion("1"), engine::ArgumentException);
    EXPECT_THROW(BaseExtension::ToVersion("1.x"), engine::FormatException);
}

}  // namespace
