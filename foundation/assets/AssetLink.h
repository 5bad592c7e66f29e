#pragma once
// A stored link to a project asset by its identifier (a GUID string). The identifier becomes the asset's
// project path through GUIDMapper; the path decides how the asset is loaded: a path with "Resources/" in it
// is a built-in resource (by the part after the marker, without extension), one with "StreamingAssets/" is
// a file fetched from the streaming-assets folder, and anything else is not loadable. Computed paths are
// kept for the link's life.
//
// Get... load first when needed and give none when loading did not succeed; the ...Async forms call back at
// once when already loaded (and may be given no callback). GetInstance gives a new copy of the loaded object
// (engine/resources/ObjectCopy.h; none for types without a copy). A failed fetch writes one debug line
// "AssetLink Error WWW :: <error>" and the link stays not loaded. Main thread only.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Object.h"
#include "engine/resources/FileFetch.h"
#include "foundation/assets/Asset.h"
#include "foundation/assets/AssetLoading.h"

class AssetLink : public Asset {
public:
    using ObjectCallback = std::function<void(std::shared_ptr<engine::Object>)>;
    using FetchCallback = std::function<void(std::shared_ptr<engine::FileFetch>)>;

    std::string assetGUID;

    AssetLink() = default;
    // A link to a known path (no identifier needed).
    explicit AssetLink(std::string path);

    const std::string& FullPath() const;
    bool IsAssetExists() const { return !FullPath().empty(); }
    const std::string& Name() const;
    const std::string& ResourcePath() const;
    const std::string& StreamingAssetPath() const;
    const std::string& CachedWWWStreamingAssetPath() const;
    bool IsResource() const { return !ResourcePath().empty(); }
    bool IsStreamingAsset() const { return !StreamingAssetPath().empty(); }

    bool IsLoaded() const override;
    void Load() override;
    void LoadAsync(Callback callback) override;
    void Unload() override;

    std::shared_ptr<engine::Object> GetAsset();
    std::shared_ptr<engine::Object> GetInstance();
    std::shared_ptr<engine::FileFetch> GetWWW();
    void GetAssetAsync(ObjectCallback callback);
    void GetInstanceAsync(ObjectCallback callback);
    void GetWWWAsync(FetchCallback callback);

    template <class V>
    void VisitFields(V& v) {
        v("assetGUID", assetGUID);
    }

protected:
    // Does nothing at run time (authoring tools set the identifier from an asset).
    virtual void SetAsset(const std::shared_ptr<engine::Object>& asset);

private:
    static constexpr std::string_view RESOURCE_FOLDER = "Resources/";
    static constexpr std::string_view STREAMING_ASSETS_FOLDER = "StreamingAssets/";

    mutable std::optional<std::string> fullPath;
    mutable std::optional<std::string> resourcePath;
    mutable std::optional<std::string> name;
    mutable std::optional<std::string> streamingAssetPath;
    mutable std::optional<std::string> cachedWWWStreamingAssetPath;
    asset_loading::ResourceHalf resource;
    asset_loading::FetchHalf www;
};
