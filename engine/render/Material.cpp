/*
 * Keeps a material's properties in one map per kind, keyed by name, and reads them with a default
 * for names that are absent. The property setters end in Touch(), so Version() grows even when the
 * stored value is unchanged. Scale and offset of a texture share one Vector4, so setting either
 * reads the pair and writes it back.
 */
#include "engine/render/Material.h"

#include "engine/render/Graphics.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"

namespace engine {

namespace {

// The maps compare with std::less<>, so a string_view is looked up without building a std::string.
template <class Map, class V>
V Lookup(const Map& map, std::string_view name, V fallback) {
    auto it = map.find(name);
    return it == map.end() ? fallback : it->second;
}

// Only a name new to the map costs a std::string; an existing entry is overwritten in place.
template <class Map, class V>
void Store(Map& map, std::string_view name, V value) {
    auto it = map.find(name);
    if (it == map.end()) {
        map.emplace(std::string(name), std::move(value));
    } else {
        it->second = std::move(value);
    }
}

}  // namespace

Material::Material(std::string_view shaderName) : Material(Shader::Find(shaderName)) {}

// The two entries make HasProperty true for the main colour and texture from the start, although
// the texture is null.
Material::Material(std::shared_ptr<Shader> s) : Object("New Material") {
    shader = std::move(s);
    colors.emplace(kMainColor, Color::White());
    textures.emplace(kMainTexture, nullptr);
}

std::string Material::ShaderName() const {
    return shader ? shader->Name() : std::string();
}

void Material::SetShaderName(std::string_view value) {
    SetShader(Shader::Find(value));
}

bool Material::SetPass(int pass) const {
    return Graphics::SetPass(*this, pass);
}

// The version lies outside MaterialData, so it starts at 0 here instead of being copied.
Material::Material(const Material& other) : Object(other), MaterialData(other) {
    SetName(other.Name() + " (Instance)");
}

// Texture transforms do not count: setting only a scale or offset does not make the property
// exist.
bool Material::HasProperty(std::string_view name) const {
    return colors.contains(name) || floats.contains(name) || vectors.contains(name) ||
           textures.contains(name);
}

Color Material::GetColor(std::string_view name) const {
    return Lookup(colors, name, Color(0, 0, 0, 0));
}
void Material::SetColor(std::string_view name, Color value) {
    Store(colors, name, value);
    Touch();
}
float Material::GetFloat(std::string_view name) const {
    return Lookup(floats, name, 0.0f);
}
void Material::SetFloat(std::string_view name, float value) {
    Store(floats, name, value);
    Touch();
}
// A vector wins over a colour of the same name; the colour is read only when no such vector is
// stored.
Vector4 Material::GetVector(std::string_view name) const {
    auto it = vectors.find(name);
    if (it != vectors.end()) return it->second;
    auto c = colors.find(name);
    return c == colors.end() ? Vector4() : Vector4(c->second);
}
void Material::SetVector(std::string_view name, Vector4 value) {
    Store(vectors, name, value);
    Touch();
}
std::shared_ptr<Texture2D> Material::GetTexture(std::string_view name) const {
    return Lookup(textures, name, std::shared_ptr<Texture2D>());
}
void Material::SetTexture(std::string_view name, std::shared_ptr<Texture2D> value) {
    Store(textures, name, std::move(value));
    Touch();
}

Vector2 Material::GetTextureScale(std::string_view name) const {
    Vector4 t = Lookup(textureTransforms, name, Vector4(1, 1, 0, 0));
    return {t.x, t.y};
}
// On an untouched name, scale (2, 2) stores (2, 2, 0, 0); a later offset (0.5, 0) makes it (2, 2,
// 0.5, 0).
void Material::SetTextureScale(std::string_view name, Vector2 value) {
    Vector4 t = Lookup(textureTransforms, name, Vector4(1, 1, 0, 0));
    Store(textureTransforms, name, Vector4(value.x, value.y, t.z, t.w));
    Touch();
}
Vector2 Material::GetTextureOffset(std::string_view name) const {
    Vector4 t = Lookup(textureTransforms, name, Vector4(1, 1, 0, 0));
    return {t.z, t.w};
}
void Material::SetTextureOffset(std::string_view name, Vector2 value) {
    Vector4 t = Lookup(textureTransforms, name, Vector4(1, 1, 0, 0));
    Store(textureTransforms, name, Vector4(t.x, t.y, value.x, value.y));
    Touch();
}

// Replaces the whole record, so properties the other material lacks disappear here. The name
// stays, and this version grows by one instead of taking the other's, so a cached version still
// shows the change.
void Material::CopyPropertiesFromMaterial(const Material& other) {
    if (&other == this) return;
    MaterialData::operator=(other);
    Touch();
}

}  // namespace engine
