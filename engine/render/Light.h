/*
 * Holds the settings of one light as plain values; the switch hook ties it to the render module's
 * list.
 */
#pragma once
// A light source of the scene: directional (sun), point or spot.

#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"

namespace engine {

enum class LightType { Spot, Directional, Point };
enum class LightShadows { None, Hard, Soft };

class Light final : public Behaviour {
public:
    Light() = default;
    explicit Light(LightType type) : type(type) {}
    // Copies the settings through the base class as well, so Behaviour must stay copyable.
    Light(const Light& other) = default;

    LightType Type() const { return type; }
    void SetType(LightType value) { type = value; }
    Color GetColor() const { return color; }
    void SetColor(Color value) { color = value; }
    float Intensity() const { return intensity; }
    // Negative intensity is stored as 0; range and spot angle are kept exactly as given.
    void SetIntensity(float value) { intensity = value < 0 ? 0 : value; }
    float Range() const { return range; }
    void SetRange(float value) { range = value; }
    float SpotAngle() const { return spotAngle; }
    void SetSpotAngle(float value) { spotAngle = value; }
    LightShadows Shadows() const { return shadows; }
    void SetShadows(LightShadows value) { shadows = value; }
    int CullingMask() const { return cullingMask; }
    void SetCullingMask(int value) { cullingMask = value; }

protected:
    void OnSwitched(bool on) override;

private:
    LightType type = LightType::Point;
    Color color = Color::White();
    float intensity = 1.0f;
    float range = 10.0f;
    float spotAngle = 30.0f;
    LightShadows shadows = LightShadows::None;
    // -1 has every bit set, so by default no layer bit is masked out.
    int cullingMask = -1;
};

}  // namespace engine
