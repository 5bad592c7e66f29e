#pragma once
// An off-screen frame buffer: colour and depth, multisampled when asked, resolved into a plain colour buffer
// that can be read back (screenshots, render tests).

#include <memory>

namespace engine {

class Texture2D;

class RenderTarget {
public:
    // Fails with InvalidOperationException when the driver cannot make a complete frame buffer.
    RenderTarget(int width, int height, int samples = 4);
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    int Width() const { return width; }
    int Height() const { return height; }
    int Samples() const { return samples; }

    // Makes it the frame buffer that drawing goes to.
    void Bind() const;
    // Resolves the samples and reads the pixels (bottom row first, as Texture2D keeps them).
    std::shared_ptr<Texture2D> ReadPixels() const;

private:
    void Release();

    int width;
    int height;
    int samples;
    unsigned drawFbo = 0;
    unsigned colorBuffer = 0;
    unsigned depthBuffer = 0;
    unsigned resolveFbo = 0;
    unsigned resolveColor = 0;
};

}  // namespace engine
