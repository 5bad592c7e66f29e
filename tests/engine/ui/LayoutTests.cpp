/*
 * Checks where a vertical group puts its children, by hand-computed rectangles. Children are
 * stacked downwards from the panel's top edge while y grows upwards, so each expected y is the top
 * edge minus padding, earlier heights and gaps, and the child's own height. Some tests run frames,
 * others call SetLayout directly to see one layout at a time. The last test leaves groups aside
 * and checks how size changes are reported to components.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "engine/input/Screen.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/UiModule.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "tests/engine/ui/UiFixture.h"

namespace engine::testing {
namespace {

class VerticalLayout : public UiTest {
protected:
    VerticalLayout() {
        panel = Box("panel", {100, 100}, {200, 300});  // top edge at y 400
        group = panel->GetGameObject()->AddComponent<VerticalLayoutGroup>();
        // The padding takes 10 from the left and right and 5 from the top and bottom, which leaves
        // an inner area of 180 x 290 whose top is at y 395.
        group->SetPadding({10, 10, 5, 5});
        group->SetSpacing(4);
    }
    RectTransform* Child(const char* name, float height) {
        return Box(name, {0, 0}, {50, height}, panel->GetTransform());
    }
    Rect At(const RectTransform* r) const { return r->GetWorldRect(); }

    RectTransform* panel = nullptr;
    VerticalLayoutGroup* group = nullptr;
};

TEST_F(VerticalLayout, StacksActiveChildrenInSiblingOrder) {
    RectTransform* a = Child("a", 20);
    RectTransform* skipped = Child("skipped", 99);
    skipped->GetGameObject()->SetActive(false);
    RectTransform* b = Child("b", 30);
    RectTransform* free = Child("free", 10);
    free->GetGameObject()->AddComponent<LayoutElement>()->SetIgnoreLayout(true);
    RectTransform* c = Child("c", 40);

    runner.Step();
    EXPECT_THAT(At(a), RectNear(Rect(110, 375, 180, 20), 1e-3f)) << "full inner width, below the top padding";
    // a ends at 375; a gap of 4 and b's height of 30 give 341. The inactive child between them
    // adds neither height nor a gap.
    EXPECT_THAT(At(b), RectNear(Rect(110, 341, 180, 30), 1e-3f));
    EXPECT_THAT(At(c), RectNear(Rect(110, 297, 180, 40), 1e-3f));
    EXPECT_THAT(At(free), RectNear(Rect(100, 100, 50, 10), 1e-3f)) << "left where it was";
    EXPECT_FLOAT_EQ(group->PreferredHeight(), 5 + 20 + 4 + 30 + 4 + 40 + 5);

    c->GetTransform()->SetAsFirstSibling();
    group->SetLayout();
    EXPECT_THAT(At(c), RectNear(Rect(110, 355, 180, 40), 1e-3f));
    EXPECT_THAT(At(a), RectNear(Rect(110, 331, 180, 20), 1e-3f));
}

TEST_F(VerticalLayout, SizesFromLayoutElementsAlignmentAndExpansion) {
    RectTransform* a = Child("a", 20);
    RectTransform* b = Child("b", 30);
    auto* element = b->GetGameObject()->AddComponent<LayoutElement>();
    element->SetPreferredHeight(50);
    element->SetPreferredWidth(100);

    // Own widths, preferred heights (none set: zero), centred in both directions.
    group->SetChildControlWidth(false);
    // A controlled height comes from the preferred height, not the current one, so a, which has no
    // LayoutElement, drops from 20 to 0. Widths stay at 50 and are centred: 110 + (180 - 50) / 2 =
    // 175.
    group->SetChildControlHeight(true);
    group->SetChildAlignment(TextAnchor::MiddleCenter);
    group->SetLayout();
    // Content 0 + 4 + 50 = 54 in an inner height of 290: 236 spare, half above.
    EXPECT_THAT(At(a), RectNear(Rect(175, 400 - 5 - 118, 50, 0), 1e-3f));
    EXPECT_THAT(At(b), RectNear(Rect(175, 400 - 5 - 118 - 4 - 50, 50, 50), 1e-3f));

    // Preferred widths within the inner width; the spare height shared between the cells.
    group->SetChildControlWidth(true);
    group->SetChildForceExpandWidth(false);
    // The spare 236 is split evenly and added to the preferred heights: 0 + 118 and 50 + 118 =
    // 168. With the gap of 4 this fills the inner height of 290 exactly. Without width expansion a
    // is 0 wide and b 100, both ending at the right edge, x 290.
    group->SetChildForceExpandHeight(true);
    group->SetChildAlignment(TextAnchor::UpperRight);
    for (int pass = 0; pass < 3; ++pass) {
        SCOPED_TRACE(pass);  // laying out again changes nothing
        group->SetLayout();
        EXPECT_THAT(At(a), RectNear(Rect(290, 400 - 5 - 118, 0, 118), 1e-3f));
        EXPECT_THAT(At(b), RectNear(Rect(190, 400 - 5 - 118 - 4 - 168, 100, 168), 1e-3f));
    }
}

TEST_F(VerticalLayout, NestedGroupsReportTheirContentHeight) {
    group->SetChildControlHeight(true);
    RectTransform* inner = Child("inner", 5);
    auto* innerGroup = inner->GetGameObject()->AddComponent<VerticalLayoutGroup>();
    innerGroup->SetSpacing(2);
    Box("x", {0, 0}, {10, 15}, inner->GetTransform());
    RectTransform* y = Box("y", {0, 0}, {10, 25}, inner->GetTransform());
    RectTransform* after = Child("after", 99);
    after->GetGameObject()->AddComponent<LayoutElement>()->SetPreferredHeight(10);

    runner.Step();
    // The outer group asks the inner one for its height, 15 + 2 + 25 = 42, and the box's own 5 is
    // overridden. The inner group leaves heights uncontrolled, so x and y keep theirs.
    EXPECT_FLOAT_EQ(inner->GetRect().height, 42);
    EXPECT_THAT(At(y), RectNear(Rect(110, 400 - 5 - 42, 180, 25), 1e-3f));
    EXPECT_THAT(At(after), RectNear(Rect(110, 400 - 5 - 42 - 4 - 10, 180, 10), 1e-3f));
}

// Records the rectangle's size at each callback, so that a test can check both the values and how
// often they were reported.
class SizeWatcher : public Behaviour, public IRectTransformDimensionsHandler {
public:
    std::vector<Vector2> sizes;
    void OnRectTransformDimensionsChange() override {
        sizes.push_back(GetComponent<RectTransform>()->GetRect().Size());
    }
};

TEST_F(VerticalLayout, SizeChangesAreReportedOncePerChange) {
    auto* rect = CreateUiObject("stretched", Root())->GetComponent<RectTransform>();
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({1, 0.5f});
    rect->SetSizeDelta({0, 0});
    auto* watcher = rect->GetGameObject()->AddComponent<SizeWatcher>();

    // The first layout counts as a change and the two frames after it report nothing. Half the
    // screen height is 300, so widening the screen changes the width alone.
    runner.RunFrames(3);
    Screen::SetSize(1000, 600);
    runner.RunFrames(2);
    rect->SetAnchoredPosition({5, 5});  // a move is no size change
    runner.Step();
    EXPECT_THAT(watcher->sizes, ::testing::ElementsAre(Vector2(800, 300), Vector2(1000, 300)));
}

}  // namespace
}  // namespace engine::testing
