#include "content/head/HeadMeshes.h"

#include <algorithm>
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

std::shared_ptr<engine::Mesh> BuildFaceMesh(const HeadShape& s) {
    MeshBuilder builder(3);
    // Skin, with the mouth cut out (the lips cover the cut's steps).
    builder.Grid(
        0, 144, 104, [&](float u, float v) { return HeadPoint(s, u, v); },
        [&](float u, float v) { return !InMouth(s, HeadPoint(s, u, v)); },
        [&](Vector3 p) { return p - s.centre; });

    // Lips: a tube around the opening, fuller in the middle of each lip.
    const auto lipCentre = [&](float t) {
        const float a = t * 2.0f * Pi;
        const float x = s.mouthHalfWidth * std::cos(a);
        const float y = s.mouthHalfHeight * std::sin(a);
        return Vector3(x, y, HeadSurfaceZ(s, x, y) - 0.15f);
    };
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
    builder.Grid(1, 96, 16, lipPoint, {}, [&](Vector3 p) {
        // Seen from away from the tube's centre line: the nearest centre is at the same angle on the ellipse.
        const float a = std::atan2(p.y / s.mouthHalfHeight, p.x / s.mouthHalfWidth);
        return p - lipCentre(a / (2.0f * Pi));
    });

    // Nose, half sunk into the face.
    const float noseY = s.mouthHalfHeight + s.noseSize.y + 1.5f;
    const Vector3 nose(0.0f, noseY, HeadSurfaceZ(s, 0.0f, noseY) - s.noseSize.z * 0.35f);
    AddEllipsoid(builder, 2, nose, s.noseSize, 32, 20, false,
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
    // The part behind the teeth, and the cheeks' inside beyond the last teeth up to the face, so that the
    // mouth's corners are closed at every angle the camera turns to; the front between the cheeks would hide
    // the teeth from the camera.
    const float beyondLastTeeth = archRadius * 0.71f;
    AddEllipsoid(builder, 0, Vector3(0, 0, 0.5f), Vector3(archRadius + 1.0f, 4.4f, archRadius + 2.0f), 64, 32,
                 true, [&](Vector3 p) { return p.z < archRadius - 0.4f; });
    // The cheeks reach forward to the face's surface at the corners (a little deeper than the back).
    AddEllipsoid(builder, 0, Vector3(0, 0, 0.5f), Vector3(archRadius + 0.2f, 4.4f, archRadius + 2.4f), 64, 32,
                 true,
                 [&](Vector3 p) { return p.z >= archRadius - 0.6f && std::abs(p.x) > beyondLastTeeth; });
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
