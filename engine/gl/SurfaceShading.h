#pragma once
// The lit surface's shading, shared by the single and the instanced surface programs: a key light with a
// specular highlight by gloss, a wrapped fill light and a sky/ground ambient; unlit surfaces keep their
// colour.

namespace engine {

constexpr const char* kSurfaceShading = R"(
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uFillDir;
uniform vec3 uFillColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform vec3 uCameraPos;
uniform float uLit;
vec3 ShadeSurface(vec3 baseRgb, vec3 normal, vec3 world, float gloss) {
    float len = length(normal);
    if (uLit <= 0.5 || len <= 0.0001) return baseRgb;
    vec3 n = normal / len;
    if (!gl_FrontFacing) n = -n;
    vec3 l = -uLightDir;
    float diffuse = max(dot(n, l), 0.0);
    float wrap = 0.5 * dot(n, -uFillDir) + 0.5;
    vec3 ambient = mix(uAmbientGround, uAmbientSky, 0.5 * n.y + 0.5);
    vec3 v = normalize(uCameraPos - world);
    vec3 h = normalize(l + v);
    float spec = diffuse > 0.0 ? pow(max(dot(n, h), 0.0), mix(8.0, 96.0, gloss)) * gloss * 0.5 : 0.0;
    return baseRgb * (ambient + diffuse * uLightColor + wrap * wrap * uFillColor) + spec * uLightColor;
}
)";

}  // namespace engine
