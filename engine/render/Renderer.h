#pragma once
// Base of everything drawn with materials. The shared material list is what the asset gave; Materials() hands
// out this renderer's own copies, made on the first access, so that changing them leaves the shared materials
// (and every other renderer using them) alone.

#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/ResetOnCopy.h"
#include "engine/math/Bounds.h"

namespace engine {

class Material;

// Whether a renderer's material list holds its own copies yet: run state, which a copy starts without.
struct RendererMaterialCopies {
    bool ownMaterials = false;  // sharedMaterials already holds this renderer's copies
};

class Renderer : public Behaviour, private ResetOnCopy<RendererMaterialCopies> {
public:
    Renderer() = default;
    // A copy shares the original's current materials and makes its own copies again on first access.
    Renderer(const Renderer& other) = default;

    const std::vector<std::shared_ptr<Material>>& SharedMaterials() const { return sharedMaterials; }
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> value);
    // The first shared material (nullptr when the list is empty).
    std::shared_ptr<Material> SharedMaterial() const;
    // Replaces the first slot (adds one when the list is empty).
    void SetSharedMaterial(std::shared_ptr<Material> value);

    // This renderer's own materials: on the first call every shared material is copied and the copies replace
    // the shared list. Assigning a list stores it as is (the list's materials count as this renderer's own).
    const std::vector<std::shared_ptr<Material>>& Materials();
    void SetMaterials(std::vector<std::shared_ptr<Material>> value);
    // The first of Materials() (nullptr when there is none).
    std::shared_ptr<Material> GetMaterial();
    void SetMaterial(std::shared_ptr<Material> value);

    // World-space box around what is drawn.
    virtual Bounds GetBounds() const;
    // Whether the renderer takes part in drawing: enabled, its object active.
    bool IsVisible() const { return IsActiveAndEnabled(); }

    int SortingLayerID() const { return sortingLayerId; }
    void SetSortingLayerID(int value) { sortingLayerId = value; }
    int SortingOrder() const { return sortingOrder; }
    void SetSortingOrder(int value) { sortingOrder = value; }
    bool ShadowCasting() const { return castShadows; }
    void SetShadowCasting(bool value) { castShadows = value; }
    bool ReceiveShadows() const { return receiveShadows; }
    void SetReceiveShadows(bool value) { receiveShadows = value; }

protected:
    void OnSwitched(bool on) override;

private:
    std::vector<std::shared_ptr<Material>> sharedMaterials;
    int sortingLayerId = 0;
    int sortingOrder = 0;
    bool castShadows = true;
    bool receiveShadows = true;
};

}  // namespace engine
