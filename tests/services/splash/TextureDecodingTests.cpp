// Textures loaded from streamed files: read and decoded on a thread of their own, applied on the main thread
// at the engine's main-thread point; unloading or shutting down first leaves everything as it is. The same
// through the desktop's native loader, whose native textures are filled on the main thread.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "engine/render/NativeTextures.h"
#include "services/splash/TextureManager.h"
#include "services/splash/VxSplashManager.h"
#include "services/splash/VxTextureManager.h"
#include "tests/engine/platform/android/probe/TempFolder.h"

namespace {

using engine::Color32;
using engine::Texture2D;
using namespace std::chrono_literals;

// Native textures that only record what was asked of them, and on which thread.
class RecordingTextures : public engine::NativeTextures {
public:
    // Serves both the created and the uploads list. A creation has no pixels yet, so its
    // firstPixel keeps the default value and only an upload's firstPixel can be compared with a
    // colour.
    struct Call {
        std::uintptr_t texture;
        int width, height;
        Color32 firstPixel;
        std::thread::id thread;
    };

    // Hands out 0x500, 0x501 and so on. Each texture gets its own non-zero handle, so none can be
    // mistaken for the 0 that the loader answers when it has no texture.
    std::uintptr_t Create(int width, int height) override {
        std::lock_guard lock(mutex);
        created.push_back({next, width, height, {}, std::this_thread::get_id()});
        return next++;
    }
    // Keeps the size and the first pixel, which is enough for pictures of one colour. The at(0)
    // throws on an image without pixels, so an empty decode cannot be recorded as a fill.
    void Upload(std::uintptr_t texture, const engine::DecodedImage& image, bool) override {
        std::lock_guard lock(mutex);
        uploads.push_back(
            {texture, image.width, image.height, image.pixels.at(0), std::this_thread::get_id()});
    }
    void Release(std::uintptr_t texture) override {
        std::lock_guard lock(mutex);
        released.push_back(texture);
    }

    // Returns a copy made under the lock, so a test can index and compare it while another thread
    // is still recording.
    std::vector<Call> Uploads() const {
        std::lock_guard lock(mutex);
        return uploads;
    }
    std::vector<Call> Created() const {
        std::lock_guard lock(mutex);
        return created;
    }
    std::vector<std::uintptr_t> Released() const {
        std::lock_guard lock(mutex);
        return released;
    }

private:
    // Mutable so that the const getters can lock it too. It guards the handle counter as well as
    // the three lists.
    mutable std::mutex mutex;
    std::uintptr_t next = 0x500;
    std::vector<Call> created;
    std::vector<Call> uploads;
    std::vector<std::uintptr_t> released;
};

// Gives each test a data folder, a running engine and a TextureManager reset on both sides, since
// the manager's state is static and would otherwise carry over from test to test.
class TextureDecodingTest : public ::testing::Test {
protected:
    // The members are built before this body runs, so the folder exists and the engine is already
    // up when the manager is reset and the data path set.
    TextureDecodingTest() {
        TextureManager::ResetForTests();
        engine::Application::SetDataPath(data.path.string());
    }
    // The order matters: the manager is reset while the engine still runs, then the engine ends,
    // and only then is the data path cleared. The folder is destroyed last, after this body.
    ~TextureDecodingTest() override {
        TextureManager::ResetForTests();
        runner.reset();
        engine::Application::SetDataPath("");
    }

    // A PNG of one colour; its address.
    std::string WritePng(const std::string& name, int width, int height, Color32 colour) {
        Texture2D image(width, height);
        image.SetPixels32(std::vector<Color32>(static_cast<std::size_t>(width * height), colour));
        return WriteFile(name, image.EncodeToPNG());
    }
    // The stream is a temporary, so it is flushed and closed at the end of its statement. The file
    // is complete on disk before its address is returned.
    std::string WriteFile(const std::string& name, const std::vector<std::uint8_t>& bytes) {
        auto file = data.path / name;
        std::ofstream(file, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return "file://" + file.string();
    }

    // Frames (with a little real time between them for the decoding thread) until the predicate holds.
    bool StepUntil(const std::function<bool()>& done) {
        // At most 2000 frames with at least 1 ms after each, so a load that never finishes fails
        // the test after a few seconds instead of hanging it.
        for (int i = 0; i < 2000; ++i) {
            if (done()) return true;
            runner->Step();
            std::this_thread::sleep_for(1ms);
        }
        // Asks once more, since the last frame of the loop may be the one that made the predicate
        // hold.
        return done();
    }
    // Real time, no frames, until the decoding thread has handed something to the main thread.
    bool WaitForPostedWork() {
        // Running no frame is the point: a frame would take the work off the queue, and the caller
        // could no longer look at the texture between decoding and applying.
        for (int i = 0; i < 5000 && runner->GetRuntime().MainThread()->Pending() == 0; ++i)
            std::this_thread::sleep_for(1ms);
        return runner->GetRuntime().MainThread()->Pending() > 0;
    }

    // A texture whose load has not been applied shows 4 by 4 black pixels. The tests therefore use
    // files of other sizes or colours, so an applied load cannot pass for the preload.
    static bool IsBlackPreload(const Texture2D& texture) {
        return texture.Width() == 4 && texture.Height() == 4 &&
               texture.GetPixels32() == Texture2D::BlackTexture()->GetPixels32();
    }

    const Color32 red{200, 10, 10, 255};
    vxkit::testing::TempFolder data;
    // Optional so that a test can end the engine and start another in mid-test. It is declared
    // after the folder and so is destroyed before it.
    std::optional<engine::HeadlessRunner> runner{std::in_place};
};

TEST_F(TextureDecodingTest, AStreamedFileIsDecodedOffTheMainThreadAndAppliedOnIt) {
    auto texture = TextureManager::LoadTextureAsync(WritePng("a.png", 6, 3, red), false, 0, 0);
    // The result reaches the main thread's queue with no frame run: the decoding happened elsewhere, and
    // the texture is untouched until the main thread takes it.
    ASSERT_TRUE(WaitForPostedWork());
    EXPECT_TRUE(IsBlackPreload(*texture));
    // Taken after decoding but before the frame, so the rise checked below can come only from
    // applying the result on the main thread.
    const auto version = texture->PixelsVersion();
    runner->Step();
    EXPECT_EQ(texture->Width(), 6);
    EXPECT_EQ(texture->Height(), 3);
    EXPECT_EQ(texture->GetPixels32().at(0), red);
    EXPECT_GT(texture->PixelsVersion(), version);  // the renderer uploads it again
    EXPECT_EQ(texture->WrapMode(), engine::TextureWrapMode::Clamp);
    EXPECT_EQ(TextureManager::PendingLoads(), 0u);
}

TEST_F(TextureDecodingTest, AFileThatCannotBeDecodedIsReportedAndAppliesNothing) {
    struct Case {
        std::string name;
        std::string address;
        std::string error;
    };
    // Each case fails at a different point. The corrupt file has seven bytes, fewer than the eight
    // of a PNG signature, so it can be read but not decoded; the others never give any file
    // content.
    const std::vector<Case> cases{
        {"corrupt", WriteFile("corrupt.png", {0x89, 'P', 'N', 'G', 1, 2, 3}),
         "is not an image that can be read"},
        {"missing", "file://" + (data.path / "missing.png").string(), "Cannot read"},
        {"folder", "file://" + data.path.string(), "it is a folder"},
        {"other scheme", "http://example.com/a.png", "only file:// addresses"},
    };
    for (const auto& c : cases) {
        // A new capture for each case, so a message logged for an earlier address cannot satisfy a
        // later one.
        engine::ScopedLogCapture capture;
        auto texture = TextureManager::LoadTextureAsync(c.address, false, 0, 0);
        // The count must return to zero after a failure too, or anything waiting for loads to
        // finish would wait forever.
        EXPECT_TRUE(StepUntil([] { return TextureManager::PendingLoads() == 0; })) << c.name;
        EXPECT_TRUE(IsBlackPreload(*texture)) << c.name;
        bool reported = false;
        for (const auto& entry : capture.Entries())
            reported |= entry.type == engine::LogType::Error && entry.text.find(c.error) != std::string::npos;
        EXPECT_TRUE(reported) << c.name;
    }
}

TEST_F(TextureDecodingTest, ATextureUnloadedBeforeItsLoadIsAppliedStaysAsItIs) {
    // All four loads share one address, so this also checks that unloading one texture leaves
    // another load of the same file alone.
    const auto address = WritePng("a.png", 8, 8, red);
    // Unloaded while the file is still being decoded…
    auto early = TextureManager::LoadTextureAsync(address, false, 0, 0);
    TextureManager::UnloadTexture(early);
    // …and after it was decoded, with the result waiting for the main thread.
    auto late = TextureManager::LoadTextureAsync(address, false, 0, 0);
    // Two results can be waiting here, one for the early load and one for the late one. No frame
    // runs in the loop, so the late result is still unapplied when its texture is unloaded.
    for (int i = 0; i < 5000 && runner->GetRuntime().MainThread()->Pending() < 2; ++i)
        std::this_thread::sleep_for(1ms);
    TextureManager::UnloadTexture(late);
    // …and after the renderer gave the black preload a GL name of its own.
    auto drawn = TextureManager::LoadTextureAsync(address, false, 0, 0);
    // Any non-zero handle will do. It makes the waiting texture look like one with a native
    // texture, and unloading must still keep the result from being applied.
    drawn->SetNativeHandle(77);
    TextureManager::UnloadTexture(drawn);
    // The control: same file, never unloaded. Once it is 8 wide the file is known to decode, so
    // the other three stayed black because they were unloaded.
    auto kept = TextureManager::LoadTextureAsync(address, false, 0, 0);
    ASSERT_TRUE(StepUntil([&] { return kept->Width() == 8; }));
    EXPECT_TRUE(IsBlackPreload(*early));
    EXPECT_TRUE(IsBlackPreload(*late));
    EXPECT_TRUE(IsBlackPreload(*drawn));
    EXPECT_EQ(TextureManager::PendingLoads(), 0u);
}

TEST_F(TextureDecodingTest, ShuttingDownWithManyLoadsUnderWayAppliesNothingAfterwards) {
    const auto address = WritePng("a.png", 16, 16, red);
    std::vector<std::shared_ptr<Texture2D>> textures;
    // Enough loads that shutting down after a single frame is likely to find some decoded, some
    // queued and some not yet started.
    for (int i = 0; i < 64; ++i) textures.push_back(TextureManager::LoadTextureAsync(address, false, 0, 0));
    runner->Step();
    runner.reset();  // the engine ends: the decoding thread is joined, the waiting loads forgotten
    EXPECT_EQ(TextureManager::PendingLoads(), 0u);
    // The single frame above may already have applied some loads, so the test compares versions
    // taken after shutdown instead of expecting every texture to be black.
    std::vector<std::uint64_t> versions;
    for (auto& t : textures) versions.push_back(t->PixelsVersion());

    runner.emplace();
    // Leaves time for a decoding thread that outlived its engine to post something. The frames and
    // the direct call below would then apply it and change a version.
    std::this_thread::sleep_for(20ms);
    runner->RunFrames(3);
    TextureManager::ApplyCompletedLoads();
    for (std::size_t i = 0; i < textures.size(); ++i) EXPECT_EQ(textures[i]->PixelsVersion(), versions[i]);

    // The next run loads again, on a thread of its own.
    auto next = TextureManager::LoadTextureAsync(address, false, 0, 0);
    EXPECT_TRUE(StepUntil([&] { return next->Width() == 16; }));
}

// Runs the same manager with a native loader registered, so that loads go through
// RecordingTextures, where the handles and threads can be checked.
class DesktopLoaderTest : public TextureDecodingTest {
protected:
    // The base constructor has already reset the manager, so the registration made here stays in
    // place for the test.
    DesktopLoaderTest() {
        loader = std::make_shared<VxTextureManager::VxTextureLoader>(textures);
        TextureManager::RegisterLoader(loader);
    }

    std::shared_ptr<RecordingTextures> textures = std::make_shared<RecordingTextures>();
    std::shared_ptr<VxTextureManager::VxTextureLoader> loader;
    // The fixture is built on the thread that runs the test body and steps the engine, so this is
    // the id that each main-thread upload must carry.
    const std::thread::id mainThread = std::this_thread::get_id();
};

TEST_F(DesktopLoaderTest, ANativeTextureIsFilledOnTheMainThreadAndTheTextureKeepsPointingAtIt) {
    auto texture = TextureManager::LoadTextureAsync(WritePng("a.png", 16, 8, red), true, 0, 0);
    // No frame has run yet: the native texture is created within the request itself, and only its
    // filling waits for the main thread.
    ASSERT_EQ(textures->Created().size(), 1u);
    const std::uintptr_t handle = textures->Created()[0].texture;
    EXPECT_EQ(texture->NativeHandle(), handle);
    EXPECT_EQ(texture->Width(), 16);  // the size read from the file's header
    EXPECT_EQ(texture->Height(), 8);
    ASSERT_TRUE(StepUntil([] { return TextureManager::PendingLoads() == 0; }));
    const auto uploads = textures->Uploads();
    ASSERT_EQ(uploads.size(), 1u);
    EXPECT_EQ(uploads[0].texture, handle);
    EXPECT_EQ(uploads[0].width, 16);
    EXPECT_EQ(uploads[0].firstPixel, red);
    EXPECT_EQ(uploads[0].thread, mainThread);
    EXPECT_EQ(texture->NativeHandle(), handle);
    EXPECT_EQ(loader->Pending(), 0u);
}

TEST_F(DesktopLoaderTest, AFileWhoseHeaderReadsButWhoseBodyDoesNotFailsFromTheLoadersThread) {
    Texture2D image(32, 32);
    auto png = image.EncodeToPNG();
    // A PNG signature takes 8 bytes and the header chunk 25, which makes 33. Cutting at 40 leaves
    // 7 bytes of the next chunk, not even its full length and type fields.
    png.resize(40);  // the signature and the header; no pixel data
    engine::ScopedLogCapture capture;
    auto texture = TextureManager::LoadTextureAsync(WriteFile("cut.png", png), false, 0, 0);
    // The width comes from the intact header, so the request is accepted and the failure can show
    // only later, when the body is decoded.
    EXPECT_EQ(texture->Width(), 32);
    ASSERT_EQ(TextureManager::PendingLoads(), 1u);
    // The failure comes from the loader's thread with no frame run.
    for (int i = 0; i < 5000 && TextureManager::PendingLoads() > 0; ++i) std::this_thread::sleep_for(1ms);
    EXPECT_EQ(TextureManager::PendingLoads(), 0u);
    // Gives an upload queued in spite of the failure the chance to run. The single error expected
    // below also rules out reporting the failure a second time here.
    runner->RunFrames(2);
    EXPECT_TRUE(textures->Uploads().empty());
    EXPECT_EQ(capture.Count(engine::LogType::Error), 1u);
}

TEST_F(DesktopLoaderTest, ATextureReleasedBeforeItsLoadCompletesIsNeverFilled) {
    const auto address = WritePng("a.png", 4, 4, red);
    auto released = TextureManager::LoadTextureAsync(address, false, 0, 0);
    const std::uintptr_t handle = released->NativeHandle();
    TextureManager::UnloadTexture(released);
    // The handle is released during UnloadTexture itself, with no frame in between, so a later
    // fill would write to a texture that no longer exists.
    EXPECT_EQ(textures->Released(), std::vector<std::uintptr_t>{handle});
    auto kept = TextureManager::LoadTextureAsync(address, false, 0, 0);
    ASSERT_TRUE(StepUntil([&] { return !textures->Uploads().empty(); }));
    // Two more frames after the first upload, so that a late fill of the released texture would be
    // seen as a second entry.
    runner->RunFrames(2);
    const auto uploads = textures->Uploads();
    ASSERT_EQ(uploads.size(), 1u);
    EXPECT_EQ(uploads[0].texture, kept->NativeHandle());
}

TEST_F(DesktopLoaderTest, ShuttingDownWithManyLoadsUnderWayFillsNothingAfterwards) {
    const auto address = WritePng("a.png", 16, 16, red);
    std::vector<std::shared_ptr<Texture2D>> waiting;
    for (int i = 0; i < 48; ++i) waiting.push_back(TextureManager::LoadTextureAsync(address, false, 0, 0));
    runner->Step();
    runner.reset();
    // The one frame may have filled some textures before the end, so this count is the baseline
    // and not zero.
    const auto filled = textures->Uploads().size();
    EXPECT_EQ(loader->Pending(), 0u);
    runner.emplace();
    std::this_thread::sleep_for(20ms);
    runner->RunFrames(3);
    EXPECT_EQ(textures->Uploads().size(), filled);
}

TEST_F(DesktopLoaderTest, TheSplashPictureLoadsThroughTheNativeLoader) {
    const auto folder = data.path / "StreamingAssets" / "Textures" / "Loader";
    std::filesystem::create_directories(folder);
    Texture2D image(9, 16);
    auto png = image.EncodeToPNG();
    std::ofstream(folder / "loader_9x16.png", std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    // Only the 9 by 16 picture has a file in the folder, so choosing the big one would leave
    // nothing to load.
    std::vector<SplashInfo> pictures{{"small", 9, 16}, {"big", 1080, 1920}};
    auto splash = VxSplashManager::GetSplashData(9, 16, pictures);
    // No frame has been run, so the splash picture must be loaded and uploaded within the call.
    ASSERT_EQ(textures->Uploads().size(), 1u);
    EXPECT_EQ(splash.texture->NativeHandle(), textures->Uploads()[0].texture);
    EXPECT_EQ(splash.texture->Width(), 9);
    EXPECT_FLOAT_EQ(splash.pixelsPerMeter, 1.0f);
}

// Uses no fixture and no engine, so the synchronous loads here must finish without a frame, and
// the manager is reset by hand before and after.
TEST(VxTextureLoaderTest, WithoutNativeTexturesItAnswersAsADeviceWithoutALoader) {
    vxkit::testing::TempFolder folder;
    Texture2D image(2, 2);
    auto png = image.EncodeToPNG();
    std::ofstream(folder.path / "a.png", std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    const std::string address = "file://" + (folder.path / "a.png").string();
    VxTextureManager::VxTextureLoader loader;
    EXPECT_FALSE(loader.GetInfo(address).exist);
    EXPECT_EQ(loader.LoadTexture(address, false), 0u);
    EXPECT_EQ(loader.LoadTextureAsync(address, false), 0u);

    // Nor is one registered: loads stay with the manager's own streamed path.
    TextureManager::ResetForTests();
    // With no native textures set, RuntimeInitialize must leave the manager without a loader. The
    // load below shows it: the right width, but no native handle.
    VxTextureManager::SetNativeTextures(nullptr);
    VxTextureManager::RuntimeInitialize();
    auto texture = TextureManager::LoadTexture(address, false);
    EXPECT_EQ(texture->Width(), 2);
    EXPECT_FALSE(texture->HasNativeHandle());
    TextureManager::ResetForTests();
}

}  // namespace
