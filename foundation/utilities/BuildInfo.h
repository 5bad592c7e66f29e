#pragma once
// Build information written by the build tooling into Resources/build_info.json under the data folder: one
// JSON object of string members, such as the build number under "BuildNumber".
//
// The file is read once and kept. A missing file, or one whose text is not a JSON object, reads as empty;
// members that are not strings are left out. A read or parse error propagates (FormatException for bad JSON)
// and the next call tries again. Main thread only.

#include <map>
#include <optional>
#include <string>
#include <string_view>

class BuildInfo {
public:
    static constexpr std::string_view BuildNumberKey = "BuildNumber";

    // The value under `key`, or "" when the key or the file is absent.
    static std::string GetInfoByKey(std::string_view key);

    // Forgets the kept values (tests, and a data folder that changed).
    static void Reset();

private:
    static const std::map<std::string, std::string, std::less<>>& Info();
    static std::optional<std::map<std::string, std::string, std::less<>>> buildInfoDictionary;
};
