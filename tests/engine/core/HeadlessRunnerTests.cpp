#include <dlfcn.h>

#include <algorithm>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "tests/engine/core/CoreFixture.h"

namespace engine::testing {
namespace {

// The headless frame loop lives in the core so that programs and tests without a window carry no display
// library: were SDL linked into this test program, its entry points would be found in the process.
TEST_F(CoreTest, TheHeadlessFrameLoopRunsWithoutAnyDisplayLibraryLoaded) {
    SceneManager::RegisterScene("headless",
                                [](Scene&) { GameObject::Create("X")->AddComponent<Recorder>(); });
    runner.Start("headless");
    runner.RunFrames(2);
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "r:Update"), 2);
    EXPECT_EQ(dlsym(RTLD_DEFAULT, "SDL_Init"), nullptr);
    EXPECT_EQ(dlsym(RTLD_DEFAULT, "SDL_CreateWindow"), nullptr);
}

}  // namespace
}  // namespace engine::testing
