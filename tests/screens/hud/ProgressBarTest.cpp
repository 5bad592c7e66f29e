// The progress bar: fill anchor, value label in its three formats, clamping, the fill picture at 0, and the
// label-less errors.

#include <gtest/gtest.h>

#include <string>

#include "engine/base/Culture.h"
#include "engine/base/Exceptions.h"
#include "engine/core/GameObject.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiObject.h"
#include "screens/hud/ProgressBar.h"

namespace Molaris {
namespace {

// Sets up a bar with a fill, a picture and a label, then checks what SetProgress and the value
// range setters do to them. Progress from 0 to 1 is mapped twice: onto the anchor range for the
// fill's right edge, and onto the value range for the label's text. The value range belongs to the
// label, so reading or changing it through the methods needs one, while the fill works without.
class ProgressBarTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto* root = engine::CreateUiObject("Bar");
        bar = root->AddComponent<ProgressBar>();
        auto* fill = engine::CreateUiObject("Fill", root->GetTransform());
        bar->fillTransform = fill->GetComponent<engine::RectTransform>();
        bar->fillImage = fill->AddComponent<engine::Image>();
        // Anchors that differ from 0 and 1 show that the range is really applied: progress 0.5
        // gives 0.1 + 0.5 * 0.8 = 0.5, and progress 0 gives 0.1.
        bar->minAnchor = 0.1f;
        bar->maxAnchor = 0.9f;
        label = engine::CreateUiObject("Label", root->GetTransform())->AddComponent<engine::Text>();
        bar->progressValueLabel = label;
        bar->minProgressValue = 0;
        bar->maxProgressValue = 100;
    }
    // The current culture outlives the test object, so it is put back to keep a German decimal
    // comma out of later tests.
    void TearDown() override { engine::CultureInfo::SetCurrent(engine::CultureInfo::Invariant()); }

    engine::HeadlessRunner runner;
    ProgressBar* bar = nullptr;
    engine::Text* label = nullptr;
};

// Only x of the anchor may move; y is set to an unusual 0.75 to show it is kept.
TEST_F(ProgressBarTest, FillEdgeFollowsProgressAndKeepsItsY) {
    bar->fillTransform->SetAnchorMax(engine::Vector2(1.0f, 0.75f));
    bar->SetProgress(0.5f);
    EXPECT_FLOAT_EQ(bar->fillTransform->AnchorMax().x, 0.5f);
    EXPECT_FLOAT_EQ(bar->fillTransform->AnchorMax().y, 0.75f);
    bar->SetProgress(0.0f);
    EXPECT_FLOAT_EQ(bar->fillTransform->AnchorMax().x, 0.1f);
}

// Both the stored progress and the anchor use the clamped value, so 1.7 ends at the maximum anchor
// of 0.9.
TEST_F(ProgressBarTest, ProgressIsClamped) {
    bar->SetProgress(1.7f);
    EXPECT_EQ(bar->Progress(), 1.0f);
    EXPECT_FLOAT_EQ(bar->fillTransform->AnchorMax().x, 0.9f);
    bar->SetProgress(-0.2f);
    EXPECT_EQ(bar->Progress(), 0.0f);
}

TEST_F(ProgressBarTest, LabelFormats) {
    struct Case {
        bool whole;
        std::string format;
        const char* culture;
        const char* expected;
    };
    // Progress 0.256 on a range of 0 to 100 is 25.6. Whole values drop the fraction, an empty
    // format gives the general form, and F2 gives two decimals with the culture's separator.
    const Case cases[] = {
        {true, "", "", "25"},         {false, "", "", "25.6"},
        {false, "", "de-DE", "25.6"},  // the general form ignores the device's culture
        {false, "F2", "", "25.60"},   {false, "F2", "de-DE", "25,60"},
    };
    for (const Case& c : cases) {
        // Set before SetProgress, which is the call that writes the label.
        engine::CultureInfo::SetCurrent(engine::CultureInfo::GetCulture(c.culture));
        bar->isWholeProgressValue = c.whole;
        bar->progressValueFloatFormat = c.format;
        bar->SetProgress(0.256f);
        EXPECT_EQ(label->GetText(), c.expected) << c.format << " " << c.culture;
    }
}

TEST_F(ProgressBarTest, WholeValueTruncatesTowardsZero) {
    bar->isWholeProgressValue = true;
    bar->SetMinProgressValue(-10);
    bar->SetMaxProgressValue(0);
    // -10 + 0.05 * 10 = -9.5, which truncates to -9; rounding down would give -10.
    bar->SetProgress(0.05f);  // -9.5
    EXPECT_EQ(label->GetText(), "-9");

    // Beyond the 32-bit range the label saturates instead of overflowing.
    bar->SetMinProgressValue(0);
    bar->SetMaxProgressValue(1e10f);
    bar->SetProgress(1.0f);
    EXPECT_EQ(label->GetText(), "2147483647");
    bar->SetMinProgressValue(-1e10f);
    bar->SetProgress(0.0f);
    EXPECT_EQ(label->GetText(), "-2147483648");
}

// Progress stays at 0.5 while the range changes, and each setter rewrites the label itself. With 0
// to 10 the value is 5; with 4 to 10 it is 4 + 0.5 * 6 = 7.
TEST_F(ProgressBarTest, ValueRangeWritesRebuild) {
    bar->isWholeProgressValue = true;
    bar->SetProgress(0.5f);
    bar->SetMaxProgressValue(10);
    EXPECT_EQ(label->GetText(), "5");
    EXPECT_EQ(bar->MaxProgressValue(), 10);
    bar->SetMinProgressValue(4);
    EXPECT_EQ(label->GetText(), "7");
    EXPECT_EQ(bar->MinProgressValue(), 4);
}

// The picture comes back as soon as progress leaves 0, and with the option off it stays visible
// even at 0.
TEST_F(ProgressBarTest, FillPictureHiddenOnlyAtZeroWhenAsked) {
    bar->shouldDisableFillOnZeroProgress = true;
    bar->SetProgress(0.0f);
    EXPECT_FALSE(bar->fillImage->Enabled());
    bar->SetProgress(0.01f);
    EXPECT_TRUE(bar->fillImage->Enabled());
    bar->shouldDisableFillOnZeroProgress = false;
    bar->SetProgress(0.0f);
    EXPECT_TRUE(bar->fillImage->Enabled());
}

TEST_F(ProgressBarTest, RangeWithoutLabelIsAnInvalidOperation) {
    bar->progressValueLabel = nullptr;
    // Returns the exception's message, or a fixed text if none was thrown, so each check compares
    // the exact wording. Other exception types are not caught and fail the test.
    auto message = [](auto&& call) -> std::string {
        try {
            call();
        } catch (const engine::InvalidOperationException& e) {
            return e.what();
        }
        return "no error";
    };
    EXPECT_EQ(message([&] { bar->SetMinProgressValue(1); }),
              "Can't set min progress value without value label");
    EXPECT_EQ(message([&] { bar->SetMaxProgressValue(1); }),
              "Can't set max progress value without value label");
    EXPECT_EQ(message([&] { (void)bar->MinProgressValue(); }),
              "Can't get min progress value without value label");
    EXPECT_EQ(message([&] { (void)bar->MaxProgressValue(); }),
              "Can't get max progress value without value label");
    bar->SetProgress(0.5f);  // still works without a label
    EXPECT_FLOAT_EQ(bar->fillTransform->AnchorMax().x, 0.5f);
}

}  // namespace
}  // namespace Molaris
