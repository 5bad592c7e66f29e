/*
 * Draws the cameras' views of the scene with OpenGL when the Render stage comes. A camera's pass
 * clears its rectangle, gathers renderers and particles into an opaque and a transparent list,
 * sorts both, splits them into runs, uploads the buffers and draws the opaque list first. FillItem
 * turns a material into draw values; the view, the sun and the scratch vectors are members shared
 * by these steps. Immediate draws arrive through Graphics and use the same program. Attach must
 * come first, and GL objects are made and freed with the context current.
 */
#include "engine/gl/GlRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/gl/FontAtlases.h"
#include "engine/gl/RenderTarget.h"
#include "engine/input/Screen.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderModule.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Image.h"

namespace engine {

namespace {

// Every surface draws with this one program. What differs per draw (transform, normal matrix, colour,
// emission and gloss, texture placement) comes in through vertex attributes 4-13: streamed per instance
// from the instance buffer for an instanced draw, or held as constant attribute values (glVertexAttrib) for
// a single draw, whose vertex arrays leave them off. One program means one compile and one set of the
// driver's first-draw work at start-up.
constexpr const char* kSurfaceVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in mat4 iModel;
layout(location = 8) in mat3 iNormalMatrix;
layout(location = 11) in vec4 iColor;
layout(location = 12) in vec4 iEmissionGloss;
layout(location = 13) in vec4 iUvTransform;
uniform mat4 uViewProj;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
flat out vec4 vTint;
flat out vec4 vEmissionGloss;
void main() {
    vec4 world = iModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = iNormalMatrix * aNormal;
    vUv = aUv * iUvTransform.xy + iUvTransform.zw;
    vColor = aColor;
    vTint = iColor;
    vEmissionGloss = iEmissionGloss;
    gl_Position = uViewProj * world;
}
)";

// A key light with a specular highlight by gloss, a wrapped fill light and a sky/ground ambient; unlit
// surfaces keep their colour.
constexpr const char* kSurfaceFragment = R"(
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uFillDir;
uniform vec3 uFillColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform vec3 uCameraPos;
uniform float uLit;
vec3 ShadeSurface(vec3 baseRgb, vec3 normal, vec3 world, float gloss) {
    float len = length(normal);
    if (uLit <= 0.5 || len <= 0.0001) return baseRgb;
    vec3 n = normal / len;
    if (!gl_FrontFacing) n = -n;
    vec3 l = -uLightDir;
    float diffuse = max(dot(n, l), 0.0);
    float wrap = 0.5 * dot(n, -uFillDir) + 0.5;
    vec3 ambient = mix(uAmbientGround, uAmbientSky, 0.5 * n.y + 0.5);
    vec3 v = normalize(uCameraPos - world);
    vec3 h = normalize(l + v);
    float spec = diffuse > 0.0 ? pow(max(dot(n, h), 0.0), mix(8.0, 96.0, gloss)) * gloss * 0.5 : 0.0;
    return baseRgb * (ambient + diffuse * uLightColor + wrap * wrap * uFillColor) + spec * uLightColor;
}
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
flat in vec4 vTint;
flat in vec4 vEmissionGloss;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    vec4 base = texture(uTexture, vUv) * vColor * vTint;
    fragColor = vec4(ShadeSurface(base.rgb, vNormal, vWorld, vEmissionGloss.a) + vEmissionGloss.rgb, base.a);
}
)";

// Makes one triangle larger than the viewport from the vertex number alone: 0, 1 and 2 give
// (-1,-1), (3,-1) and (-1,3). The height runs from 0 at the lower edge to 1 at the upper one.
constexpr const char* kSkyVertex = R"(
out float vHeight;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vHeight = p.y * 0.5 + 0.5;
    gl_Position = vec4(p, 0.999, 1.0);
}
)";

// The blend follows the height on screen and not the direction of view, so the sky does not change
// as the camera turns.
constexpr const char* kSkyFragment = R"(
in float vHeight;
uniform vec3 uTop;
uniform vec3 uBottom;
out vec4 fragColor;
void main() { fragColor = vec4(mix(uBottom, uTop, vHeight), 1.0); }
)";

// Upper and lower case count, which matters for the shader names matched in FlagsFor.
bool Contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

// Expects four bytes per pixel in rows without padding. The caller owns the returned name; those
// made in this class are deleted in Shutdown. The texture is left bound.
unsigned MakeTexture(int w, int h, const std::uint8_t* rgba, bool linear) {
    unsigned name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    // The filter has to be set: GL's default reads mipmaps, which are not made here, and the
    // texture would count as incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, linear ? GL_LINEAR : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, linear ? GL_LINEAR : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return name;
}

// Only the sign is used, and a negative one means the transform mirrors: a scale of (-1, 1, 1)
// gives -1, while (-1, -1, 1) gives 1 and is merely a half turn.
float Determinant3(const Matrix4x4& m) {
    return m.m[0][0] * (m.m[1][1] * m.m[2][2] - m.m[2][1] * m.m[1][2]) -
           m.m[1][0] * (m.m[0][1] * m.m[2][2] - m.m[2][1] * m.m[0][2]) +
           m.m[2][0] * (m.m[0][1] * m.m[1][2] - m.m[1][1] * m.m[0][2]);
}

// Immediate drawing of the render model's Graphics front end, handed to this renderer.
class ImmediateBackend final : public GraphicsBackend {
public:
    explicit ImmediateBackend(GlRenderer& renderer) : renderer(renderer) {}
    // The pass number has no effect, as the surface program draws a material in a single pass.
    bool SetPass(const Material& material, int pass) override {
        (void)pass;
        return renderer.SetPass(material);
    }
    void DrawMeshNow(const Mesh& mesh, const Matrix4x4& matrix, int subMesh) override {
        renderer.DrawMeshNow(mesh, matrix, subMesh);
    }

private:
    // Not owned. Shutdown takes the backend out of Graphics, so that Graphics does not call a
    // renderer that has gone.
    GlRenderer& renderer;
};

}  // namespace

// Does nothing after an earlier Shutdown; otherwise GL names are deleted here and the context must
// still be current.
GlRenderer::~GlRenderer() {
    Shutdown();
}

// Null without a current runtime or when the runtime has no such module, so callers must check.
GlRenderer* GlRenderer::Find() {
    Runtime* runtime = Runtime::CurrentOrNull();
    return runtime ? runtime->FindModule<GlRenderer>() : nullptr;
}

// Needs the GL context current; a second call returns at once. The programs are only registered
// here, and their hooks fill in the uniform locations once the first Get has linked them.
void GlRenderer::Attach() {
    if (attached) return;
    programs.Register(kSurfaceProgram, kSurfaceVertex, kSurfaceFragment,
                      [this](const GlProgram& p) { surfaceUniforms.Read(p); });
    programs.Register(kSkyProgram, kSkyVertex, kSkyFragment, [this](const GlProgram& p) {
        skyTop = p.Uniform("uTop");
        skyBottom = p.Uniform("uBottom");
    });
    // The sky reads no attributes, but a core profile draws nothing without a vertex array bound.
    glGenVertexArrays(1, &skyVao);

    const std::uint8_t white[4] = {255, 255, 255, 255};
    // Bound wherever an item has no texture: multiplying by white leaves vertex colour and tint as
    // they are, so the shader needs no second path.
    whiteTexture = MakeTexture(1, 1, white, false);
    // A soft round dot for particles without a texture of their own.
    constexpr int kDot = 32;
    std::vector<std::uint8_t> dot(kDot * kDot * 4);
    for (int y = 0; y < kDot; ++y) {
        for (int x = 0; x < kDot; ++x) {
            // Pixel centres are mapped to the range -1 to 1: column 0 gives -0.96875 and column 31
            // gives 0.96875, so the dot is symmetric.
            const float dx = (static_cast<float>(x) + 0.5f) / kDot * 2 - 1;
            const float dy = (static_cast<float>(y) + 0.5f) / kDot * 2 - 1;
            const float d = std::sqrt(dx * dx + dy * dy);
            // Falls from 1 at the centre to 0 at the rim; the corners lie further out than 1 and
            // would go negative without the clamp.
            const float a = std::clamp(1.0f - d, 0.0f, 1.0f);
            std::uint8_t* px = &dot[static_cast<std::size_t>((y * kDot + x) * 4)];
            px[0] = px[1] = px[2] = 255;
            // A smoothstep of the falloff, flat at both ends so that neither centre nor rim shows
            // an edge: 0.5 stays 0.5 and is stored as 127. Colour is white throughout, leaving it
            // to the tint.
            px[3] = static_cast<std::uint8_t>(a * a * (3 - 2 * a) * 255.0f);
        }
    }
    dotTexture = MakeTexture(kDot, kDot, dot.data(), true);
    dynamic.Create();
    // The handler captures this renderer, which is why Shutdown disconnects it.
    sceneLoads = SceneManager::SceneLoaded().Add([this](Scene& scene) { PrepareScene(scene); });
    Graphics::SetBackend(std::make_shared<ImmediateBackend>(*this));
    Camera::SetScreenSizeProvider(
        [] { return Vector2(static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())); });
    attached = true;
}

// Fills the caches when a scene has loaded, so that the first frame to show these meshes and
// textures need not upload them. The returned copies are not kept; drawing looks them up again.
void GlRenderer::PrepareScene(Scene& scene) {
    if (!attached) return;
    for (GameObject* root : scene.GetRootGameObjects()) {
        for (MeshFilter* filter : root->GetComponentsInChildren<MeshFilter>(true)) {
            const std::shared_ptr<Mesh>& mesh = filter->SharedMesh();
            // Through the sharing of equal meshes, so that only one of them is uploaded.
            if (mesh && mesh->VertexCount() > 0) GeometryFor(mesh);
        }
        for (SkinnedMeshRenderer* skinned : root->GetComponentsInChildren<SkinnedMeshRenderer>(true)) {
            // Meshes drawn as they stand (no bones to deform them with) share the cache's copy.
            const std::shared_ptr<Mesh>& mesh = skinned->SharedMesh();
            if (!mesh || mesh->VertexCount() == 0) continue;
            // The same test as in Skin. A deformed mesh gets buffers of its own for each renderer,
            // so a cached copy would go undrawn there.
            const bool deformed = !skinned->Bones().empty() && !mesh->BindPoses().empty() &&
                                  mesh->BoneWeights().size() == mesh->Vertices().size();
            if (!deformed) cache.MeshFor(mesh);
        }
        for (Renderer* renderer : root->GetComponentsInChildren<Renderer>(true)) {
            for (const auto& material : renderer->SharedMaterials()) {
                if (material) cache.TextureFor(material->MainTexture());
            }
        }
        for (Image* image : root->GetComponentsInChildren<Image>(true)) cache.TextureFor(image->Sprite());
    }
}

// Makes the font texture when it is first needed. The font pointer is set last and tells that the
// texture exists; when the atlas has no font or pixels yet, false is returned and the next call
// tries again.
bool GlRenderer::EnsureTextFont() {
    if (font) return true;
    const FontAtlases::Atlas& text = FontAtlases::Text3D();
    if (!text.font || !text.pixels) return false;
    fontTexture = MakeTexture(text.width, text.height, text.pixels, true);
    font = text.font;
    return true;
}

// Frees the GL objects and forgets what described them, so that a later Attach starts from
// nothing. The context must be current.
void GlRenderer::Shutdown() {
    if (!attached) return;
    // Cleared first, so that the destructor's call after an explicit Shutdown returns at once.
    attached = false;
    cache.Release();
    // Skinned meshes own their buffers apart from the cache, so releasing the cache does not reach
    // them.
    for (auto& [id, entry] : skins) entry.gpu.Release();
    skins.clear();
    for (auto& [id, entry] : immediateMeshes) entry.gpu.Release();
    immediateMeshes.clear();
    sceneLoads.Disconnect();
    Graphics::SetBackend(nullptr);
    dynamic.Release();
    merged.Release();
    mergedBuilt.clear();  // the next frame builds the merged buffer anew
    gui.Release();
    if (instanceBuffer) glDeleteBuffers(1, &instanceBuffer);
    instanceBuffer = 0;
    // Must go to zero together with the name: UploadInstances would otherwise believe that a new
    // buffer already has storage.
    instanceBufferBytes = 0;
    geometry.clear();
    contents.clear();
    programs.Release();
    if (skyVao) glDeleteVertexArrays(1, &skyVao);
    for (unsigned* t : {&whiteTexture, &dotTexture, &fontTexture}) {
        if (*t) glDeleteTextures(1, t);
        *t = 0;
    }
    skyVao = 0;
    font = nullptr;
    Camera::SetScreenSizeProvider(nullptr);
}

// Draws at the size of the render target when one is set, otherwise at that of the window.
void GlRenderer::OnStage(FrameStage stage) {
    if (!attached || stage != FrameStage::Render) return;
    if (target) {
        RenderFrame(target->Width(), target->Height());
    } else {
        RenderFrame(Screen::Width(), Screen::Height());
    }
}

// A font size of 16 is the unit: size 32 with a character size of 0.5 gives a line height of 1. A
// size of zero or less counts as 16.
float GlRenderer::TextLineHeight(const TextMesh& text) {
    const float size = text.FontSize() > 0 ? static_cast<float>(text.FontSize()) / 16.0f : 1.0f;
    return text.CharacterSize() * size;
}

// The first active directional light in the module's order is the sun; the direction and colour
// set here at the start stand when there is none.
GlRenderer::Light GlRenderer::FindSun() const {
    Light light;
    light.direction = (Quaternion::Euler(50, -30, 0) * Vector3::Forward()).Normalized();
    light.color = Color(1.0f, 0.96f, 0.9f, 1.0f);
    if (RenderModule* module = RenderModule::Get()) {
        bool found = false;
        module->Lights().ForEach([&](engine::Light& l) {
            // ForEach goes on through all lights, so those after the first match are passed over
            // here.
            if (found || l.Type() != LightType::Directional || !l.IsActiveAndEnabled()) return;
            light.direction = l.GetTransform()->Forward().Normalized();
            light.color = l.GetColor() * l.Intensity();
            found = true;
        });
    }
    return light;
}

// Runs the cameras from the lowest depth to the highest, so that later ones draw over earlier
// ones. The statistics are reset before any early return, and a frame not drawn therefore reports
// zeros.
void GlRenderer::RenderFrame(int width, int height) {
    stats = RenderStats{};
    if (!attached || width <= 0 || height <= 0) return;
    if (target) {
        target->Bind();
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    glViewport(0, 0, width, height);
    RenderModule* module = RenderModule::Get();
    cameraOrder.clear();
    if (module) module->Cameras().CollectInto(cameraOrder);
    // Insertion sort by depth: stable, allocation-free, and there are few cameras.
    for (std::size_t i = 1; i < cameraOrder.size(); ++i) {
        // The strict comparison leaves cameras of equal depth in the order they were collected.
        // Depths 2, 0, 1 become 0, 2, 1 and then 0, 1, 2.
        for (std::size_t j = i; j > 0 && cameraOrder[j]->Depth() < cameraOrder[j - 1]->Depth(); --j) {
            std::swap(cameraOrder[j], cameraOrder[j - 1]);
        }
    }
    if (cameraOrder.empty()) {
        // Nothing looks at the scene: show an empty frame rather than what the buffer held.
        glDisable(GL_SCISSOR_TEST);
        // A clear is confined to the scissor box, hence the scissor test is switched off first to
        // reach the whole frame.
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    // Found once and shared by all cameras of the frame; UseSurfaceProgram passes it to the
    // shader.
    sun = FindSun();
    for (Camera* camera : cameraOrder) {
        // While this is set, DrawMeshNow takes the view and the sun as they are; it is reset after
        // the loop so that later immediate draws set up their own.
        renderingCamera = camera;
        RenderCamera(*camera, width, height);
    }
    renderingCamera = nullptr;

    // Restore what the GUI pass expects.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
    glViewport(0, 0, width, height);
    glBindVertexArray(0);
    glUseProgram(0);
    // Clearing out runs every 120th frame, about every two seconds at 60 frames a second, so that
    // steady frames do not pay for it.
    if (++frameCount % 120 == 0) {
        cache.Collect();
        // Entries of materials not drawn lately go; the rest stay, so a steady frame asks nothing anew.
        std::erase_if(shaderFlags,
                      [this](const auto& entry) { return entry.second.usedFrame + 120 < frameCount; });
        for (auto it = skins.begin(); it != skins.end();) {
            if (it->second.renderer) {
                ++it;
                continue;
            }
            // The buffers are released before the entry that names them goes; erase then returns
            // the next entry, as the old iterator is no longer valid.
            it->second.gpu.Release();
            it = skins.erase(it);
        }
        ForgetDeadGeometry();
        for (auto it = immediateMeshes.begin(); it != immediateMeshes.end();) {
            if (it->second.mesh) {
                ++it;
                continue;
            }
            it->second.gpu.Release();
            it = immediateMeshes.erase(it);
        }
    }
}

// Draws one camera's view. The view values must be set before gathering, which culls and measures
// distances with them, and gathering must be finished before sorting and uploading. The depth and
// blend states are put back at the end for the next camera.
void GlRenderer::RenderCamera(Camera& camera, int width, int height) {
    ++stats.cameras;
    const Rect r = camera.GetRect();
    // The camera's rectangle is in fractions of the frame: on a width of 1280, an x of 0.5 and a
    // width of 0.5 give pixels 640 to 1280.
    const int x = static_cast<int>(std::lround(r.x * static_cast<float>(width)));
    const int y = static_cast<int>(std::lround(r.y * static_cast<float>(height)));
    const int w = static_cast<int>(std::lround(r.width * static_cast<float>(width)));
    const int h = static_cast<int>(std::lround(r.height * static_cast<float>(height)));
    if (w <= 0 || h <= 0) return;
    glViewport(x, y, w, h);
    glScissor(x, y, w, h);
    // The viewport does not limit glClear, but the scissor does. Without it, a camera with a part
    // of the screen would wipe out the others' pictures.
    glEnable(GL_SCISSOR_TEST);
    // Clears obey the write masks, so both are opened before the clears below.
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    const Color bg = camera.BackgroundColor();
    // The sky covers every pixel, so only depth is cleared for it. Clearing depth alone keeps the
    // earlier cameras' picture and draws on top of it; Nothing keeps their depth as well.
    switch (camera.ClearFlags()) {
        case CameraClearFlags::SolidColor:
            glClearColor(bg.r, bg.g, bg.b, 1.0f);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        case CameraClearFlags::Skybox:
            glClear(GL_DEPTH_BUFFER_BIT);
            DrawSky(camera);
            break;
        case CameraClearFlags::Depth:
            glClear(GL_DEPTH_BUFFER_BIT);
            break;
        case CameraClearFlags::Nothing:
            break;
    }

    const Transform* eye = camera.GetTransform();
    cameraPosition = eye ? eye->Position() : Vector3::Zero();
    viewProjection = camera.ProjectionMatrix() * camera.WorldToCameraMatrix();
    // The six clip planes from the rows of the view-projection matrix.
    const Vector4 r0 = viewProjection.GetRow(0), r1 = viewProjection.GetRow(1);
    const Vector4 r2 = viewProjection.GetRow(2), r3 = viewProjection.GetRow(3);
    // A point is inside when its clip x, y and z lie between -w and w; r3 + r0, for example, is
    // non-negative exactly when x >= -w. The planes face inwards and are not normalised, which is
    // enough for the sign test in InView.
    frustum[0] = r3 + r0;
    frustum[1] = r3 - r0;
    frustum[2] = r3 + r1;
    frustum[3] = r3 - r1;
    frustum[4] = r3 + r2;
    frustum[5] = r3 - r2;

    opaque.clear();
    transparent.clear();
    // Emptied for each camera, because the geometry gathered into them belongs to this view alone.
    dynVertices.clear();
    dynIndices.clear();
    if (RenderModule* module = RenderModule::Get()) {
        module->Renderers().ForEach([&](Renderer& renderer) { CollectRenderer(renderer, camera); });
        module->ParticleSystems().ForEach([&](ParticleSystem& system) { AddParticles(system, camera); });
    }
    if (!dynIndices.empty()) {
        dynamic.Upload(dynVertices.data(), dynVertices.size(), dynIndices.data(), dynIndices.size(), true);
    }

    // Stable orders through the sequence number (std::stable_sort would allocate a buffer each frame).
    // Opaque draws that can go together stand together: same queue, texture, geometry and way of drawing.
    for (std::size_t i = 0; i < opaque.size(); ++i) opaque[i].sequence = static_cast<int>(i);
    // Numbers in gathering order. As no two are equal, they settle every tie and give std::sort a
    // single possible result.
    for (std::size_t i = 0; i < transparent.size(); ++i) transparent[i].sequence = static_cast<int>(i);
    std::sort(opaque.begin(), opaque.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.queue != b.queue) return a.queue < b.queue;
        if (a.texture != b.texture) return a.texture < b.texture;
        // The vertex array stands for the geometry, so meshes sharing one GPU copy through
        // GeometryFor come to stand side by side.
        const unsigned va = a.mesh ? a.mesh->vao : 0, vb = b.mesh ? b.mesh->vao : 0;
        if (va != vb) return va < vb;
        if (a.first != b.first) return a.first < b.first;
        if (a.count != b.count) return a.count < b.count;
        // Puts lit items before unlit ones; the next line likewise puts unmirrored before
        // mirrored. PrepareRuns joins only neighbours, so mixing them would break up the runs.
        if (a.unlit != b.unlit) return b.unlit;
        if (a.mirrored != b.mirrored) return b.mirrored;
        // Ties falling differently from frame to frame could also swap merged members and force
        // MergeShortRuns to rebuild its buffer.
        return a.sequence < b.sequence;
    });
    std::sort(transparent.begin(), transparent.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.queue != b.queue) return a.queue < b.queue;
        // Farther items first, so that nearer ones blend over them. The distances are squared,
        // which leaves the order the same: 25 comes before 4, as 5 comes before 2.
        if (a.distance != b.distance) return a.distance > b.distance;
        return a.sequence < b.sequence;
    });

    // Emptied once for both lists, since each PrepareRuns call appends to it and the upload takes
    // all of it together.
    instances.clear();
    PrepareRuns(opaque, opaqueRuns, true);
    // Never merged: a merged group is drawn in one go, which would take its members out of their
    // order by distance.
    PrepareRuns(transparent, transparentRuns, false);
    UploadInstances();
    // Chosen only now, because DrawSky may have left its own program in use.
    UseSurfaceProgram();

    glEnable(GL_DEPTH_TEST);
    // Equal depth has to pass: AddMeshDraws can draw one sub-mesh several times with different
    // materials, and the later ones lie at exactly the same depth.
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    DrawList(opaque, opaqueRuns);

    glEnable(GL_BLEND);
    // Transparent surfaces are tested against the opaque depth but write none, so that they do not
    // hide one another where they cross.
    glDepthMask(GL_FALSE);
    DrawList(transparent, transparentRuns);
    // Back on, since the next depth clear would have no effect with the mask closed.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

// Runs from the hook each time the program is linked, as the locations belong to that one link. A
// uniform the driver removed gives -1, which the glUniform calls ignore.
void GlRenderer::SurfaceUniforms::Read(const GlProgram& p) {
    viewProj = p.Uniform("uViewProj");
    texture = p.Uniform("uTexture");
    lightDir = p.Uniform("uLightDir");
    lightColor = p.Uniform("uLightColor");
    fillDir = p.Uniform("uFillDir");
    fillColor = p.Uniform("uFillColor");
    ambientSky = p.Uniform("uAmbientSky");
    ambientGround = p.Uniform("uAmbientGround");
    cameraPos = p.Uniform("uCameraPos");
    lit = p.Uniform("uLit");
}

// Sets what is the same for all items of a view. What differs per item comes later, through
// ApplyDrawState and the attributes.
void GlRenderer::UseSurfaceProgram() {
    const SurfaceUniforms& s = surfaceUniforms;
    // Get may compile and link here, and its hook then fills surfaceUniforms. The reference above
    // sees those new locations; a copy taken before this call would not.
    glUseProgram(programs.Get(kSurfaceProgram).Name());
    // Passed without transposing, because the matrix is stored column by column as GLSL expects.
    glUniformMatrix4fv(s.viewProj, 1, GL_FALSE, &viewProjection.m[0][0]);
    glUniform3f(s.lightDir, sun.direction.x, sun.direction.y, sun.direction.z);
    glUniform3f(s.lightColor, sun.color.r, sun.color.g, sun.color.b);
    // The fill light travels against the sun horizontally and always slightly downwards, to
    // brighten the side in shadow. Like the sun's, the vector points the way the light goes, and
    // the shader negates it.
    Vector3 fill(-sun.direction.x, -0.35f, -sun.direction.z);
    fill = fill.SqrMagnitude() > 1e-6f ? fill.Normalized() : Vector3::Down();
    glUniform3f(s.fillDir, fill.x, fill.y, fill.z);
    glUniform3f(s.fillColor, 0.22f, 0.24f, 0.28f);
    glUniform3f(s.ambientSky, 0.38f, 0.40f, 0.45f);
    glUniform3f(s.ambientGround, 0.22f, 0.20f, 0.19f);
    glUniform3f(s.cameraPos, cameraPosition.x, cameraPosition.y, cameraPosition.z);
    glUniform1i(s.texture, 0);
    // ApplyDrawState binds textures to whichever unit is active, which must be the unit 0 given to
    // the sampler above.
    glActiveTexture(GL_TEXTURE0);
}

// With the depth test off nothing is written to the depth buffer either, so whatever is drawn
// later covers the sky. The states changed here are not put back; RenderCamera sets them again
// before drawing its lists.
void GlRenderer::DrawSky(const Camera& camera) {
    (void)camera;
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glUseProgram(programs.Get(kSkyProgram).Name());
    glUniform3f(skyTop, 0.32f, 0.52f, 0.82f);
    glUniform3f(skyBottom, 0.80f, 0.86f, 0.93f);
    glBindVertexArray(skyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats.drawCalls;
    ++stats.triangles;
}

// Needs cameraPosition set for the current view. Without a material the item is white, untextured,
// opaque and in queue 2000. Emission and gloss keep the item's initial values when the material
// has no such property.
void GlRenderer::FillItem(DrawItem& item, const Material* material, Vector3 center) {
    item.material = material;
    item.distance = (center - cameraPosition).SqrMagnitude();
    item.tint = material ? material->GetMainColor() : Color::White();
    item.texture = material ? cache.TextureFor(material->MainTexture()) : 0;
    item.queue = material ? material->RenderQueue() : 2000;
    if (material) {
        const Vector2 scale = material->GetTextureScale(Material::kMainTexture);
        const Vector2 offset = material->GetTextureOffset(Material::kMainTexture);
        // Scale in the first two components and offset in the last two, as the vertex shader reads
        // them.
        item.uvTransform = Vector4(scale.x, scale.y, offset.x, offset.y);
        if (material->HasProperty("_EmissionColor")) item.emission = material->GetColor("_EmissionColor");
        if (material->HasProperty("_Glossiness")) item.gloss = material->GetFloat("_Glossiness");
    }
    // The shader blends the highlight's exponent from 8 to 96 by gloss, so a value outside 0 to 1
    // would leave that range.
    item.gloss = std::clamp(item.gloss, 0.0f, 1.0f);
    const ShaderFlags flags = FlagsFor(material);
    // Any one reason is enough: a material in queue 2000 whose shader does not blend still goes to
    // the transparent list when its alpha is 0.5.
    item.transparent = item.queue >= 2500 || item.tint.a < 0.999f || flags.blended;
    item.unlit = flags.unlit;
    item.additive = flags.additive;
}

// Remembers the flags by material. Each use stamps the frame, and RenderFrame drops entries not
// stamped for more than 120 frames.
GlRenderer::ShaderFlags GlRenderer::FlagsFor(const Material* material) {
    if (!material) return {};
    ShaderFlags& flags = shaderFlags[material->GetInstanceID()];
    flags.usedFrame = frameCount;
    if (flags.version == material->Version()) return flags;
    // Read from the shader's name once per material change (the name is a fresh string each time).
    const std::string name = material->ShaderName();
    const std::string_view shader = name;
    // The flags come from words in the name, and several may match: "Particles/Additive" is
    // blended and unlit through its first word and additive through its second.
    flags.blended = Contains(shader, "Transparent") || Contains(shader, "Fade") ||
                    Contains(shader, "Particles") || Contains(shader, "Sprites") || Contains(shader, "UI");
    flags.unlit = Contains(shader, "Unlit") || Contains(shader, "Particles") || Contains(shader, "Sprites") ||
                  Contains(shader, "UI") || Contains(shader, "Text");
    flags.additive = Contains(shader, "Additive");
    flags.version = material->Version();
    return flags;
}

// False only when the box lies wholly behind one plane. A box near a corner of the view may pass
// without being visible, which costs a draw but never drops anything that can be seen.
bool GlRenderer::InView(const Bounds& bounds) const {
    const Vector3 c = bounds.center;
    const Vector3 e = bounds.extents;
    for (const Vector4& p : frustum) {
        // The box corner furthest along the plane's normal.
        const float reach = std::abs(p.x) * e.x + std::abs(p.y) * e.y + std::abs(p.z) * e.z;
        // For the plane (1, 0, 0, 1) and a half size of 1, a centre at x = -3 gives -3 + 1 + 1 =
        // -1 and is out, while -1.5 gives 0.5 and stays.
        if (p.x * c.x + p.y * c.y + p.z * c.z + p.w + reach < 0) return false;
    }
    return true;
}

// Sorts a renderer by kind and turns it into draw items for this camera. It runs once per camera,
// so a renderer seen by two cameras is gathered twice.
void GlRenderer::CollectRenderer(Renderer& renderer, const Camera& camera) {
    GameObject* object = renderer.GetGameObject();
    if (!object || !renderer.IsVisible()) return;
    // Each layer is one bit of the mask: an object on layer 5 is drawn when the bit worth 32 is
    // set.
    if ((camera.CullingMask() & (1 << object->Layer())) == 0) return;
    if (auto* mesh = ComponentCast<MeshRenderer>(&renderer)) {
        // Text takes the place of the mesh: an object with a TextMesh does not get its MeshFilter
        // drawn.
        if (TextMesh* text = object->GetComponent<TextMesh>()) {
            AddText(*text, renderer, camera);
            return;
        }
        MeshFilter* filter = object->GetComponent<MeshFilter>();
        if (!filter || !filter->SharedMesh() || filter->SharedMesh()->VertexCount() == 0) return;
        if (!InView(mesh->GetBounds())) {
            ++stats.culled;
            return;
        }
        // Looked up after the view test, so that a mesh out of sight is neither hashed nor
        // uploaded from here. The source mesh goes along for MergeShortRuns, which reads its
        // streams.
        const GpuMesh& gpu = GeometryFor(filter->SharedMesh());
        AddMeshDraws(*mesh, gpu, mesh->GetTransform()->LocalToWorldMatrix(), camera,
                     filter->SharedMesh().get());
    } else if (auto* skinned = ComponentCast<SkinnedMeshRenderer>(&renderer)) {
        Matrix4x4 model;
        // Skin also decides the model matrix, and returns null when there is nothing to draw. No
        // source mesh is passed on, so these items are not merged.
        if (const GpuMesh* gpu = Skin(*skinned, model)) AddMeshDraws(*skinned, *gpu, model, camera);
    } else if (auto* line = ComponentCast<LineRenderer>(&renderer)) {
        AddLine(*line, camera);
    }
}

// Makes one item per material and puts it on the list that FillItem's verdict calls for. All items
// share the centre of the renderer's bounds, so its transparent parts are equally distant and keep
// their order.
void GlRenderer::AddMeshDraws(Renderer& renderer, const GpuMesh& mesh, const Matrix4x4& model, const Camera&,
                              const Mesh* source) {
    const auto& materials = renderer.SharedMaterials();
    const Vector3 center = renderer.GetBounds().center;
    const bool mirrored = Determinant3(model) < 0;
    // At least one, so that a renderer without materials still shows its first sub-mesh. Three
    // materials on two sub-meshes draw the sub-meshes 0, 1 and 1.
    const std::size_t count = std::max<std::size_t>(materials.size(), 1);
    for (std::size_t i = 0; i < count; ++i) {
        if (mesh.subMeshes.empty()) break;
        // Extra materials draw the last sub-mesh again; sub-meshes without a material are not drawn.
        const std::size_t s = std::min(i, mesh.subMeshes.size() - 1);
        if (mesh.subMeshes[s].count == 0) continue;
        const Material* material = i < materials.size() ? materials[i].get() : nullptr;
        DrawItem item;
        item.mesh = &mesh;
        item.first = mesh.subMeshes[s].first;
        item.count = mesh.subMeshes[s].count;
        item.model = model;
        item.mirrored = mirrored;
        item.source = source;
        item.subMesh = static_cast<int>(s);
        FillItem(item, material, center);
        (item.transparent ? transparent : opaque).push_back(item);
    }
}

// Sets the state for one draw, single or instanced. The surface program must be in use already,
// since a uniform is set, and blending itself is switched by the caller. The mesh's vertex array
// is left bound for the draw call.
void GlRenderer::ApplyDrawState(const DrawItem& item) {
    if (item.twoSided) {
        glDisable(GL_CULL_FACE);
    } else {
        glEnable(GL_CULL_FACE);
        // Front faces wind clockwise seen from outside; a mirroring transform turns them round.
        glFrontFace(item.mirrored ? GL_CCW : GL_CW);
    }
    if (item.transparent) {
        if (item.additive) {
            // Adds the colour, weighted by its alpha, to what is there and darkens nothing, so the
            // order of additive items among themselves does not show.
            glBlendFunc(GL_SRC_ALPHA, GL_ONE);
        } else {
            // Alpha is blended with its own factors so that coverage adds up: 0.5 over 0.5 gives
            // 0.5 + 0.5 * 0.5 = 0.75, where the colour factors would give 0.5.
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        }
    }
    glUniform1f(surfaceUniforms.lit, item.unlit ? 0.0f : 1.0f);
    glBindTexture(GL_TEXTURE_2D, item.texture ? item.texture : whiteTexture);
    glBindVertexArray(item.mesh->vao);
}

// Draws one item without the instance buffer: plain runs, merged groups and immediate meshes come
// this way. The surface program and the view must be set up beforehand.
void GlRenderer::Draw(const DrawItem& item) {
    if (!item.mesh || item.count <= 0) return;
    ApplyDrawState(item);
    // The item's own values, held as the constant values of the per-draw attributes: the vertex arrays of
    // the meshes drawn singly (the dynamic, merged and immediate buffers) never stream them.
    InstanceData values;
    FillInstance(values, item);
    SetConstantInstance(values);
    // With an index buffer bound, the pointer argument is an offset in bytes: a first index of 36
    // becomes 144.
    glDrawElements(GL_TRIANGLES, item.count, GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(static_cast<std::uintptr_t>(item.first) * sizeof(std::uint32_t)));
    ++stats.drawCalls;
    stats.triangles += item.count / 3;
    if (item.transparent) {
        ++stats.transparentDraws;
    } else {
        ++stats.opaqueDraws;
    }
}

// Only remembers the material; no GL state changes until DrawMeshNow reads it. False tells the
// caller that the renderer is not attached.
bool GlRenderer::SetPass(const Material& material) {
    if (!attached) return false;
    passMaterial = const_cast<Material*>(&material);
    return true;
}

// Draws one mesh at once, outside the sorted lists. It keeps GPU copies of its own by mesh and
// rebuilds one when the mesh's version has changed. Empty meshes and sub-mesh numbers out of range
// are ignored.
void GlRenderer::DrawMeshNow(const Mesh& mesh, const Matrix4x4& matrix, int subMesh) {
    if (!attached || mesh.VertexCount() == 0 || subMesh < 0 || subMesh >= mesh.SubMeshCount()) return;
    const Camera* camera = renderingCamera ? renderingCamera : Camera::Main();
    if (!renderingCamera) {
        // Outside the camera pass: set the camera's view and the lights up as RenderCamera does.
        cameraPosition =
            camera && camera->GetTransform() ? camera->GetTransform()->Position() : Vector3::Zero();
        viewProjection =
            camera ? camera->ProjectionMatrix() * camera->WorldToCameraMatrix() : Matrix4x4::Identity();
        sun = FindSun();
    }
    ImmediateEntry& entry = immediateMeshes[mesh.GetInstanceID()];
    if (!entry.mesh || entry.gpu.version != mesh.Version()) {
        entry.mesh = const_cast<Mesh*>(&mesh);
        // The dynamic scratch vectors are borrowed to build the upload and emptied afterwards, so
        // that nothing of this mesh stays in them.
        GpuCache::BuildVertices(mesh, dynVertices);
        dynIndices.clear();
        entry.gpu.subMeshes.clear();
        for (int s = 0; s < mesh.SubMeshCount(); ++s) {
            const auto& tris = mesh.GetTriangles(s);
            entry.gpu.subMeshes.push_back(
                {static_cast<int>(dynIndices.size()), static_cast<int>(tris.size())});
            for (int i : tris) dynIndices.push_back(static_cast<std::uint32_t>(i));
        }
        entry.gpu.Upload(dynVertices.data(), dynVertices.size(), dynIndices.data(), dynIndices.size(), false);
        entry.gpu.version = mesh.Version();
        dynVertices.clear();
        dynIndices.clear();
    }
    DrawItem item;
    item.mesh = &entry.gpu;
    item.first = entry.gpu.subMeshes[static_cast<std::size_t>(subMesh)].first;
    item.count = entry.gpu.subMeshes[static_cast<std::size_t>(subMesh)].count;
    item.model = matrix;
    item.mirrored = Determinant3(matrix) < 0;
    const Material* material = passMaterial.Get();
    // The matrix's position serves as the centre; there is no sorting here, so it affects only the
    // recorded distance.
    FillItem(item, material, matrix.GetPosition());
    // Set anew for each immediate draw, as any program may be in use when the caller asks for one.
    UseSurfaceProgram();
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    if (item.transparent) {
        glEnable(GL_BLEND);
    } else {
        glDisable(GL_BLEND);
    }
    Draw(item);
    glDisable(GL_BLEND);
}

// Deforms the mesh on the CPU and returns the buffer to draw, with the matrix to draw it by in
// model. With bones the vertices end up in world space; without them the shared copy is placed by
// a transform. Null means there is no mesh or it is empty.
const GpuMesh* GlRenderer::Skin(SkinnedMeshRenderer& renderer, Matrix4x4& model) {
    const std::shared_ptr<Mesh>& mesh = renderer.SharedMesh();
    if (!mesh || mesh->VertexCount() == 0) return nullptr;
    const auto& bones = renderer.Bones();
    const auto& weights = mesh->BoneWeights();
    const auto& bindPoses = mesh->BindPoses();
    // There must be exactly one weight record per vertex, because the loop below reads the weights
    // by vertex number.
    const bool skinned = !bones.empty() && weights.size() == mesh->Vertices().size() && !bindPoses.empty();
    if (!skinned) {
        // Nothing to deform with: drawn as it stands at its root bone (or its object).
        Transform* root = renderer.RootBone() ? renderer.RootBone() : renderer.GetTransform();
        model = root->LocalToWorldMatrix();
        return &cache.MeshFor(mesh);
    }
    // Kept per renderer and not per mesh, since two renderers of one mesh can stand in different
    // poses.
    SkinEntry& entry = skins[renderer.GetInstanceID()];
    entry.renderer = &renderer;
    const bool meshChanged = entry.meshId != mesh->GetInstanceID() || entry.meshVersion != mesh->Version();
    if (meshChanged) {
        // Fills all vertex fields once. Each pose then overwrites only position and normal, so
        // texture coordinates and colours stay from here.
        GpuCache::BuildVertices(*mesh, entry.vertices);
        entry.gpu.subMeshes.clear();
        std::vector<std::uint32_t> indices;
        for (int s = 0; s < mesh->SubMeshCount(); ++s) {
            const auto& tris = mesh->GetTriangles(s);
            entry.gpu.subMeshes.push_back({static_cast<int>(indices.size()), static_cast<int>(tris.size())});
            for (int i : tris) indices.push_back(static_cast<std::uint32_t>(i));
        }
        entry.gpu.Upload(entry.vertices.data(), entry.vertices.size(), indices.data(), indices.size(), true);
        entry.meshId = mesh->GetInstanceID();
        entry.meshVersion = mesh->Version();
    }
    boneMatrices.resize(bones.size());
    for (std::size_t b = 0; b < bones.size(); ++b) {
        const Transform* bone = bones[b].Get();
        const Matrix4x4 bind = b < bindPoses.size() ? bindPoses[b] : Matrix4x4::Identity();
        // Read from right to left: the bind pose takes a vertex from the mesh into the bone's
        // space, and the bone takes it to the world. The identity stands in for a missing bone and
        // keeps the array in step with the bone numbers.
        boneMatrices[b] = bone ? bone->LocalToWorldMatrix() * bind : Matrix4x4::Identity();
    }
    const auto& positions = mesh->Vertices();
    const auto& normals = mesh->Normals();
    const int boneCount = static_cast<int>(boneMatrices.size());
    for (std::size_t i = 0; i < positions.size(); ++i) {
        const BoneWeight& w = weights[i];
        const int index[4] = {w.boneIndex0, w.boneIndex1, w.boneIndex2, w.boneIndex3};
        const float weight[4] = {w.weight0, w.weight1, w.weight2, w.weight3};
        Vector3 p = Vector3::Zero();
        Vector3 n = Vector3::Zero();
        const Vector3 normal = i < normals.size() ? normals[i] : Vector3::Zero();
        for (int k = 0; k < 4; ++k) {
            // Unused slots and bone numbers out of range add nothing. The other weights are not
            // rescaled, so they are expected to sum to 1.
            if (weight[k] <= 0 || index[k] < 0 || index[k] >= boneCount) continue;
            const Matrix4x4& m = boneMatrices[static_cast<std::size_t>(index[k])];
            // The result is a weighted mean: a vertex that one bone puts at x = 0 with weight 0.75
            // and another at x = 4 with 0.25 ends at x = 1.
            p += m.MultiplyPoint3x4(positions[i]) * weight[k];
            n += m.MultiplyVector(normal) * weight[k];
        }
        GpuVertex& v = entry.vertices[i];
        v.position[0] = p.x;
        v.position[1] = p.y;
        v.position[2] = p.z;
        v.normal[0] = n.x;
        v.normal[1] = n.y;
        v.normal[2] = n.z;
    }
    // A pose changes no triangles, so only vertices are passed; the indices went up when the mesh
    // was first seen or last changed.
    entry.gpu.Upload(entry.vertices.data(), entry.vertices.size(), nullptr, 0, true);
    model = Matrix4x4::Identity();  // skinned vertices are in world space
    return &entry.gpu;
}

}  // namespace engine
