/*
 * Keeps one process-wide hosting choice and, while it is on, adds a host object to each level or
 * menu scene passed in. The choice is read when a scene is handed over, so it must be set before
 * that scene is built.
 */
#include "content/dev/DevMenuHosting.h"

#include "devmenu/DevCanvas.h"
#include "devmenu/DevCanvasTemplate.h"
#include "devmenu/dentist/DentistHosts.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "screens/hud/TasksPanel.h"

namespace Molaris::Content {

namespace {

DevMenuHosting& Hosting() {
    static DevMenuHosting hosting;
    return hosting;
}

}  // namespace

void SetDevMenuHosting(DevMenuHosting hosting) {
#ifndef MOLARIS_DEVELOPMENT_BUILD
    // Outside development builds the request falls back to the defaults, so the check below
    // registers no canvas.
    hosting = {};
#endif
    Hosting() = hosting;
    if (hosting.hosted) DevMenu::RegisterDevCanvas();
}

const DevMenuHosting& GetDevMenuHosting() {
    return Hosting();
}

void HostDevMenu(const GameScene& scene) {
    if (!Hosting().hosted) return;
    auto* host = engine::GameObject::Create("DevMenuHost")->AddComponent<Dev::DentistLevelHost>();
    host->game = scene.game;
    host->face = scene.face;
    host->levelUi = scene.levelUi;
    // A scene without a game leaves the host without a tool controller.
    host->toolMove = scene.game ? scene.game->toolController.Get() : nullptr;
    if (scene.tasksPanel) {
        // The HUD object is found through the panel's canvas; without a panel or canvas, the
        // host's hud keeps its initial value.
        if (engine::Canvas* hud = scene.tasksPanel->GetComponent<engine::RectTransform>()->GetCanvas())
            host->hud = hud->GetGameObject();
    }
    host->openAtStart = Hosting().openAtStart;
}

void HostDevMenu(const MenuScene& scene) {
    if (!Hosting().hosted) return;
    auto* host = engine::GameObject::Create("DevMenuHost")->AddComponent<Dev::DentistMenuHost>();
    host->camera = scene.camera;
    host->openAtStart = Hosting().openAtStart;
}

}  // namespace Molaris::Content
