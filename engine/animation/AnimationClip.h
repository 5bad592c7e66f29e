#pragma once
// An animation clip: curves over time, each bound to a property of an object found by its path under the
// animated root ("" is the root itself, "Jaw/Left" a grandchild): local position, rotation (Euler angles) and
// scale components, the active flag (on while the curve is above 0.5), or a colour channel of a material
// property of the object's renderer.

#include <string>
#include <vector>

#include "engine/animation/AnimationCurve.h"
#include "engine/core/Object.h"

namespace engine {

class GameObject;

enum class ClipProperty {
    LocalPositionX,
    LocalPositionY,
    LocalPositionZ,
    LocalEulerX,
    LocalEulerY,
    LocalEulerZ,
    LocalScaleX,
    LocalScaleY,
    LocalScaleZ,
    Active,
    MaterialColorR,
    MaterialColorG,
    MaterialColorB,
    MaterialColorA,
};

// How a clip continues past its end when played by a clip player.
enum class WrapMode { Default, Once, Loop, PingPong, ClampForever };

struct CurveBinding {
    std::string path;
    ClipProperty property = ClipProperty::LocalPositionX;
    AnimationCurve curve;
    // For material channels: the colour property, and which of the renderer's materials (its own copies).
    std::string materialProperty = "_Color";
    int materialIndex = 0;
};

class AnimationClip : public Object {
public:
    AnimationClip() : Object("New Animation") {}
    explicit AnimationClip(std::string name) : Object(std::move(name)) {}

    // Seconds; the end of the last key unless set.
    float Length() const;
    void SetLength(float value) { length = value; }
    float FrameRate() const { return frameRate; }
    void SetFrameRate(float value) { frameRate = value; }
    WrapMode GetWrapMode() const { return wrapMode; }
    void SetWrapMode(WrapMode value) { wrapMode = value; }
    // Legacy clips are played by the clip player; others by the state-machine animator (both work here).
    bool Legacy() const { return legacy; }
    void SetLegacy(bool value) { legacy = value; }

    // Binds (or replaces) the curve of one property of the object at path.
    void SetCurve(std::string path, ClipProperty property, AnimationCurve curve);
    void SetMaterialCurve(std::string path, ClipProperty channel, AnimationCurve curve,
                          std::string materialProperty = "_Color", int materialIndex = 0);
    void ClearCurves() { bindings.clear(); }
    const std::vector<CurveBinding>& Bindings() const { return bindings; }

    // Writes the clip's values at time (clamped to 0..Length()) into the hierarchy under root. Bindings whose
    // path is missing are skipped.
    void SampleAnimation(GameObject& root, float time) const;

private:
    std::vector<CurveBinding> bindings;
    float length = -1;  // < 0: from the curves
    float frameRate = 60;
    WrapMode wrapMode = WrapMode::Default;
    bool legacy = true;
};

}  // namespace engine
