// The shipped level scene and data: the configuration and the level table load, every level passes the
// load-time checks and the table ramps up, the scene builds with its wiring, every tooth carries what its
// problems look for, and the arches stand where the rig's yaw and height aim.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "content/game/GameScene.h"
#include "content/hud/TaskPictures.h"
#include "content/tooth/ToothBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Layers.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/configuration/Config.h"
#include "game/leveling/GameState.h"
#include "game/leveling/LevelTable.h"
#include "game/leveling/Progress.h"
#include "game/teeth/Cutting.h"
#include "game/teeth/Dirt.h"
#include "game/teeth/Fill.h"
#include "game/teeth/Pull.h"
#include "game/teeth/Tooth.h"
#include "game/tools/Tool.h"
#include "tests/support/TempPrefs.h"
#include "tests/support/WorldReset.h"

namespace Molaris::Content {
namespace {

using Configuration::Config;
using engine::GameObject;

// Members are built in the order written and destroyed in reverse, so runner goes first, then
// prefs, and world last. A new member that touches the engine belongs below world, or it would
// outlive it.
class GameSceneTest : public ::testing::Test {
protected:
    molaris_testing::WorldReset world;  // first, so that it is dropped last

    // The test bodies read Config::Instance() and load the level table and materials by resource
    // name, so both calls have to be done before any body runs.
    void SetUp() override {
        RegisterGameResources();
        Config::Init();
    }

    // The path is relative to the tooth's root, with slashes between nested children, as in
    // "ToothToCut/Cut". A missing child gives null instead of a crash, so callers assert on the
    // result before they use it.
    static GameObject* Find(const ToothParts& parts, const std::string& path) {
        engine::Transform* t = parts.root->GetTransform()->Find(path);
        return t ? t->GetGameObject() : nullptr;
    }

    molaris_testing::TempPrefs prefs;
    engine::HeadlessRunner runner;
};

TEST_F(GameSceneTest, ShippedConfigurationIsTunedForEveryTool) {
    const Config& config = Config::Instance();
    // Both bounds are strict: a time of 0 or of exactly 3 fails. The factor checked below works on
    // the same values, so with a TargetPartRemoveTime of 0.5 the InvalidPartRemoveTime has to be
    // above 1.0.
    for (float time :
         {config.PullTime(), config.InsertTime(), config.FillTime(), config.TargetPartRemoveTime()}) {
        EXPECT_GT(time, 0.0f);
        EXPECT_LT(time, 3.0f);  // a casual game: no task stalls the finger for long
    }
    // Drilling into healthy enamel must be slower than into decay, or the marking means nothing.
    EXPECT_GT(config.InvalidPartRemoveTime(), 2.0f * config.TargetPartRemoveTime());
    EXPECT_GT(config.CleanRadius(), 0.0f);
    EXPECT_GT(config.CutRadius(), 0.0f);
    // Despite "Percent" in the names these are fractions: 0.8 passes, 80 does not, and neither
    // does exactly 0.5. A value of 1.0 is allowed.
    for (float fraction : {config.CutPercentAutocomplete(), config.CleanPercentAutocomplete()}) {
        EXPECT_GT(fraction, 0.5f);
        EXPECT_LE(fraction, 1.0f);
    }
    EXPECT_EQ(config.TargetAreaMaterial(),
              engine::Resources::Load<engine::Material>(TargetAreaMaterialResource));
    EXPECT_EQ(config.ChangedToothMaterial(),
              engine::Resources::Load<engine::Material>(ChangedToothMaterialResource));

    const auto& input = config.Input();
    // The rig starts facing 180: the camera and the flip bounds sit around it, inside the tools' range.
    EXPECT_LT(input.CameraAngleLimits().x, 180.0f);
    EXPECT_GT(input.CameraAngleLimits().y, 180.0f);
    EXPECT_LT(input.ToolFlipAngleBounds().x, 180.0f);
    EXPECT_GT(input.ToolFlipAngleBounds().y, 180.0f);
    // The pointer is asserted for each tool because the lines below dereference it, and the tool's
    // number is printed since the loop gives no other hint of which one failed.
    for (ToolType type : {ToolType::Cleaner, ToolType::Filler, ToolType::Drill, ToolType::Forceps}) {
        const auto* limits = input.GetToolLimits(type);
        ASSERT_NE(limits, nullptr) << static_cast<int>(type);
        // Every tooth of both arches is within reach, in yaw and in height.
        EXPECT_LE(limits->ToolAngleLimits().x, ToothYaw(TeethPerArch - 1) - 2.0f);
        // Yaw falls as the index rises along an arch: tooth 0 stands at the largest yaw and tooth
        // TeethPerArch - 1 at the smallest. So the upper limit is held against the first tooth and
        // the lower limit against the last, each with 2 degrees to spare.
        EXPECT_GE(limits->ToolAngleLimits().y, ToothYaw(0) + 2.0f);
        EXPECT_LE(limits->ToolVerticalLimits().x, LowerToothHeight - 0.2f);
        EXPECT_GE(limits->ToolVerticalLimits().y, UpperToothHeight + 0.2f);
        // Both flip bounds must lie within the tool's own range. A tool stopped short of a bound
        // could not turn far enough to cross it.
        EXPECT_LE(limits->ToolAngleLimits().x, input.ToolFlipAngleBounds().x);
        EXPECT_GE(limits->ToolAngleLimits().y, input.ToolFlipAngleBounds().y);
    }
}

TEST_F(GameSceneTest, ShippedLevelTableLoadsAndRampsFromOneTaskToAllFour) {
    // Load validates every level and throws on the first that cannot be finished.
    std::shared_ptr<Leveling::LevelTable> table;
    ASSERT_NO_THROW(table = Leveling::LevelTable::Load(LevelTableResource));
    ASSERT_NE(table, nullptr);
    const auto& levels = table->Levels();
    ASSERT_GE(levels.size(), 10u);
    EXPECT_EQ(levels.size(), table->levelNames.size());

    EXPECT_EQ(levels.front()->TasksOrder().size(), 1u);
    // These two gather over the whole table and are judged after the loop: one level with a
    // repeated task is enough, and one level has to use four different actions.
    bool repeats = false;
    std::size_t mostKinds = 0;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const auto& level = *levels[i];
        SCOPED_TRACE(table->levelNames[i]);
        EXPECT_TRUE(level.FindFaults().empty());
        const std::set<Action> kinds(level.TasksOrder().begin(), level.TasksOrder().end());
        // The set drops duplicates, so an order of three tasks such as A, B, A leaves 2 kinds
        // against 3 tasks and counts as a repeat. Once true, the flag stays true.
        repeats = repeats || kinds.size() < level.TasksOrder().size();
        mostKinds = std::max(mostKinds, kinds.size());
        EXPECT_FALSE(kinds.empty());
        // Made afresh for each level, so a tooth may return in another level but not twice in the
        // same one: the second insert of an index reports false.
        std::set<int> seen;
        for (const auto& tooth : level.Tooths()) {
            // Every entry names a tooth of the scene, once, and only with actions the level asks for.
            EXPECT_GE(tooth.index, 0);
            EXPECT_LT(tooth.index, 2 * TeethPerArch);
            EXPECT_TRUE(seen.insert(tooth.index).second) << tooth.index;
            for (Action action : tooth.tasksForThisTooth) EXPECT_TRUE(kinds.count(action)) << tooth.index;
        }
        // Every task has work at the start, so no task is skipped unseen.
        for (Action action : kinds) {
            // This is the reverse of the check above. There, no tooth may carry an action the
            // level lacks; here, each action of the level must be found on at least one tooth.
            // With kinds A and B, teeth that carry only A pass the first check and fail this one.
            EXPECT_TRUE(std::any_of(level.Tooths().begin(), level.Tooths().end(), [&](const auto& tooth) {
                return std::find(tooth.tasksForThisTooth.begin(), tooth.tasksForThisTooth.end(), action) !=
                       tooth.tasksForThisTooth.end();
            })) << static_cast<int>(action);
        }
    }
    EXPECT_TRUE(repeats);
    EXPECT_EQ(mostKinds, 4u);
}

TEST_F(GameSceneTest, BuildsTheSceneWiredIntoTheLevelRun) {
    GameScene scene = BuildGameScene();
    ASSERT_NE(scene.game, nullptr);
    const Game& game = *scene.game;
    EXPECT_EQ(game.tooths.size(), static_cast<std::size_t>(2 * TeethPerArch));
    // The order matters as much as the count, because level entries name teeth by index. Two teeth
    // swapped here would get each other's problems.
    for (std::size_t i = 0; i < game.tooths.size(); ++i)
        EXPECT_EQ(game.tooths[i].Get(), scene.teeth[i].tooth);
    EXPECT_GE(game.levels.size(), 10u);
    // These compare pointers: the game must refer to the very objects the builder returns, not to
    // others of the same type.
    EXPECT_EQ(game.cameraController.Get(), scene.rig.cameraFollower);
    EXPECT_EQ(game.toolController.Get(), scene.rig.toolMove);
    EXPECT_EQ(game.toolBox.Get(), scene.rig.toolBox);
    EXPECT_EQ(game.currentTaskName.Get(), scene.currentTaskName);
    EXPECT_EQ(game.tasksPanel.Get(), scene.tasksPanel);
    EXPECT_EQ(game.tutorial.Get(), scene.tutorial);
    EXPECT_EQ(game.face.Get(), scene.face);
    EXPECT_EQ(scene.levelUi->game.Get(), scene.game);
    EXPECT_EQ(scene.levelUi->face.Get(), scene.face);
    // The ending hides the name's bar, and the label with it.
    ASSERT_NE(scene.currentTaskBar, nullptr);
    EXPECT_EQ(scene.levelUi->taskName.Get(), scene.currentTaskBar);
    EXPECT_EQ(scene.currentTaskName->GetTransform()->Parent(), scene.currentTaskBar->GetTransform());
    // One picture per action, indexed by its value.
    ASSERT_EQ(scene.tasksPanel->icons.size(), 5u);
    // Counting starts at 1 because the slot is the action's value and the values run from 1 to 4.
    // That is why four pictures need five slots.
    for (std::size_t i = 1; i < 5; ++i) EXPECT_NE(scene.tasksPanel->icons[i], nullptr) << i;

    // The head: two face meshes with skin, lips and nose, the hair holders, gums and the inside of the mouth.
    const Face& face = *scene.face;
    ASSERT_EQ(face.faces.size(), 2u);
    EXPECT_NE(face.faces[0], face.faces[1]);
    for (const auto& mesh : face.faces) {
        // Three submeshes go with the three shared materials checked below, one each. The count is
        // asserted first because the next line asks for each submesh by number.
        ASSERT_EQ(mesh->SubMeshCount(), 3);
        for (int sub = 0; sub < 3; ++sub) EXPECT_FALSE(mesh->GetTriangles(sub).empty()) << sub;
    }
    EXPECT_EQ(face.face->SharedMaterials().size(), 3u);
    ASSERT_NE(face.moustacheMesh.Get(), nullptr);
    ASSERT_NE(face.beardMesh.Get(), nullptr);
    EXPECT_NE(face.moustacheMesh->SharedMesh(), nullptr);
    EXPECT_NE(face.beardMesh->SharedMesh(), nullptr);
    EXPECT_EQ(face.gums.size(), 2u);
    EXPECT_FALSE(face.innerMouth.empty());
    EXPECT_NE(face.completeUpFx.Get(), nullptr);
    EXPECT_NE(face.completeDownFx.Get(), nullptr);

    // The first level starts: its tasks, one icon each, the tutorial and a task name showing.
    runner.Step();
    // The checks above read what the builder wired; these need the step before them, which lets
    // the level start and fill in its tasks. Icons are counted per task, not per kind of action,
    // so a repeated task has an icon of its own.
    EXPECT_EQ(game.Tasks(), game.levels[0]->TasksOrder());
    EXPECT_EQ(scene.tasksPanel->TaskIcons().size(), game.Tasks().size());
    EXPECT_TRUE(scene.tutorial->ActiveSelf());
    EXPECT_FALSE(scene.currentTaskName->GetText().empty());
}

TEST_F(GameSceneTest, EveryToothCarriesTheProblemsChildrenAndLayers) {
    // Held before Awake: once the level starts, a tooth drops the problems the level does not give it.
    engine::Runtime::BuildScope beforeAwake;
    GameScene scene = BuildGameScene();
    const int tooth = engine::LayerMask::NameToLayer("Tooth");
    const int target = engine::LayerMask::NameToLayer("TargetArea");
    const int dirt = engine::LayerMask::NameToLayer("DirtParts");
    const int cutting = engine::LayerMask::NameToLayer("Cutting");
    ASSERT_GE(tooth, 0);
    ASSERT_EQ(scene.teeth.size(), static_cast<std::size_t>(2 * TeethPerArch));
    std::set<std::string> names;
    for (const ToothParts& parts : scene.teeth) {
        SCOPED_TRACE(parts.root->Name());
        EXPECT_TRUE(names.insert(parts.root->Name()).second);
        EXPECT_EQ(parts.root->Layer(), tooth);
        EXPECT_NE(parts.root->GetComponent<engine::Collider>(), nullptr);
        EXPECT_EQ(parts.root->GetComponent<Tooth>(), parts.tooth);
        EXPECT_EQ(parts.root->GetComponents<ToothProblem>().size(), 4u);
        // The casts give the four pointers one common type, which a braced list in a loop needs.
        // Together with the count of four above, this shows that the tooth's problems are exactly
        // these, all on the root object.
        for (const ToothProblem* problem :
             {static_cast<const ToothProblem*>(parts.dirt), static_cast<const ToothProblem*>(parts.fill),
              static_cast<const ToothProblem*>(parts.cutting),
              static_cast<const ToothProblem*>(parts.pull)}) {
            ASSERT_NE(problem, nullptr);
            EXPECT_EQ(problem->GetGameObject(), parts.root);
        }

        // TargetArea sits directly under the root with a collider on its own layer, so a ray can
        // be masked to the area or to the tooth. The aiming test relies on this when it climbs one
        // parent from a hit.
        ASSERT_NE(Find(parts, "TargetArea"), nullptr);
        EXPECT_EQ(Find(parts, "TargetArea")->Layer(), target);
        EXPECT_NE(Find(parts, "TargetArea")->GetComponent<engine::Collider>(), nullptr);
        ASSERT_NE(Find(parts, "Dirt"), nullptr);
        EXPECT_FALSE(Find(parts, "Dirt")->Children().empty());
        for (const auto& piece : Find(parts, "Dirt")->Children()) EXPECT_EQ(piece->Layer(), dirt);
        for (const char* path : {"ToothToCut/Cut", "ToothToCut/Stay"}) {
            ASSERT_NE(Find(parts, path), nullptr) << path;
            EXPECT_FALSE(Find(parts, path)->Children().empty()) << path;
            // Pieces to cut and pieces to stay share one layer, so the layer alone does not tell
            // them apart; the parent they hang under does.
            for (const auto& piece : Find(parts, path)->Children()) EXPECT_EQ(piece->Layer(), cutting);
        }
        for (const char* path : {"ToothWithHole/Hole", "ToothToRemove/Bad", "ToothToRemove/Good",
                                 "ToothToRemove/ForcepsContainer", "Result/Tooth", "CompleteFx"}) {
            EXPECT_NE(Find(parts, path), nullptr) << path;
        }
    }
}

TEST_F(GameSceneTest, TheRigAimsAtEveryToothOfBothArches) {
    GameScene scene = BuildGameScene();
    runner.Step();
    const engine::LayerMask toothMask = engine::LayerMask::GetMask({"Tooth"});
    const engine::LayerMask targetMask = engine::LayerMask::GetMask({"TargetArea"});
    // Indices run through both arches, the upper one first: with TeethPerArch teeth in each, tooth
    // TeethPerArch + 4 is the lower counterpart of tooth 4.
    for (int i = 0; i < 2 * TeethPerArch; ++i) {
        SCOPED_TRACE(i);
        const engine::Vector3 at = ToothPosition(i);
        // A ray from where the tool stands at the tooth's yaw and height, towards the mouth's centre.
        auto* rig = scene.rig.root->GetTransform();
        rig->SetPosition({0.0f, at.y, 0.0f});
        rig->SetEulerAngles({0.0f, ToothYaw(i), 0.0f});
        // Read only after the rig has been moved and turned, since the tool box is carried along
        // and its position depends on both.
        const engine::Vector3 box = scene.rig.toolBox->GetTransform()->Position();
        const engine::Vector3 forward = (engine::Vector3(0.0f, at.y, 0.0f) - box).Normalized();
        for (auto [mask, expectTarget] : {std::pair{toothMask, false}, std::pair{targetMask, true}}) {
            engine::RaycastHit hit;
            // The ray starts 3 units behind the tool box, further from the mouth, and
            // MaxRaycastDistance is counted from there. With only one layer in the mask, the tooth
            // and its target area are each tested without the other in the way.
            ASSERT_TRUE(
                engine::Physics::Raycast(box - forward * 3.0f, forward, hit, Game::MaxRaycastDistance, mask));
            engine::Transform* hitTooth = hit.GetTransform();
            if (expectTarget) hitTooth = hitTooth->Parent();
            EXPECT_EQ(hitTooth, scene.teeth[static_cast<std::size_t>(i)].root->GetTransform());
        }
    }
}

TEST_F(GameSceneTest, TheHintSpeaksOfTheInputThePlayerHas) {
    struct Case {
        bool touch;
        bool mouse;
        std::string_view hint;
    };
    // The third row settles the precedence: with both touch and mouse present, the touch hint
    // wins.
    for (const Case& c :
         {Case{true, false, TouchHint}, Case{false, true, MouseHint}, Case{true, true, TouchHint}}) {
        SCOPED_TRACE(std::string(c.hint));
        // The backend must be in place before the scene is built, because the hint is read
        // straight after building, with no frame run in between.
        engine::Input::UseBackend<engine::ScriptedInput>(c.touch, c.mouse);
        GameScene scene = BuildGameScene();
        const auto* hint =
            scene.tutorial->GetTransform()->Find("Hint")->GetGameObject()->GetComponent<engine::Text>();
        ASSERT_NE(hint, nullptr);
        EXPECT_EQ(hint->GetText(), c.hint);
    }
}

TEST_F(GameSceneTest, TheHudGrowsWithTheScreenAndStaysOnIt) {
    RegisterGameScene();
    // An empty scene stands under this name, so the name can be resolved without building a real
    // menu.
    engine::SceneManager::RegisterScene("MenuScene", [](engine::Scene&) {});
    // The HUD's pieces as they lie on a screen of the given size, in pixels.
    bool started = false;
    // The size is set before the scene loads, so each call measures a HUD built for that screen.
    // The runner is started once; later calls load the scene again, and the two frames let it come
    // up before the rectangles are read.
    const auto hudOn = [&](int width, int height) {
        engine::Screen::SetSize(width, height);
        if (!started) {
            runner.Start(GameSceneName);
            started = true;
        } else {
            engine::SceneManager::LoadScene(GameSceneName);
        }
        runner.RunFrames(2);
        std::vector<engine::Rect> rects;
        GameObject* hud = GameObject::Find("Hud");
        // A fatal assertion cannot be used in a lambda that returns a value, so a failure is
        // recorded here and a short list returned. The size checks after the calls then stop the
        // test before it indexes a missing entry.
        EXPECT_NE(hud, nullptr);
        if (!hud) return rects;
        for (const char* name : {"CurrentTaskBar", "Tutorial/Hint", "TasksPanel"}) {
            engine::Transform* found = hud->GetTransform()->Find(name);
            EXPECT_TRUE(found && found->GetGameObject()->ActiveInHierarchy()) << name;
            if (found)
                rects.push_back(
                    found->GetGameObject()->GetComponent<engine::RectTransform>()->GetWorldRect());
        }
        return rects;
    };
    const std::vector<engine::Rect> window = hudOn(1280, 720);
    const std::vector<engine::Rect> sharp = hudOn(2560, 1440);  // the same screen with twice the pixels
    const std::vector<engine::Rect> phone = hudOn(1080, 2340);
    ASSERT_EQ(window.size(), 3u);
    ASSERT_EQ(sharp.size(), 3u);
    ASSERT_EQ(phone.size(), 3u);
    for (std::size_t i = 0; i < window.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(sharp[i].width, 2.0f * window[i].width, 0.5f);
        EXPECT_NEAR(sharp[i].height, 2.0f * window[i].height, 0.5f);
        // The phone is narrower than the window, 1080 pixels against 1280, yet a piece 200 wide in
        // the window must be over 260 here. Scaling by width alone would shrink it to about 169.
        EXPECT_GT(phone[i].width, 1.3f * window[i].width) << "larger on the phone's many pixels";
        EXPECT_GE(phone[i].x, 0.0f);
        EXPECT_LE(phone[i].XMax(), 1080.0f);
        EXPECT_GE(phone[i].y, 0.0f);
        EXPECT_LE(phone[i].y + phone[i].height, 2340.0f);
    }
}

TEST_F(GameSceneTest, RegistersTheSceneByName) {
    RegisterGameScene();
    ASSERT_TRUE(engine::SceneManager::HasScene(GameSceneName));
    engine::SceneManager::RegisterScene("MenuScene", [](engine::Scene&) {});
    runner.Start(GameSceneName);
    runner.RunFrames(3);
    // After three frames the scene must still be the active one, so starting a level does not lead
    // straight on to another scene.
    EXPECT_EQ(engine::SceneManager::GetActiveScene().Name(), GameSceneName);
    EXPECT_NE(GameObject::Find("Level"), nullptr);
    EXPECT_NE(GameObject::Find("Head"), nullptr);
}

TEST_F(GameSceneTest, TaskPicturesAreRoundBadgesWithADifferentEmblemEach) {
    const auto pictures = MakeTaskPictures(64);
    ASSERT_EQ(pictures.size(), 5u);
    EXPECT_EQ(pictures[0], nullptr);
    auto whiteCount = [](const engine::Texture2D& t) {
        int n = 0;
        for (int y = 0; y < t.Height(); ++y) {
            for (int x = 0; x < t.Width(); ++x) {
                const engine::Color c = t.GetPixel(x, y);
                // Alpha counts too, so a white but see-through pixel is left out, as are the
                // blended pixels at an emblem's edge that fall below the threshold.
                if (c.r > 0.95f && c.g > 0.95f && c.b > 0.95f && c.a > 0.95f) ++n;
            }
        }
        return n;
    };
    std::set<int> counts;
    for (std::size_t i = 1; i < pictures.size(); ++i) {
        SCOPED_TRACE(i);
        const engine::Texture2D& t = *pictures[i];
        EXPECT_LT(t.GetPixel(0, 0).a, 0.01f);   // outside the badge
        // Measured from the middle at (32, 32), this pixel is 26 away, within a radius of nearly
        // 32, while the corner (0, 0) is about 45 away and so outside.
        EXPECT_GT(t.GetPixel(32, 6).a, 0.99f);  // inside it
        const int white = whiteCount(t);
        // Integer division makes the bound 102, so at least 103 of the 4096 pixels must be white.
        EXPECT_GT(white, 64 * 64 / 40);  // an emblem that reads at a glance
        counts.insert(white);
    }
    // Emblems are told apart by their number of white pixels, so a redrawn one needs a count
    // unlike the other three, not just another shape.
    EXPECT_EQ(counts.size(), 4u);  // four different emblems

    // A later level's strip gets textures of its own with the same pictures (drawn once per run).
    const auto again = MakeTaskPictures(64);
    for (std::size_t i = 1; i < pictures.size(); ++i) {
        EXPECT_NE(again[i], pictures[i]);
        EXPECT_EQ(again[i]->GetPixels32().size(), pictures[i]->GetPixels32().size());
        // Compared inside EXPECT_TRUE so that a mismatch prints the index and not two whole pixel
        // arrays. Equal pixels in separate objects are what is wanted: the same picture without a
        // shared texture.
        EXPECT_TRUE(again[i]->GetPixels32() == pictures[i]->GetPixels32()) << i;
    }
}

}  // namespace
}  // namespace Molaris::Content
