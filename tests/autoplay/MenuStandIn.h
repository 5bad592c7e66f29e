#pragma once
// A small menu scene for the bot's tests, with the flow of the game's menu: a header, a start button and a
// next-patient button on a canvas with an event system. On opening after a completed level it stores the
// next level, shows "COMPLETED" and offers the next patient; that button leads, after a short wait, to
// "LEVEL {0}" and the start button, which loads the level scene.

#include <string>

#include "engine/base/Format.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/input/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiObject.h"
#include "game/leveling/GameState.h"
#include "game/leveling/Progress.h"

namespace molaris_testing {

class MenuStandIn : public engine::Behaviour {
public:
    engine::Ref<engine::Text> header;
    engine::Ref<engine::Button> start;
    engine::Ref<engine::Button> next;

    void Awake() override {
        start->onClick.Add([this] { engine::SceneManager::LoadScene("GameScene"); });
        next->onClick.Add([this] { StartRoutine(SwitchPatients()); });
        if (Molaris::Leveling::GameState::isLevelCompleted) {
            Molaris::Progress::LevelCompleted();
            Molaris::Leveling::GameState::isLevelCompleted = false;
            next->GetGameObject()->SetActive(true);
            header->SetText("COMPLETED");
        } else {
            ShowStart();
        }
    }

    engine::Routine SwitchPatients() {
        next->GetGameObject()->SetActive(false);
        co_await engine::WaitForSeconds(0.5f);
        ShowStart();
    }

    void ShowStart() {
        start->GetGameObject()->SetActive(true);
        header->SetText(engine::Format("LEVEL {0}", Molaris::Progress::Level() + 1));
    }

    static engine::Button* MakeButton(const char* name, engine::Transform* parent, engine::Vector2 position) {
        engine::GameObject* object = engine::CreateUiObject(name, parent);
        auto* rect = object->GetComponent<engine::RectTransform>();
        rect->SetAnchorMin({0.5f, 0.5f});
        rect->SetAnchorMax({0.5f, 0.5f});
        rect->SetSizeDelta({240, 80});
        rect->SetAnchoredPosition(position);
        object->AddComponent<engine::Image>();
        auto* button = object->AddComponent<engine::Button>();
        object->SetActive(false);
        return button;
    }

    // Registers the scene as "MenuScene"; `last` points at the menu of the latest opening.
    static void Register(MenuStandIn** last) {
        engine::SceneManager::RegisterScene("MenuScene", [last](engine::Scene&) {
            engine::Runtime::BuildScope scope;  // the menu wakes once it is wired
            engine::Canvas* canvas = engine::CreateCanvas("Canvas");
            engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
            engine::GameObject* headerObject = engine::CreateUiObject("Header", canvas->GetTransform());
            auto* menu = engine::GameObject::Create("Menu")->AddComponent<MenuStandIn>();
            menu->header = headerObject->AddComponent<engine::Text>("");
            menu->start = MakeButton("Start", canvas->GetTransform(), {0, -150});
            menu->next = MakeButton("Next", canvas->GetTransform(), {200, -150});
            if (last) *last = menu;
        });
    }
};

}  // namespace molaris_testing
