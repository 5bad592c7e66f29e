/*
 * Loads an asset either as a built-in resource or as a fetched file, with a blocking and an
 * asynchronous path for each. An asynchronous load records its request as `pending` and hands a
 * finish handler to AsyncOperationExtension; the handler publishes the result only if that same
 * request is still pending. Starting another load, unloading or destroying the half therefore
 * silences the older handler, and its callback is not called.
 */
#include "foundation/assets/AssetLoading.h"

#include "engine/resources/Resources.h"
#include "foundation/assets/AsyncOperationExtension.h"
#include "foundation/debug/CustomDebug.h"

namespace asset_loading {

namespace {

void DebugLog(const std::string& text) {
    CustomDebug::Log(text);
}

}  // namespace

ResourceHalf::ResourceHalf() : state(std::make_shared<State>()) {}

ResourceHalf::ResourceHalf(const ResourceHalf& other) : state(std::make_shared<State>()) {
    state->asset = other.state->asset;
}

ResourceHalf& ResourceHalf::operator=(const ResourceHalf& other) {
    // Without this check a self-assignment would first swap in an empty state and then copy from
    // it, losing the loaded asset.
    if (this != &other) {
        state = std::make_shared<State>();
        state->asset = other.state->asset;
    }
    return *this;
}

void ResourceHalf::Load(const std::string& path) {
    state->pending.reset();
    state->asset = engine::Resources::Load(path);
}

void ResourceHalf::LoadAsync(const std::string& path, Asset::Callback callback) {
    auto request = engine::Resources::LoadAsync<engine::Object>(path);
    state->pending = request;
    std::weak_ptr<State> weak = state;
    AsyncOperationExtension::StartRoutine(request,
                                          [weak, request = request.get(), callback = std::move(callback)] {
                                              const auto alive = weak.lock();
                                              // The raw pointer serves only for comparison. The
                                              // routine holds the request until the handler has
                                              // run, so a newer request cannot reuse its address
                                              // and pass for it.
                                              if (!alive || alive->pending.get() != request) return;
                                              alive->asset = alive->pending->Asset();
                                              // Cleared before the callback, so that a callback
                                              // which starts a new load does not have its request
                                              // wiped afterwards.
                                              alive->pending.reset();
                                              if (callback) callback();
                                          });
}

void ResourceHalf::Unload() {
    if (state->asset) engine::Resources::UnloadAsset(state->asset.get());
    Drop();
}

void ResourceHalf::Drop() {
    state->asset.reset();
    state->pending.reset();
}

FetchHalf::FetchHalf() : state(std::make_shared<State>()) {}

FetchHalf::FetchHalf(const FetchHalf& other) : state(std::make_shared<State>()) {
    state->fetch = other.state->fetch;
}

FetchHalf& FetchHalf::operator=(const FetchHalf& other) {
    if (this != &other) {
        state = std::make_shared<State>();
        state->fetch = other.state->fetch;
    }
    return *this;
}

void FetchHalf::Settle(State& target, const std::shared_ptr<engine::FileFetch>& fetch) {
    if (!fetch->Error().empty()) {
        DebugLog("AssetLink Error WWW :: " + fetch->Error());
        target.fetch.reset();
    } else {
        target.fetch = fetch;
    }
}

void FetchHalf::Load(const std::string& url) {
    state->pending.reset();
    const auto fetch = engine::FileFetch::Get(url);
    fetch->Wait();
    Settle(*state, fetch);
}

void FetchHalf::LoadAsync(const std::string& url, Asset::Callback callback) {
    auto fetch = engine::FileFetch::Get(url);
    state->pending = fetch;
    // Unlike ResourceHalf, which keeps its old asset until the new one arrives, this half reads as
    // not loaded during the fetch.
    state->fetch.reset();
    std::weak_ptr<State> weak = state;
    AsyncOperationExtension::StartRoutine(fetch, [weak, fetch = fetch.get(), callback = std::move(callback)] {
        const auto alive = weak.lock();
        if (!alive || alive->pending.get() != fetch) return;
        const auto finished = std::move(alive->pending);
        Settle(*alive, finished);
        if (callback) callback();
    });
}

void FetchHalf::Unload() {
    state->fetch.reset();
    state->pending.reset();
}

}  // namespace asset_loading
