#pragma once
// ResetOnCopy<T>: a part of an object that a copy starts afresh (value-initialised), while the rest of the
// object is copied. Components mark their run state with it, so the default copy constructor that
// Instantiate uses copies every wiring field, including ones added later, and never carries the original's
// progress:
//
//   struct RunState { float progress = 0; bool paused = false; };
//   ResetOnCopy<RunState> run;        // run->progress; a copy has run->progress == 0
//
// It is a T itself, so it also serves as a private base when the run state's fields are named directly by
// other code (a world's slot index read by the world), which then stays as it is:
//
//   struct BodyRun { int slot = -1; };
//   class Body : public Component, private ResetOnCopy<BodyRun> { ... slot ... };
//
// A class derived from one that has it as a private base names the template engine::ResetOnCopy (the
// base's own name is private there). Assigning one object to another keeps the target's own run state.
// Moving keeps the value.

#include <type_traits>
#include <utility>

namespace engine {

template <class T>
class ResetOnCopy : public T {
    static_assert(std::is_class_v<T> && !std::is_final_v<T>, "ResetOnCopy holds a record or a class type");

public:
    ResetOnCopy() : T() {}
    ResetOnCopy(T value) : T(std::move(value)) {}
    ResetOnCopy(const ResetOnCopy&) : T() {}
    ResetOnCopy& operator=(const ResetOnCopy&) { return *this; }
    ResetOnCopy(ResetOnCopy&&) = default;
    ResetOnCopy& operator=(ResetOnCopy&&) = default;

    T& operator*() { return *this; }
    const T& operator*() const { return *this; }
    T* operator->() { return this; }
    const T* operator->() const { return this; }
};

}  // namespace engine
