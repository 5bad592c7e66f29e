#pragma once
// Group settings for a UI object and its children: opacity, whether they can be interacted with and whether
// they block pointer hit tests. Groups nest: the effective alpha multiplies the alphas of the enabled groups
// on the object and its ancestors, up to and including the first one that ignores its parents' groups.

#include "engine/core/Behaviour.h"

namespace engine {

class GameObject;

class CanvasGroup final : public Behaviour {
public:
    CanvasGroup() = default;
    CanvasGroup(const CanvasGroup& other) = default;

    float Alpha() const { return alpha; }
    // Clamped to 0..1.
    void SetAlpha(float value);
    bool Interactable() const { return interactable; }
    void SetInteractable(bool value) { interactable = value; }
    bool BlocksRaycasts() const { return blocksRaycasts; }
    void SetBlocksRaycasts(bool value) { blocksRaycasts = value; }
    bool IgnoreParentGroups() const { return ignoreParentGroups; }
    void SetIgnoreParentGroups(bool value) { ignoreParentGroups = value; }

    // This group's alpha times those of the enclosing groups (as drawn).
    float EffectiveAlpha() const;

    // What the groups on an object and its ancestors say about it (1 / true when there are none). Disabled
    // groups and groups on inactive objects do not count.
    static float CombinedAlpha(const GameObject* object);
    static bool CombinedInteractable(const GameObject* object);
    static bool CombinedBlocksRaycasts(const GameObject* object);

private:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;
};

}  // namespace engine
