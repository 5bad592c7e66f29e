/*
 * Formats time spans from their separate day, hour, minute and second components. The first three
 * functions return a fixed zero text for spans not above zero, while the last two format the
 * components directly.
 */
#include "foundation/extensions/TimeSpanExtension.h"

#include "engine/base/Format.h"

using engine::TimeSpan;

std::string TimeSpanExtension::ToHHMMSS(TimeSpan span) {
    if (!(span.TotalSeconds() > 0)) return "00:00:00";
    return engine::Format("{0:D2}:{1:D2}:{2:D2}", span.Hours(), span.Minutes(), span.Seconds());
}

std::string TimeSpanExtension::ToHHMM(TimeSpan span) {
    if (!(span.TotalSeconds() > 0)) return "00:00";
    return engine::Format("{0:D2}:{1:D2}", span.Hours(), span.Minutes());
}

std::string TimeSpanExtension::ToMMSS(TimeSpan span) {
    if (!(span.TotalSeconds() > 0)) return "00:00";
    // The hours are dropped: 1 h 5 min 7 s gives "05:07".
    return engine::Format("{0:D2}:{1:D2}", span.Minutes(), span.Seconds());
}

std::string TimeSpanExtension::ToTimerString(TimeSpan span) {
    return engine::Format("{0:D2}:{1:D2}", span.Hours() * 60 + span.Minutes(), span.Seconds());
}

std::string TimeSpanExtension::ToShortTimeString(TimeSpan span) {
    // For 1 day 2 h 3 min 4 s, the hours are 1 × 24 + 2 = 26.
    return engine::Format("{0}:{1:D2}:{2:D2}", span.Days() * 24 + span.Hours(), span.Minutes(),
                          span.Seconds());
}
