#pragma once
// An event whose handlers may be added, removed and raised from any thread (the engine's events belong to
// the main thread). Raise calls a snapshot of the handlers taken under the lock, outside it, so a handler
// may subscribe, unsubscribe or raise again. Add returns an engine Connection.

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "engine/core/Connection.h"

template <class... Args>
class VxThreadSafeEvent {
public:
    using Handler = std::function<void(Args...)>;

    engine::Connection Add(Handler handler) {
        std::lock_guard lock(record->mutex);
        auto id = ++record->nextId;
        record->handlers.emplace_back(id, std::make_shared<Handler>(std::move(handler)));
        return engine::Connection(record, id);
    }

    void Raise(Args... args) const {
        std::vector<std::shared_ptr<Handler>> snapshot;
        {
            std::lock_guard lock(record->mutex);
            for (const auto& [id, handler] : record->handlers) snapshot.push_back(handler);
        }
        for (const auto& handler : snapshot) (*handler)(args...);
    }

    void Clear() {
        std::lock_guard lock(record->mutex);
        record->handlers.clear();
    }

private:
    struct Record : engine::detail::EventLink {
        mutable std::mutex mutex;
        std::uint64_t nextId = 0;
        std::vector<std::pair<std::uint64_t, std::shared_ptr<Handler>>> handlers;

        void Disconnect(std::uint64_t id) override {
            std::lock_guard lock(mutex);
            std::erase_if(handlers, [id](const auto& h) { return h.first == id; });
        }
        bool IsConnected(std::uint64_t id) const override {
            std::lock_guard lock(mutex);
            for (const auto& h : handlers)
                if (h.first == id) return true;
            return false;
        }
    };

    std::shared_ptr<Record> record = std::make_shared<Record>();
};
