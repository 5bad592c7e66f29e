#pragma once
// A prefab: a template scene object kept outside every scene. It is never awake and never updated; content
// code builds it once and the game copies it with Instantiate.

#include <memory>
#include <string>

#include "engine/core/GameObject.h"

namespace engine {

class Prefab final : public Object {
public:
    explicit Prefab(std::string name);
    ~Prefab() override;

    static std::shared_ptr<Prefab> Create(std::string name) {
        return std::make_shared<Prefab>(std::move(name));
    }

    // The template's root object; build the template under it.
    GameObject* Root() const { return root.get(); }
    // Creates a child object inside the template.
    GameObject* CreateChild(std::string name, GameObject* parent = nullptr);

private:
    friend class GameObject;
    std::unique_ptr<GameObject> root;
};

}  // namespace engine
