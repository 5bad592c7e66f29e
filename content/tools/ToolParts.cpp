/*
 * Creates the nodes of a tool model, either inside a prefab or in the active scene. AddPart builds
 * on AddPoint, so drawn parts and empty pivots are created and placed in the same way.
 */
#include "content/tools/ToolParts.h"

#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace Molaris::Content {

engine::GameObject* AddPoint(engine::Prefab* prefab, engine::GameObject* parent, const std::string& name,
                             engine::Vector3 localPosition, engine::Vector3 localEuler) {
    // The prefab decides where the child is made. In the scene a null parent gives an object
    // without a parent transform; in a prefab the parent is passed on as it is.
    engine::GameObject* object =
        prefab ? prefab->CreateChild(name, parent)
               : engine::GameObject::Create(name, parent ? parent->GetTransform() : nullptr);
    object->GetTransform()->SetLocalPosition(localPosition);
    object->GetTransform()->SetLocalEulerAngles(localEuler);
    return object;
}

engine::GameObject* AddPart(engine::Prefab* prefab, engine::GameObject* parent, const std::string& name,
                            std::shared_ptr<engine::Mesh> mesh, std::shared_ptr<engine::Material> material,
                            engine::Vector3 localPosition, engine::Vector3 localEuler) {
    // The point supplies placement; the filter then holds the shape and the renderer its material.
    engine::GameObject* object = AddPoint(prefab, parent, name, localPosition, localEuler);
    object->AddComponent<engine::MeshFilter>(std::move(mesh));
    object->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(std::move(material));
    return object;
}

}  // namespace Molaris::Content
