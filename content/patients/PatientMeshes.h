#pragma once
// Procedural meshes of the patient figures: stretched spheres and capsules for the body, and the beard and
// moustache pieces.
//
// The beard and moustache are shared with the level scene's face (the menu hands them over in the patient's
// look), so they are built in the level head's space: the mouth's centre at the origin, +Z out of the face,
// +Y up, a skull of about 10 x 12.5 x 9.5 units around (0, 2.5, 0.5). A figure shows them through a holder
// scaled down to its own head (HeadSpaceScale, HeadSpaceOrigin).

#include <memory>

#include "engine/math/Vector3.h"
#include "engine/render/Mesh.h"

namespace Molaris::Content {

// The level head's skull centre and its mean radius, in head space.
inline constexpr float HeadSpaceSkullRadius = 11.0f;
engine::Vector3 HeadSpaceSkullCentre();

// A sphere stretched to `radii` around `centre`.
std::shared_ptr<engine::Mesh> Ellipsoid(engine::Vector3 radii, engine::Vector3 centre = engine::Vector3::Zero(),
                                        int segments = 20, int rings = 14);
// A capsule along Y of total `height`, moved to `centre`.
std::shared_ptr<engine::Mesh> CapsuleAt(float radius, float height, engine::Vector3 centre);

// Hair pieces in head space.
std::shared_ptr<engine::Mesh> MoustacheMesh();       // a full moustache above the upper lip
std::shared_ptr<engine::Mesh> ThinMoustacheMesh();   // a narrow one
std::shared_ptr<engine::Mesh> BeardMesh();           // a full beard round the chin
std::shared_ptr<engine::Mesh> GoateeMesh();          // a short pointed beard on the chin

}  // namespace Molaris::Content
