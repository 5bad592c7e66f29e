/*
 * Checks how the event system turns pointer positions and pressed states into enter, down, drag,
 * drop and click calls on UI elements, and in which order elements are hit and drawn. A logging
 * behaviour writes each call into one shared list, so the tests can compare the sequence across
 * several elements. Most tests feed pointers in directly; one runs frames with scripted input to
 * cover the path from the engine's input. The last test checks the draw list, which follows the
 * same canvas and sibling order as hit testing.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/UiModule.h"
#include "tests/engine/ui/UiFixture.h"

namespace engine::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Writes every pointer event it gets into a shared log as "<name>:<event>".
class PointerLog : public Behaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerClickHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IDropHandler {
public:
    // Writes nothing while null; Logged points it at the fixture's list.
    std::vector<std::string>* log = nullptr;
    // Turns off only the drag entries, whose number depends on how many steps a move takes.
    bool logMoves = true;
    Vector2 lastDrag;

    void OnPointerDown(PointerEventData&) override { Write("down"); }
    void OnPointerUp(PointerEventData&) override { Write("up"); }
    void OnPointerClick(PointerEventData&) override { Write("click"); }
    void OnPointerEnter(PointerEventData&) override { Write("enter"); }
    void OnPointerExit(PointerEventData&) override { Write("exit"); }
    void OnBeginDrag(PointerEventData&) override { Write("begin"); }
    // The position is stored even when moves are not logged, so a test can check where the drag
    // went without listing each step.
    void OnDrag(PointerEventData& e) override {
        lastDrag = e.position;
        if (logMoves) Write("drag");
    }
    void OnEndDrag(PointerEventData&) override { Write("end"); }
    void OnDrop(PointerEventData&) override { Write("drop"); }

private:
    void Write(const char* what) {
        if (log) log->push_back(Name() + ":" + what);
    }
};

class Pointers : public UiTest {
protected:
    // All loggers share one list, so the order of events between different elements can be checked
    // as well.
    PointerLog* Logged(RectTransform* rect) {
        auto* logger = rect->GetGameObject()->AddComponent<PointerLog>();
        logger->log = &log;
        return logger;
    }
    std::vector<std::string> log;
};

TEST_F(Pointers, ATapClicksAndAPressThatMovesFarBecomesADrag) {
    Logged(ImageBox("knob", {100, 100}, {100, 100}));

    Tap({150, 150});
    EXPECT_THAT(log, ElementsAre("knob:enter", "knob:down", "knob:up", "knob:click"));

    // A wobble under the threshold (10 pixels) is still a click.
    log.clear();
    // The move is 6 by 4 pixels, about 7.2 in length. There is no new enter because the pointer
    // never left the knob after the tap.
    Drag({150, 150}, {156, 154}, 3);
    EXPECT_THAT(log, ElementsAre("knob:down", "knob:up", "knob:click"));

    // Past the threshold: a drag, and no click at the release, even over the same element.
    log.clear();
    // The release at y 180 is still over the knob, so the knob receives its own drop, between up
    // and end.
    Drag({150, 150}, {150, 180}, 3);
    EXPECT_THAT(log, ElementsAre("knob:down", "knob:begin", "knob:drag", "knob:drag", "knob:drag", "knob:up",
                                 "knob:drop", "knob:end"));
}

TEST_F(Pointers, ADragFollowsThePointerOffTheElementAndDropsWhereItEnds) {
    PointerLog* knob = Logged(ImageBox("knob", {100, 100}, {50, 50}));
    Logged(ImageBox("target", {400, 100}, {50, 50}))->logMoves = false;
    knob->logMoves = false;

    Drag({125, 125}, {425, 125}, 6);
    EXPECT_EQ(knob->lastDrag, Vector2(425, 125)) << "drag events keep going to the dragged element";
    // The press ties the pointer to the knob, which gets up and end although the release is
    // elsewhere. The target gets only what depends on position: enter and drop.
    EXPECT_THAT(log, ElementsAre("knob:enter", "knob:down", "knob:exit", "knob:begin", "target:enter",
                                 "knob:up", "target:drop", "knob:end"));
}

TEST_F(Pointers, AReleaseAwayFromThePressedElementIsNoClick) {
    Logged(ImageBox("a", {0, 0}, {50, 50}));
    Logged(ImageBox("b", {60, 0}, {50, 50}));
    // Without a drag handler the move is no drag; the release lands on b, so nobody is clicked.
    events->ProcessPointer(0, {25, 25}, true);
    // The pointer jumps from the middle of one box to the middle of the other without an update in
    // between. Up still goes to the pressed element.
    events->ProcessPointer(0, {85, 25}, false);
    EXPECT_THAT(log, ::testing::Contains("a:up"));
    EXPECT_THAT(log, ::testing::Not(::testing::Contains("a:click")));
    EXPECT_THAT(log, ::testing::Not(::testing::Contains("b:click")));
}

TEST_F(Pointers, EventsGoToTheTopmostElementAndBubbleUpToAHandler) {
    // The canvas orders 5 and -1 put these two above and below the fixture's own canvas.
    auto* upper = CreateCanvas("Upper", 5);
    auto* lower = CreateCanvas("Lower", -1);
    Logged(ImageBox("under", {0, 0}, {100, 100}, lower->GetTransform()));
    Logged(ImageBox("first", {0, 0}, {100, 100}));
    Logged(ImageBox("second", {50, 0}, {100, 100}));
    RectTransform* panel = ImageBox("panel", {0, 200}, {100, 100}, upper->GetTransform());
    Logged(panel)->logMoves = false;
    // The label covers x 10 to 30 and y 210 to 230, so the probe at (20, 220) hits it and not the
    // panel directly.
    ImageBox("label", {10, 10}, {20, 20}, panel->GetTransform());  // no handlers of its own

    // Taps with a separate pointer id and returns only the click entries. Removing the pointer
    // afterwards lets each probe start with no hover or press left from the one before.
    auto clicked = [this](Vector2 at) {
        log.clear();
        events->ProcessPointer(7, at, true);
        events->ProcessPointer(7, at, false);
        events->RemovePointer(7);
        std::vector<std::string> clicks;
        for (const std::string& entry : log) {
            if (entry.ends_with(":click")) clicks.push_back(entry);
        }
        return clicks;
    };
    // At x 75 both boxes overlap, while x 25 lies in the first one only.
    EXPECT_THAT(clicked({75, 50}), ElementsAre("second:click")) << "the later sibling is on top";
    EXPECT_THAT(clicked({25, 50}), ElementsAre("first:click")) << "canvas order beats the lower canvas";
    EXPECT_THAT(clicked({20, 220}), ElementsAre("panel:click"))
        << "a child without handlers passes to its parent";

    // Elements that are no raycast targets let the pointer through.
    ImageBox("glass", {0, 0}, {800, 600}, upper->GetTransform())
        ->GetComponent<Image>()
        ->SetRaycastTarget(false);
    // The glass covers the whole area on the highest canvas, yet the click reaches the box below.
    // Where nothing else lies beneath, nobody is clicked.
    EXPECT_THAT(clicked({75, 50}), ElementsAre("second:click"));
    EXPECT_THAT(clicked({700, 500}), IsEmpty());

    // So do elements under a canvas group that does not block raycasts.
    auto* see = ImageBox("see-through", {0, 0}, {800, 600}, upper->GetTransform());
    Logged(see);
    // First shows that the new element does take the click, so the change after adding the group
    // is due to the group alone.
    EXPECT_THAT(clicked({75, 50}), ElementsAre("see-through:click"));
    see->GetGameObject()->AddComponent<CanvasGroup>()->SetBlocksRaycasts(false);
    EXPECT_THAT(clicked({75, 50}), ElementsAre("second:click"));

    // At -5 the fixture's canvas falls below the lower one at -1, so the box there is now hit
    // first.
    canvas->SetSortingOrder(-5);
    EXPECT_THAT(clicked({75, 50}), ElementsAre("under:click"));
    EXPECT_FALSE(events->IsPointerOverGameObject(7)) << "a removed pointer is over nothing";
}

TEST_F(Pointers, HandlersThatDestroyTheirElementMidEventAreSafe) {
    RectTransform* box = ImageBox("button", {0, 0}, {100, 100});
    Logged(box);
    auto* button = box->GetGameObject()->AddComponent<Button>();
    // The listener destroys the object while its click is still being handled, the logger
    // included. The log belongs to the fixture, so it can still be read afterwards.
    button->onClick().Add([box] { DestroyImmediate(box->GetGameObject()); });
    Tap({50, 50});
    EXPECT_THAT(log, ElementsAre("button:enter", "button:down", "button:up", "button:click"));
    // Another update for the same pointer must cope with the element it last touched being gone.
    events->ProcessPointer(0, {60, 60}, false);
    EXPECT_FALSE(events->IsPointerOverGameObject(0));
}

TEST_F(Pointers, TheCurrentEventSystemReadsTheEnginesInputEachFrame) {
    RectTransform* box = ImageBox("button", {100, 100}, {100, 50});
    auto* button = box->GetGameObject()->AddComponent<Button>();
    int clicks = 0;
    button->onClick().Add([&clicks] { ++clicks; });
    // A second event system in the scene stays idle, so nothing is handled twice.
    GameObject::Create("Spare")->AddComponent<EventSystem>();
    EXPECT_EQ(EventSystem::Current(), events);

    auto& script = Input::UseBackend<ScriptedInput>(true, false);
    // The first argument is the frame at which the action happens. Tap and drag both fit into the
    // ten frames run below, and the mouse actions at 12 and 13 fall into the five after that.
    script.Press(1, {150, 125}).Release(2, {150, 125});
    // The drag starts on the button but ends at y 300, well past its edge at 150.
    script.Drag(4, {150, 125}, {150, 300}, 3);
    runner.RunFrames(10);
    EXPECT_EQ(clicks, 1) << "the tap clicks, the drag does not";

    // The mouse, when there is no touch screen.
    script.SetTouchSupported(false);
    script.SetMousePresent(true);
    script.Press(12, {120, 110}).Release(13, {120, 110});
    runner.RunFrames(5);
    EXPECT_EQ(clicks, 2);
    // The mouse still counts as over the button after its release.
    EXPECT_TRUE(events->IsPointerOverGameObject(PointerEventData::kMousePointerId));
}

TEST_F(Pointers, DrawListIsInCanvasThenSiblingOrder) {
    auto* top = CreateCanvas("Top", 1);
    ImageBox("front", {0, 0}, {10, 10}, top->GetTransform());
    RectTransform* back = ImageBox("back", {0, 0}, {10, 10});
    ImageBox("child", {0, 0}, {5, 5}, back->GetTransform());
    Box("empty", {0, 0}, {5, 5});  // nothing to draw
    RectTransform* hidden = ImageBox("hidden", {0, 0}, {5, 5});
    hidden->GetGameObject()->SetActive(false);
    RectTransform* last = ImageBox("last", {20, 30}, {40, 50});

    std::vector<std::string> names;
    // The expected order is depth first: a parent comes before its child, then the next sibling,
    // and the canvas with the higher order comes last although it was created first. The box
    // without an image and the inactive one are left out.
    for (const UiDrawItem& item : UiModule::Get().BuildDrawList()) names.push_back(item.object->Name());
    EXPECT_THAT(names, ElementsAre("back", "child", "last", "front"));
    // Canvas groups' alphas multiply down the tree.
    back->GetGameObject()->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    // The child is drawn at 0.5 * 0.5 = 0.25, while "last" has no group and stays at 1.
    back->GetTransform()->GetChild(0)->GetGameObject()->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    // The list is built again to pick up the alphas; the indices follow the order checked above,
    // so 2 is "last" and 3 is "front".
    const auto items = UiModule::Get().BuildDrawList();
    EXPECT_THAT(items[2].screenRect, RectNear(Rect(20, 30, 40, 50), 1e-3f));
    EXPECT_EQ(items[2].rectTransform.Get(), last);
    EXPECT_EQ(items[3].sortingOrder, 1);
    EXPECT_FLOAT_EQ(items[0].alpha, 0.5f);
    EXPECT_FLOAT_EQ(items[1].alpha, 0.25f);
    EXPECT_FLOAT_EQ(items[2].alpha, 1.0f);
}

}  // namespace
}  // namespace engine::testing
