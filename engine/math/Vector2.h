// Two-component float vector (screen positions, UI sizes, texture coordinates).
#pragma once

#include <cmath>
#include <string>
#include <string_view>

#include "engine/math/MathSupport.h"
#include "engine/math/Mathf.h"

namespace engine {

// A plain value type. Operators take their vector operands by value, so v /= v reads an unchanged
// copy while it writes. Equality is approximate, which makes it unsuitable as the equality behind
// a hash key.
struct Vector2 {
    float x = 0, y = 0;

    constexpr Vector2() = default;
    constexpr Vector2(float x, float y) : x(x), y(y) {}

    static constexpr Vector2 Zero() { return {0, 0}; }
    static constexpr Vector2 One() { return {1, 1}; }
    static constexpr Vector2 Up() { return {0, 1}; }
    static constexpr Vector2 Down() { return {0, -1}; }
    static constexpr Vector2 Left() { return {-1, 0}; }
    static constexpr Vector2 Right() { return {1, 0}; }
    static constexpr Vector2 PositiveInfinity() { return {Mathf::Infinity, Mathf::Infinity}; }
    static constexpr Vector2 NegativeInfinity() { return {Mathf::NegativeInfinity, Mathf::NegativeInfinity}; }

    // Skips the square root, so it is the cheaper choice for comparing lengths. Components beyond
    // about 1.8e19 overflow to infinity when squared.
    float SqrMagnitude() const { return x * x + y * y; }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    // Unit vector in the same direction; zero when the vector is (nearly) zero.
    Vector2 Normalized() const {
        float mag = Magnitude();
        // (3, 4) has length 5 and gives (0.6, 0.8). A NaN length fails the test too and gives
        // zero.
        return mag > 1e-5f ? Vector2(x / mag, y / mag) : Zero();
    }
    void Normalize() { *this = Normalized(); }
    void Set(float newX, float newY) {
        x = newX;
        y = newY;
    }

    // Returns a reference, so v[0] = 1 writes x. The throwing helper must not return, because no
    // value follows it.
    float& operator[](int i) {
        if (i == 0) return x;
        if (i == 1) return y;
        mathsupport::ThrowIndexOutOfRange("Invalid Vector2 index!");
    }
    // Reuses the lookup above; dropping const changes nothing, as the component is only read and
    // copied out.
    float operator[](int i) const { return const_cast<Vector2&>(*this)[i]; }

    Vector2& operator+=(Vector2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    Vector2& operator-=(Vector2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    Vector2& operator*=(Vector2 o) {
        x *= o.x;
        y *= o.y;
        return *this;
    }
    // Divides component by component with no zero check: a zero in o yields infinity or NaN.
    Vector2& operator/=(Vector2 o) {
        x /= o.x;
        y /= o.y;
        return *this;
    }
    Vector2& operator*=(float s) {
        x *= s;
        y *= s;
        return *this;
    }
    // s is a copy, so v /= v.x divides y by the old x.
    Vector2& operator/=(float s) {
        x /= s;
        y /= s;
        return *this;
    }

    static float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vector2 a, Vector2 b) { return Vector2(a.x - b.x, a.y - b.y).Magnitude(); }
    // A t outside 0..1 extrapolates past a or b. At t = 1 rounding can leave the result slightly
    // off b.
    static Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }
    static Vector2 Lerp(Vector2 a, Vector2 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
    static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta) {
        float dx = target.x - current.x, dy = target.y - current.y;
        float sq = dx * dx + dy * dy;
        // Snapping to target prevents overshoot, and the sq == 0 case avoids 0 / 0 below. The sign
        // check is needed because squaring would hide a negative delta, which moves away from
        // target.
        if (sq == 0 || (maxDistanceDelta >= 0 && sq <= maxDistanceDelta * maxDistanceDelta)) return target;
        float dist = std::sqrt(sq);
        // From (0, 0) towards (3, 4) with a delta of 2, dist is 5 and the result is (1.2, 1.6).
        return {current.x + dx / dist * maxDistanceDelta, current.y + dy / dist * maxDistanceDelta};
    }
    static Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    static Vector2 Min(Vector2 a, Vector2 b) { return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y)}; }
    static Vector2 Max(Vector2 a, Vector2 b) { return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y)}; }
    // Unsigned angle in degrees (0..180); 0 when either vector is (nearly) zero.
    static float Angle(Vector2 from, Vector2 to) {
        // One root of the product replaces two separate magnitudes.
        float denominator = std::sqrt(from.SqrMagnitude() * to.SqrMagnitude());
        if (denominator < 1e-15f) return 0.0f;
        // Rounding can push the cosine just past 1 or -1, where acos returns NaN.
        float dot = Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
        return std::acos(dot) * Mathf::Rad2Deg;
    }
    // Angle in degrees, positive when turning counter-clockwise from `from` to `to`.
    static float SignedAngle(Vector2 from, Vector2 to) {
        // The 2D cross product supplies the sign: Right to Up gives 1 and so +90, Up to Right
        // gives -90.
        return Angle(from, to) * Mathf::Sign(from.x * to.y - from.y * to.x);
    }
    static Vector2 ClampMagnitude(Vector2 v, float maxLength) {
        float sq = v.SqrMagnitude();
        // Comparing squares leaves vectors within the limit untouched and without a root. (6, 8)
        // limited to 5 becomes (3, 4).
        if (sq > maxLength * maxLength) {
            float mag = std::sqrt(sq);
            return {v.x / mag * maxLength, v.y / mag * maxLength};
        }
        return v;
    }
    // inNormal must be unit length, or the result is scaled wrongly. (1, -1) against (0, 1) gives
    // f = 2 and the result (1, 1).
    static Vector2 Reflect(Vector2 inDirection, Vector2 inNormal) {
        float f = -2.0f * Dot(inNormal, inDirection);
        return {f * inNormal.x + inDirection.x, f * inNormal.y + inDirection.y};
    }
    // A quarter turn counter-clockwise with the length kept: (1, 0) becomes (0, 1).
    static Vector2 Perpendicular(Vector2 v) { return {-v.y, v.x}; }
    static Vector2 SmoothDamp(Vector2 current, Vector2 target, Vector2& currentVelocity, float smoothTime,
                              float maxSpeed, float deltaTime);

    // "(x, y)", two decimals unless a format ("F3", "G") is given.
    std::string ToString(std::string_view format = "") const {
        return mathsupport::FormatTuple({x, y}, format, 2);
    }
};

inline Vector2 operator+(Vector2 a, Vector2 b) {
    return {a.x + b.x, a.y + b.y};
}
inline Vector2 operator-(Vector2 a, Vector2 b) {
    return {a.x - b.x, a.y - b.y};
}
// Component-wise, the same as Scale; use Dot for the scalar product.
inline Vector2 operator*(Vector2 a, Vector2 b) {
    return {a.x * b.x, a.y * b.y};
}
inline Vector2 operator/(Vector2 a, Vector2 b) {
    return {a.x / b.x, a.y / b.y};
}
inline Vector2 operator-(Vector2 a) {
    return {-a.x, -a.y};
}
inline Vector2 operator*(Vector2 a, float s) {
    return {a.x * s, a.y * s};
}
inline Vector2 operator*(float s, Vector2 a) {
    return {a.x * s, a.y * s};
}
inline Vector2 operator/(Vector2 a, float s) {
    return {a.x / s, a.y / s};
}
// Approximate: the squared length of the difference is below 1e-10.
inline bool operator==(Vector2 a, Vector2 b) {
    float dx = a.x - b.x, dy = a.y - b.y;
    // Equal means closer than about 1e-5, so a == b and b == c do not imply a == c. A vector with
    // an infinite or NaN component does not equal even itself, since the difference is NaN.
    return dx * dx + dy * dy < 9.99999944e-11f;
}
inline bool operator!=(Vector2 a, Vector2 b) {
    return !(a == b);
}

}  // namespace engine
