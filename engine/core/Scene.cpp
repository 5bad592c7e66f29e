/*
 * Maps scene names to builders in one process-wide table and passes a load request to the current
 * Runtime only once its name is found there.
 */
#include "engine/core/Scene.h"

#include <unordered_map>

#include "engine/base/Exceptions.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace engine {

namespace {
std::unordered_map<std::string, SceneBuilder>& Builders() {
    static std::unordered_map<std::string, SceneBuilder> builders;
    return builders;
}
}  // namespace

Scene::Scene(std::string name) : name(std::move(name)) {}

// Defined here because roots owns GameObjects, which the header only forward-declares.
Scene::~Scene() = default;

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> out;
    out.reserve(roots.size());
    for (const auto& root : roots) {
        // Destroyed roots can still sit in the list, and RootCount includes them: with three
        // roots, one destroyed, it gives 3 and this returns 2.
        if (!root->destroyed) out.push_back(root.get());
    }
    return out;
}

void SceneManager::RegisterScene(std::string name, SceneBuilder builder) {
    Builders()[std::move(name)] = std::move(builder);
}

bool SceneManager::HasScene(std::string_view name) {
    return FindBuilder(name) != nullptr;
}

const SceneBuilder* SceneManager::FindBuilder(std::string_view name) {
    auto& builders = Builders();
    auto it = builders.find(std::string(name));
    // The pointer survives later registrations, but registering the same name again replaces the
    // builder it points to.
    return it == builders.end() ? nullptr : &it->second;
}

void SceneManager::LoadScene(std::string_view name) {
    if (!HasScene(name)) {
        throw ArgumentException("Scene '" + std::string(name) + "' is not registered", "sceneName");
    }
    Runtime::Current().RequestSceneLoad(std::string(name));
}

Scene& SceneManager::GetActiveScene() {
    return Runtime::Current().ActiveScene();
}

Event<Scene&>& SceneManager::SceneLoadedEvent() {
    static Event<Scene&> event;
    return event;
}

}  // namespace engine
