#pragma once
// A shader name and its named properties (colours, floats, vectors, textures). Materials are shared assets;
// a renderer hands out its own copies on request (Renderer::Materials) so that recolouring one object does
// not recolour every object that shares the material.

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector4.h"

namespace engine {

class Shader;
class Texture2D;

// What a material is made of: the shader, its properties and the render queue. A copy takes all of it; one
// record, so that a property added later is copied too.
struct MaterialData {
    std::shared_ptr<Shader> shader;
    std::map<std::string, Color, std::less<>> colors;
    std::map<std::string, float, std::less<>> floats;
    std::map<std::string, Vector4, std::less<>> vectors;
    std::map<std::string, std::shared_ptr<Texture2D>, std::less<>> textures;
    std::map<std::string, Vector4, std::less<>> textureTransforms;  // scale xy, offset zw
    int renderQueue = 2000;
};

class Material : public Object, private MaterialData {
public:
    static constexpr const char* kDefaultShader = "Standard";
    static constexpr const char* kMainColor = "_Color";
    static constexpr const char* kMainTexture = "_MainTex";

    // A material of the shader with the main colour (white) and main texture (none) properties.
    explicit Material(std::string_view shaderName = kDefaultShader);
    explicit Material(std::shared_ptr<Shader> shader);
    // A copy of every property and the shader, named "<name> (Instance)"; its version count starts afresh.
    // Written out for the name: the data is copied as one record.
    Material(const Material& other);

    const std::shared_ptr<Shader>& GetShader() const { return shader; }
    void SetShader(std::shared_ptr<Shader> value) {
        shader = std::move(value);
        Touch();
    }
    // The shader's name ("" without one); setting it looks the shader up by name.
    std::string ShaderName() const;
    void SetShaderName(std::string_view value);
    // Makes pass `pass` current for immediate drawing (Graphics::DrawMeshNow); false when there is no such
    // pass.
    bool SetPass(int pass) const;

    // Whether the property exists in any kind (set once, or declared by the constructor).
    bool HasProperty(std::string_view name) const;

    // Reading a missing property gives the default (black / 0 / none) and logs nothing.
    Color GetColor(std::string_view name) const;
    void SetColor(std::string_view name, Color value);
    float GetFloat(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    int GetInt(std::string_view name) const { return static_cast<int>(GetFloat(name)); }
    void SetInt(std::string_view name, int value) { SetFloat(name, static_cast<float>(value)); }
    Vector4 GetVector(std::string_view name) const;
    void SetVector(std::string_view name, Vector4 value);
    std::shared_ptr<Texture2D> GetTexture(std::string_view name) const;
    void SetTexture(std::string_view name, std::shared_ptr<Texture2D> value);
    Vector2 GetTextureScale(std::string_view name) const;
    void SetTextureScale(std::string_view name, Vector2 value);
    Vector2 GetTextureOffset(std::string_view name) const;
    void SetTextureOffset(std::string_view name, Vector2 value);

    // The main colour "_Color" and main texture "_MainTex".
    Color GetMainColor() const { return GetColor(kMainColor); }
    void SetMainColor(Color value) { SetColor(kMainColor, value); }
    std::shared_ptr<Texture2D> MainTexture() const { return GetTexture(kMainTexture); }
    void SetMainTexture(std::shared_ptr<Texture2D> value) { SetTexture(kMainTexture, std::move(value)); }

    // Copies the properties and shader of another material into this one.
    void CopyPropertiesFromMaterial(const Material& other);

    int RenderQueue() const { return renderQueue; }
    void SetRenderQueue(int value) {
        renderQueue = value;
        Touch();
    }

    // Named maps, for back ends and tools that walk every property.
    const std::map<std::string, Color, std::less<>>& ColorProperties() const { return colors; }
    const std::map<std::string, float, std::less<>>& FloatProperties() const { return floats; }
    const std::map<std::string, Vector4, std::less<>>& VectorProperties() const { return vectors; }
    const std::map<std::string, std::shared_ptr<Texture2D>, std::less<>>& TextureProperties() const {
        return textures;
    }

    std::uint64_t Version() const { return version; }

private:
    void Touch() { ++version; }

    // Grows with each change, so what was built from the material can tell it is stale.
    std::uint64_t version = 0;
};

}  // namespace engine
