// Splash pictures chosen by the screen's size and scaled to cover it, and textures loaded from streamed
// files or through a native loader whose completions come from its own thread and are applied on the main
// thread.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <thread>

#include "engine/base/Exceptions.h"
#include "engine/core/Application.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "services/splash/TextureManager.h"
#include "services/splash/VxSplashManager.h"
#include "tests/engine/platform/android/probe/TempFolder.h"

namespace {

using engine::Texture2D;

// Names each picture after its own size, so {1080, 1920} becomes "1080x1920" and a test can tell
// by name alone which one was chosen.
std::vector<SplashInfo> Pictures(std::initializer_list<std::pair<int, int>> sizes) {
    std::vector<SplashInfo> list;
    for (auto [w, h] : sizes) list.push_back({std::to_string(w) + "x" + std::to_string(h), w, h});
    return list;
}

// The first case needs the size rule: 1242x2208 and 1080x1920 both have an aspect of 0.5625, and
// the exact match wins although it is listed second. The two square screens hold the same pair in
// both orders, so a sort that swaps equal elements would fail one of them.
TEST(SplashChoiceTest, TheBestFitFollowsAspectThenSize) {
    struct Case {
        int screenWidth, screenHeight;
        std::vector<SplashInfo> pictures;
        std::string chosen;
    };
    std::vector<Case> cases{
        {1080, 1920, Pictures({{1242, 2208}, {1080, 1920}}), "1080x1920"},
        {1125, 2436, Pictures({{1080, 1920}, {1242, 2208}, {768, 1024}}),
         "1080x1920"},                                        // no 19.5:9; closest aspect
        {1920, 1080, Pictures({{1080, 1920}}), "1080x1920"},  // landscape screens compare the same sides
        {1536, 2048, Pictures({{768, 1024}, {1536, 2048}, {640, 1136}}), "1536x2048"},
        // Two pictures equally far from the screen's aspect: the listed order decides.
        {1000, 1000, Pictures({{1000, 2000}, {2000, 1000}}), "1000x2000"},
        {1000, 1000, Pictures({{2000, 1000}, {1000, 2000}}), "2000x1000"},
        {0, 0, Pictures({{640, 960}}), "640x960"},  // a minimised window
    };
    // Taken by non-const reference because the choice reorders the list it is given.
    for (auto& c : cases) {
        // The screen goes in height first: the 1080x1920 case passes {1920, 1080}.
        auto chosen = VxSplashManager::GetBestFitSplashScreen(
            {static_cast<float>(c.screenHeight), static_cast<float>(c.screenWidth)}, c.pictures);
        EXPECT_EQ(chosen.splashName, c.chosen) << c.screenWidth << "x" << c.screenHeight;
    }
}

TEST(SplashChoiceTest, TheListIsSortedInPlaceByAspectDistanceAndTheChoiceLogged) {
    engine::ScopedDevelopmentBuild development{true};
    engine::ScopedLogCapture capture;
    // Listed from the worst fit to the best. Against the screen's 1125/2436, about 0.46, the
    // aspects are 0.75, 0.56 and 0.46, so the expected order is the exact reverse and an unsorted
    // list cannot pass.
    auto pictures = Pictures({{768, 1024}, {1242, 2208}, {1125, 2436}});
    VxSplashManager::GetBestFitSplashScreen({2436.0f, 1125.0f}, pictures);
    EXPECT_EQ(pictures[0].splashName, "1125x2436");
    EXPECT_EQ(pictures[1].splashName, "1242x2208");
    EXPECT_EQ(pictures[2].splashName, "768x1024");
    EXPECT_TRUE(capture.Contains(engine::LogType::Log, "Loaded splash: 1125x2436 : (2436.0, 1125.0)"));
}

TEST(SplashChoiceTest, AnEmptyListFailsBeforeAnythingIsLoaded) {
    std::vector<SplashInfo> none;
    EXPECT_THROW(VxSplashManager::GetBestFitSplashScreen({1920.0f, 1080.0f}, none),
                 engine::ArgumentOutOfRangeException);
}

// A native loader that reports sizes it was told and completes asynchronous loads when the test says, from
// a thread of its own.
class FakeLoader : public ITextureLoader {
public:
    // Both callbacks are empty until this runs, so a test registers the loader before it completes
    // a load.
    void Init(Callback load, Callback fail) override {
        onLoad = std::move(load);
        onFail = std::move(fail);
    }
    // `sizes` stands in for the files that exist: a path without an entry gets a default
    // TextureInfo, and no disk is touched.
    TextureInfo GetInfo(const std::string& path) override {
        auto found = sizes.find(path);
        if (found == sizes.end()) return {};
        return {true, found->second.first, found->second.second};
    }
    // The pointer is fixed and leaves `nextHandle` alone, so synchronous loads do not shift the
    // handles that asynchronous ones get.
    std::uintptr_t LoadTexture(const std::string& path, bool) override {
        return sizes.count(path) ? 0x1000 : 0;
    }
    // An unlisted path returns 0 without using up a handle or calling back. Otherwise the handle
    // is settled before the switch, so a callback can name it while the caller is still waiting to
    // receive it.
    std::uintptr_t LoadTextureAsync(const std::string& path, bool) override {
        if (!sizes.count(path)) return 0;
        const std::uintptr_t handle = nextHandle++;
        // A loader that has the picture at hand answers before it returns.
        switch (answer) {
            case Answer::Later:
                break;
            case Answer::LoadedHere:
                onLoad(handle, 0x7777);
                break;
            case Answer::FailedHere:
                onFail(handle, 0);
                break;
            case Answer::LoadedFromOwnThread:
                // The helper joins its thread, so the callback has finished on another thread
                // before this call returns. A caller that held a non-recursive lock across the
                // load and needed it again in the callback would deadlock here.
                CompleteFromOwnThread(handle, 0x7777);
                break;
        }
        return handle;
    }
    void ReleaseTexture(std::uintptr_t pointer) override { released.push_back(pointer); }
    void Deinit() override {}

    // Joining means the callback has returned by the time the test goes on, so what it left behind
    // can be checked at once, without waiting.
    void CompleteFromOwnThread(std::uintptr_t handle, std::uintptr_t pointer) {
        std::thread([&, handle, pointer] { onLoad(handle, pointer); }).join();
    }

    enum class Answer { Later, LoadedHere, FailedHere, LoadedFromOwnThread };
    // Read during LoadTextureAsync, so it has to be set before the load starts.
    Answer answer = Answer::Later;
    std::map<std::string, std::pair<int, int>> sizes;
    std::uintptr_t nextHandle = 0x2000;
    std::vector<std::uintptr_t> released;
    Callback onLoad;
    Callback onFail;
};

class TextureLoadingTest : public ::testing::Test {
protected:
    // The manager's state is static and outlives a test, so it is reset at both ends. `data` and
    // `runner` are members and already exist when this body runs.
    TextureLoadingTest() {
        TextureManager::ResetForTests();
        engine::Application::SetDataPath(data.path.string());
        std::filesystem::create_directories(data.path / "StreamingAssets" / "Textures" / "Loader");
    }
    // Runs before the members are destroyed, so the manager lets go of its loads while the folder
    // and the runner still exist.
    ~TextureLoadingTest() override {
        TextureManager::ResetForTests();
        engine::Application::SetDataPath("");
    }

    vxkit::testing::TempFolder data;
    engine::HeadlessRunner runner;
};

TEST_F(TextureLoadingTest, APictureThatIsTooShortForTheScreenIsScaledToCoverIt) {
    auto loader = std::make_shared<FakeLoader>();
    SplashInfo picture{"tall", 1080, 1920};
    // SplashPath depends on the data path, which the fixture has set by now; the entry must match
    // the address the manager will ask for.
    loader->sizes[VxSplashManager::SplashPath(picture)] = {1080, 1920};
    TextureManager::RegisterLoader(loader);
    std::vector<SplashInfo> pictures{picture};
    auto data = VxSplashManager::GetSplashData(1080, 2400, pictures);
    // The height decides: 2400 / 1920 = 1.25, so the width grows to 1080 * 1.25 = 1350, wider than
    // the 1080 screen, and the value here is the inverse, 1920 / 2400 = 0.8.
    EXPECT_FLOAT_EQ(data.pixelsPerMeter, 0.8f);
    EXPECT_FLOAT_EQ(data.newResolution.x, 1350.0f);
    EXPECT_FLOAT_EQ(data.newResolution.y, 2400.0f);
    EXPECT_FALSE(data.needRotate);
}

TEST_F(TextureLoadingTest, TheSplashFileIsReadFromTheDataFolderAndAnUnreadableOneGivesAFourByFourTexture) {
    // The picture's name "x" plays no part in the path; the file is found by width and height.
    EXPECT_EQ(VxSplashManager::SplashPath({"x", 1080, 1920}),
              "file://" +
                  (data.path / "StreamingAssets" / "Textures" / "Loader" / "loader_1080x1920.png").string());
    Texture2D image(8, 16);
    auto png = image.EncodeToPNG();
    // The stream is a temporary, closed at the end of this statement, so the whole file is on disk
    // before it is loaded.
    std::ofstream(data.path / "StreamingAssets" / "Textures" / "Loader" / "loader_8x16.png", std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));

    std::vector<SplashInfo> pictures{{"small", 8, 16}};
    auto loaded = VxSplashManager::GetSplashData(8, 16, pictures);
    EXPECT_EQ(loaded.texture->Width(), 8);
    EXPECT_EQ(loaded.texture->Height(), 16);
    EXPECT_FLOAT_EQ(loaded.pixelsPerMeter, 1.0f);

    // A failed load still returns a usable texture, so callers need no null check for a missing
    // file.
    auto missing = TextureManager::LoadTexture("file:///nonexistent/picture.png", false);
    ASSERT_NE(missing, nullptr);
    EXPECT_EQ(missing->Width(), 4);
    EXPECT_EQ(missing->Height(), 4);
    EXPECT_EQ(missing->WrapMode(), engine::TextureWrapMode::Clamp);
    EXPECT_TRUE(engine::HasFlag(missing->GetHideFlags(), engine::HideFlags::DontSave));
}

TEST_F(TextureLoadingTest, AStreamedAsyncLoadIsFilledOnALaterFrame) {
    Texture2D image(6, 3);
    auto png = image.EncodeToPNG();
    auto file = data.path / "pic.png";
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    auto texture = TextureManager::LoadTextureAsync("file://" + file.string(), false, 100, 100);
    EXPECT_EQ(texture->Width(), 4);  // the black preload; the preload size is not used
    // Decoded on a thread of its own: frames with a little real time between them.
    for (int i = 0; i < 2000 && TextureManager::PendingLoads() > 0; ++i) {
        // The step lets the main thread take up a finished decode, and the sleep gives the decoder
        // time. The bound of 2000 rounds makes a stuck load fail the test instead of hanging it.
        runner.Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(TextureManager::PendingLoads(), 0u);
    // The texture handed out at the start is filled in place, so whoever already holds it sees the
    // new size.
    EXPECT_EQ(texture->Width(), 6);
    EXPECT_EQ(texture->Height(), 3);
}

TEST_F(TextureLoadingTest, ANativeCompletionFromTheLoadersThreadIsAppliedOnTheMainThread) {
    auto loader = std::make_shared<FakeLoader>();
    loader->sizes["file:///a.png"] = {64, 32};
    TextureManager::RegisterLoader(loader);
    auto texture = TextureManager::LoadTextureAsync("file:///a.png", false, 0, 0);
    // The size comes from the loader's GetInfo, so it is right before the pixels arrive.
    EXPECT_EQ(texture->Width(), 64);
    std::uintptr_t handle = texture->NativeHandle();
    ASSERT_EQ(TextureManager::PendingLoads(), 1u);

    loader->CompleteFromOwnThread(handle, 0x9999);
    EXPECT_EQ(texture->NativeHandle(), handle);  // not retargeted from the loader's thread
    runner.Step();                               // the main-thread queue applies it
    EXPECT_EQ(texture->NativeHandle(), 0x9999u);
    EXPECT_EQ(TextureManager::PendingLoads(), 0u);
}

TEST_F(TextureLoadingTest, ALoaderThatAnswersBeforeItsAsyncCallReturnsIsHeard) {
    using Answer = FakeLoader::Answer;
    const struct {
        Answer answer;
        bool filled;
    } cases[] = {
        {Answer::LoadedHere, true},
        {Answer::FailedHere, false},
        {Answer::LoadedFromOwnThread, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.answer));
        // Drops the previous round's loader; the new one starts again at handle 0x2000.
        TextureManager::ResetForTests();
        auto loader = std::make_shared<FakeLoader>();
        loader->sizes["file:///a.png"] = {64, 32};
        loader->answer = c.answer;
        TextureManager::RegisterLoader(loader);
        auto texture = TextureManager::LoadTextureAsync("file:///a.png", false, 0, 0);
        // Taken from the loader, not the texture, whose handle may already have been replaced by
        // the answer.
        const std::uintptr_t handle = loader->nextHandle - 1;
        EXPECT_EQ(TextureManager::PendingLoads(), 0u) << "the answer was taken, not left waiting";
        runner.Step();
        // A failed load keeps the handle it was given, and its size with it.
        EXPECT_EQ(texture->NativeHandle(), c.filled ? 0x7777u : handle);
        EXPECT_EQ(texture->Width(), 64);
    }
}

TEST_F(TextureLoadingTest, ATextureUnloadedBeforeItsLoadCompletesIsLeftAlone) {
    auto loader = std::make_shared<FakeLoader>();
    loader->sizes["file:///a.png"] = {64, 32};
    TextureManager::RegisterLoader(loader);
    auto texture = TextureManager::LoadTextureAsync("file:///a.png", false, 0, 0);
    std::uintptr_t handle = texture->NativeHandle();
    TextureManager::UnloadTexture(texture);
    // Unloading gives the handle back to the loader at once, even though the load is still
    // pending.
    EXPECT_EQ(loader->released, std::vector<std::uintptr_t>{handle});
    loader->CompleteFromOwnThread(handle, 0x9999);
    runner.Step();
    // Besides the frame, completed loads are applied directly, so a late completion has had both
    // chances to reach the texture.
    TextureManager::ApplyCompletedLoads();
    EXPECT_EQ(texture->NativeHandle(), handle);

    // A failure forgets the handle too.
    auto other = TextureManager::LoadTextureAsync("file:///a.png", false, 0, 0);
    // No frame is run afterwards: a failure leaves the pending count as soon as it is reported.
    std::thread([&] { loader->onFail(other->NativeHandle(), 0); }).join();
    EXPECT_EQ(TextureManager::PendingLoads(), 0u);
}

TEST_F(TextureLoadingTest, ManyCompletionsFromManyThreadsAreEachAppliedOnce) {
    auto loader = std::make_shared<FakeLoader>();
    loader->sizes["file:///a.png"] = {2, 2};
    TextureManager::RegisterLoader(loader);
    std::vector<std::shared_ptr<Texture2D>> textures;
    for (int i = 0; i < 32; ++i)
        textures.push_back(TextureManager::LoadTextureAsync("file:///a.png", false, 0, 0));
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < textures.size(); ++i) {
        std::uintptr_t handle = textures[i]->NativeHandle();
        // `handle` and `i` are copied because they change or go out of scope while the threads
        // run. Each target, 0x100000 + i, is distinct, so a lost or swapped completion shows up.
        threads.emplace_back([&, handle, i] { loader->onLoad(handle, 0x100000 + i); });
    }
    // With every thread joined, all 32 completions are in before the single step that has to apply
    // them.
    for (auto& t : threads) t.join();
    runner.Step();
    for (std::size_t i = 0; i < textures.size(); ++i) EXPECT_EQ(textures[i]->NativeHandle(), 0x100000 + i);
}

}  // namespace
