#pragma once
// Procedural meshes built once per process and shared by every scene that shows them. The game's meshes
// never change after they are built (nothing writes to a drawn mesh), so the menu's patients and the level's
// head can wear the same hair pieces, and a second level reuses the first one's head, instead of building
// them again at every scene load.
//
//   auto beard = CachedMesh("beard/male", [] { return BuildBeardMesh(MaleHeadShape()); });
//
// Main thread only (scenes are built there).

#include <functional>
#include <memory>
#include <string>

#include "engine/render/Mesh.h"

namespace Molaris::Content {

// The mesh cached under `key`, built by `build` on the first call for that key. The key names everything
// the mesh is built from (use MeshKey for numbers).
std::shared_ptr<engine::Mesh> CachedMesh(const std::string& key,
                                         const std::function<std::shared_ptr<engine::Mesh>()>& build);
// "name/1.5/20/…": a key from a name and the numbers a mesh is built from, exactly (no rounding).
std::string MeshKey(const char* name, std::initializer_list<float> numbers);

// Meshes built so far through the cache (tests).
int CachedMeshBuilds();

}  // namespace Molaris::Content
