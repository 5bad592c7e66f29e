#pragma once
// Turns image files into textures: by itself from the streamed file, or through a native loader a platform
// registers (ITextureLoader). A load never yields an empty result: a file that cannot be read gives a 4 x 4
// texture. Every texture is marked not to be saved with the scene and clamps at its edges.
//
// Asynchronous loads return at once a (black, or native placeholder) texture that is filled later. The
// streamed file is read and decoded on the manager's decoding thread; a native loader's completion may come
// from its own thread, even before its LoadTextureAsync has returned (the loader is called off the lock).
// Either is recorded under the lock on the waiting textures and applied on the main thread (through the
// running engine's queue, or by ApplyCompletedLoads): the pixels are set there and the renderer makes its GL
// texture from them there, and a native texture is never retargeted from the loader's thread while the
// renderer may read it. A load that fails is reported as an error and changes nothing. A texture unloaded
// before its load completes stays as it is.
//
// The manager's state lives for one run of the engine: when the runtime ends (Shutdown) the decoding thread
// is joined, the native loader deinitialised and every waiting load forgotten, so nothing is applied after.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/render/Texture2D.h"

class ITextureLoader {
public:
    using Callback = std::function<void(std::uintptr_t textureId, std::uintptr_t newTexturePointer)>;

    struct TextureInfo {
        bool exist = false;
        std::int32_t width = 0;
        std::int32_t height = 0;
    };

    virtual ~ITextureLoader() = default;
    virtual void Init(Callback callbackLoad, Callback callbackFail) = 0;
    virtual TextureInfo GetInfo(const std::string& imagePath) = 0;
    /// 0 on failure.
    virtual std::uintptr_t LoadTexture(const std::string& imagePath, bool doMipMaps) = 0;
    /// A handle under which the completion is reported; 0 on failure.
    virtual std::uintptr_t LoadTextureAsync(const std::string& imagePath, bool doMipMaps) = 0;
    virtual void ReleaseTexture(std::uintptr_t texturePointer) = 0;
    virtual void Deinit() = 0;
};

class TextureManager {
public:
    using TextureInfo = ITextureLoader::TextureInfo;

    /// Remembers a native loader for the loads from now on (a missing one is ignored). Main thread.
    static void RegisterLoader(std::shared_ptr<ITextureLoader> newLoader);

    /// `imagePath` is a file address ("file:///…"). Main thread.
    static std::shared_ptr<engine::Texture2D> LoadTexture(const std::string& imagePath, bool doMipMaps);
    static std::shared_ptr<engine::Texture2D> LoadTextureAsync(const std::string& imagePath, bool doMipMaps,
                                                               int preloadWidth, int preloadHeight);
    static void UnloadTexture(const std::shared_ptr<engine::Texture2D>& texture);

    /// The loader's completions; any thread.
    static void OnTextureLoad(std::uintptr_t textureId, std::uintptr_t newTexturePointer);
    static void OnTextureFail(std::uintptr_t textureId, std::uintptr_t newTexturePointer);

    /// Points the textures whose loads completed at their new native textures. Main thread.
    static void ApplyCompletedLoads();
    /// The number of loads still waiting.
    static std::size_t PendingLoads();

    /// Joins the decoding thread, deinitialises the native loader (it stays registered for the next run) and
    /// forgets every waiting and completed load. Runs when a runtime starts and ends. Main thread.
    static void Shutdown();
    /// Shutdown, and forgets the registered loader too (tests).
    static void ResetForTests();
};
