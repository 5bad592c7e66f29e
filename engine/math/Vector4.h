// Four-component float vector: homogeneous points and matrix rows / columns.
#pragma once

#include <cmath>
#include <string>
#include <string_view>

#include "engine/math/MathSupport.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

// Arithmetic works on all four components alike, w included, so adding two points with w = 1 gives
// w = 2 and nothing here divides by w. Equality, defined below the struct, is approximate and
// therefore not transitive: a may equal b and b equal c while a differs from c, which rules it out
// for hashing or sorted keys.
struct Vector4 {
    float x = 0, y = 0, z = 0, w = 0;

    constexpr Vector4() = default;
    constexpr Vector4(float x, float y, float z, float w) : x(x), y(y), z(z), w(w) {}
    // With w at 0 a matrix product leaves out the translation, as for a direction. A point that
    // has to be moved needs w = 1 through the four-argument constructor.
    constexpr Vector4(float x, float y, float z) : x(x), y(y), z(z), w(0) {}
    // Implicit both ways with Vector3 and Vector2: missing components are 0, extra ones dropped.
    constexpr Vector4(Vector3 v) : x(v.x), y(v.y), z(v.z), w(0) {}
    constexpr Vector4(Vector2 v) : x(v.x), y(v.y), z(0), w(0) {}
    constexpr operator Vector3() const { return {x, y, z}; }
    constexpr operator Vector2() const { return {x, y}; }

    static constexpr Vector4 Zero() { return {0, 0, 0, 0}; }
    static constexpr Vector4 One() { return {1, 1, 1, 1}; }

    float SqrMagnitude() const { return x * x + y * y + z * z + w * w; }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    // (0, 3, 0, 4) has length 5 and gives (0, 0.6, 0, 0.8). A length of 1e-5 or less gives the
    // zero vector instead of dividing by almost nothing, so callers can't count on a unit result.
    // A NaN length fails the comparison too and also ends as zero.
    Vector4 Normalized() const {
        float mag = Magnitude();
        return mag > 1e-5f ? Vector4(x / mag, y / mag, z / mag, w / mag) : Zero();
    }
    void Normalize() { *this = Normalized(); }
    void Set(float newX, float newY, float newZ, float newW) {
        x = newX;
        y = newY;
        z = newZ;
        w = newW;
    }

    // Returns a reference, so v[2] = 5 writes z. An index outside 0 to 3 ends in the error helper
    // and reaches no component.
    float& operator[](int i) {
        switch (i) {
            case 0:
                return x;
            case 1:
                return y;
            case 2:
                return z;
            case 3:
                return w;
            default:
                mathsupport::ThrowIndexOutOfRange("Invalid Vector4 index!");
        }
    }
    // Borrows the switch of the non-const version. Casting const away does no harm because the
    // component is only read and returned by value.
    float operator[](int i) const { return const_cast<Vector4&>(*this)[i]; }

    Vector4& operator+=(Vector4 o) {
        x += o.x;
        y += o.y;
        z += o.z;
        w += o.w;
        return *this;
    }
    Vector4& operator-=(Vector4 o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        w -= o.w;
        return *this;
    }
    Vector4& operator*=(float s) {
        x *= s;
        y *= s;
        z *= s;
        w *= s;
        return *this;
    }
    Vector4& operator/=(float s) {
        x /= s;
        y /= s;
        z /= s;
        w /= s;
        return *this;
    }

    static float Dot(Vector4 a, Vector4 b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    static float Distance(Vector4 a, Vector4 b) {
        return Vector4(a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w).Magnitude();
    }
    // t is used as given, so values outside 0 to 1 extrapolate: from 2 to 6 with t = 1.5 gives 8.
    // At t = 1 rounding can leave the result slightly off b.
    static Vector4 LerpUnclamped(Vector4 a, Vector4 b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
    }
    static Vector4 Lerp(Vector4 a, Vector4 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
    static Vector4 Scale(Vector4 a, Vector4 b) { return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w}; }
    static Vector4 Min(Vector4 a, Vector4 b) {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z), Mathf::Min(a.w, b.w)};
    }
    static Vector4 Max(Vector4 a, Vector4 b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z), Mathf::Max(a.w, b.w)};
    }

    // "(x, y, z, w)", two decimals unless a format is given.
    std::string ToString(std::string_view format = "") const {
        return mathsupport::FormatTuple({x, y, z, w}, format, 2);
    }
};

inline Vector4 operator+(Vector4 a, Vector4 b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w};
}
inline Vector4 operator-(Vector4 a, Vector4 b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w};
}
inline Vector4 operator-(Vector4 a) {
    return {-a.x, -a.y, -a.z, -a.w};
}
inline Vector4 operator*(Vector4 a, float s) {
    return {a.x * s, a.y * s, a.z * s, a.w * s};
}
inline Vector4 operator*(float s, Vector4 a) {
    return {a.x * s, a.y * s, a.z * s, a.w * s};
}
inline Vector4 operator/(Vector4 a, float s) {
    return {a.x / s, a.y / s, a.z / s, a.w / s};
}
// Approximate: the squared length of the difference is below 1e-10.
inline bool operator==(Vector4 a, Vector4 b) {
    float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z, dw = a.w - b.w;
    // The limit stands for a distance of about 0.00001, squared to spare the root. A difference of
    // 0.000005 in x alone gives 2.5e-11 and counts as equal; 0.00002 gives 4e-10 and does not. A
    // NaN component makes the comparison false, so such a vector isn't equal even to itself.
    return dx * dx + dy * dy + dz * dz + dw * dw < 9.99999944e-11f;
}
inline bool operator!=(Vector4 a, Vector4 b) {
    return !(a == b);
}

}  // namespace engine
