/*
 * Checks how canvas groups combine along the parent chain: alphas multiply, while interaction and
 * raycast blocking need every counted group to agree. A group that ignores its parents ends the
 * walk at itself, and a disabled group is skipped. No test steps a frame, so changes must show in
 * the combined values at once.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {
namespace {

class CanvasGroupTest : public ::testing::Test {
protected:
    HeadlessRunner runner;
};

TEST_F(CanvasGroupTest, NestedGroupsMultiplyUntilOneIgnoresItsParents) {
    auto* root = GameObject::Create("hud");
    auto* outer = root->AddComponent<CanvasGroup>();
    auto* panel = GameObject::Create("panel", root->GetTransform());
    auto* inner = panel->AddComponent<CanvasGroup>();
    auto* icon = GameObject::Create("icon", panel->GetTransform());
    outer->SetAlpha(0.5f);
    inner->SetAlpha(0.5f);

    EXPECT_FLOAT_EQ(CanvasGroup::CombinedAlpha(icon), 0.25f);
    // 0.5 of the outer group times 0.5 of its own.
    EXPECT_FLOAT_EQ(inner->EffectiveAlpha(), 0.25f);
    inner->SetIgnoreParentGroups(true);
    EXPECT_FLOAT_EQ(CanvasGroup::CombinedAlpha(icon), 0.5f);
    inner->SetIgnoreParentGroups(false);
    outer->SetEnabled(false);  // a disabled group does not count
    // Only the inner 0.5 is left in the product; without any group the result is the neutral 1.
    EXPECT_FLOAT_EQ(CanvasGroup::CombinedAlpha(icon), 0.5f);
    EXPECT_FLOAT_EQ(CanvasGroup::CombinedAlpha(GameObject::Create("loose")), 1.0f);

    // Alpha is clamped when set, so 3 is stored as 1.
    inner->SetAlpha(3.0f);
    EXPECT_EQ(inner->Alpha(), 1.0f);
}

TEST_F(CanvasGroupTest, InteractionAndRaycastsNeedEveryGroup) {
    auto* root = GameObject::Create("menu");
    auto* outer = root->AddComponent<CanvasGroup>();
    auto* button = GameObject::Create("button", root->GetTransform());
    auto* inner = button->AddComponent<CanvasGroup>();
    EXPECT_TRUE(CanvasGroup::CombinedInteractable(button));
    outer->SetInteractable(false);
    EXPECT_FALSE(CanvasGroup::CombinedInteractable(button));
    inner->SetIgnoreParentGroups(true);
    EXPECT_TRUE(CanvasGroup::CombinedInteractable(button));
    // The outer group now refuses raycasts as well, but that stays hidden until the inner group
    // stops ignoring its parents.
    outer->SetBlocksRaycasts(false);
    EXPECT_TRUE(CanvasGroup::CombinedBlocksRaycasts(button));
    inner->SetIgnoreParentGroups(false);
    EXPECT_FALSE(CanvasGroup::CombinedBlocksRaycasts(button));
}

}  // namespace
}  // namespace engine
