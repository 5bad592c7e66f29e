/*
 * Builds rotations from Euler angles, an angle and axis, a look direction or a pair of directions,
 * and measures and blends them. The Euler conversions work in double and round to float at the
 * end. LookRotation hands a degenerate up vector to FromToRotation, which in turn uses AngleAxis
 * for a half turn. RotateTowards measures the gap with Angle, then steps with SlerpUnclamped. Both
 * blends negate one input when the dot product is negative, since q and -q are the same rotation.
 */
#include "engine/math/Quaternion.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat3x3.hpp>

namespace engine {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kDegToRad = kPi / 180.0;
constexpr double kRadToDeg = 180.0 / kPi;

// Below this |cos x| the Euler angles are treated as being at a pole: z is set to 0 and y takes
// the whole vertical turn. Well above the float noise of a unit quaternion (~1e-7).
constexpr double kPoleCos = 1e-6;

struct QuatD {
    double x, y, z, w;
};

// Same product as the Quaternion operator*, b applied first, but in double so that chained
// products do not gather float error.
QuatD Mul(const QuatD& a, const QuatD& b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
            a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

// An angle in degrees wrapped into [0, 360) as a float (no -0, no 360 after rounding).
float WrapDegrees(double degrees) {
    // fmod keeps the sign of its input, so -90 stays -90 here and the next line makes it 270.
    double wrapped = std::fmod(degrees, 360.0);
    if (wrapped < 0) wrapped += 360.0;
    auto f = static_cast<float>(wrapped);
    // A tiny negative such as -1e-9 becomes just under 360 in double, which rounds to 360 as a
    // float.
    if (f >= 360.0f) f = 0.0f;
    return f + 0.0f;
}

// Copies by member name, so the order in which glm stores its components does not matter.
Quaternion FromGlm(const glm::quat& q) {
    return {q.x, q.y, q.z, q.w};
}

}  // namespace

Quaternion Quaternion::Euler(float x, float y, float z) {
    double hx = x * kDegToRad * 0.5, hy = y * kDegToRad * 0.5, hz = z * kDegToRad * 0.5;
    QuatD qx{std::sin(hx), 0, 0, std::cos(hx)};
    QuatD qy{0, std::sin(hy), 0, std::cos(hy)};
    QuatD qz{0, 0, std::sin(hz), std::cos(hz)};
    // The rightmost factor acts first: Z, then X, then Y. Reordering this breaks the round trip
    // with EulerAngles.
    QuatD q = Mul(Mul(qy, qx), qz);
    return {static_cast<float>(q.x), static_cast<float>(q.y), static_cast<float>(q.z),
            static_cast<float>(q.w)};
}

// With R = Ry * Rx * Rz: R[1][2] = -sin x, R[0][2] / R[2][2] = tan y, R[1][0] / R[1][1] = tan z.
Vector3 Quaternion::EulerAngles() const {
    // The matrix terms below hold only for a unit quaternion, so a copy is normalised first; a
    // zero one reads as zero angles.
    double qx = x, qy = y, qz = z, qw = w;
    double n = std::sqrt(qx * qx + qy * qy + qz * qz + qw * qw);
    if (n <= 0) return Vector3::Zero();
    qx /= n;
    qy /= n;
    qz /= n;
    qw /= n;

    double r00 = 1 - 2 * (qy * qy + qz * qz);
    double r02 = 2 * (qx * qz + qw * qy);
    double r10 = 2 * (qx * qy + qw * qz);
    double r11 = 1 - 2 * (qx * qx + qz * qz);
    double r12 = 2 * (qy * qz - qw * qx);
    double r20 = 2 * (qx * qz - qw * qy);
    double r22 = 1 - 2 * (qx * qx + qy * qy);

    double sinX = -r12;
    // The root is never negative, so x comes out within -90..90 before wrapping. Euler(100, 0, 0)
    // therefore reads back as (80, 180, 180), the same rotation.
    double cosX = std::sqrt(r10 * r10 + r11 * r11);
    double ex, ey, ez;
    if (cosX < kPoleCos) {
        ex = sinX > 0 ? 90.0 : -90.0;
        // At a pole r02, r22, r10 and r11 all vanish, so y comes from r20 and r00 instead.
        // Euler(90, 30, 10) reads back as (90, 20, 0).
        ey = std::atan2(-r20, r00) * kRadToDeg;
        ez = 0.0;
    } else {
        ex = std::atan2(sinX, cosX) * kRadToDeg;
        ey = std::atan2(r02, r22) * kRadToDeg;
        ez = std::atan2(r10, r11) * kRadToDeg;
    }
    return {WrapDegrees(ex), WrapDegrees(ey), WrapDegrees(ez)};
}

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
    float mag = axis.Magnitude();
    if (mag < 1e-6f) return Identity();
    double half = degrees * kDegToRad * 0.5;
    // Dividing by mag here normalises the axis in the same step: 90 degrees about (0, 2, 0) gives
    // s = 0.354 and y = 0.707.
    auto s = static_cast<float>(std::sin(half) / mag);
    return {axis.x * s, axis.y * s, axis.z * s, static_cast<float>(std::cos(half))};
}

void Quaternion::ToAngleAxis(float& degrees, Vector3& axis) const {
    Quaternion q = Normalized();
    double qw = Mathf::Clamp(q.w, -1.0f, 1.0f);
    degrees = static_cast<float>(2.0 * std::acos(qw) * kRadToDeg);
    // This is the sine of the half angle, the length of the vector part. Near zero the axis is
    // undefined, and a w near -1 also reports 0, not 360.
    double s = std::sqrt(1.0 - qw * qw);
    if (s < 1e-6) {
        degrees = 0.0f;
        axis = Vector3::Right();
        return;
    }
    axis = Vector3(static_cast<float>(q.x / s), static_cast<float>(q.y / s), static_cast<float>(q.z / s));
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
    Vector3 f = forward.Normalized();
    if (f == Vector3::Zero()) return Identity();
    Vector3 right = Vector3::Cross(up, f);
    // With up parallel to forward the cross product vanishes and gives no right vector to
    // normalise.
    if (right.SqrMagnitude() < 1e-12f) return FromToRotation(Vector3::Forward(), f);
    right.Normalize();
    Vector3 u = Vector3::Cross(f, right);
    // glm::mat3 takes columns, which are the images of +X, +Y and +Z.
    glm::mat3 basis(glm::vec3(right.x, right.y, right.z), glm::vec3(u.x, u.y, u.z), glm::vec3(f.x, f.y, f.z));
    return FromGlm(glm::normalize(glm::quat_cast(basis)));
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
    Vector3 a = from.Normalized(), b = to.Normalized();
    if (a == Vector3::Zero() || b == Vector3::Zero()) return Identity();
    float d = Vector3::Dot(a, b);
    if (d >= 1.0f - 1e-7f) return Identity();
    if (d <= -1.0f + 1e-6f) {
        // Opposite directions: half a turn about any axis perpendicular to from.
        Vector3 axis = Vector3::Cross(Vector3::Right(), a);
        // Right x a vanishes when a lies along X; Up is then perpendicular to it.
        if (axis.SqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::Up(), a);
        return AngleAxis(180.0f, axis);
    }
    Vector3 c = Vector3::Cross(a, b);
    // s is twice the cosine of the half angle, so c / s is the axis times its sine. For +X to +Y,
    // d = 0, s = 1.414, and both z and w become 0.707.
    float s = std::sqrt((1.0f + d) * 2.0f);
    return Quaternion(c.x / s, c.y / s, c.z / s, s * 0.5f).Normalized();
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
    float dot = Mathf::Min(std::fabs(Dot(a, b)), 1.0f);
    // Differences under about 0.16 degrees read as exactly 0, which RotateTowards relies on to
    // finish.
    return dot > 1.0f - 1e-6f ? 0.0f : std::acos(dot) * 2.0f * Mathf::Rad2Deg;
}

Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t) {
    float dot = Dot(a, b);
    if (dot < 0) {
        b = {-b.x, -b.y, -b.z, -b.w};
        dot = -dot;
    }
    // Beyond this point sin(theta) would be a small divisor. The limit is a rotation of about 3.6
    // degrees.
    if (dot > 0.9995f) {
        // Nearly the same rotation: a normalised linear blend is exact enough and stable.
        return Quaternion(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                          a.w + (b.w - a.w) * t)
            .Normalized();
    }
    double theta = std::acos(static_cast<double>(Mathf::Min(dot, 1.0f)));
    double sinTheta = std::sin(theta);
    // theta is half the rotation angle between a and b. The weights are 1 and 0 at t = 0, and 0
    // and 1 at t = 1.
    auto wa = static_cast<float>(std::sin((1.0 - t) * theta) / sinTheta);
    auto wb = static_cast<float>(std::sin(t * theta) / sinTheta);
    return Quaternion(a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb)
        .Normalized();
}

// Blends along the chord, so the turning speed varies a little with t, unlike SlerpUnclamped.
Quaternion Quaternion::LerpUnclamped(Quaternion a, Quaternion b, float t) {
    if (Dot(a, b) < 0) b = {-b.x, -b.y, -b.z, -b.w};
    return Quaternion(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                      a.w + (b.w - a.w) * t)
        .Normalized();
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta) {
    float angle = Angle(from, to);
    // Returns the target itself and keeps the division below from dividing by zero.
    if (angle == 0.0f) return to;
    return SlerpUnclamped(from, to, Mathf::Min(1.0f, maxDegreesDelta / angle));
}

}  // namespace engine
