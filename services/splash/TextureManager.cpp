#include "services/splash/TextureManager.h"

#include <map>
#include <mutex>
#include <optional>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Runtime.h"
#include "engine/core/RuntimeResets.h"
#include "engine/render/ImageDecode.h"
#include "engine/resources/FileFetch.h"
#include "services/splash/TextureDecodeWorker.h"

namespace {

using engine::Texture2D;
using engine::TextureFormat;

// A load that finished off the main thread, waiting to be applied on it.
struct Completed {
    std::uintptr_t key = 0;
    std::weak_ptr<Texture2D> texture;
    std::uintptr_t nativePointer = 0;           // a native load: the new native texture
    std::optional<engine::DecodedImage> image;  // a streamed load: the pixels
    std::string error;                          // a streamed load that failed: why
};

struct State {
    std::mutex mutex;  // guards everything below but the worker's own work
    bool initialized = false;
    std::uint64_t run = 0;  // completions of an earlier run (before a Shutdown) are ignored
    std::shared_ptr<ITextureLoader> externalLoader;
    std::shared_ptr<ITextureLoader> registered;
    std::map<std::uintptr_t, std::weak_ptr<Texture2D>> loadingTextures;
    std::vector<Completed> completed;
    // Native loads being started: the loader is called off the lock, so it may answer (from any thread, or
    // from inside the call) before the handle is registered. Such answers wait here: handle -> new native
    // texture, 0 for a failure.
    int starting = 0;
    std::map<std::uintptr_t, std::uintptr_t> early;
    std::weak_ptr<engine::MainThreadQueue> mainThread;
    // Last, so that it is joined first when the process ends (its callbacks take the lock above).
    std::unique_ptr<TextureDecodeWorker> worker;
};

State& S() {
    static State state;
    return state;
}

bool SameTexture(const std::weak_ptr<Texture2D>& a, const std::weak_ptr<Texture2D>& b) {
    return !a.owner_before(b) && !b.owner_before(a);
}

void Initialize() {
    // Every run of the engine starts and ends with a clean manager (its thread joined).
    static engine::RuntimeResetHook reset("TextureManager", [] { TextureManager::Shutdown(); });
    State& s = S();
    std::shared_ptr<ITextureLoader> loader;
    {
        std::lock_guard lock(s.mutex);
        if (s.initialized) return;
        s.initialized = true;
        s.externalLoader = s.registered;
        loader = s.externalLoader;
        if (auto* running = engine::Runtime::CurrentOrNull()) s.mainThread = running->MainThread();
    }
    if (loader) loader->Init(&TextureManager::OnTextureLoad, &TextureManager::OnTextureFail);
}

std::shared_ptr<ITextureLoader> Loader() {
    std::lock_guard lock(S().mutex);
    return S().externalLoader;
}

// Hands a completion recorded under the lock to the main thread: applied at once when already there,
// otherwise through the engine's queue (or left for ApplyCompletedLoads without a running engine).
void ToMainThread(const std::shared_ptr<engine::MainThreadQueue>& queue) {
    if (!queue) return;
    if (queue->IsMainThread()) {
        TextureManager::ApplyCompletedLoads();
    } else {
        queue->Post([] { TextureManager::ApplyCompletedLoads(); });
    }
}

// Called on the decoding thread.
void RecordDecoded(std::uint64_t run, std::uintptr_t key, std::weak_ptr<Texture2D> texture,
                   TextureDecodeWorker::Result result) {
    std::shared_ptr<engine::MainThreadQueue> queue;
    {
        std::lock_guard lock(S().mutex);
        if (run != S().run) return;
        S().completed.push_back(
            {key, std::move(texture), 0, std::move(result.image), std::move(result.error)});
        queue = S().mainThread.lock();
    }
    ToMainThread(queue);
}

// Under the lock: a native loader's answer for `handle` (`pointer` the new native texture, 0 for a failure).
// A waiting load takes it (its completion recorded, or forgotten on a failure); an answer for a handle not
// registered yet waits while a load is being started. Returns the queue to hand a completion to.
std::shared_ptr<engine::MainThreadQueue> AnswerNative(State& s, std::uintptr_t handle,
                                                      std::uintptr_t pointer) {
    auto found = s.loadingTextures.find(handle);
    if (found == s.loadingTextures.end()) {
        if (s.starting > 0) s.early[handle] = pointer;
        return nullptr;
    }
    if (pointer == 0) {
        s.loadingTextures.erase(found);
        return nullptr;
    }
    s.completed.push_back({handle, found->second, pointer, std::nullopt, {}});
    return s.mainThread.lock();
}

std::shared_ptr<Texture2D> Finish(std::shared_ptr<Texture2D> texture) {
    if (!texture) texture = std::make_shared<Texture2D>(4, 4, TextureFormat::RGBA32, false);
    texture->SetHideFlags(engine::HideFlags::DontSave);
    texture->SetWrapMode(engine::TextureWrapMode::Clamp);
    return texture;
}

std::shared_ptr<Texture2D> BlackCopy() {
    auto texture = std::make_shared<Texture2D>(4, 4, TextureFormat::RGBA32, false);
    texture->SetPixels32(engine::Texture2D::BlackTexture()->GetPixels32());
    texture->Apply();
    return texture;
}

}  // namespace

void TextureManager::RegisterLoader(std::shared_ptr<ITextureLoader> newLoader) {
    if (!newLoader) return;
    std::lock_guard lock(S().mutex);
    S().registered = std::move(newLoader);
    S().initialized = false;  // the next load initialises with it
}

std::shared_ptr<Texture2D> TextureManager::LoadTexture(const std::string& imagePath, bool doMipMaps) {
    Initialize();
    std::shared_ptr<Texture2D> result;
    if (auto loader = Loader()) {
        TextureInfo info = loader->GetInfo(imagePath);
        if (info.exist) {
            std::uintptr_t pointer = loader->LoadTexture(imagePath, doMipMaps);
            if (pointer != 0) {
                result = Texture2D::CreateExternalTexture(info.width, info.height, TextureFormat::RGBA32,
                                                          doMipMaps, false, pointer);
            }
        }
    } else {
        result = BlackCopy();
        auto fetch = std::make_shared<engine::FileFetch>(imagePath);
        fetch->Wait();
        if (fetch->Error().empty()) result->LoadImage(fetch->Bytes());
    }
    return Finish(std::move(result));
}

std::shared_ptr<Texture2D> TextureManager::LoadTextureAsync(const std::string& imagePath, bool doMipMaps, int,
                                                            int) {
    Initialize();
    std::shared_ptr<Texture2D> result;
    if (auto loader = Loader()) {
        {
            std::lock_guard lock(S().mutex);
            ++S().starting;
        }
        const TextureInfo info = loader->GetInfo(imagePath);
        const std::uintptr_t handle = loader->LoadTextureAsync(imagePath, doMipMaps);
        if (handle != 0) {
            result = Texture2D::CreateExternalTexture(info.width, info.height, TextureFormat::RGBA32,
                                                      doMipMaps, false, handle);
        }
        std::shared_ptr<engine::MainThreadQueue> queue;
        {
            std::lock_guard lock(S().mutex);
            State& s = S();
            if (result) {
                s.loadingTextures[handle] = result;
                // An answer that came while the loader was called is taken as if it came now.
                if (auto early = s.early.find(handle); early != s.early.end()) {
                    const std::uintptr_t pointer = early->second;
                    s.early.erase(early);
                    queue = AnswerNative(s, handle, pointer);
                }
            }
            if (--s.starting == 0) s.early.clear();  // answers for handles nobody started
        }
        ToMainThread(queue);
    } else {
        result = BlackCopy();
        std::uintptr_t pointer = result->NativeHandle();
        if (pointer != 0) {
            // The address is resolved here, on the main thread; the worker only reads and decodes.
            std::string why;
            const auto path = engine::FileFetch::LocalPath(imagePath, &why);
            if (!path) {
                engine::Log::Error("TextureManager: cannot load '" + imagePath + "': " + why);
            } else {
                std::lock_guard lock(S().mutex);
                State& s = S();
                if (!s.worker) s.worker = std::make_unique<TextureDecodeWorker>();
                s.loadingTextures[pointer] = result;
                std::weak_ptr<Texture2D> waiting = result;
                const std::uint64_t run = s.run;
                const bool taken =
                    s.worker->Submit(*path, [run, pointer, waiting](TextureDecodeWorker::Result decoded) {
                        RecordDecoded(run, pointer, waiting, std::move(decoded));
                    });
                if (!taken) s.loadingTextures.erase(pointer);
            }
        }
    }
    return Finish(std::move(result));
}

void TextureManager::UnloadTexture(const std::shared_ptr<Texture2D>& texture) {
    if (!texture) return;
    std::uintptr_t pointer = texture->NativeHandle();
    if (pointer == 0) return;
    std::shared_ptr<ITextureLoader> loader;
    {
        std::lock_guard lock(S().mutex);
        // The renderer may have given the texture a native handle of its own since the load began, so the
        // waiting load is found by its texture as well as by the handle it was started under.
        std::weak_ptr<Texture2D> which = texture;
        for (auto it = S().loadingTextures.begin(); it != S().loadingTextures.end();) {
            if (it->first == pointer || SameTexture(it->second, which)) {
                it = S().loadingTextures.erase(it);
            } else {
                ++it;
            }
        }
        loader = S().externalLoader;
    }
    if (loader) loader->ReleaseTexture(pointer);
}

void TextureManager::OnTextureLoad(std::uintptr_t textureId, std::uintptr_t newTexturePointer) {
    if (newTexturePointer == 0) return;  // no texture to apply: the load stays waiting
    std::shared_ptr<engine::MainThreadQueue> queue;
    {
        std::lock_guard lock(S().mutex);
        queue = AnswerNative(S(), textureId, newTexturePointer);
    }
    ToMainThread(queue);
}

void TextureManager::OnTextureFail(std::uintptr_t textureId, std::uintptr_t) {
    std::lock_guard lock(S().mutex);
    AnswerNative(S(), textureId, 0);
}

void TextureManager::ApplyCompletedLoads() {
    std::vector<Completed> ready;
    {
        std::lock_guard lock(S().mutex);
        ready.swap(S().completed);
        // Only loads still waiting are applied (each once); an unloaded texture stays as it is.
        for (auto& each : ready) {
            auto found = S().loadingTextures.find(each.key);
            if (found != S().loadingTextures.end() && SameTexture(found->second, each.texture)) {
                S().loadingTextures.erase(found);
            } else {
                each.texture.reset();
            }
        }
    }
    for (auto& each : ready) {
        if (!each.error.empty()) engine::Log::Error("TextureManager: " + each.error);
        auto texture = each.texture.lock();
        if (!texture) continue;
        if (each.nativePointer != 0) {
            texture->UpdateExternalTexture(each.nativePointer);
        } else if (each.image) {
            texture->Reinitialize(each.image->width, each.image->height);
            texture->SetPixels32(std::move(each.image->pixels));
            texture->Apply();
        }
    }
}

std::size_t TextureManager::PendingLoads() {
    std::lock_guard lock(S().mutex);
    return S().loadingTextures.size();
}

void TextureManager::Shutdown() {
    std::shared_ptr<ITextureLoader> loader;
    std::unique_ptr<TextureDecodeWorker> worker;
    {
        std::lock_guard lock(S().mutex);
        State& s = S();
        ++s.run;
        if (s.initialized) loader = s.externalLoader;
        s.initialized = false;
        s.externalLoader.reset();
        s.loadingTextures.clear();
        s.completed.clear();
        s.early.clear();
        s.mainThread.reset();
        worker = std::move(s.worker);
    }
    // Joined off the lock: a decode finishing now takes the lock, sees the new run and records nothing.
    if (worker) worker->Stop();
    if (loader) loader->Deinit();
}

void TextureManager::ResetForTests() {
    Shutdown();
    std::lock_guard lock(S().mutex);
    S().registered.reset();
}
