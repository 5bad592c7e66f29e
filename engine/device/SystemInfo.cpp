/*
 * Gathers facts about a Linux machine from system calls and files, and keeps one result for the
 * whole process. Facts() fills that result on demand, from the installed source or else from
 * ReadMachine(), which passes the raw file texts to DeriveDeviceId() and ParseProcessorMHz();
 * those two work on their arguments alone. The source, the key and the kept facts sit in one state
 * behind one mutex. Either setter drops the kept facts, so the next query reads again.
 */
#include "engine/device/SystemInfo.h"

#include <sys/sysinfo.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <fstream>
#include <mutex>
#include <optional>
#include <sstream>

#include <openssl/evp.h>
#include <openssl/hmac.h>

#include "engine/core/Application.h"

namespace engine {

namespace {

struct State {
    std::mutex mutex;
    SystemInfo::Source source;
    std::string applicationKey;
    std::optional<DeviceFacts> facts;
};

// The function-local static is constructed on first use, so a call made during static
// initialisation already finds a complete state.
State& S() {
    static State state;
    return state;
}

std::string ReadText(const char* path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    std::ostringstream buffer;
    buffer << in.rdbuf();
    return std::move(buffer).str();
}

std::string_view Trim(std::string_view text) {
    const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!text.empty() && space(text.front())) text.remove_prefix(1);
    while (!text.empty() && space(text.back())) text.remove_suffix(1);
    return text;
}

std::string CurrentKey() {
    std::string key;
    {
        // The lock covers only the copy; Application::Identifier() is called after it is released.
        std::lock_guard lock(S().mutex);
        key = S().applicationKey;
    }
    return key.empty() ? Application::Identifier() : key;
}

}  // namespace

const DeviceFacts& SystemInfo::Facts() {
    std::unique_lock lock(S().mutex);
    if (!S().facts) {
        // The source is copied and the lock released before it runs, because ReadMachine() calls
        // CurrentKey(), which locks the same non-recursive mutex and would deadlock.
        Source source = S().source;
        lock.unlock();
        DeviceFacts facts = source ? source() : ReadMachine();
        lock.lock();
        // Another thread may have filled the facts while the lock was open; the first result stays
        // and this one is dropped.
        if (!S().facts) S().facts = std::move(facts);
    }
    return *S().facts;
}

void SystemInfo::SetSource(Source source) {
    std::lock_guard lock(S().mutex);
    S().source = std::move(source);
    S().facts.reset();
}

void SystemInfo::SetApplicationKey(std::string key) {
    std::lock_guard lock(S().mutex);
    S().applicationKey = std::move(key);
    S().facts.reset();
}

DeviceFacts SystemInfo::ReadMachine() {
    DeviceFacts facts;
    facts.deviceUniqueIdentifier = DeriveDeviceId(ReadText("/etc/machine-id"), CurrentKey());
    // sysconf reports failure as -1, which becomes 0, the value for unknown.
    const long cores = sysconf(_SC_NPROCESSORS_ONLN);
    facts.processorCount = cores > 0 ? static_cast<int>(cores) : 0;
    struct sysinfo memory {};
    if (sysinfo(&memory) == 0) {
        // totalram counts blocks of mem_unit bytes. 17179869184 blocks of 1 byte give 16384 MB,
        // and the cap keeps the result within an int.
        const unsigned long long bytes = static_cast<unsigned long long>(memory.totalram) *
                                         static_cast<unsigned long long>(memory.mem_unit);
        facts.systemMemorySizeMB =
            static_cast<int>(std::min<unsigned long long>(bytes / (1024 * 1024), 0x7fffffff));
    }
    facts.processorFrequencyMHz = ParseProcessorMHz(
        ReadText("/sys/devices/system/cpu/cpu0/cpufreq/cpuinfo_max_freq"), ReadText("/proc/cpuinfo"));
    struct utsname name {};
    if (uname(&name) == 0) facts.operatingSystem = std::string(name.sysname) + " " + name.release;
    return facts;
}

std::string SystemInfo::DeriveDeviceId(std::string_view machineId, std::string_view applicationKey) {
    machineId = Trim(machineId);
    // An unreadable file arrives here as empty text. Hashing it would give every such machine the
    // same identifier.
    if (machineId.empty()) return {};
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    HMAC(EVP_sha256(), applicationKey.data(), static_cast<int>(applicationKey.size()),
         reinterpret_cast<const unsigned char*>(machineId.data()), machineId.size(), digest, &size);
    std::string hex;
    hex.reserve(size * 2);
    constexpr char kDigits[] = "0123456789abcdef";
    for (unsigned int i = 0; i < size; ++i) {
        // The high half of the byte comes first, so 0x3A becomes "3a" and the 32-byte digest
        // becomes 64 characters.
        hex.push_back(kDigits[digest[i] >> 4]);
        hex.push_back(kDigits[digest[i] & 0xF]);
    }
    return hex;
}

int SystemInfo::ParseProcessorMHz(std::string_view cpufreqKHz, std::string_view procCpuinfo) {
    cpufreqKHz = Trim(cpufreqKHz);
    long long kHz = 0;
    const auto result = std::from_chars(cpufreqKHz.data(), cpufreqKHz.data() + cpufreqKHz.size(), kHz);
    // "3600000" kHz gives 3600. Empty text, text without a leading number, or a value of zero or
    // less falls through to the cpuinfo lines.
    if (result.ec == std::errc() && kHz > 0)
        return static_cast<int>(std::min<long long>(kHz / 1000, 0x7fffffff));

    double best = 0.0;
    std::size_t start = 0;
    while (start < procCpuinfo.size()) {
        std::size_t end = procCpuinfo.find('\n', start);
        if (end == std::string_view::npos) end = procCpuinfo.size();
        const std::string_view line = procCpuinfo.substr(start, end - start);
        // On a last line without a newline this steps past the end of the text, which ends the
        // loop.
        start = end + 1;
        if (!line.starts_with("cpu MHz")) continue;
        const std::size_t colon = line.find(':');
        if (colon == std::string_view::npos) continue;
        const std::string_view number = Trim(line.substr(colon + 1));
        double mhz = 0.0;
        const auto parsed = std::from_chars(number.data(), number.data() + number.size(), mhz);
        // The upper bound also rejects infinity, so the cast to int below stays in range.
        if (parsed.ec == std::errc() && mhz > best && mhz < 1e7) best = mhz;
    }
    return static_cast<int>(best);
}

}  // namespace engine
