#include "content/head/HeadMeshes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <unordered_map>
#include <vector>

#include "engine/math/Mathf.h"
#include "engine/render/Primitives.h"

namespace Molaris::Content {

namespace {

using engine::Vector2;
using engine::Vector3;

constexpr float Pi = 3.14159265358979f;

// The sign of (b - a) × (c - a) · n for a triangle of engine::Primitives that faces n, so that our triangles
// wind the same way whatever the engine's handedness.
float FrontSign() {
    static const float sign = [] {
        auto quad = engine::Primitives::Quad(1.0f, 1.0f);
        const auto& v = quad->Vertices();
        const auto t = quad->GetTriangles(0);
        const Vector3 cross = Vector3::Cross(v[t[1]] - v[t[0]], v[t[2]] - v[t[0]]);
        return Vector3::Dot(cross, Vector3(0, 0, -1)) >= 0 ? 1.0f : -1.0f;
    }();
    return sign;
}

struct MeshBuilder {
    std::vector<Vector3> vertices;
    std::vector<Vector2> uv;
    std::vector<engine::Color> colors;  // white where not set; left out when every vertex is white
    std::vector<std::vector<int>> subMeshes;

    explicit MeshBuilder(int subMeshCount) : subMeshes(static_cast<std::size_t>(subMeshCount)) {}

    void Triangle(int sub, int a, int b, int c, Vector3 facing) {
        const Vector3 cross = Vector3::Cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
        auto& list = subMeshes[static_cast<std::size_t>(sub)];
        if (Vector3::Dot(cross, facing) * FrontSign() >= 0) {
            list.insert(list.end(), {a, b, c});
        } else {
            list.insert(list.end(), {a, c, b});
        }
    }

    // A (nu × nv) grid of quads over u, v in 0..1; `keep` drops quads by their centre's parameters, `facing`
    // gives the side a point is seen from.
    void Grid(int sub, int nu, int nv, const std::function<Vector3(float, float)>& at,
              const std::function<bool(float, float)>& keep, const std::function<Vector3(Vector3)>& facing) {
        const int base = static_cast<int>(vertices.size());
        for (int j = 0; j <= nv; ++j) {
            for (int i = 0; i <= nu; ++i) {
                const float u = static_cast<float>(i) / static_cast<float>(nu);
                const float v = static_cast<float>(j) / static_cast<float>(nv);
                vertices.push_back(at(u, v));
                uv.emplace_back(u, v);
            }
        }
        auto index = [&](int i, int j) { return base + j * (nu + 1) + i; };
        for (int j = 0; j < nv; ++j) {
            for (int i = 0; i < nu; ++i) {
                const float u = (static_cast<float>(i) + 0.5f) / static_cast<float>(nu);
                const float v = (static_cast<float>(j) + 0.5f) / static_cast<float>(nv);
                if (keep && !keep(u, v)) continue;
                const int a = index(i, j), b = index(i + 1, j), c = index(i + 1, j + 1), d = index(i, j + 1);
                const Vector3 f = facing(at(u, v));
                Triangle(sub, a, b, c, f);
                Triangle(sub, a, c, d, f);
            }
        }
    }

    std::shared_ptr<engine::Mesh> Build(const char* name) {
        auto mesh = std::make_shared<engine::Mesh>(name);
        mesh->SetVertices(std::move(vertices));
        mesh->SetUv(std::move(uv));
        if (!colors.empty()) {
            colors.resize(mesh->Vertices().size(), engine::Color::White());
            mesh->SetColors(std::move(colors));
        }
        mesh->SetSubMeshCount(static_cast<int>(subMeshes.size()));
        for (std::size_t i = 0; i < subMeshes.size(); ++i) {
            mesh->SetTriangles(std::move(subMeshes[i]), static_cast<int>(i), false);
        }
        mesh->RecalculateNormals();
        mesh->RecalculateBounds();
        return mesh;
    }
};

// An ellipsoid point: u around Y (0 at +Z), v from the top (0) to the bottom (1).
Vector3 Ellipsoid(Vector3 centre, Vector3 radii, float u, float v) {
    const float lon = u * 2.0f * Pi;
    const float lat = v * Pi;
    return centre + Vector3(radii.x * std::sin(lat) * std::sin(lon), radii.y * std::cos(lat),
                            radii.z * std::sin(lat) * std::cos(lon));
}

Vector3 HeadPoint(const HeadShape& s, float u, float v) {
    Vector3 p = Ellipsoid(s.centre, s.radii, u, v);
    // The lower face narrows towards the chin.
    const float below = std::max(0.0f, (s.centre.y - p.y) / s.radii.y);
    p.x *= 1.0f - s.jaw * below * below;
    return p;
}

bool InMouth(const HeadShape& s, Vector3 p) {
    if (p.z < s.centre.z) return false;
    const float x = p.x / s.mouthHalfWidth;
    const float y = p.y / s.mouthHalfHeight;
    return x * x + y * y < 1.0f;
}

void AddEllipsoid(MeshBuilder& builder, int sub, Vector3 centre, Vector3 radii, int nu, int nv, bool inside,
                  const std::function<bool(Vector3)>& keep = {}) {
    auto at = [=](float u, float v) { return Ellipsoid(centre, radii, u, v); };
    std::function<bool(float, float)> keepUv;
    if (keep) keepUv = [=](float u, float v) { return keep(at(u, v)); };
    builder.Grid(sub, nu, nv, at, keepUv, [=](Vector3 p) { return inside ? centre - p : p - centre; });
}

// Around the mouth: segments of the lips, of each face's lining and of the cavity's rim, which meet.
constexpr int LipSegments = 64;
constexpr int LipSides = 14;
// The skin's grid: around the head (closer together at the front) and from the crown to the chin.
constexpr int SkinAround = 64;
constexpr int SkinDown = 48;
// How the inside of the lips darkens towards the cavity (the default inner mouth over the default lips).
const engine::Color LiningShade(0.52f, 0.21f, 0.29f, 1.0f);

// The longitude (turns, 0 at +Z) of the skin's grid column at u in 0..1: half the spacing at the front as at
// the back of the head.
float SkinLongitude(float u) {
    const float t = 2.0f * u - 1.0f;
    return 0.5f * t * (0.6f + 0.4f * t * t);
}

float MouthRadius(const HeadShape& s, float x, float y) {
    const float nx = x / s.mouthHalfWidth;
    const float ny = y / s.mouthHalfHeight;
    return std::sqrt(nx * nx + ny * ny);
}

// The skin with the mouth cut out: grid quads whose centre is in the opening are left out, and the corners of
// the remaining quads that lie in the opening are moved out onto its edge, so that the cut follows the
// ellipse (the lips cover it).
void AddSkin(MeshBuilder& builder, const HeadShape& s) {
    const int base = static_cast<int>(builder.vertices.size());
    for (int j = 0; j <= SkinDown; ++j) {
        for (int i = 0; i <= SkinAround; ++i) {
            const float u = static_cast<float>(i) / static_cast<float>(SkinAround);
            const float v = static_cast<float>(j) / static_cast<float>(SkinDown);
            builder.vertices.push_back(HeadPoint(s, SkinLongitude(u), v));
            builder.uv.emplace_back(u, v);
        }
    }
    auto index = [&](int i, int j) { return base + j * (SkinAround + 1) + i; };
    std::vector<std::array<int, 4>> kept;
    std::vector<bool> used(builder.vertices.size() - static_cast<std::size_t>(base), false);
    for (int j = 0; j < SkinDown; ++j) {
        for (int i = 0; i < SkinAround; ++i) {
            const float u = (static_cast<float>(i) + 0.5f) / static_cast<float>(SkinAround);
            const float v = (static_cast<float>(j) + 0.5f) / static_cast<float>(SkinDown);
            if (InMouth(s, HeadPoint(s, SkinLongitude(u), v))) continue;
            kept.push_back({index(i, j), index(i + 1, j), index(i + 1, j + 1), index(i, j + 1)});
            for (int k : kept.back()) used[static_cast<std::size_t>(k - base)] = true;
        }
    }
    for (std::size_t k = 0; k < used.size(); ++k) {
        Vector3& p = builder.vertices[static_cast<std::size_t>(base) + k];
        if (!used[k] || !InMouth(s, p)) continue;
        const float r = std::max(MouthRadius(s, p.x, p.y), 1e-3f);
        p.x /= r;
        p.y /= r;
        p.z = HeadSurfaceZ(s, p.x, p.y);
    }
    for (const auto& q : kept) {
        const Vector3 facing = (builder.vertices[q[0]] + builder.vertices[q[2]]) * 0.5f - s.centre;
        builder.Triangle(0, q[0], q[1], q[2], facing);
        builder.Triangle(0, q[0], q[2], q[3], facing);
    }
}

// The centre line of the lips at t in 0..1 around the opening (0 at the +X corner), a little under the skin.
Vector3 LipCentre(const HeadShape& s, float t) {
    const float a = t * 2.0f * Pi;
    const float x = s.mouthHalfWidth * std::cos(a);
    const float y = s.mouthHalfHeight * std::sin(a);
    return {x, y, HeadSurfaceZ(s, x, y) - 0.15f};
}

// The inside of the mouth behind the teeth: an ellipsoid about the arch, open at the front where its rim
// crosses z = CavityRimZ, a little behind the front teeth and wider than the opening.
Vector3 CavityCentre() {
    return {0.0f, 0.0f, 0.5f};
}
Vector3 CavityRadii(float archRadius) {
    return {archRadius + 1.0f, 4.4f, archRadius + 2.0f};
}
float CavityRimZ(float archRadius) {
    return archRadius - 0.8f;
}
// The cavity's rim at t in 0..1 around it (0 at +X).
Vector3 CavityRim(float archRadius, float t) {
    const Vector3 centre = CavityCentre();
    const Vector3 radii = CavityRadii(archRadius);
    const float z = CavityRimZ(archRadius);
    const float dz = (z - centre.z) / radii.z;
    const float k = std::sqrt(std::max(0.0f, 1.0f - dz * dz));
    const float a = t * 2.0f * Pi;
    return {radii.x * k * std::cos(a), radii.y * k * std::sin(a), z};
}

// The inside of the lips (with the lips' material, darkening inwards): from the lips' centre line back to
// the cavity's rim, so that the mouth is closed from the lips to the cavity at every angle it is seen from,
// while its front, between the cheeks, stays open on the teeth.
void AddLining(MeshBuilder& builder, const HeadShape& s, float archRadius) {
    const int first = static_cast<int>(builder.vertices.size());
    constexpr int Rows = 6;
    const auto at = [&](float u, float v) {
        return LipCentre(s, u) * (1.0f - v) + CavityRim(archRadius, u) * v;
    };
    builder.Grid(1, LipSegments, Rows, at, {}, [&](Vector3 p) { return Vector3(-p.x, -p.y, 0.0f); });
    builder.colors.resize(builder.vertices.size(), engine::Color::White());
    for (int k = first; k < static_cast<int>(builder.vertices.size()); ++k) {
        const float v = builder.uv[static_cast<std::size_t>(k)].y;
        builder.colors[static_cast<std::size_t>(k)] =
            engine::Color::Lerp(engine::Color::White(), LiningShade, v);
    }
}

}  // namespace

HeadShape MaleHeadShape() {
    return HeadShape{};
}

HeadShape FemaleHeadShape() {
    HeadShape s;
    s.radii = Vector3(9.3f, 12.0f, 9.2f);
    s.jaw = 0.26f;
    s.mouthHalfWidth = 6.0f;
    s.lipThickness = 0.42f;
    s.lipFullness = 0.5f;
    s.noseSize = Vector3(1.0f, 1.6f, 1.3f);
    return s;
}

float HeadSurfaceZ(const HeadShape& s, float x, float y) {
    const float dy = (y - s.centre.y) / s.radii.y;
    const float below = std::max(0.0f, -dy);
    const float rx = s.radii.x * (1.0f - s.jaw * below * below);
    const float dx = x / rx;
    return s.centre.z + s.radii.z * std::sqrt(std::max(0.0f, 1.0f - dx * dx - dy * dy));
}

std::shared_ptr<engine::Mesh> BuildFaceMesh(const HeadShape& s, float archRadius) {
    MeshBuilder builder(3);
    AddSkin(builder, s);

    // Lips: a tube around the opening, fuller in the middle of each lip.
    const auto lipCentre = [&](float t) { return LipCentre(s, t); };
    const auto lipRadius = [&](float t) {
        const float a = t * 2.0f * Pi;
        return s.lipThickness + s.lipFullness * std::pow(std::abs(std::sin(a)), 2.0f);
    };
    const auto lipPoint = [&](float t, float w) {
        const float a = t * 2.0f * Pi;
        const Vector3 outward =
            Vector3(std::cos(a) / s.mouthHalfWidth, std::sin(a) / s.mouthHalfHeight, 0.0f).Normalized();
        const float b = w * 2.0f * Pi;
        return lipCentre(t) + (outward * std::cos(b) + Vector3(0, 0, 1) * std::sin(b)) * lipRadius(t);
    };
    builder.Grid(1, LipSegments, LipSides, lipPoint, {}, [&](Vector3 p) {
        // Seen from away from the tube's centre line: the nearest centre is at the same angle on the ellipse.
        const float a = std::atan2(p.y / s.mouthHalfHeight, p.x / s.mouthHalfWidth);
        return p - lipCentre(a / (2.0f * Pi));
    });
    AddLining(builder, s, archRadius);

    // Nose, half sunk into the face.
    const float noseY = s.mouthHalfHeight + s.noseSize.y + 1.5f;
    const Vector3 nose(0.0f, noseY, HeadSurfaceZ(s, 0.0f, noseY) - s.noseSize.z * 0.35f);
    AddEllipsoid(builder, 2, nose, s.noseSize, 24, 14, false,
                 [&](Vector3 p) { return p.z > HeadSurfaceZ(s, p.x, p.y) - 0.6f; });
    return builder.Build("Face");
}

std::shared_ptr<engine::Mesh> BuildGumMesh(float archRadius, float halfAngleDegrees, bool upper) {
    MeshBuilder builder(1);
    const float sign = upper ? 1.0f : -1.0f;
    const float centreY = sign * 1.75f;
    const auto spine = [&](float u) {
        const float a = (u * 2.0f - 1.0f) * halfAngleDegrees * engine::Mathf::Deg2Rad;
        return Vector3(std::sin(a), 0.0f, std::cos(a));
    };
    const auto at = [&](float u, float v) {
        const Vector3 radial = spine(u);
        const float b = v * 2.0f * Pi;
        // Flattened towards the ends, where the gum runs into the cheek.
        const float end = 1.0f - 0.3f * std::pow(std::abs(u * 2.0f - 1.0f), 4.0f);
        return radial * (archRadius + 0.8f * end * std::cos(b)) +
               Vector3(0, centreY + 0.62f * end * std::sin(b), 0);
    };
    builder.Grid(0, 96, 20, at, {}, [&](Vector3 p) {
        Vector3 flat(p.x, 0.0f, p.z);
        return p - (flat.Normalized() * archRadius + Vector3(0, centreY, 0));
    });
    return builder.Build(upper ? "GumsUp" : "GumsDown");
}

std::shared_ptr<engine::Mesh> BuildMouthCavityMesh(float archRadius) {
    MeshBuilder builder(1);
    // The part behind the teeth: the cavity's ellipsoid from its rim (where each face's lining meets it) to
    // the back. In front of the rim the cavity would hide the teeth; the linings close the way from the lips
    // to the rim instead.
    const Vector3 centre = CavityCentre();
    const Vector3 radii = CavityRadii(archRadius);
    const float rimLatitude = std::acos((CavityRimZ(archRadius) - centre.z) / radii.z);
    builder.Grid(
        0, LipSegments, 18,
        [&](float u, float v) {
            const float a = u * 2.0f * Pi;
            const float lat = rimLatitude + v * (Pi - rimLatitude);
            return centre + Vector3(radii.x * std::sin(lat) * std::cos(a),
                                    radii.y * std::sin(lat) * std::sin(a), radii.z * std::cos(lat));
        },
        {}, [&](Vector3 p) { return centre - p; });
    return builder.Build("InnerMouth");
}

std::shared_ptr<engine::Mesh> BuildTongueMesh(float archRadius) {
    MeshBuilder builder(1);
    AddEllipsoid(builder, 0, Vector3(0, -1.9f, archRadius * 0.3f),
                 Vector3(archRadius * 0.5f, 0.9f, archRadius * 0.55f), 40, 20, false);
    return builder.Build("Tongue");
}

std::shared_ptr<engine::Mesh> BuildMoustacheMesh(const HeadShape& s) {
    MeshBuilder builder(1);
    // A bent, tapering roll above the upper lip.
    const float halfWidth = s.mouthHalfWidth * 0.7f;
    const auto centreAt = [&](float u) {
        const float x = (u * 2.0f - 1.0f) * halfWidth;
        const float y =
            s.mouthHalfHeight + s.lipThickness + s.lipFullness + 0.4f - 0.7f * std::pow(x / halfWidth, 2.0f);
        return Vector3(x, y, HeadSurfaceZ(s, x, y) + 0.1f);
    };
    const auto at = [&](float u, float v) {
        const float taper = 0.25f + 0.75f * std::sin(u * Pi);
        const float b = v * 2.0f * Pi;
        return centreAt(u) + Vector3(0, 0.38f * taper * std::sin(b), 0.32f * taper * std::cos(b));
    };
    builder.Grid(0, 48, 12, at, {}, [&](Vector3 p) {
        const float u = std::clamp(p.x / (2.0f * halfWidth) + 0.5f, 0.0f, 1.0f);
        return p - centreAt(u);
    });
    return builder.Build("Moustache");
}

std::shared_ptr<engine::Mesh> BuildBeardMesh(const HeadShape& s) {
    MeshBuilder builder(1);
    // A shell a little off the lower face, below a line that runs under the lower lip and curves up the jaw
    // towards the ears. The grid's top row follows that line, so its edge is smooth.
    const float offset = 0.45f;
    const auto line = [&](float x) {
        const float across = x / s.radii.x;
        return -(s.mouthHalfHeight + s.lipThickness + s.lipFullness + 0.3f) + 7.0f * across * across;
    };
    const auto longitude = [](float u) { return (u - 0.5f) * 0.56f; };  // a little more than the front half
    // The crossing depends on the longitude alone: searched once per grid column, not once per point.
    std::unordered_map<float, float> tops;
    const auto top = [&](float lon) {
        if (const auto found = tops.find(lon); found != tops.end()) return found->second;
        float lo = 0.3f, hi = 0.985f;  // latitudes (0 top, 1 bottom) between which the line is crossed
        for (int i = 0; i < 24; ++i) {
            const float mid = 0.5f * (lo + hi);
            const Vector3 p = HeadPoint(s, lon, mid);
            (p.y > line(p.x) ? lo : hi) = mid;
        }
        tops.emplace(lon, hi);
        return hi;
    };
    const auto at = [&](float u, float v) {
        const float lon = longitude(u);
        const float t0 = top(lon);
        const Vector3 p = HeadPoint(s, lon, t0 + v * (0.985f - t0));
        return p + (p - s.centre).Normalized() * offset;
    };
    builder.Grid(0, 96, 24, at, {}, [&](Vector3 p) { return p - s.centre; });
    return builder.Build("Beard");
}

}  // namespace Molaris::Content
