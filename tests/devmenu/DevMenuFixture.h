#pragma once
// A fresh engine with a 1280 x 720 screen and the "DevCanvas" template registered, with helpers that press
// the menu's controls where they lie on the screen (through the real event system) and bring a control of
// the scrolled list into view first.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "devmenu/DevCanvas.h"
#include "devmenu/DevCanvasTemplate.h"
#include "devmenu/DevMenuManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/input/Screen.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"

namespace devmenu_testing {

class DevMenuTest : public ::testing::Test {
protected:
    DevMenuTest() {
        engine::Screen::SetSize(1280, 720);
        engine::Resources::ClearRegistrations();
        DevMenu::RegisterDevCanvas();
    }
    ~DevMenuTest() override {
        engine::Resources::ClearRegistrations();
        engine::Resources::ClearCache();
        engine::Screen::Reset();
    }

    DevMenu::DevCanvas* Canvas() { return DevMenu::DevCanvas::Template().Instance(); }
    DevMenu::DevMenu* Menu() { return Canvas()->GetDevMenu(); }
    engine::EventSystem* Events() { return engine::EventSystem::Current(); }

    // The views made so far, in list order.
    template <class View>
    std::vector<View*> Views() {
        std::vector<View*> out;
        for (const auto& child : Menu()->widgetsParent->GetGameObject()->Children()) {
            if (auto* view = child->GetComponent<View>()) out.push_back(view);
        }
        return out;
    }

    static engine::Vector2 Centre(const engine::Component* c) {
        return c->GetComponent<engine::RectTransform>()->GetWorldRect().Center();
    }

    // Scrolls the list so that the element lies in the middle of the view.
    void Reveal(const engine::Component* element) {
        auto* view = Menu()->GetGameObject()->GetComponentInChildren<engine::ScrollView>();
        const float viewCentre = view->GetComponent<engine::RectTransform>()->GetWorldRect().Center().y;
        const float scale = Canvas()->GetComponent<engine::Canvas>()->ScaleFactor();
        view->SetScrollOffset(view->ScrollOffset() + (viewCentre - Centre(element).y) / scale);
    }

    void Tap(engine::Vector2 at, int pointer = 0) {
        Events()->ProcessPointer(pointer, at, true);
        Events()->ProcessPointer(pointer, at, false);
    }
    void Tap(const engine::Component* control) {
        if (Menu()->GetGameObject()->ActiveInHierarchy() &&
            control->GetGameObject()->GetTransform()->IsChildOf(Menu()->GetTransform()))
            Reveal(control);
        Tap(Centre(control));
    }
    void Drag(engine::Vector2 from, engine::Vector2 to, int steps = 8, int pointer = 0) {
        Events()->ProcessPointer(pointer, from, true);
        for (int i = 1; i <= steps; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(steps);
            Events()->ProcessPointer(pointer, from + (to - from) * t, true);
        }
        Events()->ProcessPointer(pointer, to, false);
    }
    // Opens the menu as a user would and lets a frame lay it out.
    void Open() {
        runner.Step();
        Tap(Canvas()->ButtonDevMenu());
        runner.Step();
    }

    engine::HeadlessRunner runner;
};

}  // namespace devmenu_testing
