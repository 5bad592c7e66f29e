/*
 * Checks the arithmetic that turns anchors, pivot, size delta and anchored position into a
 * rectangle, and the way back from a moved Transform to an anchored position. Most checks read a
 * rectangle straight after a setter or a screen resize with no frame in between, so the getters
 * have to give current values. Later tests add parents, scale, rotation, the canvas scaler and
 * copying on top of the same rules.
 */
#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "engine/input/Screen.h"
#include "engine/ui/CanvasScaler.h"
#include "tests/engine/ui/UiFixture.h"

namespace engine::testing {
namespace {

class RectLayout : public UiTest {};

// One row of the anchor table. The size is the anchor span times the parent's size plus sizeDelta.
// The pivot sits at its own fraction of the anchor span, moved by anchoredPosition. For "stretched
// with offsets" that is 760 x 540 with the pivot at (200, 450), so the lower-left corner is 200 -
// 0.25 * 760 = 10 and 450 - 0.75 * 540 = 45.
struct AnchorCase {
    const char* name;
    Vector2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
    Rect expected;  // in screen pixels on the 800 x 600 canvas
};

TEST_F(RectLayout, RectangleFollowsAnchorsPivotSizeAndPosition) {
    const AnchorCase cases[] = {
        {"centred fixed size",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {100, 50},
         {10, 20},
         {360, 295, 100, 50}},
        {"top right corner", {1, 1}, {1, 1}, {1, 1}, {200, 100}, {-5, -5}, {595, 495, 200, 100}},
        {"bottom strip", {0, 0}, {1, 0}, {0.5f, 0}, {-20, 80}, {0, 10}, {10, 10, 780, 80}},
        {"right half, pivot low left", {0.5f, 0}, {1, 1}, {0, 0}, {-10, -10}, {0, 0}, {400, 0, 390, 590}},
        {"stretched with offsets", {0, 0}, {1, 1}, {0.25f, 0.75f}, {-40, -60}, {0, 0}, {10, 45, 760, 540}},
    };
    for (const AnchorCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto* rect = CreateUiObject(c.name, Root())->GetComponent<RectTransform>();
        rect->SetAnchorMin(c.anchorMin);
        rect->SetAnchorMax(c.anchorMax);
        rect->SetPivot(c.pivot);
        rect->SetSizeDelta(c.sizeDelta);
        rect->SetAnchoredPosition(c.anchoredPosition);
        EXPECT_THAT(rect->GetWorldRect(), RectNear(c.expected, 1e-3f));
        // Canvas units equal screen pixels here because the canvas has no scaler, so both
        // rectangles must agree.
        EXPECT_THAT(rect->GetCanvasRect(), RectNear(c.expected, 1e-3f));
        EXPECT_NEAR(rect->GetRect().width, c.expected.width, 1e-3f);
        // The local rectangle is relative to the pivot.
        EXPECT_NEAR(rect->GetRect().x, -c.pivot.x * c.expected.width, 1e-3f);
        // The pivot is where the Transform sits.
        const Vector3 p = rect->GetTransform()->Position();
        EXPECT_NEAR(p.x, c.expected.x + c.pivot.x * c.expected.width, 1e-3f);
        EXPECT_NEAR(p.y, c.expected.y + c.pivot.y * c.expected.height, 1e-3f);
    }
}

TEST_F(RectLayout, OffsetsAreTheCornersRelativeToTheAnchors) {
    auto* rect = CreateUiObject("panel", Root())->GetComponent<RectTransform>();
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({1, 1});
    rect->SetPivot({0.3f, 0.6f});
    // Each setter must move one corner and leave the other, which means changing size and anchored
    // position together. With both set, the size delta is max minus min, (-40, -60), and the
    // off-centre pivot makes the anchored position 10 - 0.3 * 40 = -2 and 20 - 0.6 * 60 = -16.
    rect->SetOffsetMin({10, 20});
    rect->SetOffsetMax({-30, -40});
    EXPECT_THAT(rect->GetWorldRect(), RectNear(Rect(10, 20, 760, 540), 1e-3f));
    EXPECT_EQ(rect->OffsetMin(), Vector2(10, 20));
    EXPECT_EQ(rect->OffsetMax(), Vector2(-30, -40));
    EXPECT_EQ(rect->SizeDelta(), Vector2(-40, -60));

    // Filling the parent: anchors 0..1, both offsets zero.
    rect->SetOffsetMin({0, 0});
    rect->SetOffsetMax({0, 0});
    EXPECT_THAT(rect->GetWorldRect(), RectNear(Rect(0, 0, 800, 600), 1e-3f));
}

TEST_F(RectLayout, ChildrenFollowTheirParentsRectangleAndTheScreen) {
    auto* panel = CreateUiObject("panel", Root())->GetComponent<RectTransform>();
    panel->SetAnchorMin({0, 0});
    panel->SetAnchorMax({0.5f, 1});
    panel->SetSizeDelta({0, 0});
    auto* bar = CreateUiObject("bar", panel->GetTransform())->GetComponent<RectTransform>();
    bar->SetAnchorMin({0, 1});
    bar->SetAnchorMax({1, 1});
    bar->SetPivot({0.5f, 1});
    bar->SetSizeDelta({-20, 50});
    bar->SetAnchoredPosition({0, -10});
    // The bar hangs from the panel's top edge: 600 - 10 - 50 = 540, and its width is 400 - 20.
    // After the resize to a height of 400 the same sum gives 340.
    EXPECT_THAT(bar->GetWorldRect(), RectNear(Rect(10, 540, 380, 50), 1e-3f));

    panel->SetAnchorMax({1, 1});  // the panel widens to the whole screen
    EXPECT_THAT(bar->GetWorldRect(), RectNear(Rect(10, 540, 780, 50), 1e-3f));

    Screen::SetSize(1000, 400);
    EXPECT_THAT(bar->GetWorldRect(), RectNear(Rect(10, 340, 980, 50), 1e-3f));
    EXPECT_EQ(bar->AnchoredPosition(), Vector2(0, -10)) << "a resize keeps the anchored position";
}

TEST_F(RectLayout, MovingTheTransformMovesTheRectangle) {
    RectTransform* button = Box("button", {10, 10}, {40, 20});
    // Dragging code puts the element under the pointer through its Transform, in screen pixels.
    button->GetTransform()->SetPosition({300, 200, 0});
    EXPECT_THAT(button->GetWorldRect(), RectNear(Rect(280, 190, 40, 20), 1e-3f));
    EXPECT_EQ(button->AnchoredPosition(), Vector2(300, 200)) << "anchored at the canvas's lower-left corner";
    // The adopted position survives later layout changes.
    button->SetSizeDelta({60, 20});
    EXPECT_THAT(button->GetWorldRect(), RectNear(Rect(270, 190, 60, 20), 1e-3f));
    // The canvas's lower-left corner stays at the screen origin, so an element anchored there does
    // not move when the screen grows.
    Screen::SetSize(1024, 768);
    EXPECT_THAT(button->GetWorldRect(), RectNear(Rect(270, 190, 60, 20), 1e-3f));
}

TEST_F(RectLayout, ReparentingKeepsTheElementWhereItWas) {
    RectTransform* a = Box("a", {100, 100}, {200, 200});
    RectTransform* b = Box("b", {400, 300}, {50, 50});
    // Passing true keeps the world position, so the anchored position has to be worked out again
    // against a's corner: the centre (425, 325) becomes (325, 225). Without that the box would
    // jump by (100, 100).
    b->GetTransform()->SetParent(a->GetTransform(), true);
    EXPECT_THAT(b->GetWorldRect(), RectNear(Rect(400, 300, 50, 50), 1e-3f));
    a->SetAnchoredPosition(a->AnchoredPosition() + Vector2(-100, 0));
    EXPECT_THAT(b->GetWorldRect(), RectNear(Rect(300, 300, 50, 50), 1e-3f)) << "it now moves with its parent";
}

TEST_F(RectLayout, ScaleAndRotationApplyToHitTestsAndCorners) {
    RectTransform* box = Box("box", {100, 100}, {100, 100});  // centre (150, 150)
    // Scaling works about the pivot, here the centre (150, 150), so the box grows by 50 on each
    // side.
    box->GetTransform()->SetLocalScale({2, 2, 1});
    EXPECT_THAT(box->GetWorldRect(), RectNear(Rect(50, 50, 200, 200), 1e-3f));
    EXPECT_TRUE(box->ContainsScreenPoint({60, 60}));
    EXPECT_FALSE(box->ContainsScreenPoint({40, 60}));

    box->GetTransform()->SetLocalScale({1, 1, 1});
    // Turned by 45 degrees, the box reaches 70.7 along the axes but only 50 along the diagonals.
    // The point (105, 105) is 63.6 away on a diagonal and so outside, while (150, 215) is 65
    // straight up and inside. The lower-left corner, index 0, turns to the lowest point.
    box->GetTransform()->SetLocalEulerAngles({0, 0, 45});
    EXPECT_FALSE(box->ContainsScreenPoint({105, 105})) << "the corner turned away";
    EXPECT_TRUE(box->ContainsScreenPoint({150, 215}));
    const auto corners = box->GetWorldCorners();
    EXPECT_NEAR(corners[0].y, 150.0f - 70.7107f, 1e-3f);
}

struct ScalerCase {
    Vector2 screen, reference;
    float match;
    float expectedScale;
};

// Match 0 uses the width ratio, 1 the height ratio, and values between blend the logarithms.
// Ratios 2 and 1 at 0.5 give the square root of 2, and ratios 0.5 and 2 cancel out to 1, where a
// plain average would give 1.25.
TEST_F(RectLayout, CanvasScalerMatchesWidthHeightOrABlend) {
    auto* scaler = canvas->GetGameObject()->AddComponent<CanvasScaler>();
    scaler->SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
    const ScalerCase cases[] = {
        {{800, 600}, {400, 300}, 0.0f, 2.0f},  {{1600, 600}, {800, 600}, 0.0f, 2.0f},
        {{1600, 600}, {800, 600}, 1.0f, 1.0f}, {{1600, 600}, {800, 600}, 0.5f, 1.41421356f},
        {{400, 1200}, {800, 600}, 0.5f, 1.0f},
    };
    for (const ScalerCase& c : cases) {
        Screen::SetSize(static_cast<int>(c.screen.x), static_cast<int>(c.screen.y));
        scaler->SetReferenceResolution(c.reference);
        scaler->SetMatchWidthOrHeight(c.match);
        EXPECT_NEAR(canvas->ScaleFactor(), c.expectedScale, 1e-5f);
    }

    // A design-size element scales to screen pixels: on 800 x 600 with a 400 x 300 design, twice as big.
    Screen::SetSize(800, 600);
    scaler->SetReferenceResolution({400, 300});
    scaler->SetMatchWidthOrHeight(0);
    EXPECT_EQ(canvas->CanvasSize(), Vector2(400, 300));
    RectTransform* box = Box("box", {10, 10}, {100, 50});
    EXPECT_THAT(box->GetWorldRect(), RectNear(Rect(20, 20, 200, 100), 1e-3f));
    EXPECT_THAT(box->GetCanvasRect(), RectNear(Rect(10, 10, 100, 50), 1e-3f));

    // Constant pixel size ignores the reference resolution and uses the factor alone, so the box's
    // (10, 10, 100, 50) units are halved.
    scaler->SetUiScaleMode(CanvasScaler::ScaleMode::ConstantPixelSize);
    scaler->SetScaleFactor(0.5f);
    EXPECT_THAT(box->GetWorldRect(), RectNear(Rect(5, 5, 50, 25), 1e-3f));
}

TEST_F(RectLayout, CopiesKeepTheirLayout) {
    RectTransform* box = Box("box", {100, 100}, {80, 40});
    // The position is set through the Transform, not the anchored position, so the copy must carry
    // over a place that was adopted from a move.
    box->GetTransform()->SetPosition({500, 300, 0});
    GameObject* copy = Instantiate(*box->GetGameObject(), Root());
    auto* copyRect = copy->GetComponent<RectTransform>();
    EXPECT_THAT(copyRect->GetWorldRect(), RectNear(Rect(460, 280, 80, 40), 1e-3f));
    copyRect->SetAnchoredPosition({50, 50});
    EXPECT_THAT(box->GetWorldRect(), RectNear(Rect(460, 280, 80, 40), 1e-3f)) << "the original stays";
}

}  // namespace
}  // namespace engine::testing
