#pragma once
// Triangle mesh data: vertex streams, one triangle list per sub-mesh (a renderer draws sub-mesh i with its
// material i) and bounds. Shared between mesh filters; a drawing back end re-uploads it when Version() grows.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine {

// Up to four bone influences of one vertex (skinned meshes).
struct BoneWeight {
    int boneIndex0 = 0, boneIndex1 = 0, boneIndex2 = 0, boneIndex3 = 0;
    float weight0 = 0, weight1 = 0, weight2 = 0, weight3 = 0;
};

class Mesh : public Object {
public:
    Mesh() : Object("Mesh") {}
    explicit Mesh(std::string name) : Object(std::move(name)) {}
    Mesh(const Mesh& other) = default;

    const std::vector<Vector3>& Vertices() const { return vertices; }
    void SetVertices(std::vector<Vector3> value);
    int VertexCount() const { return static_cast<int>(vertices.size()); }
    const std::vector<Vector3>& Normals() const { return normals; }
    void SetNormals(std::vector<Vector3> value);
    const std::vector<Vector4>& Tangents() const { return tangents; }
    void SetTangents(std::vector<Vector4> value);
    const std::vector<Vector2>& Uv() const { return uv; }
    void SetUv(std::vector<Vector2> value);
    const std::vector<Color>& Colors() const { return colors; }
    void SetColors(std::vector<Color> value);
    const std::vector<BoneWeight>& BoneWeights() const { return boneWeights; }
    void SetBoneWeights(std::vector<BoneWeight> value);
    const std::vector<Matrix4x4>& BindPoses() const { return bindPoses; }
    void SetBindPoses(std::vector<Matrix4x4> value);

    int SubMeshCount() const { return static_cast<int>(subMeshes.size()); }
    // Sets the number of sub-meshes; new ones start empty.
    void SetSubMeshCount(int count);
    // All triangles of every sub-mesh, in sub-mesh order.
    std::vector<int> Triangles() const;
    // Replaces everything with one sub-mesh. Indices must name existing vertices (ArgumentException).
    void SetTriangles(std::vector<int> indices);
    const std::vector<int>& GetTriangles(int subMesh) const;
    void SetTriangles(std::vector<int> indices, int subMesh, bool calculateBounds = true);

    const Bounds& GetBounds() const { return bounds; }
    void SetBounds(const Bounds& value) { bounds = value; }
    void RecalculateBounds();
    // Smooth normals: each vertex gets the normalised sum of the face normals of its triangles
    // (area-weighted).
    void RecalculateNormals();
    // Removes every vertex stream and triangle.
    void Clear();

    // Grows on every change, for back ends that keep a copy.
    std::uint64_t Version() const { return version; }

private:
    void CheckIndices(const std::vector<int>& indices) const;
    void Touch() { ++version; }

    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;
    std::vector<Vector4> tangents;
    std::vector<Vector2> uv;
    std::vector<Color> colors;
    std::vector<BoneWeight> boneWeights;
    std::vector<Matrix4x4> bindPoses;
    std::vector<std::vector<int>> subMeshes;
    Bounds bounds;
    std::uint64_t version = 0;
};

}  // namespace engine
