/*
 * Fills native textures from image files, either at once or through a decoding thread. An
 * asynchronous load goes from LoadTextureAsync to the worker, then to the main-thread queue, and
 * ends with the upload and the load callback. Its entry in the pending map is the permission to
 * finish: a release or Deinit removes it, and the later steps then stop silently. Callbacks are
 * copied under the lock but called after it is released, because the mutex is not recursive and a
 * callback may come back into the loader.
 */
#include "services/splash/VxTextureManager.h"

#include <map>
#include <mutex>
#include <unordered_set>

#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Runtime.h"
#include "engine/resources/FileFetch.h"

// State shared with decoding jobs and posted work, which hold it only weakly, so work that runs
// after the loader is gone finds nothing and returns. The textures pointer is const and is read
// without the lock.
struct VxTextureManager::VxTextureLoader::Shared {
    explicit Shared(std::shared_ptr<engine::NativeTextures> given) : textures(std::move(given)) {}

    const std::shared_ptr<engine::NativeTextures> textures;

    std::mutex mutex;  // guards everything below
    Callback onLoad;
    Callback onFail;
    std::weak_ptr<engine::MainThreadQueue> mainThread;
    std::map<std::uintptr_t, bool> pending;  // handle -> mip maps asked, for loads under way
    // Handles this loader created and has not yet released; ReleaseTexture frees no others.
    std::unordered_set<std::uintptr_t> made;
};

namespace {

using Loader = VxTextureManager::VxTextureLoader;

std::mutex registrationMutex;
std::shared_ptr<engine::NativeTextures> nativeTextures;
std::weak_ptr<Loader::Shared> lastInitialised;  // the loader the static forwarders reach

std::optional<std::string> LocalPath(const std::string& imagePath) {
    return engine::FileFetch::LocalPath(imagePath);
}

}  // namespace

Loader::VxTextureLoader(std::shared_ptr<engine::NativeTextures> textures)
    : shared(std::make_shared<Shared>(std::move(textures))) {}

Loader::~VxTextureLoader() {
    Deinit();
}

void Loader::Init(Callback callbackLoad, Callback callbackFail) {
    {
        std::lock_guard lock(shared->mutex);
        shared->onLoad = callbackLoad;
        shared->onFail = callbackFail;
        // Without a running engine the stored queue stays as it was. It is empty at first, and
        // then LoadTextureAsync answers 0.
        if (auto* running = engine::Runtime::CurrentOrNull()) shared->mainThread = running->MainThread();
    }
    std::lock_guard lock(registrationMutex);
    lastInitialised = shared;
}

ITextureLoader::TextureInfo Loader::GetInfo(const std::string& imagePath) {
    if (!shared->textures) return {};
    const auto path = LocalPath(imagePath);
    if (!path) return {};
    const auto size = engine::ImageFileSize(*path);
    if (!size) return {};
    return {true, size->first, size->second};
}

std::uintptr_t Loader::LoadTexture(const std::string& imagePath, bool doMipMaps) {
    if (!shared->textures) return 0;
    const auto path = LocalPath(imagePath);
    if (!path) return 0;
    auto decoded = TextureDecodeWorker::Decode(*path);
    if (!decoded.image) {
        engine::Log::Error("VxTextureLoader: " + decoded.error);
        return 0;
    }
    const std::uintptr_t texture = shared->textures->Create(decoded.image->width, decoded.image->height);
    if (texture == 0) return 0;
    shared->textures->Upload(texture, *decoded.image, doMipMaps);
    std::lock_guard lock(shared->mutex);
    shared->made.insert(texture);
    return texture;
}

std::uintptr_t Loader::LoadTextureAsync(const std::string& imagePath, bool doMipMaps) {
    if (!shared->textures) return 0;
    {
        std::lock_guard lock(shared->mutex);
        if (shared->mainThread.expired()) return 0;  // nothing would take the result to the main thread
    }
    const auto path = LocalPath(imagePath);
    if (!path) return 0;
    // The size is needed before decoding, since the texture must exist now for its handle to be
    // returned.
    const auto size = engine::ImageFileSize(*path);
    if (!size) return 0;
    const std::uintptr_t handle = shared->textures->Create(size->first, size->second);
    if (handle == 0) return 0;
    {
        // Recorded before Submit, because the job may finish before Submit returns; a failed job
        // that found no entry would end unreported.
        std::lock_guard lock(shared->mutex);
        shared->made.insert(handle);
        shared->pending[handle] = doMipMaps;
    }
    // On the loader's thread: a failure is reported from there; the pixels go to the main thread.
    std::weak_ptr<Shared> weak = shared;
    const bool taken = worker.Submit(*path, [weak, handle](TextureDecodeWorker::Result result) {
        auto state = weak.lock();
        if (!state) return;
        if (!result.image) {
            Callback fail;
            {
                std::lock_guard lock(state->mutex);
                // No entry means the load was released or deinitialised meanwhile, so the failure
                // is neither logged nor reported.
                if (state->pending.erase(handle) == 0) return;
                fail = state->onFail;
            }
            engine::Log::Error("VxTextureLoader: " + result.error);
            if (fail) fail(handle, 0);
            return;
        }
        std::shared_ptr<engine::MainThreadQueue> queue;
        {
            std::lock_guard lock(state->mutex);
            queue = state->mainThread.lock();
        }
        if (!queue) return;
        // Held by shared pointer so that copying the posted closure does not copy the pixels.
        auto image = std::make_shared<engine::DecodedImage>(std::move(*result.image));
        queue->Post([weak, handle, image] {
            auto state = weak.lock();
            if (!state) return;
            Callback load;
            bool mipmaps = false;
            {
                std::lock_guard lock(state->mutex);
                auto found = state->pending.find(handle);
                if (found == state->pending.end()) return;  // released or deinitialised meanwhile
                mipmaps = found->second;
                state->pending.erase(found);
                load = state->onLoad;
            }
            // The upload runs without the lock. Releases belong to the main thread too, so none
            // can free the texture between the check above and this call.
            state->textures->Upload(handle, *image, mipmaps);
            // The id and the new texture are the same value, because the texture handed out at the
            // start was filled in place.
            if (load) load(handle, handle);
        });
    });
    // A refused job will never report, so the texture and its entries are undone here and the 0 is
    // the only answer.
    if (!taken) {
        ReleaseTexture(handle);
        return 0;
    }
    return handle;
}

void Loader::ReleaseTexture(std::uintptr_t texturePointer) {
    bool ours = false;
    {
        std::lock_guard lock(shared->mutex);
        shared->pending.erase(texturePointer);
        // The erase count guards the native release: zero, an unknown handle or a second release
        // of the same one frees nothing.
        ours = shared->made.erase(texturePointer) > 0;
    }
    if (ours) shared->textures->Release(texturePointer);
}

// Entries and callbacks go first, so a job that ends during the join finds nothing to report. The
// lock must be released before Stop, since that job takes the same mutex and the join would
// otherwise wait forever. Textures already made stay recorded and can still be released.
void Loader::Deinit() {
    {
        std::lock_guard lock(shared->mutex);
        shared->onLoad = nullptr;
        shared->onFail = nullptr;
        shared->pending.clear();
    }
    worker.Stop();
}

namespace {

std::shared_ptr<Loader::Shared> LastInitialised() {
    std::lock_guard lock(registrationMutex);
    return lastInitialised.lock();
}

}  // namespace

// Runs the callback on the calling thread and leaves the pending map alone. After Deinit, or once
// the loader is gone, it does nothing.
void Loader::OnTextureLoad(std::uintptr_t textureId, std::uintptr_t newTexturePointer) {
    Callback load;
    if (auto state = LastInitialised()) {
        std::lock_guard lock(state->mutex);
        load = state->onLoad;
    }
    if (load) load(textureId, newTexturePointer);
}

void Loader::OnTextureFail(std::uintptr_t textureId, std::uintptr_t newTexturePointer) {
    Callback fail;
    if (auto state = LastInitialised()) {
        std::lock_guard lock(state->mutex);
        fail = state->onFail;
    }
    if (fail) fail(textureId, newTexturePointer);
}

// A decoded load still counts until its posted work runs on the main thread.
std::size_t Loader::Pending() const {
    std::lock_guard lock(shared->mutex);
    return shared->pending.size();
}

void VxTextureManager::RuntimeInitialize() {
    std::shared_ptr<engine::NativeTextures> textures;
    {
        std::lock_guard lock(registrationMutex);
        textures = nativeTextures;
    }
    // Called outside registrationMutex, which Init locks as well.
    if (textures) TextureManager::RegisterLoader(std::make_shared<VxTextureLoader>(std::move(textures)));
}

// Takes effect at the next RuntimeInitialize; a loader already made keeps the textures it was
// given.
void VxTextureManager::SetNativeTextures(std::shared_ptr<engine::NativeTextures> textures) {
    std::lock_guard lock(registrationMutex);
    nativeTextures = std::move(textures);
}
