#pragma once
// Clock-style texts of time spans, two digits per field at least.

#include <string>

#include "engine/base/TimeSpan.h"

class TimeSpanExtension {
public:
    /// "hh:mm:ss" from the hours component (days dropped); "00:00:00" for a span not above zero.
    static std::string ToHHMMSS(engine::TimeSpan span);
    /// "hh:mm"; "00:00" for a span not above zero.
    static std::string ToHHMM(engine::TimeSpan span);
    /// "mm:ss" from the minutes component; "00:00" for a span not above zero.
    static std::string ToMMSS(engine::TimeSpan span);
    /// Minutes counted from the hours component (days dropped), then seconds: 1 h 5 min 7 s is "65:07".
    static std::string ToTimerString(engine::TimeSpan span);
    /// All hours (days × 24 + hours), then minutes and seconds: "26:03:04".
    static std::string ToShortTimeString(engine::TimeSpan span);
};
