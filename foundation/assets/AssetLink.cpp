/*
 * Turns a stored identifier into a project path, derives the resource and streaming paths from it
 * on first use, and loads through one of two halves chosen by those paths. The synchronous getters
 * load on demand, and the asynchronous ones wrap the caller's callback around LoadAsync. Before
 * one half starts loading the other is cleared.
 */
#include "foundation/assets/AssetLink.h"

#include "engine/resources/ObjectCopy.h"
#include "foundation/assets/AssetPaths.h"
#include "foundation/assets/GUIDMapper.h"

namespace {

// An empty string is also a kept result, so a path that lacks the marker is worked out only once.
const std::string& Kept(std::optional<std::string>& slot, const std::function<std::string()>& compute) {
    if (!slot) slot = compute();
    return *slot;
}

}  // namespace

// Filling fullPath here means GUIDMapper is never asked for this link.
AssetLink::AssetLink(std::string path) : fullPath(std::move(path)) {}

const std::string& AssetLink::FullPath() const {
    // The first call fixes the path, and the other paths build on it; assetGUID must therefore be
    // set before any of them is read, as later changes have no effect.
    if (!fullPath) fullPath = GUIDMapper::GUIDToAssetPath(assetGUID);
    return *fullPath;
}

const std::string& AssetLink::Name() const {
    return Kept(name, [this] { return asset_paths::FileName(FullPath()); });
}

const std::string& AssetLink::ResourcePath() const {
    return Kept(resourcePath, [this] { return asset_paths::ResourcePart(FullPath(), RESOURCE_FOLDER); });
}

const std::string& AssetLink::StreamingAssetPath() const {
    return Kept(streamingAssetPath,
                [this] { return asset_paths::StreamingPart(FullPath(), STREAMING_ASSETS_FOLDER); });
}

const std::string& AssetLink::CachedWWWStreamingAssetPath() const {
    return Kept(cachedWWWStreamingAssetPath,
                [this] { return asset_paths::FetchAddress(StreamingAssetPath()); });
}

bool AssetLink::IsLoaded() const {
    return resource.IsLoaded() || www.IsLoaded();
}

void AssetLink::Load() {
    if (IsLoaded()) return;
    // The resource test comes first, so it decides when both paths are non-empty. When both are
    // empty nothing is loaded and IsLoaded stays false.
    if (IsResource()) {
        www.Unload();
        resource.Load(ResourcePath());
    } else if (IsStreamingAsset()) {
        resource.Drop();
        www.Load(CachedWWWStreamingAssetPath());
    }
}

void AssetLink::LoadAsync(Callback callback) {
    if (!IsLoaded() && IsResource()) {
        www.Unload();
        resource.LoadAsync(ResourcePath(), std::move(callback));
    } else if (!IsLoaded() && IsStreamingAsset()) {
        resource.Drop();
        www.LoadAsync(CachedWWWStreamingAssetPath(), std::move(callback));
    } else if (callback) {
        callback();  // nothing to wait for
    }
}

void AssetLink::Unload() {
    if (!IsLoaded()) return;
    resource.Unload();
    www.Unload();
}

std::shared_ptr<engine::Object> AssetLink::GetAsset() {
    if (!IsLoaded()) Load();
    return resource.Loaded();
}

std::shared_ptr<engine::Object> AssetLink::GetInstance() {
    // Each call makes another copy, leaving the shared loaded object untouched.
    const auto asset = GetAsset();
    return asset ? engine::ObjectCopy::Copy(*asset) : nullptr;
}

std::shared_ptr<engine::FileFetch> AssetLink::GetWWW() {
    if (!IsLoaded()) Load();
    return www.Loaded();
}

void AssetLink::GetAssetAsync(ObjectCallback callback) {
    // The wrapper is never empty even if the caller's callback is, hence the check inside. It
    // captures this, so it relies on a destroyed loader never calling back.
    LoadAsync([this, callback = std::move(callback)] {
        if (callback) callback(resource.Loaded());
    });
}

void AssetLink::GetInstanceAsync(ObjectCallback callback) {
    LoadAsync([this, callback = std::move(callback)] {
        const auto& asset = resource.Loaded();
        if (callback) callback(asset ? engine::ObjectCopy::Copy(*asset) : nullptr);
    });
}

void AssetLink::GetWWWAsync(FetchCallback callback) {
    LoadAsync([this, callback = std::move(callback)] {
        if (callback) callback(www.Loaded());
    });
}

void AssetLink::SetAsset(const std::shared_ptr<engine::Object>&) {}
