#pragma once
// Immediate drawing for code that draws meshes itself (previews, extension helpers): set a material's pass,
// then draw a mesh with a matrix at once. The drawing back end plugs in here; without one (headless) the
// calls do nothing but are still counted, so tests can see them.

#include <memory>

#include "engine/math/Matrix4x4.h"

namespace engine {

class Material;
class Mesh;

class GraphicsBackend {
public:
    virtual ~GraphicsBackend() = default;
    virtual bool SetPass(const Material& material, int pass) = 0;
    virtual void DrawMeshNow(const Mesh& mesh, const Matrix4x4& matrix, int subMesh) = 0;
};

class Graphics {
public:
    static void SetBackend(std::shared_ptr<GraphicsBackend> backend);
    static GraphicsBackend* Backend();

    // Makes the material's pass current for the following immediate draws; false when the shader has no such
    // pass.
    static bool SetPass(const Material& material, int pass);
    static void DrawMeshNow(const Mesh& mesh, const Matrix4x4& matrix, int subMesh = 0);
};

}  // namespace engine
