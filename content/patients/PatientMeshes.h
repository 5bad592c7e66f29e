#pragma once
// Procedural meshes of the patient figures: stretched spheres and capsules, each built once per set of
// arguments and shared (MeshCache): the roster's figures and the menu's room repeat the same parts.
//
// The beard and moustache pieces are the level head's own (content/head), since the menu hands them over to
// the level's face in the patient's look; a figure shows them through a holder scaled from the level head's
// space (mouth centre at the origin, +Z out of the face) down to its own head.

#include <memory>

#include "engine/math/Vector3.h"
#include "engine/render/Mesh.h"

namespace Molaris::Content {

// The mean radius of the level head's skull, in its own units.
inline constexpr float HeadSpaceSkullRadius = 11.0f;

// A sphere stretched to `radii` around `centre`.
std::shared_ptr<engine::Mesh> Ellipsoid(engine::Vector3 radii,
                                        engine::Vector3 centre = engine::Vector3::Zero(), int segments = 20,
                                        int rings = 14);
// A capsule along Y of total `height`, moved to `centre`.
std::shared_ptr<engine::Mesh> CapsuleAt(float radius, float height, engine::Vector3 centre);

}  // namespace Molaris::Content
