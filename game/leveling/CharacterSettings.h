#pragma once
// The look of one patient, handed from the menu (which fills it from the patient in the chair) to the level's
// face (which dresses itself with it).
//
// Materials and meshes are the render module's shared assets, held by shared pointer. `features.model` is the
// roster's template of the patient (a prefab whose root carries the patient's FullBody).

#include <cstdint>
#include <memory>

#include "engine/core/Prefab.h"
#include "engine/math/Color.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace Molaris::Leveling {

class CharacterSettings {
public:
    enum class FaceType : std::int32_t { None = 0, Male = 1, Female = 2 };

    // Material references; none means "keep the scene's".
    struct Materials {
        std::shared_ptr<engine::Material> skin;
        std::shared_ptr<engine::Material> moustache;
        std::shared_ptr<engine::Material> lips;
        std::shared_ptr<engine::Material> gums;
        std::shared_ptr<engine::Material> innerMouth;
        std::shared_ptr<engine::Material> hair;
    };

    // Colour tints; opaque white means no tint.
    struct Colors {
        engine::Color skin = engine::Color::White();
        engine::Color hair = engine::Color::White();
        engine::Color lips = engine::Color::White();
        engine::Color gums = engine::Color::White();
        engine::Color innerMouth = engine::Color::White();
    };

    struct Features {
        std::int32_t index = 0;  // the patient's position in the roster
        std::shared_ptr<engine::Prefab> model;
        FaceType faceType = FaceType::None;
        std::shared_ptr<engine::Mesh> moustacheMesh;  // none: no moustache
        std::shared_ptr<engine::Mesh> beardMesh;      // none: no beard
    };

    Materials materials;
    Colors colors;
    Features features;
};

}  // namespace Molaris::Leveling
