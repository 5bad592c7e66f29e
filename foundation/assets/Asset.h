#pragma once
// Base of the small loader objects that load content a scene does not reference directly (AssetLink,
// AssetResource, AssetStreaming). Everything runs on the main thread.
//
// LoadAsync always calls back exactly once, on a later frame once loading has finished, or at once when
// there is nothing to wait for (already loaded, or a path that is neither a resource nor a streamed file);
// the callback then checks IsLoaded. A loader destroyed while loading never calls back.

#include <functional>

class Asset {
public:
    using Callback = std::function<void()>;

    virtual ~Asset() = default;

    // Releases what is loaded (Unload).
    void Dispose() { Unload(); }

    virtual bool IsLoaded() const = 0;
    virtual void Load() = 0;
    virtual void LoadAsync(Callback callback) = 0;
    virtual void Unload() = 0;
    virtual Asset* Copy() { return this; }

protected:
    Asset() = default;
    Asset(const Asset&) = default;
    Asset& operator=(const Asset&) = default;
};
