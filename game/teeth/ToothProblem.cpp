#include "game/teeth/ToothProblem.h"

namespace Molaris {

void ToothProblem::Init(engine::Transform* container) {
    OnAwaken();
    problemRun->resultToothContainer = container;
}

bool ToothProblem::IsDone(Action action) {
    return IsTargetFor(action) ? IsRepaired() : true;
}

}  // namespace Molaris
