/*
 * Adds the face mesh, gums and inner mouth to the base class's dressing, and starts the completion
 * effects. Init runs the base version first, then sets materials before tints on its own
 * renderers.
 */
#include "screens/face/Face.h"

#include "engine/core/GameObject.h"

namespace Molaris {

namespace {

void Play(engine::ParticleSystem* fx) {
    if (!fx) return;
    // Switched on first, so an effect whose object is off in the scene can play.
    fx->GetGameObject()->SetActive(true);
    fx->Play();
}

}  // namespace

void Face::Init(const Leveling::CharacterSettings& settings) {
    Character::Init(settings);

    // Face type 1 picks faces[0] and 2 picks faces[1]; 0 gives -1, which the range check below
    // rejects.
    const int meshIndex = static_cast<int>(settings.features.faceType) - 1;
    if (faceMesh && meshIndex >= 0 && static_cast<std::size_t>(meshIndex) < faces.size()) {
        faceMesh->SetSharedMesh(faces[static_cast<std::size_t>(meshIndex)]);
    }

    for (const auto& renderer : gums) ApplyMaterialIfNotNull(renderer, settings.materials.gums, 0);
    for (const auto& renderer : gums) ApplyColorIfNotWhite(renderer, settings.colors.gums, 0);
    for (const auto& renderer : innerMouth)
        ApplyMaterialIfNotNull(renderer, settings.materials.innerMouth, 0);
    for (const auto& renderer : innerMouth) ApplyColorIfNotWhite(renderer, settings.colors.innerMouth, 0);
}

void Face::PlayComplete() {
    Play(completeUpFx);
    Play(completeDownFx);
}

}  // namespace Molaris
