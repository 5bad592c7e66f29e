#pragma once
// The male head's hair pieces, built once per process (MeshCache): the roster's patients wear them in the
// menu and hand them to the level's head, which starts with the same ones.

#include <memory>

#include "engine/render/Mesh.h"

namespace Molaris::Content {

std::shared_ptr<engine::Mesh> SharedMoustacheMesh();
std::shared_ptr<engine::Mesh> SharedBeardMesh();

}  // namespace Molaris::Content
