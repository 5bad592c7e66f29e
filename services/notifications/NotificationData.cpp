/*
 * Gathers one notification's values through chained setters, then checks and copies them out. A
 * setter overwrites its member without checking it, so setters may run in any order and the last
 * value wins. Build alone enforces the required texts.
 */
#include "services/notifications/NotificationData.h"

#include "engine/base/Exceptions.h"

namespace Modules::LocalNotifications {

NotificationDataBuilder& NotificationDataBuilder::SetKey(std::string value) {
    data.Key = std::move(value);
    return *this;
}
NotificationDataBuilder& NotificationDataBuilder::SetId(std::string value) {
    data.Id = std::move(value);
    return *this;
}
NotificationDataBuilder& NotificationDataBuilder::SetTitle(std::string value) {
    data.Title = std::move(value);
    return *this;
}
NotificationDataBuilder& NotificationDataBuilder::SetDescription(std::string value) {
    data.Description = std::move(value);
    return *this;
}
NotificationDataBuilder& NotificationDataBuilder::SetFireDate(engine::DateTime value) {
    data.FireDate = value;
    return *this;
}
NotificationDataBuilder& NotificationDataBuilder::SetDaysRepeat(std::int32_t value) {
    data.DaysRepeat = value;
    return *this;
}
NotificationDataBuilder& NotificationDataBuilder::SetCustomViewFactoryClassName(
    std::optional<std::string> value) {
    data.CustomViewFactoryClassName = std::move(value);
    return *this;
}

// The description, fire date, repeat and view class go unchecked; an unset repeat is 1 here,
// against 0 in a plain NotificationData. With a key but neither id nor title, the exception names
// "Id".
NotificationData NotificationDataBuilder::Build() const {
    if (data.Key.empty()) throw engine::ArgumentNullException("Key");
    if (data.Id.empty()) throw engine::ArgumentNullException("Id");
    if (data.Title.empty()) throw engine::ArgumentNullException("Title");
    return data;
}

}  // namespace Modules::LocalNotifications
