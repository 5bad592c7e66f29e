#pragma once
// Stand-in of com.vxkit.VxNotificationManager.VxNotificationManager: a schedule kept in "schedule.json" in
// the class's folder (written whole and atomically after every change, read back when the plug-in starts).
// Scheduling a key and id that are already there replaces that entry; cancelling a key removes its whole
// group. A timer thread fires what is due (a date in the past fires at once): through the desktop's
// notification service, or where there is none as a log line and a toast to the listener. An entry that
// repeats moves on by its days until it lies in the future; the others are removed once shown.
//
// The fire date arrives as text in the current culture's general pattern ("G") and is read back the same
// way, as local time; a text that cannot be read is refused with java.lang.IllegalArgumentException.

#include <filesystem>
#include <functional>
#include <string>

#include "engine/platform/android/desktop/DesktopRuntime.h"

namespace vxkit {

inline constexpr const char* NotificationClassName = "com.vxkit.VxNotificationManager.VxNotificationManager";

struct NotificationStandInSettings {
    std::filesystem::path folder;
    // The bus of the notification service; empty: the session bus.
    std::string busAddress;
};

void RegisterNotificationStandIn(engine::android::DesktopRuntime& runtime,
                                 NotificationStandInSettings settings);

/// Called with "title: description" for every notification shown without the desktop's service, on the
/// timer thread (one listener; empty removes it).
void SetNotificationToastListener(std::function<void(const std::string&)> listener);

}  // namespace vxkit
