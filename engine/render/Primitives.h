#pragma once
// Procedural meshes for content built in code (teeth, tools, faces, props): centred on the origin, with
// normals, uvs and outward-facing triangles (clockwise seen from outside).

#include <memory>

#include "engine/math/Vector3.h"
#include "engine/render/Mesh.h"

namespace engine::Primitives {

// An axis-aligned box of the given size, four vertices per face (hard edges).
std::shared_ptr<Mesh> Cube(Vector3 size = Vector3::One());
// A UV sphere; segments around the Y axis, rings from pole to pole (at least 3 and 2).
std::shared_ptr<Mesh> Sphere(float radius = 0.5f, int segments = 24, int rings = 16);
// A capped cylinder along Y of the given total height.
std::shared_ptr<Mesh> Cylinder(float radius = 0.5f, float height = 2.0f, int segments = 24);
// A cylinder with hemispherical ends along Y; height is the total height (at least 2 * radius).
std::shared_ptr<Mesh> Capsule(float radius = 0.5f, float height = 2.0f, int segments = 24, int rings = 8);
// A quad in the XY plane facing -Z (towards a camera looking along +Z).
std::shared_ptr<Mesh> Quad(float width = 1.0f, float height = 1.0f);

}  // namespace engine::Primitives
