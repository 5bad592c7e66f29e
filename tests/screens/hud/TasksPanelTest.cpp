// The task strip built by the content builder: icons per task, connectors, highlight, counters, the
// animator's states behind the triggers, the fade, and the failures.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/hud/TaskStripBuilder.h"
#include "engine/base/Exceptions.h"
#include "engine/core/GameObject.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiObject.h"
#include "screens/hud/CounterBadge.h"
#include "screens/hud/TasksPanel.h"

namespace Molaris {
namespace {

using State = TaskIcon::State;

// Each test gets its own canvas and a freshly built panel, drives it through Init, the count and
// state calls or Hide, and then inspects the icons it made. State is checked on two levels: what
// an icon reports through CurrentState is expected at once, while the state its animator is in is
// read only after the runner has stepped some frames. The Icon, Counter and InState helpers find
// icons by their position in the task list, so Init has to run before any of them.
class TasksPanelTest : public ::testing::Test {
protected:
    void SetUp() override { panel = Content::BuildTasksPanel(engine::CreateCanvas("Hud")->GetTransform()); }

    // An index with no icon throws from at(), so a wrong count shows up as a failed test and not
    // as a stray read.
    TaskIcon& Icon(std::size_t i) { return *panel->TaskIcons().at(i); }
    std::string Counter(std::size_t i) { return Icon(i).counterText->GetText(); }
    bool InState(std::size_t i, const char* state) {
        return Icon(i).animator->GetCurrentAnimatorStateInfo(0).IsName(state);
    }

    // Constructed with the fixture, hence before SetUp creates the canvas and the panel.
    engine::HeadlessRunner runner;
    TasksPanel* panel = nullptr;
};

TEST_F(TasksPanelTest, OneIconPerTaskInOrderUnderTheContainer) {
    // Clean appears twice so that two icons share a picture, and Fill has a zero count yet still
    // gets an icon.
    panel->Init({{Action::Clean, 2}, {Action::Fill, 0}, {Action::Clean, 1}});
    ASSERT_EQ(panel->TaskIcons().size(), 3u);
    const auto& children = panel->taskContainer->GetGameObject()->Children();
    ASSERT_EQ(children.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(children[i]->GetComponent<TaskIcon>(), &Icon(i));
        EXPECT_TRUE(children[i]->ActiveInHierarchy());
    }
    // Pictures are looked up by action and not by task position: both Clean tasks use entry 1 and
    // Fill uses entry 3.
    EXPECT_EQ(Icon(0).taskImageActive->Sprite(), panel->icons[1]);
    EXPECT_EQ(Icon(0).taskImageInactive->Sprite(), panel->icons[1]);
    EXPECT_EQ(Icon(1).taskImageActive->Sprite(), panel->icons[3]);
    EXPECT_EQ(Icon(2).taskImageInactive->Sprite(), panel->icons[1]);
    // Connectors on all but the last; only the first highlighted.
    EXPECT_TRUE(Icon(0).rightConnect->ActiveSelf());
    EXPECT_TRUE(Icon(1).rightConnect->ActiveSelf());
    EXPECT_FALSE(Icon(2).rightConnect->ActiveSelf());
    EXPECT_EQ(Icon(0).CurrentState(), State::Activate);
    EXPECT_EQ(Icon(1).CurrentState(), State::Inactive);
    EXPECT_EQ(Icon(2).CurrentState(), State::Inactive);
    // The template stays where it was, inactive.
    EXPECT_FALSE(panel->taskIconTemplate->GetGameObject()->ActiveSelf());
}

TEST_F(TasksPanelTest, CounterShowsTheCountOrNothingForZero) {
    panel->Init({{Action::Cutting, 3}, {Action::Pull, 0}});
    EXPECT_EQ(Counter(0), "3");
    EXPECT_EQ(Counter(1), "");
    panel->ChangeTaskCount(0, 1);
    EXPECT_EQ(Counter(0), "1");
    EXPECT_EQ(Icon(0).Count(), 1);
    panel->ChangeTaskCount(0, 0);
    EXPECT_EQ(Counter(0), "");
    // An icon that began at zero with an empty counter must still be able to show a number later.
    panel->ChangeTaskCount(1, 12);
    EXPECT_EQ(Counter(1), "12");
}

TEST_F(TasksPanelTest, EachCopiedIconsBadgeShowsWhileItsOwnCounterHasANumber) {
    panel->Init({{Action::Cutting, 3}, {Action::Pull, 0}});
    // Reads the badge of one icon and also checks its wiring: a copy whose badge still pointed at
    // another icon's text would follow the wrong count.
    auto badge = [&](std::size_t i) {
        CounterBadge* shown = Icon(i).GetGameObject()->GetComponent<CounterBadge>();
        EXPECT_EQ(shown->counter.Get(), Icon(i).counterText.Get());  // the copy's own counter
        return shown->badge->Enabled();
    };
    runner.Step();
    EXPECT_TRUE(badge(0));
    EXPECT_FALSE(badge(1));
    panel->ChangeTaskCount(0, 0);
    panel->ChangeTaskCount(1, 2);
    // The badge is compared after a frame, so it need not follow the text within the call that
    // changed it.
    runner.Step();
    EXPECT_FALSE(badge(0));
    EXPECT_TRUE(badge(1));
}

TEST_F(TasksPanelTest, TriggersDriveTheIconAnimator) {
    panel->Init({{Action::Clean, 1}, {Action::Fill, 1}});
    panel->ActivateTask(0);  // the level run activates the first icon once more
    // Two frames let the animators act on their triggers before their states are read.
    runner.RunFrames(2);
    EXPECT_TRUE(InState(0, "Task_Active"));
    EXPECT_TRUE(InState(1, "Task_Inactive"));

    panel->CompleteTask(0);
    panel->ActivateTask(1);
    runner.RunFrames(2);
    EXPECT_EQ(Icon(0).CurrentState(), State::Complete);
    EXPECT_EQ(Icon(1).CurrentState(), State::Activate);
    EXPECT_TRUE(InState(0, "Task_Complete"));
    EXPECT_TRUE(InState(1, "Task_Active"));

    // Past the last icon nothing changes.
    panel->CompleteTask(1);
    // With two icons the valid indices are 0 and 1, so 2 is the first one past the end and must be
    // ignored without a throw.
    panel->ActivateTask(2);
    runner.RunFrames(2);
    EXPECT_EQ(Icon(1).CurrentState(), State::Complete);
    EXPECT_TRUE(InState(1, "Task_Complete"));
}

TEST_F(TasksPanelTest, InactiveStateIsPlayedDirectly) {
    panel->Init({{Action::Clean, 1}});
    runner.RunFrames(2);
    // Asserted first because an animator that had never left Task_Inactive would pass the final
    // check for nothing.
    ASSERT_TRUE(InState(0, "Task_Active"));
    Icon(0).SwitchState(State::Inactive);
    // One frame is enough here, where the trigger tests allow two.
    runner.RunFrames(1);
    EXPECT_TRUE(InState(0, "Task_Inactive"));
}

TEST_F(TasksPanelTest, StateOutsideTheEnumerationIsRejected) {
    panel->Init({{Action::Clean, 1}});
    try {
        // The cast is the only way to hand over a value the enumeration does not name.
        Icon(0).SwitchState(static_cast<State>(7));
        FAIL() << "no error";
    } catch (const engine::ArgumentOutOfRangeException& e) {
        EXPECT_NE(std::string(e.what()).find("state"), std::string::npos) << e.what();
    }
}

TEST_F(TasksPanelTest, ActionWithoutPictureFailsInit) {
    // Entries 0 to 2 remain, so the lookup of entry 3 for Fill runs off the end and Init must
    // report it.
    panel->icons.resize(3);  // no picture for Fill and Pull
    EXPECT_THROW(panel->Init({{Action::Fill, 1}}), engine::IndexOutOfRangeException);
}

TEST_F(TasksPanelTest, HideFadesTheStripOutInAboutAThirdOfASecond) {
    panel->Init({{Action::Clean, 1}});
    auto* group = panel->GetComponent<engine::CanvasGroup>();
    ASSERT_NE(group, nullptr);
    panel->Hide();
    runner.RunFrames(10, 0.02f);  // 0.2 s
    EXPECT_GT(group->Alpha(), 0.0f);
    EXPECT_LT(group->Alpha(), 1.0f);
    // Frames add up with the ten before: 18 x 0.02 s = 0.36 s. The comparison is exact, so the
    // fade has to land on zero and not merely come near it.
    runner.RunFrames(8, 0.02f);  // 0.36 s
    EXPECT_EQ(group->Alpha(), 0.0f);
}

}  // namespace
}  // namespace Molaris
