#pragma once
// A polyline drawn as a ribbon, coloured along its length by a gradient. The start and end colours are the
// gradient's first and last keys.

#include <vector>

#include "engine/math/Vector3.h"
#include "engine/render/Gradient.h"
#include "engine/render/Renderer.h"

namespace engine {

class LineRenderer final : public Renderer {
public:
    LineRenderer() = default;
    LineRenderer(const LineRenderer& other) = default;

    int PositionCount() const { return static_cast<int>(positions.size()); }
    // Growing adds points at the origin; shrinking drops the last points.
    void SetPositionCount(int count);
    Vector3 GetPosition(int index) const;  // IndexOutOfRangeException outside 0..count-1
    void SetPosition(int index, Vector3 value);
    const std::vector<Vector3>& GetPositions() const { return positions; }
    void SetPositions(std::vector<Vector3> value) { positions = std::move(value); }

    // The colour of the first / last key of the gradient.
    Color StartColor() const;
    void SetStartColor(Color value);
    Color EndColor() const;
    void SetEndColor(Color value);
    const Gradient& ColorGradient() const { return colorGradient; }
    void SetColorGradient(const Gradient& value) { colorGradient = value; }

    float StartWidth() const { return startWidth; }
    void SetStartWidth(float value) { startWidth = value; }
    float EndWidth() const { return endWidth; }
    void SetEndWidth(float value) { endWidth = value; }
    bool UseWorldSpace() const { return useWorldSpace; }
    void SetUseWorldSpace(bool value) { useWorldSpace = value; }
    bool Loop() const { return loop; }
    void SetLoop(bool value) { loop = value; }

    Bounds GetBounds() const override;

private:
    std::vector<Vector3> positions;
    Gradient colorGradient;
    float startWidth = 1.0f;
    float endWidth = 1.0f;
    bool useWorldSpace = true;
    bool loop = false;
};

}  // namespace engine
