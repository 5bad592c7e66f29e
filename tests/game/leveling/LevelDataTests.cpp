#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Exceptions.h"
#include "game/leveling/Action.h"
#include "game/leveling/LevelData.h"

namespace {

using Molaris::Action;
using Molaris::Leveling::LevelData;
using Molaris::Leveling::ToothData;
using ::testing::HasSubstr;

TEST(LevelDataTest, GetToothDataFindsTheFirstEntryWithTheIndexOrNone) {
    LevelData level;
    level.tooths = {{1, {Action::Clean}}, {3, {Action::Fill}}, {3, {Action::Pull}}};
    const ToothData* three = level.GetToothData(3);
    ASSERT_NE(three, nullptr);
    EXPECT_EQ(three, &level.Tooths()[1]);
    EXPECT_EQ(three->tasksForThisTooth, std::vector<Action>{Action::Fill});
    EXPECT_EQ(level.GetToothData(2), nullptr);
    EXPECT_EQ(level.GetToothData(-1), nullptr);
    EXPECT_EQ(LevelData().GetToothData(0), nullptr);
}

TEST(LevelDataTest, ActionsHaveTheirNamesAsText) {
    EXPECT_EQ(Molaris::ToString(Action::None), "None");
    EXPECT_EQ(Molaris::ToString(Action::Clean), "Clean");
    EXPECT_EQ(Molaris::ToString(Action::Cutting), "Cutting");
    EXPECT_EQ(Molaris::ToString(Action::Fill), "Fill");
    EXPECT_EQ(Molaris::ToString(Action::Pull), "Pull");
    EXPECT_EQ(Molaris::ToString(static_cast<Action>(9)), "9");
}

struct ToothCase {
    std::vector<Action> actions;
    bool sound;
};

TEST(LevelDataTest, ATeethListingCleanAfterAnotherProblemIsAFault) {
    const std::vector<ToothCase> cases = {
        {{}, true},
        {{Action::Clean}, true},
        {{Action::Clean, Action::Fill}, true},
        {{Action::Clean, Action::Clean, Action::Cutting, Action::Fill}, true},
        {{Action::None, Action::Clean}, true},  // None keeps no problem, so nothing hides the dirt
        {{Action::Pull}, true},
        {{Action::Fill, Action::Clean}, false},
        {{Action::Cutting, Action::None, Action::Clean}, false},
        {{Action::Clean, Action::Pull, Action::Clean},
         false},  // the second Clean is the same, now hidden, dirt
    };
    for (const ToothCase& c : cases) {
        LevelData level;
        level.tasksOrder = {Action::Clean, Action::Fill};
        level.tooths = {{4, c.actions}};
        std::string listed;
        for (Action a : c.actions) listed += Molaris::ToString(a) + " ";
        SCOPED_TRACE(listed);
        EXPECT_EQ(level.FindFaults().empty(), c.sound);
    }
}

TEST(LevelDataTest, ValidateNamesTheSourceTheToothAndEveryFault) {
    LevelData level;
    level.tasksOrder = {Action::Fill, static_cast<Action>(7), Action::Clean};
    level.tooths = {{0, {Action::Clean}}, {5, {Action::Fill, Action::Clean}}, {99, {Action::Pull}}};
    try {
        level.Validate("Levels/Level03");
        ADD_FAILURE() << "no error";
    } catch (const engine::FormatException& e) {
        EXPECT_EQ(
            e.Message(),
            "Levels/Level03: the level cannot be finished: tasksOrder[1] holds 7, which names no action; "
            "tooth 5 (tooths[1]) lists Clean after Fill: its dirt would stay hidden behind that problem and "
            "could never be cleaned; list Clean first");
    }

    level.tasksOrder = {Action::Clean};
    level.tooths = {{2, {Action::Cutting, static_cast<Action>(-1)}}};
    EXPECT_THAT(
        level.FindFaults(),
        ::testing::ElementsAre("tooth 2 (tooths[0]): tasksForThisTooth[1] holds -1, which names no action"));

    // A tooth index that no tooth has, and actions no task asks for, are not faults.
    level.tooths = {{1000, {Action::Pull}}, {-4, {Action::Fill}}};
    EXPECT_NO_THROW(level.Validate("code"));
}

}  // namespace
