/*
 * Measures how much work a layout pass does, not just where elements end up. The tests change a
 * few inputs, run a pass and compare the number of elements laid out with those that depended on
 * the change. World rectangles are checked beside the counts, since skipping an element is right
 * just when its rectangle still comes out correct. A count covers one pass, so earlier changes
 * must be settled by a pass before the next ones are measured.
 */
#include <gtest/gtest.h>

#include "engine/input/Screen.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/UiModule.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "tests/engine/ui/UiFixture.h"

namespace engine::testing {
namespace {

// canvas (800 x 600) > panel (stretched, inset 100 on each side) > badge (fixed 40 x 40, centred) > dot
// (stretched over the badge); and a sibling of the panel.
class IncrementalLayout : public UiTest {
protected:
    // Box anchors to the parent's lower-left corner and stores corner plus half the size as the
    // position. Re-anchored elements therefore need their position reset: the badge would
    // otherwise sit (20, 20) off the panel's centre.
    IncrementalLayout() {
        panel = Box("panel", {0, 0}, {0, 0});
        panel->SetAnchorMin({0, 0});
        panel->SetAnchorMax({1, 1});
        panel->SetSizeDelta({-200, -200});
        panel->SetAnchoredPosition({0, 0});
        badge = Box("badge", {0, 0}, {40, 40}, panel->GetTransform());
        badge->SetAnchorMin({0.5f, 0.5f});
        badge->SetAnchorMax({0.5f, 0.5f});
        badge->SetAnchoredPosition({0, 0});
        dot = Box("dot", {0, 0}, {0, 0}, badge->GetTransform());
        dot->SetAnchorMin({0, 0});
        dot->SetAnchorMax({1, 1});
        dot->SetAnchoredPosition({0, 0});
        other = Box("other", {10, 10}, {20, 20});
    }
    // Runs one layout pass and returns how many elements it laid out. Read the count straight
    // after the update, as it describes the latest pass.
    int Pass() {
        UiModule::Get().UpdateLayout();
        return UiModule::Get().LastLayoutCount();
    }

    RectTransform* panel = nullptr;
    RectTransform* badge = nullptr;
    RectTransform* dot = nullptr;
    RectTransform* other = nullptr;
};

TEST_F(IncrementalLayout, LaysOutOnlyElementsWhoseInputsParentOrScreenChanged) {
    EXPECT_EQ(Pass(), 5) << "the canvas and its four elements, the first time";
    EXPECT_EQ(Pass(), 0) << "nothing changed";

    dot->SetAnchorMax({0.5f, 1});
    EXPECT_EQ(Pass(), 1);
    EXPECT_THAT(dot->GetWorldRect(), RectNear(Rect(380, 280, 20, 40), 1e-3f));

    panel->SetSizeDelta({-300, -200});
    EXPECT_EQ(Pass(), 2) << "the panel and the badge it places; the badge keeps its size, so the dot stays";
    EXPECT_THAT(badge->GetWorldRect(), RectNear(Rect(380, 280, 40, 40), 1e-3f));

    panel->SetSizeDelta({-300, -200});
    other->SetAnchorMin({0, 0});
    EXPECT_EQ(Pass(), 0) << "storing equal values changes nothing";

    // The local origin is the canvas's centre, so the box's centre moves to (400, 300). Its anchor
    // is the lower-left corner, so what is kept is an offset of (400, 300) from there, which the
    // wider screen below leaves alone.
    other->GetTransform()->SetLocalPosition({0, 0, 0});
    EXPECT_EQ(Pass(), 0) << "a move through the Transform needs no layout";

    Screen::SetSize(1000, 600);
    EXPECT_EQ(Pass(), 4) << "canvas, panel, badge and the sibling anchored to the canvas's corner; the dot's "
                            "parent keeps its size";
    EXPECT_THAT(other->GetWorldRect(), RectNear(Rect(390, 290, 20, 20), 1e-3f))
        << "the earlier move is kept from the canvas's corner, not from its centre";
    EXPECT_THAT(panel->GetWorldRect(), RectNear(Rect(150, 100, 700, 400), 1e-3f));
    EXPECT_THAT(badge->GetWorldRect(), RectNear(Rect(480, 280, 40, 40), 1e-3f));
    EXPECT_EQ(Pass(), 0);

    // 1000 x 600 pixels at scale 2 make a canvas of 500 x 300 units. The panel gets 500 - 300 by
    // 300 - 200 units, starting at (150, 100); world rectangles are in pixels, so these numbers
    // double.
    canvas->GetGameObject()->AddComponent<CanvasScaler>()->SetScaleFactor(2);
    EXPECT_EQ(Pass(), 4) << "a new scale factor resizes the canvas";
    EXPECT_THAT(panel->GetWorldRect(), RectNear(Rect(300, 200, 400, 200), 1e-3f)) << "200 x 100 units";
}

TEST_F(IncrementalLayout, AnElementBackFromInactiveOrReparentedFollowsItsNewParentSize) {
    Pass();
    dot->GetGameObject()->SetActive(false);
    // The parent changes size and a pass runs while the dot is inactive. None of the dot's own
    // inputs differ when it returns, so it must be laid out because its parent's size is no longer
    // the one it last followed.
    badge->SetSizeDelta({60, 20});
    Pass();
    dot->GetGameObject()->SetActive(true);
    EXPECT_EQ(Pass(), 1);
    EXPECT_THAT(dot->GetWorldRect(), RectNear(Rect(370, 290, 60, 20), 1e-3f));

    dot->GetTransform()->SetParent(other->GetTransform(), false);
    dot->SetAnchoredPosition({0, 0});
    EXPECT_EQ(Pass(), 1);
    EXPECT_THAT(dot->GetWorldRect(), RectNear(other->GetWorldRect(), 1e-3f));
}

TEST_F(IncrementalLayout, TheDrawListShowsElementsWhereTheyAreNow) {
    for (RectTransform* r : {panel, badge, dot, other}) r->GetGameObject()->AddComponent<Image>();
    std::vector<UiDrawItem> items;
    UiModule::Get().BuildDrawList(items);
    badge->GetTransform()->SetLocalPosition({-50, 0, 0});  // moved by code after the last pass
    // No explicit pass follows these two changes, so BuildDrawList has to bring the layout up to
    // date itself. It also replaces the old contents of the vector: four items after two calls,
    // not eight.
    panel->SetSizeDelta({-200, -300});
    UiModule::Get().BuildDrawList(items);
    ASSERT_EQ(items.size(), 4u);
    for (const UiDrawItem& item : items) {
        EXPECT_THAT(item.screenRect, RectNear(item.rectTransform->GetWorldRect(), 1e-3f))
            << item.object->Name();
    }
    // Parents come before their children, so index 1 is the badge. The panel's centre stays at
    // (400, 300) when its height shrinks, which gives 400 - 50 - 20 = 330 for the left edge.
    EXPECT_THAT(items[1].screenRect, RectNear(Rect(330, 280, 40, 40), 1e-3f));
}

TEST_F(IncrementalLayout, AGroupLaysOutOnlyTheChildWhoseSizeChangedAndMovesTheOthers) {
    // The panel stacks three rows (each with a stretched fill) inside the canvas's own pass.
    auto* group = panel->GetGameObject()->AddComponent<VerticalLayoutGroup>();
    // Heights now come from preferred heights. The badge is the group's first child and has no
    // LayoutElement, so it collapses to zero height and the rows start at the panel's top edge, y
    // 500.
    group->SetChildControlHeight(true);
    std::vector<LayoutElement*> rows;
    std::vector<RectTransform*> rowRects, fills;
    for (const char* name : {"row0", "row1", "row2"}) {
        RectTransform* row = Box(name, {0, 0}, {10, 10}, panel->GetTransform());
        rows.push_back(row->GetGameObject()->AddComponent<LayoutElement>());
        rows.back()->SetPreferredHeight(50);
        RectTransform* fill = Box("fill", {0, 0}, {0, 0}, row->GetTransform());
        fill->SetAnchorMin({0, 0});
        fill->SetAnchorMax({1, 1});
        rowRects.push_back(row);
        fills.push_back(fill);
    }
    Pass();
    EXPECT_EQ(Pass(), 0) << "a group whose rows did not change lays nothing out";
    EXPECT_THAT(rowRects[2]->GetWorldRect(), RectNear(Rect(100, 350, 600, 50), 1e-3f));

    rows[1]->SetPreferredHeight(80);
    EXPECT_EQ(Pass(), 2) << "the grown row and its fill; the row below only moves";
    EXPECT_THAT(rowRects[2]->GetWorldRect(), RectNear(Rect(100, 320, 600, 50), 1e-3f));
    EXPECT_THAT(fills[1]->GetWorldRect(), RectNear(Rect(100, 370, 600, 80), 1e-3f));
    EXPECT_THAT(fills[2]->GetWorldRect(), RectNear(Rect(100, 320, 600, 50), 1e-3f)) << "moved with its row";
    EXPECT_EQ(Pass(), 0);

    panel->SetSizeDelta({-300, -200});
    EXPECT_EQ(Pass(), 9) << "the panel, its badge and dot (the group's first row), each row and each fill";
    EXPECT_THAT(fills[0]->GetWorldRect(), RectNear(Rect(150, 450, 500, 50), 1e-3f));

    // Changes that touch no rectangle's inputs still reach the group.
    rowRects[2]->GetTransform()->SetAsFirstSibling();
    Pass();
    EXPECT_THAT(rowRects[2]->GetWorldRect(), RectNear(Rect(150, 450, 500, 50), 1e-3f)) << "moved to the top";
    EXPECT_THAT(rowRects[0]->GetWorldRect(), RectNear(Rect(150, 400, 500, 50), 1e-3f));
    rowRects[2]->GetGameObject()->SetActive(false);
    Pass();
    EXPECT_THAT(rowRects[0]->GetWorldRect(), RectNear(Rect(150, 450, 500, 50), 1e-3f)) << "closes the gap";
    rows[0]->SetEnabled(false);
    Pass();
    EXPECT_FLOAT_EQ(rowRects[0]->GetWorldRect().height, 0) << "no preferred height without its element";
    // The inactive row takes neither height nor spacing. Down from 500 come the badge (0), a gap
    // of 10, row0 (0) and another gap of 10, so row1 spans 480 to 400.
    group->SetSpacing(10);
    Pass();
    EXPECT_THAT(rowRects[1]->GetWorldRect(), RectNear(Rect(150, 400, 500, 80), 1e-3f))
        << "below the badge, an empty row and two spacings";
}

TEST_F(IncrementalLayout, ANewScreenThatKeepsTheCanvasSizeStillPlacesTheCanvas) {
    auto* scaler = canvas->GetGameObject()->AddComponent<CanvasScaler>();
    Pass();
    EXPECT_EQ(Pass(), 0);
    // Pixels and scale double together, so 1600 / 2 by 1200 / 2 is still 800 x 600 units and no
    // element needs a new size. The canvas must still take its new scale and place, or the panel
    // would stay at its old pixels.
    Screen::SetSize(1600, 1200);
    scaler->SetScaleFactor(2);
    EXPECT_EQ(Pass(), 0) << "the canvas is 800 x 600 units as before";
    EXPECT_THAT(panel->GetWorldRect(), RectNear(Rect(200, 200, 1200, 800), 1e-3f));
}

}  // namespace
}  // namespace engine::testing
