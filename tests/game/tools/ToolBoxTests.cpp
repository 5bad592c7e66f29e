/*
 * Checks how a tool box turns a list of tasks into tools and steps through them. The fixture gives
 * the box one template per action and records its change events. Init builds hidden tools under
 * the box, ShowNextTool then makes the next one current, and HideTool switches it off again.
 * Attaching moves the current tool onto another transform, and attaching to null brings it back.
 * The tests therefore call Init first, then show, and attach last, because attaching needs a
 * current tool.
 */
#include <utility>

#include "engine/base/Exceptions.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "game/tools/CleanerTool.h"
#include "game/tools/DrillTool.h"
#include "game/tools/FillerTool.h"
#include "game/tools/ForcepsTool.h"
#include "game/tools/ToolBox.h"
#include "tests/game/tools/ToolTestSupport.h"

namespace Molaris::testing {
namespace {

using engine::Vector3;

template <class T>
std::shared_ptr<engine::Prefab> TemplateOf(const char* name) {
    auto prefab = engine::Prefab::Create(name);
    prefab->Root()->SetName(name);
    prefab->Root()->AddComponent<T>();
    return prefab;
}

class ToolBoxTest : public ToolTest {
protected:
    ToolBoxTest() {
        box = engine::GameObject::Create("ToolBox")->AddComponent<ToolBox>();
        box->GetTransform()->SetPosition(Vector3(1, 2, 3));
        // The position in this list is the number of the action it serves: index 0 is the empty
        // slot for None, and Fill finds its template at index 3. Reordering the entries would hand
        // out the wrong tools.
        box->toolTemplates = {nullptr, TemplateOf<CleanerTool>("Cleaner"), TemplateOf<DrillTool>("Drill"),
                              TemplateOf<FillerTool>("Filler"), TemplateOf<ForcepsTool>("Forceps")};
        box->Changed().Add([this](bool visible, Tool* tool) { changes.emplace_back(visible, tool); });
    }

    ToolBox* box = nullptr;
    std::vector<std::pair<bool, Tool*>> changes;
};

TEST_F(ToolBoxTest, MakesOneHiddenInstancePerTaskInTaskOrder) {
    EXPECT_EQ(box->CurrentTool(), nullptr);
    // The second number of a task does not affect how many tools are made: 2, 0 and 1 still give
    // three tools, one for each entry.
    box->Init({{Action::Clean, 2}, {Action::Clean, 0}, {Action::Fill, 1}});

    const auto& tools = box->Tools();
    ASSERT_EQ(tools.size(), 3u);
    EXPECT_NE(dynamic_cast<CleanerTool*>(tools[0].Get()), nullptr);
    EXPECT_NE(dynamic_cast<CleanerTool*>(tools[1].Get()), nullptr);
    EXPECT_NE(dynamic_cast<FillerTool*>(tools[2].Get()), nullptr);
    EXPECT_NE(tools[0].Get(), tools[1].Get());
    for (const auto& tool : tools) {
        EXPECT_EQ(tool->GetTransform()->Parent(), box->GetTransform());
        // The box stands at (1, 2, 3), so a tool that kept its world place when parented would
        // show a local offset here.
        EXPECT_EQ(tool->GetTransform()->LocalPosition(), Vector3::Zero());
        EXPECT_FALSE(tool->GetGameObject()->ActiveSelf());
    }
    EXPECT_EQ(box->CurrentTool(), nullptr);  // nothing is current until the first task starts
    EXPECT_TRUE(changes.empty());
}

TEST_F(ToolBoxTest, ShowAndHideAnnounceTheToolInOrder) {
    box->Init({{Action::Cutting, 1}, {Action::Pull, 1}});
    Tool* drill = box->Tools()[0].Get();
    Tool* forceps = box->Tools()[1].Get();

    box->ShowNextTool();
    EXPECT_EQ(box->CurrentTool(), drill);
    EXPECT_TRUE(drill->GetGameObject()->ActiveSelf());
    box->HideTool();
    EXPECT_FALSE(drill->GetGameObject()->ActiveSelf());
    // Showing after a hide goes on to the second tool rather than bringing the drill back.
    box->ShowNextTool();
    EXPECT_EQ(box->CurrentTool(), forceps);
    EXPECT_TRUE(forceps->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(drill->GetGameObject()->ActiveSelf());

    EXPECT_EQ(changes, (std::vector<std::pair<bool, Tool*>>{{true, drill}, {false, drill}, {true, forceps}}));
}

TEST_F(ToolBoxTest, MisuseIsReportedNotCrashed) {
    // A task whose action has no template (index 0, or a list too short) cannot get a tool.
    box->toolTemplates.resize(3);
    EXPECT_THROW(box->Init({{Action::Fill, 1}}), engine::InvalidOperationException);
    EXPECT_THROW(box->Init({{Action::None, 1}}), engine::InvalidOperationException);

    // The shortened list still covers index 1, so Clean works, and the two refused calls have left
    // the box usable.
    box->Init({{Action::Clean, 1}});
    box->ShowNextTool();
    EXPECT_THROW(box->ShowNextTool(), engine::InvalidOperationException);
    // The refused call leaves the index on the last tool instead of moving it past the end.
    EXPECT_EQ(box->CurrentIndex(), 0);

    // Hiding or attaching with no current tool does nothing.
    auto* empty = engine::GameObject::Create("Empty")->AddComponent<ToolBox>();
    empty->HideTool();
    empty->AttachCurrentToolTo(box->GetTransform());
    EXPECT_EQ(empty->CurrentTool(), nullptr);
}

TEST_F(ToolBoxTest, AttachSnapsOntoThePointAndDetachRestoresTheShownPlaceAndLastRotation) {
    box->Init({{Action::Pull, 1}});
    Tool* tool = box->Tools()[0].Get();
    engine::Transform* t = tool->GetTransform();
    t->SetLocalPosition(Vector3(0.1f, 0.2f, 0.3f));  // the place it is shown at
    box->ShowNextTool();
    // A turn made after it was shown (a side flip) must survive the attachment.
    const auto turned = engine::Quaternion::Euler(0, -20, 0);
    t->SetLocalRotation(turned);

    auto* holder = engine::GameObject::Create("ForcepsContainer");
    holder->GetTransform()->SetPosition(Vector3(-4, 5, 6));
    holder->GetTransform()->SetEulerAngles(Vector3(0, 90, 30));
    box->AttachCurrentToolTo(holder->GetTransform());
    EXPECT_EQ(t->Parent(), holder->GetTransform());
    EXPECT_EQ(t->LocalPosition(), Vector3::Zero());
    EXPECT_EQ(t->LocalRotation(), engine::Quaternion::Identity());
    EXPECT_LT((t->Position() - Vector3(-4, 5, 6)).Magnitude(), 1e-5f);

    box->AttachCurrentToolTo(nullptr);
    EXPECT_EQ(t->Parent(), box->GetTransform());
    EXPECT_LT((t->LocalPosition() - Vector3(0.1f, 0.2f, 0.3f)).Magnitude(), 1e-5f);
    // A quaternion and its negative are the same rotation, so the size of the dot product is
    // compared: near 1 means equal.
    EXPECT_GT(std::abs(engine::Quaternion::Dot(t->LocalRotation(), turned)), 0.99999f);
}

TEST_F(ToolBoxTest, ATurnUnderWayLandsBeforeTheToolIsAttached) {
    // The middle of the heights 0 and 2 is 1, so a world height of 1.5 starts the turn.
    Tuning().toolsLimits.push_back({ToolType::Forceps, {0, 360}, {0, 2}});
    box->Init({{Action::Pull, 1}});
    box->ShowNextTool();
    auto* forceps = dynamic_cast<ForcepsTool*>(box->CurrentTool());
    forceps->GetTransform()->SetPosition(Vector3(0, 1.5f, 0));
    forceps->Move(Vector3::Zero(), 0);  // above the middle: turning over
    runner.Step(0.1f);
    ASSERT_TRUE(forceps->IsFlipping());

    auto* holder = engine::GameObject::Create("ForcepsContainer");
    box->AttachCurrentToolTo(holder->GetTransform());
    EXPECT_FALSE(forceps->IsFlipping());
    // Six frames make 0.6 seconds, longer than the 0.5 second turn, so a turn still running would
    // have pulled the tool off the holder's rotation by now.
    runner.RunFrames(6, 0.1f);
    EXPECT_EQ(forceps->GetTransform()->LocalRotation(), engine::Quaternion::Identity());  // stays snapped on
    box->AttachCurrentToolTo(nullptr);
    // What comes back is the finished half turn, not the partial angle reached when the tool was
    // attached.
    EXPECT_EQ(forceps->GetTransform()->LocalRotation(), engine::Quaternion::Euler(0, 0, 180));  // upside down
}

TEST_F(ToolBoxTest, ACopyTakesTheTemplatesButNotTheToolsOrListeners) {
    box->Init({{Action::Clean, 1}});
    box->ShowNextTool();
    auto* copy = engine::Instantiate(*box);
    EXPECT_EQ(copy->toolTemplates.size(), box->toolTemplates.size());
    EXPECT_TRUE(copy->Tools().empty());
    EXPECT_EQ(copy->CurrentTool(), nullptr);
    // The fixture listens to the original box, so a copied listener list would show up here.
    EXPECT_FALSE(copy->Changed().HasListeners());
}

}  // namespace
}  // namespace Molaris::testing
