#pragma once
// Path rules the loaders share: the part of a project path after a folder marker, the file name, and the
// address the engine's file fetch takes.

#include <string>
#include <string_view>

namespace asset_paths {

// The part of `path` after the first `marker` without its extension; "" when the marker is absent.
std::string ResourcePart(std::string_view path, std::string_view marker);
// The part of `path` after the first `marker` appended to the streaming-assets folder; "" when absent.
std::string StreamingPart(std::string_view path, std::string_view marker);
// The last path component without extension; "" when the path ends with "/".
std::string FileName(std::string_view path);
// The address of a local path for the file fetch: the file prefix, then the archive prefix.
std::string FetchAddress(std::string_view path);

}  // namespace asset_paths
