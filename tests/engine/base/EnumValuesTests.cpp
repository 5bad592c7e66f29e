#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/base/EnumValues.h"

#include <string>
#include <string_view>

namespace engine {
namespace {

using ::testing::ElementsAre;

enum class Signed : std::int16_t { Low = -128, Minus = -1, Zero = 0, Top = 255, Beyond = 300 };
enum class Byte : std::uint8_t { First = 0, Last = 255 };
enum Plain : int { PlainB = 2, PlainA = 1 };

TEST(EnumValuesTest, BothCompilersSpellingsOfNamedAndUnnamedValuesAreToldApart) {
    struct Case {
        std::string_view spelled;
        bool castNumber;
    };
    const Case cases[] = {
        {"Ns::Kind::Clean]", false},
        {"(Ns::Kind)3]", true},
        {"(Ns::Kind)-2]", true},
        {"{anonymous}::Kind::Clean]", false},             // GCC, anonymous namespace
        {"({anonymous}::Kind)3]", true},                  // GCC, unnamed value
        {"(anonymous namespace)::Kind::Clean]", false},   // Clang, anonymous namespace
        {"(anonymous namespace)::Kind::Level1]", false},  // a name ending in a digit
        {"((anonymous namespace)::Kind)3]", true},        // Clang, unnamed value
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.spelled));
        EXPECT_EQ(engine::detail::IsCastNumber(c.spelled), c.castNumber);
    }
}

TEST(EnumValuesTest, NamedValuesInTheProbedRangeComeInAscendingOrder) {
    // 300 lies outside the probed range and is not found without a list of its own.
    EXPECT_THAT(EnumValues<Signed>(), ElementsAre(Signed::Low, Signed::Minus, Signed::Zero, Signed::Top));
    EXPECT_THAT(EnumValues<Byte>(), ElementsAre(Byte::First, Byte::Last));
    EXPECT_THAT(EnumValues<Plain>(), ElementsAre(PlainA, PlainB));
}

}  // namespace
}  // namespace engine
