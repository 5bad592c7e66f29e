/*
 * Stores the vertex streams and the triangle lists, and derives bounds and normals from them. Each
 * setter replaces its whole stream and raises the version. Triangle indices are checked against
 * the vertices present at that moment, so vertices must be set before triangles. Normals are not
 * derived automatically: RecalculateNormals has to be called once both are in place.
 */
#include "engine/render/Mesh.h"

#include "engine/base/Exceptions.h"

namespace engine {

// The bounds follow the positions at once, replacing any set by SetBounds.
void Mesh::SetVertices(std::vector<Vector3> value) {
    vertices = std::move(value);
    RecalculateBounds();
    Touch();
}
void Mesh::SetNormals(std::vector<Vector3> value) {
    normals = std::move(value);
    Touch();
}
void Mesh::SetTangents(std::vector<Vector4> value) {
    tangents = std::move(value);
    Touch();
}
void Mesh::SetUv(std::vector<Vector2> value) {
    uv = std::move(value);
    Touch();
}
void Mesh::SetColors(std::vector<Color> value) {
    colors = std::move(value);
    Touch();
}
void Mesh::SetBoneWeights(std::vector<BoneWeight> value) {
    boneWeights = std::move(value);
    Touch();
}
void Mesh::SetBindPoses(std::vector<Matrix4x4> value) {
    bindPoses = std::move(value);
    Touch();
}

// Shrinking drops the last triangle lists; a negative count throws before anything changes.
void Mesh::SetSubMeshCount(int count) {
    if (count < 0) throw ArgumentOutOfRangeException("value");
    subMeshes.resize(static_cast<std::size_t>(count));
    Touch();
}

std::vector<int> Mesh::Triangles() const {
    std::vector<int> all;
    for (const auto& s : subMeshes) all.insert(all.end(), s.begin(), s.end());
    return all;
}

// Both SetTriangles overloads call this before they store anything, so a rejected list leaves the
// mesh as it was. With 3 vertices, {0, 1, 2} passes, {0, 1, 3} fails on the range and {0, 1} on
// the length.
void Mesh::CheckIndices(const std::vector<int>& indices) const {
    if (indices.size() % 3 != 0)
        throw ArgumentException("The number of supplied triangle indices must be a multiple of 3.");
    for (int i : indices) {
        if (i < 0 || i >= VertexCount())
            throw ArgumentException("Some indices are referencing out of bounds vertices.");
    }
}

// Unlike the overload with a sub-mesh index, this one leaves the bounds alone.
void Mesh::SetTriangles(std::vector<int> indices) {
    CheckIndices(indices);
    subMeshes.assign(1, std::move(indices));
    Touch();
}

const std::vector<int>& Mesh::GetTriangles(int subMesh) const {
    if (subMesh < 0 || subMesh >= SubMeshCount())
        throw IndexOutOfRangeException("Failed getting triangles. Submesh index is out of bounds.");
    return subMeshes[static_cast<std::size_t>(subMesh)];
}

void Mesh::SetTriangles(std::vector<int> indices, int subMesh, bool calculateBounds) {
    if (subMesh < 0)
        throw IndexOutOfRangeException("Failed setting triangles. Submesh index is out of bounds.");
    CheckIndices(indices);
    // Indexing past the end grows the list: setting sub-mesh 2 of a mesh that has one leaves
    // sub-mesh 1 empty.
    if (subMesh >= SubMeshCount()) subMeshes.resize(static_cast<std::size_t>(subMesh) + 1);
    subMeshes[static_cast<std::size_t>(subMesh)] = std::move(indices);
    if (calculateBounds) RecalculateBounds();
    Touch();
}

void Mesh::RecalculateBounds() {
    if (vertices.empty()) {
        bounds = Bounds();
        return;
    }
    // Starting from a real vertex rather than zero keeps the origin out of the box when the mesh
    // lies away from it.
    Vector3 lo = vertices.front(), hi = vertices.front();
    for (const Vector3& v : vertices) {
        lo = Vector3::Min(lo, v);
        hi = Vector3::Max(hi, v);
    }
    bounds.SetMinMax(lo, hi);
}

// The cross product's length is twice the triangle's area, so adding it unnormalised gives larger
// triangles more weight. Vertices at the same position but with different indices are summed
// apart, which keeps a hard edge between them.
void Mesh::RecalculateNormals() {
    std::vector<Vector3> sum(vertices.size(), Vector3::Zero());
    for (const auto& s : subMeshes) {
        for (std::size_t i = 0; i + 2 < s.size(); i += 3) {
            const Vector3& a = vertices[static_cast<std::size_t>(s[i])];
            const Vector3& b = vertices[static_cast<std::size_t>(s[i + 1])];
            const Vector3& c = vertices[static_cast<std::size_t>(s[i + 2])];
            // Clockwise front faces seen from outside (left-handed, +Z forward).
            Vector3 n = Vector3::Cross(b - a, c - a);
            sum[static_cast<std::size_t>(s[i])] += n;
            sum[static_cast<std::size_t>(s[i + 1])] += n;
            sum[static_cast<std::size_t>(s[i + 2])] += n;
        }
    }
    for (auto& n : sum) n = n.Normalized();
    normals = std::move(sum);
    Touch();
}

// The version goes on growing instead of returning to 0, so a copy made earlier is seen as stale.
void Mesh::Clear() {
    vertices.clear();
    normals.clear();
    tangents.clear();
    uv.clear();
    colors.clear();
    boneWeights.clear();
    bindPoses.clear();
    subMeshes.clear();
    bounds = Bounds();
    Touch();
}

}  // namespace engine
