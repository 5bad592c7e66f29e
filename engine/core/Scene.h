#pragma once
// Scenes: named sets of root scene objects, built by registered builders and switched at the end of a frame.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"

namespace engine {

class GameObject;

class Scene {
public:
    explicit Scene(std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return name; }
    bool IsLoaded() const { return loaded; }
    int RootCount() const { return static_cast<int>(roots.size()); }
    std::vector<GameObject*> GetRootGameObjects() const;

private:
    friend class GameObject;
    friend class Transform;
    friend class Runtime;

    std::string name;
    std::vector<std::unique_ptr<GameObject>> roots;
    bool loaded = false;
};

// Builds the content of a scene: creates its scene objects in the (already active) new scene.
using SceneBuilder = std::function<void(Scene&)>;

class SceneManager {
public:
    // Registers (or replaces) the builder of a scene name.
    static void RegisterScene(std::string name, SceneBuilder builder);
    static bool HasScene(std::string_view name);
    // Switches to the named scene at the end of the current frame. An unknown name fails at once with an
    // ArgumentException, so a typo never shows up as an empty screen.
    static void LoadScene(std::string_view name);
    static Scene& GetActiveScene();
    // Raised after a scene was built and its objects woke up.
    static EventSource<Scene&> SceneLoaded() { return SceneLoadedEvent(); }
    // The registered builder of a scene name, or nullptr.
    static const SceneBuilder* FindBuilder(std::string_view name);

private:
    friend class Runtime;
    static Event<Scene&>& SceneLoadedEvent();
};

}  // namespace engine
