/*
 * Converts the plug-in's achievement record into the engine's achievement, working out the
 * percentage once at construction. Later changes to the public step fields or state don't
 * recompute it; ReportProgress sends the stored value.
 */
#include "services/social/VxAchievementGPGS.h"

#include "engine/base/Exceptions.h"
#include "services/social/VxSocialGPGS.h"

VxAchievementGPGS::VxAchievementGPGS(const VxNativeAchievement& native)
    : currentSteps(native.currentSteps),
      totalSteps(native.totalSteps),
      state(native.state),
      type(native.type),
      _id(native.id),
      _lastReportedDate(native.LastReportedDate()),
      _title(native.name),
      _achievedDescription(native.description),
      _points(static_cast<std::int32_t>(native.xpValue)) {
    if (type == VxAchievementType::Standart) {
        _percentCompleted = state == VxAchievementState::Unlocked ? 100.0 : 0.0;
    } else {
        // Converting to double first keeps the fraction: 3 of 4 steps gives 75, where integer
        // division would give 0.
        _percentCompleted = totalSteps <= 0 ? 0.0 : double(currentSteps) / double(totalSteps) * 100.0;
    }
}

void VxAchievementGPGS::ReportProgress(std::function<void(bool)> callback) {
    // Thrown before anything is sent, so the callback isn't called.
    if (IsIncremental()) throw engine::NotImplementedException();
    VxSocialGPGS::Instance()->ReportProgress(_id, _percentCompleted, std::move(callback));
}
