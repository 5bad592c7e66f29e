// Tolerant comparisons for the math tests, with readable failure messages.
#pragma once

#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/Math.h"

namespace engine::testing {

// The tolerance applies per axis, not to the length of the difference, so a vector may be off by
// that much on all three axes at once. A NaN component makes its comparison false and therefore
// fails. Returning an AssertionResult lets EXPECT_TRUE print both values.
inline ::testing::AssertionResult Near(Vector3 actual, Vector3 expected, float tolerance = 1e-4f) {
    if (std::fabs(actual.x - expected.x) <= tolerance && std::fabs(actual.y - expected.y) <= tolerance &&
        std::fabs(actual.z - expected.z) <= tolerance)
        return ::testing::AssertionSuccess();
    // Six decimals, because shorter text could show two values as equal when they differ by
    // slightly more than the tolerance.
    return ::testing::AssertionFailure()
           << actual.ToString("F6") << " is not within " << tolerance << " of " << expected.ToString("F6");
}

// Both sides are widened in the same way, so the added component cannot cause a difference.
inline ::testing::AssertionResult Near(Vector2 actual, Vector2 expected, float tolerance = 1e-4f) {
    return Near(Vector3(actual), Vector3(expected), tolerance);
}

// Alpha counts as well, so tests that expect an opaque colour must say so.
inline ::testing::AssertionResult Near(Color actual, Color expected, float tolerance = 1e-4f) {
    if (std::fabs(actual.r - expected.r) <= tolerance && std::fabs(actual.g - expected.g) <= tolerance &&
        std::fabs(actual.b - expected.b) <= tolerance && std::fabs(actual.a - expected.a) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << actual.ToString("F6") << " is not within " << tolerance << " of " << expected.ToString("F6");
}

// Euler angles equal modulo 360 on each axis.
inline ::testing::AssertionResult AnglesNear(Vector3 actual, Vector3 expected, float tolerance = 1e-3f) {
    for (int i = 0; i < 3; ++i) {
        // The difference is taken the short way round: 359.9995 and 0 are 0.0005 apart and match.
        if (std::fabs(Mathf::DeltaAngle(actual[i], expected[i])) > tolerance)
            return ::testing::AssertionFailure() << "angles " << actual.ToString("F5") << " differ from "
                                                 << expected.ToString("F5") << " on axis " << i;
    }
    return ::testing::AssertionSuccess();
}

// The same rotation (q or -q), checked by what it does to the basis vectors.
inline ::testing::AssertionResult SameRotation(Quaternion actual, Quaternion expected,
                                               float tolerance = 1e-4f) {
    // Comparing components would reject -q, although q and -q turn vectors alike. Three
    // independent axes are enough to fix a rotation.
    for (Vector3 axis : {Vector3::Right(), Vector3::Up(), Vector3::Forward()}) {
        auto r = Near(actual * axis, expected * axis, tolerance);
        // Passes the inner message on, so the failure shows which turned axis differs.
        if (!r)
            return ::testing::AssertionFailure()
                   << actual.ToString() << " vs " << expected.ToString() << ": " << r.message();
    }
    return ::testing::AssertionSuccess();
}

// Each angle lies in [0, 360).
inline ::testing::AssertionResult InCircle(Vector3 angles) {
    // The range test is negated as a whole so that NaN, which fails both comparisons, is reported
    // as outside.
    for (int i = 0; i < 3; ++i)
        if (!(angles[i] >= 0.0f && angles[i] < 360.0f))
            return ::testing::AssertionFailure()
                   << "angle " << i << " of " << angles.ToString("F6") << " is outside [0, 360)";
    return ::testing::AssertionSuccess();
}

}  // namespace engine::testing
