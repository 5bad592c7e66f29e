/*
 * Guards the step from a resource name to a file path in two stages. IsValid judges the text of
 * the name alone; Resolve then compares the real paths on disk, which catches symbolic links that
 * the text cannot show.
 */
#include "engine/resources/ResourceName.h"

namespace engine {

namespace fs = std::filesystem;

bool ResourceName::IsValid(std::string_view name) {
    if (name.empty() || name.front() == '/') return false;
    // The explicit length 3 keeps the NUL in the set; a plain literal would end before it.
    if (name.find_first_of(std::string_view("\\:\0", 3)) != std::string_view::npos) return false;
    std::size_t start = 0;
    // The `<=` gives a trailing slash its empty last segment: "a/" has size 2, start becomes 2,
    // and the name is refused.
    while (start <= name.size()) {
        std::size_t end = name.find('/', start);
        if (end == std::string_view::npos) end = name.size();
        const std::string_view segment = name.substr(start, end - start);
        if (segment.empty() || segment == "." || segment == "..") return false;
        start = end + 1;
    }
    return true;
}

std::optional<fs::path> ResourceName::Resolve(const fs::path& root, std::string_view name,
                                              std::string_view extension) {
    if (!IsValid(name)) return std::nullopt;
    fs::path file = root / fs::path(std::string(name));
    // Appended rather than replaced, so a dot in the name survives: "v1.2" becomes "v1.2.json".
    file += std::string(extension);
    std::error_code ec;
    const fs::path realRoot = fs::weakly_canonical(root, ec);
    if (ec) return std::nullopt;
    const fs::path realFile = fs::weakly_canonical(file, ec);
    if (ec) return std::nullopt;
    // Inside: the root's components are a prefix of the file's.
    auto r = realRoot.begin();
    auto f = realFile.begin();
    // Compared by component, not by character, so a root "/data/Res" does not accept
    // "/data/Resources/x".
    for (; r != realRoot.end(); ++r, ++f) {
        if (r->empty()) continue;  // a trailing separator
        if (f == realFile.end() || *r != *f) return std::nullopt;
    }
    return file;
}

}  // namespace engine
