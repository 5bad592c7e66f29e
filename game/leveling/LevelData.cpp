#include "game/leveling/LevelData.h"

#include "engine/base/Exceptions.h"

namespace Molaris::Leveling {

const ToothData* LevelData::GetToothData(std::int32_t index) const {
    for (const ToothData& tooth : tooths) {
        if (tooth.index == index) return &tooth;
    }
    return nullptr;
}

std::vector<std::string> LevelData::FindFaults() const {
    std::vector<std::string> faults;
    for (std::size_t i = 0; i < tasksOrder.size(); ++i) {
        if (!IsDefined(tasksOrder[i])) {
            faults.push_back("tasksOrder[" + std::to_string(i) + "] holds " + ToString(tasksOrder[i]) +
                             ", which names no action");
        }
    }
    for (std::size_t t = 0; t < tooths.size(); ++t) {
        const ToothData& tooth = tooths[t];
        const std::string where =
            "tooth " + std::to_string(tooth.index) + " (tooths[" + std::to_string(t) + "])";
        // The first problem other than dirt that the tooth lists before a Clean: it hides everything after
        // it.
        const Action* hiding = nullptr;
        for (std::size_t a = 0; a < tooth.tasksForThisTooth.size(); ++a) {
            const Action action = tooth.tasksForThisTooth[a];
            if (!IsDefined(action)) {
                faults.push_back(where + ": tasksForThisTooth[" + std::to_string(a) + "] holds " +
                                 ToString(action) + ", which names no action");
                continue;
            }
            if (action == Action::Clean && hiding != nullptr) {
                faults.push_back(where + " lists Clean after " + ToString(*hiding) +
                                 ": its dirt would stay hidden " +
                                 "behind that problem and could never be cleaned; list Clean first");
                break;
            }
            if (hiding == nullptr && action != Action::Clean && action != Action::None) {
                hiding = &tooth.tasksForThisTooth[a];
            }
        }
    }
    return faults;
}

void LevelData::Validate(std::string_view source) const {
    const std::vector<std::string> faults = FindFaults();
    if (faults.empty()) return;
    std::string message(source);
    message += ": the level cannot be finished: ";
    for (std::size_t i = 0; i < faults.size(); ++i) {
        if (i > 0) message += "; ";
        message += faults[i];
    }
    throw engine::FormatException(message);
}

}  // namespace Molaris::Leveling
