/*
 * Joins, trims and normalises path text, and searches the data folder for an entry that fits a
 * pattern. The text operations work on characters alone, whether or not the path exists; the
 * pattern search walks the disk. Joining, splitting and the absolute-path test share one notion of
 * a separator. The search normalises its pattern first, splits it into folder names and a name
 * pattern, then filters entries by kind, name and folders.
 */
#include "foundation/text/PathUtils.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

#include "engine/base/Format.h"
#include "engine/core/Application.h"
#include "foundation/debug/CustomDebug.h"

namespace {

bool IsSeparator(char c) {
    return PathUtils::PATH_SEPARATORS.find(c) != std::string_view::npos;
}

// One leading separator is enough. A drive letter needs a separator after its colon, so "C:" and
// "C:dir" count as relative.
bool IsAbsolute(std::string_view path) {
    if (path.empty()) return false;
    if (IsSeparator(path.front())) return true;
    // A drive letter ("C:\", "C:/") on hosts that have them.
    return path.size() >= 3 && path[1] == ':' && IsSeparator(path[2]) &&
           ((path[0] >= 'a' && path[0] <= 'z') || (path[0] >= 'A' && path[0] <= 'Z'));
}

// The pieces are views into `s`, which must outlive them.
std::vector<std::string_view> SplitComponents(std::string_view s) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    // Runs one step past the last character so that the end of the text closes the final piece
    // like a separator.
    for (std::size_t i = 0; i <= s.size(); ++i) {
        if (i == s.size() || IsSeparator(s[i])) {
            if (i > start) parts.push_back(s.substr(start, i - start));
            start = i + 1;
        }
    }
    return parts;
}

// Shell-style wildcards: '*' any run of characters, '?' one character.
bool WildcardMatch(std::string_view pattern, std::string_view name) {
    // `star` remembers the latest '*' and `resume` the name position where its run currently ends.
    // For "*.csv" against "a.b.csv", the dot at index 1 matches, 'b' then fails against 'c', and
    // the scan falls back until the dot at index 3 fits.
    std::size_t p = 0, n = 0, star = std::string_view::npos, resume = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == name[n])) {
            ++p;
            ++n;
        } else if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            resume = n;
        } else if (star != std::string_view::npos) {
            // Mismatch after a star: let it swallow one more character and retry the rest of the
            // pattern. Going back to the latest star is enough, since a longer run for an earlier
            // one cannot open new matches.
            p = star + 1;
            n = ++resume;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    // Stars left at the end match nothing, so "a*" accepts "a"; any other leftover pattern means
    // the name was too short.
    return p == pattern.size();
}

// Whether the innermost folders of `relative` (a path below the search root, without its last component
// when `skipLast`) equal `folders`, compared from the innermost outwards.
bool FoldersMatch(const std::filesystem::path& relative, const std::vector<std::string_view>& folders,
                  bool skipLast) {
    std::vector<std::string> names;
    for (const auto& part : relative) names.push_back(part.string());
    if (skipLast && !names.empty()) names.pop_back();
    // std::equal reads as many names as there are folders, so a shallower path must be turned away
    // first. Extra outer folders are ignored: folder "b" fits both b/x.csv and a/b/x.csv.
    if (names.size() < folders.size()) return false;
    return std::equal(folders.rbegin(), folders.rend(), names.rbegin(),
                      [](std::string_view a, const std::string& b) { return a == b; });
}

}  // namespace

std::string PathUtils::GetDataRoot() {
    return engine::Application::StreamingAssetsPath();
}

std::string PathUtils::GetStreamingAssetsFile(std::string_view fileName, std::string_view extension) {
    // An absolute file name replaces the data root, as joining returns such a name unchanged.
    std::string path = AppendPathComponent(GetDataRoot(), fileName);
    if (!extension.empty()) path = AppendPathExtension(path, extension);
    return path;
}

std::string PathUtils::GetStreamingAssetsCsv(std::string_view fileName) {
    return GetStreamingAssetsFile(fileName, CSV_EXTENSION);
}
std::string PathUtils::GetStreamingAssetsPng(std::string_view fileName) {
    return GetStreamingAssetsFile(fileName, PNG_EXTENSION);
}
std::string PathUtils::GetStreamingAssetsCaf(std::string_view fileName) {
    return GetStreamingAssetsFile(fileName, CAF_EXTENSION);
}

std::string PathUtils::AppendPathComponent(std::string_view str, std::string_view pathComponent) {
    if (str.empty() || IsAbsolute(pathComponent)) return std::string(pathComponent);
    if (pathComponent.empty()) return std::string(str);
    std::string joined(str);
    // back() needs a non-empty string, which the first test of this method ensures.
    if (!IsSeparator(joined.back())) joined.push_back(DIRECTORY_SEPARATOR);
    joined += pathComponent;
    return joined;
}

std::string PathUtils::AppendPathExtension(std::string_view str, std::string_view pathExtension) {
    // An extension already present is kept: "a.csv" with "csv" gives "a.csv.csv".
    return engine::Format(FORMAT_PATH_EXTENSION, str, pathExtension);
}

std::string PathUtils::AppendWwwFilePrefix(std::string_view str) {
    if (str.find(WWW_FILE_PREFIX) != std::string_view::npos) return std::string(str);
    return engine::Format(FORMAT_PATH_ADDITION, WWW_FILE_PREFIX, str);
}

std::string PathUtils::AppendWwwJarPrefix(std::string_view str) {
    if (str.find(WWW_JAR_PREFIX) != std::string_view::npos) return std::string(str);
    return engine::Format(FORMAT_PATH_ADDITION, WWW_JAR_PREFIX, str);
}

std::string PathUtils::RemoveLastPathComponent(std::string_view str) {
    // Also keeps size() - 2 below from wrapping around.
    if (str.size() <= 1) return {};
    // Starting at the second-to-last character skips a trailing separator: in "a/b/c/" the search
    // begins at index 4, finds index 3 and leaves "a/b".
    const std::size_t separator = str.find_last_of(PATH_SEPARATORS, str.size() - 2);
    if (separator == std::string_view::npos || separator == 0) return {};
    return std::string(str.substr(0, separator));
}

std::string PathUtils::RemovePathExtension(std::string_view str) {
    if (str.size() <= 1) return std::string(str);
    const std::size_t separator = str.find_last_of(PATH_SEPARATORS);
    const std::size_t componentStart = separator == std::string_view::npos ? 0 : separator + 1;
    const std::size_t dot = str.find_last_of(CHAR_DOT, str.size() - 2);
    // A dot before the component start belongs to a folder, and one exactly there begins a name
    // such as ".cfg"; neither starts an extension. In "a/b.tar.gz" the component starts at 2 and
    // the dot is at 7, leaving "a/b.tar".
    if (dot == std::string_view::npos || dot <= componentStart) return std::string(str);
    return std::string(str.substr(0, dot));
}

std::string PathUtils::ShellString(std::string_view str) {
    std::string escaped;
    escaped.reserve(str.size() + 2);
    for (char c : str) {
        // These four keep a special meaning inside double quotes in a POSIX shell. Escaping in a
        // single pass keeps the added backslashes from being escaped again.
        if (c == '"' || c == '\\' || c == '$' || c == '`') escaped.push_back('\\');
        escaped.push_back(c);
    }
    return engine::Format(FORMAT_PATH_BASHSHELL, escaped);
}

std::string PathUtils::ValidatePathSeparators(std::string_view s) {
    std::string joined;
    for (std::string_view part : SplitComponents(s)) {
        // A separator goes only between pieces, so a leading one is lost: "/a/b" becomes "a/b".
        if (!joined.empty()) joined.push_back(DIRECTORY_SEPARATOR);
        joined += part;
    }
    return joined;
}

std::string PathUtils::FindPathByPattern(std::string_view pathPattern, PathPatternType pathPatternType) {
    const std::string pattern = ValidatePathSeparators(pathPattern);
    if (pattern.empty()) return {};
    if (pathPatternType != PathPatternType::File && pathPatternType != PathPatternType::Directory) {
        CustomDebug::LogWarning("Unknown path pattern type!");
        return {};
    }
    // The views point into `pattern`, which therefore has to stay alive and unchanged. It is not
    // empty here, so there is a last component for back().
    std::vector<std::string_view> components = SplitComponents(pattern);
    const std::string_view namePattern = components.back();
    components.pop_back();  // the enclosing folders, innermost last

    namespace fs = std::filesystem;
    const fs::path root(engine::Application::DataPath());
    const bool wantDirectory = pathPatternType == PathPatternType::Directory;
    std::vector<std::string> found;
    std::error_code error;
    // The error code overloads report failure without throwing. An error ends the walk, keeping
    // matches found so far; a data folder that cannot be opened gives no match.
    for (fs::recursive_directory_iterator it(root, fs::directory_options::skip_permission_denied, error), end;
         !error && it != end; it.increment(error)) {
        std::error_code typeError;
        const bool isDirectory = it->is_directory(typeError);
        if (typeError || isDirectory != wantDirectory) continue;
        if (!wantDirectory && !it->is_regular_file(typeError)) continue;
        if (!WildcardMatch(namePattern, it->path().filename().string())) continue;
        // Folder names are compared literally, so wildcards work only in the last component.
        if (!FoldersMatch(it->path().lexically_relative(root), components, true)) continue;
        found.push_back(it->path().string());
    }
    if (found.empty()) return {};
    // Directory order differs between machines; sorted, "the first" is the same everywhere.
    std::sort(found.begin(), found.end());
    if (found.size() > 1) {
        CustomDebug::LogWarning("Found multiple paths with pattern: " + pattern +
                                ". It may leads to inconsistent results!");
    }
    return found.front();
}
