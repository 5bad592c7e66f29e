#pragma once
// Fetches one file by path: the part after "StreamingAssets/" inside the streaming-assets folder, or, without
// that marker, the path itself (any full path). The fetch address adds the file and archive prefixes.
// Behaves like the streaming half of AssetLink; the texture loader reads image files through it.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/resources/FileFetch.h"
#include "foundation/assets/Asset.h"
#include "foundation/assets/AssetLoading.h"

class AssetStreaming : public Asset {
public:
    using FetchCallback = std::function<void(std::shared_ptr<engine::FileFetch>)>;

    static constexpr std::string_view STREAMING_ASSETS_FOLDER = "StreamingAssets/";

    std::string name;

    explicit AssetStreaming(std::string path);

    const std::string& FullPath() const { return fullPath; }
    const std::string& StreamingAssetPath() const;
    const std::string& CachedWWWStreamingAssetPath() const;

    bool IsLoaded() const override { return www.IsLoaded(); }
    void Load() override;
    void LoadAsync(Callback callback) override;
    void Unload() override { www.Unload(); }

    std::shared_ptr<engine::FileFetch> GetWWW();
    void GetWWWAsync(FetchCallback callback);

private:
    std::string fullPath;
    mutable std::optional<std::string> streamingAssetPath;
    mutable std::optional<std::string> cachedWWWStreamingAssetPath;
    asset_loading::FetchHalf www;
};
