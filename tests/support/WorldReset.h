#pragma once
// Puts the process-wide state that levels and scenes leave behind back to its start, once when made and again
// when dropped, so that one test (or benchmark run) cannot pass its world on to the next: no tuning instance,
// no level marked completed, no patient chosen, an empty resource cache, the default screen size.
//
// Make it before anything it resets is set up (a fixture's first member, or before SetUp sets the tuning),
// so that it is dropped after everything that still uses that state.

namespace molaris_testing {

class WorldReset {
public:
    WorldReset();
    ~WorldReset();
    WorldReset(const WorldReset&) = delete;
    WorldReset& operator=(const WorldReset&) = delete;

    // What the guard does at both ends; for a fixture that must reset in the middle of a test.
    static void ResetNow();
};

}  // namespace molaris_testing
