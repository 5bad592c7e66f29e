#pragma once
// Procedural meshes of the patient's head in the level scene. Everything is in the head's space: the mouth's
// centre at the origin, +Z out of the face (towards the camera), +Y up. The teeth stand on an arc of radius
// `archRadius` about the origin; the mouth opening, the gums and the inside of the mouth are shaped around
// it.
//
// Triangles face the side they are seen from (outside for the head, inside for the mouth cavity), with the
// winding of engine::Primitives.

#include <memory>

#include "engine/render/Mesh.h"

namespace Molaris::Content {

struct HeadShape {
    engine::Vector3 centre{0.0f, 2.5f, 0.5f};  // centre of the skull ellipsoid
    engine::Vector3 radii{10.0f, 12.5f, 9.5f};
    float jaw = 0.18f;            // how much the lower face narrows (0: an ellipsoid)
    float mouthHalfWidth = 6.2f;  // the mouth opening, an ellipse in the XY plane around the origin
    float mouthHalfHeight = 3.1f;
    float lipThickness = 0.38f;  // at the mouth's corners
    float lipFullness = 0.3f;    // extra at the middle of each lip
    engine::Vector3 noseSize{1.3f, 1.9f, 1.6f};
};

HeadShape MaleHeadShape();
HeadShape FemaleHeadShape();

// How far out of the face the head's surface is at (x, y) (its Z), for placing things on it.
float HeadSurfaceZ(const HeadShape& shape, float x, float y);

// The face: sub-mesh 0 the skin with the mouth opening, 1 the lips around it and their inside (darkening
// inwards through vertex colours) back to the rim of the mouth cavity of `archRadius`, 2 the nose. With the
// cavity the head is closed around the mouth: nothing behind the head shows through the opening.
std::shared_ptr<engine::Mesh> BuildFaceMesh(const HeadShape& shape, float archRadius);

// A gum ridge following the arch, above the upper teeth (upper) or below the lower ones.
std::shared_ptr<engine::Mesh> BuildGumMesh(float archRadius, float halfAngleDegrees, bool upper);
// The inside of the mouth behind the teeth, seen from the opening; open at the front, where the faces'
// linings meet its rim.
std::shared_ptr<engine::Mesh> BuildMouthCavityMesh(float archRadius);
std::shared_ptr<engine::Mesh> BuildTongueMesh(float archRadius);

// Hair pieces for the head of `shape`, in the head's space (their holders sit at the head's origin).
std::shared_ptr<engine::Mesh> BuildMoustacheMesh(const HeadShape& shape);
std::shared_ptr<engine::Mesh> BuildBeardMesh(const HeadShape& shape);

}  // namespace Molaris::Content
