#pragma once
// What the canvas groups above an element say about it: whether it may be interacted with, whether it blocks
// pointer hit tests, and the alpha it is drawn with. Groups are read from the element's own object up to the
// first group that ignores its parents.

namespace engine {

class GameObject;

bool GroupsAllowInteraction(const GameObject* object);
bool GroupsBlockRaycasts(const GameObject* object);
float GroupsAlpha(const GameObject* object);

}  // namespace engine
