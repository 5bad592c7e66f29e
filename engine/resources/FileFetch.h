#pragma once
// Fetches a local file by address, as the streamed-file loaders do:
//
//   file:///abs/path/guids              the file /abs/path/guids
//   jar:file:///abs/path/x.png          the same, with the archive prefix the Android form adds
//   jar:file:///data/app/base.apk!/assets/guids
//                                       an entry of the installed package: the streaming-assets folder's
//                                       "guids"
//
// An address without the file prefix, of another scheme, or whose package entry would leave the streaming
// folder fails with an error text; so does a missing or unreadable file. Nothing here throws. The fetch is an
// AsyncOperation: it completes on a later frame, or at once through Wait(). Paths are taken as they are (no
// percent-decoding), as the path helpers build them.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "engine/resources/AsyncOperation.h"

namespace engine {

class FileFetch final : public AsyncOperation {
public:
    static constexpr std::string_view kFilePrefix = "file://";
    static constexpr std::string_view kJarPrefix = "jar:";
    static constexpr std::string_view kPackageAssets = "!/assets/";

    // Starts a fetch.
    static std::shared_ptr<FileFetch> Get(std::string url);
    explicit FileFetch(std::string url);

    // The file an address names; none (with the reason in `error` when given) when it names none.
    static std::optional<std::string> LocalPath(std::string_view url, std::string* error = nullptr);

    const std::string& Url() const { return url; }
    // Empty on success.
    const std::string& Error() const { return error; }
    std::span<const std::uint8_t> Bytes() const {
        return {reinterpret_cast<const std::uint8_t*>(content.data()), content.size()};
    }
    // The content as UTF-8 text (a byte order mark is dropped).
    std::string Text() const;

protected:
    void Execute() override;

private:
    std::string url;
    std::string error;
    std::string content;
};

}  // namespace engine
