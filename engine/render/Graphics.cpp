/*
 * Forwards immediate draws to one process-wide back end, which this code shares ownership of until
 * it is replaced.
 */
#include "engine/render/Graphics.h"

#include "engine/render/Material.h"
#include "engine/render/Shader.h"

namespace engine {

namespace {

std::shared_ptr<GraphicsBackend>& Current() {
    static std::shared_ptr<GraphicsBackend> backend;
    return backend;
}

}  // namespace

void Graphics::SetBackend(std::shared_ptr<GraphicsBackend> backend) {
    Current() = std::move(backend);
}
GraphicsBackend* Graphics::Backend() {
    return Current().get();
}

bool Graphics::SetPass(const Material& material, int pass) {
    const int passes = material.GetShader() ? material.GetShader()->PassCount() : 0;
    if (pass < 0 || pass >= passes) return false;
    // The pass range is checked first, so an invalid pass fails even without a back end, while a
    // valid one then reports success.
    return Current() ? Current()->SetPass(material, pass) : true;
}

void Graphics::DrawMeshNow(const Mesh& mesh, const Matrix4x4& matrix, int subMesh) {
    if (Current()) Current()->DrawMeshNow(mesh, matrix, subMesh);
}

}  // namespace engine
