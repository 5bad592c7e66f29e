/*
 * Turns a project path into a fetch address in two cached steps and fetches it through a
 * FetchHalf. Each step is computed on first use from the one before it, so `fullPath` must not
 * change afterwards.
 */
#include "foundation/assets/AssetStreaming.h"

#include "foundation/assets/AssetPaths.h"

AssetStreaming::AssetStreaming(std::string path) {
    if (path.empty()) return;
    name = asset_paths::FileName(path);
    fullPath = std::move(path);
}

const std::string& AssetStreaming::StreamingAssetPath() const {
    if (!streamingAssetPath) {
        // "Assets/StreamingAssets/img/a.png" becomes "img/a.png" under the data root; the
        // extension stays, unlike in AssetResource.
        streamingAssetPath = fullPath.find(STREAMING_ASSETS_FOLDER) != std::string::npos
                                 ? asset_paths::StreamingPart(fullPath, STREAMING_ASSETS_FOLDER)
                                 : fullPath;
    }
    return *streamingAssetPath;
}

const std::string& AssetStreaming::CachedWWWStreamingAssetPath() const {
    if (!cachedWWWStreamingAssetPath)
        cachedWWWStreamingAssetPath = asset_paths::FetchAddress(StreamingAssetPath());
    return *cachedWWWStreamingAssetPath;
}

void AssetStreaming::Load() {
    if (!IsLoaded() && !CachedWWWStreamingAssetPath().empty()) www.Load(CachedWWWStreamingAssetPath());
}

void AssetStreaming::LoadAsync(Callback callback) {
    if (!IsLoaded() && !CachedWWWStreamingAssetPath().empty()) {
        www.LoadAsync(CachedWWWStreamingAssetPath(), std::move(callback));
    } else if (callback) {
        callback();
    }
}

std::shared_ptr<engine::FileFetch> AssetStreaming::GetWWW() {
    if (!IsLoaded()) Load();
    return www.Loaded();
}

void AssetStreaming::GetWWWAsync(FetchCallback callback) {
    // Capturing `this` relies on FetchHalf's handler, which calls back only while the half's
    // state, owned by this object, still exists.
    LoadAsync([this, callback = std::move(callback)] {
        if (callback) callback(www.Loaded());
    });
}
