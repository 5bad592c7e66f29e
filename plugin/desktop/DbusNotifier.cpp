/*
 * Sends one desktop notification over D-Bus and waits for the service's answer. ShowThroughDbus
 * opens a fresh private connection through Connect, builds the Notify message argument by
 * argument, sends it and drops the connection on return. Failures along the way free what was
 * acquired and end in false, so no libdbus error reaches the caller.
 */
#include "plugin/desktop/DbusNotifier.h"

#include <dbus/dbus.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <mutex>

namespace vxkit {
namespace {

// libdbus requires a private connection to be closed before its last reference goes; a bare unref
// is not enough.
struct ConnectionCloser {
    void operator()(DBusConnection* connection) const {
        dbus_connection_close(connection);
        dbus_connection_unref(connection);
    }
};
struct MessageUnref {
    void operator()(DBusMessage* message) const { dbus_message_unref(message); }
};

// A private connection, registered on the bus; null when there is none.
std::unique_ptr<DBusConnection, ConnectionCloser> Connect(const std::string& busAddress) {
    static std::once_flag threads;
    // Sets up libdbus locking before the first connection, so that notifications may come from
    // different threads.
    std::call_once(threads, [] { dbus_threads_init_default(); });
    std::string address = busAddress;
    if (address.empty()) {
        const char* session = std::getenv("DBUS_SESSION_BUS_ADDRESS");
        if (session == nullptr || *session == '\0') return nullptr;  // no autolaunch of a bus of our own
        address = session;
    }
    DBusError error;
    dbus_error_init(&error);
    DBusConnection* raw = dbus_connection_open_private(address.c_str(), &error);
    if (raw == nullptr) {
        dbus_error_free(&error);
        return nullptr;
    }
    // Ownership starts before registration, so the failure path below closes the connection too.
    std::unique_ptr<DBusConnection, ConnectionCloser> connection(raw);
    // libdbus can end the whole process when a bus connection drops; this keeps a lost bus from
    // doing so.
    dbus_connection_set_exit_on_disconnect(raw, FALSE);
    // The bus accepts method calls to other services only after this registration.
    if (!dbus_bus_register(raw, &error)) {
        dbus_error_free(&error);
        return nullptr;
    }
    return connection;
}

}  // namespace

bool ShowThroughDbus(const std::string& busAddress, const DesktopNotification& notification) {
    auto connection = Connect(busAddress);
    if (!connection) return false;
    std::unique_ptr<DBusMessage, MessageUnref> call(
        dbus_message_new_method_call("org.freedesktop.Notifications", "/org/freedesktop/Notifications",
                                     "org.freedesktop.Notifications", "Notify"));
    if (!call) return false;
    // libdbus takes the address of each value, for a string the address of its char pointer, so
    // these need to be named variables.
    const char* appName = notification.appName.c_str();
    // Zero asks for a new notification instead of replacing an earlier one.
    dbus_uint32_t replacesId = 0;
    const char* icon = notification.icon.c_str();
    const char* summary = notification.summary.c_str();
    const char* body = notification.body.c_str();
    // Minus one leaves the display time to the service.
    dbus_int32_t expireTimeout = -1;
    DBusMessageIter args;
    DBusMessageIter inner;
    dbus_message_iter_init_append(call.get(), &args);
    // The order and types have to match the Notify signature "susssasa{sv}i"; the chain stops at
    // the first append that fails.
    bool built = dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &appName) &&
                 dbus_message_iter_append_basic(&args, DBUS_TYPE_UINT32, &replacesId) &&
                 dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &icon) &&
                 dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &summary) &&
                 dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &body);
    // No actions, no hints.
    built = built && dbus_message_iter_open_container(&args, DBUS_TYPE_ARRAY, "s", &inner) &&
            dbus_message_iter_close_container(&args, &inner);
    built = built && dbus_message_iter_open_container(&args, DBUS_TYPE_ARRAY, "{sv}", &inner) &&
            dbus_message_iter_close_container(&args, &inner);
    built = built && dbus_message_iter_append_basic(&args, DBUS_TYPE_INT32, &expireTimeout);
    if (!built) return false;

    DBusError error;
    dbus_error_init(&error);
    DBusMessage* reply =
        dbus_connection_send_with_reply_and_block(connection.get(), call.get(), 2000, &error);
    if (reply == nullptr) {
        dbus_error_free(&error);
        return false;
    }
    dbus_message_unref(reply);
    return true;
}

}  // namespace vxkit
