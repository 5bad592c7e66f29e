/*
 * Resolves a project path to a resource path on first use and loads it through a ResourceHalf. The
 * blocking getters load on demand, while the asynchronous ones go through LoadAsync and read the
 * half once it calls back.
 */
#include "foundation/assets/AssetResource.h"

#include "engine/resources/ObjectCopy.h"
#include "foundation/assets/AssetPaths.h"
#include "foundation/text/PathUtils.h"

AssetResource::AssetResource(std::string path) {
    if (path.empty()) return;
    name = asset_paths::FileName(path);
    fullPath = std::move(path);
}

const std::string& AssetResource::ResourcePath() const {
    // The optional marks a path not yet computed; an empty string could not, because it is a valid
    // result that means there is nothing to load.
    if (!resourcePath) {
        resourcePath = fullPath.find(RESOURCE_FOLDER) != std::string::npos
                           ? asset_paths::ResourcePart(fullPath, RESOURCE_FOLDER)
                           : fullPath;
    }
    return *resourcePath;
}

void AssetResource::Load() {
    if (!IsLoaded() && !ResourcePath().empty()) resource.Load(ResourcePath());
}

void AssetResource::LoadAsync(Callback callback) {
    if (!IsLoaded() && !ResourcePath().empty()) {
        resource.LoadAsync(ResourcePath(), std::move(callback));
    } else if (callback) {
        // Already loaded or without a path: the callback runs before LoadAsync returns, and in the
        // second case the getters pass on null.
        callback();
    }
}

std::shared_ptr<engine::Object> AssetResource::GetAsset() {
    if (!IsLoaded()) Load();
    return resource.Loaded();
}

std::shared_ptr<engine::Object> AssetResource::GetInstance() {
    const auto asset = GetAsset();
    return asset ? engine::ObjectCopy::Copy(*asset) : nullptr;
}

void AssetResource::GetAssetAsync(ObjectCallback callback) {
    LoadAsync([this, callback = std::move(callback)] {
        if (callback) callback(resource.Loaded());
    });
}

void AssetResource::GetInstanceAsync(ObjectCallback callback) {
    LoadAsync([this, callback = std::move(callback)] {
        const auto& asset = resource.Loaded();
        if (callback) callback(asset ? engine::ObjectCopy::Copy(*asset) : nullptr);
    });
}
