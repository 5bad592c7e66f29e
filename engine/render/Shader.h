#pragma once
// A shader by name. The drawing back end maps names to its programs; headless, a shader is only its name.
// Shader::Find hands out one shared instance per name.

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Object.h"

namespace engine {

class Shader : public Object {
public:
    explicit Shader(std::string name) : Object(std::move(name)) {}

    // The shader of the name (made on first request, then the same one); nullptr for an empty name.
    static std::shared_ptr<Shader> Find(std::string_view name);

    // Passes a material of this shader can be drawn with.
    int PassCount() const { return passCount; }
    void SetPassCount(int value) { passCount = value < 1 ? 1 : value; }

private:
    int passCount = 1;
};

}  // namespace engine
