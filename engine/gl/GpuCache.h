#pragma once
// The GPU copies of the render model's assets: one vertex/index buffer pair per Mesh (uploaded again when the
// mesh's Version() grows) and one GL texture per Texture2D (uploaded again when its PixelsVersion() or size
// changes; its name is also stored in the texture's NativeHandle). Copies of assets that died are freed by
// Collect. Needs the GL context current for every call.

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {

class Mesh;
class Texture2D;

// The vertex layout every draw shares: position, normal, uv, colour (bytes).
struct GpuVertex {
    float position[3];
    float normal[3];
    float uv[2];
    std::uint8_t color[4];
};

// A vertex array with its buffers and the index range of each sub-mesh.
struct GpuMesh {
    struct Range {
        int first = 0;  // index offset
        int count = 0;
    };
    unsigned vao = 0;
    unsigned vbo = 0;
    unsigned ebo = 0;
    std::uint64_t version = ~0ull;
    std::size_t vertexBytes = 0;  // buffer capacities, so that uploads reuse the storage
    std::size_t indexBytes = 0;
    std::vector<Range> subMeshes;

    void Create();
    void Release();
    // Replaces the contents (the buffers grow when needed, never shrink).
    void Upload(const GpuVertex* vertices, std::size_t vertexCount, const std::uint32_t* indices,
                std::size_t indexCount, bool dynamic);
};

class GpuCache {
public:
    GpuCache() = default;
    ~GpuCache();
    GpuCache(const GpuCache&) = delete;
    GpuCache& operator=(const GpuCache&) = delete;

    // The mesh's buffers, uploaded first when the mesh changed since the last call.
    GpuMesh& MeshFor(const std::shared_ptr<Mesh>& mesh);
    // The texture's GL name, uploaded first when its pixels changed; 0 for no texture.
    unsigned TextureFor(const std::shared_ptr<Texture2D>& texture);

    // Fills `vertices` with the mesh's vertex streams in the shared layout (missing streams read zero /
    // white).
    static void BuildVertices(const Mesh& mesh, std::vector<GpuVertex>& vertices);

    // Frees the copies of meshes and textures that no longer exist.
    void Collect();
    void Release();

    std::size_t MeshCount() const { return meshes.size(); }
    std::size_t TextureCount() const { return textures.size(); }
    // Uploads since the cache was made (tests and statistics).
    std::uint64_t MeshUploads() const { return meshUploads; }
    std::uint64_t TextureUploads() const { return textureUploads; }

private:
    struct MeshEntry {
        std::weak_ptr<Mesh> mesh;
        GpuMesh gpu;
    };
    struct TextureEntry {
        std::weak_ptr<Texture2D> texture;
        unsigned name = 0;
        std::uint64_t version = ~0ull;
        int width = -1;
        int height = -1;
        int wrap = -1;
        int filter = -1;
    };

    std::unordered_map<std::int64_t, MeshEntry> meshes;
    std::unordered_map<std::int64_t, TextureEntry> textures;
    std::vector<GpuVertex> vertexScratch;
    std::vector<std::uint32_t> indexScratch;
    std::uint64_t meshUploads = 0;
    std::uint64_t textureUploads = 0;
};

}  // namespace engine
