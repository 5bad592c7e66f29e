#pragma once
// A temporary built-in resources folder for one test: files are written into it and Resources reads from it;
// afterwards the resources state is cleared and the folder removed.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/resources/Resources.h"

namespace molaris_testing {

class ResourceFolder {
public:
    ResourceFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "molaris-resources-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        root = pattern;
        engine::Resources::SetRoot(root.string());
        engine::Resources::ClearRegistrations();
    }
    ~ResourceFolder() {
        engine::Resources::ClearRegistrations();
        engine::Resources::SetRoot("");
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }
    ResourceFolder(const ResourceFolder&) = delete;
    ResourceFolder& operator=(const ResourceFolder&) = delete;

    // Writes `text` to "<root>/<relativePath>", making folders as needed.
    void Write(std::string_view relativePath, std::string_view text) const {
        const std::filesystem::path file = root / relativePath;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream out(file, std::ios::binary);
        out << text;
    }

    std::filesystem::path root;
};

}  // namespace molaris_testing
