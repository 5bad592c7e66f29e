#pragma once
// The look of every local notification: three optional textures, named by their asset names (the Android
// build carries images under the same names), and the title and description colours.

#include <cstdint>
#include <optional>
#include <string>

#include "engine/math/Color.h"
#include "foundation/singleton/ScriptableSingleton.h"

class VxNotificationSettings : public ScriptableSingleton<VxNotificationSettings> {
public:
    // A colour as the asset writes it: four bytes.
    struct Rgba {
        std::uint8_t r = 0, g = 0, b = 0, a = 255;
        template <class V>
        void VisitFields(V& v) {
            v("r", r);
            v("g", g);
            v("b", b);
            v("a", a);
        }
        engine::Color32 ToColor32() const { return {r, g, b, a}; }
    };

    // Asset names; empty for an unset texture.
    std::string notificationIconTexture;
    std::string viewIconTexture;
    std::string viewBackgroundTexture;
    Rgba titleColor;
    Rgba descriptionColor;

    template <class V>
    void VisitFields(V& v) {
        v("notificationIconTexture", notificationIconTexture);
        v("viewIconTexture", viewIconTexture);
        v("viewBackgroundTexture", viewBackgroundTexture);
        v("titleColor", titleColor);
        v("descriptionColor", descriptionColor);
    }

    std::optional<std::string> NotificationIconTexture() const { return Name(notificationIconTexture); }
    std::optional<std::string> ViewIconTexture() const { return Name(viewIconTexture); }
    std::optional<std::string> ViewBackgroundTexture() const { return Name(viewBackgroundTexture); }
    engine::Color32 TitleColor() const { return titleColor.ToColor32(); }
    engine::Color32 DescriptionColor() const { return descriptionColor.ToColor32(); }

private:
    static std::optional<std::string> Name(const std::string& texture) {
        if (texture.empty()) return std::nullopt;
        return texture;
    }
};
