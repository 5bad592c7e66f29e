#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/base/EnumValues.h"

namespace engine {
namespace {

using ::testing::ElementsAre;

enum class Signed : std::int16_t { Low = -128, Minus = -1, Zero = 0, Top = 255, Beyond = 300 };
enum class Byte : std::uint8_t { First = 0, Last = 255 };
enum Plain : int { PlainB = 2, PlainA = 1 };

TEST(EnumValuesTest, NamedValuesInTheProbedRangeComeInAscendingOrder) {
    // 300 lies outside the probed range and is not found without a list of its own.
    EXPECT_THAT(EnumValues<Signed>(), ElementsAre(Signed::Low, Signed::Minus, Signed::Zero, Signed::Top));
    EXPECT_THAT(EnumValues<Byte>(), ElementsAre(Byte::First, Byte::Last));
    EXPECT_THAT(EnumValues<Plain>(), ElementsAre(PlainA, PlainB));
}

}  // namespace
}  // namespace engine
