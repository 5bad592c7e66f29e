/*
 * Derives the loaders' path strings by cutting at a marker or slash, and leaves prefixes and
 * extensions to PathUtils.
 */
#include "foundation/assets/AssetPaths.h"

#include "foundation/text/PathUtils.h"

namespace asset_paths {

std::string ResourcePart(std::string_view path, std::string_view marker) {
    const std::size_t at = path.find(marker);
    if (at == std::string_view::npos) return {};
    // With the marker "Resources/", "Assets/Resources/ui/icon.png" is cut to "ui/icon.png" and
    // returned as "ui/icon".
    return PathUtils::RemovePathExtension(path.substr(at + marker.size()));
}

std::string StreamingPart(std::string_view path, std::string_view marker) {
    const std::size_t at = path.find(marker);
    if (at == std::string_view::npos) return {};
    return PathUtils::AppendPathComponent(PathUtils::GetDataRoot(), path.substr(at + marker.size()));
}

std::string FileName(std::string_view path) {
    const std::string bare = PathUtils::RemovePathExtension(path);
    const std::size_t slash = bare.rfind('/');
    return slash == std::string::npos ? bare : bare.substr(slash + 1);
}

std::string FetchAddress(std::string_view path) {
    // Keeps empty input empty, so that AssetStreaming's emptiness test can skip the fetch.
    if (path.empty()) return {};
    return PathUtils::AppendWwwJarPrefix(PathUtils::AppendWwwFilePrefix(path));
}

}  // namespace asset_paths
