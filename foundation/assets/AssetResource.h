#pragma once
// Loads one built-in resource by path: the part after "Resources/" without extension, or the path as it is
// when it has no such marker. Behaves like the resource half of AssetLink.

#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "foundation/assets/Asset.h"
#include "foundation/assets/AssetLoading.h"

class AssetResource : public Asset {
public:
    using ObjectCallback = std::function<void(std::shared_ptr<engine::Object>)>;

    static constexpr std::string_view RESOURCE_FOLDER = "Resources/";

    std::string name;

    explicit AssetResource(std::string path);

    const std::string& FullPath() const { return fullPath; }
    const std::string& ResourcePath() const;

    bool IsLoaded() const override { return resource.IsLoaded(); }
    void Load() override;
    void LoadAsync(Callback callback) override;
    void Unload() override { resource.Unload(); }

    std::shared_ptr<engine::Object> GetAsset();
    std::shared_ptr<engine::Object> GetInstance();
    void GetAssetAsync(ObjectCallback callback);
    void GetInstanceAsync(ObjectCallback callback);

private:
    std::string fullPath;
    mutable std::optional<std::string> resourcePath;
    asset_loading::ResourceHalf resource;
};
