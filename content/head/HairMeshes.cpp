/*
 * Both pieces are fitted to the male head shape and cached under fixed keys, so an edit to either
 * mesh reaches every wearer.
 */
#include "content/head/HairMeshes.h"

#include "content/head/HeadMeshes.h"
#include "content/meshes/MeshCache.h"

namespace Molaris::Content {

std::shared_ptr<engine::Mesh> SharedMoustacheMesh() {
    return CachedMesh("moustache/male", [] { return BuildMoustacheMesh(MaleHeadShape()); });
}

std::shared_ptr<engine::Mesh> SharedBeardMesh() {
    return CachedMesh("beard/male", [] { return BuildBeardMesh(MaleHeadShape()); });
}

}  // namespace Molaris::Content
