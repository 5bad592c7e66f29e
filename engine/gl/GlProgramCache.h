#pragma once
// The renderer's shader programs by variant. A variant's sources are registered up front, which costs
// nothing; it is compiled and linked the first time it is asked for, and only then, so a frame that never
// needs a variant (the sky, an instanced path) never pays for it, and start-up compiles only what the first
// frame draws with. A variant may name a hook that runs once right after it links (to read its uniform
// locations), so code using it asks nothing of GL per frame.
//
//   cache.Register("surface", kVertex, kFragment, [this](const GlProgram& p) { u.model = p.Uniform("uModel");
//   }); glUseProgram(cache.Get("surface").Name());      // compiled here the first time
//
// A variant that fails to compile throws InvalidOperationException (with the driver's log) from Get, and is
// tried again on the next Get. Needs the GL context current for Get and Release.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/gl/GlProgram.h"

namespace engine {

class GlProgramCache {
public:
    using Linked = std::function<void(const GlProgram&)>;

    GlProgramCache() = default;
    GlProgramCache(const GlProgramCache&) = delete;
    GlProgramCache& operator=(const GlProgramCache&) = delete;

    // Registers a variant's sources (bodies without the version line; see GlProgram). Registering a name
    // again replaces its sources and frees a program already built from the old ones.
    void Register(std::string name, std::string vertexBody, std::string fragmentBody, Linked linked = {});
    bool Has(std::string_view name) const;

    // The variant's program, compiled and linked on the first call. Fails with ArgumentException for a name
    // never registered.
    const GlProgram& Get(std::string_view name);
    bool IsBuilt(std::string_view name) const;

    // How many times the variant was compiled (0 before its first Get), and all compiles together.
    int BuildCount(std::string_view name) const;
    int TotalBuilds() const { return totalBuilds; }

    // Frees every program; the sources stay, and the next Get compiles again.
    void Release();

private:
    struct Variant {
        std::string name;
        std::string vertex;
        std::string fragment;
        Linked linked;
        std::unique_ptr<GlProgram> program;  // null until built
        int builds = 0;
    };
    Variant* Find(std::string_view name);
    const Variant* Find(std::string_view name) const;

    std::vector<Variant> variants;  // few: looked through in order
    int totalBuilds = 0;
};

}  // namespace engine
