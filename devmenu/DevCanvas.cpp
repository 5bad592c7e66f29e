/*
 * Connects the opening button, the menu panel and the class-wide events of the contents. Awake
 * subscribes, and both the button and the panel's close lead to ChangeDevMenuVisibility, which
 * swaps the two objects and tells every content.
 */
#include "devmenu/DevCanvas.h"

#include "engine/core/RuntimeResets.h"
#include "engine/ui/EventSystem.h"

namespace DevMenu {

namespace {

engine::Event<bool>& ContentEnable() {
    static engine::Event<bool> event;
    static engine::RuntimeResetHook reset("DevCanvas.OnDevContentEnable", [] { event.Clear(); });
    return event;
}

}  // namespace

engine::EventSource<bool> DevCanvas::OnDevContentEnable() {
    return ContentEnable().Source();
}

// Forget drops only the loaded asset. A scene copy that still exists is kept until Instantiate
// finds it gone.
DevCanvas::ResourceInstance<DevCanvas>& DevCanvas::Template() {
    static ResourceInstance<DevCanvas> instance(kResourcePath);
    // The template is the run's resource: a new runtime loads it again.
    static engine::RuntimeResetHook reset("DevCanvas.Template", [] { instance.Forget(); });
    return instance;
}

void DevCanvas::Awake() {
    if (buttonDevMenu) Listen(buttonDevMenu->OnClick(), [this] { ChangeDevMenuVisibility(true); });
    if (devMenu) Listen(devMenu->OnClose(), [this] { ChangeDevMenuVisibility(false); });
    // Only the image is switched; the button's object stays active.
    Listen(BaseDevContent::OnChangeDebugButtonVisibility(), [this](bool visible) {
        if (DraggableButton* button = buttonDevMenu.Get())
            visible ? button->ShowImage() : button->HideImage();
    });
    Listen(BaseDevContent::OnChangeMenuOpacity(), [this](float value) {
        if (::DevMenu::DevMenu* menu = devMenu.Get()) menu->SetOpacity(value);
    });
    if (!engine::EventSystem::Current() && eventSystemTemplate) {
        // The template is inactive, so its copy must be switched on. As a child of the canvas it
        // also goes when the canvas goes.
        engine::GameObject* made = engine::Instantiate(*eventSystemTemplate, GetTransform());
        made->SetName("EventSystem");
        made->SetActive(true);
    }
}

void DevCanvas::OnDestroy() {
    // The contents go with the canvas, and their subscriptions with them.
    (*contents).clear();
}

// The objects are switched before the event is raised, so listeners already see the new state.
void DevCanvas::ChangeDevMenuVisibility(bool isDevMenuVisible) {
    if (devMenu) devMenu->GetGameObject()->SetActive(isDevMenuVisible);
    if (buttonDevMenu) buttonDevMenu->GetGameObject()->SetActive(!isDevMenuVisible);
    ContentEnable().Raise(isDevMenuVisible);
}

}  // namespace DevMenu
