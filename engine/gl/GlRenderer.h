#pragma once
// The OpenGL back end of the render model: a forward renderer that draws every switched-on camera at the
// frame's render stage, in ascending camera depth.
//
// Per camera: the clear (background colour, a sky gradient for Skybox, depth only, nothing), then the opaque
// draws (sorted by render queue), then the transparent ones from far to near. One directional light (the
// first switched-on directional Light, else a default sun) with a hemisphere ambient and a soft fill from the
// opposite side, lit per pixel; vertex colours times the material's main colour and main texture. A material
// is drawn blended when its render queue is 2500 or more, its main colour's alpha is below one, or its shader
// name says so ("Transparent", "Fade", "Particles", "Sprites", "UI"); unlit when the shader name contains
// "Unlit", "Particles", "Sprites", "UI" or "Text"; added onto the frame when it contains "Additive".
//
// Mesh draws that differ only in their transform and material values (main colour, emission, gloss, texture
// placement) are drawn together, instanced: renderers of one mesh, or of meshes with the same contents, with
// the same texture, render queue and way of drawing (blended, unlit, additive, mirrored). Opaque draws are
// sorted so that these stand together; blended ones are joined only where they follow each other in their
// far-to-near order, which is kept. Opaque draws of small meshes left alone or in short runs by that are
// moved into world space on the CPU (main colour into the vertex colours) and drawn together with the others
// of the same material values, whatever their meshes.
//
// Meshes (MeshRenderer + MeshFilter), skinned meshes (skinned on the CPU from their bones and bind poses),
// line renderers (camera-facing strips), 3D text (a TextMesh beside a renderer on the same object: glyph
// quads from DejaVu Sans, the font made the first time text is drawn) and particle systems (camera-facing
// billboards, using the material of a renderer on the same object when there is one) are drawn. Objects whose
// layer is outside a camera's culling mask are skipped.
//
// The meshes and textures of a scene are uploaded as it loads (PrepareScene), not when first drawn; what is
// made after the load (a new mesh, an object copied from a template outside the scene) uploads on its first
// draw.
//
// Needs an OpenGL 3.3 core (or GLES 3.0) context current from Attach on.

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include <imgui.h>

#include "engine/core/Connection.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/gl/GlProgramCache.h"
#include "engine/gl/GpuCache.h"
#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"

namespace engine {

class Camera;
class Material;
class Mesh;
class RenderTarget;
class Scene;
class Renderer;
class SkinnedMeshRenderer;
class LineRenderer;
class ParticleSystem;
class TextMesh;
class Texture2D;

// What the last frame drew.
struct RenderStats {
    int cameras = 0;
    int drawCalls = 0;
    int triangles = 0;
    int opaqueDraws = 0;
    int transparentDraws = 0;
    int culled = 0;     // renderers outside every camera's view that were skipped
    int instanced = 0;  // mesh draws that went into instanced draws of two or more
    int merged = 0;     // small mesh draws moved into world space and drawn together with others
    int guiDraws = 0;   // draws of the ImGui frame (DrawGui), over the 3D frame
    // Vertices of merged draws moved into world space this frame: none while those draws stand still.
    int mergedVerticesMoved = 0;
};

class GlRenderer final : public RuntimeModule {
public:
    static constexpr ModuleSlot kSlot = ModuleSlot::Renderer;

    GlRenderer() = default;
    ~GlRenderer() override;

    // The current runtime's renderer, nullptr when none was made.
    static GlRenderer* Find();

    // The shader variants in Programs(): the lit/unlit surface every mesh draws with (singly or instanced),
    // and the sky gradient.
    static constexpr const char* kSurfaceProgram = "surface";
    static constexpr const char* kSkyProgram = "sky";

    // Creates the GL objects (default textures, buffers) and registers the shader variants, each compiled
    // when a frame first draws with it (a shader that does not compile fails that frame with
    // InvalidOperationException). The 3D text font is made when text is first drawn. Sets the cameras'
    // screen size to the engine's Screen size.
    void Attach();
    bool Attached() const { return attached; }
    void OnStage(FrameStage stage) override;
    void Shutdown() override;

    // Uploads the meshes and textures of every renderer and image in the scene, switched-off objects
    // included, so that no first draw uploads (or allocates) later. Done for each scene as it loads.
    void PrepareScene(Scene& scene);

    // Draws every camera now into the bound target (or the window's frame buffer), `width` x `height` pixels.
    void RenderFrame(int width, int height);

    // Where frames go: an off-screen target, or nullptr for the window.
    void SetTarget(RenderTarget* value) { target = value; }
    RenderTarget* Target() const { return target; }

    const RenderStats& LastFrameStats() const { return stats; }
    GpuCache& Cache() { return cache; }
    // The shader variants; a new variant registers here and is compiled on its first Get.
    GlProgramCache& Programs() { return programs; }
    // The texture's GL name (uploaded when needed), for the UI adapter; 0 for none.
    unsigned TextureName(const std::shared_ptr<Texture2D>& texture) { return cache.TextureFor(texture); }

    // Immediate drawing (engine::Graphics::SetPass / DrawMeshNow, installed by Attach): the mesh is drawn at
    // once with the pass's material, seen by the camera being rendered (else the main camera), into whatever
    // frame buffer is bound.
    bool SetPass(const Material& material);
    void DrawMeshNow(const Mesh& mesh, const Matrix4x4& matrix, int subMesh);

    // Draws an ImGui frame (ImGui::GetDrawData() after ImGui::Render) over what was drawn, into the bound
    // frame buffer, with the surface program: the UI needs no program of its own.
    void DrawGui(const ImDrawData& data);

    // Layout of 3D text: the size of a line in the text's local units for a TextMesh (characterSize units at
    // the font's own size, fontSize 0; scaled by fontSize / 16 otherwise).
    static float TextLineHeight(const TextMesh& text);

private:
    struct DrawItem {
        const GpuMesh* mesh = nullptr;
        int first = 0;
        int count = 0;
        const Material* material = nullptr;
        Matrix4x4 model;
        unsigned texture = 0;
        Color tint = Color::White();
        Color emission = Color::Black();
        float gloss = 0.3f;
        Vector4 uvTransform{1, 1, 0, 0};  // main texture scale xy, offset zw
        const Mesh* source = nullptr;     // the mesh asset drawn (for mesh renderers), and its sub-mesh
        int subMesh = 0;
        float distance = 0;
        int queue = 2000;
        bool transparent = false;
        bool unlit = false;
        bool additive = false;
        bool twoSided = false;
        bool mirrored = false;
        int sequence = 0;  // position in its list before sorting: equal keys keep it
    };
    struct SkinEntry {
        Ref<SkinnedMeshRenderer> renderer;
        GpuMesh gpu;
        std::uint64_t meshVersion = ~0ull;
        std::int64_t meshId = -1;
        std::vector<GpuVertex> vertices;
        bool seen = false;
    };
    struct ImmediateEntry {
        Ref<Mesh> mesh;
        GpuMesh gpu;
    };
    struct ShaderFlags {
        std::uint64_t version = ~0ull;
        int usedFrame = 0;  // the renderer's frame count when last asked for
        bool blended = false;
        bool unlit = false;
        bool additive = false;
    };
    struct Light {
        Vector3 direction{0, -1, 0};  // the way the light travels
        Color color = Color::White();
    };
    // One draw's own values, as the surface program reads them: per instance from the instance buffer, or
    // as constant attribute values for a single draw.
    struct InstanceData {
        float model[16];
        float normal[9];
        float color[4];
        float emissionGloss[4];
        float uvTransform[4];
    };
    // Consecutive items of a sorted list drawn as one instanced draw (or merged, or singly: kPlain).
    struct Run {
        static constexpr int kPlain = -1;
        static constexpr int kMerged = -2;
        int begin = 0;
        int count = 0;
        int instance = 0;  // offset of the first one in the instance buffer, or kPlain / kMerged
        int group = -1;    // the merge group of a short run of small mesh draws
    };
    // Short runs of small mesh draws with the same material values but their own meshes, moved into world
    // space (their main colours in the vertex colours) and drawn as one.
    struct MergeGroup {
        int head = 0;  // the item whose material values the group shares
        int members = 0;
        int first = 0;  // index range in the merged buffer
        int count = 0;
    };
    // One draw in the merged buffer: what it was built from and where it lies there.
    struct MergedMember {
        int item = 0;   // in this frame's sorted list
        int group = 0;  // its merge group
        std::int64_t mesh = 0;
        std::uint64_t version = 0;
        int subMesh = 0;
        bool mirrored = false;
        Matrix4x4 model;
        Color tint;
        std::uint32_t vertexFirst = 0;
        std::uint32_t indexFirst = 0;
        std::uint32_t indexCount = 0;
        // Same mesh, sub-mesh, group and winding: it takes the same room in the buffer.
        bool SameLayout(const MergedMember& other) const;
        // Same transform and colour: its vertices there are still right.
        bool SamePlace(const MergedMember& other) const;
    };
    // What a mesh draws with: its own GPU copy, or that of a living mesh with the same contents.
    struct SharedGeometry {
        std::weak_ptr<Mesh> mesh;
        std::weak_ptr<Mesh> canonical;
        std::uint64_t version = ~0ull;           // of the mesh, when linked
        std::uint64_t canonicalVersion = ~0ull;  // of the canonical mesh, when linked
        std::uint64_t hash = 0;
        bool changing = false;  // its contents changed after they were first seen: not shared
    };
    struct ContentEntry {
        std::weak_ptr<Mesh> mesh;
        std::uint64_t version = 0;
    };

    void RenderCamera(Camera& camera, int width, int height);
    void DrawSky(const Camera& camera);
    // Binds the surface program with the current camera's view and the lights.
    void UseSurfaceProgram();
    void CollectRenderer(Renderer& renderer, const Camera& camera);
    void AddMeshDraws(Renderer& renderer, const GpuMesh& mesh, const Matrix4x4& model, const Camera& camera,
                      const Mesh* source = nullptr);
    const GpuMesh* Skin(SkinnedMeshRenderer& renderer, Matrix4x4& model);
    void AddLine(LineRenderer& line, const Camera& camera);
    void AddText(TextMesh& text, Renderer& renderer, const Camera& camera);
    void AddParticles(ParticleSystem& system, const Camera& camera);
    // Starts a batch of the shared dynamic buffer with the current end of its index list.
    DrawItem& BeginDynamic(const Material* material, const Matrix4x4& model, Vector3 center,
                           const Camera& camera);
    void EndDynamic(DrawItem& item);
    void FillItem(DrawItem& item, const Material* material, Vector3 center);
    void Draw(const DrawItem& item);
    // Faces culled, blending, lighting, texture and vertex array as the item draws, single or instanced.
    void ApplyDrawState(const DrawItem& item);
    // The GPU copy `mesh` draws with: shared between meshes of the same contents, so that their renderers
    // can be drawn together.
    const GpuMesh& GeometryFor(const std::shared_ptr<Mesh>& mesh);
    void ForgetDeadGeometry();
    static bool SameBatch(const DrawItem& a, const DrawItem& b);
    // Splits the sorted list into runs and writes their instances; then draws them.
    void PrepareRuns(const std::vector<DrawItem>& items, std::vector<Run>& runs, bool merge);
    void MergeShortRuns(const std::vector<DrawItem>& items, std::vector<Run>& runs);
    static bool SameMaterialValues(const DrawItem& a, const DrawItem& b);
    void DrawMerged(const DrawItem& head, const MergeGroup& group);
    // The item's vertices moved into world space (as many as its mesh has), and its indices from `base`.
    static void WriteMergedVertices(const DrawItem& item, GpuVertex* out);
    void AppendMergedIndices(const DrawItem& item, std::uint32_t base);
    void DrawList(const std::vector<DrawItem>& items, const std::vector<Run>& runs);
    void UploadInstances();
    void DrawInstanced(const DrawItem& item, int instances, int firstInstance);
    static void FillInstance(InstanceData& values, const DrawItem& item);
    static void SetConstantInstance(const InstanceData& values);
    Light FindSun() const;
    ShaderFlags FlagsFor(const Material* material);
    // Whether any part of the box may be in the camera's view.
    bool InView(const Bounds& bounds) const;
    // The 3D text font and its texture, made when text is first drawn; false when there is no font.
    bool EnsureTextFont();

    bool attached = false;
    RenderTarget* target = nullptr;
    RenderStats stats;
    GpuCache cache;
    GlProgramCache programs;
    ScopedConnection sceneLoads;
    unsigned skyVao = 0;
    unsigned whiteTexture = 0;
    unsigned dotTexture = 0;
    unsigned fontTexture = 0;
    ImFont* font = nullptr;  // the shared 3D text atlas's (FontAtlases)

    // Per-frame storage, kept between frames so that drawing allocates nothing once warmed up.
    std::vector<DrawItem> opaque;
    std::vector<DrawItem> transparent;
    std::vector<Camera*> cameraOrder;
    GpuMesh dynamic;
    std::vector<GpuVertex> dynVertices;
    std::vector<std::uint32_t> dynIndices;
    std::vector<Matrix4x4> boneMatrices;
    std::vector<float> lineLengths;
    std::unordered_map<std::int64_t, SkinEntry> skins;
    std::unordered_map<std::int64_t, ShaderFlags> shaderFlags;  // by material
    std::unordered_map<std::int64_t, ImmediateEntry> immediateMeshes;
    std::unordered_map<std::int64_t, SharedGeometry> geometry;      // by mesh
    std::unordered_multimap<std::uint64_t, ContentEntry> contents;  // meshes that others may share, by hash
    std::vector<InstanceData> instances;
    std::vector<Run> opaqueRuns;
    std::vector<Run> transparentRuns;
    std::vector<MergeGroup> mergeGroups;
    GpuMesh merged;
    GpuMesh gui;  // the ImGui frame's lists
    std::vector<GpuVertex> guiVertices;
    std::vector<std::uint32_t> guiIndices;
    std::vector<GpuVertex> mergedVertices;
    std::vector<std::uint32_t> mergedIndices;
    std::vector<MergedMember> mergeMembers;  // this camera's, being matched
    std::vector<MergedMember> mergedBuilt;   // what the merged buffer holds
    bool mergedRebuild = false;              // the buffer is uploaded whole
    std::size_t mergedDirtyBegin = 0;        // else the vertex span of members that moved
    std::size_t mergedDirtyEnd = 0;
    unsigned instanceBuffer = 0;
    std::size_t instanceBufferBytes = 0;
    Ref<Material> passMaterial;
    const Camera* renderingCamera = nullptr;  // while a camera is drawn
    Light sun;
    Vector3 cameraPosition;
    Matrix4x4 viewProjection;
    Vector4 frustum[6];  // planes of the camera's view, inside where dot(plane, (p, 1)) >= 0
    int frameCount = 0;

    // The surface program's uniforms: the camera, the lights, the texture unit and whether it is lit.
    struct SurfaceUniforms {
        int viewProj = -1, texture = -1, lightDir = -1, lightColor = -1, fillDir = -1, fillColor = -1;
        int ambientSky = -1, ambientGround = -1, cameraPos = -1, lit = -1;
        void Read(const GlProgram& program);
    } surfaceUniforms;
    int skyTop = -1, skyBottom = -1;
};

}  // namespace engine
