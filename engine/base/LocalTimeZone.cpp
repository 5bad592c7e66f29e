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

// Offsets under which the local time exists, with the DST flag of the matching instant.
std::vector<ZoneAt> ValidZones(std::int64_t localTicks, std::vector<ZoneAt>& nearby) {
    nearby.clear();
    for (std::int64_t shift : {-TimeSpan::TicksPerDay, std::int64_t{0}, TimeSpan::TicksPerDay}) {
        ZoneAt z = ZoneAtUtcTicks(localTicks + shift);
        bool seen = false;
        for (const ZoneAt& n : nearby) seen = seen || n.offsetSeconds == z.offsetSeconds;
        if (!seen) nearby.push_back(z);
    }
    std::vector<ZoneAt> valid;
    for (const ZoneAt& candidate : nearby) {
        ZoneAt actual = ZoneAtUtcTicks(localTicks - candidate.offsetSeconds * TimeSpan::TicksPerSecond);
        if (actual.offsetSeconds == candidate.offsetSeconds) valid.push_back(actual);
    }
    return valid;
}

// The standard one of two zones: the one not flagged as daylight saving, else the smaller
// offset.
std::size_t StandardIndex(const std::vector<ZoneAt>& zones) {
    if (zones.size() < 2) return 0;
    if (zones[0].dst != zones[1].dst) return zones[0].dst ? 1 : 0;
    return zones[0].offsetSeconds <= zones[1].offsetSeconds ? 0 : 1;
}

}  // namespace

TimeSpan UtcOffsetFromUtc(std::int64_t utcTicks, bool* isAmbiguousDst) {
    ZoneAt zone = ZoneAtUtcTicks(utcTicks);
    if (isAmbiguousDst != nullptr) {
        std::vector<ZoneAt> nearby;
        std::vector<ZoneAt> valid =
            ValidZones(utcTicks + zone.offsetSeconds * TimeSpan::TicksPerSecond, nearby);
        *isAmbiguousDst = valid.size() > 1 && valid[StandardIndex(valid)].offsetSeconds != zone.offsetSeconds;
    }
    return TimeSpan(zone.offsetSeconds * TimeSpan::TicksPerSecond);
}

TimeSpan UtcOffsetFromLocal(std::int64_t localTicks, bool preferDst) {
    std::vector<ZoneAt> nearby;
    std::vector<ZoneAt> valid = ValidZones(localTicks, nearby);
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
