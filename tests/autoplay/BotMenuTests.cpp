// The bot in a menu that reads pointer input through an event system: it taps the button on offer where the
// button is drawn (a press and a release over it), after letting the screen settle, and never taps a button
// that is hidden or switched off.

#include <gtest/gtest.h>

#include "app/autoplay/Bot.h"
#include "engine/core/GameObject.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiObject.h"

namespace Molaris::Autoplay {
namespace {

// Builds a small menu of three buttons and lets the bot play it through scripted input, counting
// the clicks each button receives. MakeButton anchors a 200 by 80 button to the parent's lower
// left corner and shifts it by half its size, so callers give its corner while the rect is placed
// by its centre. In each round the bot plans input for the coming frame and the runner then steps
// into it.
engine::Button* MakeButton(const char* name, engine::Transform* parent, engine::Vector2 lowerLeft) {
    engine::GameObject* object = engine::CreateUiObject(name, parent);
    auto* rect = object->GetComponent<engine::RectTransform>();
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({0, 0});
    rect->SetSizeDelta({200, 80});
    rect->SetAnchoredPosition(lowerLeft + engine::Vector2(100, 40));
    object->AddComponent<engine::Image>();
    return object->AddComponent<engine::Button>();
}

TEST(BotInMenu, TapsTheOfferedButtonWhereItIsDrawn) {
    engine::HeadlessRunner runner;
    engine::Screen::SetSize(1280, 720);
    auto& script = engine::Input::UseBackend<engine::ScriptedInput>();
    // Declared outside the scene builder because the click handlers hold references to them.
    int hiddenClicks = 0, offClicks = 0, offeredClicks = 0;
    engine::SceneManager::RegisterScene("Menu", [&](engine::Scene&) {
        engine::Runtime::BuildScope scope;
        engine::Canvas* canvas = engine::CreateCanvas("Canvas");
        engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
        engine::Button* hidden = MakeButton("Hidden", canvas->GetTransform(), {100, 100});
        hidden->onClick().Add([&] { ++hiddenClicks; });
        hidden->GetGameObject()->SetActive(false);
        engine::Button* off = MakeButton("Off", canvas->GetTransform(), {400, 100});
        off->onClick().Add([&] { ++offClicks; });
        off->SetInteractable(false);
        engine::Button* offered = MakeButton("Offered", canvas->GetTransform(), {700, 300});
        offered->onClick().Add([&] { ++offeredClicks; });
    });
    runner.Start("Menu");

    BotSettings settings;
    settings.menuSettleFrames = 5;
    Bot bot(settings);
    // As many rounds as the settle setting, so no click may have arrived by the end.
    for (int i = 0; i < 5; ++i) {
        bot.Plan(script, engine::Time::FrameCount() + 1);
        runner.Step();
    }
    EXPECT_EQ(offeredClicks, 0) << "the screen had not settled yet";
    // Four more rounds leave room for the press and the release, and would also show an unwanted
    // second tap.
    for (int i = 0; i < 4; ++i) {
        bot.Plan(script, engine::Time::FrameCount() + 1);
        runner.Step();
    }
    EXPECT_EQ(offeredClicks, 1);
    EXPECT_EQ(bot.Taps(), 1);
    // Corner (700, 300) plus half the size, (100, 40).
    EXPECT_EQ(bot.FingerPosition(), engine::Vector2(800, 340));  // the button's centre
    EXPECT_FALSE(bot.FingerDown());
    EXPECT_EQ(hiddenClicks, 0);
    EXPECT_EQ(offClicks, 0);
    // The screen size is global and would otherwise carry over into later tests.
    engine::Screen::Reset();
}

}  // namespace
}  // namespace Molaris::Autoplay
