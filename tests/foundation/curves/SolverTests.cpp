/*
 * Runs two polynomial root solvers over tables of polynomials with known roots and compares the
 * results position by position, so the order of the roots is checked as well as their values.
 * CubicFunction takes four coefficients from the cubic term down; QuadraticFunction, despite its
 * name, solves quartics from five. Each table row becomes a test of its own, named by its index.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "foundation/curves/CubicFunction.h"
#include "foundation/curves/QuadraticFunction.h"

namespace {

void ExpectRoots(const std::vector<float>& actual, const std::vector<float>& expected, float tolerance) {
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i) {
        // NaN is unequal to everything, itself included, and would fail EXPECT_NEAR, so an
        // expected NaN needs its own check.
        if (std::isnan(expected[i])) {
            EXPECT_TRUE(std::isnan(actual[i])) << "root " << i << " is " << actual[i];
        } else {
            EXPECT_NEAR(actual[i], expected[i], tolerance) << "root " << i;
        }
    }
}

struct CubicCase {
    std::string polynomial;
    float a, b, c, d;
    // A repeated root is listed once: (x-1)^2(x+2) gives two entries and x^3 gives one.
    std::vector<float> roots;  // in the solver's order
};

class CubicRoots : public ::testing::TestWithParam<CubicCase> {};

TEST_P(CubicRoots, ComeInTheSolversOrder) {
    const auto& p = GetParam();
    ExpectRoots(CubicFunction::Solutions(p.a, p.b, p.c, p.d), p.roots, 2e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    KnownPolynomials, CubicRoots,
    ::testing::Values(
        CubicCase{"(x-1)(x-2)(x-3)", 1, -6, 11, -6, {1, 3, 2}}, CubicCase{"x^3-8", 1, 0, 0, -8, {2}},
        // Both of these have the double root; the first used to lose it.
        CubicCase{"(x-1)^2(x+2)", 1, 0, -3, 2, {-2, 1}}, CubicCase{"(x+1)^2(x-2)", 1, 0, -3, -2, {2, -1}},
        CubicCase{"(x-2)^2(x+4)", 1, 0, -12, 16, {-4, 2}},
        CubicCase{"2(x-1)(x-2)(x-3), leading coefficient divided out", 2, -12, 22, -12, {1, 3, 2}},
        CubicCase{"x^3 triple root", 1, 0, 0, 0, {0}}, CubicCase{"x^3+x, one real root", 1, 0, 1, 0, {0}}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

struct QuarticCase {
    std::string polynomial;
    float b, c, d, e;
    // Unlike a cubic row, a quartic row has four entries, with NaN in the place of a root that is
    // not real.
    std::vector<float> roots;
};

class QuarticRoots : public ::testing::TestWithParam<QuarticCase> {};

TEST_P(QuarticRoots, ComeInTheSolversOrder) {
    const auto& p = GetParam();
    ExpectRoots(QuadraticFunction::Solutions(1, p.b, p.c, p.d, p.e), p.roots, 2e-3f);
    // The leading argument is ignored.
    ExpectRoots(QuadraticFunction::Solutions(7, p.b, p.c, p.d, p.e), p.roots, 2e-3f);
}

const float kNaN = std::nanf("");

// Here q is the linear coefficient left after the shift x = y - b/4. For b = -10 the roots 1 to 4
// become -1.5, -0.5, 0.5 and 1.5, symmetric about zero, so the linear term vanishes.
INSTANTIATE_TEST_SUITE_P(
    KnownPolynomials, QuarticRoots,
    ::testing::Values(QuarticCase{"(x-1)(x-2)(x-3)(x+1)", -5, 5, 5, -6, {2, 1, 3, -1}},
                      QuarticCase{"(x^2-4)(x^2-1), q = 0 and b = 0", 0, -5, 0, 4, {2, -2, 1, -1}},
                      // q = 0 with b != 0 used to give not-a-number.
                      QuarticCase{"(x-1)(x-2)(x-3)(x-4), q = 0", -10, 35, -50, 24, {4, 1, 3, 2}},
                      QuarticCase{"(x^2+1)(x^2-4), two roots not real", 0, -3, 0, -4, {2, -2, kNaN, kNaN}}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

}  // namespace
