/*
 * Turns two shader bodies into one linked GL program, with the header for the current context put
 * before both. Build drops the old program first, then compiles the two stages and links them. A
 * failure at any of these steps throws and leaves the object without a program.
 */
#include "engine/gl/GlProgram.h"

#include <epoxy/gl.h>

#include "engine/base/Exceptions.h"

namespace engine {

namespace {

GLuint Compile(GLenum kind, const std::string& source) {
    GLuint shader = glCreateShader(kind);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetShaderInfoLog(shader, sizeof(log) - 1, nullptr, log);
        glDeleteShader(shader);
        throw InvalidOperationException(std::string(kind == GL_VERTEX_SHADER ? "Vertex" : "Fragment") +
                                        " shader failed to compile: " + log);
    }
    return shader;
}

}  // namespace

GlProgram::~GlProgram() {
    Release();
}

std::string GlProgram::Header() {
    if (!epoxy_is_desktop_gl())
        return "#version 300 es\nprecision highp float;\nprecision mediump sampler2D;\n";
    return "#version 330 core\n";
}

void GlProgram::Build(std::string_view vertexBody, std::string_view fragmentBody) {
    Release();
    const std::string header = Header();
    GLuint vs = Compile(GL_VERTEX_SHADER, header + std::string(vertexBody));
    GLuint fs = 0;
    try {
        fs = Compile(GL_FRAGMENT_SHADER, header + std::string(fragmentBody));
    } catch (...) {
        // The vertex shader is a bare GL name that nothing else would free once the exception
        // leaves.
        glDeleteShader(vs);
        throw;
    }
    program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // Deleting an attached shader just flags it; GL frees it when the program goes.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetProgramInfoLog(program, sizeof(log) - 1, nullptr, log);
        // The log is copied out first, since it belongs to the program deleted here.
        Release();
        throw InvalidOperationException(std::string("Shader program failed to link: ") + log);
    }
}

void GlProgram::Release() {
    if (program) glDeleteProgram(program);
    program = 0;
}

int GlProgram::Uniform(const char* name) const {
    // GL silently ignores a uniform set at -1, so callers can pass this result straight on.
    return program ? glGetUniformLocation(program, name) : -1;
}

}  // namespace engine
