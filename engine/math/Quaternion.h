// Unit quaternion rotations with the engine's Euler convention: Euler (x, y, z) in degrees turns
// about Z first, then X, then Y, all about the fixed axes, i.e.
//   Euler(x, y, z) == AngleAxis(y, Up) * AngleAxis(x, Right) * AngleAxis(z, Forward).
// Euler angles read back each lie in [0, 360).
#pragma once

#include <cmath>
#include <string>
#include <string_view>

#include "engine/math/MathSupport.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"

namespace engine {

struct Quaternion {
    float x = 0, y = 0, z = 0, w = 1;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x, float y, float z, float w) : x(x), y(y), z(z), w(w) {}

    static constexpr Quaternion Identity() { return {0, 0, 0, 1}; }

    static Quaternion Euler(float x, float y, float z);
    static Quaternion Euler(Vector3 degrees) { return Euler(degrees.x, degrees.y, degrees.z); }
    // Euler angles in degrees, each in [0, 360). At the poles (x = 90 or 270) z reads 0 and y
    // carries the whole turn about the vertical.
    Vector3 EulerAngles() const;
    void SetEulerAngles(Vector3 degrees) { *this = Euler(degrees); }

    // Rotation by degrees about axis (normalised here; a zero axis gives the identity).
    static Quaternion AngleAxis(float degrees, Vector3 axis);
    // Angle in degrees (0..360) and unit axis; the identity gives 0 about +X.
    void ToAngleAxis(float& degrees, Vector3& axis) const;
    // Rotation whose +Z points along forward and +Y as near up as possible. A zero forward gives
    // the identity; an up parallel to forward picks the shortest turn from +Z.
    static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::Up());
    void SetLookRotation(Vector3 forward, Vector3 up = Vector3::Up()) { *this = LookRotation(forward, up); }
    // Shortest rotation taking direction from onto direction to.
    static Quaternion FromToRotation(Vector3 from, Vector3 to);
    void SetFromToRotation(Vector3 from, Vector3 to) { *this = FromToRotation(from, to); }

    static Quaternion Inverse(Quaternion q) {
        float n = q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w;
        if (n <= 0) return Identity();
        float k = 1.0f / n;
        return {-q.x * k, -q.y * k, -q.z * k, q.w * k};
    }
    // Unit length copy; the identity for a (nearly) zero quaternion.
    Quaternion Normalized() const {
        float mag = std::sqrt(Dot(*this, *this));
        if (mag < Mathf::Epsilon) return Identity();
        return {x / mag, y / mag, z / mag, w / mag};
    }
    void Normalize() { *this = Normalized(); }
    void Set(float newX, float newY, float newZ, float newW) {
        x = newX;
        y = newY;
        z = newZ;
        w = newW;
    }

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
                mathsupport::ThrowIndexOutOfRange("Invalid Quaternion index!");
        }
    }
    float operator[](int i) const { return const_cast<Quaternion&>(*this)[i]; }

    static float Dot(Quaternion a, Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    // The angle in degrees between two rotations (0..180); 0 for (nearly) equal ones.
    static float Angle(Quaternion a, Quaternion b);
    // Spherical / normalised linear interpolation along the shorter arc (t clamped to 0..1).
    static Quaternion Slerp(Quaternion a, Quaternion b, float t) {
        return SlerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    static Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t);
    static Quaternion Lerp(Quaternion a, Quaternion b, float t) {
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    static Quaternion LerpUnclamped(Quaternion a, Quaternion b, float t);
    // Turns from towards to by at most maxDegreesDelta.
    static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta);

    // "(x, y, z, w)", five decimals unless a format is given.
    std::string ToString(std::string_view format = "") const {
        return mathsupport::FormatTuple({x, y, z, w}, format, 5);
    }
};

// a * b applies b first, then a.
inline Quaternion operator*(Quaternion a, Quaternion b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
            a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}
inline Quaternion& operator*=(Quaternion& a, Quaternion b) {
    return a = a * b;
}

// Rotates a point or direction.
inline Vector3 operator*(Quaternion q, Vector3 v) {
    // v + 2w (u x v) + 2 u x (u x v), with u the vector part.
    float tx = 2.0f * (q.y * v.z - q.z * v.y);
    float ty = 2.0f * (q.z * v.x - q.x * v.z);
    float tz = 2.0f * (q.x * v.y - q.y * v.x);
    return {v.x + q.w * tx + (q.y * tz - q.z * ty), v.y + q.w * ty + (q.z * tx - q.x * tz),
            v.z + q.w * tz + (q.x * ty - q.y * tx)};
}

// Approximate: the same rotation within float error (Dot above 1 - 1e-6). q and -q, which
// describe the same rotation, do not compare equal.
inline bool operator==(Quaternion a, Quaternion b) {
    return Quaternion::Dot(a, b) > 1.0f - 1e-6f;
}
inline bool operator!=(Quaternion a, Quaternion b) {
    return !(a == b);
}

}  // namespace engine
