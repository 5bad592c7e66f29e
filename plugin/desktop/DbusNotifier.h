#pragma once
// Shows a notification through the desktop's notification service (org.freedesktop.Notifications on the
// session bus). `busAddress` names the bus; empty means the session bus of DBUS_SESSION_BUS_ADDRESS. Without
// a bus, or when the service does not answer, Show returns false and the caller falls back.

#include <string>

namespace vxkit {

struct DesktopNotification {
    std::string appName;
    std::string icon;
    std::string summary;
    std::string body;
};

/// True when the service accepted it.
bool ShowThroughDbus(const std::string& busAddress, const DesktopNotification& notification);

}  // namespace vxkit
