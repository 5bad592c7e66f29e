// Axis-aligned 2D rectangle given by its position (minimum corner) and size.
#pragma once

#include <string>

#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"

namespace engine {

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float width, float height) : x(x), y(y), width(width), height(height) {}
    constexpr Rect(Vector2 position, Vector2 size)
        : x(position.x), y(position.y), width(size.x), height(size.y) {}

    static constexpr Rect Zero() { return {}; }
    static Rect MinMaxRect(float xmin, float ymin, float xmax, float ymax) {
        return {xmin, ymin, xmax - xmin, ymax - ymin};
    }

    Vector2 Position() const { return {x, y}; }
    void SetPosition(Vector2 p) {
        x = p.x;
        y = p.y;
    }
    Vector2 Size() const { return {width, height}; }
    void SetSize(Vector2 s) {
        width = s.x;
        height = s.y;
    }
    Vector2 Center() const { return {x + width / 2.0f, y + height / 2.0f}; }
    void SetCenter(Vector2 c) {
        x = c.x - width / 2.0f;
        y = c.y - height / 2.0f;
    }
    Vector2 Min() const { return {XMin(), YMin()}; }
    void SetMin(Vector2 v) {
        SetXMin(v.x);
        SetYMin(v.y);
    }
    Vector2 Max() const { return {XMax(), YMax()}; }
    void SetMax(Vector2 v) {
        SetXMax(v.x);
        SetYMax(v.y);
    }

    float XMin() const { return x; }
    float XMax() const { return x + width; }
    float YMin() const { return y; }
    float YMax() const { return y + height; }
    // Moving one edge keeps the opposite edge where it is.
    void SetXMin(float v) {
        float xmax = XMax();
        x = v;
        width = xmax - x;
    }
    void SetXMax(float v) { width = v - x; }
    void SetYMin(float v) {
        float ymax = YMax();
        y = v;
        height = ymax - y;
    }
    void SetYMax(float v) { height = v - y; }

    // Minimum edges inclusive, maximum edges exclusive. With allowInverse a negative width or
    // height counts as its mirror image.
    bool Contains(Vector2 p, bool allowInverse = false) const {
        Rect n = allowInverse ? Normalized() : *this;
        return p.x >= n.XMin() && p.x < n.XMax() && p.y >= n.YMin() && p.y < n.YMax();
    }
    bool Overlaps(const Rect& o, bool allowInverse = false) const {
        Rect a = allowInverse ? Normalized() : *this;
        Rect b = allowInverse ? o.Normalized() : o;
        return b.XMax() > a.XMin() && b.XMin() < a.XMax() && b.YMax() > a.YMin() && b.YMin() < a.YMax();
    }
    // The same area with non-negative width and height.
    Rect Normalized() const {
        return MinMaxRect(Mathf::Min(XMin(), XMax()), Mathf::Min(YMin(), YMax()), Mathf::Max(XMin(), XMax()),
                          Mathf::Max(YMin(), YMax()));
    }

    // Point for normalised coordinates (each clamped to 0..1) and the inverse.
    static Vector2 NormalizedToPoint(Rect rect, Vector2 normalized) {
        return {Mathf::Lerp(rect.XMin(), rect.XMax(), normalized.x),
                Mathf::Lerp(rect.YMin(), rect.YMax(), normalized.y)};
    }
    static Vector2 PointToNormalized(Rect rect, Vector2 point) {
        return {Mathf::InverseLerp(rect.XMin(), rect.XMax(), point.x),
                Mathf::InverseLerp(rect.YMin(), rect.YMax(), point.y)};
    }

    bool operator==(const Rect&) const = default;

    // "(x:0.00, y:0.00, width:0.00, height:0.00)".
    std::string ToString() const;
};

}  // namespace engine
