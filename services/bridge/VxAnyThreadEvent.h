#pragma once
// An event for the services that the plug-in's threads and the frame loop share (the engine's own events
// belong to the main thread). Handlers are added, removed and raised from any thread.
//
// What it guarantees:
//   - Raise calls the handlers that were in the event when it started, in the order they were added, on the
//     raising thread. It copies the list under the lock and calls outside it, so a handler may add, remove
//     or raise again, and several threads may raise at once (a handler may then run on several threads at
//     the same time).
//   - A handler removed before a raise starts is not called by it; one removed while a raise is under way is
//     not called by that raise if it has not been reached yet.
//   - Removal waits for the handler's calls running on other threads to return, so once Remove (or the
//     connection's Disconnect, or Clear, or the event's end) has returned, the handler is neither running
//     nor will it run, and what it captured may go. Removal from inside the handler itself does not wait for
//     that call (it would wait for itself); it returns at once and the call goes on.
//   - A handler that throws ends the raise; the exception reaches the raiser.
// What the caller must keep: a thread must not remove a handler while holding a lock that the handler
// takes, and two handlers must not remove each other from two threads at the same moment; either waits
// forever.

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/Connection.h"

template <class... Args>
class VxAnyThreadEvent {
public:
    using Handler = std::function<void(Args...)>;

    VxAnyThreadEvent() = default;
    VxAnyThreadEvent(const VxAnyThreadEvent&) = delete;
    VxAnyThreadEvent& operator=(const VxAnyThreadEvent&) = delete;
    ~VxAnyThreadEvent() { Clear(); }

    /// Adds the handler; the connection removes it (also after the event is gone, when it does nothing).
    engine::Connection Add(Handler handler) {
        return engine::Connection(record, Subscribe(std::move(handler)));
    }

    /// Adds the handler and returns its id for Unsubscribe. `wasEmpty`, when given, tells whether it is the
    /// only handler now (decided under the lock, so of several threads adding at once one hears true).
    std::uint64_t Subscribe(Handler handler, bool* wasEmpty = nullptr) {
        std::lock_guard lock(record->mutex);
        if (wasEmpty) *wasEmpty = record->entries.empty();
        auto entry = std::make_shared<Entry>();
        entry->id = ++record->nextId;
        entry->handler = std::move(handler);
        record->entries.push_back(entry);
        return entry->id;
    }

    /// Removes the handler of `id` (nothing for an unknown id) and waits as the opening comment says.
    void Unsubscribe(std::uint64_t id) { record->Disconnect(id); }

    /// Removes every handler, waiting for each as Unsubscribe does.
    void Clear() {
        record->RemoveWhere([](const Entry&) { return true; });
    }

    bool Empty() const {
        std::lock_guard lock(record->mutex);
        return record->entries.empty();
    }

    void Raise(Args... args) const {
        // Held for the raise: a handler may destroy the event that is calling it.
        std::shared_ptr<Record> keep = record;
        std::vector<std::shared_ptr<Entry>> snapshot;
        {
            std::lock_guard lock(keep->mutex);
            snapshot = keep->entries;
        }
        for (const auto& entry : snapshot) {
            {
                std::lock_guard lock(keep->mutex);
                if (entry->removed) continue;
                entry->runningOn.push_back(std::this_thread::get_id());
            }
            Running running{*keep, *entry};
            entry->handler(args...);
        }
    }

private:
    struct Entry {
        std::uint64_t id = 0;
        Handler handler;
        // Under the record's lock: set once it is removed; the threads inside it now (one per call).
        bool removed = false;
        std::vector<std::thread::id> runningOn;
    };

    struct Record : engine::detail::EventLink {
        mutable std::mutex mutex;
        std::condition_variable returned;
        std::uint64_t nextId = 0;
        std::vector<std::shared_ptr<Entry>> entries;

        void Disconnect(std::uint64_t id) override {
            RemoveWhere([id](const Entry& entry) { return entry.id == id; });
        }
        bool IsConnected(std::uint64_t id) const override {
            std::lock_guard lock(mutex);
            return std::any_of(entries.begin(), entries.end(), [id](const auto& e) { return e->id == id; });
        }

        template <class Predicate>
        void RemoveWhere(Predicate matches) {
            std::unique_lock lock(mutex);
            std::vector<std::shared_ptr<Entry>> removed;
            std::erase_if(entries, [&](const std::shared_ptr<Entry>& entry) {
                if (!matches(*entry)) return false;
                entry->removed = true;
                removed.push_back(entry);
                return true;
            });
            const auto self = std::this_thread::get_id();
            returned.wait(lock, [&] {
                return std::all_of(removed.begin(), removed.end(), [&](const auto& entry) {
                    return std::all_of(entry->runningOn.begin(), entry->runningOn.end(),
                                       [&](std::thread::id thread) { return thread == self; });
                });
            });
        }
    };

    // Marks the end of one call of a handler, also when it throws.
    struct Running {
        Record& record;
        Entry& entry;
        Running(Record& record, Entry& entry) : record(record), entry(entry) {}
        Running(const Running&) = delete;
        Running& operator=(const Running&) = delete;
        ~Running() {
            {
                std::lock_guard lock(record.mutex);
                auto at =
                    std::find(entry.runningOn.begin(), entry.runningOn.end(), std::this_thread::get_id());
                if (at != entry.runningOn.end()) entry.runningOn.erase(at);
            }
            record.returned.notify_all();
        }
    };

    std::shared_ptr<Record> record = std::make_shared<Record>();
};
