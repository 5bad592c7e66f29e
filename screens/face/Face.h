#pragma once
// The patient's head in the level scene: a Character whose face mesh is swapped for the male or the female
// one, with gums and the inside of the mouth, and two particle effects (above and below the mouth) that
// celebrate a finished level.

#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/render/Mesh.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "screens/face/Character.h"

namespace Molaris {

class Face : public Character {
public:
    Face() = default;
    Face(const Face&) = default;

    // Set in the scene. `faces`: entry 0 the male face, entry 1 the female face.
    std::vector<std::shared_ptr<engine::Mesh>> faces;
    engine::Ref<engine::SkinnedMeshRenderer> faceMesh;
    std::vector<engine::Ref<engine::Renderer>> gums;
    std::vector<engine::Ref<engine::Renderer>> innerMouth;
    engine::Ref<engine::ParticleSystem> completeUpFx;
    engine::Ref<engine::ParticleSystem> completeDownFx;

    // Dresses the head; a face type with no face mesh (None) keeps the scene's mesh.
    void Init(const Leveling::CharacterSettings& settings) override;
    // Shows and plays both completion effects (again, when called again).
    void PlayComplete();
};

}  // namespace Molaris
