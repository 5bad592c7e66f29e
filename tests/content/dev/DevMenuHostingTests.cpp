// The developer menu hosted in the shipped scenes: every control the game has a receiver for acts on the
// running scene, the finger leaves the rig alone while the menu is open, and the menu background survives a
// restart.

#include <gtest/gtest.h>

#include "content/dev/DevMenuHosting.h"
#include "content/game/GameScene.h"
#include "content/menu/MenuScene.h"
#include "devmenu/DevCanvas.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "foundation/prefs/CustomPlayerPrefs.h"
#include "game/configuration/Config.h"
#include "game/leveling/Progress.h"
#include "screens/face/Face.h"
#include "tests/support/TempPrefs.h"
#include "tests/support/WorldReset.h"

namespace Molaris::Content {
namespace {

using DevMenu::DevCanvas;
using engine::Color;

// Tests start a shipped scene by name and work the hosted menu through Tap, which sends a press
// and a release straight to the event system. Widgets are picked with Views by type and place in
// the list, and the effects are read back from the rig, the face, the configuration, the stored
// progress or the camera. The hosting flag has to be set before Start, where the scene is built.
// Pointers into a scene do not outlast its reload, so they are looked up again afterwards.
class DevMenuHostingTest : public ::testing::Test {
protected:
    molaris_testing::WorldReset world;  // first, so that it is dropped last

    DevMenuHostingTest() {
        engine::Screen::SetSize(1280, 720);
        RegisterGameScene();
        RegisterMenuScene();
        Configuration::Config::Init();
        SetDevMenuHosting({true, false});
    }
    // This body runs before the members are destroyed, so hosting is already off when the runner
    // goes down.
    ~DevMenuHostingTest() override {
        SetDevMenuHosting({});
        engine::Screen::Reset();
    }

    void Start(std::string_view scene) {
        // The new runner is constructed before the assignment destroys the old one, so a test that
        // restarts calls runner.reset() first.
        runner = std::make_unique<engine::HeadlessRunner>();
        runner->Start(scene);
        runner->RunFrames(3);
    }
    DevCanvas* Canvas() { return DevCanvas::Template().Instance(); }
    template <class View>
    std::vector<View*> Views() {
        // Keeps the order of the list and skips children without a View, so an index counts
        // widgets of that type only: [1] is the second tumbler, whatever stands between the two.
        std::vector<View*> out;
        for (const auto& child : Canvas()->GetDevMenu()->widgetsParent->GetGameObject()->Children())
            if (auto* view = child->GetComponent<View>()) out.push_back(view);
        return out;
    }
    // Presses a control where it lies, the list scrolled to show it.
    void Tap(const engine::Component* control) {
        auto* view = Canvas()->GetDevMenu()->GetGameObject()->GetComponentInChildren<engine::ScrollView>();
        // A control outside the list, such as the button that opens the menu, is pressed where it
        // stands.
        if (view && control->GetTransform()->IsChildOf(view->GetTransform())) {
            const float centre = view->GetComponent<engine::RectTransform>()->GetWorldRect().Center().y;
            const float at = control->GetComponent<engine::RectTransform>()->GetWorldRect().Center().y;
            // Brings the control to the middle of the view: with the centre at 300 and the control
            // at 100, the offset grows by 200.
            view->SetScrollOffset(view->ScrollOffset() + (centre - at));
        }
        // Read after the scrolling, which has moved the control.
        const engine::Vector2 p = control->GetComponent<engine::RectTransform>()->GetWorldRect().Center();
        engine::EventSystem::Current()->ProcessPointer(0, p, true);
        engine::EventSystem::Current()->ProcessPointer(0, p, false);
    }
    void Open() {
        Tap(Canvas()->ButtonDevMenu());
        runner->Step();  // lays the opened list out
    }
    Face* PatientFace() {
        // The true includes inactive objects in the search; null means that no root holds a Face.
        for (engine::GameObject* root : engine::SceneManager::GetActiveScene().GetRootGameObjects())
            if (auto* face = root->GetComponentInChildren<Face>(true)) return face;
        return nullptr;
    }

    molaris_testing::TempPrefs prefs;
    // Declared last and so destroyed first, while the preferences and the world still stand.
    std::unique_ptr<engine::HeadlessRunner> runner;
};

TEST_F(DevMenuHostingTest, TheLevelMenusControlsActOnTheRunningLevel) {
    Start(GameSceneName);
    ASSERT_NE(engine::GameObject::Find("DevCanvas(Clone)"), nullptr) << "hosted by the scene itself";
    Face* face = PatientFace();
    ASSERT_NE(face, nullptr);
    Game* game = nullptr;
    for (engine::GameObject* root : engine::SceneManager::GetActiveScene().GetRootGameObjects())
        if (!game) game = root->GetComponentInChildren<Game>(true);
    ASSERT_NE(game, nullptr);
    ToolMove* rig = game->toolController.Get();
    ASSERT_TRUE(rig && rig->Enabled());

    Open();
    EXPECT_FALSE(rig->Enabled()) << "the finger leaves the rig alone while the menu is open";

    auto tumblers = Views<DevMenu::UITumblerWidget>();  // UA, interface, cross, moustache, beard
    // Guards the fixed indexes below: a tumbler added or removed would shift them.
    ASSERT_EQ(tumblers.size(), 5u);
    Tap(tumblers[1]->button.Get());
    EXPECT_FALSE(
        game->tasksPanel.Get()->GetComponent<engine::RectTransform>()->GetGameObject()->ActiveInHierarchy())
        << "the HUD is hidden";
    Tap(tumblers[2]->button.Get());
    ASSERT_NE(engine::GameObject::Find("TouchCross"), nullptr);
    // The patient may have no moustache, and its starting state is not fixed, so the check is that
    // the tap flips it.
    if (face->moustache) {
        const bool before = face->moustache->Enabled();
        Tap(tumblers[3]->button.Get());
        EXPECT_NE(face->moustache->Enabled(), before);
    }

    auto colours = Views<DevMenu::UIColorWidget>();
    colours[0]->colorPicker->SetColor(Color(0.2f, 0.4f, 0.6f, 1));  // skin
    EXPECT_EQ(face->face->Materials()[Character::SkinMaterialIndex]->GetMainColor(),
              Color(0.2f, 0.4f, 0.6f, 1));

    auto inputs = Views<DevMenu::UIInputWidget>();
    // Setting the text is not enough; the value is applied by the tap on the set button.
    inputs[0]->inputField->SetText("0.3");
    Tap(inputs[0]->buttonSet.Get());
    EXPECT_FLOAT_EQ(Configuration::Config::Instance().Input().ToolVerticalMoveK(), 0.3f);
    inputs[1]->inputField->SetText("NaN");
    // Taken before the tap: input that is not a number must leave the setting exactly as it was.
    const float horizontal = Configuration::Config::Instance().Input().ToolHorizontalMoveK();
    Tap(inputs[1]->buttonSet.Get());
    EXPECT_EQ(Configuration::Config::Instance().Input().ToolHorizontalMoveK(), horizontal);

    Tap(Canvas()->GetDevMenu()->buttonClose.Get());
    EXPECT_TRUE(rig->Enabled());

    // A level choice is stored and the level loaded again.
    Open();
    // The option's index is the stored level, counted from zero, so 2 is the third level.
    Views<DevMenu::UIDropdownWidget>()[0]->dropdown->SelectOption(2);
    // A Ref turns false once its object is destroyed, which a raw pointer could not show. The
    // face, game and rig pointers above belong to the old scene too and are not used after this.
    const engine::Ref<engine::GameObject> before = Canvas()->GetGameObject();
    runner->RunFrames(3);
    EXPECT_EQ(Progress::Level(), 2);
    EXPECT_FALSE(before) << "the scene was loaded again";
    EXPECT_TRUE(DevCanvas::Template().Instance()) << "and hosts the menu again";
    EXPECT_EQ(Views<DevMenu::UIColorWidget>()[0]->colorPicker->Color(), Color(0.2f, 0.4f, 0.6f, 1))
        << "the rebuilt menu starts at the chosen colour";
}

TEST_F(DevMenuHostingTest, TheTouchCrossFollowsTheFinger) {
    Start(GameSceneName);
    Open();
    Tap(Views<DevMenu::UITumblerWidget>()[2]->button.Get());
    Tap(Canvas()->GetDevMenu()->buttonClose.Get());
    engine::GameObject* cross = engine::GameObject::Find("Cross");
    ASSERT_NE(cross, nullptr);
    // The taps above went straight to the event system; following the finger needs a real input
    // backend, so the scripted one is installed here.
    auto& script = engine::Input::UseBackend<engine::ScriptedInput>();
    const std::int64_t now = engine::Time::FrameCount();
    // Frames are absolute numbers: with now at 10, the finger goes down at 11 and reaches (950,
    // 420) at 13, and the run ends at 15, which leaves the cross two frames to catch up.
    script.Press(now + 1, {900, 300}).MoveTo(now + 3, {950, 420});
    runner->RunFrames(5);
    const engine::Vector3 at = cross->GetTransform()->Position();
    // The cross's world position is compared directly with the finger's screen pixels, to within
    // one pixel.
    EXPECT_NEAR(at.x, 950.0f, 1.0f);
    EXPECT_NEAR(at.y, 420.0f, 1.0f);
}

TEST_F(DevMenuHostingTest, TheMenuBackgroundIsAppliedSavedRestoredAtTheNextStartAndReset) {
    Start(MenuSceneName);
    engine::Camera* camera = engine::Camera::Main();
    ASSERT_NE(camera, nullptr);
    // Kept from before the change, as the reset at the end must bring back this colour and not the
    // saved one.
    const Color sceneColour = camera->BackgroundColor();
    Views<DevMenu::UIColorWidget>()[0]->colorPicker->SetColor(Color(1, 0, 0, 1));
    EXPECT_EQ(camera->BackgroundColor(), Color(1, 0, 0, 1));
    // Two hex digits a channel in the order red, green, blue, alpha: 1 is FF and 0 is 00.
    EXPECT_EQ(CustomPlayerPrefs::GetString("cheat_background"), "FF0000FF");

    // Saved before the store is reopened, so that the second start finds the colour in what was
    // written and not in the first run's scene.
    CustomPlayerPrefs::Save();
    runner.reset();
    prefs.Reopen();
    Start(MenuSceneName);
    // The earlier camera went with the first runner.
    camera = engine::Camera::Main();
    EXPECT_EQ(camera->BackgroundColor(), Color(1, 0, 0, 1)) << "restored at the next start";

    Open();
    Tap(Views<DevMenu::UIButtonWidget>()[0]->button.Get());
    EXPECT_EQ(camera->BackgroundColor(), sceneColour);
    // With the key gone, the next start has no stored colour to restore.
    EXPECT_FALSE(CustomPlayerPrefs::HasKey("cheat_background"));
}

TEST_F(DevMenuHostingTest, WithoutTheFlagTheScenesBuildNoDeveloperContent) {
    // Overrides the fixture's flag, and has to come before Start builds the scene.
    SetDevMenuHosting({});
    Start(GameSceneName);
    EXPECT_EQ(engine::GameObject::Find("DevMenuHost"), nullptr);
    EXPECT_EQ(engine::GameObject::Find("DevCanvas(Clone)"), nullptr);
}

}  // namespace
}  // namespace Molaris::Content
