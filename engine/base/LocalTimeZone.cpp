#include "engine/base/LocalTimeZone.h"

#include <ctime>
#include <vector>

namespace engine::LocalTimeZone {

namespace {

constexpr std::int64_t kUnixEpochTicks = 621355968000000000LL;

struct ZoneAt {
    std::int64_t offsetSeconds;
    bool dst;
};

std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    std::int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}

ZoneAt ZoneAtUtcSeconds(std::int64_t unixSeconds) {
    std::time_t t = static_cast<std::time_t>(unixSeconds);
    std::tm local{};
    if (localtime_r(&t, &local) == nullptr) return {0, false};
    return {static_cast<std::int64_t>(local.tm_gmtoff), local.tm_isdst > 0};
}

ZoneAt ZoneAtUtcTicks(std::int64_t utcTicks) {
    return ZoneAtUtcSeconds(FloorDiv(utcTicks - kUnixEpochTicks, TimeSpan::TicksPerSecond));
}

// At most three zones (a day either side and the instant itself), held in place: the clock is read every
// frame of play and should not allocate.
struct Zones {
    ZoneAt items[3]{};
    std::size_t count = 0;
    void clear() { count = 0; }
    void push_back(const ZoneAt& zone) { items[count++] = zone; }
    std::size_t size() const { return count; }
    const ZoneAt& operator[](std::size_t i) const { return items[i]; }
    const ZoneAt* begin() const { return items; }
    const ZoneAt* end() const { return items + count; }
};

// Offsets under which the local time exists, with the DST flag of the matching instant.
Zones ValidZones(std::int64_t localTicks, Zones& nearby) {
    nearby.clear();
    for (std::int64_t shift : {-TimeSpan::TicksPerDay, std::int64_t{0}, TimeSpan::TicksPerDay}) {
        ZoneAt z = ZoneAtUtcTicks(localTicks + shift);
        bool seen = false;
        for (const ZoneAt& n : nearby) seen = seen || n.offsetSeconds == z.offsetSeconds;
        if (!seen) nearby.push_back(z);
    }
    Zones valid;
    for (const ZoneAt& candidate : nearby) {
        ZoneAt actual = ZoneAtUtcTicks(localTicks - candidate.offsetSeconds * TimeSpan::TicksPerSecond);
        if (actual.offsetSeconds == candidate.offsetSeconds) valid.push_back(actual);
    }
    return valid;
}

// The standard one of two zones: the one not flagged as daylight saving, else the smaller
// offset.
std::size_t StandardIndex(const Zones& zones) {
    if (zones.size() < 2) return 0;
    if (zones[0].dst != zones[1].dst) return zones[0].dst ? 1 : 0;
    return zones[0].offsetSeconds <= zones[1].offsetSeconds ? 0 : 1;
}

}  // namespace

TimeSpan UtcOffsetFromUtc(std::int64_t utcTicks, bool* isAmbiguousDst) {
    ZoneAt zone = ZoneAtUtcTicks(utcTicks);
    if (isAmbiguousDst != nullptr) {
        Zones nearby;
        Zones valid = ValidZones(utcTicks + zone.offsetSeconds * TimeSpan::TicksPerSecond, nearby);
        *isAmbiguousDst = valid.size() > 1 && valid[StandardIndex(valid)].offsetSeconds != zone.offsetSeconds;
    }
    return TimeSpan(zone.offsetSeconds * TimeSpan::TicksPerSecond);
}

TimeSpan UtcOffsetFromLocal(std::int64_t localTicks, bool preferDst) {
    Zones nearby;
    Zones valid = ValidZones(localTicks, nearby);
    std::int64_t seconds;
    if (valid.size() == 1) {
        seconds = valid[0].offsetSeconds;
    } else if (valid.size() > 1) {
        std::size_t standard = StandardIndex(valid);
        seconds = valid[preferDst ? 1 - standard : standard].offsetSeconds;
    } else {
        seconds = nearby[StandardIndex(nearby)].offsetSeconds;
    }
    return TimeSpan(seconds * TimeSpan::TicksPerSecond);
}

}  // namespace engine::LocalTimeZone
