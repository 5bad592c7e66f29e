// The renderer's geometry made fresh each frame: line strips, 3D text and particle billboards, all written
// into one shared dynamic buffer per camera and drawn as batches of it.

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/gl/GlRenderer.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextMesh.h"

namespace engine {

namespace {

// Clamps to 0..1 and rounds to the nearest step: 0.5 gives 127.5 + 0.5, so 128.
std::uint8_t Byte(float v) {
    v = v < 0 ? 0 : v > 1 ? 1 : v;
    return static_cast<std::uint8_t>(v * 255.0f + 0.5f);
}

void Put(std::vector<GpuVertex>& out, Vector3 p, Vector3 n, float u, float v, Color c) {
    GpuVertex vertex{};
    vertex.position[0] = p.x;
    vertex.position[1] = p.y;
    vertex.position[2] = p.z;
    vertex.normal[0] = n.x;
    vertex.normal[1] = n.y;
    vertex.normal[2] = n.z;
    vertex.uv[0] = u;
    vertex.uv[1] = v;
    vertex.color[0] = Byte(c.r);
    vertex.color[1] = Byte(c.g);
    vertex.color[2] = Byte(c.b);
    vertex.color[3] = Byte(c.a);
    out.push_back(vertex);
}

// Two triangles over the last four vertices (a b c d going round).
void Quad(std::vector<std::uint32_t>& indices, std::uint32_t a) {
    // With a = 8 this gives 8 9 10 and 8 10 11, two halves that share the edge from a to a + 2.
    const std::uint32_t q[6] = {a, a + 1, a + 2, a, a + 2, a + 3};
    indices.insert(indices.end(), q, q + 6);
}

// The next code point of UTF-8 text (malformed bytes read as U+FFFD).
char32_t NextCodePoint(const std::string& s, std::size_t& i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = byte(i);
    // The top bits of the lead byte tell how many continuation bytes follow: 0 none, 110 one, 1110
    // two, 11110 three. A continuation byte in lead position matches none of these and gives -1.
    int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
    if (extra < 0) {
        ++i;
        return 0xFFFD;
    }
    // Keeps the payload bits of the lead byte; each continuation byte then adds six. For D0 96,
    // 0xD0 & 0x1F is 0x10, shifted to 0x400, and 0x96 & 0x3F adds 0x16, giving U+0416.
    char32_t cp = extra == 0 ? c : extra == 1 ? (c & 0x1F) : extra == 2 ? (c & 0x0F) : (c & 0x07);
    for (int k = 1; k <= extra; ++k) {
        // A sequence that is cut short or broken uses up only its lead byte, so decoding resumes
        // at the very next byte and still moves forward.
        if (i + static_cast<std::size_t>(k) >= s.size() ||
            (byte(i + static_cast<std::size_t>(k)) & 0xC0) != 0x80) {
            ++i;
            return 0xFFFD;
        }
        cp = (cp << 6) | (byte(i + static_cast<std::size_t>(k)) & 0x3F);
    }
    i += static_cast<std::size_t>(extra) + 1;
    return cp;
}

}  // namespace

// Opens a batch at the current end of the shared indices and returns a reference into the draw
// list. The caller appends its vertices and indices and then calls EndDynamic; until then nothing
// else may be added to that list, or the reference could dangle.
GlRenderer::DrawItem& GlRenderer::BeginDynamic(const Material* material, const Matrix4x4& model,
                                               Vector3 center, const Camera&) {
    DrawItem item;
    item.mesh = &dynamic;
    item.first = static_cast<int>(dynIndices.size());
    item.model = model;
    item.twoSided = true;
    // Runs before the assignments to transparent and unlit below, so those two hold whatever the
    // material asks for.
    FillItem(item, material, center);
    // Strips, glyphs and billboards have soft edges and coloured alpha: they always blend, unlit.
    item.transparent = true;
    item.unlit = true;
    auto& list = item.transparent ? transparent : opaque;
    list.push_back(item);
    return list.back();
}

// Everything appended to dynIndices since BeginDynamic belongs to this batch, so batches must be
// written one after another and never nested.
void GlRenderer::EndDynamic(DrawItem& item) {
    item.count = static_cast<int>(dynIndices.size()) - item.first;
    if (item.count > 0) return;
    // Nothing was written: drop the batch again.
    auto& list = item.transparent ? transparent : opaque;
    // The address test makes sure that only this very batch is removed. After the pop the caller's
    // reference is dead.
    if (!list.empty() && &list.back() == &item) list.pop_back();
}

// Draws the line as a ribbon turned to the camera, one separate quad per segment. Two passes over
// the points are needed: the first measures the total length, which the second needs to place each
// end in 0..1.
void GlRenderer::AddLine(LineRenderer& line, const Camera& camera) {
    const auto& points = line.GetPositions();
    const int count = static_cast<int>(points.size());
    if (count < 2) return;
    const Matrix4x4 toWorld =
        line.UseWorldSpace() ? Matrix4x4::Identity() : line.GetTransform()->LocalToWorldMatrix();
    // Closing a line of two points would draw its one segment twice. With three points a loop has
    // three segments, the last running from point 2 back to point 0 through the modulo below.
    const bool loop = line.Loop() && count > 2;
    const int segments = loop ? count : count - 1;

    // Distance along the line, for the gradient and the width.
    lineLengths.resize(static_cast<std::size_t>(segments) + 1);
    // Entry s holds the distance at the start of segment s, hence one entry more than there are
    // segments.
    lineLengths[0] = 0;
    for (int s = 0; s < segments; ++s) {
        const Vector3 a = toWorld.MultiplyPoint3x4(points[static_cast<std::size_t>(s)]);
        const Vector3 b = toWorld.MultiplyPoint3x4(points[static_cast<std::size_t>((s + 1) % count)]);
        lineLengths[static_cast<std::size_t>(s) + 1] =
            lineLengths[static_cast<std::size_t>(s)] + Vector3::Distance(a, b);
    }
    // When all points coincide the length is 0, and 1 stands in to avoid dividing by it.
    const float total = lineLengths.back() > 0 ? lineLengths.back() : 1.0f;

    const Material* material =
        line.SharedMaterials().empty() ? nullptr : line.SharedMaterials().front().get();
    // The points are already taken to world space by toWorld, so the batch itself gets the
    // identity.
    DrawItem& item = BeginDynamic(material, Matrix4x4::Identity(), line.GetBounds().center, camera);
    for (int s = 0; s < segments; ++s) {
        const Vector3 a = toWorld.MultiplyPoint3x4(points[static_cast<std::size_t>(s)]);
        const Vector3 b = toWorld.MultiplyPoint3x4(points[static_cast<std::size_t>((s + 1) % count)]);
        const Vector3 along = b - a;
        // A segment shorter than about 1e-6 has no usable direction and is left out.
        if (along.SqrMagnitude() < 1e-12f) continue;
        const Vector3 mid = (a + b) * 0.5f;
        // Perpendicular both to the segment and to the view towards its middle, which turns the
        // ribbon's flat side to the camera. Looking straight along the segment makes the product
        // vanish, and up is used instead.
        Vector3 side = Vector3::Cross(along, cameraPosition - mid);
        side = side.SqrMagnitude() > 1e-12f ? side.Normalized() : Vector3::Up();
        const float ta = lineLengths[static_cast<std::size_t>(s)] / total;
        const float tb = lineLengths[static_cast<std::size_t>(s) + 1] / total;
        // Half widths, since the ribbon extends to both sides. From 0.2 to 0.4, the point at ta =
        // 0.5 is 0.3 wide and wa is 0.15.
        const float wa = 0.5f * (line.StartWidth() + (line.EndWidth() - line.StartWidth()) * ta);
        const float wb = 0.5f * (line.StartWidth() + (line.EndWidth() - line.StartWidth()) * tb);
        const Color ca = line.ColorGradient().Evaluate(ta);
        const Color cb = line.ColorGradient().Evaluate(tb);
        const auto first = static_cast<std::uint32_t>(dynVertices.size());
        // The corners go round the quad, as Quad expects; u runs along the whole line and v across
        // it.
        Put(dynVertices, a - side * wa, Vector3::Zero(), ta, 0, ca);
        Put(dynVertices, a + side * wa, Vector3::Zero(), ta, 1, ca);
        Put(dynVertices, b + side * wb, Vector3::Zero(), tb, 1, cb);
        Put(dynVertices, b - side * wb, Vector3::Zero(), tb, 0, cb);
        Quad(dynIndices, first);
    }
    EndDynamic(item);
}

// Lays the text out in two passes over the same string, first measuring each line and then writing
// one quad per visible glyph. Both passes must decode and advance alike, or alignment and anchor
// drift from what is drawn.
void GlRenderer::AddText(TextMesh& text, Renderer& renderer, const Camera& camera) {
    if (text.Text().empty() || !EnsureTextFont()) return;
    const std::string& s = text.Text();
    // Turns font pixels into local units, so that FontSize pixels come out as one TextLineHeight.
    const float scale = TextLineHeight(text) / font->FontSize;

    // Line widths first, in font pixels, for the alignment and the anchor.
    float blockWidth = 0;
    int lines = 1;
    float width = 0;
    // The scratch list of the line strips is reused here for the width of each text line.
    lineLengths.clear();
    for (std::size_t i = 0; i < s.size();) {
        const char32_t c = NextCodePoint(s, i);
        if (c == '\n') {
            lineLengths.push_back(width);
            blockWidth = std::max(blockWidth, width);
            width = 0;
            ++lines;
            continue;
        }
        if (const ImFontGlyph* g = font->FindGlyph(static_cast<ImWchar>(c))) width += g->AdvanceX;
    }
    // The last line has no newline to close it. This also guarantees entry 0, which the second
    // pass reads; a text ending in a newline gets a last line of width 0.
    lineLengths.push_back(width);
    blockWidth = std::max(blockWidth, width);
    const float blockHeight = static_cast<float>(lines) * font->FontSize;

    // The anchors are numbered row by row, three to a row: 5 gives 5 % 3 = 2, right, and 5 / 3 =
    // 1, middle.
    const int anchor = static_cast<int>(text.Anchor());
    const float ax = static_cast<float>(anchor % 3) * 0.5f;  // 0 left, 0.5 centre, 1 right
    const float ay = static_cast<float>(anchor / 3) * 0.5f;  // 0 upper, 0.5 middle, 1 lower
    const float align = text.Alignment() == TextAlignment::Left     ? 0.0f
                        : text.Alignment() == TextAlignment::Center ? 0.5f
                                                                    : 1.0f;
    const float originX = -ax * blockWidth;
    const float originY = ay * blockHeight;  // y grows downwards in font pixels

    const Material* material =
        renderer.SharedMaterials().empty() ? nullptr : renderer.SharedMaterials().front().get();
    const Matrix4x4 model = text.GetTransform()->LocalToWorldMatrix();
    DrawItem& item = BeginDynamic(material, model, text.GetTransform()->Position(), camera);
    item.texture = fontTexture;
    // The text colour is applied once, through the tint; the glyph vertices are therefore white.
    item.tint = item.tint * text.GetColor();
    const Color white = Color::White();
    int line = 0;
    // A line narrower than the block is moved by its share of the spare width: 60 in a block of
    // 100, centred, starts 20 further right.
    float penX = originX + (blockWidth - lineLengths[0]) * align;
    // The pen starts at the top of the block. Two lines of 48 px with a middle anchor put it at
    // -48, which the sign change below turns into 48 px above the anchor point.
    float penY = -originY;
    for (std::size_t i = 0; i < s.size();) {
        const char32_t c = NextCodePoint(s, i);
        if (c == '\n') {
            ++line;
            penX = originX + (blockWidth - lineLengths[static_cast<std::size_t>(line)]) * align;
            penY += font->FontSize;
            continue;
        }
        const ImFontGlyph* g = font->FindGlyph(static_cast<ImWchar>(c));
        if (!g) continue;
        // A glyph without ink, such as a space, writes no quad but still moves the pen.
        if (g->Visible) {
            const float x0 = (penX + g->X0) * scale, x1 = (penX + g->X1) * scale;
            // Font pixels grow downwards and local y upwards, so y is negated; y0 is then the
            // upper edge and goes with V0.
            const float y0 = -(penY + g->Y0) * scale, y1 = -(penY + g->Y1) * scale;
            const auto first = static_cast<std::uint32_t>(dynVertices.size());
            Put(dynVertices, Vector3(x0, y1, 0), Vector3::Zero(), g->U0, g->V1, white);
            Put(dynVertices, Vector3(x0, y0, 0), Vector3::Zero(), g->U0, g->V0, white);
            Put(dynVertices, Vector3(x1, y0, 0), Vector3::Zero(), g->U1, g->V0, white);
            Put(dynVertices, Vector3(x1, y1, 0), Vector3::Zero(), g->U1, g->V1, white);
            Quad(dynIndices, first);
        }
        penX += g->AdvanceX;
    }
    EndDynamic(item);
}

// Writes one camera-facing square per particle. A system without a Renderer is still drawn, with
// no material; one whose Renderer is not visible is skipped.
void GlRenderer::AddParticles(ParticleSystem& system, const Camera& camera) {
    GameObject* object = system.GetGameObject();
    if (!object || !system.IsActiveAndEnabled() || system.ParticleCount() == 0) return;
    // Each layer is one bit of the mask: layer 3 tests the value 8.
    if ((camera.CullingMask() & (1 << object->Layer())) == 0) return;
    const Renderer* renderer = object->GetComponent<Renderer>();
    if (renderer && !renderer->IsVisible()) return;
    const Material* material = renderer && !renderer->SharedMaterials().empty()
                                   ? renderer->SharedMaterials().front().get()
                                   : nullptr;

    const Transform* eye = camera.GetTransform();
    // All squares share the camera's own right and up axes, so they lie parallel to its image
    // plane. The world axes stand in when the camera has no transform.
    const Vector3 right = eye ? eye->Right() : Vector3::Right();
    const Vector3 up = eye ? eye->Up() : Vector3::Up();
    const bool local = system.simulationSpace == ParticleSystemSimulationSpace::Local;
    const Matrix4x4 toWorld = local ? system.GetTransform()->LocalToWorldMatrix() : Matrix4x4::Identity();

    DrawItem& item = BeginDynamic(material, Matrix4x4::Identity(), system.GetTransform()->Position(), camera);
    if (!item.texture) item.texture = dotTexture;
    for (const Particle& p : system.Particles()) {
        // Only the centre goes through the system's transform; the size stays in world units, so
        // scaling the object spreads local particles without enlarging them.
        const Vector3 center = local ? toWorld.MultiplyPoint3x4(p.position) : p.position;
        const float h = p.startSize * 0.5f;
        const Vector3 r = right * h;
        const Vector3 u = up * h;
        const auto first = static_cast<std::uint32_t>(dynVertices.size());
        Put(dynVertices, center - r - u, Vector3::Zero(), 0, 0, p.color);
        Put(dynVertices, center - r + u, Vector3::Zero(), 0, 1, p.color);
        Put(dynVertices, center + r + u, Vector3::Zero(), 1, 1, p.color);
        Put(dynVertices, center + r - u, Vector3::Zero(), 1, 0, p.color);
        Quad(dynIndices, first);
    }
    EndDynamic(item);
}

}  // namespace engine
