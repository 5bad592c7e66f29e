/*
 * Stores the points of a line and offers its start and end colours as a simple view of the
 * gradient's first and last keys. The colour setters copy both key lists, edit one end and hand
 * them back through SetKeys, leaving inner keys alone.
 */
#include "engine/render/LineRenderer.h"

#include "engine/base/Exceptions.h"
#include "engine/core/Transform.h"

namespace engine {

// Growing adds points at zero, shrinking drops the last ones, and a negative count empties the
// line.
void LineRenderer::SetPositionCount(int count) {
    positions.resize(static_cast<std::size_t>(count < 0 ? 0 : count), Vector3::Zero());
}

Vector3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= PositionCount()) throw IndexOutOfRangeException("Index out of bounds.");
    return positions[static_cast<std::size_t>(index)];
}

void LineRenderer::SetPosition(int index, Vector3 value) {
    if (index < 0 || index >= PositionCount()) throw IndexOutOfRangeException("Index out of bounds.");
    positions[static_cast<std::size_t>(index)] = value;
}

Color LineRenderer::StartColor() const {
    const auto& c = colorGradient.ColorKeys();
    const auto& a = colorGradient.AlphaKeys();
    Color rgb = c.empty() ? Color::White() : c.front().color;
    return {rgb.r, rgb.g, rgb.b, a.empty() ? 1.0f : a.front().alpha};
}

Color LineRenderer::EndColor() const {
    const auto& c = colorGradient.ColorKeys();
    const auto& a = colorGradient.AlphaKeys();
    Color rgb = c.empty() ? Color::White() : c.back().color;
    return {rgb.r, rgb.g, rgb.b, a.empty() ? 1.0f : a.back().alpha};
}

void LineRenderer::SetStartColor(Color value) {
    auto colors = colorGradient.ColorKeys();
    auto alphas = colorGradient.AlphaKeys();
    if (colors.empty()) colors.emplace_back(value, 0.0f);
    if (alphas.empty()) alphas.emplace_back(value.a, 0.0f);
    // The colour key gets alpha 1 because the real alpha lives in the alpha list.
    colors.front().color = Color(value.r, value.g, value.b, 1);
    alphas.front().alpha = value.a;
    colorGradient.SetKeys(std::move(colors), std::move(alphas));
}

void LineRenderer::SetEndColor(Color value) {
    auto colors = colorGradient.ColorKeys();
    auto alphas = colorGradient.AlphaKeys();
    // With a single key, first and last are the same, so a second one is added at time 1;
    // otherwise setting the end would overwrite the start.
    if (colors.size() < 2) colors.emplace_back(value, 1.0f);
    if (alphas.size() < 2) alphas.emplace_back(value.a, 1.0f);
    colors.back().color = Color(value.r, value.g, value.b, 1);
    alphas.back().alpha = value.a;
    colorGradient.SetKeys(std::move(colors), std::move(alphas));
}

Bounds LineRenderer::GetBounds() const {
    if (positions.empty()) return Renderer::GetBounds();
    const Transform* t = GetTransform();
    auto place = [&](Vector3 p) { return useWorldSpace || !t ? p : t->TransformPoint(p); };
    // Starts at the first point rather than the origin, which would otherwise be wrongly enclosed.
    Bounds b(place(positions.front()), Vector3::Zero());
    for (const Vector3& p : positions) b.Encapsulate(place(p));
    // The wider end is used, so the box allows for the line's thickness.
    b.Expand(Mathf::Max(startWidth, endWidth));
    return b;
}

}  // namespace engine
