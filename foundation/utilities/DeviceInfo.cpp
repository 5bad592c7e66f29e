/*
 * Answers device questions by forwarding to the engine's system information, with one Android
 * lookup through Java, and derives a coarse performance class from three hardware figures.
 */
#include "foundation/utilities/DeviceInfo.h"

#include "engine/core/Application.h"
#include "engine/device/SystemInfo.h"
#include "engine/platform/android/AndroidJavaClass.h"

std::string DeviceInfo::UUID() {
    return engine::SystemInfo::DeviceUniqueIdentifier();
}

std::string DeviceInfo::OperationSystemVersion() {
    if (engine::Application::Platform() == engine::RuntimePlatform::Android) {
        return engine::android::AndroidJavaClass("android.os.Build$VERSION")
            .GetStatic<std::string>("RELEASE");
    }
    return engine::SystemInfo::OperatingSystem();
}

DeviceInfo::PerformanceClass DeviceInfo::CurrentClass() {
    const engine::DeviceFacts& facts = engine::SystemInfo::Facts();
    // One figure under its limit is enough, and equality passes: 1400 MHz, 1000 MB and 4 cores
    // give High, 1399 MHz gives TooLow.
    if (facts.processorFrequencyMHz < LIMIT_PROCESSOR_MHZ || facts.systemMemorySizeMB < LIMIT_RAM_MB ||
        facts.processorCount < LIMIT_PROCESSOR_CORES) {
        return PerformanceClass::TooLow;
    }
    return PerformanceClass::High;
}
