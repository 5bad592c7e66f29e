#pragma once
// Device facts for tuning: an identifier, the operating system version and a coarse performance class.
// The facts come from the engine's device-facts source (engine/device/SystemInfo.h), which tests replace.
//
// The class is TooLow when the processor runs below 1400 MHz, the memory is below 1000 MB or there are fewer
// than 4 cores, and High otherwise; the values between are never produced.

#include <cstdint>
#include <string>

class DeviceInfo {
public:
    static constexpr std::int32_t LIMIT_PROCESSOR_MHZ = 1400;
    static constexpr std::int32_t LIMIT_RAM_MB = 1000;
    static constexpr std::int32_t LIMIT_PROCESSOR_CORES = 4;

    enum class PerformanceClass : std::int32_t {
        TooLow = 0,
        iPhone4 = 1,
        iPhone4S = 2,
        iPad3 = 3,
        iPad4 = 4,
        iPhone5 = 5,
        High = 6,
    };

    static std::string UUID();
    // On the desktop the system's name and release; on Android the static field "RELEASE" of the Android
    // class "android.os.Build$VERSION" (through the interop layer; its errors propagate).
    static std::string OperationSystemVersion();
    static PerformanceClass CurrentClass();
};
