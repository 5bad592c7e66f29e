/*
 * Interpolates, turns and smooths vectors over time. The turning methods split a vector into
 * length and unit direction, rotate the direction through TurnDirection, which uses a Quaternion,
 * and scale it back. Vectors too short to have a direction fall back to straight-line movement.
 */
#include "engine/math/Vector3.h"

#include "engine/math/Quaternion.h"

namespace engine {

namespace {

// A unit vector perpendicular to v (v unit).
Vector3 AnyPerpendicular(Vector3 v) {
    Vector3 axis = Vector3::Cross(v, Vector3::Up());
    // The cross product with Up vanishes when v is vertical; Right then works.
    if (axis.SqrMagnitude() < 1e-6f) axis = Vector3::Cross(v, Vector3::Right());
    return axis.Normalized();
}

// The unit direction da turned towards db by the fraction t of the angle between them.
Vector3 TurnDirection(Vector3 da, Vector3 db, float t) {
    float angle = std::acos(Mathf::Clamp(Vector3::Dot(da, db), -1.0f, 1.0f));
    // Such a small angle gives no dependable axis, and a straight blend is practically the same.
    if (angle < 1e-6f) return Vector3::LerpUnclamped(da, db, t).Normalized();
    Vector3 axis = Vector3::Cross(da, db);
    // Opposite directions have no unique axis, so an arbitrary perpendicular one is used.
    axis = axis.SqrMagnitude() < 1e-12f ? AnyPerpendicular(da) : axis.Normalized();
    return Quaternion::AngleAxis(angle * t * Mathf::Rad2Deg, axis) * da;
}

}  // namespace

Vector3 Vector3::SlerpUnclamped(Vector3 a, Vector3 b, float t) {
    float la = a.Magnitude(), lb = b.Magnitude();
    if (la < 1e-6f || lb < 1e-6f) return LerpUnclamped(a, b, t);
    Vector3 direction = TurnDirection(a / la, b / lb, t);
    return direction * (la + (lb - la) * t);
}

Vector3 Vector3::Slerp(Vector3 a, Vector3 b, float t) {
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Vector3 Vector3::RotateTowards(Vector3 current, Vector3 target, float maxRadiansDelta,
                               float maxMagnitudeDelta) {
    float lc = current.Magnitude(), lt = target.Magnitude();
    if (lc < 1e-6f || lt < 1e-6f) return MoveTowards(current, target, maxMagnitudeDelta);
    Vector3 dc = current / lc, dt = target / lt;
    float angle = std::acos(Mathf::Clamp(Dot(dc, dt), -1.0f, 1.0f));
    Vector3 direction = dt;
    // Otherwise the target is within reach and direction stays exactly dt. An angle of 1 with a
    // limit of 0.2 gives t = 0.2.
    if (angle > maxRadiansDelta && angle > 1e-6f) direction = TurnDirection(dc, dt, maxRadiansDelta / angle);
    return direction * Mathf::MoveTowards(lc, lt, maxMagnitudeDelta);
}

// Critically damped spring, as Mathf::SmoothDamp but on the vector's length: the speed limit and
// the no-overshoot rule apply to the whole vector.
Vector3 Vector3::SmoothDamp(Vector3 current, Vector3 target, Vector3& currentVelocity, float smoothTime,
                            float maxSpeed, float deltaTime) {
    smoothTime = Mathf::Max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    // Approximates exp(-x) without calling exp: at x = 1 the divisor is 2.715, close to e.
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    Vector3 originalTarget = target;
    Vector3 change = ClampMagnitude(current - target, maxSpeed * smoothTime);
    // Moves the working target to match the clamped change; originalTarget is kept for the
    // overshoot test.
    target = current - change;
    Vector3 temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * decay;
    Vector3 output = target + (change + temp) * decay;
    // A positive dot product means output has passed the real target, so it stops there at rest.
    if (Dot(originalTarget - current, output - originalTarget) > 0.0f) {
        output = originalTarget;
        currentVelocity = Zero();
    }
    return output;
}

}  // namespace engine
