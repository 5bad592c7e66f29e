#pragma once
// The event type of the UI controls: an Event whose listeners stay with the object they were added to. A
// copied control (Instantiate of a template) starts with no listeners, since listeners are bound to the
// template's objects and added at run time by whoever wires the copy.

#include "engine/core/Event.h"

namespace engine {

template <class... Args>
class UiEvent : public Event<Args...> {
public:
    UiEvent() = default;
    UiEvent(const UiEvent&) : Event<Args...>() {}
    UiEvent& operator=(const UiEvent&) { return *this; }
    UiEvent(UiEvent&&) = default;
    UiEvent& operator=(UiEvent&&) = default;

    // Unity-style names, so wiring code reads naturally.
    typename Event<Args...>::Handler AddListener(typename Event<Args...>::Handler handler) {
        return this->Add(std::move(handler));
    }
    bool RemoveListener(const typename Event<Args...>::Handler& handler) { return this->Remove(handler); }
    void RemoveAllListeners() { this->Clear(); }
    void Invoke(Args... args) const { this->Raise(args...); }
};

}  // namespace engine
