// The stand-in's windows in the overlay: the sign-in prompt answered by its label from code, the screens as
// panels, toasts that expire in unscaled time, and a modal dialog that keeps presses from what lies under it.

#include "engine/core/Time.h"
#include "engine/overlay/Overlay.h"
#include "plugin/desktop/overlay/SocialOverlay.h"
#include "services/social/VxLocalUserGPGS.h"
#include "services/social/VxSocialGPGS.h"
#include "tests/services/social/SocialFixture.h"

namespace social_testing {
namespace {

// The overlay is installed after the base fixture is built and removed before the base is torn
// down. While it is installed a sign-in waits for a button press, so tests here either answer the
// prompt or take the overlay out first.
class OverlayTest : public SocialTest {
protected:
    OverlayTest() { vxkit::InstallSocialOverlay(); }
    ~OverlayTest() override { vxkit::RemoveSocialOverlay(); }

    engine::Overlay& overlay() { return engine::Overlay::Get(); }
    // Starts a sign-in whose answer goes to `answer` and steps frames until the prompt shows.
    bool AskToSignIn(std::atomic<int>& answer) {
        // `answer` is captured by reference and must outlive the sign-in. It starts at -1 in the
        // tests, so 0 (refused) and 1 (signed in) can be told from no answer yet.
        VxLocalUserGPGS::Instance()->Authenticate([&answer](bool ok) { answer = ok; });
        // The flush comes before each look at the dialog so that pending work can put the prompt
        // up. After 50 frames without one the result is false and the test stops instead of
        // hanging.
        return runner.RunUntil(
            [&] {
                Flush();
                return overlay().CurrentDialog() != nullptr;
            },
            50);
    }
    void Step() {
        Flush();
        runner.RunFrames(2);
    }
};

TEST_F(OverlayTest, ThePromptAsksOnTheMainThreadAndSignsInWhenPressed) {
    std::atomic<int> answer = -1;
    ASSERT_TRUE(AskToSignIn(answer));
    EXPECT_EQ(overlay().CurrentDialog()->buttons,
              (std::vector<std::string>{vxkit::SignInButton, vxkit::NotNowButton}));
    // The close label does not dismiss a dialog: the press is refused and the prompt stays until
    // one of its own buttons is chosen.
    EXPECT_FALSE(overlay().Press(engine::Overlay::CloseLabel));
    EXPECT_TRUE(overlay().Press(vxkit::SignInButton));
    Flush();
    EXPECT_EQ(answer, 1);
    EXPECT_TRUE(VxLocalUserGPGS::Instance()->authenticated());
    EXPECT_EQ(overlay().CurrentDialog(), nullptr);
}

TEST_F(OverlayTest, APulseFadesOutOverItsSecondsOfUnscaledTimeAndANewOneRestartsIt) {
    // With the scale at 0, scaled time would stand still and the pulse would stay at 1. After 0.3
    // of its 0.5 seconds the strength is 1 - 0.3 / 0.5 = 0.4. The scale is global, so the last
    // line puts it back for later tests.
    engine::Time::SetTimeScale(0.0f);
    overlay().Pulse(0.5f);
    EXPECT_FLOAT_EQ(overlay().PulseStrength(), 1.0f);
    runner.RunFrames(3, 0.1f);
    EXPECT_NEAR(overlay().PulseStrength(), 0.4f, 1e-4f);
    overlay().Pulse(0.5f);
    EXPECT_FLOAT_EQ(overlay().PulseStrength(), 1.0f);
    runner.RunFrames(6, 0.1f);
    EXPECT_EQ(overlay().PulseStrength(), 0.0f);
    engine::Time::SetTimeScale(1.0f);
}

TEST_F(OverlayTest, NotNowLeavesThePlayerSignedOut) {
    std::atomic<int> answer = -1;
    ASSERT_TRUE(AskToSignIn(answer));
    EXPECT_TRUE(overlay().Press(vxkit::NotNowButton));
    Flush();
    EXPECT_EQ(answer, 0);
    EXPECT_FALSE(VxLocalUserGPGS::Instance()->authenticated());
}

TEST_F(OverlayTest, TheAchievementsScreenIsAPanelThatHidesSecretsAndCloses) {
    // SignIn runs with the overlay out of the way because nobody here would press the prompt. It
    // is installed again before the screen is opened, or there would be no panel to inspect.
    vxkit::RemoveSocialOverlay();
    ASSERT_TRUE(SignIn());
    vxkit::InstallSocialOverlay();
    VxSocialGPGS::Instance()->ReportProgress("first_patient", 100, {});
    Flush();
    VxSocialGPGS::Instance()->ShowAchievementsUI();
    Step();
    const auto* panel = overlay().CurrentPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->title, "Achievements");
    ASSERT_EQ(panel->rows.size(), 4u);
    // rfind with position 0 is a prefix test, so whatever follows the title in the row is left
    // open.
    EXPECT_EQ(panel->rows[0].rfind("[x] First Patient", 0), 0u);
    EXPECT_EQ(panel->rows[3], "[ ] Hidden achievement");
    EXPECT_TRUE(overlay().Press(engine::Overlay::CloseLabel));
    EXPECT_EQ(overlay().CurrentPanel(), nullptr);
}

TEST(OverlayModuleTest, ToastsExpireInUnscaledTimeAndDialogsWaitTheirTurn) {
    engine::HeadlessRunner runner;
    auto& overlay = engine::Overlay::Get();
    overlay.Toast("Saved", 0.1f);
    runner.Step(0.05f);
    EXPECT_EQ(overlay.Toasts(), std::vector<std::string>{"Saved"});
    runner.Step(0.06f);
    EXPECT_TRUE(overlay.Toasts().empty());

    std::vector<int> choices;
    // Choices arrive as button indexes, so "No" gives 1. The second dialog names no buttons and
    // gets a single "OK", index 0, recorded as 10 + 0. It cannot be pressed until the first has
    // been answered.
    overlay.ShowDialog({"A", "first", {"Yes", "No"}, [&](int i) { choices.push_back(i); }});
    overlay.ShowDialog({"B", "second", {}, [&](int i) { choices.push_back(10 + i); }});
    EXPECT_FALSE(overlay.Press("OK")) << "the second waits";
    EXPECT_TRUE(overlay.Press("No"));
    EXPECT_TRUE(overlay.Press("OK"));
    EXPECT_EQ(choices, (std::vector<int>{1, 10}));
}

}  // namespace
}  // namespace social_testing
