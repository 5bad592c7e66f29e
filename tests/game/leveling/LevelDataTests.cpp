/*
 * Checks how a level's data is searched and judged for faults. Apart from the test of the action
 * names, the tests fill tasksOrder and tooths of a LevelData in memory and then ask GetToothData,
 * FindFaults or Validate about it. FindFaults returns one text per fault, and an empty list means
 * a sound level; Validate puts the same kind of texts into a single FormatException behind the
 * source name it was given. The expected texts are compared word for word, so a new wording in
 * LevelData has to be carried over here.
 */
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

// Index 3 is listed twice, and the entry at position 1 (Fill) must win over the one at position 2
// (Pull). An index that is not listed, a negative one and a level without teeth all give nullptr,
// so callers have to test the result.
TEST(LevelDataTest, GetToothDataFindsTheFirstEntryWithTheIndexOrNone) {
    LevelData level;
    level.tooths = {{1, {Action::Clean}}, {3, {Action::Fill}}, {3, {Action::Pull}}};
    const ToothData* three = level.GetToothData(3);
    ASSERT_NE(three, nullptr);
    // Comparing addresses shows that the result points into the level's own list and is not a
    // copy; it stays valid only while that list is left unchanged.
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
    // A value outside the enum is written as its number, so a message about a bad level can still
    // show what was read.
    EXPECT_EQ(Molaris::ToString(static_cast<Action>(9)), "9");
}

struct ToothCase {
    std::vector<Action> actions;
    bool sound;
};

// Order counts as well as content: once a real problem is listed, a later Clean is a fault, and an
// intervening None does not change that. Cutting, None, Clean therefore fails while None, Clean
// passes.
TEST(LevelDataTest, ATeethListingCleanAfterAnotherProblemOrAKindTwiceIsAFault) {
    const std::vector<ToothCase> cases = {
        {{}, true},
        {{Action::Clean}, true},
        {{Action::Clean, Action::Fill}, true},
        {{Action::Clean, Action::Cutting, Action::Fill}, true},
        {{Action::None, Action::Clean}, true},  // None keeps no problem, so nothing hides the dirt
        {{Action::Fill, Action::Clean}, false},
        {{Action::Cutting, Action::None, Action::Clean}, false},
        {{Action::Clean, Action::Clean, Action::Fill}, false},
        {{Action::Cutting, Action::Fill, Action::Cutting}, false},
        {{Action::Fill, Action::Pull, Action::Pull}, false},
        {{Action::Clean, Action::Pull, Action::Clean}, false},  // the second Clean is the same, hidden, dirt
    };
    for (const ToothCase& c : cases) {
        LevelData level;
        level.tasksOrder = {Action::Clean, Action::Cutting, Action::Fill, Action::Pull};
        // Every task is needed by some tooth, so only the tooth under test can be at fault.
        level.tooths = {
            {4, c.actions}, {5, {Action::Clean, Action::Cutting, Action::Fill}}, {6, {Action::Pull}}};
        // The check below only asks whether there are faults at all, so the trace spells out the
        // row's actions to show which one failed.
        std::string listed;
        for (Action a : c.actions) listed += Molaris::ToString(a) + " ";
        SCOPED_TRACE(listed);
        EXPECT_EQ(level.FindFaults(20).empty(), c.sound);
    }
}

TEST(LevelDataTest, ValidateNamesTheSourceTheToothAndEveryFault) {
    LevelData level;
    // Two faults are planted, 7 in tasksOrder and Clean behind Fill on tooth 5, while tooth 0 is
    // sound. Both must appear in one message, joined by a semicolon, with the fault of tasksOrder
    // first. A tooth is named by its index and by its place in the list, here 5 and 1.
    level.tasksOrder = {Action::Fill, static_cast<Action>(7), Action::Clean};
    level.tooths = {{0, {Action::Clean}}, {5, {Action::Fill, Action::Clean}}};
    try {
        level.Validate("Levels/Level03.json");
        ADD_FAILURE() << "no error";
    } catch (const engine::FormatException& e) {
        EXPECT_EQ(
            e.Message(),
            "Levels/Level03.json: the level cannot be finished: tasksOrder[1] holds 7, which names no "
            "action; "
            "tooth 5 (tooths[1]) lists Clean after Fill: its dirt would stay hidden behind that problem and "
            "could never be cleaned; list Clean first");
    }

    level.tasksOrder = {Action::Cutting};
    level.tooths = {{2, {Action::Cutting, static_cast<Action>(-1)}}};
    // ElementsAre demands exactly this one text: a value that names no action must not be reported
    // a second time as work that no task asks for.
    EXPECT_THAT(
        level.FindFaults(),
        ::testing::ElementsAre("tooth 2 (tooths[0]): tasksForThisTooth[1] holds -1, which names no action"));
}

// Covers work that would be dropped without notice: teeth outside the scene, actions without a
// task and tasks without a tooth. With 20 teeth the last valid index is 19, so 19 and 20 test both
// sides of the limit.
TEST(LevelDataTest, WorkThatWouldSilentlyVanishIsAFault) {
    struct Case {
        const char* what;
        std::vector<Action> tasksOrder;
        std::vector<ToothData> tooths;
        const char* fault;  // nullptr: sound
    };
    const std::vector<Case> cases = {
        {"every tooth within the scene",
         {Action::Fill},
         {{0, {Action::Fill}}, {19, {Action::Fill}}},
         nullptr},
        {"an index past the last tooth",
         {Action::Fill},
         {{20, {Action::Fill}}},
         "tooth 20 (tooths[0]): no tooth has the index 20 (the teeth are 0 to 19)"},
        {"a far index",
         {Action::Fill},
         {{25, {Action::Fill}}},
         "tooth 25 (tooths[0]): no tooth has the index 25 (the teeth are 0 to 19)"},
        {"a negative index",
         {Action::Fill},
         {{-1, {Action::Fill}}},
         "tooth -1 (tooths[0]): no tooth has the index -1 (the teeth are 0 to 19)"},
        {"a tooth action no task asks for",
         {Action::Fill},
         {{3, {Action::Fill, Action::Pull}}},
         "tooth 3 (tooths[0]) needs Pull, which no task of tasksOrder asks for: the tooth would stay "
         "untreated"},
        {"a task no tooth needs",
         {Action::Fill, Action::Cutting},
         {{3, {Action::Fill}}},
         "tasksOrder[1] asks for Cutting, which no tooth needs"},
        {"a task with no teeth at all",
         {Action::Clean},
         {},
         "tasksOrder[0] asks for Clean, which no tooth needs"},
        {"no tasks and no teeth", {}, {}, nullptr},
        {"a task asked for twice", {Action::Fill, Action::Fill}, {{3, {Action::Fill}}}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LevelData level;
        level.tasksOrder = c.tasksOrder;
        level.tooths = c.tooths;
        if (c.fault == nullptr) {
            EXPECT_THAT(level.FindFaults(20), ::testing::IsEmpty());
        } else {
            // Exactly one fault may come back. In the row with index 20 the Fill of that tooth
            // still counts as needed, or a second fault about tasksOrder[0] would be listed.
            EXPECT_THAT(level.FindFaults(20), ::testing::ElementsAre(c.fault));
        }
    }

    // Without the scene's tooth count only negative indexes are known to be wrong.
    LevelData level;
    level.tasksOrder = {Action::Fill};
    level.tooths = {{1000, {Action::Fill}}};
    EXPECT_NO_THROW(level.Validate("code"));
}

}  // namespace
