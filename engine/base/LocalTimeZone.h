// The machine's local time zone, as the C library reports it (TZ / the system zone).
// Offsets are local minus UTC.
#pragma once

#include "engine/base/TimeSpan.h"

#include <cstdint>

namespace engine::LocalTimeZone {

// Offset in force at a UTC instant (ticks since 0001-01-01). `isAmbiguousDst` is set when
// the resulting local time occurs twice (the clock was turned back) and this instant is the
// daylight-saving one of the two.
TimeSpan UtcOffsetFromUtc(std::int64_t utcTicks, bool* isAmbiguousDst = nullptr);

// Offset for a local wall-clock time. A time that occurs twice takes the standard offset,
// or the daylight-saving one when `preferDst`; a time skipped by the clock takes the
// standard offset.
TimeSpan UtcOffsetFromLocal(std::int64_t localTicks, bool preferDst = false);

}  // namespace engine::LocalTimeZone
