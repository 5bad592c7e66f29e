// 4x4 float matrix, column-major like GLM: m[column][row]. Column vectors: M * v, and in A * B
// the transform B is applied first.
#pragma once

#include <string>
#include <string_view>

#include "engine/math/MathSupport.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine {

struct Matrix4x4 {
    float m[4][4] = {};

    static constexpr Matrix4x4 Zero() { return Matrix4x4{}; }
    static constexpr Matrix4x4 Identity() {
        Matrix4x4 r;
        r.m[0][0] = r.m[1][1] = r.m[2][2] = r.m[3][3] = 1.0f;
        return r;
    }

    // Translation * rotation * scale: scales first, then rotates, then moves.
    static Matrix4x4 TRS(Vector3 t, Quaternion r, Vector3 s) {
        float xx = r.x * r.x, yy = r.y * r.y, zz = r.z * r.z;
        float xy = r.x * r.y, xz = r.x * r.z, yz = r.y * r.z;
        float wx = r.w * r.x, wy = r.w * r.y, wz = r.w * r.z;
        Matrix4x4 o;
        o.m[0][0] = (1 - 2 * (yy + zz)) * s.x;
        o.m[0][1] = 2 * (xy + wz) * s.x;
        o.m[0][2] = 2 * (xz - wy) * s.x;
        o.m[1][0] = 2 * (xy - wz) * s.y;
        o.m[1][1] = (1 - 2 * (xx + zz)) * s.y;
        o.m[1][2] = 2 * (yz + wx) * s.y;
        o.m[2][0] = 2 * (xz + wy) * s.z;
        o.m[2][1] = 2 * (yz - wx) * s.z;
        o.m[2][2] = (1 - 2 * (xx + yy)) * s.z;
        o.m[3][0] = t.x;
        o.m[3][1] = t.y;
        o.m[3][2] = t.z;
        o.m[3][3] = 1;
        return o;
    }
    static Matrix4x4 Translate(Vector3 t) { return TRS(t, Quaternion::Identity(), Vector3::One()); }
    static Matrix4x4 Rotate(Quaternion r) { return TRS(Vector3::Zero(), r, Vector3::One()); }
    static Matrix4x4 Scale(Vector3 s) { return TRS(Vector3::Zero(), Quaternion::Identity(), s); }
    void SetTRS(Vector3 t, Quaternion r, Vector3 s) { *this = TRS(t, r, s); }

    // OpenGL-style projection of a view space that looks down -Z, clip depth -1..1. A camera's
    // view matrix is Scale(1, 1, -1) * its world-to-local matrix, so that +Z forward maps to -Z.
    static Matrix4x4 Perspective(float fovDeg, float aspect, float zNear, float zFar);
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);
    // The object-to-world matrix of something standing at from with its +Z towards to and its
    // +Y as near up as possible (invert it for a view matrix).
    static Matrix4x4 LookAt(Vector3 from, Vector3 to, Vector3 up);

    float Get(int row, int column) const { return m[column][row]; }
    void Set(int row, int column, float value) { m[column][row] = value; }
    float& operator()(int row, int column) { return m[column][row]; }
    float operator()(int row, int column) const { return m[column][row]; }

    Matrix4x4 Inverse() const;  // the zero matrix when singular
    Matrix4x4 Transpose() const {
        Matrix4x4 r;
        for (int c = 0; c < 4; ++c)
            for (int row = 0; row < 4; ++row) r.m[c][row] = m[row][c];
        return r;
    }
    float Determinant() const;
    bool IsIdentity() const;

    Vector4 GetColumn(int c) const { return {m[c][0], m[c][1], m[c][2], m[c][3]}; }
    Vector4 GetRow(int r) const { return {m[0][r], m[1][r], m[2][r], m[3][r]}; }
    void SetColumn(int c, Vector4 v) {
        m[c][0] = v.x;
        m[c][1] = v.y;
        m[c][2] = v.z;
        m[c][3] = v.w;
    }
    void SetRow(int r, Vector4 v) {
        m[0][r] = v.x;
        m[1][r] = v.y;
        m[2][r] = v.z;
        m[3][r] = v.w;
    }

    // Full transform with the projective divide.
    Vector3 MultiplyPoint(Vector3 p) const {
        float x = m[0][0] * p.x + m[1][0] * p.y + m[2][0] * p.z + m[3][0];
        float y = m[0][1] * p.x + m[1][1] * p.y + m[2][1] * p.z + m[3][1];
        float z = m[0][2] * p.x + m[1][2] * p.y + m[2][2] * p.z + m[3][2];
        float w = m[0][3] * p.x + m[1][3] * p.y + m[2][3] * p.z + m[3][3];
        float k = 1.0f / w;
        return {x * k, y * k, z * k};
    }
    // Affine transform: the bottom row is taken as (0, 0, 0, 1).
    Vector3 MultiplyPoint3x4(Vector3 p) const {
        return {m[0][0] * p.x + m[1][0] * p.y + m[2][0] * p.z + m[3][0],
                m[0][1] * p.x + m[1][1] * p.y + m[2][1] * p.z + m[3][1],
                m[0][2] * p.x + m[1][2] * p.y + m[2][2] * p.z + m[3][2]};
    }
    // Direction: no translation.
    Vector3 MultiplyVector(Vector3 v) const {
        return {m[0][0] * v.x + m[1][0] * v.y + m[2][0] * v.z, m[0][1] * v.x + m[1][1] * v.y + m[2][1] * v.z,
                m[0][2] * v.x + m[1][2] * v.y + m[2][2] * v.z};
    }

    Vector3 GetPosition() const { return {m[3][0], m[3][1], m[3][2]}; }
    // The rotation part, with scale divided out (a negative determinant is put on x).
    Quaternion Rotation() const;
    // Length of each basis column; x is negative when the matrix mirrors.
    Vector3 LossyScale() const;
    // True when the matrix is translation * rotation * (axis) scale: last row 0 0 0 1 and the
    // basis columns mutually perpendicular.
    bool ValidTRS() const;

    // Four rows, each "a\tb\tc\td\n", five decimals unless a format is given.
    std::string ToString(std::string_view format = "") const;
};

inline Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
    Matrix4x4 r;
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row)
            r.m[c][row] = a.m[0][row] * b.m[c][0] + a.m[1][row] * b.m[c][1] + a.m[2][row] * b.m[c][2] +
                          a.m[3][row] * b.m[c][3];
    return r;
}
inline Vector4 operator*(const Matrix4x4& a, Vector4 v) {
    return {a.m[0][0] * v.x + a.m[1][0] * v.y + a.m[2][0] * v.z + a.m[3][0] * v.w,
            a.m[0][1] * v.x + a.m[1][1] * v.y + a.m[2][1] * v.z + a.m[3][1] * v.w,
            a.m[0][2] * v.x + a.m[1][2] * v.y + a.m[2][2] * v.z + a.m[3][2] * v.w,
            a.m[0][3] * v.x + a.m[1][3] * v.y + a.m[2][3] * v.z + a.m[3][3] * v.w};
}
// Approximate, column by column like Vector4.
inline bool operator==(const Matrix4x4& a, const Matrix4x4& b) {
    return a.GetColumn(0) == b.GetColumn(0) && a.GetColumn(1) == b.GetColumn(1) &&
           a.GetColumn(2) == b.GetColumn(2) && a.GetColumn(3) == b.GetColumn(3);
}
inline bool operator!=(const Matrix4x4& a, const Matrix4x4& b) {
    return !(a == b);
}

}  // namespace engine
