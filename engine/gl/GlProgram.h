#pragma once
// A linked GLSL program. Sources are written once for both desktop GL 3.3 core and GLES 3.0: the version line
// (and the default precision on GLES) is put in front here, so the bodies use only what both languages share.

#include <string>
#include <string_view>

namespace engine {

class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // Compiles and links; fails with InvalidOperationException carrying the driver's log.
    void Build(std::string_view vertexBody, std::string_view fragmentBody);
    void Release();

    unsigned Name() const { return program; }
    // -1 when the uniform does not exist (or was optimised away).
    int Uniform(const char* name) const;

    // The version header for the current context ("#version 330 core" or "#version 300 es" + precision).
    static std::string Header();

private:
    unsigned program = 0;
};

}  // namespace engine
