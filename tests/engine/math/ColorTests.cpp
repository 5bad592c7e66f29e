/*
 * Checks how colours convert between float channels, bytes, HSV and HTML text, and how they add,
 * blend and print. Most tests walk a table of inputs with known results, and round trips cover the
 * values between them. Color and Color32 convert into each other implicitly, so a plain assignment
 * is often the step under test. Byte results are compared exactly, while float results mostly go
 * through Near or another tolerance.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "tests/engine/math/MathTestHelpers.h"

namespace engine {
namespace {

using testing::Near;

TEST(MathColor, ToColor32ClampsAndRoundsToNearest) {
    struct Case {
        float channel;
        int byte;
    };
    // The pairs sit on either side of a rounding step: 0.0019 * 255 = 0.48 goes to 0 and 0.0021 *
    // 255 = 0.54 to 1. 0.5 gives 127.5, which goes to the even 128. Values outside 0 to 1 are
    // clamped first.
    const std::vector<Case> cases = {{0.0f, 0},
                                     {1.0f, 255},
                                     {-0.2f, 0},
                                     {1.7f, 255},
                                     {0.5f, 128},
                                     {0.498f, 127},
                                     {0.0019f, 0},
                                     {0.0021f, 1},
                                     {0.999f, 255},
                                     {0.997f, 254},
                                     {0.2f, 51},
                                     // 0.7f * 255 is exactly 178.5 in float: the half goes to the even byte.
                                     {0.7f, 178}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.channel);
        Color32 converted = Color(c.channel, c.channel, c.channel, c.channel);
        EXPECT_EQ(converted.r, c.byte);
        // Alpha follows the same rule as the colour channels.
        EXPECT_EQ(converted.a, c.byte);
    }
}

TEST(MathColor, EveryByteSurvivesTheRoundTripThroughColor) {
    // The counter is an int because a std::uint8_t would wrap from 255 to 0 and the loop would not
    // end.
    for (int i = 0; i < 256; ++i) {
        auto b = static_cast<std::uint8_t>(i);
        Color c = Color32(b, b, b, b);
        EXPECT_NEAR(c.r, i / 255.0f, 1e-7f);
        Color32 back = c;
        // Byte / 255 and back must be lossless: 51 becomes 0.2 and then 51 again.
        ASSERT_EQ(back, Color32(b, b, b, b)) << i;
    }
}

TEST(MathColor, Color32EqualityIsExactAndLerpCutsToBytes) {
    EXPECT_EQ(Color32(1, 2, 3, 4), Color32(1, 2, 3, 4));
    EXPECT_NE(Color32(1, 2, 3, 4), Color32(1, 2, 3, 5));
    // Lerp cuts the fraction off, so half of 255 is 127, whereas converting a Color channel of 0.5
    // rounds to 128.
    EXPECT_EQ(Color32::Lerp({0, 0, 0, 0}, {255, 100, 10, 255}, 0.5f), Color32(127, 50, 5, 127));
    // A factor above 1 is clamped, so 3 gives the end colour.
    EXPECT_EQ(Color32::Lerp({0, 0, 0, 0}, {255, 100, 10, 255}, 3), Color32(255, 100, 10, 255));
    EXPECT_EQ(Color32(255, 0, 10, 255).ToString(), "RGBA(255, 0, 10, 255)");
}

TEST(MathColor, HsvOfKnownColours) {
    struct Case {
        Color rgb;
        float h, s, v;
    };
    // Hue is a fraction of a full turn: magenta at 300 degrees is 5/6, and the last row at 330
    // degrees is 11/12. Greys have no hue and report 0, and black reports a saturation of 0 as
    // well, although the highest channel it would be divided by is 0.
    const std::vector<Case> cases = {
        {Color::Red(), 0, 1, 1},
        {Color::Green(), 1.0f / 3, 1, 1},
        {Color::Blue(), 2.0f / 3, 1, 1},
        {Color::Magenta(), 5.0f / 6, 1, 1},
        {{0.5f, 0.25f, 0.25f}, 0, 0.5f, 0.5f},
        {{0.3f, 0.3f, 0.3f}, 0, 0, 0.3f},
        {Color::Black(), 0, 0, 0},
        {{1, 0, 0.5f}, 11.0f / 12, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rgb.ToString());
        float h, s, v;
        Color::RGBToHSV(c.rgb, h, s, v);
        EXPECT_NEAR(h, c.h, 1e-5f);
        EXPECT_NEAR(s, c.s, 1e-5f);
        EXPECT_NEAR(v, c.v, 1e-5f);
        // HSV carries no alpha, so the colour that comes back is opaque.
        EXPECT_TRUE(Near(Color::HSVToRGB(c.h, c.s, c.v), Color(c.rgb.r, c.rgb.g, c.rgb.b, 1)));
    }
}

TEST(MathColor, HsvRoundTripsAcrossTheCube) {
    // The three step sizes differ, so the grid covers many channel orders as well as greys and
    // ties between two channels.
    for (float r = 0; r <= 1.0f; r += 0.2f)
        for (float g = 0; g <= 1.0f; g += 0.25f)
            for (float b = 0; b <= 1.0f; b += 0.3f) {
                float h, s, v;
                Color::RGBToHSV({r, g, b}, h, s, v);
                ASSERT_GE(h, 0.0f);
                // A full turn has to come out as 0. Reds with more blue than green lie just below
                // 1 and must not turn negative.
                ASSERT_LT(h, 1.0f);
                ASSERT_TRUE(Near(Color::HSVToRGB(h, s, v), Color(r, g, b)));
            }
}

TEST(MathColor, HsvToRgbWrapsHueAndClampsWithoutHdr) {
    EXPECT_TRUE(Near(Color::HSVToRGB(1.0f, 1, 1), Color::Red()));
    // 4/3 is one full turn plus 1/3, which is green.
    EXPECT_TRUE(Near(Color::HSVToRGB(4.0f / 3, 1, 1), Color::Green()));
    EXPECT_TRUE(Near(Color::HSVToRGB(0, 0, 2.0f), Color(2, 2, 2)));
    // Before clamping the result is (2, 1, 1), so the channels end at (1, 1, 1). Clamping the
    // value to 1 beforehand would give (1, 0.5, 0.5) instead.
    EXPECT_TRUE(Near(Color::HSVToRGB(0, 0.5f, 2.0f, false), Color(1, 1, 1)));
}

TEST(MathColor, ParsesHtmlColours) {
    struct Case {
        std::string text;
        Color32 expected;
    };
    // Short forms double each digit: "#f80" reads as ff8800, so green is 0x88 = 136, and the
    // fourth digit of "#1234" is alpha, 0x44 = 68. Without alpha digits the colour is opaque.
    // Names ignore case, as "Navy" shows.
    const std::vector<Case> cases = {
        {"#FF0000", {255, 0, 0, 255}},  {"#00ff7f", {0, 255, 127, 255}}, {"#FF000080", {255, 0, 0, 128}},
        {"#f80", {255, 136, 0, 255}},   {"#1234", {17, 34, 51, 68}},     {"red", {255, 0, 0, 255}},
        {"Navy", {0, 0, 128, 255}},     {"darkblue", {0, 0, 160, 255}},  {"orange", {255, 165, 0, 255}},
        {"grey", {128, 128, 128, 255}}, {"magenta", {255, 0, 255, 255}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Color parsed;
        ASSERT_TRUE(TryParseHtmlString(c.text, parsed));
        EXPECT_EQ(Color32(parsed), c.expected);
    }
    // Covers missing digits, a non-hex letter, lengths of five and seven, hex without the '#', a
    // name with extra letters and a space inside.
    for (std::string bad : {"", "#", "#GG0000", "#12345", "#1234567", "FF0000", "reddish", "#FF00 0"}) {
        SCOPED_TRACE(bad);
        // Odd starting values make any write to the output on failure visible.
        Color untouched(0.1f, 0.2f, 0.3f, 0.4f);
        EXPECT_FALSE(TryParseHtmlString(bad, untouched));
        EXPECT_TRUE(untouched == Color(0.1f, 0.2f, 0.3f, 0.4f));
    }
}

TEST(MathColor, HtmlTextReadsBack) {
    EXPECT_EQ(ToHtmlStringRGB(Color(1, 0.5f, 0)), "FF8000");
    // 0.5 rounds to 128 = 0x80 and 0.2 gives 51 = 0x33.
    EXPECT_EQ(ToHtmlStringRGBA(Color(1, 0.5f, 0, 0.2f)), "FF800033");
    // Channels are clamped before printing: 2 becomes FF and -1 becomes 00.
    EXPECT_EQ(ToHtmlStringRGB(Color(2, -1, 0.0784314f)), "FF0014");
    Color c(0.1f, 0.6f, 0.9f, 0.35f), parsed;
    // The writer leaves out the '#' that the parser requires for hex.
    ASSERT_TRUE(TryParseHtmlString("#" + ToHtmlStringRGBA(c), parsed));
    // Compared as bytes, since the text keeps eight bits per channel and the floats do not return
    // exactly.
    EXPECT_EQ(Color32(parsed), Color32(c));
}

TEST(MathColor, ArithmeticGammaAndText) {
    Color a(0.2f, 0.4f, 0.6f, 0.8f), b(0.5f, 0.5f, 0.5f, 0.5f);
    // Arithmetic covers alpha too and does not clamp, so sums may exceed 1 and differences may be
    // negative.
    EXPECT_TRUE(Near(a + b, {0.7f, 0.9f, 1.1f, 1.3f}));
    EXPECT_TRUE(Near(a - b, {-0.3f, -0.1f, 0.1f, 0.3f}));
    EXPECT_TRUE(Near(a * b, {0.1f, 0.2f, 0.3f, 0.4f}));
    EXPECT_TRUE(Near(a * 2.0f, {0.4f, 0.8f, 1.2f, 1.6f}));
    EXPECT_TRUE(Near(2.0f * a, a * 2.0f));
    EXPECT_TRUE(Near(a / 2.0f, {0.1f, 0.2f, 0.3f, 0.4f}));
    EXPECT_TRUE(Near(Color::Lerp(Color::Black(), Color::White(), 0.25f), {0.25f, 0.25f, 0.25f, 1}));
    EXPECT_TRUE(Near(Color::Lerp(Color::Black(), Color::White(), 4), Color::White()));
    // Equality has a small tolerance: a gap of 0.000005 passes and 0.0001 does not.
    EXPECT_TRUE(Color(0.5f, 0.5f, 0.5f) == Color(0.5f, 0.5f, 0.500005f));
    EXPECT_FALSE(Color(0.5f, 0.5f, 0.5f) == Color(0.5f, 0.5f, 0.5001f));
    EXPECT_NEAR(Color(1, 1, 1).Grayscale(), 1.0f, 1e-6f);
    EXPECT_NEAR(Color::Red().Grayscale(), 0.299f, 1e-6f);
    // Alpha is left out of the maximum, or the result would be 5.
    EXPECT_EQ(Color(0.2f, 0.9f, 0.1f, 5).MaxColorComponent(), 0.9f);

    EXPECT_NEAR(Color(0.5f, 0.5f, 0.5f, 0.5f).Linear().r, 0.214041f, 1e-5f);
    EXPECT_EQ(Color(0.5f, 0.5f, 0.5f, 0.5f).Linear().a, 0.5f);
    // Very dark channels use the straight part of the sRGB curve, a division by 12.92, instead of
    // the power curve.
    EXPECT_NEAR(Color(0.02f, 0, 0).Linear().r, 0.02f / 12.92f, 1e-7f);
    EXPECT_TRUE(Near(a.Linear().Gamma(), a));

    EXPECT_EQ(Color::Red().ToString(), "RGBA(1.000, 0.000, 0.000, 1.000)");
    EXPECT_EQ(Color(0.26f, 0.5f, 1, 0).ToString("F1"), "RGBA(0.3, 0.5, 1.0, 0.0)");
    Color indexed;
    indexed[2] = 0.75f;
    EXPECT_EQ(indexed.b, 0.75f);
    EXPECT_EQ(indexed.a, 1.0f);  // a default colour is opaque black
}

}  // namespace
}  // namespace engine
