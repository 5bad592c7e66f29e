#pragma once
// Facts about the device the program runs on: an identifier, the processor's speed and core count, the
// memory and the operating system. Read once from a source (the machine by default; tests set their own)
// and kept until the source changes.
//
// The device identifier is never the machine's own id: on Linux it is an HMAC-SHA256 of /etc/machine-id
// keyed with the application key (Application::Identifier() unless set), in hex, so two applications on one
// machine see unrelated identifiers and none can be traced back to the machine id. Without a machine id it is
// the empty string. Values the system does not report are 0.

#include <functional>
#include <string>
#include <string_view>

namespace engine {

struct DeviceFacts {
    std::string deviceUniqueIdentifier;
    int processorFrequencyMHz = 0;
    int processorCount = 0;
    int systemMemorySizeMB = 0;
    std::string operatingSystem;
};

class SystemInfo {
public:
    using Source = std::function<DeviceFacts()>;

    static const DeviceFacts& Facts();
    static std::string DeviceUniqueIdentifier() { return Facts().deviceUniqueIdentifier; }
    static int ProcessorFrequency() { return Facts().processorFrequencyMHz; }
    static int ProcessorCount() { return Facts().processorCount; }
    static int SystemMemorySize() { return Facts().systemMemorySizeMB; }
    static std::string OperatingSystem() { return Facts().operatingSystem; }

    // Replaces the source (an empty one goes back to the machine) and forgets the kept facts.
    static void SetSource(Source source);
    // The key the device identifier is derived with; "" goes back to Application::Identifier().
    static void SetApplicationKey(std::string key);

    // The machine's facts, read now (Linux: sysconf, sysinfo, cpufreq then /proc/cpuinfo, uname).
    static DeviceFacts ReadMachine();
    // Hex HMAC-SHA256 of `machineId` (surrounding white space dropped) keyed with `applicationKey`; "" for an
    // empty id.
    static std::string DeriveDeviceId(std::string_view machineId, std::string_view applicationKey);
    // The frequency in MHz from cpufreq's "cpuinfo_max_freq" text (kHz) or, when that is empty, the highest
    // "cpu MHz" line of /proc/cpuinfo text; 0 when neither has one.
    static int ParseProcessorMHz(std::string_view cpufreqKHz, std::string_view procCpuinfo);
};

}  // namespace engine
