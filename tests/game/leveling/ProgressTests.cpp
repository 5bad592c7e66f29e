/*
 * Checks the state kept around the levels: the stored level number, the shared GameState, the
 * defaults of a character record and the roster of patients. Progress reads and writes the number
 * through PlayerPrefs under the key "Level", and a change reaches storage only with a save. The
 * roster is loaded from JSON, whose names are resolved to prefabs registered beforehand.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>

#include "engine/core/HeadlessRunner.h"
#include "engine/core/Prefab.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "foundation/prefs/CustomPlayerPrefs.h"
#include "game/leveling/CharacterSettings.h"
#include "game/leveling/Characters.h"
#include "game/leveling/GameState.h"
#include "game/leveling/Progress.h"
#include "tests/game/leveling/ResourceFolder.h"
#include "tests/support/TempPrefs.h"

namespace {

using engine::PlayerPrefs;
using Molaris::Progress;
using Molaris::Leveling::Characters;
using Molaris::Leveling::CharacterSettings;
using Molaris::Leveling::GameState;

// GoogleTest builds a new fixture for each test, so prefs is set up anew each time and the first
// test can expect level 0.
class ProgressTest : public ::testing::Test {
protected:
    molaris_testing::TempPrefs prefs;
};

TEST_F(ProgressTest, TheLevelStartsAtZeroAndGrowsByOnePerCompletedLevel) {
    EXPECT_EQ(Progress::LevelKey, "Level");
    EXPECT_EQ(Progress::Level(), 0);
    Progress::LevelCompleted();
    EXPECT_EQ(Progress::Level(), 1);
    Progress::SetLevel(5);
    Progress::LevelCompleted();
    EXPECT_EQ(Progress::Level(), 6);
    EXPECT_EQ(PlayerPrefs::GetInt("Level"), 6);
}

// Reopening reads back what was saved. The unsaved 4 (3 plus one completed level) is therefore
// lost and the level is 0 again, while the 8 survives because Save comes before Reopen.
TEST_F(ProgressTest, WritesWaitForTheNextSave) {
    Progress::SetLevel(3);
    Progress::LevelCompleted();
    EXPECT_TRUE(PlayerPrefs::Store().Dirty());
    prefs.Reopen();
    EXPECT_EQ(Progress::Level(), 0);

    Progress::SetLevel(8);
    CustomPlayerPrefs::Save();
    prefs.Reopen();
    EXPECT_EQ(Progress::Level(), 8);
}

// Progress does not clamp a negative number: -3 is returned as it is and grows to -2. At the
// largest 32-bit value adding one would overflow, which is undefined for signed numbers, so
// counting restarts at 0.
TEST_F(ProgressTest, ANumberPutThereFromOutsideIsReadAsItIsAndTheLargestStartsAgainFromZero) {
    PlayerPrefs::SetInt("Level", -3);
    EXPECT_EQ(Progress::Level(), -3);
    Progress::LevelCompleted();
    EXPECT_EQ(Progress::Level(), -2);

    Progress::SetLevel(std::numeric_limits<std::int32_t>::max());
    Progress::LevelCompleted();
    EXPECT_EQ(Progress::Level(), 0);
}

// Both values are static and are read here without any setup, so a test that changes them must not
// leave them changed for this one.
TEST(GameStateTest, StartsWithNoCompletedLevelAndNoPatient) {
    EXPECT_FALSE(GameState::isLevelCompleted);
    EXPECT_EQ(GameState::character, nullptr);
}

TEST(CharacterSettingsTest, ANewRecordHasWhiteColoursNoMaterialsAndNoFaceType) {
    const CharacterSettings settings;
    for (const engine::Color& c : {settings.colors.skin, settings.colors.hair, settings.colors.lips,
                                   settings.colors.gums, settings.colors.innerMouth}) {
        EXPECT_EQ(c, engine::Color::White());
    }
    for (const auto& m : {settings.materials.skin, settings.materials.moustache, settings.materials.lips,
                          settings.materials.gums, settings.materials.innerMouth, settings.materials.hair}) {
        EXPECT_EQ(m, nullptr);
    }
    EXPECT_EQ(settings.features.index, 0);
    EXPECT_EQ(settings.features.model, nullptr);
    EXPECT_EQ(settings.features.faceType, CharacterSettings::FaceType::None);
    EXPECT_EQ(settings.features.moustacheMesh, nullptr);
    EXPECT_EQ(settings.features.beardMesh, nullptr);
    // Fixes the numbers behind the names, so reordering the enum fails here.
    EXPECT_EQ(static_cast<int>(CharacterSettings::FaceType::Male), 1);
    EXPECT_EQ(static_cast<int>(CharacterSettings::FaceType::Female), 2);
}

TEST(CharactersTest, TheRosterListsItsPatientTemplatesByPrefabName) {
    engine::HeadlessRunner runner;
    molaris_testing::ResourceFolder resources;
    auto anna = engine::Prefab::Create("Anna");
    auto boris = engine::Prefab::Create("Boris");
    // The prefabs must be registered before the roster is loaded, under the same names that the
    // JSON uses.
    engine::Resources::RegisterPrefab("Patients/Anna", anna);
    engine::Resources::RegisterPrefab("Patients/Boris", boris);
    // Boris is listed first although Anna was registered first, so the order can only come from
    // the file. The checks below compare pointers: the roster hands out the registered prefabs
    // themselves.
    resources.Write("Characters.json", R"({ "all": ["Patients/Boris", "Patients/Anna"] })");

    const auto roster = engine::Resources::Load<Characters>("Characters");
    ASSERT_TRUE(roster);
    ASSERT_EQ(roster->All().size(), 2u);
    EXPECT_EQ(roster->All()[0], boris);
    EXPECT_EQ(roster->All()[1], anna);
}

}  // namespace
