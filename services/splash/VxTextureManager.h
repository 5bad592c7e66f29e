#pragma once
// The registration point of a native texture loader for TextureManager, and that loader.
//
// VxTextureLoader makes native textures through the drawing back end's NativeTextures (GL textures of the
// window). An asynchronous load answers at once with a black native texture of the image's size as its
// handle; the file is read and decoded on the loader's own thread; the pixels are uploaded into that
// texture on the main thread (through the running engine's queue) and the load callback is called there. A
// file that cannot be read or decoded is reported as an error, the fail callback is called from the loader's
// thread, and nothing is uploaded. Releasing a texture whose load is under way cancels it. Deinit (and the
// loader's end) joins its thread and forgets every load under way: nothing is uploaded afterwards.
//
// Without native textures (headless) the loader answers as a device without one: no image exists, every
// load answers 0. Without a running engine (nothing to take a result to the main thread) an asynchronous load
// answers 0.

#include <memory>

#include "engine/render/NativeTextures.h"
#include "services/splash/TextureDecodeWorker.h"
#include "services/splash/TextureManager.h"

class VxTextureManager {
public:
    class VxTextureLoader final : public ITextureLoader {
    public:
        explicit VxTextureLoader(std::shared_ptr<engine::NativeTextures> textures = nullptr);
        ~VxTextureLoader() override;
        VxTextureLoader(const VxTextureLoader&) = delete;
        VxTextureLoader& operator=(const VxTextureLoader&) = delete;

        /// Stores the callbacks and the running engine's queue. Main thread.
        void Init(Callback callbackLoad, Callback callbackFail) override;
        /// The image's size from its file header. `imagePath` is a file address ("file:///…").
        TextureInfo GetInfo(const std::string& imagePath) override;
        /// Reads, decodes and makes the native texture on the calling (main) thread; 0 on failure.
        std::uintptr_t LoadTexture(const std::string& imagePath, bool doMipMaps) override;
        /// The handle of the black native texture that is filled later; 0 on failure.
        std::uintptr_t LoadTextureAsync(const std::string& imagePath, bool doMipMaps) override;
        /// Cancels a load under way and frees a native texture this loader made. Main thread.
        void ReleaseTexture(std::uintptr_t texturePointer) override;
        /// Clears the callbacks, joins the thread and forgets the loads under way. Main thread.
        void Deinit() override;

        /// Forward to the callbacks of the loader initialised last (as the native side reports).
        static void OnTextureLoad(std::uintptr_t textureId, std::uintptr_t newTexturePointer);
        static void OnTextureFail(std::uintptr_t textureId, std::uintptr_t newTexturePointer);

        /// Loads under way.
        std::size_t Pending() const;

        struct Shared;  // the state below, defined with the loader

    private:
        std::shared_ptr<Shared> shared;  // reached by the thread and by work posted to the main thread
        TextureDecodeWorker worker;      // last: joined before the rest goes
    };

    /// Registers a VxTextureLoader with TextureManager when native textures were given (a window's
    /// back end); registers nothing otherwise. Runs when the application starts; main thread.
    static void RuntimeInitialize();
    /// The drawing back end's native textures for the loader RuntimeInitialize registers; none to
    /// register nothing.
    static void SetNativeTextures(std::shared_ptr<engine::NativeTextures> textures);
};
