#include "services/splash/TextureManager.h"

#include <map>
#include <mutex>
#include <vector>

#include "engine/core/MainThreadQueue.h"
#include "engine/core/Runtime.h"
#include "engine/resources/FileFetch.h"

namespace {

using engine::Texture2D;
using engine::TextureFormat;

struct Completed {
    std::weak_ptr<Texture2D> texture;
    std::uintptr_t pointer = 0;
};

struct State {
    std::mutex mutex;  // guards everything below
    bool initialized = false;
    std::shared_ptr<ITextureLoader> externalLoader;
    std::shared_ptr<ITextureLoader> registered;
    std::map<std::uintptr_t, std::weak_ptr<Texture2D>> loadingTextures;
    std::vector<Completed> completed;
    std::weak_ptr<engine::MainThreadQueue> mainThread;
};

State& S() {
    static State state;
    return state;
}

void Initialize() {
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
        std::lock_guard lock(S().mutex);
        TextureInfo info = loader->GetInfo(imagePath);
        std::uintptr_t handle = loader->LoadTextureAsync(imagePath, doMipMaps);
        if (handle != 0) {
            result = Texture2D::CreateExternalTexture(info.width, info.height, TextureFormat::RGBA32,
                                                      doMipMaps, false, handle);
            S().loadingTextures[handle] = result;
        }
    } else {
        result = BlackCopy();
        std::uintptr_t pointer = result->NativeHandle();
        if (pointer != 0) {
            {
                std::lock_guard lock(S().mutex);
                S().loadingTextures[pointer] = result;
            }
            auto fetch = engine::FileFetch::Get(imagePath);
            // Completed on the main thread: the pixels are applied there.
            fetch->OnCompleted([pointer](engine::AsyncOperation& operation) {
                std::shared_ptr<Texture2D> waiting;
                {
                    std::lock_guard lock(S().mutex);
                    auto found = S().loadingTextures.find(pointer);
                    if (found == S().loadingTextures.end()) return;
                    waiting = found->second.lock();
                    S().loadingTextures.erase(found);
                }
                auto& done = static_cast<engine::FileFetch&>(operation);
                if (waiting && done.Error().empty()) waiting->LoadImage(done.Bytes());
            });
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
        S().loadingTextures.erase(pointer);
        loader = S().externalLoader;
    }
    if (loader) loader->ReleaseTexture(pointer);
}

void TextureManager::OnTextureLoad(std::uintptr_t textureId, std::uintptr_t newTexturePointer) {
    std::shared_ptr<engine::MainThreadQueue> queue;
    {
        std::lock_guard lock(S().mutex);
        auto found = S().loadingTextures.find(textureId);
        if (newTexturePointer == 0 || found == S().loadingTextures.end()) return;
        S().completed.push_back({found->second, newTexturePointer});
        S().loadingTextures.erase(found);
        queue = S().mainThread.lock();
    }
    if (queue) queue->Post([] { ApplyCompletedLoads(); });
}

void TextureManager::OnTextureFail(std::uintptr_t textureId, std::uintptr_t) {
    std::lock_guard lock(S().mutex);
    S().loadingTextures.erase(textureId);
}

void TextureManager::ApplyCompletedLoads() {
    std::vector<Completed> ready;
    {
        std::lock_guard lock(S().mutex);
        ready.swap(S().completed);
    }
    for (const auto& each : ready) {
        if (auto texture = each.texture.lock()) texture->UpdateExternalTexture(each.pointer);
    }
}

std::size_t TextureManager::PendingLoads() {
    std::lock_guard lock(S().mutex);
    return S().loadingTextures.size();
}

void TextureManager::ResetForTests() {
    std::shared_ptr<ITextureLoader> loader;
    {
        std::lock_guard lock(S().mutex);
        loader = S().externalLoader;
        S().initialized = false;
        S().externalLoader.reset();
        S().registered.reset();
        S().loadingTextures.clear();
        S().completed.clear();
        S().mainThread.reset();
    }
    if (loader) loader->Deinit();
}
