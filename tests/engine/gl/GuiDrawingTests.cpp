// The renderer draws ImGui's frames itself: each command inside its clip rectangle, blended, with its
// texture (the font's glyphs, not solid quads), and lists longer than 16-bit indices reach through their
// commands' vertex offsets.

#include <gtest/gtest.h>

#include <imgui.h>

#include <functional>

#include "GlFixture.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/gl/GlRenderer.h"

namespace engine::testing {
namespace {

class GuiDrawingTest : public GlTest {
protected:
    // ImGui's points are the window's pixels here (no high-DPI scale); the captured frame counts rows from
    // the bottom.
    static Color At(const Texture2D& frame, int x, int yFromTop) {
        return frame.GetPixel(x, kHeight - 1 - yFromTop);
    }
};

class Painter : public Behaviour {
public:
    std::function<void(ImDrawList&)> paint;
    void OnGUI() override {
        if (paint) paint(*ImGui::GetForegroundDrawList());
    }
};

TEST_F(GuiDrawingTest, CommandsAreClippedBlendedAndDrawnWithTheirTextures) {
    auto* painter = GameObject::Create("painter")->AddComponent<Painter>();
    const float w = kWidth, h = kHeight;
    painter->paint = [&](ImDrawList& list) {
        // Red over everything, clipped to the left half.
        list.PushClipRect(ImVec2(0, 0), ImVec2(w / 2, h));
        list.AddRectFilled(ImVec2(0, 0), ImVec2(w, h), IM_COL32(255, 0, 0, 255));
        list.PopClipRect();
        // Half-transparent white over the black lower right quarter.
        list.AddRectFilled(ImVec2(w / 2, h / 2), ImVec2(w, h), IM_COL32(255, 255, 255, 128));
        // Text in the upper right quarter: glyphs, so some pixels of its box stay black.
        list.AddText(ImGui::GetFont(), 40.0f, ImVec2(w / 2 + 10, 10), IM_COL32(255, 255, 255, 255), "Mw");
    };
    auto frame = Capture();
    ASSERT_TRUE(frame);
    EXPECT_GT(parts.renderer->LastFrameStats().guiDraws, 0);

    const Color left = At(*frame, 40, 60);
    EXPECT_GT(left.r, 0.95f) << left.ToString();
    EXPECT_LT(left.g, 0.05f) << left.ToString();
    const Color clipped = At(*frame, kWidth - 20, kHeight / 2 - 20);
    EXPECT_LT(clipped.r, 0.05f) << "the red stopped at its clip rectangle: " << clipped.ToString();
    const Color blended = At(*frame, kWidth - 20, kHeight - 20);
    EXPECT_NEAR(blended.g, 0.5f, 0.05f) << blended.ToString();

    int lit = 0, dark = 0;
    for (int y = 10; y < 50; ++y) {
        for (int x = kWidth / 2 + 10; x < kWidth / 2 + 70; ++x) {
            (Brightness(At(*frame, x, y)) > 0.5f ? lit : dark) += 1;
        }
    }
    EXPECT_GT(lit, 40) << "the text was drawn";
    EXPECT_GT(dark, 400) << "as glyphs from the font texture, not solid quads";
}

TEST_F(GuiDrawingTest, AListOfMoreVerticesThanSixteenBitIndicesReachIsDrawnWhole) {
    auto* painter = GameObject::Create("painter")->AddComponent<Painter>();
    painter->paint = [](ImDrawList& list) {
        // 17,000 four-vertex rectangles in the upper left corner, then a green one after the 65,536th vertex.
        for (int i = 0; i < 17000; ++i)
            list.AddRectFilled(ImVec2(0, 0), ImVec2(2, 2), IM_COL32(0, 0, 255, 255));
        list.AddRectFilled(ImVec2(200, 100), ImVec2(260, 160), IM_COL32(0, 255, 0, 255));
    };
    auto frame = Capture();
    ASSERT_TRUE(frame);
    const Color green = At(*frame, 230, 130);
    EXPECT_GT(green.g, 0.95f) << green.ToString();
    EXPECT_LT(green.b, 0.05f) << "the last rectangle used its own vertices: " << green.ToString();
    const Color outside = At(*frame, 100, 130);
    EXPECT_LT(Brightness(outside), 0.05f) << outside.ToString();
}

}  // namespace
}  // namespace engine::testing
