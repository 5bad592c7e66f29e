#pragma once
// The kinds of haptic effect (the gaps in the numbering are the platforms' own).

#include <cstdint>
#include <string_view>

enum class VibrationType : std::int32_t {
    None = 0,
    Standard = 1,
    Alert = 2,
    Peek = 10,
    Pop = 11,
    Cancel = 12,
    TryAgain = 13,
    Failed = 14,
    NotificationSuccess = 100,
    NotificationWarning = 101,
    NotificationError = 102,
    ImpactLight = 103,
    ImpactMedium = 104,
    ImpactHeavy = 105,
    Selection = 106,
};

// "Standard", "ImpactHeavy"…; "" for a value that is no kind.
std::string_view VibrationTypeName(VibrationType type);
