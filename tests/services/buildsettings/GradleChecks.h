#pragma once
// The checks a filled build script must pass, shared by the merge tests and the tool's own: braces
// balanced, every marker of the template still there exactly once, no line of its own twice, no "compile"
// configuration left, every added dependency a plain "group:artifact:version" coordinate, and no artifact
// asked for twice (two services wanting different versions of one library).

#include <algorithm>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace gradle_testing {

inline std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

inline std::string Trimmed(std::string line) {
    line.erase(0, line.find_first_not_of(" \t"));
    line.erase(line.find_last_not_of(" \t\r") + 1);
    return line;
}

/// What is wrong with `gradle`, filled from `templateText`; empty when nothing is.
inline std::vector<std::string> GradleFaults(const std::string& gradle, const std::string& templateText) {
    std::vector<std::string> faults;
    if (std::count(gradle.begin(), gradle.end(), '{') != std::count(gradle.begin(), gradle.end(), '}'))
        faults.push_back("braces not balanced");
    for (auto marker : {"**CUSTOMDEPENDENCIES**", "**CUSTOMREPOSITORIES**", "**CUSTOMPLUGINSABOVE**",
                        "**CUSTOMPLUGINSBELOW**", "**CUSTOMBUILDSCRIPTDEPENDENCIES**",
                        "**CUSTOMBUILDSCRIPTREPOSITORIES**"}) {
        auto first = gradle.find(marker);
        if (first == std::string::npos || gradle.find(marker, first + 1) != std::string::npos)
            faults.push_back(std::string("not exactly once: ") + marker);
    }
    std::set<std::string> templateLines;
    for (const auto& raw : Lines(templateText)) templateLines.insert(Trimmed(raw));
    std::set<std::string> seen;
    std::map<std::string, std::string> artifacts;  // group:artifact -> the line asking for it
    const std::regex dependency(R"(^implementation (['"])([\w.\-]+:[\w.\-]+):[\w.$\-]+(@\w+)?\1$)");
    bool inDependencies = false;
    for (const auto& raw : Lines(gradle)) {
        std::string line = Trimmed(raw);
        if (line == "dependencies {") inDependencies = true;
        if (line == "}") inDependencies = false;
        if (line.empty() || line == "}" || line.starts_with("//") || templateLines.count(line)) continue;
        if (!seen.insert(line).second) faults.push_back("twice: " + line);
        if (line.starts_with("compile ") || line.starts_with("compile("))
            faults.push_back("compile left: " + line);
        if (!inDependencies || !line.starts_with("implementation")) continue;
        std::smatch parts;
        if (!std::regex_match(line, parts, dependency)) {
            faults.push_back("not a coordinate: " + line);
        } else if (auto [at, added] = artifacts.emplace(parts[2].str(), line); !added) {
            faults.push_back("one artifact twice: " + at->second + " and " + line);
        }
    }
    return faults;
}

}  // namespace gradle_testing
