#pragma once
// Overrides what a layout group reads from an element: its preferred size, or that it takes no part at all.

#include "engine/core/Behaviour.h"
#include "engine/ui/LayoutVersion.h"

namespace engine {

class LayoutElement final : public Behaviour {
public:
    LayoutElement() = default;
    LayoutElement(const LayoutElement& other) = default;

    bool IgnoreLayout() const { return ignoreLayout; }
    void SetIgnoreLayout(bool value) {
        ignoreLayout = value;
        LayoutVersion::Bump();
    }
    // Negative: not set (the group uses the element's current size).
    float PreferredWidth() const { return preferredWidth; }
    void SetPreferredWidth(float value) {
        preferredWidth = value;
        LayoutVersion::Bump();
    }
    float PreferredHeight() const { return preferredHeight; }
    void SetPreferredHeight(float value) {
        preferredHeight = value;
        LayoutVersion::Bump();
    }

private:
    bool ignoreLayout = false;
    float preferredWidth = -1.0f;
    float preferredHeight = -1.0f;
};

}  // namespace engine
