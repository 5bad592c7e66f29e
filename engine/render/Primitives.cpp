/*
 * Builds ready-made meshes by collecting corners and triangles in a local Builder and handing them
 * to a new Mesh at the end. The flat-sided shapes add their corners directly, while the round ones
 * describe a half outline that Revolve sweeps around the Y axis. Winding is settled in one place,
 * Builder::Triangle, so the shape code only supplies an outward direction. Nothing is kept between
 * calls, and each call returns a separate mesh.
 */
#include "engine/render/Primitives.h"

#include <algorithm>
#include <vector>

#include "engine/math/Mathf.h"

namespace engine::Primitives {

namespace {

// The three vertex streams run in parallel: entry i of each describes the same corner, which holds
// as long as corners go in through Add. Build moves the streams out, so a Builder serves for one
// mesh.
struct Builder {
    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;
    std::vector<Vector2> uv;
    std::vector<int> triangles;

    // Takes totals, not increments, so a caller that appends must include what is already stored.
    void Reserve(std::size_t vertexCount, std::size_t indexCount) {
        vertices.reserve(vertexCount);
        normals.reserve(vertexCount);
        uv.reserve(vertexCount);
        triangles.reserve(indexCount);
    }
    int Add(Vector3 p, Vector3 n, Vector2 t) {
        vertices.push_back(p);
        normals.push_back(n);
        uv.push_back(t);
        return static_cast<int>(vertices.size()) - 1;
    }
    // A triangle whose front faces the given outward normal, whatever order the corners came in.
    void Triangle(int a, int b, int c, Vector3 outward) {
        Vector3 n =
            Vector3::Cross(vertices[static_cast<std::size_t>(b)] - vertices[static_cast<std::size_t>(a)],
                           vertices[static_cast<std::size_t>(c)] - vertices[static_cast<std::size_t>(a)]);
        // The cross product must end up on the outward side. For the quad's first triangle it
        // points to +Z while the normal is -Z, so the corners are stored as i0, i2, i1. A zero dot
        // product keeps the given order.
        if (Vector3::Dot(n, outward) < 0) std::swap(b, c);
        triangles.insert(triangles.end(), {a, b, c});
    }
    std::shared_ptr<Mesh> Build(const char* name) {
        auto mesh = std::make_shared<Mesh>(name);
        mesh->SetVertices(std::move(vertices));
        mesh->SetNormals(std::move(normals));
        mesh->SetUv(std::move(uv));
        // Must follow SetVertices, because the mesh checks that indices name existing vertices.
        mesh->SetTriangles(std::move(triangles));
        return mesh;
    }
};

// A surface of revolution around Y from a profile of (radius, y) points, bottom to top, with smooth normals.
void Revolve(Builder& b, const std::vector<Vector2>& profile, const std::vector<Vector2>& profileNormals,
             int segments) {
    // Offsets the grid's indices past corners already in the builder. The profile and its normals
    // are read by the same row index, so they need equal lengths, and segments must be above zero
    // because angles and u are divided by it.
    int base = static_cast<int>(b.vertices.size());
    int rows = static_cast<int>(profile.size());
    // The angles' sines and cosines once per segment, not per vertex.
    std::vector<Vector2> around(static_cast<std::size_t>(segments) + 1);
    for (int s = 0; s <= segments; ++s) {
        float a = 2 * Mathf::PI * static_cast<float>(s) / static_cast<float>(segments);
        around[static_cast<std::size_t>(s)] = Vector2(Mathf::Cos(a), Mathf::Sin(a));
    }
    const std::size_t count = static_cast<std::size_t>(rows) * around.size();
    b.Reserve(b.vertices.size() + count, b.triangles.size() + count * 6);
    for (int r = 0; r < rows; ++r) {
        const Vector2 point = profile[static_cast<std::size_t>(r)];
        const Vector2 pn = profileNormals[static_cast<std::size_t>(r)];
        // The last column repeats the position of the first but with u = 1, so the texture does
        // not run backwards across the seam. 24 segments therefore give 25 corners per row.
        for (int s = 0; s <= segments; ++s) {
            const float c = around[static_cast<std::size_t>(s)].x, sn = around[static_cast<std::size_t>(s)].y;
            Vector3 p(point.x * c, point.y, point.x * sn);
            Vector3 n = Vector3(pn.x * c, pn.y, pn.x * sn).Normalized();
            b.Add(p, n,
                  Vector2(static_cast<float>(s) / static_cast<float>(segments),
                          static_cast<float>(r) / static_cast<float>(rows > 1 ? rows - 1 : 1)));
        }
    }
    int stride = segments + 1;
    for (int r = 0; r + 1 < rows; ++r) {
        for (int s = 0; s < segments; ++s) {
            // i0 and i1 lie on the lower row, i2 and i3 above them; both triangles share the
            // diagonal i0-i3.
            int i0 = base + r * stride + s, i1 = i0 + 1, i2 = i0 + stride, i3 = i2 + 1;
            Vector3 out = (b.normals[static_cast<std::size_t>(i0)] + b.normals[static_cast<std::size_t>(i3)]);
            Vector3 mid =
                (b.vertices[static_cast<std::size_t>(i0)] + b.vertices[static_cast<std::size_t>(i3)]) * 0.5f;
            // When the two normals cancel out they give no side to face, so the direction from the
            // axis to the middle of the cell is used.
            if (out.SqrMagnitude() < 1e-12f) out = Vector3(mid.x, 0, mid.z);
            // Skip triangles collapsed at a pole.
            if ((b.vertices[static_cast<std::size_t>(i0)] - b.vertices[static_cast<std::size_t>(i1)])
                    .SqrMagnitude() > 1e-12f)
                b.Triangle(i0, i1, i3, out);
            if ((b.vertices[static_cast<std::size_t>(i2)] - b.vertices[static_cast<std::size_t>(i3)])
                    .SqrMagnitude() > 1e-12f)
                b.Triangle(i0, i3, i2, out);
        }
    }
}

// The disc has its own corners with a flat normal instead of reusing the side's, which keeps the
// rim a hard edge. With 24 segments it adds 26 corners: the centre and 25 on the rim, the last
// repeating the first so that first + s + 1 stays valid.
void Cap(Builder& b, float radius, float y, bool top, int segments) {
    Vector3 n = top ? Vector3::Up() : Vector3::Down();
    int center = b.Add(Vector3(0, y, 0), n, Vector2(0.5f, 0.5f));
    int first = static_cast<int>(b.vertices.size());
    for (int s = 0; s <= segments; ++s) {
        float a = 2 * Mathf::PI * static_cast<float>(s) / static_cast<float>(segments);
        b.Add(Vector3(radius * Mathf::Cos(a), y, radius * Mathf::Sin(a)), n,
              Vector2(0.5f + 0.5f * Mathf::Cos(a), 0.5f + 0.5f * Mathf::Sin(a)));
    }
    for (int s = 0; s < segments; ++s) b.Triangle(center, first + s, first + s + 1, n);
}

}  // namespace

std::shared_ptr<Mesh> Cube(Vector3 size) {
    Builder b;
    Vector3 h = size * 0.5f;
    const Vector3 axes[6] = {Vector3::Right(), Vector3::Left(),    Vector3::Up(),
                             Vector3::Down(),  Vector3::Forward(), Vector3::Back()};
    for (const Vector3& n : axes) {
        // Two axes spanning the face.
        Vector3 u = Mathf::Abs(n.y) > 0.5f ? Vector3::Right() : Vector3::Up();
        // Up and down faces take Right as u, since Up would be parallel to n and this product
        // would be zero, flattening the face.
        Vector3 v = Vector3::Cross(n, u);
        Vector3 c(n.x * h.x, n.y * h.y, n.z * h.z);
        Vector3 du(u.x * h.x, u.y * h.y, u.z * h.z), dv(v.x * h.x, v.y * h.y, v.z * h.z);
        int i0 = b.Add(c - du - dv, n, {0, 0});
        int i1 = b.Add(c + du - dv, n, {1, 0});
        int i2 = b.Add(c + du + dv, n, {1, 1});
        int i3 = b.Add(c - du + dv, n, {0, 1});
        b.Triangle(i0, i1, i2, n);
        b.Triangle(i0, i2, i3, n);
    }
    return b.Build("Cube");
}

std::shared_ptr<Mesh> Sphere(float radius, int segments, int rings) {
    segments = std::max(segments, 3);
    // A single ring would leave only the two poles, whose triangles are all skipped as collapsed.
    rings = std::max(rings, 2);
    std::vector<Vector2> profile, normals;
    for (int r = 0; r <= rings; ++r) {
        float a = -Mathf::PI / 2 + Mathf::PI * static_cast<float>(r) / static_cast<float>(rings);
        profile.emplace_back(radius * Mathf::Cos(a), radius * Mathf::Sin(a));
        normals.emplace_back(Mathf::Cos(a), Mathf::Sin(a));
    }
    Builder b;
    Revolve(b, profile, normals, segments);
    return b.Build("Sphere");
}

std::shared_ptr<Mesh> Cylinder(float radius, float height, int segments) {
    segments = std::max(segments, 3);
    Builder b;
    float h = height * 0.5f;
    Revolve(b, {{radius, -h}, {radius, h}}, {{1, 0}, {1, 0}}, segments);
    Cap(b, radius, h, true, segments);
    Cap(b, radius, -h, false, segments);
    return b.Build("Cylinder");
}

std::shared_ptr<Mesh> Capsule(float radius, float height, int segments, int rings) {
    segments = std::max(segments, 3);
    rings = std::max(rings, 1);
    // Half the length of the straight part. A height below twice the radius gives 0, and the
    // result is a full sphere taller than asked.
    float half = Mathf::Max(height * 0.5f - radius, 0.0f);
    std::vector<Vector2> profile, normals;
    for (int r = 0; r <= rings; ++r) {  // bottom hemisphere, pole to equator
        float a = -Mathf::PI / 2 + Mathf::PI / 2 * static_cast<float>(r) / static_cast<float>(rings);
        profile.emplace_back(radius * Mathf::Cos(a), -half + radius * Mathf::Sin(a));
        normals.emplace_back(Mathf::Cos(a), Mathf::Sin(a));
    }
    // The equator is added a second time at +half, and Revolve joins the two equator rows into the
    // straight wall. Texture v follows the row number, not the height: 8 rings make 18 rows, so
    // the wall spans only 8/17 to 9/17.
    for (int r = 0; r <= rings; ++r) {  // top hemisphere, equator to pole
        float a = Mathf::PI / 2 * static_cast<float>(r) / static_cast<float>(rings);
        profile.emplace_back(radius * Mathf::Cos(a), half + radius * Mathf::Sin(a));
        normals.emplace_back(Mathf::Cos(a), Mathf::Sin(a));
    }
    Builder b;
    Revolve(b, profile, normals, segments);
    return b.Build("Capsule");
}

std::shared_ptr<Mesh> Quad(float width, float height) {
    Builder b;
    float w = width * 0.5f, h = height * 0.5f;
    Vector3 n = Vector3::Back();
    int i0 = b.Add({-w, -h, 0}, n, {0, 0});
    int i1 = b.Add({w, -h, 0}, n, {1, 0});
    int i2 = b.Add({w, h, 0}, n, {1, 1});
    int i3 = b.Add({-w, h, 0}, n, {0, 1});
    b.Triangle(i0, i1, i2, n);
    b.Triangle(i0, i2, i3, n);
    return b.Build("Quad");
}

}  // namespace engine::Primitives
