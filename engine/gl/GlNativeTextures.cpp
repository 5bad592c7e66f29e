/*
 * Gives out GL textures as plain integer handles and remembers the names it generated, which
 * decides what later calls may touch. Create makes a name filled with black, Upload replaces its
 * storage, and Release forgets and deletes it. Upload and Release ignore a handle whose name is
 * not in the set.
 */
#include "engine/gl/GlNativeTextures.h"

#include <epoxy/gl.h>

#include <limits>
#include <vector>

namespace engine {

namespace {

// The GL name a handle holds; 0 for a handle that cannot be one.
unsigned GlName(std::uintptr_t texture) {
    return texture <= std::numeric_limits<unsigned>::max() ? static_cast<unsigned>(texture) : 0u;
}

}  // namespace

GlNativeTextures::~GlNativeTextures() {
    for (unsigned name : made) glDeleteTextures(1, &name);
}

std::uintptr_t GlNativeTextures::Create(int width, int height) {
    if (width <= 0 || height <= 0) return 0;
    unsigned name = 0;
    glGenTextures(1, &name);
    if (name == 0) return 0;
    made.insert(name);
    // Opaque black shows until Upload runs; a 2 by 2 texture gets four pixels. The casts make the
    // product run in size_t rather than int.
    const std::vector<Color32> black(static_cast<std::size_t>(width) * static_cast<std::size_t>(height),
                                     Color32(0, 0, 0, 255));
    glBindTexture(GL_TEXTURE_2D, name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, black.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return name;
}

void GlNativeTextures::Upload(std::uintptr_t texture, const DecodedImage& image, bool mipmaps) {
    const unsigned name = GlName(texture);
    if (name == 0 || !made.contains(name) || image.width <= 0 || image.height <= 0) return;
    glBindTexture(GL_TEXTURE_2D, name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Rows go bottom first, as GL reads them.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 image.pixels.data());
    if (mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
    // Set again on each upload, because a mipmap filter over a texture without its full chain
    // leaves it incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
}

void GlNativeTextures::Release(std::uintptr_t texture) {
    const unsigned name = GlName(texture);
    // A second Release of the same handle finds nothing to erase and returns before reaching GL.
    if (name == 0 || made.erase(name) == 0) return;
    glDeleteTextures(1, &name);
}

}  // namespace engine
