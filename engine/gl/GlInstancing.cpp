// The renderer's instanced mesh draws: the surface program reading the transform and the material values of
// each instance from a per-instance buffer, the sharing of GPU copies between meshes of the same contents,
// the splitting of the sorted draw lists into runs drawn together, and the merged buffer of small meshes
// moved into world space (rewritten only where a member moved or changed).

#include <epoxy/gl.h>

#include <cstddef>
#include <cstring>

#include "engine/gl/GlRenderer.h"
#include "engine/render/Mesh.h"

namespace engine {

namespace {

// Where the surface program reads the per-draw values (see its vertex shader in GlRenderer.cpp).
constexpr GLuint kModelAttribute = 4;   // four columns
// A matrix attribute takes one location per column, so the transform fills 4 to 7 and the normal
// matrix 8 to 10, and the colour can start no lower than 11. The numbers must agree with the
// layout qualifiers in kSurfaceVertex.
constexpr GLuint kNormalAttribute = 8;  // three columns
constexpr GLuint kColorAttribute = 11;
constexpr GLuint kEmissionGlossAttribute = 12;
constexpr GLuint kUvAttribute = 13;

// Takes the inverse transpose, which keeps normals perpendicular to a surface scaled unevenly: a
// scale of (2, 1, 1) multiplies a normal's x by 0.5. Lengths are not restored here, because the
// fragment shader divides by the length.
void InstanceNormalMatrix(const Matrix4x4& model, float out[9]) {
    const Matrix4x4 n = model.Inverse().Transpose();
    // Only the upper 3x3 is kept, column after column: column 1, row 2 lands in out[5].
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r) out[c * 3 + r] = n.m[c][r];
}

// FNV-1a over the stream, taken eight bytes at a time (the tail byte by byte): meshes are hashed when first
// seen, the largest many thousand vertices long.
template <class T>
void Hash(std::uint64_t& h, const std::vector<T>& values) {
    constexpr std::uint64_t kPrime = 1099511628211ull;
    const auto* bytes = reinterpret_cast<const unsigned char*>(values.data());
    const std::size_t n = values.size() * sizeof(T);
    std::size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        std::uint64_t word;
        // Copied rather than read through a cast pointer, since the elements may be aligned to
        // less than eight bytes.
        std::memcpy(&word, bytes + i, sizeof word);
        h ^= word;
        h *= kPrime;
    }
    for (; i < n; ++i) {
        h ^= bytes[i];
        h *= kPrime;
    }
    // Mixing in the length marks where a stream ends. Without it, the sub-meshes {0,1,2} and
    // {3,4,5} could hash like one sub-mesh of six indices followed by an empty one.
    h ^= values.size();
    h *= kPrime;
}

// Runs all streams through one running value, so their order counts. It must cover no more than
// SameContents compares, or equal meshes would get different hashes and never meet in GeometryFor.
std::uint64_t ContentHash(const Mesh& mesh) {
    std::uint64_t h = 14695981039346656037ull;
    Hash(h, mesh.Vertices());
    Hash(h, mesh.Normals());
    Hash(h, mesh.Uv());
    Hash(h, mesh.Colors());
    for (int s = 0; s < mesh.SubMeshCount(); ++s) Hash(h, mesh.GetTriangles(s));
    return h;
}

// Compares bit patterns, so 0.0 and -0.0 count as different; that costs a missed sharing, not a
// wrong one. The test for empty keeps a possibly null data pointer away from memcmp.
template <class T>
bool SameBytes(const std::vector<T>& a, const std::vector<T>& b) {
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0);
}

// Whether the two draw the same: every stream the renderer uploads, and every sub-mesh.
bool SameContents(const Mesh& a, const Mesh& b) {
    // Checked first, since the loop below asks b for each sub-mesh index of a.
    if (a.SubMeshCount() != b.SubMeshCount()) return false;
    if (!SameBytes(a.Vertices(), b.Vertices()) || !SameBytes(a.Normals(), b.Normals()) ||
        !SameBytes(a.Uv(), b.Uv()) || !SameBytes(a.Colors(), b.Colors())) {
        return false;
    }
    for (int s = 0; s < a.SubMeshCount(); ++s) {
        if (!SameBytes(a.GetTriangles(s), b.GetTriangles(s))) return false;
    }
    return true;
}

}  // namespace

// Packs the values that may differ between draws of one batch. The same layout serves both ways of
// drawing: DrawInstanced streams it from the instance buffer, SetConstantInstance sets it
// attribute by attribute. Gloss travels as the fourth component of the emission.
void GlRenderer::FillInstance(InstanceData& d, const DrawItem& item) {
    std::memcpy(d.model, &item.model.m[0][0], sizeof d.model);
    InstanceNormalMatrix(item.model, d.normal);
    const float color[4] = {item.tint.r, item.tint.g, item.tint.b, item.tint.a};
    const float emission[4] = {item.emission.r, item.emission.g, item.emission.b, item.gloss};
    const float uv[4] = {item.uvTransform.x, item.uvTransform.y, item.uvTransform.z, item.uvTransform.w};
    std::memcpy(d.color, color, sizeof color);
    std::memcpy(d.emissionGloss, emission, sizeof emission);
    std::memcpy(d.uvTransform, uv, sizeof uv);
}

// The shader sees these values only where the bound vertex array leaves the attributes disabled.
// They belong to the context and not to the vertex array, so they last until set again, and Draw
// therefore sets all ten locations for every item.
void GlRenderer::SetConstantInstance(const InstanceData& d) {
    for (GLuint c = 0; c < 4; ++c) glVertexAttrib4fv(kModelAttribute + c, d.model + c * 4);
    for (GLuint c = 0; c < 3; ++c) glVertexAttrib3fv(kNormalAttribute + c, d.normal + c * 3);
    glVertexAttrib4fv(kColorAttribute, d.color);
    glVertexAttrib4fv(kEmissionGlossAttribute, d.emissionGloss);
    glVertexAttrib4fv(kUvAttribute, d.uvTransform);
}

// Returns the GPU copy to draw the mesh with, which may be that of another living mesh with equal
// contents. Equal meshes thus yield the same GpuMesh, and SameBatch, which compares pointers, can
// put them into one run.
const GpuMesh& GlRenderer::GeometryFor(const std::shared_ptr<Mesh>& mesh) {
    SharedGeometry& entry = geometry[mesh->GetInstanceID()];
    if (entry.mesh.expired()) entry.mesh = mesh;
    // The value ~0ull means not hashed yet, so a first sight is no edit. A mesh hashed at version
    // 3 and met again at version 4 is marked as changing, and nothing here clears that mark.
    if (entry.version != mesh->Version() && entry.version != ~0ull) entry.changing = true;
    if (entry.changing) return cache.MeshFor(mesh);  // edited as it lives: its own copy, not hashed again
    std::shared_ptr<Mesh> canonical = entry.canonical.lock();
    // The shared mesh's version is checked as well as this one's: had the other been edited since,
    // its GPU copy would show contents this mesh does not have.
    if (entry.version == mesh->Version() && canonical && canonical->Version() == entry.canonicalVersion) {
        return cache.MeshFor(canonical);
    }
    // First sight (or the mesh it shared with changed or went): find a living mesh of the same contents.
    entry.version = mesh->Version();
    entry.hash = ContentHash(*mesh);
    canonical = nullptr;
    // The hash only narrows the search; SameContents decides, so two different meshes with one
    // hash never share a copy.
    auto [it, end] = contents.equal_range(entry.hash);
    for (; it != end; ++it) {
        std::shared_ptr<Mesh> other = it->second.mesh.lock();
        // An entry counts only while its mesh still has the version that was hashed. Meeting the
        // mesh's own entry skips the comparison.
        if (other && other->Version() == it->second.version &&
            (other == mesh || SameContents(*other, *mesh))) {
            canonical = std::move(other);
            break;
        }
    }
    // No equal was found, so this mesh stands for its contents and later equals will find it here.
    if (!canonical) {
        contents.emplace(entry.hash, ContentEntry{mesh, mesh->Version()});
        canonical = mesh;
    }
    entry.canonical = canonical;
    entry.canonicalVersion = canonical->Version();
    return cache.MeshFor(canonical);
}

// Called from RenderFrame at intervals. Entries of edited meshes go along with those of dead ones,
// since GeometryFor passes over an entry whose version no longer matches.
void GlRenderer::ForgetDeadGeometry() {
    std::erase_if(geometry, [](const auto& e) { return e.second.mesh.expired(); });
    std::erase_if(contents, [](const auto& e) {
        const std::shared_ptr<Mesh> mesh = e.second.mesh.lock();
        return !mesh || mesh->Version() != e.second.version;
    });
}

// Lists what one instanced call cannot vary: the geometry, the index range, the texture and the GL
// state, winding included. Transform, tint, emission, gloss and texture placement may differ, as
// each instance brings its own.
bool GlRenderer::SameBatch(const DrawItem& a, const DrawItem& b) {
    return a.mesh == b.mesh && a.first == b.first && a.count == b.count && a.texture == b.texture &&
           a.queue == b.queue && a.transparent == b.transparent && a.unlit == b.unlit &&
           a.additive == b.additive && a.twoSided == b.twoSided && a.mirrored == b.mirrored;
}

// Decides what may go into one merged draw, which has a single set of material values. Tint and
// mirroring are left out because they are baked into the merged vertices and indices.
bool GlRenderer::SameMaterialValues(const DrawItem& a, const DrawItem& b) {
    return a.texture == b.texture && a.queue == b.queue && a.transparent == b.transparent &&
           a.unlit == b.unlit && a.additive == b.additive && a.twoSided == b.twoSided && a.gloss == b.gloss &&
           a.emission == b.emission && a.uvTransform == b.uvTransform;
}

// Joins only neighbours, so the list must be sorted already: the batches A A B A give runs of 2, 1
// and 1. Instances are appended, since the opaque and the transparent list share one buffer;
// RenderCamera empties it before the first call.
void GlRenderer::PrepareRuns(const std::vector<DrawItem>& items, std::vector<Run>& runs, bool merge) {
    runs.clear();
    for (std::size_t i = 0; i < items.size();) {
        const DrawItem& head = items[i];
        std::size_t end = i + 1;
        Run run;
        run.begin = static_cast<int>(i);
        // The shared dynamic buffer's batches are drawn one by one, each with its values held constant.
        if (head.mesh != &dynamic) {
            while (end < items.size() && SameBatch(head, items[end])) ++end;
        } else {
            run.instance = Run::kPlain;
        }
        run.count = static_cast<int>(end - i);
        runs.push_back(run);
        i = end;
    }
    // Merging comes before the instances are filled, so that merged runs take no room in the
    // instance buffer.
    if (merge) MergeShortRuns(items, runs);
    for (Run& run : runs) {
        if (run.instance == Run::kPlain || run.instance == Run::kMerged) continue;
        // The index of the run's first instance: with three already stored, a run of two gets 3
        // and fills places 3 and 4.
        run.instance = static_cast<int>(instances.size());
        for (int k = run.begin; k < run.begin + run.count; ++k)
            FillInstance(instances.emplace_back(), items[static_cast<std::size_t>(k)]);
    }
}

// Picks the runs worth merging and groups them by material values, lays the members out group by
// group, then writes the vertices that differ from what the buffer holds. The comparison is with
// the previous call, which with several cameras was made for another camera. The GPU sees the
// result in UploadInstances.
void GlRenderer::MergeShortRuns(const std::vector<DrawItem>& items, std::vector<Run>& runs) {
    // Small meshes in short runs only: their vertices are moved on the CPU whenever they move.
    constexpr int kMaxVertices = 600;
    constexpr int kMaxRun = 4;
    mergeGroups.clear();
    for (Run& run : runs) {
        const DrawItem& item = items[static_cast<std::size_t>(run.begin)];
        run.group = -1;
        // Without a source mesh there are no streams on the CPU to transform. Transparent items
        // must keep their places in the order of distance, and a run of five or more stays
        // instanced.
        if (run.count > kMaxRun || run.instance == Run::kPlain || !item.source || item.transparent ||
            item.source->VertexCount() > kMaxVertices || item.subMesh >= item.source->SubMeshCount()) {
            continue;
        }
        bool alike = true;
        // SameBatch lets gloss, emission and texture placement differ within a run, so they are
        // compared here.
        for (int k = run.begin + 1; k < run.begin + run.count; ++k)
            alike = alike && SameMaterialValues(item, items[static_cast<std::size_t>(k)]);
        if (!alike) continue;
        std::size_t g = 0;
        while (g < mergeGroups.size() &&
               !SameMaterialValues(items[static_cast<std::size_t>(mergeGroups[g].head)], item)) {
            ++g;
        }
        if (g == mergeGroups.size()) mergeGroups.push_back({run.begin, 0, 0, 0});
        mergeGroups[g].members += run.count;
        run.group = static_cast<int>(g);
    }

    // The members in buffer order, group by group; compared with what the buffer holds, so that members
    // standing still are not moved again and, when nothing moved, nothing is uploaded.
    mergeMembers.clear();
    for (std::size_t g = 0; g < mergeGroups.size(); ++g) {
        const MergeGroup& group = mergeGroups[g];
        // A lone member gains nothing from merging; its run keeps its way of drawing and is later
        // given an instance.
        if (group.members < 2 || items[static_cast<std::size_t>(group.head)].source == nullptr) continue;
        // Runs of a group may stand apart in the list. Walking them once per group brings their
        // members together: runs of groups 0, 1, 0 are stored as 0, 0, 1, so one index range
        // covers each group.
        for (Run& run : runs) {
            if (run.group != static_cast<int>(g)) continue;
            run.instance = Run::kMerged;
            for (int k = run.begin; k < run.begin + run.count; ++k) {
                const DrawItem& item = items[static_cast<std::size_t>(k)];
                MergedMember& m = mergeMembers.emplace_back();
                m.item = k;
                m.group = static_cast<int>(g);
                m.mesh = item.source->GetInstanceID();
                m.version = item.source->Version();
                m.subMesh = item.subMesh;
                m.mirrored = item.mirrored;
                m.model = item.model;
                m.tint = item.tint;
            }
        }
    }
    // With the same members in the same order, all offsets and indices still hold, and only the
    // vertices of members that moved need writing.
    bool sameLayout = mergeMembers.size() == mergedBuilt.size();
    for (std::size_t i = 0; sameLayout && i < mergeMembers.size(); ++i)
        sameLayout = mergeMembers[i].SameLayout(mergedBuilt[i]);

    mergedDirtyBegin = mergedDirtyEnd = 0;
    mergedRebuild = !sameLayout;
    if (mergedRebuild) {
        mergedVertices.clear();
        mergedIndices.clear();
    }
    for (std::size_t i = 0; i < mergeMembers.size(); ++i) {
        MergedMember& m = mergeMembers[i];
        const DrawItem& item = items[static_cast<std::size_t>(m.item)];
        if (mergedRebuild) {
            // Offsets are taken before anything is appended: after a first member of 24 vertices
            // and 36 indices, the second starts at vertex 24 and index 36.
            m.vertexFirst = static_cast<std::uint32_t>(mergedVertices.size());
            m.indexFirst = static_cast<std::uint32_t>(mergedIndices.size());
            AppendMergedIndices(item, m.vertexFirst);
            m.indexCount = static_cast<std::uint32_t>(mergedIndices.size()) - m.indexFirst;
            // The whole vertex stream is copied even for one sub-mesh, because its indices count
            // from the start of that stream. The resize must come before the address is taken, as
            // growing can move the storage.
            mergedVertices.resize(mergedVertices.size() + item.source->Vertices().size());
            WriteMergedVertices(item, &mergedVertices[m.vertexFirst]);
            stats.mergedVerticesMoved += static_cast<int>(item.source->Vertices().size());
            continue;
        }
        const MergedMember& built = mergedBuilt[i];
        m.vertexFirst = built.vertexFirst;
        m.indexFirst = built.indexFirst;
        m.indexCount = built.indexCount;
        if (m.SamePlace(built)) continue;
        const std::size_t count = item.source->Vertices().size();
        WriteMergedVertices(item, &mergedVertices[m.vertexFirst]);
        stats.mergedVerticesMoved += static_cast<int>(count);
        // Members are visited in buffer order, so the span runs from the first moved to the last.
        // If vertices 0-23 and 48-71 moved, it is 0 to 72 and takes the unmoved 24-47 along.
        if (mergedDirtyBegin == mergedDirtyEnd) mergedDirtyBegin = m.vertexFirst;
        mergedDirtyEnd = m.vertexFirst + count;
    }
    // Each group's index range: its members stand together in the buffer.
    for (const MergedMember& m : mergeMembers) {
        MergeGroup& group = mergeGroups[static_cast<std::size_t>(m.group)];
        if (group.count == 0) group.first = static_cast<int>(m.indexFirst);
        group.count += static_cast<int>(m.indexCount);
    }
    // The list just made now describes the buffer and is what the next call compares with; the old
    // one becomes scratch space.
    mergedBuilt.swap(mergeMembers);
}

// Needs room at out for every vertex of the mesh. Missing normals and texture coordinates become
// zero, missing colours white. Texture coordinates stay untransformed, since the shader still
// applies the group's common placement.
void GlRenderer::WriteMergedVertices(const DrawItem& item, GpuVertex* out) {
    const Mesh& mesh = *item.source;
    const auto& positions = mesh.Vertices();
    const auto& normals = mesh.Normals();
    const auto& uvs = mesh.Uv();
    const auto& colors = mesh.Colors();
    float n[9];
    InstanceNormalMatrix(item.model, n);
    for (std::size_t i = 0; i < positions.size(); ++i) {
        GpuVertex& v = out[i];
        const Vector3 p = item.model.MultiplyPoint3x4(positions[i]);
        const Vector3 normal = i < normals.size() ? normals[i] : Vector3::Zero();
        v.position[0] = p.x;
        v.position[1] = p.y;
        v.position[2] = p.z;
        for (int r = 0; r < 3; ++r) v.normal[r] = n[r] * normal.x + n[3 + r] * normal.y + n[6 + r] * normal.z;
        const Vector2 uv = i < uvs.size() ? uvs[i] : Vector2::Zero();
        v.uv[0] = uv.x;
        v.uv[1] = uv.y;
        // The main colour goes into the vertex colour (both multiply the surface).
        const Color c = (i < colors.size() ? colors[i] : Color::White()) * item.tint;
        const float channels[4] = {c.r, c.g, c.b, c.a};
        for (int k = 0; k < 4; ++k) {
            const float x = channels[k] < 0 ? 0 : channels[k] > 1 ? 1 : channels[k];
            // Adding a half rounds to the nearest step: 0.5 becomes 128. The clamp above keeps the
            // value within a byte.
            v.color[k] = static_cast<std::uint8_t>(x * 255.0f + 0.5f);
        }
    }
}

// Shifts the mesh's indices to where its vertices start: with base 24 the triangle 0, 1, 2 becomes
// 24, 25, 26, or 24, 26, 25 when mirrored. One or two left-over indices at the end are dropped.
void GlRenderer::AppendMergedIndices(const DrawItem& item, std::uint32_t base) {
    // Drawn without a transform: a mirroring one turns the triangles round here instead.
    const auto& triangles = item.source->GetTriangles(item.subMesh);
    for (std::size_t t = 0; t + 2 < triangles.size(); t += 3) {
        const auto a = base + static_cast<std::uint32_t>(triangles[t]);
        const auto b = base + static_cast<std::uint32_t>(triangles[t + 1]);
        const auto c = base + static_cast<std::uint32_t>(triangles[t + 2]);
        mergedIndices.push_back(a);
        mergedIndices.push_back(item.mirrored ? c : b);
        mergedIndices.push_back(item.mirrored ? b : c);
    }
}

// Covers what fixes a member's offsets and index values; the version stands for any edit of the
// mesh.
bool GlRenderer::MergedMember::SameLayout(const MergedMember& o) const {
    return mesh == o.mesh && version == o.version && subMesh == o.subMesh && group == o.group &&
           mirrored == o.mirrored;
}

// Transform and tint are all that the written vertices depend on besides the mesh itself.
bool GlRenderer::MergedMember::SamePlace(const MergedMember& o) const {
    return std::memcmp(&model.m[0][0], &o.model.m[0][0], sizeof model.m) == 0 && tint.r == o.tint.r &&
           tint.g == o.tint.g && tint.b == o.tint.b && tint.a == o.tint.a;
}

// Must run after both lists are prepared and before either is drawn, since the runs refer to
// positions in these buffers.
void GlRenderer::UploadInstances() {
    if (mergedRebuild && !mergedIndices.empty()) {
        merged.Upload(mergedVertices.data(), mergedVertices.size(), mergedIndices.data(),
                      mergedIndices.size(), true);
    } else if (mergedDirtyEnd > mergedDirtyBegin) {
        // Only the members that moved, in one span.
        glBindBuffer(GL_ARRAY_BUFFER, merged.vbo);
        glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(mergedDirtyBegin * sizeof(GpuVertex)),
                        static_cast<GLsizeiptr>((mergedDirtyEnd - mergedDirtyBegin) * sizeof(GpuVertex)),
                        &mergedVertices[mergedDirtyBegin]);
    }
    if (instances.empty()) return;
    const std::size_t bytes = instances.size() * sizeof(InstanceData);
    if (!instanceBuffer) glGenBuffers(1, &instanceBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    // The buffer only grows: after ten instances, a list of six overwrites the front and leaves
    // the rest unread. A new buffer has a recorded size of zero and so gets its storage here.
    if (bytes > instanceBufferBytes) {
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes), instances.data(), GL_DYNAMIC_DRAW);
        instanceBufferBytes = bytes;
    } else {
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), instances.data());
    }
}

void GlRenderer::DrawList(const std::vector<DrawItem>& items, const std::vector<Run>& runs) {
    for (const Run& run : runs) {
        const DrawItem& item = items[static_cast<std::size_t>(run.begin)];
        if (run.instance == Run::kMerged) {
            // The whole group, where its head stands in the list.
            const MergeGroup& group = mergeGroups[static_cast<std::size_t>(run.group)];
            // The group's other runs are skipped, because this one draw holds their triangles too.
            // The depth test makes the changed order harmless for opaque surfaces.
            if (group.head == run.begin) DrawMerged(item, group);
            continue;
        }
        if (run.instance == Run::kPlain) {
            Draw(item);
            continue;
        }
        DrawInstanced(item, run.count, run.instance);
    }
}

void GlRenderer::DrawInstanced(const DrawItem& item, int count, int firstInstance) {
    if (!item.mesh || item.count <= 0 || count <= 0) return;
    // Must come first: it binds the mesh's vertex array, and that is where the attribute pointers
    // below are recorded.
    ApplyDrawState(item);
    // The instance streams of this run, read once per instance (GL 3.3 has no base instance).
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    const GLsizei stride = sizeof(InstanceData);
    // The run's start is added to the pointers instead: a run beginning at instance 3 reads from
    // three records into the buffer.
    const std::size_t base = static_cast<std::size_t>(firstInstance) * sizeof(InstanceData);
    const auto at = [&](std::size_t offset) { return reinterpret_cast<void*>(base + offset); };
    const auto stream = [&](GLuint location, GLint size, std::size_t offset) {
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, stride, at(offset));
        glVertexAttribDivisor(location, 1);
    };
    for (GLuint c = 0; c < 4; ++c)
        stream(kModelAttribute + c, 4, offsetof(InstanceData, model) + c * 4 * sizeof(float));
    for (GLuint c = 0; c < 3; ++c)
        stream(kNormalAttribute + c, 3, offsetof(InstanceData, normal) + c * 3 * sizeof(float));
    stream(kColorAttribute, 4, offsetof(InstanceData, color));
    stream(kEmissionGlossAttribute, 4, offsetof(InstanceData, emissionGloss));
    stream(kUvAttribute, 4, offsetof(InstanceData, uvTransform));
    glDrawElementsInstanced(
        GL_TRIANGLES, item.count, GL_UNSIGNED_INT,
        reinterpret_cast<void*>(static_cast<std::uintptr_t>(item.first) * sizeof(std::uint32_t)), count);
    ++stats.drawCalls;
    // A mesh of 36 indices drawn five times counts as 60 triangles.
    stats.triangles += item.count / 3 * count;
    if (count > 1) stats.instanced += count;
    if (item.transparent) {
        ++stats.transparentDraws;
    } else {
        ++stats.opaqueDraws;
    }
}

// Draws the group with its head's material values. Transform, tint and mirroring are reset because
// the vertices and indices already contain them; leaving them would apply them twice.
void GlRenderer::DrawMerged(const DrawItem& head, const MergeGroup& group) {
    if (group.count <= 0) return;
    DrawItem item = head;
    item.mesh = &merged;
    item.first = group.first;
    item.count = group.count;
    item.model = Matrix4x4::Identity();
    item.mirrored = false;
    item.tint = Color::White();
    Draw(item);
    stats.merged += group.members;
}

}  // namespace engine
