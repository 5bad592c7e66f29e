/*
 * Builds projection and look-at matrices, inverts matrices and takes them apart again.
 * Projections, inverse and determinant are left to GLM, with the elements copied across, while
 * rotation, scale and validity are read from the basis columns. LookAt and Rotation both rest on
 * Quaternion::LookRotation, and LossyScale needs Determinant to notice mirroring.
 */
#include "engine/math/Matrix4x4.h"

#include <cmath>

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/mat4x4.hpp>
#include <glm/matrix.hpp>

namespace engine {

namespace {

// Both are column-major with [column][row] indexing.
glm::mat4 ToGlm(const Matrix4x4& m) {
    glm::mat4 g;
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) g[c][r] = m.m[c][r];
    return g;
}

Matrix4x4 FromGlm(const glm::mat4& g) {
    Matrix4x4 m;
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) m.m[c][r] = g[c][r];
    return m;
}

}  // namespace

Matrix4x4 Matrix4x4::Perspective(float fovDeg, float aspect, float zNear, float zFar) {
    // GLM takes the vertical field of view in radians.
    return FromGlm(glm::perspectiveRH_NO(fovDeg * Mathf::Deg2Rad, aspect, zNear, zFar));
}

Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear, float zFar) {
    return FromGlm(glm::orthoRH_NO(left, right, bottom, top, zNear, zFar));
}

Matrix4x4 Matrix4x4::LookAt(Vector3 from, Vector3 to, Vector3 up) {
    return TRS(from, Quaternion::LookRotation(to - from, up), Vector3::One());
}

Matrix4x4 Matrix4x4::Inverse() const {
    glm::mat4 g = ToGlm(*this);
    // Tested first because inverting divides by the determinant. Only an exact zero counts as
    // singular, so a nearly singular matrix is still inverted and can give very large elements.
    if (glm::determinant(g) == 0.0f) return Zero();
    return FromGlm(glm::inverse(g));
}

float Matrix4x4::Determinant() const {
    return glm::determinant(ToGlm(*this));
}

bool Matrix4x4::IsIdentity() const {
    Matrix4x4 id = Identity();
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            if (m[c][r] != id.m[c][r]) return false;
    return true;
}

Quaternion Matrix4x4::Rotation() const {
    // Forward and up columns fix the rotation; their lengths (the scale) and a mirrored x drop out.
    return Quaternion::LookRotation(Vector3(GetColumn(2)), Vector3(GetColumn(1)));
}

Vector3 Matrix4x4::LossyScale() const {
    float sx = Vector3(GetColumn(0)).Magnitude();
    // Column lengths lose their signs, so a mirror shows only in the determinant: a scale of (2,
    // -3, 4) reads back as (-2, 3, 4).
    if (Determinant() < 0) sx = -sx;
    return {sx, Vector3(GetColumn(1)).Magnitude(), Vector3(GetColumn(2)).Magnitude()};
}

bool Matrix4x4::ValidTRS() const {
    // Must come first: comparisons with NaN are false, so the tolerance tests below would let it
    // through.
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            if (!std::isfinite(m[c][r])) return false;
    constexpr float kTolerance = 1e-4f;
    if (std::fabs(m[0][3]) > kTolerance || std::fabs(m[1][3]) > kTolerance ||
        std::fabs(m[2][3]) > kTolerance || std::fabs(m[3][3] - 1.0f) > kTolerance)
        return false;
    // Normalising turns the dot products into cosines, so the tolerance does not depend on the
    // scale.
    Vector3 axes[3] = {Vector3(GetColumn(0)).Normalized(), Vector3(GetColumn(1)).Normalized(),
                       Vector3(GetColumn(2)).Normalized()};
    for (int i = 0; i < 3; ++i)
        for (int j = i + 1; j < 3; ++j)
            if (std::fabs(Vector3::Dot(axes[i], axes[j])) > kTolerance) return false;
    return true;
}

std::string Matrix4x4::ToString(std::string_view format) const {
    std::string text;
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            text += mathsupport::FormatNumber(m[c][r], format, 5);
            text += c < 3 ? '\t' : '\n';
        }
    }
    return text;
}

}  // namespace engine
