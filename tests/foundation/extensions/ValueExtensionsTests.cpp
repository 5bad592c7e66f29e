// Vectors, numbers, rectangles and integer pairs.

#include <gtest/gtest.h>

#include <string>
#include <unordered_set>

#include "engine/math/Rect.h"
#include "foundation/extensions/NumericExtension.h"
#include "foundation/extensions/RectExtension.h"
#include "foundation/extensions/Vector2i.h"
#include "foundation/extensions/VectorExtension.h"

namespace {

using engine::Vector2;
using engine::Vector3;
using V = VectorExtension;

// Each component is checked on its own with a non-fatal assertion, so one failure still reports
// the others. EXPECT_FLOAT_EQ allows a difference of a few representable steps, not a fixed
// epsilon.
void ExpectVector(Vector3 actual, Vector3 expected) {
    EXPECT_FLOAT_EQ(actual.x, expected.x);
    EXPECT_FLOAT_EQ(actual.y, expected.y);
    EXPECT_FLOAT_EQ(actual.z, expected.z);
}
void ExpectVector(Vector2 actual, Vector2 expected) {
    EXPECT_FLOAT_EQ(actual.x, expected.x);
    EXPECT_FLOAT_EQ(actual.y, expected.y);
}

TEST(VectorExtensionTest, MixedDimensionOperationsKeepOrDropTheThirdComponent) {
    const Vector3 v3(1, 2, 3);
    const Vector2 v2(10, 20);
    ExpectVector(V::ToVector2(v3), Vector2(1, 2));
    ExpectVector(V::ToVector3(v2), Vector3(10, 20, 0));
    ExpectVector(V::Add(v3, v2), Vector3(11, 22, 3));
    ExpectVector(V::Sub(v3, v2), Vector3(-9, -18, 3));
    // The first operand decides the dimension of the result. With the Vector2 first, the z of 3 is
    // dropped and Sub gives (10 - 1, 20 - 2).
    ExpectVector(V::Add(v2, v3), Vector2(11, 22));
    ExpectVector(V::Sub(v2, v3), Vector2(9, 18));
    ExpectVector(V::Translate(v3, 1, 1, 1), Vector3(2, 3, 4));
    ExpectVector(V::Translate(v3, Vector3(1, 1, 1)), Vector3(2, 3, 4));
    ExpectVector(V::Translate(v3, Vector2(1, 1)), Vector3(2, 3, 3));
    ExpectVector(V::Translate(v2, 1, 2), Vector2(11, 22));
    ExpectVector(V::Translate(v2, Vector2(1, 2)), Vector2(11, 22));
    ExpectVector(V::Translate(v2, 1, 2, 5), Vector3(11, 22, 5));  // z is the delta itself
}

TEST(VectorExtensionTest, ComponentsAreReplacedFlippedComparedAndClamped) {
    const Vector3 v3(1, 2, 3);
    ExpectVector(V::SetX(v3, 9), Vector3(9, 2, 3));
    ExpectVector(V::SetY(v3, 9), Vector3(1, 9, 3));
    ExpectVector(V::SetZ(v3, 9), Vector3(1, 2, 9));
    ExpectVector(V::SetY(Vector2(1, 2), 9), Vector2(1, 9));
    ExpectVector(V::FlipX(v3), Vector3(-1, 2, 3));
    ExpectVector(V::FlipZ(v3), Vector3(1, 2, -3));
    ExpectVector(V::FlipY(Vector2(1, 2)), Vector2(1, -2));
    EXPECT_TRUE(V::CompareTo(v3, Vector3(1.05f, 2, 3), 0.1f));
    EXPECT_FALSE(V::CompareTo(v3, Vector3(1, 2, 3.5f), 0.5f));  // strictly less than epsilon
    // The difference in y equals the epsilon of 1 exactly, so the Vector2 overload has to be
    // strict as well.
    EXPECT_FALSE(V::CompareTo(Vector2(0, 0), Vector2(0, 1), 1.0f));
    ExpectVector(V::Clamp(Vector3(5, -5, 0.5f), 0, 1), Vector3(1, 0, 0.5f));
    ExpectVector(V::Clamp(Vector2(5, -5), -1, 1), Vector2(1, -1));
}

TEST(NumericExtensionTest, ClampCutAndParity) {
    EXPECT_EQ(NumericExtension::Clamp(5, 0, 3), 3);
    EXPECT_EQ(NumericExtension::Clamp(-1, 0, 3), 0);
    // Clamp needs only an ordering, no arithmetic: "m" sorts after "k", so the upper bound comes
    // back.
    EXPECT_EQ(NumericExtension::Clamp(std::string("m"), std::string("a"), std::string("k")), "k");
    // Cut drops the surplus digits and does not round, since rounding 1.239 to two places would
    // give 1.24.
    EXPECT_FLOAT_EQ(NumericExtension::Cut(1.239f, 2), 1.23f);
    // Negative values are cut towards zero. Rounding down would give -1.24 here.
    EXPECT_FLOAT_EQ(NumericExtension::Cut(-1.239f, 2), -1.23f);
    EXPECT_FLOAT_EQ(NumericExtension::Cut(7.9f, 0), 7.0f);
    // In C++ -3 % 2 is -1, so a parity check that compares the remainder with 1 would miss
    // negative odd numbers.
    EXPECT_TRUE(NumericExtension::IsOdd(-3));
    EXPECT_FALSE(NumericExtension::IsEven(-3));
    EXPECT_TRUE(NumericExtension::IsEven(0));
    EXPECT_TRUE(NumericExtension::IsEven(-2));
}

TEST(RectExtensionTest, ScalingKeepsThePivotInPlace) {
    const engine::Rect rect(0, 0, 10, 4);
    // Without a pivot argument the centre stays fixed. It lies at (5, 2), so the doubled 20 by 8
    // rectangle starts at 5 - 10 = -5 and 2 - 4 = -2.
    const engine::Rect centred = RectExtension::ScaleSizeBy(rect, 2);
    EXPECT_FLOAT_EQ(centred.x, -5);
    EXPECT_FLOAT_EQ(centred.y, -2);
    EXPECT_FLOAT_EQ(centred.width, 20);
    EXPECT_FLOAT_EQ(centred.height, 8);
    const engine::Rect corner = RectExtension::ScaleSizeBy(rect, 0.5f, Vector2(0, 0));
    EXPECT_FLOAT_EQ(corner.x, 0);
    EXPECT_FLOAT_EQ(corner.width, 5);
    EXPECT_FLOAT_EQ(corner.height, 2);
}

TEST(Vector2iTest, TextRoundTripAndMalformedTexts) {
    const Vector2i v(3, -1);
    EXPECT_EQ(v.ToString(), "3  -1");
    EXPECT_EQ(Vector2i(v.ToString()), v);
    struct Case {
        const char* text;
        Vector2i value;
    };
    // Any count of parts other than two gives (0, 0), as does a null text. With two parts each is
    // parsed separately, so "4 x" keeps its 4 and only the unreadable part becomes 0.
    const Case cases[] = {
        {"3  -1", {3, -1}}, {" 7 8 ", {7, 8}}, {"3", {0, 0}}, {"a b", {0, 0}},
        {"4 x", {4, 0}},    {"1 2 3", {0, 0}}, {"", {0, 0}},  {nullptr, {0, 0}},
    };
    for (const auto& c : cases) EXPECT_EQ(Vector2i(c.text), c.value) << (c.text ? c.text : "(none)");
}

TEST(Vector2iTest, ConstantsArithmeticDistanceAndHashing) {
    EXPECT_EQ(Vector2i::left + Vector2i::up, Vector2i(-1, 1));
    EXPECT_EQ(Vector2i::right + Vector2i::down + Vector2i::one, Vector2i(2, 0));
    EXPECT_NE(Vector2i::zero, Vector2i::one);
    // Distance is the sum of the axis differences, 3 + 4 = 7. The straight-line distance would be
    // 5.
    EXPECT_EQ(Vector2i::Distance({1, 2}, {-2, 6}), 7);
    EXPECT_TRUE(Vector2i(2, 3).Equals({2, 3}));
    // The expected 5 agrees with 6 ^ 3, binary 110 and 011 giving 101.
    EXPECT_EQ(Vector2i(6, 3).GetHashCode(), 5);
    const Vector3 v3 = Vector2i(2, -4).ConvertToV3();
    EXPECT_EQ(v3.x, 2);
    EXPECT_EQ(v3.y, -4);
    EXPECT_EQ(v3.z, 0);
    // The repeated {1, 2} collapses into one entry, while {2, 1} must stay separate even if both
    // hash alike, so equality has to respect component order.
    std::unordered_set<Vector2i> cells{{1, 2}, {1, 2}, {2, 1}};
    EXPECT_EQ(cells.size(), 2u);
}

}  // namespace
