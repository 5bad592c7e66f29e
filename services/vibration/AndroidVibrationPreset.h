#pragma once
// One Android vibration preset: the kind it is for, how long and how strong it plays, and whether it is
// switched off.

#include <cstdint>

#include "services/vibration/VibrationType.h"

struct AndroidVibrationPreset {
    VibrationType type = VibrationType::None;
    std::int64_t milliseconds = 0;
    std::int32_t amplitude = 0;
    bool lowAmplitude = false;
    bool disabled = false;

    AndroidVibrationPreset() = default;
    AndroidVibrationPreset(VibrationType t, std::int64_t ms, std::int32_t amp, bool low, bool off)
        : type(t), milliseconds(ms), amplitude(amp), lowAmplitude(low), disabled(off) {}

    template <class V>
    void VisitFields(V& v) {
        v("type", type);
        v("milliseconds", milliseconds);
        v("amplitude", amplitude);
        v("lowAmplitude", lowAmplitude);
        v("disabled", disabled);
    }

    bool operator==(const AndroidVibrationPreset&) const = default;
};
