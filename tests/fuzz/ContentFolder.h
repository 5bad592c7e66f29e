#pragma once
// A built-in resources folder of the fuzz targets' own, made once per process: each input is written into it
// as a content file and read back through the game's real loaders, as a designer's edited file would be.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace molaris_fuzz {

class ContentFolder {
public:
    ContentFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "molaris-fuzz-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) std::abort();
        root = pattern;
        engine::Resources::SetRoot(root.string());
        // The loaders report refusals in the log too; thousands of them a second are no help.
        engine::Log::SetEnabled(false);
    }
    ~ContentFolder() {
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }

    // Writes `text` to "<root>/<relativePath>" and forgets what the resources had loaded.
    void Write(std::string_view relativePath, std::string_view text) const {
        const std::filesystem::path file = root / relativePath;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary | std::ios::trunc)
            .write(text.data(), static_cast<std::streamsize>(text.size()));
        engine::Resources::ClearCache();
    }

    std::filesystem::path root;
};

}  // namespace molaris_fuzz
