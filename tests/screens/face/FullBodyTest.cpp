// The patient figure's look as the menu reads it, and the chair's confetti.

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "screens/face/Chair.h"
#include "screens/face/FullBody.h"

namespace Molaris {
namespace {

using engine::Material;

// Checks which materials a FullBody reports for skin, hair and lips, given a renderer and a slot
// index for each, and that a Chair switches its confetti objects together. This helper names each
// material after its renderer and slot, such as Body2, so a test can tell from the name which slot
// was read. The look tests change the public fields after SetUp and read the result straight away.
engine::MeshRenderer* Renderer(const char* name, engine::Transform* parent, int slots) {
    auto* renderer = engine::GameObject::Create(name, parent)->AddComponent<engine::MeshRenderer>();
    std::vector<std::shared_ptr<Material>> list;
    for (int i = 0; i < slots; ++i) {
        list.push_back(std::make_shared<Material>());
        list.back()->SetName(std::string(name) + std::to_string(i));
    }
    renderer->SetSharedMaterials(list);
    return renderer;
}

class FullBodyTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto* root = engine::GameObject::Create("Patient");
        body = root->AddComponent<Leveling::FullBody>();
        body->skin = Renderer("Body", root->GetTransform(), 3);
        body->hair = Renderer("Hair", root->GetTransform(), 2);
        // Skin and lips share one renderer and differ only by slot, 2 against 0, so using the
        // wrong index would return the wrong material.
        body->lips = body->skin;
        body->skinIndex = 2;
        body->hairIndex = 1;
        body->lipIndex = 0;
    }

    engine::HeadlessRunner runner;
    Leveling::FullBody* body = nullptr;
};

TEST_F(FullBodyTest, MaterialsComeFromTheRenderersOwnSlots) {
    const auto skin = body->Skin();
    ASSERT_NE(skin, nullptr);
    EXPECT_EQ(skin, body->skin->Materials()[2]);
    EXPECT_EQ(skin->Name(), "Body2 (Instance)");  // the renderer's own copy, not the shared material
    EXPECT_EQ(body->Hair(), body->hair->Materials()[1]);
    EXPECT_EQ(body->Lips(), body->skin->Materials()[0]);
}

// Slot 7 does not exist on the three-slot renderer, so the override must be returned without
// depending on the index.
TEST_F(FullBodyTest, LipsOverrideWinsWhateverTheSlot) {
    body->lipsMaterialOverride = std::make_shared<Material>();
    body->lipIndex = 7;
    EXPECT_EQ(body->Lips(), body->lipsMaterialOverride);
}

// Index 3 is one past the last of three slots. Both this and a null renderer give a null material,
// where Face's helpers throw for a bad slot.
TEST_F(FullBodyTest, MissingSlotOrRendererReadsAsNone) {
    body->skinIndex = 3;
    body->hair = nullptr;
    EXPECT_EQ(body->Skin(), nullptr);
    EXPECT_EQ(body->Hair(), nullptr);
}

TEST_F(FullBodyTest, ChairShowsAndHidesEveryConfetti) {
    auto* chairObject = engine::GameObject::Create("Chair");
    auto* chair = chairObject->AddComponent<Chair>();
    chair->patientContainer = engine::GameObject::Create("Seat", chairObject->GetTransform())->GetTransform();
    // Two objects, so that switching only the first would be noticed.
    for (int i = 0; i < 2; ++i)
        chair->confettis.emplace_back(engine::GameObject::Create("Confetti", chairObject->GetTransform()));
    chair->SetConfettiVisible(false);
    for (const auto& c : chair->confettis) EXPECT_FALSE(c->ActiveSelf());
    chair->SetConfettiVisible(true);
    for (const auto& c : chair->confettis) EXPECT_TRUE(c->ActiveSelf());
    EXPECT_EQ(chair->PatientContainer()->Name(), "Seat");
}

}  // namespace
}  // namespace Molaris
