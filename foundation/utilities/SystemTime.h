#pragma once
// Wall-clock time in seconds, and the time since the program started.
//
// `time` is the local wall clock as seconds since the start of the calendar (date-time ticks × 1e-7), so it
// jumps when the clock is set or daylight saving changes. `timeSinceLaunch` is measured on a monotonic clock
// from the first use of this class instead: it never jumps or runs backwards.

class SystemTime {
public:
    static double time();
    static double timeSinceLaunch();

private:
    struct Launch;
    static const Launch& AtLaunch();
};
