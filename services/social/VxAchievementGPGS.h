#pragma once
// An achievement of the signed-in player, built from the plug-in's record. Percent completed: a standard
// achievement is 100 when unlocked and 0 otherwise; an incremental one is currentSteps / totalSteps x 100,
// or 0 when it has no steps. It is both the achievement and its description (the two texts are the same).

#include <cstdint>

#include "engine/social/Achievement.h"
#include "services/social/VxNativeAchievement.h"

class VxAchievementGPGS : public engine::social::IAchievement,
                          public engine::social::IAchievementDescription {
public:
    VxAchievementGPGS() = default;
    explicit VxAchievementGPGS(const VxNativeAchievement& native);

    std::string id() const override { return _id; }
    void setId(std::string value) override { _id = std::move(value); }
    double percentCompleted() const override { return _percentCompleted; }
    void setPercentCompleted(double value) override { _percentCompleted = value; }
    bool completed() const override { return state == VxAchievementState::Unlocked; }
    bool hidden() const override { return state == VxAchievementState::Hidden; }
    engine::DateTime lastReportedDate() const override { return _lastReportedDate; }
    std::string title() const override { return _title; }
    std::string achievedDescription() const override { return _achievedDescription; }
    std::string unachievedDescription() const override { return _achievedDescription; }
    int points() const override { return _points; }
    std::shared_ptr<engine::Texture2D> image() const override { return nullptr; }
    bool IsIncremental() const { return type == VxAchievementType::Incremental; }

    /// Unlocks through VxSocialGPGS; NotImplementedException for an incremental achievement.
    void ReportProgress(std::function<void(bool)> callback) override;

    std::int32_t currentSteps = 0;
    std::int32_t totalSteps = 0;
    VxAchievementState state = VxAchievementState::Unlocked;
    VxAchievementType type = VxAchievementType::Standart;

private:
    std::string _id;
    double _percentCompleted = 0;
    engine::DateTime _lastReportedDate;
    std::string _title;
    std::string _achievedDescription;
    std::int32_t _points = 0;
};
