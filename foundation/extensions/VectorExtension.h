/*
 * Stateless arithmetic that lets 2D and 3D vectors be mixed in one expression, with the overload
 * picked by argument types. In Add, Sub and Translate the first argument sets the size of the
 * result, a missing z counts as 0 and a surplus z is ignored. The exception is Translate with a
 * 2-vector and three deltas, which yields a 3-vector. The offset-vector forms of Translate forward
 * to the per-axis forms, so a change to the sums there reaches both.
 */
#pragma once
// Component-wise operations on two- and three-component float vectors. Vectors are values: every operation
// returns a new one.

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

class VectorExtension {
public:
    using Vector2 = engine::Vector2;
    using Vector3 = engine::Vector3;

    // The z is lost: (1, 2, 3) becomes (1, 2), and ToVector3 turns that into (1, 2, 0), so a round
    // trip restores just the vectors whose z was 0.
    static Vector2 ToVector2(Vector3 vec3) { return {vec3.x, vec3.y}; }
    static Vector3 ToVector3(Vector2 vec2) { return {vec2.x, vec2.y, 0.0f}; }

    /// A 3-vector plus / minus (vec2.x, vec2.y, 0).
    static Vector3 Add(Vector3 thisVector, Vector2 vec2) {
        return {thisVector.x + vec2.x, thisVector.y + vec2.y, thisVector.z};
    }
    static Vector3 Sub(Vector3 thisVector, Vector2 vec2) {
        return {thisVector.x - vec2.x, thisVector.y - vec2.y, thisVector.z};
    }
    /// A 2-vector plus / minus (vec3.x, vec3.y).
    static Vector2 Add(Vector2 thisVector, Vector3 vec3) {
        return {thisVector.x + vec3.x, thisVector.y + vec3.y};
    }
    static Vector2 Sub(Vector2 thisVector, Vector3 vec3) {
        return {thisVector.x - vec3.x, thisVector.y - vec3.y};
    }

    static Vector3 Translate(Vector3 vector, float deltaX, float deltaY, float deltaZ) {
        return {vector.x + deltaX, vector.y + deltaY, vector.z + deltaZ};
    }
    static Vector3 Translate(Vector3 vector, Vector3 offset) {
        return Translate(vector, offset.x, offset.y, offset.z);
    }
    /// A 2-vector offset leaves z unchanged.
    static Vector3 Translate(Vector3 vector, Vector2 offset) {
        return Translate(vector, offset.x, offset.y, 0.0f);
    }
    static Vector2 Translate(Vector2 vector, float deltaX, float deltaY) {
        return {vector.x + deltaX, vector.y + deltaY};
    }
    static Vector2 Translate(Vector2 vector, Vector2 offset) { return Translate(vector, offset.x, offset.y); }
    /// The 3-vector (x + deltaX, y + deltaY, deltaZ).
    static Vector3 Translate(Vector2 vector, float deltaX, float deltaY, float deltaZ) {
        // A 2-vector has no z to move, so deltaZ becomes the z itself: (1, 2) with deltas 3, 4, 5
        // gives (4, 6, 5).
        return {vector.x + deltaX, vector.y + deltaY, deltaZ};
    }

    static Vector3 SetX(Vector3 v, float x) { return {x, v.y, v.z}; }
    static Vector3 SetY(Vector3 v, float y) { return {v.x, y, v.z}; }
    static Vector3 SetZ(Vector3 v, float z) { return {v.x, v.y, z}; }
    static Vector2 SetX(Vector2 v, float x) { return {x, v.y}; }
    static Vector2 SetY(Vector2 v, float y) { return {v.x, y}; }

    static Vector3 FlipX(Vector3 v) { return {-v.x, v.y, v.z}; }
    static Vector3 FlipY(Vector3 v) { return {v.x, -v.y, v.z}; }
    static Vector3 FlipZ(Vector3 v) { return {v.x, v.y, -v.z}; }
    static Vector2 FlipX(Vector2 v) { return {-v.x, v.y}; }
    static Vector2 FlipY(Vector2 v) { return {v.x, -v.y}; }

    /// Whether every component differs by strictly less than `epsilon`.
    static bool CompareTo(Vector3 a, Vector3 b, float epsilon) {
        // The bound is strict: 1.0 and 1.25 with epsilon 0.25 do not match, and an epsilon of 0
        // rejects even equal vectors. A NaN component also makes the result false.
        return std::fabs(a.x - b.x) < epsilon && std::fabs(a.y - b.y) < epsilon &&
               std::fabs(a.z - b.z) < epsilon;
    }
    static bool CompareTo(Vector2 a, Vector2 b, float epsilon) {
        return std::fabs(a.x - b.x) < epsilon && std::fabs(a.y - b.y) < epsilon;
    }

    /// Every component clamped to a … b.
    static Vector2 Clamp(Vector2 v, float a, float b) {
        // Both axes share one range, and the length is not what is limited: (-2, 5) clamped to 0 …
        // 1 gives (0, 1).
        return {engine::Mathf::Clamp(v.x, a, b), engine::Mathf::Clamp(v.y, a, b)};
    }
    static Vector3 Clamp(Vector3 v, float a, float b) {
        return {engine::Mathf::Clamp(v.x, a, b), engine::Mathf::Clamp(v.y, a, b),
                engine::Mathf::Clamp(v.z, a, b)};
    }
};
