#pragma once
// Builds the patient's head around the mouth for the level scene, from the procedural head meshes:
//
//   Head             Face (the face renderer doubles as the face mesh slot: skin, lips, nose)
//     FaceMesh       the male face at start; the female one is in Face::faces
//     Moustache      holder with the default moustache
//     Beard          holder with the default beard
//     GumsUp, GumsDown, InnerMouth, Tongue
//     CompleteUpFx, CompleteDownFx   confetti above and below the mouth (inactive until the level is won)
//
// The head's origin is the mouth's centre; the teeth's arc about it has radius `archRadius`.

#include <memory>

#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "screens/face/Face.h"

namespace Molaris::Content {

struct HeadMaterials {
    std::shared_ptr<engine::Material> skin, lips, nose, hair, gums, innerMouth, tongue;
};

// The default look (light skin, rose lips, dark brown hair, pink gums, a deep red mouth).
HeadMaterials DefaultHeadMaterials();

Face* BuildHead(engine::Transform* parent, float archRadius, float archHalfAngleDegrees,
                const HeadMaterials& materials = DefaultHeadMaterials());

}  // namespace Molaris::Content
