/*
 * Gives the names of achievement states and types as views of string literals, which stay valid
 * for the whole run.
 */
#include "services/social/VxSocialEnums.h"

std::string_view ToString(VxAchievementState state) {
    switch (state) {
        case VxAchievementState::Unlocked:
            return "Unlocked";
        case VxAchievementState::Revealed:
            return "Revealed";
        case VxAchievementState::Hidden:
            return "Hidden";
    }
    // Reached only by a number cast to the enumeration that matches no case.
    return "?";
}

std::string_view ToString(VxAchievementType type) {
    switch (type) {
        case VxAchievementType::Standart:
            return "Standart";
        case VxAchievementType::Incremental:
            return "Incremental";
    }
    return "?";
}
