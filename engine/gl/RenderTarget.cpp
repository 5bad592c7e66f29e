/*
 * Owns two frame buffers of equal size: one that is drawn into, with colour and depth-stencil at
 * the chosen sample count, and a single-sampled one with colour alone. Drawing goes to the first
 * after Bind; ReadPixels copies it into the second, which merges the samples, and reads the result
 * from there. The GL objects are made in the constructor and deleted in the destructor, so both
 * need the context current.
 */
#include "engine/gl/RenderTarget.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/render/Texture2D.h"

namespace engine {

// The size is checked before any GL object exists, so that throw leaves nothing to free.
RenderTarget::RenderTarget(int w, int h, int requestedSamples) : width(w), height(h), samples(0) {
    if (w <= 0 || h <= 0) throw ArgumentException("A render target needs a positive size.");
    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    // The driver's limit wins: 4 requested with a maximum of 2 gives 2. Negative requests become
    // 0, which means no multisampling.
    samples = std::clamp(requestedSamples, 0, static_cast<int>(maxSamples));

    glGenFramebuffers(1, &drawFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, drawFbo);
    glGenRenderbuffers(1, &colorBuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, colorBuffer);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, w, h);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorBuffer);
    glGenRenderbuffers(1, &depthBuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, depthBuffer);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH24_STENCIL8, w, h);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depthBuffer);
    const GLenum drawStatus = glCheckFramebufferStatus(GL_FRAMEBUFFER);

    glGenFramebuffers(1, &resolveFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, resolveFbo);
    glGenRenderbuffers(1, &resolveColor);
    glBindRenderbuffer(GL_RENDERBUFFER, resolveColor);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, resolveColor);
    const GLenum resolveStatus = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    if (drawStatus != GL_FRAMEBUFFER_COMPLETE || resolveStatus != GL_FRAMEBUFFER_COMPLETE) {
        // A constructor that throws never reaches its destructor, so the objects are freed here.
        // Both statuses were saved beforehand for the message.
        Release();
        throw InvalidOperationException("The off-screen frame buffer is incomplete (status " +
                                        std::to_string(drawStatus) + ", " + std::to_string(resolveStatus) +
                                        ").");
    }
}

RenderTarget::~RenderTarget() {
    Release();
}

void RenderTarget::Release() {
    if (drawFbo) glDeleteFramebuffers(1, &drawFbo);
    if (resolveFbo) glDeleteFramebuffers(1, &resolveFbo);
    if (colorBuffer) glDeleteRenderbuffers(1, &colorBuffer);
    if (depthBuffer) glDeleteRenderbuffers(1, &depthBuffer);
    if (resolveColor) glDeleteRenderbuffers(1, &resolveColor);
    drawFbo = colorBuffer = depthBuffer = resolveFbo = resolveColor = 0;
}

void RenderTarget::Bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, drawFbo);
    // The viewport is separate from the frame buffer binding, so whoever binds another target next
    // must set it again.
    glViewport(0, 0, width, height);
}

std::shared_ptr<Texture2D> RenderTarget::ReadPixels() const {
    GLint previous = 0;
    // This query returns the draw binding, and the restore below applies it to both the read and
    // the draw target.
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, drawFbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFbo);
    // glReadPixels cannot read a multisampled buffer, so the samples are resolved by this blit
    // first. A resolve needs equal rectangles, which the shared size provides.
    glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, resolveFbo);
    std::vector<Color32> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // GL writes four bytes per pixel, so Color32 has to be laid out as r, g, b, a bytes.
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    auto image = std::make_shared<Texture2D>(width, height);
    image->SetPixels32(std::move(pixels));
    return image;
}

}  // namespace engine
