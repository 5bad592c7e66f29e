// The notification stand-in's schedule and its delivery: through a small notification server on a private
// session bus that the test starts (skipped without dbus-daemon), or as a toast where there is no bus.

#include <dbus/dbus.h>
#include <gtest/gtest.h>
#include <signal.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/DateTime.h"
#include "engine/platform/android/AndroidInterop.h"
#include "engine/platform/android/AndroidJavaClass.h"
#include "engine/platform/android/JavaException.h"
#include "plugin/desktop/DesktopPlugin.h"
#include "plugin/desktop/NotificationStandIn.h"
#include "tests/engine/platform/android/probe/TempFolder.h"

namespace vxkit::testing {
namespace {

using engine::DateTime;
using engine::android::AndroidJavaClass;
using engine::android::JavaValue;
using namespace std::chrono_literals;

// A dbus-daemon of the test's own, stopped at the end.
class PrivateBus {
public:
    // With --fork the daemon goes into the background once it has printed its address and process
    // id, so pclose does not wait for the daemon's whole life. Where dbus-daemon is not installed
    // nothing is printed: the address stays empty, which the delivery test takes as its reason to
    // skip.
    PrivateBus() {
        FILE* out = popen(
            "dbus-daemon --session --fork --nopidfile --print-address=1 --print-pid=1 2>/dev/null", "r");
        if (out == nullptr) return;
        char line[512];
        // The two lines are told apart by order alone: the address first, then the process id.
        if (std::fgets(line, sizeof line, out)) address = line;
        if (std::fgets(line, sizeof line, out)) pid = std::atoi(line);
        pclose(out);
        while (!address.empty() && (address.back() == '\n' || address.back() == '\r')) address.pop_back();
    }
    ~PrivateBus() {
        // A process id of 0 would make kill signal the test's own process group, so it is left out
        // when no daemon was started.
        if (pid > 0) kill(pid, SIGTERM);
    }
    std::string address;
    int pid = 0;
};

// Answers org.freedesktop.Notifications.Notify and records summary and body.
class NotificationServer {
public:
    explicit NotificationServer(const std::string& address) {
        DBusError error;
        dbus_error_init(&error);
        // The connection is private because the destructor closes it, which libdbus does not allow
        // for a shared one.
        connection = dbus_connection_open_private(address.c_str(), &error);
        // The connection must be registered with the bus before it can ask for a name. Without
        // queueing, a name that is already taken fails at once instead of waiting for its owner to
        // leave. On failure no thread is started and ready stays false.
        if (connection == nullptr || !dbus_bus_register(connection, &error) ||
            dbus_bus_request_name(connection, "org.freedesktop.Notifications", DBUS_NAME_FLAG_DO_NOT_QUEUE,
                                  &error) != DBUS_REQUEST_NAME_REPLY_PRIMARY_OWNER) {
            dbus_error_free(&error);
            return;
        }
        ready = true;
        // The name is already owned here, so a notification sent once the constructor has returned
        // finds its receiver.
        thread = std::thread([this] { Serve(); });
    }
    ~NotificationServer() {
        // The thread has to end before the connection is closed, because it reads from it. It sees
        // the flag after at most about 50 milliseconds of waiting.
        stop = true;
        if (thread.joinable()) thread.join();
        if (connection) {
            dbus_connection_close(connection);
            dbus_connection_unref(connection);
        }
    }
    // Returns a copy taken under the lock. After five seconds it returns whatever has arrived, so
    // a missing notification shows up as a failed comparison rather than a hang.
    std::vector<std::string> WaitFor(std::size_t count) {
        std::unique_lock lock(mutex);
        changed.wait_for(lock, 5s, [&] { return shown.size() >= count; });
        return shown;
    }

    bool ready = false;

private:
    void Serve() {
        dbus_uint32_t nextId = 1;
        while (!stop && dbus_connection_read_write(connection, 50)) {
            // One read can bring in several messages, so the queue is emptied before waiting
            // again.
            while (DBusMessage* message = dbus_connection_pop_message(connection)) {
                if (dbus_message_is_method_call(message, "org.freedesktop.Notifications", "Notify")) {
                    const char* app = nullptr;
                    dbus_uint32_t replaces = 0;
                    const char* icon = nullptr;
                    const char* summary = nullptr;
                    const char* body = nullptr;
                    // Reads the first five arguments of the call and ignores those that follow.
                    // The strings still belong to the message, so they are copied before it is
                    // released. If the types do not match, the pointers that were not filled stay
                    // null and count as empty text.
                    dbus_message_get_args(message, nullptr, DBUS_TYPE_STRING, &app, DBUS_TYPE_UINT32,
                                          &replaces, DBUS_TYPE_STRING, &icon, DBUS_TYPE_STRING, &summary,
                                          DBUS_TYPE_STRING, &body, DBUS_TYPE_INVALID);
                    {
                        std::lock_guard lock(mutex);
                        shown.push_back(std::string(summary ? summary : "") + "|" + (body ? body : "") + "|" +
                                        (icon ? icon : ""));
                    }
                    changed.notify_all();
                    // The sender expects the number of the shown notification in return. Numbers
                    // start at 1, since the notification protocol does not allow 0.
                    DBusMessage* reply = dbus_message_new_method_return(message);
                    dbus_uint32_t id = nextId++;
                    dbus_message_append_args(reply, DBUS_TYPE_UINT32, &id, DBUS_TYPE_INVALID);
                    dbus_connection_send(connection, reply, nullptr);
                    dbus_message_unref(reply);
                }
                dbus_message_unref(message);
            }
        }
    }

    DBusConnection* connection = nullptr;
    // Written by the destructor and read by the server thread, hence atomic.
    std::atomic<bool> stop = false;
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<std::string> shown;
    std::thread thread;
};

// The Java side takes these by position, so their order and their exact types matter. The fire
// date is at index 9, where the test of an unreadable date replaces it.
std::vector<JavaValue> Args(const std::string& key, const std::string& id, const std::string& title,
                            DateTime fireDate, std::int32_t daysRepeat) {
    return {key,
            id,
            "icon_small",
            JavaValue::NullString(),
            JavaValue::NullString(),
            title,
            std::int32_t{-1},
            "body of " + id,
            std::int32_t{-16777216},
            fireDate.ToString("G"),
            daysRepeat,
            JavaValue::NullString()};
}

// Reads the stored file itself rather than asking the plugin. A missing or broken file makes the
// parser throw, which fails the test.
nlohmann::json Schedule(const std::filesystem::path& folder) {
    std::ifstream in(folder / "VxNotificationManager" / "schedule.json");
    return nlohmann::json::parse(in).at("entries");
}

TEST(NotificationStandInTest, TheSameKeyAndIdReplacesACancelRemovesTheGroupAndTheFileSurvivesARestart) {
    TempFolder folder;
    // Two days ahead, so that nothing comes due and leaves the schedule while the test runs.
    DateTime later = DateTime::Now().AddDays(2);
    {
        engine::android::ScopedInteropBackend installed(
            MakeDesktopPlugin({folder.path, {}, "unix:path=/nonexistent"}));
        AndroidJavaClass notifications(NotificationClassName);
        notifications.CallStatic("VxNotificationScheduleLocalNotification",
                                 Args("daily", "1", "First", later, 1));
        notifications.CallStatic("VxNotificationScheduleLocalNotification",
                                 Args("daily", "1", "Again", later, 1));
        notifications.CallStatic("VxNotificationScheduleLocalNotification",
                                 Args("daily", "2", "Other", later, 1));
        notifications.CallStatic("VxNotificationScheduleLocalNotification",
                                 Args("weekly", "1", "Week", later, 7));
        // The file is read straight after the calls, so each change must be on disk by the time
        // its call returns.
        auto entries = Schedule(folder.path);
        ASSERT_EQ(entries.size(), 3u);
        EXPECT_EQ(entries[0]["title"], "Again");  // the replacement, not the first
        // Both the key and the id identify an entry: daily 1 and daily 2 stand side by side, and
        // so do daily 1 and weekly 1. A replacement keeps its place in the list.
        EXPECT_EQ(entries[1]["id"], "2");
        EXPECT_EQ(entries[2]["title"], "Week");
        notifications.CallStatic("VxNotificationCancelAllLocalNotificationWithKey", {"daily"});
    }
    // A second plugin on the same folder plays the part of a restarted program.
    engine::android::ScopedInteropBackend installed(
        MakeDesktopPlugin({folder.path, {}, "unix:path=/nonexistent"}));
    AndroidJavaClass notifications(NotificationClassName);
    // Scheduling writes the file anew. Had the old entries not been loaded first, the weekly one
    // would be lost here and a single entry would remain.
    notifications.CallStatic("VxNotificationScheduleLocalNotification", Args("other", "1", "New", later, 0));
    auto entries = Schedule(folder.path);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0]["key"], "weekly");
    EXPECT_EQ(entries[1]["key"], "other");
}

TEST(NotificationStandInTest, AnUnreadableDateIsRefused) {
    TempFolder folder;
    engine::android::ScopedInteropBackend installed(
        MakeDesktopPlugin({folder.path, {}, "unix:path=/nonexistent"}));
    AndroidJavaClass notifications(NotificationClassName);
    auto args = Args("k", "1", "T", DateTime::Now(), 0);
    args[9] = "not a date";
    EXPECT_THROW(notifications.CallStatic("VxNotificationScheduleLocalNotification", args),
                 engine::android::JavaException);
}

TEST(NotificationStandInTest, APastDateFiresAtOnceAsAToastWhereThereIsNoBusAndARepeatMovesOn) {
    TempFolder folder;
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<std::string> toasts;
    // The listener fills a list that the test waits on, so both sides take the same mutex.
    SetNotificationToastListener([&](const std::string& text) {
        std::lock_guard lock(mutex);
        toasts.push_back(text);
        changed.notify_all();
    });
    {
        engine::android::ScopedInteropBackend installed(
            MakeDesktopPlugin({folder.path, {}, "unix:path=/nonexistent"}));
        AndroidJavaClass notifications(NotificationClassName);
        // Three days and one hour ago. With a period of two days the repeat moves to one day and
        // one hour ago, which is still past, and then to 23 hours from now.
        DateTime past = DateTime::Now().AddDays(-3).AddHours(-1);
        notifications.CallStatic("VxNotificationScheduleLocalNotification",
                                 Args("once", "1", "Once", past, 0));
        notifications.CallStatic("VxNotificationScheduleLocalNotification",
                                 Args("rep", "1", "Repeat", past, 2));
        // Declared last in this block, so the mutex is released before the plugin is taken down
        // and a toast in progress cannot block it.
        std::unique_lock lock(mutex);
        ASSERT_TRUE(changed.wait_for(lock, 5s, [&] { return toasts.size() >= 2; }));
    }
    // The listener refers to local variables of this test, so it is removed before they go out of
    // scope, and after the plugin that calls it is gone.
    SetNotificationToastListener({});
    EXPECT_EQ(toasts, (std::vector<std::string>{"Once: body of 1", "Repeat: body of 1"}));
    auto entries = Schedule(folder.path);
    ASSERT_EQ(entries.size(), 1u);  // the one-off is gone, the repeat moved into the future by whole periods
    auto next = entries[0]["fireTicks"].get<std::int64_t>();
    EXPECT_GT(next, DateTime::Now().Ticks());
    EXPECT_LE(next, DateTime::Now().AddDays(2).Ticks());
}

TEST(NotificationStandInTest, ADueNotificationReachesTheDesktopsNotificationService) {
    // The order of these objects matters: they are destroyed in reverse, so the plugin goes first,
    // then the server and at last the bus they both use.
    PrivateBus bus;
    if (bus.address.empty()) GTEST_SKIP() << "needs dbus-daemon for a private session bus";
    NotificationServer server(bus.address);
    ASSERT_TRUE(server.ready);
    TempFolder folder;
    engine::android::ScopedInteropBackend installed(MakeDesktopPlugin({folder.path, {}, bus.address}));
    AndroidJavaClass notifications(NotificationClassName);
    // One minute in the past makes it due at once, so the five second wait is enough.
    notifications.CallStatic("VxNotificationScheduleLocalNotification",
                             Args("k", "1", "Brush your teeth", DateTime::Now().AddMinutes(-1), 0));
    EXPECT_EQ(server.WaitFor(1), std::vector<std::string>{"Brush your teeth|body of 1|icon_small"});
}

}  // namespace
}  // namespace vxkit::testing
