/*
 * Keeps GL copies of meshes and textures, making them on first use and refreshing them when the
 * asset changes. MeshFor and TextureFor look an asset up by instance id, compare the stored
 * version with the asset's own and upload only on a difference. Entries hold weak pointers, so the
 * cache keeps no asset alive; Collect deletes the GL objects of those that died. A texture upload
 * also writes the GL name back into the texture, which is how TextureFor later tells its own
 * textures from external ones.
 */
#include "engine/gl/GpuCache.h"

#include <epoxy/gl.h>

#include <cstddef>

#include "engine/render/Mesh.h"
#include "engine/render/Texture2D.h"

namespace engine {

namespace {

std::uint8_t ToByte(float v) {
    v = v < 0 ? 0 : v > 1 ? 1 : v;
    return static_cast<std::uint8_t>(v * 255.0f + 0.5f);
}

GLint GlWrap(TextureWrapMode mode) {
    switch (mode) {
        case TextureWrapMode::Repeat:
            return GL_REPEAT;
        case TextureWrapMode::Mirror:
            return GL_MIRRORED_REPEAT;
        default:
            return GL_CLAMP_TO_EDGE;
    }
}

}  // namespace

// Does nothing once the objects exist, so Upload can call it every time. The vertex array records
// the attribute layout and the element buffer binding.
void GpuMesh::Create() {
    if (vao) return;
    glGenVertexArrays(1, &vao);
    glGenBuffers(1, &vbo);
    glGenBuffers(1, &ebo);
    glBindVertexArray(vao);
    // Must be bound before the attribute pointers are set: each glVertexAttribPointer call
    // captures the array buffer bound at that moment.
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo);
    const GLsizei stride = sizeof(GpuVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(GpuVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(GpuVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(GpuVertex, uv)));
    glEnableVertexAttribArray(3);
    // GL_TRUE normalises the bytes, so the shader reads 255 as 1.0.
    glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<void*>(offsetof(GpuVertex, color)));
    glBindVertexArray(0);
}

void GpuMesh::Release() {
    if (vao) glDeleteVertexArrays(1, &vao);
    if (vbo) glDeleteBuffers(1, &vbo);
    if (ebo) glDeleteBuffers(1, &ebo);
    // Zeroed names make a second Release harmless and let Create start afresh; zeroed sizes make
    // the next non-empty upload allocate storage.
    vao = vbo = ebo = 0;
    vertexBytes = indexBytes = 0;
}

void GpuMesh::Upload(const GpuVertex* vertices, std::size_t vertexCount, const std::uint32_t* indices,
                     std::size_t indexCount, bool dynamic) {
    Create();
    const GLenum usage = dynamic ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW;
    glBindVertexArray(vao);
    const std::size_t vBytes = vertexCount * sizeof(GpuVertex);
    // The array buffer binding is not part of the vertex array's state, so it is set by hand; the
    // element buffer came back with vao.
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    // Static data gets new storage of its exact size each time. Dynamic data is rewritten in place
    // while it fits: with 4000 bytes held, 3600 new ones overwrite the front and the size stays
    // 4000.
    if (vBytes > vertexBytes || !dynamic) {
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vBytes), vertices, usage);
        vertexBytes = vBytes;
    } else if (vBytes > 0) {
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vBytes), vertices);
    }
    // Null indices leave the index buffer as it was.
    if (indices) {
        const std::size_t iBytes = indexCount * sizeof(std::uint32_t);
        if (iBytes > indexBytes || !dynamic) {
            glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(iBytes), indices, usage);
            indexBytes = iBytes;
        } else if (iBytes > 0) {
            glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(iBytes), indices);
        }
    }
    glBindVertexArray(0);
}

GpuCache::~GpuCache() {
    Release();
}

// The positions decide the vertex count. Each shorter stream is filled up vertex by vertex, and
// surplus entries in a longer one are ignored.
void GpuCache::BuildVertices(const Mesh& mesh, std::vector<GpuVertex>& out) {
    const auto& positions = mesh.Vertices();
    const auto& normals = mesh.Normals();
    const auto& uvs = mesh.Uv();
    const auto& colors = mesh.Colors();
    out.resize(positions.size());
    for (std::size_t i = 0; i < positions.size(); ++i) {
        GpuVertex& v = out[i];
        v.position[0] = positions[i].x;
        v.position[1] = positions[i].y;
        v.position[2] = positions[i].z;
        const Vector3 n = i < normals.size() ? normals[i] : Vector3::Zero();
        v.normal[0] = n.x;
        v.normal[1] = n.y;
        v.normal[2] = n.z;
        const Vector2 uv = i < uvs.size() ? uvs[i] : Vector2::Zero();
        v.uv[0] = uv.x;
        v.uv[1] = uv.y;
        const Color c = i < colors.size() ? colors[i] : Color::White();
        v.color[0] = ToByte(c.r);
        v.color[1] = ToByte(c.g);
        v.color[2] = ToByte(c.b);
        v.color[3] = ToByte(c.a);
    }
}

// The mesh must not be null. The returned reference outlives later insertions, since unordered_map
// never moves its elements, but not a Collect or Release that erases the entry.
GpuMesh& GpuCache::MeshFor(const std::shared_ptr<Mesh>& mesh) {
    MeshEntry& entry = meshes[mesh->GetInstanceID()];
    if (entry.mesh.expired()) entry.mesh = mesh;
    if (entry.gpu.version == mesh->Version()) return entry.gpu;

    BuildVertices(*mesh, vertexScratch);
    indexScratch.clear();
    entry.gpu.subMeshes.clear();
    for (int s = 0; s < mesh->SubMeshCount(); ++s) {
        const auto& triangles = mesh->GetTriangles(s);
        // Sub-meshes share one index buffer, and each range starts where the previous one ended:
        // 36 and then 12 indices give {0, 36} and {36, 12}.
        entry.gpu.subMeshes.push_back(
            {static_cast<int>(indexScratch.size()), static_cast<int>(triangles.size())});
        for (int index : triangles) indexScratch.push_back(static_cast<std::uint32_t>(index));
    }
    entry.gpu.Upload(vertexScratch.data(), vertexScratch.size(), indexScratch.data(), indexScratch.size(),
                     false);
    entry.gpu.version = mesh->Version();
    ++meshUploads;
    return entry.gpu;
}

unsigned GpuCache::TextureFor(const std::shared_ptr<Texture2D>& texture) {
    if (!texture || texture->Width() <= 0 || texture->Height() <= 0) return 0;
    auto found = textures.find(texture->GetInstanceID());
    // A texture that stands for a GL texture made elsewhere (an external texture) is used as it is.
    if (texture->HasNativeHandle() &&
        (found == textures.end() || found->second.name != texture->NativeHandle())) {
        return static_cast<unsigned>(texture->NativeHandle());
    }
    TextureEntry& entry = found != textures.end() ? found->second : textures[texture->GetInstanceID()];
    if (entry.texture.expired()) entry.texture = texture;
    const int wrap = static_cast<int>(texture->WrapMode());
    const int filter = static_cast<int>(texture->GetFilterMode());
    // A new entry has size -1 by -1, so its first upload counts as resized and allocates storage;
    // glTexSubImage2D may only write into storage that exists.
    const bool resized = entry.width != texture->Width() || entry.height != texture->Height();
    if (!entry.name) glGenTextures(1, &entry.name);
    // A changed wrap or filter mode also goes through the full upload below, pixels included.
    if (entry.version == texture->PixelsVersion() && !resized && entry.wrap == wrap &&
        entry.filter == filter) {
        return entry.name;
    }
    glBindTexture(GL_TEXTURE_2D, entry.name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Rows go bottom first, as GL reads them: v = 0 is the bottom row.
    const auto& pixels = texture->GetPixels32();
    if (resized) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture->Width(), texture->Height(), 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, pixels.data());
    } else {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, texture->Width(), texture->Height(), GL_RGBA,
                        GL_UNSIGNED_BYTE, pixels.data());
    }
    const bool mipmaps = texture->GetFilterMode() == FilterMode::Trilinear;
    if (mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
    const GLint mag = texture->GetFilterMode() == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
    // Only trilinear textures have mipmaps. The others need a minifying filter without them, since
    // GL's default one expects a full mipmap chain.
    const GLint min = mipmaps ? GL_LINEAR_MIPMAP_LINEAR : mag;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mag);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GlWrap(texture->WrapMode()));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GlWrap(texture->WrapMode()));
    entry.version = texture->PixelsVersion();
    entry.width = texture->Width();
    entry.height = texture->Height();
    entry.wrap = wrap;
    entry.filter = filter;
    // From now on the handle equals entry.name, so the external check above lets this texture
    // through to the version test.
    texture->SetNativeHandle(entry.name);
    ++textureUploads;
    return entry.name;
}

void GpuCache::Collect() {
    for (auto it = meshes.begin(); it != meshes.end();) {
        if (!it->second.mesh.expired()) {
            ++it;
            continue;
        }
        it->second.gpu.Release();
        // erase returns the next valid iterator, hence no increment on this path.
        it = meshes.erase(it);
    }
    for (auto it = textures.begin(); it != textures.end();) {
        if (!it->second.texture.expired()) {
            ++it;
            continue;
        }
        if (it->second.name) glDeleteTextures(1, &it->second.name);
        it = textures.erase(it);
    }
}

void GpuCache::Release() {
    for (auto& [id, entry] : meshes) entry.gpu.Release();
    for (auto& [id, entry] : textures) {
        if (entry.name) glDeleteTextures(1, &entry.name);
        // Surviving textures must forget the deleted name, or TextureFor would find no entry for
        // them and take the old handle for an external texture.
        if (auto t = entry.texture.lock()) t->SetNativeHandle(0);
    }
    meshes.clear();
    textures.clear();
}

}  // namespace engine
