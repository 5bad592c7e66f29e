// The patient's face: which material slots and tints a look changes, the face mesh by face type, beard and
// moustache meshes, and the completion effects.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/core/GameObject.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "screens/face/Face.h"

namespace Molaris {
namespace {

using engine::Color;
using engine::Material;
using engine::Mesh;
using Leveling::CharacterSettings;

// Builds a small head by hand, gives Face a set of character settings through Init, and reads back
// the materials, tints and meshes on the renderers. The scene's materials are grey while an unset
// colour in the settings is white, so a slot that was left alone can be told from one that was
// tinted. Slots are compared by pointer, which shows whether a material was replaced or merely
// recoloured. The remaining tests replay the completion effects and check the slot bounds of the
// two Character helpers.
std::shared_ptr<Material> MakeMaterial(const char* name, Color color = Color::White()) {
    auto material = std::make_shared<Material>();
    material->SetName(name);
    material->SetMainColor(color);
    return material;
}

// Every slot gets a material object of its own, so a change to one slot cannot show up in another
// through sharing.
engine::MeshRenderer* MakeRenderer(const char* name, engine::Transform* parent, int slots) {
    auto* object = engine::GameObject::Create(name, parent);
    auto* renderer = object->AddComponent<engine::MeshRenderer>();
    std::vector<std::shared_ptr<Material>> list;
    for (int i = 0; i < slots; ++i) list.push_back(MakeMaterial("scene", Color(0.5f, 0.5f, 0.5f, 1.0f)));
    renderer->SetSharedMaterials(list);
    return renderer;
}

// Holds one head with all of Face's references filled in. The runner is a member, so it exists
// before SetUp creates any object and lives until the test is over.
class FaceTest : public ::testing::Test {
protected:
    // Also called directly by the colour test to get a new head, so it must assign every pointer
    // again and not rely on the earlier values.
    void SetUp() override {
        auto* head = engine::GameObject::Create("Head");
        face = head->AddComponent<Face>();
        auto* root = head->GetTransform();
        // Three slots: 0 and 2 take the skin, 1 takes the lips.
        face->face = MakeRenderer("Face", root, 3);
        auto* beardRenderer = MakeRenderer("Beard", root, 1);
        face->beard = beardRenderer;
        // Starts with a mesh, so that a look without a beard can be seen to remove it.
        face->beardMesh = beardRenderer->GetGameObject()->AddComponent<engine::MeshFilter>(sceneBeard);
        auto* moustacheRenderer = MakeRenderer("Moustache", root, 1);
        face->moustache = moustacheRenderer;
        face->moustacheMesh =
            moustacheRenderer->GetGameObject()->AddComponent<engine::MeshFilter>(sceneBeard);
        face->faceMesh =
            engine::GameObject::Create("FaceMesh", root)->AddComponent<engine::SkinnedMeshRenderer>();
        face->faceMesh->SetSharedMesh(sceneFace);
        // The order matters: the male mesh comes first and the female second, and the face type
        // picks between them.
        face->faces = {male, female};
        face->gums = {MakeRenderer("GumsUp", root, 1), MakeRenderer("GumsDown", root, 1)};
        face->innerMouth = {MakeRenderer("Inner", root, 1)};
        // Loops over the addresses of the two fields, so that each new particle system is stored
        // in the fixture as well as used here.
        for (auto** fx : {&up, &down}) {
            auto* object = engine::GameObject::Create("Fx", root);
            *fx = object->AddComponent<engine::ParticleSystem>();
            (*fx)->playOnAwake = false;
            // The effects start hidden and without play on awake, so if one is seen playing,
            // PlayComplete started it.
            object->SetActive(false);
        }
        face->completeUpFx = up;
        face->completeDownFx = down;
    }

    // The own material of every slot of a renderer, so a test can see which ones a dressing replaced.
    static std::vector<std::shared_ptr<Material>> Slots(engine::Renderer* renderer) {
        return renderer->Materials();
    }

    engine::HeadlessRunner runner;
    std::shared_ptr<Mesh> sceneFace = std::make_shared<Mesh>();
    std::shared_ptr<Mesh> sceneBeard = std::make_shared<Mesh>();
    std::shared_ptr<Mesh> male = std::make_shared<Mesh>();
    std::shared_ptr<Mesh> female = std::make_shared<Mesh>();
    Face* face = nullptr;
    engine::ParticleSystem* up = nullptr;
    engine::ParticleSystem* down = nullptr;
};

// A settings object with only the skin material filled in must leave the lips slot and the beard
// with the very same material objects.
TEST_F(FaceTest, SkinAloneChangesSkinAndNoseSlotsOnly) {
    // Taken before Init, because the check compares these pointers with the ones found afterwards.
    const auto before = Slots(face->face);
    const auto beardBefore = Slots(face->beard);
    CharacterSettings settings;
    settings.materials.skin = MakeMaterial("skin");
    settings.features.faceType = CharacterSettings::FaceType::Male;
    face->Init(settings);

    const auto after = Slots(face->face);
    ASSERT_EQ(after.size(), 3u);
    EXPECT_EQ(after[0], settings.materials.skin);
    EXPECT_EQ(after[1], before[1]);
    EXPECT_EQ(after[2], settings.materials.skin);
    EXPECT_EQ(Slots(face->beard), beardBefore);
    // All colours white: no tint touched, the lips keep the scene's grey.
    EXPECT_EQ(after[1]->GetMainColor(), Color(0.5f, 0.5f, 0.5f, 1.0f));
    // White in the settings means no tint, so the material passed in is not recoloured either.
    EXPECT_EQ(settings.materials.skin->GetMainColor(), Color::White());
}

// Each part gets a different material, so a mix-up between two slots would fail a pointer
// comparison.
TEST_F(FaceTest, FullLookGoesToItsSlots) {
    CharacterSettings settings;
    settings.materials.skin = MakeMaterial("skin");
    settings.materials.lips = MakeMaterial("lips");
    settings.materials.hair = MakeMaterial("hair");
    settings.materials.moustache = MakeMaterial("moustache");  // not used: the moustache takes the hair
    settings.materials.gums = MakeMaterial("gums");
    settings.materials.innerMouth = MakeMaterial("inner");
    settings.features.faceType = CharacterSettings::FaceType::Female;
    face->Init(settings);

    EXPECT_EQ(Slots(face->face)[1], settings.materials.lips);
    EXPECT_EQ(Slots(face->beard)[0], settings.materials.hair);
    EXPECT_EQ(Slots(face->moustache)[0], settings.materials.hair);
    for (auto& gum : face->gums) EXPECT_EQ(Slots(gum)[0], settings.materials.gums);
    EXPECT_EQ(Slots(face->innerMouth[0])[0], settings.materials.innerMouth);
    // Female selects the second entry of the faces list.
    EXPECT_EQ(face->faceMesh->SharedMesh(), female);
}

// No materials are given here, so the tint falls on the scene's grey ones, and a skipped colour
// leaves that grey in place.
TEST_F(FaceTest, ColoursAreAppliedUnlessWhite) {
    struct Case {
        Color color;
        bool applied;
    };
    // Squared distance from white: 1e-8 is applied, about 1e-12 is not.
    const Case cases[] = {{Color(1, 1, 1, 1), false},
                          {Color(1, 1, 1, 0.9999f), true},
                          {Color(1, 1, 1, 0.999999f), false},
                          {Color(0.2f, 0.4f, 0.6f, 1), true}};
    for (const Case& c : cases) {
        SetUp();  // a fresh head per case (the runner stays)
        CharacterSettings settings;
        settings.colors.skin = c.color;
        settings.colors.hair = c.color;
        settings.colors.lips = c.color;
        settings.colors.gums = c.color;
        settings.colors.innerMouth = c.color;
        face->Init(settings);
        // All five parts use the same colour, so one expected value serves every slot checked
        // below.
        const Color expected = c.applied ? c.color : Color(0.5f, 0.5f, 0.5f, 1.0f);
        for (int slot = 0; slot < 3; ++slot) {
            EXPECT_EQ(Slots(face->face)[static_cast<std::size_t>(slot)]->GetMainColor(), expected) << slot;
        }
        EXPECT_EQ(Slots(face->beard)[0]->GetMainColor(), expected);
        EXPECT_EQ(Slots(face->moustache)[0]->GetMainColor(), expected);
        EXPECT_EQ(Slots(face->gums[1])[0]->GetMainColor(), expected);
        EXPECT_EQ(Slots(face->innerMouth[0])[0]->GetMainColor(), expected);
    }
}

// A tint must stay on this one renderer, since other objects may use the same shared material.
TEST_F(FaceTest, TintChangesTheRenderersOwnCopyNotTheSharedMaterial) {
    // Fetched before Init, so it still points at the scene's original material after the renderer
    // has moved to its own copy.
    const auto shared = face->face->SharedMaterials()[0];
    CharacterSettings settings;
    settings.colors.skin = Color(1, 0, 0, 1);
    face->Init(settings);
    EXPECT_EQ(Slots(face->face)[0]->GetMainColor(), Color(1, 0, 0, 1));
    EXPECT_EQ(shared->GetMainColor(), Color(0.5f, 0.5f, 0.5f, 1.0f));
}

// The beard mesh is left unset, and the null is written through to the filter, clearing the
// scene's mesh. The moustache gets the new mesh in the same call.
TEST_F(FaceTest, BeardAndMoustacheMeshesFollowTheLookAndNoneRemovesThem) {
    CharacterSettings settings;
    auto moustache = std::make_shared<Mesh>();
    settings.features.moustacheMesh = moustache;
    settings.features.faceType = CharacterSettings::FaceType::Male;
    face->Init(settings);
    EXPECT_EQ(face->beardMesh->SharedMesh(), nullptr);
    EXPECT_EQ(face->moustacheMesh->SharedMesh(), moustache);
    EXPECT_EQ(face->faceMesh->SharedMesh(), male);
}

// Default settings carry no face type, and the mesh already on the renderer stays, unlike the
// beard, where an unset mesh clears it.
TEST_F(FaceTest, FaceTypeNoneKeepsTheScenesFaceMesh) {
    CharacterSettings settings;
    face->Init(settings);
    EXPECT_EQ(face->faceMesh->SharedMesh(), sceneFace);
}

TEST_F(FaceTest, PlayCompleteShowsAndPlaysBothEffectsEachTime) {
    face->PlayComplete();
    for (auto* fx : {up, down}) {
        EXPECT_TRUE(fx->GetGameObject()->ActiveSelf());
        EXPECT_TRUE(fx->IsPlaying());
    }
    // Puts the effects back to stopped and hidden, as SetUp left them, so the second call has to
    // do the whole job again.
    for (auto* fx : {up, down}) {
        fx->Stop(true, engine::ParticleSystemStopBehavior::StopEmittingAndClear);
        fx->GetGameObject()->SetActive(false);
    }
    face->PlayComplete();
    for (auto* fx : {up, down}) EXPECT_TRUE(fx->IsPlaying());
}

// The beard has a single slot, so 0 is the only valid index; 1 is the first one past the end and 3
// is well beyond it.
TEST_F(FaceTest, SlotBeyondTheListIsAnError) {
    EXPECT_THROW(Character::ApplyMaterial(face->beard, MakeMaterial("x"), 1),
                 engine::ArgumentOutOfRangeException);
    EXPECT_THROW(Character::ApplyColor(face->beard, Color(1, 0, 0, 1), 3),
                 engine::ArgumentOutOfRangeException);
}

}  // namespace
}  // namespace Molaris
