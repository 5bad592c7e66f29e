#pragma once
// Event<Args...>: an ordered list of handlers (Delegate<void(Args...)>), raised in the order they were added.
//
//   event += Delegate<void(int)>::Bind(this, &Hud::OnScore);   or   event.Add(this, &Hud::OnScore);
//   auto handler = event.Add([](int) { ... });                  keep it to remove the lambda later
//   event.Raise(3);                                             does nothing when nobody listens
//
// Raising works on a snapshot: the handlers called are those present when the raise began. A handler may add
// or remove handlers (itself, earlier or later ones) while the event is being raised; the change takes effect
// from the next raise, so a handler removed mid-raise still runs in this one if it had not run yet. A handler
// may even destroy the event's owner: the raise no longer touches the event once it has begun.
// An exception from a handler propagates to the raiser and the remaining handlers do not run.
//
// Remove takes out the last matching entry (a handler added twice is called twice until removed twice).
// Empty delegates are neither added nor removed. Not thread-safe: events belong to the main thread.
// Copying an event copies its list of handlers.

#include "engine/core/Delegate.h"

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class Event {
public:
    using Handler = Delegate<void(Args...)>;

    // Appends the handler and returns it (a lambda's identity, for a later Remove).
    Handler Add(Handler handler) {
        if (!handler) return handler;
        Writable().push_back(handler);
        return handler;
    }

    template <class T, class C, class M>
    Handler Add(T* object, M C::*method) {
        return Add(Handler::Bind(object, method));
    }

    // Removes the last entry equal to the handler. Returns whether one was removed.
    bool Remove(const Handler& handler) {
        if (!handler) return false;
        return RemoveLast([&handler](const Handler& h) { return h == handler; });
    }

    template <class T, class C, class M>
    bool Remove(T* object, M C::*method) {
        if (object == nullptr || method == nullptr) return false;
        return RemoveLast([object, method](const Handler& h) { return h.IsBoundTo(object, method); });
    }

    Event& operator+=(Handler handler) {
        Add(std::move(handler));
        return *this;
    }

    Event& operator-=(const Handler& handler) {
        Remove(handler);
        return *this;
    }

    void Raise(Args... args) const {
        if (!handlers) return;
        const std::shared_ptr<const List> snapshot = handlers;
        for (const Handler& handler : *snapshot) handler(args...);
    }

    void operator()(Args... args) const { Raise(args...); }

    bool HasListeners() const { return handlers != nullptr; }
    std::size_t Count() const { return handlers ? handlers->size() : 0; }
    bool Contains(const Handler& handler) const {
        if (!handlers) return false;
        for (const Handler& h : *handlers) {
            if (h == handler) return true;
        }
        return false;
    }
    void Clear() { handlers.reset(); }

private:
    using List = std::vector<Handler>;

    template <class Match>
    bool RemoveLast(Match&& match) {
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

    // Copy on write: a raise in progress (or a copied event) shares the list, so it is copied before a
    // change.
    List& Writable() {
        if (!handlers) {
            handlers = std::make_shared<List>();
        } else if (handlers.use_count() > 1) {
            handlers = std::make_shared<List>(*handlers);
        }
        return *handlers;
    }

    std::shared_ptr<List> handlers;  // null when there are no handlers
};

}  // namespace engine
