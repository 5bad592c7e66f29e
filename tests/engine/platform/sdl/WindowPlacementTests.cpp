// Where the window opens and how fast its loop may run: a first window fits the usable screen, the last size
// and fullscreen state come back, and without a waiting vsync the loop keeps to the display's refresh.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>

#include "engine/platform/sdl/FramePacer.h"
#include "engine/platform/sdl/WindowPlacement.h"

namespace engine {

// GoogleTest finds PrintTo through the argument's namespace, so it stands in engine and outside
// the unnamed namespace. A failed comparison then shows text such as "981x552 fullscreen".
void PrintTo(const WindowPlacement& p, std::ostream* out) {
    *out << p.width << "x" << p.height << (p.fullscreen ? " fullscreen" : "");
}

namespace {

namespace fs = std::filesystem;

TEST(WindowPlacementTest, AWindowIsShrunkToTheUsableAreaKeepingItsProportions) {
    struct Case {
        const char* what;
        WindowPlacement wanted;
        int usableW, usableH;
        WindowPlacement opened;
    };
    // The expected sizes allow 16 by 48 for the frame. A usable 1280x688 leaves 1264x640; height
    // is the tighter limit, and 1280 * 640 / 720 = 1137.8 is cut to 1137. At 100x100 both sides
    // are raised to 160, which gives up the proportions.
    const Case cases[] = {
        {"fits a large screen as it is", {1280, 720, false}, 1920, 1040, {1280, 720, false}},
        {"a 1280x720 screen less a panel", {1280, 720, false}, 1280, 688, {1137, 640, false}},
        {"a narrow screen", {1280, 720, false}, 800, 1000, {784, 441, false}},
        {"fullscreen is kept", {1280, 720, true}, 1024, 600, {981, 552, true}},
        {"an unknown usable area changes nothing", {1280, 720, false}, 0, 0, {1280, 720, false}},
        {"never below the minimum", {1280, 720, false}, 100, 100, {160, 160, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const WindowPlacement fitted = WindowPlacementFile::FitToUsableArea(c.wanted, c.usableW, c.usableH);
        EXPECT_EQ(fitted, c.opened);
        // The unknown and the tiny area are left out, since there the window may be larger than
        // the space given.
        if (c.usableW > WindowPlacementFile::kMinimumSize + WindowPlacementFile::kFrameWidth) {
            EXPECT_LE(fitted.width + WindowPlacementFile::kFrameWidth, c.usableW);
            EXPECT_LE(fitted.height + WindowPlacementFile::kFrameHeight, c.usableH);
        }
    }
}

TEST(WindowPlacementTest, TheLastSizeAndFullscreenComeBackAndABadFileMeansTheDefaults) {
    const fs::path folder = fs::temp_directory_path() / ("molaris-placement-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    EXPECT_EQ(WindowPlacementFile::Load(folder), std::nullopt) << "no file yet";
    // Nothing in the test creates the folder, so Save has to, and the damaged files below are
    // written into it.
    WindowPlacementFile::Save(folder, {1000, 600, true});
    EXPECT_EQ(WindowPlacementFile::Load(folder), (WindowPlacement{1000, 600, true}));
    // Each text breaks one rule: no content, a size below the minimum, a fullscreen flag other
    // than 0 or 1, a wrong first word, letters for numbers.
    for (const char* damaged :
         {"", "window 10 10 0\n", "window 800 600 7\n", "size 800 600 0\n", "window x y 0\n"}) {
        SCOPED_TRACE(damaged);
        // The unnamed stream closes at the end of the statement, so the text is on file before
        // Load reads it.
        std::ofstream(folder / WindowPlacementFile::kFileName) << damaged;
        EXPECT_EQ(WindowPlacementFile::Load(folder), std::nullopt);
    }
    fs::remove_all(folder);
}

TEST(FramePacerTest, WithoutAWaitingVsyncEachFrameLastsOneRefresh) {
    FramePacer noVsync(60, false);
    EXPECT_TRUE(noVsync.Pacing());
    // A refresh at 60 Hz lasts 16.67 ms; 4 ms of work leaves 12.67 ms to wait.
    EXPECT_NEAR(noVsync.Wait(0.004), 1.0 / 60.0 - 0.004, 1e-9);
    EXPECT_EQ(noVsync.Wait(0.05), 0.0) << "a slow frame is not made slower";
    EXPECT_NEAR(FramePacer(0, false).Wait(0.0), 1.0 / 60.0, 1e-9) << "an unknown refresh counts as 60 Hz";
    EXPECT_NEAR(FramePacer(144, false).Wait(0.0), 1.0 / 144.0, 1e-9);

    // A vsync that waits adds nothing; one that never waits is found out and paced.
    FramePacer waits(60, true);
    // Frames as long as a full refresh are what a blocking vsync produces, so the pacer must keep
    // out of the way.
    for (int i = 0; i < 100; ++i) EXPECT_EQ(waits.Wait(1.0 / 60.0), 0.0);
    FramePacer neverWaits(60, true);
    // Stops one frame short of the limit, so the next 1 ms frame is the one that turns pacing on.
    for (int i = 0; i + 1 < FramePacer::kFastFramesToDistrust; ++i) EXPECT_EQ(neverWaits.Wait(0.001), 0.0);
    EXPECT_NEAR(neverWaits.Wait(0.001), 1.0 / 60.0 - 0.001, 1e-9);
    EXPECT_TRUE(neverWaits.Pacing());
}

}  // namespace
}  // namespace engine
