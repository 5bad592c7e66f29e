#include "game/teeth/ToothProblem.h"

#include "engine/core/GameObject.h"

namespace Molaris {

void ToothProblem::Init(engine::Transform* container) {
    OnAwaken();
    problemRun->resultToothContainer = container;
    // A problem's work may move into the container when it is done (the cut tooth): room for it now.
    if (container) container->GetGameObject()->ReserveChildren(1);
}

bool ToothProblem::IsDone(Action action) {
    return IsTargetFor(action) ? IsRepaired() : true;
}

}  // namespace Molaris
