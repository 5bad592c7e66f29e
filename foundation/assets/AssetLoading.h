#pragma once
// The two halves every loader is made of: a built-in resource loaded by path, and a file fetched by address.
// Each half keeps what it loaded in a small state that its pending load's finish handler reaches only
// weakly, so a loader that is gone (or has been unloaded or restarted meanwhile) is never written to.
// Copying a half copies what it has loaded, not what it is still loading.

#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/resources/FileFetch.h"
#include "engine/resources/ResourceRequest.h"
#include "foundation/assets/Asset.h"

namespace asset_loading {

class ResourceHalf {
public:
    ResourceHalf();
    ResourceHalf(const ResourceHalf& other);
    ResourceHalf& operator=(const ResourceHalf& other);

    bool IsLoaded() const { return state->asset != nullptr; }
    const std::shared_ptr<engine::Object>& Loaded() const { return state->asset; }

    // The resource at `path` as any object type; stays not loaded when there is none.
    void Load(const std::string& path);
    void LoadAsync(const std::string& path, Asset::Callback callback);
    // Releases the resource through the engine's single-asset unload and forgets it.
    void Unload();
    // Forgets the resource without releasing it (the other half takes over).
    void Drop();

private:
    struct State {
        std::shared_ptr<engine::Object> asset;
        std::shared_ptr<engine::ResourceRequest> pending;
    };
    std::shared_ptr<State> state;
};

class FetchHalf {
public:
    FetchHalf();
    FetchHalf(const FetchHalf& other);
    FetchHalf& operator=(const FetchHalf& other);

    bool IsLoaded() const { return state->fetch != nullptr; }
    const std::shared_ptr<engine::FileFetch>& Loaded() const { return state->fetch; }

    // Fetches `url` with the engine's blocking wait. A failed fetch writes one debug line with its error
    // text and leaves the half not loaded.
    void Load(const std::string& url);
    void LoadAsync(const std::string& url, Asset::Callback callback);
    void Unload();

private:
    struct State {
        std::shared_ptr<engine::FileFetch> fetch;
        std::shared_ptr<engine::FileFetch> pending;
    };
    // Keeps a finished fetch, or drops a failed one with its log line.
    static void Settle(State& state, const std::shared_ptr<engine::FileFetch>& fetch);
    std::shared_ptr<State> state;
};

}  // namespace asset_loading
