/*
 * Walks object hierarchies to find components or set layers, and draws an object's meshes
 * immediately at another placement. Render gathers the parts into the shared static lists, then
 * DrawPart builds a matrix for each part and draws it once per material. ShaderRestore guards each
 * of those draws, because the materials are shared assets. Since the lists are static, a Render
 * call must finish before another one starts.
 */
#include "foundation/extensions/SceneObjectExtension.h"

#include "engine/core/FindObjects.h"
#include "engine/core/RuntimeResets.h"
#include "engine/math/Matrix4x4.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"

using engine::Component;
using engine::ComponentType;
using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;

namespace {

// Every run of the engine starts as a fresh launch: no replacement shader, no parts of an earlier run.
const engine::RuntimeResetHook resetHook("SceneObjectExtension", [] {
    // These statics outlive a single run, so raw part pointers and the shader reference would
    // otherwise carry over into the next one.
    SceneObjectExtension::smrList.clear();
    SceneObjectExtension::mfList.clear();
    SceneObjectExtension::replaceShader = nullptr;
});

// Gives a material its own shader back when the draw is over, however it ends.
class ShaderRestore {
public:
    // Holding the shader by shared pointer keeps it alive while the material points at the
    // replacement.
    explicit ShaderRestore(engine::Material& material) : material(material), shader(material.GetShader()) {}
    ~ShaderRestore() {
        // When no replacement was set, the shader is unchanged and the material is not written at
        // all.
        if (material.GetShader() != shader) material.SetShader(shader);
    }
    // A copy would restore the same material a second time, so copying is ruled out.
    ShaderRestore(const ShaderRestore&) = delete;
    ShaderRestore& operator=(const ShaderRestore&) = delete;

private:
    engine::Material& material;
    std::shared_ptr<engine::Shader> shader;
};

void DrawPart(const GameObject& go, const engine::Transform& part, const engine::Mesh* mesh,
              const std::vector<std::shared_ptr<engine::Material>>& materials, Vector3 position,
              Quaternion rotation, Vector3 scale) {
    // The part's world offset from the object is added as it stands, neither turned by `rotation`
    // nor multiplied by `scale`. With the object at x = 10, a part at x = 12 and a target x of 0,
    // the part is drawn at x = 2.
    const Vector3 partScale = part.LossyScale();
    const engine::Matrix4x4 matrix = engine::Matrix4x4::TRS(
        position + (part.Position() - go.GetTransform()->Position()), rotation * part.Rotation(),
        Vector3(scale.x * partScale.x, scale.y * partScale.y, scale.z * partScale.z));
    // The material's index is also passed on as the submesh index, so an empty slot is skipped
    // without shifting the ones after it.
    for (std::size_t i = 0; i < materials.size(); ++i) {
        engine::Material* material = materials[i].get();
        if (!material || !mesh) continue;
        // The guard must exist before the swap below, as it records the current shader. It ends
        // with each pass of the loop, so a material used in two slots is restored in between.
        ShaderRestore restore(*material);
        if (SceneObjectExtension::replaceShader) material->SetShader(SceneObjectExtension::replaceShader);
        // DrawMeshNow uses the pass that is active at that moment, so the pass is set after the
        // shader swap.
        material->SetPass(0);
        engine::Graphics::DrawMeshNow(*mesh, matrix, static_cast<int>(i));
    }
}

}  // namespace

Component* SceneObjectExtension::GetComponentOnlyInParent(const GameObject* go, const ComponentType& type) {
    if (!go) return nullptr;
    for (const GameObject* at = go->ParentObject(); at; at = at->ParentObject()) {
        // An inactive ancestor is passed over without ending the climb, since an object above it
        // can still be active.
        if (!at->ActiveInHierarchy()) continue;
        if (Component* found = engine::GetComponent(*at, type)) return found;
    }
    return nullptr;
}

void SceneObjectExtension::SetLayerRecursively(GameObject* go, int newLayer) {
    if (!go) return;
    go->SetLayer(newLayer);
    for (const auto& child : go->Children()) SetLayerRecursively(child.get(), newLayer);
}

void SceneObjectExtension::SetSortingLayerRecursively(GameObject* go, int newLayer,
                                                      std::optional<int> newOrder) {
    if (!go) return;
    // An object with neither a renderer nor a canvas is left unchanged, but the recursion still
    // goes on to its children.
    if (auto* renderer = go->GetComponent<engine::Renderer>()) {
        renderer->SetSortingLayerID(newLayer);
        if (newOrder) renderer->SetSortingOrder(*newOrder);
    }
    if (auto* canvas = go->GetComponent<engine::Canvas>()) {
        canvas->SetSortingLayerID(newLayer);
        if (newOrder) canvas->SetSortingOrder(*newOrder);
    }
    for (const auto& child : go->Children()) SetSortingLayerRecursively(child.get(), newLayer, newOrder);
}

void SceneObjectExtension::Render(const GameObject& go, Vector3 position, Quaternion rotation) {
    Render(go, position, rotation, Vector3::One());
}

void SceneObjectExtension::Render(const GameObject& go, Vector3 position, Quaternion rotation,
                                  Vector3 scale) {
    // Leftovers are possible here: if drawing throws, the clearing at the end of the previous call
    // is skipped.
    smrList.clear();
    mfList.clear();
    FindComponentsInChildren(&go, smrList);
    FindComponentsInChildren(&go, mfList);
    for (engine::SkinnedMeshRenderer* smr : smrList) {
        DrawPart(go, *smr->GetTransform(), smr->SharedMesh().get(), smr->SharedMaterials(), position,
                 rotation, scale);
    }
    for (engine::MeshFilter* mf : mfList) {
        // A mesh filter holds only the mesh; the materials come from a renderer on the same
        // object, and without one there is nothing to draw with.
        const auto* renderer = mf->GetComponent<engine::Renderer>();
        if (!renderer) continue;
        DrawPart(go, *mf->GetTransform(), mf->SharedMesh().get(), renderer->SharedMaterials(), position,
                 rotation, scale);
    }
    // Nothing is kept pointing at parts that may be gone by the next call.
    smrList.clear();
    mfList.clear();
}

std::vector<GameObject*> SceneObjectExtension::GetAllObjectsInScene() {
    return engine::FindObjectsOfType<GameObject>(true);
}

std::vector<Component*> SceneObjectExtension::GetAllObjectsInScene(const ComponentType& type) {
    std::vector<Component*> found;
    for (GameObject* object : engine::FindObjectsOfType<GameObject>(true)) {
        for (const auto& component : object->Components()) {
            // Every match is added, so an object with several components of the type appears
            // several times. Destroyed components that are still listed are left out.
            if (component->IsAlive() && type.Matches(*component)) found.push_back(component.get());
        }
    }
    return found;
}
