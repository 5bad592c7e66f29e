/*
 * Turns an address into a local path and reads that file whole into memory. Get() creates and
 * schedules the fetch; Execute() later resolves the address through LocalPath() and leaves either
 * the content or an error text. Failures are recorded as text, so callers check Error() once the
 * operation is done.
 */
#include "engine/resources/FileFetch.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Application.h"
#include "engine/resources/ResourceName.h"

namespace engine {

namespace fs = std::filesystem;

std::shared_ptr<FileFetch> FileFetch::Get(std::string url) {
    auto fetch = std::make_shared<FileFetch>(std::move(url));
    Schedule(fetch);
    return fetch;
}

FileFetch::FileFetch(std::string address) : url(std::move(address)) {}

std::optional<std::string> FileFetch::LocalPath(std::string_view address, std::string* why) {
    auto fail = [&](std::string reason) -> std::optional<std::string> {
        if (why) *why = std::move(reason);
        return std::nullopt;
    };
    std::string_view rest = address;
    if (rest.starts_with(kJarPrefix)) rest.remove_prefix(kJarPrefix.size());
    if (!rest.starts_with(kFilePrefix)) {
        return fail("Unsupported address '" + std::string(address) +
                    "': only file:// addresses can be fetched");
    }
    rest.remove_prefix(kFilePrefix.size());
    if (rest.starts_with("localhost/")) rest.remove_prefix(std::string_view("localhost").size());
    // The archive path before the marker is discarded; only the entry name after it is resolved,
    // against the streaming-assets folder.
    if (const std::size_t entry = rest.find(kPackageAssets); entry != std::string_view::npos) {
        const std::string_view inside = rest.substr(entry + kPackageAssets.size());
        const auto file = ResourceName::Resolve(Application::StreamingAssetsPath(), inside, "");
        if (!file)
            return fail("Refused the package entry '" + std::string(inside) + "' of '" +
                        std::string(address) + "'");
        return file->string();
    }
    if (rest.empty()) return fail("The address '" + std::string(address) + "' names no file");
    return std::string(rest);
}

void FileFetch::Execute() {
    // On failure LocalPath() has already written the reason into the error member.
    const auto path = LocalPath(url, &error);
    if (!path) return;
    std::error_code ec;
    // Folders are caught here because opening one as a stream can succeed on some platforms. With
    // the error_code overload a missing path yields false and fails at the open below.
    if (fs::is_directory(*path, ec)) {
        error = "Cannot read '" + *path + "': it is a folder";
        return;
    }
    std::ifstream in(*path, std::ios::binary);
    if (!in) {
        error = "Cannot read '" + *path + "': " + std::strerror(errno);
        return;
    }
    std::ostringstream buffer;
    buffer << in.rdbuf();
    // The input stream is tested, not the buffer: inserting an empty file sets the buffer's fail
    // bit, yet that is a valid fetch with empty content.
    if (in.bad()) {
        error = "Cannot read '" + *path + "'";
        return;
    }
    content = std::move(buffer).str();
}

std::string FileFetch::Text() const {
    // Drops the three mark bytes from the returned copy only; Bytes() still includes them.
    if (content.starts_with("\xEF\xBB\xBF")) return content.substr(3);
    return content;
}

}  // namespace engine
