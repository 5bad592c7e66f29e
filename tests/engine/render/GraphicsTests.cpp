/*
 * Checks that material passes and immediate draws reach the installed backend, by installing one
 * that writes each call down as text and comparing the whole list at the end. Shader lookup and
 * swapping are checked on the same material along the way.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/Primitives.h"
#include "engine/render/Shader.h"

namespace engine {
namespace {

class RecordingBackend : public GraphicsBackend {
public:
    std::vector<std::string> calls;
    bool SetPass(const Material& material, int pass) override {
        calls.push_back("pass " + material.ShaderName() + " " + std::to_string(pass));
        return true;
    }
    void DrawMeshNow(const Mesh& mesh, const Matrix4x4& matrix, int subMesh) override {
        // The x position is cut to an integer, so a move by 3 reads "at 3" without float
        // formatting.
        calls.push_back("draw " + mesh.Name() + " " + std::to_string(subMesh) + " at " +
                        std::to_string(static_cast<int>(matrix.GetPosition().x)));
    }
};

TEST(GraphicsTest, ImmediateDrawsReachTheBackendAndShadersAreShared) {
    auto backend = std::make_shared<RecordingBackend>();
    Graphics::SetBackend(backend);
    Material material("Unlit/Color");
    EXPECT_EQ(material.GetShader(), Shader::Find("Unlit/Color"));
    EXPECT_TRUE(material.SetPass(0));
    // The backend accepts any pass, so this refusal comes from the material, and no "pass 1" entry
    // may appear in the list.
    EXPECT_FALSE(material.SetPass(1));  // one pass only
    auto cube = Primitives::Cube();
    Graphics::DrawMeshNow(*cube, Matrix4x4::Translate(Vector3(3, 0, 0)));

    // Swapping the shader and back, as a replacement-shader draw does.
    auto remembered = material.GetShader();
    material.SetShader(Shader::Find("Hidden/Replacement"));
    EXPECT_EQ(material.ShaderName(), "Hidden/Replacement");
    material.SetShader(remembered);
    EXPECT_EQ(material.ShaderName(), "Unlit/Color");

    // The test keeps its own pointer, so the recorded calls can still be read after the backend is
    // removed.
    Graphics::SetBackend(nullptr);
    Graphics::DrawMeshNow(*cube, Matrix4x4::Identity());  // headless: nothing happens
    EXPECT_EQ(backend->calls, (std::vector<std::string>{"pass Unlit/Color 0", "draw Cube 0 at 3"}));
}

}  // namespace
}  // namespace engine
