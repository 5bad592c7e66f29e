#pragma once
// The developer overlay: one per scene, made from the built-in resource "DevCanvas" on first use and gone
// with its scene. It holds the opening button and the menu panel, shows one or the other, and keeps every
// content it was given alive until it dies (the views it made call into them).
//
// Its subscriptions (the button, the panel's close, the class-wide button-visibility and opacity events)
// live exactly as long as the canvas, so the class-wide events are empty again once it is gone.

#include <memory>
#include <string>
#include <vector>

#include "devmenu/BaseDevContent.h"
#include "devmenu/DevMenu.h"
#include "devmenu/DraggableButton.h"
#include "engine/base/Exceptions.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/ResetOnCopy.h"
#include "engine/resources/Resources.h"

namespace DevMenu {

class DevCanvas final : public engine::Behaviour {
public:
    static constexpr const char* kResourcePath = "DevCanvas";

    // A resource loaded by path on first use and kept.
    template <class T>
    class ResourceAsset {
    public:
        explicit ResourceAsset(std::string path) : path(std::move(path)) {}
        const std::string& Path() const { return path; }
        std::shared_ptr<T> Value();
        void Forget() { asset.reset(); }

    protected:
        const std::string path;
        std::shared_ptr<T> asset;
    };

    // A scene copy of a template resource, made again when the previous copy is gone. A missing resource
    // raises InvalidOperationException naming the path.
    template <class T>
    class ResourceInstance : public ResourceAsset<engine::GameObject> {
    public:
        using ResourceAsset<engine::GameObject>::ResourceAsset;
        void Instantiate();
        T* Instance();

    private:
        engine::Ref<engine::GameObject> instance;
    };

    // Class-wide: the menu became visible (true) or hidden (false).
    static engine::EventSource<bool> OnDevContentEnable();
    static ResourceInstance<DevCanvas>& Template();

    ::DevMenu::DevMenu* GetDevMenu() const { return devMenu.Get(); }
    DraggableButton* ButtonDevMenu() const { return buttonDevMenu.Get(); }

    void ChangeDevMenuVisibility(bool isDevMenuVisible);
    // Keeps a content alive for the canvas's lifetime.
    void Hold(std::shared_ptr<BaseDevContent> content) { (*contents).push_back(std::move(content)); }
    std::size_t HeldContents() const { return (*contents).size(); }

    void Awake() override;
    void OnDestroy() override;

    engine::Ref<DraggableButton> buttonDevMenu;
    engine::Ref<::DevMenu::DevMenu> devMenu;
    // An inactive child carrying an event system, copied when the scene has none.
    engine::Ref<engine::GameObject> eventSystemTemplate;

private:
    engine::ResetOnCopy<std::vector<std::shared_ptr<BaseDevContent>>> contents;
};

template <class T>
std::shared_ptr<T> DevCanvas::ResourceAsset<T>::Value() {
    if (!asset) asset = engine::Resources::Load<T>(path);
    return asset;
}

template <class T>
void DevCanvas::ResourceInstance<T>::Instantiate() {
    if (instance && !instance->IsBeingDestroyed()) return;
    std::shared_ptr<engine::GameObject> original = Value();
    if (!original)
        throw engine::InvalidOperationException("The developer canvas cannot be made: no resource \"" + path +
                                                "\"");
    instance = engine::Instantiate(*original);
}

template <class T>
T* DevCanvas::ResourceInstance<T>::Instance() {
    Instantiate();
    return instance->GetComponent<T>();
}

}  // namespace DevMenu
