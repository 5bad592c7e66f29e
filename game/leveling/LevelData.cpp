/*
 * Finds a tooth's work in a level and checks that the level can be played to its end. The check
 * goes both ways: tasks are matched against what the teeth need, and the teeth's needs against the
 * tasks. Faults are gathered rather than stopping at the first, and Validate turns them into a
 * single exception.
 */
#include "game/leveling/LevelData.h"

#include "engine/base/Exceptions.h"

namespace Molaris::Leveling {

const ToothData* LevelData::GetToothData(std::int32_t index) const {
    for (const ToothData& tooth : tooths) {
        if (tooth.index == index) return &tooth;
    }
    return nullptr;
}

namespace {

bool Contains(const std::vector<Action>& actions, Action action) {
    for (Action a : actions) {
        if (a == action) return true;
    }
    return false;
}

}  // namespace

std::vector<std::string> LevelData::FindFaults(std::optional<std::size_t> toothCount) const {
    std::vector<std::string> faults;
    for (std::size_t i = 0; i < tasksOrder.size(); ++i) {
        const Action task = tasksOrder[i];
        if (!IsDefined(task)) {
            faults.push_back("tasksOrder[" + std::to_string(i) + "] holds " + ToString(task) +
                             ", which names no action");
            // An undefined value is reported once; asking whether a tooth needs it would add a
            // second fault for the same entry.
            continue;
        }
        bool needed = false;
        for (const ToothData& tooth : tooths) needed = needed || Contains(tooth.tasksForThisTooth, task);
        if (!needed) {
            faults.push_back("tasksOrder[" + std::to_string(i) + "] asks for " + ToString(task) +
                             ", which no tooth needs");
        }
    }
    for (std::size_t t = 0; t < tooths.size(); ++t) {
        const ToothData& tooth = tooths[t];
        const std::string where =
            "tooth " + std::to_string(tooth.index) + " (tooths[" + std::to_string(t) + "])";
        // The sign is tested before the cast, which would turn -1 into a huge number. With a count
        // of 4, index 3 passes and 4 is a fault; without a count only negative indices are caught.
        if (tooth.index < 0 || (toothCount && static_cast<std::size_t>(tooth.index) >= *toothCount)) {
            faults.push_back(where + ": no tooth has the index " + std::to_string(tooth.index) +
                             (toothCount ? " (the teeth are 0 to " + std::to_string(*toothCount - 1) + ")"
                                         : std::string()));
        }
        // The first problem other than dirt that the tooth lists before a Clean: it hides everything after
        // it.
        const Action* hiding = nullptr;
        std::vector<Action> seen;
        for (std::size_t a = 0; a < tooth.tasksForThisTooth.size(); ++a) {
            const Action action = tooth.tasksForThisTooth[a];
            if (!IsDefined(action)) {
                faults.push_back(where + ": tasksForThisTooth[" + std::to_string(a) + "] holds " +
                                 ToString(action) + ", which names no action");
                continue;
            }
            // None is no problem to treat: it needs no task, may be repeated and hides nothing.
            if (action == Action::None) continue;
            if (Contains(seen, action)) {
                faults.push_back(where + " lists " + ToString(action) +
                                 " twice: a tooth has one problem of each kind, so the second could never "
                                 "be done; list it once");
                continue;
            }
            seen.push_back(action);
            if (!Contains(tasksOrder, action)) {
                faults.push_back(where + " needs " + ToString(action) +
                                 ", which no task of tasksOrder asks for: the tooth would stay untreated");
            }
            // Fill, Clean is a fault that names Fill, while Clean, Fill passes. In Fill, Cutting,
            // Clean the message still names Fill, the first one that hides the dirt.
            if (action == Action::Clean && hiding != nullptr) {
                faults.push_back(where + " lists Clean after " + ToString(*hiding) +
                                 ": its dirt would stay hidden " +
                                 "behind that problem and could never be cleaned; list Clean first");
                continue;
            }
            // Points into the tooth's own list, because the local `action` is gone after this pass
            // of the loop.
            if (hiding == nullptr && action != Action::Clean) hiding = &tooth.tasksForThisTooth[a];
        }
    }
    return faults;
}

void LevelData::Validate(std::string_view source, std::optional<std::size_t> toothCount) const {
    const std::vector<std::string> faults = FindFaults(toothCount);
    if (faults.empty()) return;
    std::string message(source);
    message += ": the level cannot be finished: ";
    // All faults go into one message, separated by semicolons, so a single failed load shows
    // everything to correct.
    for (std::size_t i = 0; i < faults.size(); ++i) {
        if (i > 0) message += "; ";
        message += faults[i];
    }
    throw engine::FormatException(message);
}

}  // namespace Molaris::Leveling
