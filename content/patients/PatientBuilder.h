#pragma once
// Builds a seated whole-body patient figure as a prefab: the template of one roster entry, carrying the
// patient's FullBody and an Animator for the body animations the menu gives it.
//
//   <Name>               FullBody, Animator; origin on the seat, facing +Z
//     Hips               the body's pivot (bounce)
//       Torso            leans (shirt)
//         Head           turns and nods at the neck
//           Skull        the skin renderer (slot 0)
//           Hair         the hair renderer (slot 0); eyebrows for a bald patient
//           Lips         the lips renderer (slot 0)
//           Eyes, Nose
//           Moustache, Beard   holders of the hair pieces, scaled from the level head's space
//         ArmL, ArmR     swing at the shoulders
//       LegL, LegR       seated legs
//
// The body animations bind to these paths, so every controller drives every figure.

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/AnimatorController.h"
#include "engine/animation/Avatar.h"
#include "engine/core/Prefab.h"
#include "engine/math/Color.h"
#include "engine/render/Mesh.h"

namespace Molaris::Content {

enum class HairStyle { Short, Long, Bun, Bald };

struct PatientLook {
    std::string name;
    bool isMale = true;
    engine::Color skin{0.96f, 0.8f, 0.69f, 1.0f};
    engine::Color hair{0.3f, 0.2f, 0.1f, 1.0f};
    engine::Color lips{0.8f, 0.42f, 0.42f, 1.0f};
    engine::Color shirt{0.3f, 0.55f, 0.85f, 1.0f};
    engine::Color trousers{0.22f, 0.25f, 0.35f, 1.0f};
    HairStyle hairStyle = HairStyle::Short;
    std::shared_ptr<engine::Mesh> moustache;  // none: no moustache
    std::shared_ptr<engine::Mesh> beard;      // none: no beard
    bool lipstick = false;                    // the lips material is given as the figure's lips override
};

// The prefab of one patient, named after the look.
std::shared_ptr<engine::Prefab> BuildPatient(const PatientLook& look);

// The menu's body animations (looping), by child path of the figures above.
std::vector<std::shared_ptr<engine::AnimatorController>> SadBodyControllers();
std::vector<std::shared_ptr<engine::AnimatorController>> HappyBodyControllers();
// The rig description every figure's animator gets.
std::shared_ptr<engine::Avatar> PatientAvatar();

}  // namespace Molaris::Content
