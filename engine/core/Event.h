#pragma once
// Event<Args...>: an ordered list of handlers (Delegate<void(Args...)>), raised in the order they were added.
//
// Only the owner raises: it holds the Event privately and hands out an EventSource, which can add and remove
// handlers but not raise. Add returns a Connection; a behaviour keeps it for its lifetime with Listen.
//
//   class Hud { public: EventSource<int> Scored() { return scored; } private: Event<int> scored; };
//   Listen(hud->Scored(), &Panel::OnScore);                  in a behaviour: dropped when it is destroyed
//   ScopedConnection link = source.Add([](int) { ... });     disconnects when `link` dies
//   scored.Raise(3);                                         the owner; free when nobody listens
//
// Raising works on a snapshot: the handlers called are those present when the raise began. A handler may add
// or remove handlers (itself, earlier or later ones) while the event is being raised; the change takes effect
// from the next raise, so a handler removed mid-raise still runs in this one if it had not run yet. A handler
// may even destroy the event's owner: the raise no longer touches the event once it has begun.
// An exception from a handler propagates to the raiser and the remaining handlers do not run.
//
// Remove (by delegate identity) takes out the last matching entry; empty delegates are neither added nor
// removed. A copied event starts with no handlers (they were added for the original); a moved event keeps
// them, and their connections follow it. Not thread-safe: events belong to the main thread.

#include "engine/core/Connection.h"
#include "engine/core/Delegate.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class EventSource;

template <class... Args>
class Event {
public:
    using Handler = Delegate<void(Args...)>;

    Event() = default;
    Event(const Event&) {}
    Event& operator=(const Event&) { return *this; }  // keeps its own handlers
    Event(Event&&) noexcept = default;
    Event& operator=(Event&&) noexcept = default;
    ~Event() = default;

    /// Appends the handler; the connection removes it again. An empty handler is not added.
    Connection Add(Handler handler) {
        if (!handler) return {};
        if (!core) core = std::make_shared<Core>();
        const std::uint64_t id = ++core->lastId;
        core->Writable().push_back(Entry{std::move(handler), id});
        return Connection(core, id);
    }

    /// Appends a member function of an object (throws ArgumentNullException for a null object).
    template <class T, class C, class M>
    Connection Add(T* object, M C::*method) {
        return Add(Handler::Bind(object, method));
    }

    /// Removes the last entry equal to the handler. Returns whether one was removed.
    bool Remove(const Handler& handler) {
        if (!handler) return false;
        return RemoveLast([&handler](const Entry& e) { return e.handler == handler; });
    }

    /// Removes the last entry bound to that object and member. Returns whether one was removed.
    template <class T, class C, class M>
    bool Remove(T* object, M C::*method) {
        if (object == nullptr || method == nullptr) return false;
        return RemoveLast([object, method](const Entry& e) { return e.handler.IsBoundTo(object, method); });
    }

    /// Calls every handler present now, in order.
    void Raise(Args... args) const {
        if (!core || !core->handlers) return;
        const std::shared_ptr<const List> snapshot = core->handlers;
        for (const Entry& entry : *snapshot) entry.handler(args...);
    }

    void operator()(Args... args) const { Raise(args...); }

    bool HasListeners() const { return core && core->handlers; }
    std::size_t Count() const { return HasListeners() ? core->handlers->size() : 0; }
    bool Contains(const Handler& handler) const {
        if (!HasListeners()) return false;
        for (const Entry& e : *core->handlers) {
            if (e.handler == handler) return true;
        }
        return false;
    }
    /// Removes every handler; their connections read as disconnected.
    void Clear() {
        if (core) core->handlers.reset();
    }

    /// The add-only view handed to listeners.
    EventSource<Args...> Source() { return EventSource<Args...>(*this); }

private:
    struct Entry {
        Handler handler;
        std::uint64_t id;
    };
    using List = std::vector<Entry>;

    // Shared with the connections (weakly), so they can find their entry while the event lives.
    struct Core final : detail::EventLink {
        std::shared_ptr<List> handlers;  // null when there are no handlers
        std::uint64_t lastId = 0;

        void Disconnect(std::uint64_t id) override {
            RemoveLastWhere([id](const Entry& e) { return e.id == id; });
        }
        bool IsConnected(std::uint64_t id) const override {
            if (!handlers) return false;
            for (const Entry& e : *handlers) {
                if (e.id == id) return true;
            }
            return false;
        }

        template <class Match>
        bool RemoveLastWhere(Match&& match) {
            if (!handlers) return false;
            for (std::size_t i = handlers->size(); i-- > 0;) {
                if (match((*handlers)[i])) {
                    List& list = Writable();
                    list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
                    if (list.empty()) handlers.reset();
                    return true;
                }
            }
            return false;
        }

        // Copy on write: a raise in progress shares the list, so it is copied before a change.
        List& Writable() {
            if (!handlers) {
                handlers = std::make_shared<List>();
            } else if (handlers.use_count() > 1) {
                handlers = std::make_shared<List>(*handlers);
            }
            return *handlers;
        }
    };

    template <class Match>
    bool RemoveLast(Match&& match) {
        return core && core->RemoveLastWhere(std::forward<Match>(match));
    }

    std::shared_ptr<Core> core;  // made by the first Add
};

// What an event's owner hands out: adding and removing handlers, no raising. A small view; the event must
// outlive it (take it, add, let it go; the connection is what stays).
template <class... Args>
class EventSource {
public:
    using Handler = typename Event<Args...>::Handler;

    EventSource(Event<Args...>& event) : event(&event) {}

    Connection Add(Handler handler) const { return event->Add(std::move(handler)); }
    template <class T, class C, class M>
    Connection Add(T* object, M C::*method) const {
        return event->Add(object, method);
    }
    bool Remove(const Handler& handler) const { return event->Remove(handler); }
    template <class T, class C, class M>
    bool Remove(T* object, M C::*method) const {
        return event->Remove(object, method);
    }

    bool HasListeners() const { return event->HasListeners(); }
    std::size_t Count() const { return event->Count(); }
    bool Contains(const Handler& handler) const { return event->Contains(handler); }

private:
    Event<Args...>* event;
};

}  // namespace engine
