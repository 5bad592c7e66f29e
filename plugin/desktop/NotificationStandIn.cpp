/*
 * Keeps a list of dated notifications in memory and on disk and lets one timer thread show them
 * when their time comes. The registered static methods only edit the list through a shared
 * Schedule object. Its timer thread copies out the due entries under the lock, advances or erases
 * them, saves the list, and only then shows the copies with the lock released. So a slow
 * notification service never holds up a game call that schedules or cancels. The toast listener
 * lives outside the schedule, under a mutex of its own.
 */
#include "plugin/desktop/NotificationStandIn.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <fstream>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>
#include <vector>

#include "engine/base/Culture.h"
#include "engine/base/DateTime.h"
#include "engine/base/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/platform/android/JavaException.h"
#include "engine/prefs/DurableFile.h"
#include "plugin/desktop/DbusNotifier.h"

namespace vxkit {
namespace {

using engine::DateTime;
using engine::android::DesktopClass;
using engine::android::JavaKind;
using engine::android::JavaValue;

std::mutex toastMutex;
std::function<void(const std::string&)> toastListener;

// Add keeps the pair of key and id unique. The field order matters: FromJson and the schedule
// handler fill this struct by position, and as the first five fields are all strings, a swap would
// still compile.
struct Entry {
    std::string key;
    std::string id;
    std::string icon;
    std::string title;
    std::string description;
    std::int64_t fireTicks = 0;  // local time
    // Zero or a negative number means the entry fires once and is then erased.
    std::int32_t daysRepeat = 0;
};

nlohmann::json ToJson(const Entry& e) {
    return {{"key", e.key},
            {"id", e.id},
            {"icon", e.icon},
            {"title", e.title},
            {"description", e.description},
            {"fireTicks", e.fireTicks},
            {"daysRepeat", e.daysRepeat}};
}

// at() throws when a field is missing, and Load then drops the whole schedule. A field added here
// therefore makes files saved without it unreadable unless it gets a default.
Entry FromJson(const nlohmann::json& j) {
    return {j.at("key").get<std::string>(),         j.at("id").get<std::string>(),
            j.at("icon").get<std::string>(),        j.at("title").get<std::string>(),
            j.at("description").get<std::string>(), j.at("fireTicks").get<std::int64_t>(),
            j.at("daysRepeat").get<std::int32_t>()};
}

std::int64_t NowTicks() {
    return DateTime::Now().Ticks();
}

class Schedule {
public:
    // Load runs without the lock because no other thread exists yet; the timer must start after
    // it.
    Schedule(NotificationStandInSettings s) : settings(std::move(s)) {
        Load();
        timer = std::thread([this] { Run(); });
    }

    ~Schedule() {
        {
            // Set under the mutex so that the timer cannot miss it between testing its condition
            // and going to sleep. The lock is released before join, since Run has to take it again
            // to leave its loop.
            std::lock_guard lock(mutex);
            stopping = true;
        }
        wake.notify_all();
        timer.join();
    }

    void Add(Entry entry) {
        {
            std::lock_guard lock(mutex);
            // The list is replaced, saved and released before the wake-up, so the timer finds the
            // new entry at once, even if its date has already passed.
            std::erase_if(entries, [&](const Entry& e) { return e.key == entry.key && e.id == entry.id; });
            entries.push_back(std::move(entry));
            SaveLocked();
        }
        wake.notify_all();
    }

    // Does not wake the timer, as removing entries never makes anything due sooner. An entry the
    // timer has already copied out is still shown.
    void CancelKey(const std::string& key) {
        std::lock_guard lock(mutex);
        std::erase_if(entries, [&](const Entry& e) { return e.key == key; });
        SaveLocked();
    }

private:
    std::filesystem::path File() const { return settings.folder / "schedule.json"; }

    void Load() {
        std::ifstream in(File(), std::ios::binary);
        if (!in) return;
        try {
            const auto file = nlohmann::json::parse(in);
            for (const auto& j : file.at("entries")) entries.push_back(FromJson(j));
        } catch (const nlohmann::json::exception& e) {
            // Reading is all or nothing: entries taken before the bad one are dropped too.
            entries.clear();
            engine::Log::Warning("Notifications: unreadable schedule " + File().string() +
                                 " ignored: " + e.what());
        }
    }

    // The caller must hold the mutex, since the whole list is read here.
    void SaveLocked() const {
        nlohmann::json list = nlohmann::json::array();
        for (const auto& e : entries) list.push_back(ToJson(e));
        std::filesystem::create_directories(settings.folder);
        engine::DurableFile::Write(File(), nlohmann::json{{"entries", list}}.dump(1));
    }

    void Run() {
        std::unique_lock lock(mutex);
        while (!stopping) {
            std::vector<Entry> due;
            std::int64_t now = NowTicks();
            bool changed = false;
            for (auto it = entries.begin(); it != entries.end();) {
                if (it->fireTicks > now) {
                    ++it;
                    continue;
                }
                due.push_back(*it);
                changed = true;
                if (it->daysRepeat > 0) {
                    std::int64_t period = std::int64_t{it->daysRepeat} * engine::TimeSpan::TicksPerDay;
                    // Moves the date by whole periods to the first one after now, so several
                    // missed days give one notification. With a period of 1 day and a date 2.5
                    // days ago, 2.5 / 1 truncates to 2, plus 1 gives 3 days, and the next firing
                    // is half a day ahead. An entry due exactly now moves by one period.
                    it->fireTicks += ((now - it->fireTicks) / period + 1) * period;
                    ++it;
                } else {
                    it = entries.erase(it);
                }
            }
            // Saved before showing, so a shown entry is not read back as still due after a
            // restart.
            if (changed) SaveLocked();
            lock.unlock();
            for (const auto& entry : due) Show(entry);
            lock.lock();
            // Wakes on a change, on stop, and while anything is scheduled at least once a second (a clock
            // set forward is noticed); an empty schedule sleeps until something is added.
            if (entries.empty()) {
                wake.wait(lock, [this] { return stopping || !entries.empty(); });
            } else {
                wake.wait_for(lock, std::chrono::seconds(1));
            }
        }
    }

    // Runs without the schedule's mutex and reads only the settings, which do not change after
    // construction.
    void Show(const Entry& entry) const {
        DesktopNotification shown{"Molaris", entry.icon, entry.title, entry.description};
        if (ShowThroughDbus(settings.busAddress, shown)) return;
        std::string text = entry.title + ": " + entry.description;
        engine::Log::Message("Notification: " + text);
        // Held while the listener runs, so replacing the listener waits for a running call to end.
        // The listener must not set a new listener itself, as this mutex is not recursive.
        std::lock_guard lock(toastMutex);
        if (toastListener) toastListener(text);
    }

    NotificationStandInSettings settings;
    std::mutex mutex;
    std::condition_variable wake;
    bool stopping = false;
    std::vector<Entry> entries;
    std::thread timer;  // last: started once the schedule is read
};

}  // namespace

void SetNotificationToastListener(std::function<void(const std::string&)> listener) {
    std::lock_guard lock(toastMutex);
    toastListener = std::move(listener);
}

void RegisterNotificationStandIn(engine::android::DesktopRuntime& runtime,
                                 NotificationStandInSettings settings) {
    // The handlers below share ownership; when the last of them is destroyed, the schedule stops
    // and joins its timer.
    auto schedule = std::make_shared<Schedule>(std::move(settings));
    DesktopClass cls(NotificationClassName);
    cls.Static("VxNotificationInit", {}, JavaKind::Void, [](const auto&) { return JavaValue(); });
    // Used are 0 key, 1 id, 2 icon, 5 title, 7 description, 9 date and 10 repeat days; the other
    // arguments are accepted and ignored.
    std::vector<engine::android::JavaType> twelve{JavaKind::String, JavaKind::String, JavaKind::String,
                                                  JavaKind::String, JavaKind::String, JavaKind::String,
                                                  JavaKind::Int,    JavaKind::String, JavaKind::Int,
                                                  JavaKind::String, JavaKind::Int,    JavaKind::String};
    cls.Static("VxNotificationScheduleLocalNotification", twelve, JavaKind::Void,
               [schedule](const auto& args) {
                   std::string dateText = args[9].AsString().value_or("");
                   DateTime fireDate;
                   // Checked before Add, so a refused date leaves the schedule as it was.
                   if (!DateTime::TryParse(dateText, fireDate, engine::CultureInfo::Current())) {
                       throw engine::android::JavaException("java.lang.IllegalArgumentException",
                                                            "Unparseable date: \"" + dateText + "\"");
                   }
                   schedule->Add({args[0].AsString().value_or(""), args[1].AsString().value_or(""),
                                  args[2].AsString().value_or(""), args[5].AsString().value_or(""),
                                  args[7].AsString().value_or(""), fireDate.Ticks(), args[10].AsInt()});
                   return JavaValue();
               });
    cls.Static("VxNotificationCancelAllLocalNotificationWithKey", {JavaKind::String}, JavaKind::Void,
               [schedule](const auto& args) {
                   schedule->CancelKey(args[0].AsString().value_or(""));
                   return JavaValue();
               });
    runtime.Register(std::move(cls));
}

}  // namespace vxkit
