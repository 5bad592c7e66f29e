/*
 * Keeps the built meshes in one table that lives as long as the process; no entry is dropped, so a
 * cached mesh is never freed before exit.
 */
#include "content/meshes/MeshCache.h"

#include <cstdio>
#include <unordered_map>

namespace Molaris::Content {

namespace {

struct Cache {
    std::unordered_map<std::string, std::shared_ptr<engine::Mesh>> meshes;
    int builds = 0;
};

Cache& TheCache() {
    static Cache cache;
    return cache;
}

}  // namespace

std::shared_ptr<engine::Mesh> CachedMesh(const std::string& key,
                                         const std::function<std::shared_ptr<engine::Mesh>()>& build) {
    Cache& cache = TheCache();
    if (auto found = cache.meshes.find(key); found != cache.meshes.end()) return found->second;
    // A null result is stored like any mesh, so a failed build is not tried again for that key.
    std::shared_ptr<engine::Mesh> mesh = build();
    ++cache.builds;
    cache.meshes.emplace(key, mesh);
    return mesh;
}

std::string MeshKey(const char* name, std::initializer_list<float> numbers) {
    std::string key = name;
    for (float n : numbers) {
        char text[32];
        // For example, 1.5 becomes "/0x1.8p+0" or an equal spelling; a float in this form fits
        // well within 32 characters.
        std::snprintf(text, sizeof(text), "/%a", static_cast<double>(n));  // hexadecimal: exact
        key += text;
    }
    return key;
}

int CachedMeshBuilds() {
    return TheCache().builds;
}

}  // namespace Molaris::Content
