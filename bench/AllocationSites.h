#pragma once
// Where a benchmark program's allocations come from: while sampling is on, every counted allocation's call
// stack is taken with glibc's backtrace() and tallied per distinct stack; PrintSites lists the busiest,
// resolved by addr2line to our own sources. Include it after bench/AllocationCounter.h in the one source file
// of a program, then set bench::onAllocation = bench::sites::Sample.
//
//   bench::sites::sampling = true;
//   RunTheMeasuredPart();
//   bench::sites::sampling = false;
//   bench::sites::PrintSites(frames, 25);

#include <dlfcn.h>
#include <execinfo.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace bench::sites {

inline constexpr int kDepth = 24;
inline constexpr int kMaxSites = 512;

struct Site {
    void* frames[kDepth];
    int depth = 0;
    std::size_t count = 0;
};

inline bool sampling = false;
inline bool inHook = false;
inline Site table[kMaxSites];
inline int siteCount = 0;
inline std::size_t unsampled = 0;

inline void Sample() {
    if (!sampling || inHook) return;
    inHook = true;
    void* frames[kDepth];
    const int depth = backtrace(frames, kDepth);
    int i = 0;
    for (; i < siteCount; ++i) {
        if (table[i].depth == depth && std::memcmp(table[i].frames, frames, sizeof(void*) * depth) == 0)
            break;
    }
    if (i == siteCount) {
        if (siteCount == kMaxSites) {
            ++unsampled;
            inHook = false;
            return;
        }
        std::memcpy(table[i].frames, frames, sizeof(void*) * depth);
        table[i].depth = depth;
        ++siteCount;
    }
    ++table[i].count;
    inHook = false;
}

// Resolves a return address: "function at file:line" from addr2line for the program itself, the shared
// object's symbol otherwise.
inline std::string Describe(void* address) {
    Dl_info info{};
    if (!dladdr(address, &info)) return "?";
    const auto offset =
        reinterpret_cast<std::uintptr_t>(address) - reinterpret_cast<std::uintptr_t>(info.dli_fbase) - 1;
    Dl_info program{};
    char exe[4096] = {};
    const ssize_t n = readlink("/proc/self/exe", exe, sizeof(exe) - 1);
    if (n > 0 && dladdr(reinterpret_cast<void*>(&Describe), &program) &&
        program.dli_fbase == info.dli_fbase) {
        char command[4300];
        std::snprintf(command, sizeof(command), "addr2line -C -f -i -p -e %s 0x%zx", exe,
                      static_cast<std::size_t>(offset));
        std::string out;
        if (FILE* pipe = popen(command, "r")) {
            char line[1024];
            while (std::fgets(line, sizeof(line), pipe)) out += line;
            pclose(pipe);
        }
        while (!out.empty() && out.back() == '\n') out.pop_back();
        // Paths from the repository root are enough.
        for (std::size_t at; (at = out.find(MOLARIS_SOURCE_DIR "/")) != std::string::npos;) {
            out.erase(at, std::strlen(MOLARIS_SOURCE_DIR "/"));
        }
        return out;
    }
    const char* lib = std::strrchr(info.dli_fname, '/');
    return std::string(lib ? lib + 1 : info.dli_fname) + ": " + (info.dli_sname ? info.dli_sname : "?");
}

// Frames wholly inside the counting hook or the standard library.
inline bool Uninteresting(const std::string& frame) {
    if (frame.find("Counted") != std::string::npos || frame.find("_Znw") != std::string::npos ||
        frame.find("AllocationSites.h") != std::string::npos)
        return true;
    std::size_t start = 0;
    while (start < frame.size()) {
        std::size_t end = frame.find('\n', start);
        if (end == std::string::npos) end = frame.size();
        if (frame.substr(start, end - start).find("/usr/") == std::string::npos) return false;
        start = end + 1;
    }
    return true;
}

// Prints the `shown` busiest sites, each with its count per frame over `frames` frames and `depth` frames of
// its call stack.
inline void PrintSites(int frames, int shown, int depth = 6) {
    const bool wasSampling = sampling;
    sampling = false;
    std::vector<Site*> order;
    for (int i = 0; i < siteCount; ++i) order.push_back(&table[i]);
    std::sort(order.begin(), order.end(), [](const Site* a, const Site* b) { return a->count > b->count; });
    std::printf("allocation sites (per frame, %d sites%s):\n", siteCount, unsampled ? ", table full" : "");
    for (int i = 0; i < static_cast<int>(order.size()) && i < shown; ++i) {
        const Site& site = *order[i];
        std::printf("#%d  %zu in all, %.3f per frame\n", i + 1, site.count,
                    static_cast<double>(site.count) / std::max(1, frames));
        int printed = 0;
        for (int f = 1; f < site.depth && printed < depth; ++f) {
            const std::string frame = Describe(site.frames[f]);
            if (Uninteresting(frame)) continue;
            // Only the lines of our own sources; the standard library's inlined frames are noise here.
            std::size_t start = 0;
            while (start < frame.size()) {
                std::size_t end = frame.find('\n', start);
                if (end == std::string::npos) end = frame.size();
                const std::string line = frame.substr(start, end - start);
                if (line.find("/usr/") == std::string::npos) std::printf("      %s\n", line.c_str());
                start = end + 1;
            }
            ++printed;
        }
    }
    sampling = wasSampling;
}

}  // namespace bench::sites
