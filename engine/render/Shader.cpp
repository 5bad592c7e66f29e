/*
 * Keeps a process-wide table of shaders by name. One lock spans lookup and insertion, so threads
 * asking for the same new name receive the same instance.
 */
#include "engine/render/Shader.h"

#include <map>
#include <mutex>

namespace engine {

std::shared_ptr<Shader> Shader::Find(std::string_view name) {
    if (name.empty()) return nullptr;
    static std::mutex lock;
    static std::map<std::string, std::shared_ptr<Shader>, std::less<>> shaders;
    std::lock_guard<std::mutex> guard(lock);
    auto it = shaders.find(name);
    if (it != shaders.end()) return it->second;
    auto shader = std::make_shared<Shader>(std::string(name));
    shaders.emplace(std::string(name), shader);
    return shader;
}

}  // namespace engine
