/*
 * Checks that a Gradient can be written to JSON and rebuilt from it. The tests cover an exact
 * round trip, the ordering of keys on reading, and the refusal of malformed input with a
 * FormatException.
 */
#include "engine/resources/GradientJson.h"

#include <gtest/gtest.h>

#include "engine/base/Exceptions.h"

namespace {

using engine::Color;

TEST(GradientJson, AGradientSurvivesTheRoundTripWithModeAndKeys) {
    engine::Gradient gradient;
    // Colour and alpha keys have separate times, so both lists have to be stored independently.
    gradient.SetKeys({{Color(1, 0, 0, 1), 0}, {Color(0, 0.5f, 1, 1), 0.7f}}, {{1, 0}, {0.25f, 1}});
    gradient.SetMode(engine::GradientMode::Fixed);
    EXPECT_EQ(engine::GradientFromJson(engine::GradientToJson(gradient)), gradient);
}

TEST(GradientJson, KeysAreSortedAsWhenSetInCode) {
    // The colour key for time 1 comes first here; evaluating at 0 and 1 shows that reading puts
    // the keys in time order.
    const auto json = nlohmann::json::parse(R"({"mode": "Blend",
        "colorKeys": [{"color": {"r":0,"g":0,"b":1,"a":1}, "time": 1}, {"color": {"r":1,"g":0,"b":0,"a":1}, "time": 0}],
        "alphaKeys": [{"alpha": 1, "time": 0}]})");
    const engine::Gradient gradient = engine::GradientFromJson(json);
    EXPECT_EQ(gradient.Evaluate(0), Color(1, 0, 0, 1));
    EXPECT_EQ(gradient.Evaluate(1), Color(0, 0, 1, 1));
}

TEST(GradientJson, MalformedFormsAreRefusedWithTheMemberNamed) {
    // Each pair holds the input and the quoted member name its error must contain. Missing
    // members, wrong kinds and an unknown mode name are covered, including members inside a key.
    const char* cases[][2] = {
        {R"({"colorKeys": [], "alphaKeys": []})", "'mode'"},
        {R"({"mode": "Blend", "alphaKeys": []})", "'colorKeys'"},
        {R"({"mode": "Blend", "colorKeys": 3, "alphaKeys": []})", "'colorKeys'"},
        {R"({"mode": "Blend", "colorKeys": [{"time": 0}], "alphaKeys": []})", "'color'"},
        {R"({"mode": "Blend", "colorKeys": [], "alphaKeys": [{"alpha": "x", "time": 0}]})", "'alpha'"},
        {R"({"mode": "Smooth", "colorKeys": [], "alphaKeys": []})", "'mode'"},
    };
    for (const auto& c : cases) {
        try {
            engine::GradientFromJson(nlohmann::json::parse(c[0]));
            ADD_FAILURE() << c[0];
        } catch (const engine::FormatException& e) {
            EXPECT_NE(e.Message().find(c[1]), std::string::npos) << e.Message();
        }
    }
}

}  // namespace
