#pragma once
// One local notification: its group key and id within the group, its texts, when it first fires and how
// many days apart it repeats, and an optional Android-side class that builds a custom view for it.

#include <cstdint>
#include <optional>
#include <string>

#include "engine/base/DateTime.h"

namespace Modules::LocalNotifications {

struct NotificationData {
    std::string Key;
    std::string Id;
    std::string Title;
    std::string Description;
    engine::DateTime FireDate;
    std::int32_t DaysRepeat = 0;
    std::optional<std::string> CustomViewFactoryClassName;
};

// Collects a notification's members; Build checks that the key, id and title are set, in that order.
class NotificationDataBuilder {
public:
    NotificationDataBuilder() { data.DaysRepeat = 1; }

    NotificationDataBuilder& SetKey(std::string value);
    NotificationDataBuilder& SetId(std::string value);
    NotificationDataBuilder& SetTitle(std::string value);
    NotificationDataBuilder& SetDescription(std::string value);
    NotificationDataBuilder& SetFireDate(engine::DateTime value);
    NotificationDataBuilder& SetDaysRepeat(std::int32_t value);
    NotificationDataBuilder& SetCustomViewFactoryClassName(std::optional<std::string> value);

    /// A copy of the data (the builder stays usable). Throws ArgumentNullException naming "Key", "Id" or
    /// "Title", the first one that is empty.
    NotificationData Build() const;

private:
    NotificationData data;
};

}  // namespace Modules::LocalNotifications
