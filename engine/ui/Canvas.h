#pragma once
// A screen-space overlay canvas: the root of a tree of UI elements drawn over the 3D view.
//
// The canvas covers the screen. Its own rectangle is the screen size divided by its scale factor (the size in
// canvas units); its Transform is placed at the screen's centre and scaled by the scale factor, so every
// element below it has its world placement in screen pixels. The scale factor comes from a CanvasScaler on
// the same object when there is an enabled one, else from the canvas's own setting. Canvases are drawn and
// hit-tested in ascending sorting order (higher orders on top); a canvas under another canvas is an ordinary
// part of its parent's tree.

#include "engine/core/Behaviour.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace engine {

enum class RenderMode { ScreenSpaceOverlay };

class Canvas final : public Behaviour {
public:
    Canvas() = default;
    Canvas(const Canvas& other) = default;

    RenderMode GetRenderMode() const { return RenderMode::ScreenSpaceOverlay; }
    int SortingOrder() const { return sortingOrder; }
    void SetSortingOrder(int value) { sortingOrder = value; }
    // The sorting layer id, as renderers carry it (0: the default layer). Kept for content that groups
    // canvases with renderers; drawing order among overlay canvases is the sorting order.
    int SortingLayerID() const { return sortingLayerId; }
    void SetSortingLayerID(int value) { sortingLayerId = value; }
    // Screen pixels per canvas unit.
    float ScaleFactor() const;
    // The factor used when no enabled CanvasScaler sits on the canvas's object; must be above zero.
    void SetScaleFactor(float value);

    // The screen size in pixels (engine/input's Screen).
    static Vector2 ScreenSize();
    // The canvas's size in canvas units.
    Vector2 CanvasSize() const;
    // The area the canvas covers, in screen pixels.
    engine::Rect PixelRect() const;

    // Whether no enabled canvas lies above this one in the hierarchy.
    bool IsRootCanvas() const;
    // The topmost enabled canvas at or above this one.
    Canvas* RootCanvas() const;

    // Places the canvas's Transform over the screen (centre, scale); done whenever its rectangle is read.
    void PlaceOnScreen() const;

protected:
    void OnSwitched(bool on) override;

private:
    int sortingOrder = 0;
    int sortingLayerId = 0;
    float scaleFactor = 1.0f;
};

}  // namespace engine
