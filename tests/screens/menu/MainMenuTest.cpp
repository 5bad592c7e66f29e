// The menu's opening (plain and after a completed level), the patient it records for the level, and the
// chair change, on a small scene built in code.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationCurve.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/base/Random.h"
#include "engine/core/GameObject.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Prefab.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/leveling/CharacterSettings.h"
#include "game/leveling/Characters.h"
#include "game/leveling/GameState.h"
#include "game/leveling/Progress.h"
#include "screens/face/Chair.h"
#include "screens/face/FullBody.h"
#include "screens/menu/MainMenu.h"
#include "screens/menu/MainMenuUi.h"
#include "tests/support/TempPrefs.h"
#include "tests/support/WorldReset.h"

namespace Molaris {
namespace {

using engine::AnimatorController;
using engine::GameObject;
using Leveling::CharacterSettings;
using Leveling::FullBody;
using Leveling::GameState;

// Builds a menu scene with two chairs, two buttons, a camera and a roster of four patients, and
// checks what the menu's opening makes of it. A test first sets the stored level and GameState,
// then calls Open, which seeds the shared random generator and wires the scene inside one build
// scope. ExpectedDraws replays the same seed to work out which patient and which controllers the
// opening must have picked. Tests of the later steps press a button, step the runner and look at
// the camera, the header, the scene or the time scale.
constexpr float kChangeSeconds = 1.0f;
// Another seed works only if its first draw among the four patients is not 3, because the
// completed-level test treats entry 3 and wants someone else to wait.
constexpr int kSeed = 1234;

// Returns a new object on each call, so comparing pointers is enough to tell one patient's
// material from another's.
std::shared_ptr<engine::Material> NamedMaterial(const std::string& name) {
    auto material = std::make_shared<engine::Material>();
    material->SetName(name);
    return material;
}

// A roster patient: one renderer with skin, hair and lips slots, and its own beard/moustache meshes.
std::shared_ptr<engine::Prefab> Patient(const std::string& name, bool male, bool beard, bool moustache) {
    auto prefab = engine::Prefab::Create(name);
    GameObject* root = prefab->Root();
    root->SetName(name);
    auto* body = root->AddComponent<FullBody>();
    GameObject* skin = prefab->CreateChild("Body", root);
    auto* renderer = skin->AddComponent<engine::MeshRenderer>();
    // The order here must agree with the slot indices set below: skin 0, hair 1, lips 2.
    renderer->SetSharedMaterials(
        {NamedMaterial(name + "Skin"), NamedMaterial(name + "Hair"), NamedMaterial(name + "Lips")});
    body->isMale = male;
    // All three parts point at the same renderer, so only the slot index tells them apart.
    body->skin = body->hair = body->lips = renderer;
    body->skinIndex = 0;
    body->hairIndex = 1;
    body->lipIndex = 2;
    // Without the flag the mesh stays null, and the menu's record is then expected to hold null
    // too. Cid, for example, has a moustache and no beard.
    if (beard) body->beardMesh = std::make_shared<engine::Mesh>(name + "Beard");
    if (moustache) body->moustacheMesh = std::make_shared<engine::Mesh>(name + "Moustache");
    // Added without a controller or avatar, so whatever the tests find on a seated figure was put
    // there by the menu.
    root->AddComponent<engine::Animator>();
    return prefab;
}

// Each entry is a separate object, which lets the tests identify the chosen controller by pointer.
// The number in the name is the index in the list.
std::vector<std::shared_ptr<AnimatorController>> Controllers(const std::string& prefix, int count) {
    std::vector<std::shared_ptr<AnimatorController>> list;
    for (int i = 0; i < count; ++i)
        list.push_back(std::make_shared<AnimatorController>(prefix + std::to_string(i)));
    return list;
}

// The container starts empty, so a figure found in it later was seated by the menu.
Chair* MakeChair(const char* name) {
    GameObject* object = GameObject::Create(name);
    auto* chair = object->AddComponent<Chair>();
    chair->patientContainer = GameObject::Create("PatientContainer", object->GetTransform())->GetTransform();
    return chair;
}

engine::Button* MakeButton(const char* name) {
    GameObject* object = GameObject::Create(name);
    // Both buttons start inactive, so one that is active after Open was switched on by the
    // opening.
    object->SetActive(false);
    return object->AddComponent<engine::Button>();
}

// The draws the opening makes, replayed from the same seed.
struct Draws {
    // Zero-based positions in the roster, the sad list and the happy list.
    int patient, sad, happy;
};
// The order of the three draws must match the order the menu uses, since each one moves the
// generator on. Happy comes last, so the first two values hold even in a test where nobody cheers.
Draws ExpectedDraws(int rosterSize, int sadCount, int happyCount) {
    // A generator of its own, so the replay takes nothing from the shared one.
    engine::Random random(kSeed);
    Draws draws{};
    draws.patient = random.Range(0, rosterSize);
    draws.sad = random.Range(0, sadCount);
    draws.happy = random.Range(0, happyCount);
    return draws;
}

// SetUp prepares only the roster, the controllers and the level scene. The menu is left to Open,
// so that a test can store a level or finish one before the opening reads that state.
class MainMenuTest : public ::testing::Test {
protected:
    molaris_testing::WorldReset world;  // first, so that it is dropped last

    void SetUp() override {
        roster = std::make_shared<Leveling::Characters>();
        // Positions matter: FinishLevelWith and the expected draws refer to patients by index,
        // from Ann at 0 to Dee at 3.
        roster->all = {Patient("Ann", false, false, false), Patient("Bob", true, true, true),
                       Patient("Cid", true, false, true), Patient("Dee", false, false, false)};
        sad = Controllers("Sad", 3);
        happy = Controllers("Happy", 2);
        // Gives the start button a scene to load. Finding the marker afterwards proves that this
        // builder ran.
        engine::SceneManager::RegisterScene("GameScene",
                                            [](engine::Scene&) { GameObject::Create("LevelMarker"); });
    }

    // Builds the menu; its opening runs when the build ends.
    void Open() {
        // Seeded right before the build, so no earlier use of the shared generator can shift the
        // draws away from the replay.
        engine::Random::Shared().InitState(kSeed);
        // Lasts until Open returns. Components are added below before their fields are filled in,
        // and the scope keeps the opening from running while those fields are still null.
        engine::Runtime::BuildScope scope;
        currentChair = MakeChair("CurrentChair");
        nextChair = MakeChair("NextChair");
        confetti = GameObject::Create("Confetti");
        confetti->SetActive(false);

        auto changeClip = std::make_shared<engine::AnimationClip>("Change");
        // The same clip goes to the camera's Moving state and to the menu's changeAnimation, so
        // the movement and the wait are one second each.
        changeClip->SetLength(kChangeSeconds);
        auto cameraController = std::make_shared<AnimatorController>("Camera");
        cameraController->AddParameter("Change", engine::AnimatorControllerParameterType::Trigger);
        // Moving can be reached only through the Change trigger, so a camera found in that state
        // shows that the menu fired it.
        cameraController->AddState("First").AddTransition("Moving").AddCondition(
            engine::AnimatorConditionMode::If, 0, "Change");
        cameraController->AddState("Moving", changeClip);
        GameObject* cameraObject = GameObject::Create("Camera");
        cameraAnimator = cameraObject->AddComponent<engine::Animator>();
        cameraAnimator->SetRuntimeAnimatorController(cameraController);

        startButton = MakeButton("Start");
        nextButton = MakeButton("Next");
        GameObject* uiObject = GameObject::Create("Ui");
        header = GameObject::Create("Header", uiObject->GetTransform())->AddComponent<engine::Text>();
        ui = uiObject->AddComponent<MainMenuUi>();
        menu = GameObject::Create("Menu")->AddComponent<MainMenu>();
        ui->startLevelButton = startButton;
        ui->nextPatientButton = nextButton;
        ui->levelText = header;
        ui->mainMenuController = menu;

        menu->mainMenuUi = ui;
        menu->changeAnimation = changeClip;
        menu->characters = roster;
        menu->currentChair = currentChair;
        menu->nextChair = nextChair;
        menu->cameraAnimator = cameraAnimator;
        menu->sadAnimators = sad;
        menu->happyAnimators = happy;
        menu->characterAvatar = avatar;
        menu->cofettis = {confetti};
    }

    // The figure seated in a chair (its container's only child).
    static GameObject* Seated(Chair* chair) {
        // Gives null for an empty container and also for a crowded one, so a non-null check by the
        // caller also rules out a second figure.
        const auto& children = chair->PatientContainer()->GetGameObject()->Children();
        return children.size() == 1 ? children[0].get() : nullptr;
    }
    static std::shared_ptr<AnimatorController> ControllerOf(GameObject* figure) {
        return figure->GetComponent<engine::Animator>()->RuntimeAnimatorController();
    }

    // The record describes this figure as roster entry `index`.
    void ExpectRecordOf(GameObject* figure, int index) {
        const auto& record = GameState::character;
        ASSERT_NE(record, nullptr);
        const FullBody* body = figure->GetComponent<FullBody>();
        // The menu must hold the body of the seated copy and not the one inside the roster's
        // prefab.
        ASSERT_EQ(menu->CurrentCharacter(), body);
        EXPECT_EQ(record->features.index, index);
        // The model is the roster's prefab itself, while the materials and meshes below are
        // compared with those of the seated figure.
        EXPECT_EQ(record->features.model, roster->all[static_cast<std::size_t>(index)]);
        EXPECT_EQ(record->features.faceType,
                  body->IsMale() ? CharacterSettings::FaceType::Male : CharacterSettings::FaceType::Female);
        EXPECT_EQ(record->materials.skin, body->Skin());
        EXPECT_EQ(record->materials.hair, body->Hair());
        EXPECT_EQ(record->materials.lips, body->Lips());
        EXPECT_EQ(record->features.beardMesh, body->BeardMesh());
        EXPECT_EQ(record->features.moustacheMesh, body->MoustacheMesh());
        // Parts the menu does not fill keep their defaults.
        EXPECT_EQ(record->materials.moustache, nullptr);
        EXPECT_EQ(record->materials.gums, nullptr);
        EXPECT_EQ(record->colors.skin, engine::Color::White());
    }

    // A record of the patient treated in the level just finished.
    void FinishLevelWith(int rosterIndex) {
        auto treated = std::make_shared<CharacterSettings>();
        treated->features.model = roster->all[static_cast<std::size_t>(rosterIndex)];
        treated->features.index = rosterIndex;
        GameState::character = treated;
        GameState::isLevelCompleted = true;
    }

    // Declared ahead of the runner and so destroyed after it, which keeps the preferences in place
    // while the runner is torn down.
    molaris_testing::TempPrefs prefs;
    engine::HeadlessRunner runner;
    std::shared_ptr<Leveling::Characters> roster;
    std::vector<std::shared_ptr<AnimatorController>> sad, happy;
    std::shared_ptr<engine::Avatar> avatar = std::make_shared<engine::Avatar>("Rig");
    // The pointers from here on are null until Open sets them, and the fixture does not delete
    // what they point to.
    Chair* currentChair = nullptr;
    Chair* nextChair = nullptr;
    GameObject* confetti = nullptr;
    engine::Animator* cameraAnimator = nullptr;
    engine::Button* startButton = nullptr;
    engine::Button* nextButton = nullptr;
    engine::Text* header = nullptr;
    MainMenuUi* ui = nullptr;
    MainMenu* menu = nullptr;
};

TEST_F(MainMenuTest, FirstLaunchSeatsASadPatientInTheFirstChairUnderLevelOne) {
    Open();
    // The three sizes must equal the lengths of the lists made in SetUp, or the replayed indices
    // no longer match.
    const Draws draws = ExpectedDraws(4, 3, 2);

    EXPECT_EQ(header->GetText(), "LEVEL 1");
    EXPECT_TRUE(startButton->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(nextButton->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(confetti->ActiveSelf());
    EXPECT_EQ(Progress::Level(), 0) << "no level advance without a completed level";
    EXPECT_EQ(nextChair->PatientContainer()->ChildCount(), 0);

    GameObject* figure = Seated(currentChair);
    ASSERT_NE(figure, nullptr);
    // Being male or female does not single out one of four patients; the record check at the end
    // compares the exact roster entry.
    EXPECT_EQ(
        figure->GetComponent<FullBody>()->IsMale(),
        roster->all[static_cast<std::size_t>(draws.patient)]->Root()->GetComponent<FullBody>()->IsMale());
    EXPECT_EQ(ControllerOf(figure), sad[static_cast<std::size_t>(draws.sad)]);
    EXPECT_EQ(figure->GetComponent<engine::Animator>()->GetAvatar(), avatar);
    ExpectRecordOf(figure, draws.patient);
}

TEST_F(MainMenuTest, HeaderShowsTheStoredLevelPlusOne) {
    // Stored levels count from zero, so 41 is shown as 42, and opening the menu alone must leave
    // the stored value as it was.
    Progress::SetLevel(41);
    Open();
    EXPECT_EQ(header->GetText(), "LEVEL 42");
    EXPECT_EQ(Progress::Level(), 41);
}

TEST_F(MainMenuTest, AfterACompletedLevelTheTreatedPatientCheersAndTheNextOneWaits) {
    FinishLevelWith(3);
    Open();
    const Draws draws = ExpectedDraws(4, 3, 2);

    // The opening moves the level from 0 to 1 and clears the flag, so the same completion is not
    // counted again.
    EXPECT_EQ(Progress::Level(), 1);
    EXPECT_FALSE(GameState::isLevelCompleted);
    EXPECT_EQ(header->GetText(), "COMPLETED");
    EXPECT_TRUE(nextButton->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(startButton->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(confetti->ActiveSelf());

    // The treated patient (roster entry 3), happy, in the first chair.
    GameObject* treated = Seated(currentChair);
    ASSERT_NE(treated, nullptr);
    // The suffix shows that the figure is an instantiated copy of Dee and not the prefab's own
    // root.
    EXPECT_EQ(treated->Name(), "Dee(Clone)");
    EXPECT_EQ(ControllerOf(treated), happy[static_cast<std::size_t>(draws.happy)]);
    EXPECT_EQ(treated->GetComponent<engine::Animator>()->GetAvatar(), avatar);

    // The record describes the new patient in the second chair, not the one just treated.
    GameObject* waiting = Seated(nextChair);
    ASSERT_NE(waiting, nullptr);
    EXPECT_EQ(waiting->Name(),
              roster->all[static_cast<std::size_t>(draws.patient)]->Root()->Name() + "(Clone)");
    EXPECT_NE(draws.patient, 3) << "the seed should seat someone other than the treated patient";
    EXPECT_EQ(ControllerOf(waiting), sad[static_cast<std::size_t>(draws.sad)]);
    ExpectRecordOf(waiting, draws.patient);
}

TEST_F(MainMenuTest, ChairChangeMovesTheCameraThenOffersTheNextLevelAfterTheClipLength) {
    FinishLevelWith(0);
    Open();
    runner.Step();

    // Asserted because everything after it depends on the press having been accepted.
    ASSERT_TRUE(nextButton->Press());
    EXPECT_FALSE(nextButton->GetGameObject()->ActiveSelf());
    runner.Step();
    EXPECT_TRUE(cameraAnimator->GetCurrentAnimatorStateInfo(0).IsName("Moving"));

    // Scaled game time: at half speed the clip's second takes two.
    engine::Time::SetTimeScale(0.5f);
    runner.RunFrames(100, 0.019f);  // 1.9 s of real time, 0.95 s of game time
    EXPECT_FALSE(startButton->GetGameObject()->ActiveSelf());
    EXPECT_EQ(header->GetText(), "COMPLETED");
    // Ten frames of 0.02 s at half speed add 0.1 s, taking game time from 0.95 s to 1.05 s and so
    // past the end of the clip.
    runner.RunFrames(10, 0.02f);
    EXPECT_TRUE(startButton->GetGameObject()->ActiveSelf());
    // The level went from 0 to 1 when the menu opened, and the header adds one.
    EXPECT_EQ(header->GetText(), "LEVEL 2");
    EXPECT_TRUE(confetti->ActiveSelf()) << "the confetti stays on";
}

TEST_F(MainMenuTest, CompletingFromAStoredLevelAdvancesItOnce) {
    Progress::SetLevel(6);
    FinishLevelWith(1);
    Open();
    // The advance from 6 to 7 belongs to the opening. The same value is checked again at the end,
    // since the chair change must only update the header.
    EXPECT_EQ(Progress::Level(), 7);
    ASSERT_TRUE(nextButton->Press());
    // Ninety frames at the runner's default step have to cover the one-second clip.
    runner.RunFrames(90);
    EXPECT_EQ(header->GetText(), "LEVEL 8");
    EXPECT_EQ(Progress::Level(), 7);
}

TEST_F(MainMenuTest, ACompletedLevelEnteredWithoutTheMenuStillAdvancesAndSeatsTheNextPatient) {
    GameState::isLevelCompleted = true;  // no record of a treated patient
    Open();
    EXPECT_EQ(Progress::Level(), 1);
    EXPECT_EQ(header->GetText(), "COMPLETED");
    // With no record there is nobody to cheer, so the first chair stays empty while the second is
    // filled as usual.
    EXPECT_EQ(currentChair->PatientContainer()->ChildCount(), 0);
    ASSERT_NE(Seated(nextChair), nullptr);
    // The patient is the first draw, so the missing cheering figure does not change who is
    // expected.
    ExpectRecordOf(Seated(nextChair), ExpectedDraws(4, 3, 2).patient);
}

TEST_F(MainMenuTest, StartButtonLoadsTheLevelSceneAndLeavingResetsTheTimeScale) {
    Open();
    runner.Step();
    // Set away from 1 so that the final check sees a real reset and not a value that was never
    // touched.
    engine::Time::SetTimeScale(0.25f);
    ASSERT_TRUE(startButton->Press());
    // The new scene is looked at after a step, not straight after the press.
    runner.Step();
    EXPECT_EQ(engine::SceneManager::GetActiveScene().Name(), "GameScene");
    EXPECT_NE(GameObject::Find("LevelMarker"), nullptr);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
}

TEST_F(MainMenuTest, TheUiTakesItsListenersOffWhenDestroyed) {
    Open();
    runner.Step();
    // Removes only the UI component; the buttons, the menu and the camera stay, so a listener left
    // behind could still act.
    engine::DestroyImmediate(ui);
    // After a first launch this button is inactive, so it is switched on by hand to let the press
    // through.
    nextButton->GetGameObject()->SetActive(true);
    nextButton->Press();
    runner.Step();
    // A handled press would hide the button and move the camera, as the chair change test shows.
    // Neither may happen here.
    EXPECT_FALSE(cameraAnimator->GetCurrentAnimatorStateInfo(0).IsName("Moving"));
    EXPECT_TRUE(nextButton->GetGameObject()->ActiveSelf());
}

}  // namespace
}  // namespace Molaris
