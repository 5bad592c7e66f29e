#pragma once
// Scaling a rectangle's size about a pivot point.

#include "engine/math/Rect.h"

class RectExtension {
public:
    /// Scaled about the rectangle's centre.
    static engine::Rect ScaleSizeBy(engine::Rect rect, float scale) {
        return ScaleSizeBy(rect, scale, rect.Center());
    }
    /// Moved by −pivot, minimum and maximum x and y multiplied by `scale`, moved back by +pivot.
    static engine::Rect ScaleSizeBy(engine::Rect rect, float scale, engine::Vector2 pivotPoint) {
        rect.x -= pivotPoint.x;
        rect.y -= pivotPoint.y;
        const float xMin = rect.XMin() * scale, xMax = rect.XMax() * scale;
        const float yMin = rect.YMin() * scale, yMax = rect.YMax() * scale;
        rect = engine::Rect::MinMaxRect(xMin, yMin, xMax, yMax);
        rect.x += pivotPoint.x;
        rect.y += pivotPoint.y;
        return rect;
    }
};
