/*
 * Turns notification requests into static calls on the plug-in class. Init copies the settings
 * into one shared Look and then starts the plug-in; both ScheduleLocalNotification overloads end
 * in Schedule, which joins that Look to the notification's own data. Calls may come from several
 * threads, so the Look is touched only under lookMutex, and plug-in calls are made after the lock
 * is released.
 */
#include "services/notifications/VxNotificationManager.h"

#include <bit>
#include <mutex>

#include "engine/platform/android/JavaValue.h"
#include "services/bridge/VxAndroidJavaSingletone.h"
#include "services/notifications/VxNotificationSettings.h"

namespace {

using engine::android::JavaValue;
using Plugin = VxAndroidJavaSingletone<VxNotificationManager>;

// Texture names stay nullopt and colours 0 until Init fills them; ResetForTests returns to that
// state.
struct Look {
    std::optional<std::string> notificationIconTextureName;
    std::optional<std::string> viewIconTextureName;
    std::optional<std::string> viewBackgroundTextureName;
    std::int32_t titleColor = 0;
    std::int32_t descriptionColor = 0;
};

std::mutex lookMutex;
Look look;

// Keeps an absent name distinct from an empty one: nullopt travels as a Java null string, never as
// "".
JavaValue NullableString(const std::optional<std::string>& value) {
    return value ? JavaValue(*value) : JavaValue::NullString();
}

void Schedule(const Modules::LocalNotifications::NotificationData& data,
              const std::optional<std::string>& customViewFactoryClassName) {
    // The copy is taken in one go, so a concurrent Init can't mix old textures with new colours in
    // a single request.
    Look now;
    {
        std::lock_guard lock(lookMutex);
        now = look;
    }
    // Arguments are matched by position, so their order is part of the contract with the plug-in:
    // each colour directly follows the text it belongs to.
    Plugin::CallStatic(
        "VxNotificationScheduleLocalNotification",
        {JavaValue(data.Key), JavaValue(data.Id), NullableString(now.notificationIconTextureName),
         NullableString(now.viewIconTextureName), NullableString(now.viewBackgroundTextureName),
         JavaValue(data.Title), JavaValue(now.titleColor), JavaValue(data.Description),
         JavaValue(now.descriptionColor), JavaValue(data.FireDate.ToString("G")), JavaValue(data.DaysRepeat),
         NullableString(customViewFactoryClassName)});
}

}  // namespace

std::int32_t VxNotificationManager::ToAndroidColor(engine::Color32 color) {
    // Each byte is widened to 32 unsigned bits before its shift. Opaque orange (r 255, g 128, b 0,
    // a 255) packs to 0xFFFF8000, which reads as -32768 once signed.
    std::uint32_t packed = (std::uint32_t{color.a} << 24) | (std::uint32_t{color.r} << 16) |
                           (std::uint32_t{color.g} << 8) | std::uint32_t{color.b};
    return std::bit_cast<std::int32_t>(packed);
}

void VxNotificationManager::Init() {
    // Fetched before the lock is taken, so obtaining the settings asset doesn't hold up a
    // concurrent Schedule.
    auto settings = VxNotificationSettings::Instance();
    {
        std::lock_guard lock(lookMutex);
        look.notificationIconTextureName = settings->NotificationIconTexture();
        look.viewIconTextureName = settings->ViewIconTexture();
        look.viewBackgroundTextureName = settings->ViewBackgroundTexture();
        look.titleColor = ToAndroidColor(settings->TitleColor());
        look.descriptionColor = ToAndroidColor(settings->DescriptionColor());
    }
    Plugin::CallStatic("VxNotificationInit", {});
}

void VxNotificationManager::ScheduleLocalNotification(
    const Modules::LocalNotifications::NotificationData& data) {
    Schedule(data, data.CustomViewFactoryClassName);
}

void VxNotificationManager::ScheduleLocalNotification(std::string notificationKey, std::string notificationId,
                                                      std::string title, std::string description,
                                                      engine::DateTime fireDate, std::int32_t daysRepeat) {
    // Filled directly rather than through the builder, so empty keys, ids and titles are passed on
    // unchecked and daysRepeat is sent exactly as given.
    Modules::LocalNotifications::NotificationData data;
    data.Key = std::move(notificationKey);
    data.Id = std::move(notificationId);
    data.Title = std::move(title);
    data.Description = std::move(description);
    data.FireDate = fireDate;
    data.DaysRepeat = daysRepeat;
    Schedule(data, std::nullopt);
}

void VxNotificationManager::CancelAllLocalNotification(const std::string& notificationKey) {
    Plugin::CallStatic("VxNotificationCancelAllLocalNotificationWithKey", {JavaValue(notificationKey)});
}

void VxNotificationManager::ResetForTests() {
    std::lock_guard lock(lookMutex);
    look = Look{};
}
