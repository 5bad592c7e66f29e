// A copy made by Instantiate keeps a component's wiring and starts its run state afresh: one case per
// component that keeps run state of its own, each driven into that state before the copy is made.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "engine/animation/Animation.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/input/Screen.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Primitives.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiObject.h"

namespace engine {
namespace {

// Counts the size reports of its element's layout.
class SizeListener : public Behaviour, public IRectTransformDimensionsHandler {
public:
    // Where reports go. It has to be set before the first report, because the hook follows it
    // without a check. The last case relies on Instantiate carrying this pointer over, as the
    // copy's report is expected in the same list.
    std::vector<SizeListener*>* heard = nullptr;
    void OnRectTransformDimensionsChange() override { heard->push_back(this); }
};

// One row of the table. The test calls arrange, copies the object it returns and hands both to
// check, so whatever check needs must be reachable from those two objects, the runner or a global.
struct CopyCase {
    const char* name;
    // Builds the original under `root`: its wiring set, then driven into run state of its own.
    std::function<GameObject*(HeadlessRunner& runner, Transform* root)> arrange;
    // Looks at the copy (and the original beside it): the wiring as set, the run state fresh.
    std::function<void(HeadlessRunner& runner, GameObject& original, GameObject& copy)> check;
};

GameObject* Ui(const char* name, Transform* root) {
    return CreateUiObject(name, root);
}

std::shared_ptr<AnimationClip> Clip(const char* name, float length) {
    auto clip = std::make_shared<AnimationClip>(name);
    clip->SetLegacy(true);
    clip->SetCurve("", ClipProperty::LocalPositionY, AnimationCurve::Linear(0, 0, length, 1));
    return clip;
}

// Shared by the arrange and check steps of the last case, which are separate lambdas and capture
// nothing. The pointers in it are only compared, never followed, and check empties it before it
// counts.
std::vector<SizeListener*> heardSizes;

const CopyCase kCases[] = {
    {"a rigid body keeps its settings and joins the world at rest",
     [](HeadlessRunner& runner, Transform*) {
         auto* body = GameObject::Create("body")->AddComponent<Rigidbody>();
         body->SetMass(3);
         body->SetDrag(0.5f);
         body->SetUseGravity(false);
         // Gravity is off, so this velocity and the drag are what moves the body. Drag eats into
         // the 4 over the three frames, hence the loose bound of 1 in the check.
         body->SetVelocity({4, 0, 0});
         runner.RunFrames(3);
         return body->GetGameObject();
     },
     [](HeadlessRunner&, GameObject& original, GameObject& copy) {
         auto* body = copy.GetComponent<Rigidbody>();
         EXPECT_EQ(body->Mass(), 3.0f);
         EXPECT_EQ(body->Drag(), 0.5f);
         EXPECT_FALSE(body->UseGravity());
         EXPECT_EQ(body->Velocity(), Vector3::Zero());
         EXPECT_GT(original.GetComponent<Rigidbody>()->Velocity().x, 1.0f);
         // The count is exact: one original plus one copy. It holds only because each case has a
         // runner of its own, with no bodies left from earlier cases.
         EXPECT_EQ(PhysicsWorld::Current().BodyCount(), 2)
             << "the copy takes a place of its own in the world";
     }},
    {"a collider keeps its shape and joins the world itself",
     [](HeadlessRunner& runner, Transform*) {
         auto* box = GameObject::Create("box")->AddComponent<BoxCollider>();
         box->SetSize({2, 3, 4});
         box->SetIsTrigger(true);
         runner.Step();
         return box->GetGameObject();
     },
     [](HeadlessRunner&, GameObject& original, GameObject& copy) {
         auto* box = copy.GetComponent<BoxCollider>();
         EXPECT_EQ(box->Size(), Vector3(2, 3, 4));
         EXPECT_TRUE(box->IsTrigger());
         // No frame runs between Instantiate and this count, so the copy must already be counted
         // as it is made, without waiting for a step.
         EXPECT_EQ(PhysicsWorld::Current().ColliderCount(), 2);
         // Removes the original at once, which takes the count from 2 to 1. The reference must not
         // be used after this, and neither the rest of this check nor the loop does so.
         DestroyImmediate(&original);
         EXPECT_TRUE(box->InWorld()) << "the original leaving takes nothing of the copy's";
         EXPECT_EQ(PhysicsWorld::Current().ColliderCount(), 1);
     }},
    {"a particle system keeps its settings, not its particles or its cycle",
     [](HeadlessRunner&, Transform*) {
         auto* system = GameObject::Create("dust")->AddComponent<ParticleSystem>();
         system->rateOverTime = 40;
         system->startSize = 2;
         system->playOnAwake = false;
         system->SetSimulationSpeed(2);
         system->Play();
         // At 40 particles a second, half a second is due about 20 even before the doubled speed
         // is counted, so the original has some to show while the copy must have none.
         system->Advance(0.5f);
         return system->GetGameObject();
     },
     [](HeadlessRunner&, GameObject& original, GameObject& copy) {
         auto* system = copy.GetComponent<ParticleSystem>();
         EXPECT_EQ(system->rateOverTime, 40.0f);
         EXPECT_EQ(system->startSize, 2.0f);
         EXPECT_EQ(system->SimulationSpeed(), 2.0f);
         EXPECT_GT(original.GetComponent<ParticleSystem>()->ParticleCount(), 0);
         EXPECT_EQ(system->ParticleCount(), 0);
         EXPECT_EQ(system->Time(), 0.0f);
         EXPECT_FALSE(system->IsPlaying());
     }},
    {"a renderer shares the original's materials and makes its own copies again",
     [](HeadlessRunner&, Transform*) {
         auto* renderer = GameObject::Create("tooth")->AddComponent<MeshRenderer>();
         renderer->SetSharedMaterial(std::make_shared<Material>());
         renderer->SetSortingOrder(5);
         renderer->GetMaterial();  // the original now draws with a copy of its own
         return renderer->GetGameObject();
     },
     [](HeadlessRunner&, GameObject& original, GameObject& copy) {
         auto* source = original.GetComponent<MeshRenderer>();
         auto* renderer = copy.GetComponent<MeshRenderer>();
         EXPECT_EQ(renderer->SortingOrder(), 5);
         EXPECT_EQ(renderer->SharedMaterial(), source->SharedMaterial());
         // The original already had a material of its own when it was copied. Had the copy taken
         // that one over, both calls would return the same pointer.
         EXPECT_NE(renderer->GetMaterial(), source->GetMaterial())
             << "recolouring the copy leaves the original";
     }},
    {"a mesh filter shares the original's mesh and makes its own copy again",
     [](HeadlessRunner&, Transform*) {
         auto* filter = GameObject::Create("mesh")->AddComponent<MeshFilter>(Primitives::Cube());
         // Makes the original's own mesh before the copy is taken, so that a copy holding on to it
         // would give equal pointers in the check.
         filter->GetMesh();
         return filter->GetGameObject();
     },
     [](HeadlessRunner&, GameObject& original, GameObject& copy) {
         auto* source = original.GetComponent<MeshFilter>();
         auto* filter = copy.GetComponent<MeshFilter>();
         EXPECT_EQ(filter->SharedMesh(), source->SharedMesh());
         EXPECT_NE(filter->GetMesh(), source->GetMesh());
     }},
    {"an animator keeps its controller and speed and starts in the default state",
     [](HeadlessRunner& runner, Transform*) {
         auto controller = std::make_shared<AnimatorController>("c");
         controller->AddParameter("go", AnimatorControllerParameterType::Bool);
         controller->AddState("Idle");
         controller->AddState("Busy");
         // Idle is the default and Busy is the one played below, so the two states tell a fresh
         // start from a copied one.
         controller->SetDefaultState("Idle");
         auto* animator = GameObject::Create("rig")->AddComponent<Animator>();
         animator->SetRuntimeAnimatorController(controller);
         animator->SetSpeed(0.5f);
         animator->SetBool("go", true);
         // No transition is added to the controller, so nothing leads out of Busy during this step
         // or the one the check takes.
         animator->Play("Busy");
         runner.Step();
         return animator->GetGameObject();
     },
     [](HeadlessRunner& runner, GameObject& original, GameObject& copy) {
         runner.Step();  // the copy builds its states on its first update
         auto* source = original.GetComponent<Animator>();
         auto* animator = copy.GetComponent<Animator>();
         EXPECT_EQ(animator->RuntimeAnimatorController(), source->RuntimeAnimatorController());
         EXPECT_EQ(animator->Speed(), 0.5f);
         EXPECT_TRUE(source->GetCurrentAnimatorStateInfo(0).IsName("Busy"));
         EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
         EXPECT_FALSE(animator->GetBool("go"));
     }},
    {"a clip player keeps its clips and their settings, stopped at the start",
     [](HeadlessRunner& runner, Transform*) {
         auto* animation = GameObject::Create("fill")->AddComponent<Animation>();
         animation->SetPlayAutomatically(false);
         animation->AddClip(Clip("fill", 2.0f), "fill");
         animation->GetState("fill")->SetSpeed(0.5f);
         animation->GetState("fill")->SetLayer(2);
         animation->Play("fill");
         // At speed 0.5 the clip of length 2 needs 4 seconds for one pass. The frames run here
         // have to end before that, as the check wants the original enabled with its time above 0.
         runner.RunFrames(5);
         return animation->GetGameObject();
     },
     [](HeadlessRunner&, GameObject& original, GameObject& copy) {
         AnimationState* source = original.GetComponent<Animation>()->GetState("fill");
         AnimationState* state = copy.GetComponent<Animation>()->GetState("fill");
         // A failed ASSERT returns from this lambda only, so the loop still goes on to reset the
         // screen and run the next case.
         ASSERT_NE(state, nullptr);
         EXPECT_NE(state, source);
         EXPECT_EQ(state->Clip(), source->Clip());
         EXPECT_EQ(state->Speed(), 0.5f);
         EXPECT_EQ(state->Layer(), 2);
         EXPECT_TRUE(source->Enabled());
         EXPECT_GT(source->Time(), 0);
         EXPECT_FALSE(state->Enabled());
         EXPECT_EQ(state->Time(), 0.0f);
     }},
    {"an event system keeps its settings and follows no pointer and no selection",
     [](HeadlessRunner&, Transform* root) {
         auto* events = GameObject::Create("events")->AddComponent<EventSystem>();
         events->SetPixelDragThreshold(25);
         events->SetReadsInput(false);
         events->ProcessPointer(3, {10, 10}, true);
         events->SetSelectedGameObject(root->GetGameObject());
         return events->GetGameObject();
     },
     [](HeadlessRunner&, GameObject& original, GameObject& copy) {
         auto* events = copy.GetComponent<EventSystem>();
         EXPECT_EQ(events->PixelDragThreshold(), 25);
         EXPECT_FALSE(events->ReadsInput());
         EXPECT_NE(original.GetComponent<EventSystem>()->PointerData(3), nullptr);
         EXPECT_EQ(events->PointerData(3), nullptr);
         EXPECT_EQ(events->CurrentSelectedGameObject(), nullptr);
     }},
    {"a control keeps its colours and has no pointer over it or down on it",
     [](HeadlessRunner&, Transform* root) {
         auto* button = Ui("button", root)->AddComponent<Button>();
         ColorBlock colors;
         colors.pressedColor = Color::Red();
         button->SetColors(colors);
         PointerEventData data;
         // The handlers are called directly, without an event system. No exit or up follows, so
         // the original is left both hovered and pressed when it is copied.
         button->OnPointerEnter(data);
         button->OnPointerDown(data);
         return button->GetGameObject();
     },
     [](HeadlessRunner&, GameObject& original, GameObject& copy) {
         auto* button = copy.GetComponent<Button>();
         EXPECT_EQ(button->Colors().pressedColor, Color::Red());
         EXPECT_TRUE(original.GetComponent<Button>()->IsPointerDown());
         EXPECT_FALSE(button->IsPointerInside());
         EXPECT_FALSE(button->IsPointerDown());
         EXPECT_EQ(button->CurrentSelectionState(), SelectionState::Normal);
     }},
    {"an input field keeps its text and settings, unfocused",
     [](HeadlessRunner&, Transform* root) {
         auto* field = Ui("field", root)->AddComponent<InputField>();
         field->SetContentType(InputField::ContentType::IntegerNumber);
         field->SetCharacterLimit(4);
         // The text is a whole number of two characters, inside the limit of 4, so neither setting
         // has cause to alter it and the check can compare it literally.
         field->SetText("12");
         field->ActivateInputField();
         return field->GetGameObject();
     },
     [](HeadlessRunner&, GameObject& original, GameObject& copy) {
         auto* field = copy.GetComponent<InputField>();
         EXPECT_EQ(field->GetText(), "12");
         EXPECT_EQ(field->CharacterLimit(), 4);
         EXPECT_EQ(field->GetContentType(), InputField::ContentType::IntegerNumber);
         EXPECT_TRUE(original.GetComponent<InputField>()->IsFocused());
         EXPECT_FALSE(field->IsFocused());
     }},
    {"a dropdown keeps its options and value, closed",
     [](HeadlessRunner&, Transform* root) {
         auto* dropdown = Ui("dropdown", root)->AddComponent<Dropdown>();
         dropdown->AddOptions(std::vector<std::string>{"a", "b", "c"});
         dropdown->SetValue(2);
         dropdown->Show();
         return dropdown->GetGameObject();
     },
     [](HeadlessRunner&, GameObject& original, GameObject& copy) {
         auto* dropdown = copy.GetComponent<Dropdown>();
         EXPECT_EQ(dropdown->Options().size(), 3u);
         EXPECT_EQ(dropdown->Value(), 2);
         EXPECT_TRUE(original.GetComponent<Dropdown>()->IsExpanded());
         EXPECT_FALSE(dropdown->IsExpanded());
     }},
    {"a scroll view keeps its own content and offset and is not being dragged",
     [](HeadlessRunner&, Transform* root) {
         GameObject* viewport = Ui("viewport", root);
         viewport->GetComponent<RectTransform>()->SetSizeDelta({100, 100});
         auto* content = Ui("content", viewport->GetTransform())->GetComponent<RectTransform>();
         // Content 400 high in a viewport 100 high leaves 300 to scroll, so both the offset of 30
         // and the later 50 are within range and no clamping blurs the numbers.
         content->SetSizeDelta({100, 400});
         auto* view = viewport->AddComponent<ScrollView>();
         view->SetContent(content);
         view->SetScrollOffset(30);
         PointerEventData data;
         view->OnBeginDrag(data);
         return viewport;
     },
     [](HeadlessRunner&, GameObject& original, GameObject& copy) {
         auto* view = copy.GetComponent<ScrollView>();
         // The reference has to point to the copy's own child. If it still named the original's
         // content, scrolling the copy would move the original.
         EXPECT_EQ(view->Content(), copy.GetTransform()->Find("content")->GetComponent<RectTransform>());
         EXPECT_EQ(view->ScrollOffset(), 30.0f);
         PointerEventData data;
         data.delta = {0, 20};
         view->OnDrag(data);
         EXPECT_EQ(view->ScrollOffset(), 30.0f) << "a drag that began on the original does not move the copy";
         auto* source = original.GetComponent<ScrollView>();
         // The same event on the original, whose drag is open, adds its 20 to the offset: 30 + 20
         // = 50. This shows that the event was one that could have moved the copy.
         source->OnDrag(data);
         EXPECT_EQ(source->ScrollOffset(), 50.0f);
     }},
    {"an element keeps its layout and reports its size once",
     [](HeadlessRunner& runner, Transform* root) {
         GameObject* box = Ui("box", root);
         auto* rect = box->GetComponent<RectTransform>();
         rect->SetAnchorMin({0, 0});
         rect->SetAnchorMax({0, 0});
         rect->SetSizeDelta({80, 40});
         box->AddComponent<SizeListener>()->heard = &heardSizes;
         runner.Step();
         return box;
     },
     [](HeadlessRunner& runner, GameObject&, GameObject& copy) {
         auto* rect = copy.GetComponent<RectTransform>();
         EXPECT_EQ(rect->SizeDelta(), Vector2(80, 40));
         EXPECT_EQ(rect->AnchorMin(), Vector2(0, 0));
         // Drops what the original reported in the arrange step, and leaves only reports made
         // during the next step to be counted.
         heardSizes.clear();
         runner.Step();
         // An exact match on one entry: the copy reports once, and the original, whose size has
         // not changed, does not report again.
         EXPECT_EQ(heardSizes, std::vector<SizeListener*>{copy.GetComponent<SizeListener>()});
     }},
};

// Each row goes through the same path: a new runner and canvas, arrange, Instantiate, check. A
// failed expectation is labelled with the row's name by the trace, and later rows still run.
TEST(InstantiateCopy, EachComponentKeepsItsWiringAndStartsItsRunStateAfresh) {
    for (const CopyCase& c : kCases) {
        SCOPED_TRACE(c.name);
        Screen::SetSize(800, 600);
        {
            // This scope ends the runner before the screen is reset and before the next row
            // starts. The physics counts of 2 and 1 depend on it, as objects left from an earlier
            // row would add to them.
            HeadlessRunner runner;
            Transform* root = CreateCanvas("Canvas")->GetTransform();
            GameObject* original = c.arrange(runner, root);
            ASSERT_NE(original, nullptr);
            // The copy becomes a sibling of the original: for the interface rows that keeps it
            // under the canvas, and rows that create their object without a parent pass on
            // whatever Parent returns for a root.
            GameObject* copy = Instantiate(*original, original->GetTransform()->Parent());
            ASSERT_NE(copy, nullptr);
            c.check(runner, *original, *copy);
        }
        Screen::Reset();
    }
}

}  // namespace
}  // namespace engine
