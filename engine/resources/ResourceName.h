#pragma once
// Resource names: relative, '/'-separated paths inside a folder, without extension ("Config",
// "Levels/Level01"). A name that could reach outside its folder is refused: empty names, absolute paths,
// "." or ".." segments, empty segments, backslashes, colons and NUL bytes.

#include <filesystem>
#include <optional>
#include <string_view>

namespace engine {

class ResourceName {
public:
    static bool IsValid(std::string_view name);
    // `root`/`name` + `extension` when the name is valid and the file found there really lies inside `root`
    // (symbolic links resolved); none otherwise. The file need not exist.
    static std::optional<std::filesystem::path> Resolve(const std::filesystem::path& root,
                                                        std::string_view name, std::string_view extension);
};

}  // namespace engine
