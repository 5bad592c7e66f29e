#pragma once
// An achievement as the player has it (progress, completion) and as the catalogue describes it (title,
// texts, points). A platform may implement both with one record.

#include <functional>
#include <memory>
#include <string>

#include "engine/base/DateTime.h"

namespace engine {
class Texture2D;
}

namespace engine::social {

class IAchievementDescription {
public:
    virtual ~IAchievementDescription() = default;
    virtual std::string id() const = 0;
    virtual std::string title() const = 0;
    virtual std::shared_ptr<Texture2D> image() const = 0;
    virtual std::string achievedDescription() const = 0;
    virtual std::string unachievedDescription() const = 0;
    virtual bool hidden() const = 0;
    virtual int points() const = 0;
};

class IAchievement {
public:
    virtual ~IAchievement() = default;
    virtual std::string id() const = 0;
    virtual void setId(std::string value) = 0;
    /// 0 to 100.
    virtual double percentCompleted() const = 0;
    virtual void setPercentCompleted(double value) = 0;
    virtual bool completed() const = 0;
    virtual bool hidden() const = 0;
    virtual DateTime lastReportedDate() const = 0;
    virtual void ReportProgress(std::function<void(bool)> callback) = 0;
};

}  // namespace engine::social
