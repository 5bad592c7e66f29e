/*
 * Assembles the patient's head as one object tree and records its parts in the Face component on
 * the root, which is what the caller gets back. The face meshes, gums, cavity and tongue are built
 * here for the given arch radius, while the hair comes from the shared cache. Both faces are built
 * up front, but only the male one is put on the renderer.
 */
#include "content/head/HeadBuilder.h"

#include "content/head/HairMeshes.h"
#include "content/head/HeadMeshes.h"
#include "content/materials/Materials.h"
#include "engine/core/GameObject.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace Molaris::Content {

namespace {

// Returns the renderer; a caller that needs the mesh slot fetches the MeshFilter from the same
// object.
engine::MeshRenderer* Drawn(const char* name, engine::Transform* parent, std::shared_ptr<engine::Mesh> mesh,
                            std::shared_ptr<engine::Material> material) {
    auto* object = engine::GameObject::Create(name, parent);
    object->AddComponent<engine::MeshFilter>(std::move(mesh));
    auto* renderer = object->AddComponent<engine::MeshRenderer>();
    renderer->SetSharedMaterials({std::move(material)});
    return renderer;
}

engine::ParticleSystem* Confetti(const char* name, engine::Transform* parent, engine::Vector3 position,
                                 engine::Color color) {
    auto* object = engine::GameObject::Create(name, parent);
    object->GetTransform()->SetLocalPosition(position);
    auto* fx = object->AddComponent<engine::ParticleSystem>();
    fx->playOnAwake = false;
    fx->looping = false;
    fx->duration = 2.0f;
    // No steady stream: the confetti comes from the two bursts alone, 150 particles in all. The
    // second burst's particles live until 0.35 + 1.8 = 2.15 s, slightly past the duration.
    fx->rateOverTime = 0;
    fx->bursts.push_back({0.0f, 90});
    fx->bursts.push_back({0.35f, 60});
    fx->startColor = color;
    fx->startSize = 0.35f;
    fx->startSpeed = 7.0f;
    fx->startLifetime = 1.8f;
    fx->gravityModifier = 0.6f;
    object->SetActive(false);
    return fx;
}

}  // namespace

HeadMaterials DefaultHeadMaterials() {
    HeadMaterials m;
    m.skin = GlossyMaterial("Skin", engine::Color(0.98f, 0.80f, 0.67f, 1.0f), 0.15f);
    m.lips = GlossyMaterial("Lips", engine::Color(0.86f, 0.42f, 0.45f, 1.0f), 0.45f);
    m.nose = GlossyMaterial("Nose", engine::Color(0.97f, 0.76f, 0.64f, 1.0f), 0.2f);
    m.hair = GlossyMaterial("Hair", engine::Color(0.30f, 0.19f, 0.11f, 1.0f), 0.1f);
    m.gums = GlossyMaterial("Gums", engine::Color(0.95f, 0.52f, 0.58f, 1.0f), 0.6f);
    // LiningShade in HeadMeshes.cpp is this colour divided by the lips' (red 0.45 / 0.86 = 0.52),
    // so changing either one leaves a visible step where the lining meets the cavity.
    m.innerMouth = GlossyMaterial("InnerMouth", engine::Color(0.45f, 0.09f, 0.13f, 1.0f), 0.3f);
    m.tongue = GlossyMaterial("Tongue", engine::Color(0.86f, 0.36f, 0.42f, 1.0f), 0.5f);
    return m;
}

Face* BuildHead(engine::Transform* parent, float archRadius, float archHalfAngleDegrees,
                const HeadMaterials& materials) {
    auto* head = engine::GameObject::Create("Head", parent);
    auto* transform = head->GetTransform();
    auto* face = head->AddComponent<Face>();

    const HeadShape male = MaleHeadShape();
    const HeadShape female = FemaleHeadShape();
    // Both faces take the same arch radius because their linings must end on the rim of the single
    // cavity mesh built below.
    face->faces = {BuildFaceMesh(male, archRadius), BuildFaceMesh(female, archRadius)};
    auto* skinned =
        engine::GameObject::Create("FaceMesh", transform)->AddComponent<engine::SkinnedMeshRenderer>();
    skinned->SetSharedMesh(face->faces[0]);
    // The order follows the face mesh's sub-meshes: 0 skin, 1 lips and lining, 2 nose.
    skinned->SetSharedMaterials({materials.skin, materials.lips, materials.nose});
    face->face = skinned;
    face->faceMesh = skinned;

    auto* moustache = Drawn("Moustache", transform, SharedMoustacheMesh(), materials.hair);
    face->moustache = moustache;
    face->moustacheMesh = moustache->GetComponent<engine::MeshFilter>();
    auto* beard = Drawn("Beard", transform, SharedBeardMesh(), materials.hair);
    face->beard = beard;
    face->beardMesh = beard->GetComponent<engine::MeshFilter>();

    // The gums run 9 degrees past the arch at each end, so a half angle of 36.9 gives 45.9.
    const float gumHalfAngle = archHalfAngleDegrees + 9.0f;
    face->gums = {
        Drawn("GumsUp", transform, BuildGumMesh(archRadius, gumHalfAngle, true), materials.gums),
        Drawn("GumsDown", transform, BuildGumMesh(archRadius, gumHalfAngle, false), materials.gums)};
    face->innerMouth = {
        Drawn("InnerMouth", transform, BuildMouthCavityMesh(archRadius), materials.innerMouth),
        Drawn("Tongue", transform, BuildTongueMesh(archRadius), materials.tongue)};

    // The confetti starts 1.5 ahead of the front teeth and 1.0 beyond the opening's edge: with
    // radius 7.5, at z = 9 and y = 4.1 or -4.1. The female shape has the same mouth height, so the
    // places suit both faces.
    const float front = archRadius + 1.5f;
    face->completeUpFx = Confetti("CompleteUpFx", transform, {0, male.mouthHalfHeight + 1.0f, front},
                                  engine::Color(1.0f, 0.82f, 0.2f, 1.0f));
    face->completeDownFx = Confetti("CompleteDownFx", transform, {0, -male.mouthHalfHeight - 1.0f, front},
                                    engine::Color(0.35f, 0.8f, 1.0f, 1.0f));
    return face;
}

}  // namespace Molaris::Content
