#include "engine/ui/UiGroups.h"

#include "engine/core/GameObject.h"

// Canvas groups are not in yet: every element is interactable, blocks raycasts and is drawn opaque.
namespace engine {

bool GroupsAllowInteraction(const GameObject*) { return true; }
bool GroupsBlockRaycasts(const GameObject*) { return true; }
float GroupsAlpha(const GameObject*) { return 1.0f; }

}  // namespace engine
