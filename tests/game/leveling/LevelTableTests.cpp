/*
 * Checks how a level number is turned into a level and how the level table is read from JSON.
 * LevelIndex does the arithmetic, PickLevel applies it to a list of levels, and Load reads a table
 * file, then the level files it names, and refuses them if a level cannot be finished. The two
 * stages fail differently: Load throws a FormatException that names the file, while PickLevel logs
 * an error and returns nullptr. The loading tests write their own files first and clear the
 * resource cache before they replace one that has already been loaded.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/core/Log.h"
#include "game/leveling/LevelTable.h"
#include "tests/game/leveling/ResourceFolder.h"

namespace {

using engine::LogType;
using engine::ScopedLogCapture;
using Molaris::Action;
using Molaris::Leveling::LevelData;
using Molaris::Leveling::LevelTable;
using ::testing::HasSubstr;

// The % of C++ keeps the sign of the left side, so a negative level needs a correction: -7 % 5 is
// -2, and adding 5 gives 3. The smallest 32-bit number leaves -3 and so gives 2. Taking the
// remainder directly against the unsigned count would be wrong too: with a 64-bit size_t, -1 would
// turn into a huge number and give 0 instead of 4.
TEST(LevelTableTest, TheLevelIndexIsTheNonNegativeRemainder) {
    struct Case {
        std::int32_t level;
        std::size_t count;
        // Holds nullopt when the count is zero, because a remainder by zero has no result.
        std::optional<std::size_t> index;
    };
    constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    const std::vector<Case> cases = {
        {0, 5, 0},
        {7, 5, 2},
        {10, 5, 0},
        {4, 5, 4},
        {-1, 5, 4},
        {-7, 5, 3},
        {-5, 5, 0},
        {0, 1, 0},
        {kMax, 5, kMax % 5},
        {kMin, 5, 2},
        {kMin, 1, 0},
        {3, 0, std::nullopt},
        {-3, 0, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.level) + " of " + std::to_string(c.count));
        EXPECT_EQ(LevelTable::LevelIndex(c.level, c.count), c.index);
    }
}

// Makes three separate objects, so a test can tell by comparing pointers which level was picked.
std::vector<std::shared_ptr<LevelData>> ThreeLevels() {
    std::vector<std::shared_ptr<LevelData>> levels;
    for (Action a : {Action::Clean, Action::Fill, Action::Pull}) {
        levels.push_back(std::make_shared<LevelData>());
        levels.back()->tasksOrder = {a};
    }
    return levels;
}

// With three levels, 4 leaves 1 and -1 wraps round to 2. The smallest 32-bit number leaves -2,
// which becomes 1.
TEST(LevelTableTest, PickLevelNeverFailsOnANegativeNumberOrAnEmptyTable) {
    const auto levels = ThreeLevels();
    EXPECT_EQ(LevelTable::PickLevel(levels, 4), levels[1]);
    EXPECT_EQ(LevelTable::PickLevel(levels, -1), levels[2]);
    EXPECT_EQ(LevelTable::PickLevel(levels, std::numeric_limits<std::int32_t>::min()), levels[1]);

    // The capture has to exist before the calls whose errors it is asked about.
    ScopedLogCapture log;
    EXPECT_EQ(LevelTable::PickLevel({}, 0), nullptr);
    EXPECT_TRUE(
        log.Contains(LogType::Error, "LevelTable: the level table is empty: there is no level to play"));

    // 3 mod 2 is 1, which lands on the empty slot. The result is nullptr and an error naming that
    // slot; PickLevel does not move on to a neighbouring level.
    std::vector<std::shared_ptr<LevelData>> withHole = {levels[0], nullptr};
    EXPECT_EQ(LevelTable::PickLevel(withHole, 3), nullptr);
    EXPECT_TRUE(log.Contains(LogType::Error, "LevelTable: levels[1] is empty: no level to play"));
}

class LevelTableLoadTest : public ::testing::Test {
protected:
    molaris_testing::ResourceFolder resources;
};

TEST_F(LevelTableLoadTest, LoadsTheNamedLevelsInTableOrder) {
    // B stands before A and is named twice, so the result must follow the table and not the
    // alphabet or the order of writing. In the level files 1 is read as Clean and 3 as Fill.
    resources.Write("Levels.json", R"({ "levels": ["Levels/B", "Levels/A", "Levels/B"] })");
    resources.Write("Levels/A.json", R"({ "tasksOrder": [1, 3],
        "tooths": [ { "index": 2, "tasksForThisTooth": [1, 3] }, { "index": 0, "tasksForThisTooth": [3] } ] })");
    // A level with no tasks and no "tooths" entry loads without an error.
    resources.Write("Levels/B.json", R"({ "tasksOrder": [] })");

    const std::shared_ptr<LevelTable> table = LevelTable::Load("Levels");
    ASSERT_TRUE(table);
    ASSERT_EQ(table->Levels().size(), 3u);
    EXPECT_EQ(table->Levels()[0], table->Levels()[2]);  // one asset, named twice
    const LevelData& a = *table->Levels()[1];
    EXPECT_EQ(a.TasksOrder(), (std::vector<Action>{Action::Clean, Action::Fill}));
    ASSERT_NE(a.GetToothData(2), nullptr);
    EXPECT_EQ(a.GetToothData(2)->tasksForThisTooth, (std::vector<Action>{Action::Clean, Action::Fill}));
    EXPECT_TRUE(table->Levels()[0]->TasksOrder().empty());
    EXPECT_EQ(table->PickLevel(4), table->Levels()[1]);
}

// A designer's typo in a level file is refused at load, naming the file to mend, the level's tooth and the
// fault; the real loader reads files written here.
TEST_F(LevelTableLoadTest, ALevelThatCannotBeFinishedIsRefusedNamingItsJsonFileAndTooth) {
    struct Case {
        const char* level;
        const char* fault;
    };
    // The numbers 1 to 4 are Clean, Cutting, Fill and Pull. Each row holds a single fault, because
    // the whole message is compared below and a second fault would be appended to it.
    const std::vector<Case> cases = {
        {R"({ "tasksOrder": [3, 1], "tooths": [ { "index": 6, "tasksForThisTooth": [3, 1] } ] })",
         "tooth 6 (tooths[0]) lists Clean after Fill: its dirt would stay hidden behind that problem and "
         "could never be cleaned; list Clean first"},
        {R"({ "tasksOrder": [2], "tooths": [ { "index": 3, "tasksForThisTooth": [2, 2] } ] })",
         "tooth 3 (tooths[0]) lists Cutting twice: a tooth has one problem of each kind, so the second could "
         "never be done; list it once"},
        {R"({ "tasksOrder": [4], "tooths": [ { "index": 3, "tasksForThisTooth": [4, 4] } ] })",
         "tooth 3 (tooths[0]) lists Pull twice: a tooth has one problem of each kind, so the second could "
         "never be done; list it once"},
        {R"({ "tasksOrder": [1], "tooths": [ { "index": 25, "tasksForThisTooth": [1] } ] })",
         "tooth 25 (tooths[0]): no tooth has the index 25 (the teeth are 0 to 19)"},
        {R"({ "tasksOrder": [1], "tooths": [ { "index": -1, "tasksForThisTooth": [1] } ] })",
         "tooth -1 (tooths[0]): no tooth has the index -1 (the teeth are 0 to 19)"},
        {R"({ "tasksOrder": [1], "tooths": [ { "index": 2, "tasksForThisTooth": [1, 3] } ] })",
         "tooth 2 (tooths[0]) needs Fill, which no task of tasksOrder asks for: the tooth would stay "
         "untreated"},
        {R"({ "tasksOrder": [1, 4], "tooths": [ { "index": 2, "tasksForThisTooth": [1] } ] })",
         "tasksOrder[1] asks for Pull, which no tooth needs"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        // Every round writes new text under the same names, so what was loaded in the round before
        // has to be dropped first.
        engine::Resources::ClearCache();
        resources.Write("Levels.json", R"({ "levels": ["Levels/Good", "Levels/Bad"] })");
        resources.Write("Levels/Good.json",
                        R"({ "tasksOrder": [1], "tooths": [ { "index": 0, "tasksForThisTooth": [1] } ] })");
        resources.Write("Levels/Bad.json", c.level);
        // The tooth count of 20 is passed along because without it an index such as 25 could not
        // be recognised as too large.
        try {
            (void)LevelTable::Load("Levels", 20);
            ADD_FAILURE() << "no error";
        } catch (const engine::FormatException& e) {
            // The path is that of the level file and not of the table that names it, although the
            // table is what was asked for.
            EXPECT_EQ(e.Message(), (resources.root / "Levels/Bad.json").string() +
                                       ": the level cannot be finished: " + c.fault);
        }
    }
}

TEST_F(LevelTableLoadTest, MissingAndMalformedTablesAndLevelsFailNamingTheJsonFile) {
    const std::string table = (resources.root / "Levels.json").string();
    try {
        (void)LevelTable::Load("Levels");
        ADD_FAILURE() << "no error";
    } catch (const engine::FormatException& e) {
        EXPECT_EQ(e.Message(), table + ": the level table was not found");
    }

    // The cache is not cleared here, so this step also shows that the failed search above is not
    // remembered: the table is found as soon as it exists.
    resources.Write("Levels.json", R"({ "levels": ["Levels/Nowhere"] })");
    try {
        (void)LevelTable::Load("Levels");
        ADD_FAILURE() << "no error";
    } catch (const engine::FormatException& e) {
        EXPECT_EQ(e.Message(), table + ": levels[0] names 'Levels/Nowhere', but " +
                                   (resources.root / "Levels/Nowhere.json").string() + " was not found");
    }

    // The table was read in the step before, so it must leave the cache before its new text can
    // count.
    engine::Resources::ClearCache();
    resources.Write("Levels.json", R"({ "levels": ["Levels/Broken"] })");
    resources.Write("Levels/Broken.json", R"({ "tasksOrder": ["Clean"] })");
    try {
        (void)LevelTable::Load("Levels");
        ADD_FAILURE() << "no error";
    } catch (const engine::FormatException& e) {
        // An action has to be a number, and the word "Clean" is refused. Only the file name and
        // the position are checked, which leaves the rest of the wording free.
        EXPECT_THAT(e.Message(), HasSubstr("Broken.json"));
        EXPECT_THAT(e.Message(), HasSubstr("tasksOrder[0]"));
    }

    engine::Resources::ClearCache();
    resources.Write("Levels.json", R"({ "levels": [""] })");
    try {
        (void)LevelTable::Load("Levels");
        ADD_FAILURE() << "no error";
    } catch (const engine::FormatException& e) {
        EXPECT_EQ(e.Message(), table + ": levels[0] names no level");
    }
}

// An empty table already stops the load with an exception, unlike the empty list given to
// PickLevel, which only logs an error.
TEST_F(LevelTableLoadTest, AnEmptyTableIsRefusedNamingItsJsonFile) {
    resources.Write("Levels.json", R"({ "levels": [] })");
    try {
        (void)LevelTable::Load("Levels");
        ADD_FAILURE() << "no error";
    } catch (const engine::FormatException& e) {
        EXPECT_EQ(e.Message(), (resources.root / "Levels.json").string() +
                                   ": the level table is empty: there is no level to play");
    }
}

}  // namespace
