#pragma once
// Schedules and cancels the plug-in's local notifications. Init takes the look from the settings asset (the
// texture names and the colours in Android's alpha-red-green-blue order); every schedule sends the look as
// it was at the last Init: null names and colour 0 before any. The fire date travels as text in the current
// culture's general pattern ("G"), which the plug-in reads back the same way.

#include <cstdint>
#include <optional>
#include <string>

#include "engine/math/Color.h"
#include "services/notifications/NotificationData.h"

class VxNotificationManager {
public:
    static void Init();
    static void ScheduleLocalNotification(const Modules::LocalNotifications::NotificationData& data);
    static void ScheduleLocalNotification(std::string notificationKey, std::string notificationId,
                                          std::string title, std::string description,
                                          engine::DateTime fireDate, std::int32_t daysRepeat);
    static void CancelAllLocalNotification(const std::string& notificationKey);

    /// The colour as Android's signed 32-bit colour: packed unsigned, then reinterpreted.
    static std::int32_t ToAndroidColor(engine::Color32 color);

    /// Forgets the last Init (tests).
    static void ResetForTests();
};
