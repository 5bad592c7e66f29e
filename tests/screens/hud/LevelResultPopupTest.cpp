// The result popup: show / hide with the object and triggers, and the next button while enabled.

#include <gtest/gtest.h>

#include "content/hud/ResultPopupBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiObject.h"
#include "screens/hud/LevelResultPopup.h"

namespace Molaris {
namespace {

// Builds the real popup on a canvas, counts its next-click events, and follows it through showing,
// pressing and showing again. The button's listener exists only while the popup is enabled, so the
// tests check both the listener count and the clicks that get through.
class LevelResultPopupTest : public ::testing::Test {
protected:
    void SetUp() override {
        popup = Content::BuildLevelResultPopup(engine::CreateCanvas("Hud")->GetTransform());
        popup->onClickNext().Add([this] { ++clicks; });
    }

    bool InState(const char* state) { return popup->animator->GetCurrentAnimatorStateInfo(0).IsName(state); }

    engine::HeadlessRunner runner;
    LevelResultPopup* popup = nullptr;
    int clicks = 0;
};

TEST_F(LevelResultPopupTest, HiddenUntilShownAndButtonDeadMeanwhile) {
    EXPECT_FALSE(popup->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(popup->next->onClick().HasListeners());
    // The press is made on the hidden popup's button directly, and with no listener attached it
    // goes nowhere.
    popup->next->Press();
    EXPECT_EQ(clicks, 0);
}

TEST_F(LevelResultPopupTest, ShowThenNextRaisesOnceAndHides) {
    popup->Show();
    EXPECT_TRUE(popup->GetGameObject()->ActiveSelf());
    // The animator needs frames to act on the trigger, so its state is read only after the runner
    // has advanced.
    runner.RunFrames(2);
    EXPECT_TRUE(InState("Show"));

    popup->next->Press();
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(popup->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(popup->next->onClick().HasListeners()) << "listener gone with the disable";
    popup->next->Press();
    EXPECT_EQ(clicks, 1);

    popup->Show();  // shown again: one listener, not two
    // A listener left over from the first showing would make this 2, and one press would then
    // count twice.
    EXPECT_EQ(popup->next->onClick().Count(), 1u);
    popup->next->Press();
    EXPECT_EQ(clicks, 2);
}

}  // namespace
}  // namespace Molaris
