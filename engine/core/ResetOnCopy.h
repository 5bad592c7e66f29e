#pragma once
// ResetOnCopy<T>: a member that a copy starts afresh (value-initialised), while the rest of the object is
// copied. Components mark their run state with it, so the default copy constructor that Instantiate uses
// copies every wiring field, including ones added later, and never carries the original's progress:
//
//   struct RunState { float progress = 0; bool paused = false; };
//   ResetOnCopy<RunState> run;        // run->progress; a copy has run->progress == 0
//
// Assigning one object to another keeps the target's own run state. Moving keeps the value.

#include <utility>

namespace engine {

template <class T>
class ResetOnCopy {
public:
    ResetOnCopy() = default;
    ResetOnCopy(T value) : value(std::move(value)) {}
    ResetOnCopy(const ResetOnCopy&) : value() {}
    ResetOnCopy& operator=(const ResetOnCopy&) { return *this; }
    ResetOnCopy(ResetOnCopy&&) = default;
    ResetOnCopy& operator=(ResetOnCopy&&) = default;

    T& operator*() { return value; }
    const T& operator*() const { return value; }
    T* operator->() { return &value; }
    const T* operator->() const { return &value; }

private:
    T value{};
};

}  // namespace engine
