/*
 * Exercises asset links against real files in a temporary data folder. A link's path, given
 * directly or looked up by identifier in the "guids" table, decides whether it loads through
 * Resources or fetches a streamed file. Loads are tried both blocking and asynchronous, where
 * frames must be run before a pending callback arrives. The data path, resource cache and
 * identifier table are shared by the whole process, so the fixture sets them up and puts them back
 * around each test.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/base/Exceptions.h"
#include "engine/core/Application.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/resources/ScriptableObject.h"
#include "foundation/assets/AssetLink.h"
#include "foundation/assets/AssetQueue.h"
#include "foundation/assets/AssetResource.h"
#include "foundation/assets/AssetStreaming.h"
#include "foundation/assets/GUIDMapper.h"

namespace {

namespace fs = std::filesystem;

// A small data asset. Its registered name matches the "$type" in hello.json, and VisitFields ties
// the "text" key to the member.
struct Note : engine::ScriptableObject {
    std::string text;

    template <class V>
    void VisitFields(V& v) {
        v("text", text);
    }
};

// A data folder of its own: Resources/Notes/hello.json, StreamingAssets/Videos/intro.txt and, when asked, a
// "guids" table.
class AssetFolder : public ::testing::Test {
protected:
    // The process id keeps parallel test processes out of each other's folders, and the folder is
    // removed first in case an earlier run left one behind. The old data path must be saved before
    // SetDataPath replaces it. The file streams are temporaries, so they are flushed and closed by
    // the end of their statements.
    void SetUp() override {
        saved = engine::Application::DataPath();
        root = fs::temp_directory_path() / ("molaris_assets_" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root / "Resources" / "Notes");
        fs::create_directories(root / "StreamingAssets" / "Videos");
        std::ofstream(root / "Resources" / "Notes" / "hello.json") << R"({"$type": "Note", "text": "hi"})";
        std::ofstream(root / "StreamingAssets" / "Videos" / "intro.txt") << "frames";
        engine::Application::SetDataPath(root.string());
        engine::Resources::SetRoot("");
        engine::Resources::RegisterDataType<Note>();
        GUIDMapper::Reset();
    }
    // The table and the cache would otherwise carry paths and objects from this folder into the
    // next test.
    void TearDown() override {
        GUIDMapper::Reset();
        engine::Resources::ClearCache();
        engine::Application::SetDataPath(saved);
        fs::remove_all(root);
    }
    // Replaces the table file but does not make GUIDMapper read it. Call this before the first
    // lookup, or after a Reset, since the table is read once.
    void WriteGuids(const std::string& text) { std::ofstream(root / "StreamingAssets" / "guids") << text; }
    std::string Streaming() const { return engine::Application::StreamingAssetsPath(); }

    std::string saved;
    fs::path root;
};

TEST_F(AssetFolder, PathsDecideTheKindOfALink) {
    const AssetLink star("Assets/Game/Resources/Icons/star.png");
    // A resource path is what follows "Resources/", without the extension.
    EXPECT_EQ(star.ResourcePath(), "Icons/star");
    EXPECT_EQ(star.Name(), "star");
    EXPECT_TRUE(star.IsResource());
    EXPECT_FALSE(star.IsStreamingAsset());
    EXPECT_EQ(star.CachedWWWStreamingAssetPath(), "");

    const AssetLink video("Assets/StreamingAssets/Videos/intro.mp4");
    EXPECT_FALSE(video.IsResource());
    // The part up to "StreamingAssets" is replaced by the real folder, so the result is an
    // absolute path. That is why the prefixed form of an absolute path has three slashes in a row.
    EXPECT_EQ(video.StreamingAssetPath(), Streaming() + "/Videos/intro.mp4");
    EXPECT_EQ(video.CachedWWWStreamingAssetPath(), "jar:file://" + Streaming() + "/Videos/intro.mp4");

    const AssetLink folder("Assets/Art/");
    EXPECT_EQ(folder.Name(), "");
    EXPECT_FALSE(folder.IsResource() || folder.IsStreamingAsset());

    // A path outside the known folders is passed through unchanged.
    const AssetStreaming outside("/tmp/elsewhere/clip.png");
    EXPECT_EQ(outside.name, "clip");
    EXPECT_EQ(outside.StreamingAssetPath(), "/tmp/elsewhere/clip.png");
    EXPECT_EQ(outside.CachedWWWStreamingAssetPath(), "jar:file:///tmp/elsewhere/clip.png");
    EXPECT_EQ(AssetResource("Assets/Resources/Notes/hello.json").ResourcePath(), "Notes/hello");
    EXPECT_EQ(AssetResource("Notes/hello").ResourcePath(), "Notes/hello");
}

TEST_F(AssetFolder, AResourceLinkByIdentifierLoadsCopiesAndUnloads) {
    WriteGuids(R"({"abc": "Assets/Resources/Notes/hello.json"})");
    AssetLink link;
    link.assetGUID = "abc";
    const auto asset = std::dynamic_pointer_cast<Note>(link.GetAsset());
    ASSERT_NE(asset, nullptr);
    EXPECT_EQ(asset->text, "hi");
    EXPECT_TRUE(link.IsLoaded());
    EXPECT_EQ(link.GetAsset(), asset);

    const auto copy = std::dynamic_pointer_cast<Note>(link.GetInstance());
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, asset);
    EXPECT_NE(copy->GetInstanceID(), asset->GetInstanceID());
    EXPECT_EQ(copy->text, "hi");

    link.Unload();
    EXPECT_FALSE(link.IsLoaded());
    // The local pointer still holds the old object, so its address cannot be reused and a
    // different pointer proves a new load.
    EXPECT_NE(link.GetAsset(), asset);  // unloaded from the engine too: a fresh load

    AssetLink missing("Assets/Resources/Notes/nothing.json");
    EXPECT_EQ(missing.GetAsset(), nullptr);
    EXPECT_FALSE(missing.IsLoaded());
}

TEST_F(AssetFolder, AsyncLoadsCallBackOnALaterFrameOrAtOnceWhenThereIsNothingToWaitFor) {
    engine::HeadlessRunner runner;
    AssetLink link("Assets/Resources/Notes/hello.json");
    std::shared_ptr<engine::Object> got;
    int calls = 0;
    link.GetAssetAsync([&](std::shared_ptr<engine::Object> asset) {
        got = std::move(asset);
        ++calls;
    });
    // The callback must not run inside GetAssetAsync, even for a small local file; it arrives
    // while frames run.
    EXPECT_EQ(calls, 0);
    runner.RunFrames(2);
    ASSERT_EQ(calls, 1);
    ASSERT_NE(got, nullptr);

    int again = 0;
    link.LoadAsync([&] { ++again; });  // already loaded
    EXPECT_EQ(again, 1);
    link.GetInstanceAsync([&](std::shared_ptr<engine::Object> copy) {
        EXPECT_NE(copy, got);
        ++again;
    });
    EXPECT_EQ(again, 2);

    // This path is neither a resource nor a streamed file, so there is nothing to load and the
    // callback runs before LoadAsync returns.
    AssetLink nowhere("Assets/Art/x.png");
    nowhere.LoadAsync([&] { ++again; });
    EXPECT_EQ(again, 3);

    // A loader gone before its load finishes never calls back.
    auto doomed = std::make_unique<AssetLink>("Assets/StreamingAssets/Videos/intro.txt");
    doomed->LoadAsync([&] { ++again; });
    doomed.reset();
    runner.RunFrames(2);
    EXPECT_EQ(again, 3);
}

TEST_F(AssetFolder, AStreamedLinkFetchesItsFileAndAFailedFetchIsLoggedOnceWithNothingLoaded) {
    AssetLink video("Assets/StreamingAssets/Videos/intro.txt");
    // GetWWW blocks until the file is read; no runner exists yet to advance frames. A streamed
    // file yields a fetch and no asset object, hence the null GetAsset.
    const auto fetch = video.GetWWW();
    ASSERT_NE(fetch, nullptr);
    EXPECT_EQ(fetch->Text(), "frames");
    EXPECT_EQ(video.GetAsset(), nullptr);

    engine::ScopedLogCapture capture;
    AssetLink missing("Assets/StreamingAssets/Videos/gone.txt");
    EXPECT_EQ(missing.GetWWW(), nullptr);
    EXPECT_FALSE(missing.IsLoaded());
    ASSERT_EQ(capture.Entries().size(), 1u);
    // A result of 0 from rfind with position 0 means "starts with"; the rest of the message is
    // left open.
    EXPECT_EQ(capture.Entries()[0].text.rfind("AssetLink Error WWW :: ", 0), 0u) << capture.Entries()[0].text;

    engine::HeadlessRunner runner;
    AssetStreaming later("Assets/StreamingAssets/Videos/intro.txt");
    std::shared_ptr<engine::FileFetch> got;
    later.GetWWWAsync([&](std::shared_ptr<engine::FileFetch> f) { got = std::move(f); });
    runner.RunFrames(2);
    ASSERT_NE(got, nullptr);
    EXPECT_EQ(got->Text(), "frames");
}

TEST_F(AssetFolder, AQueueHandsOutNothingWhileItsFrontIsStillLoading) {
    engine::HeadlessRunner runner;
    AssetLink front("Assets/Resources/Notes/hello.json");
    AssetLink back("Assets/StreamingAssets/Videos/intro.txt");
    // The back link is loaded before it is queued, so the front one alone holds the queue up.
    // Dequeue then returns null and removes nothing, which keeps the order: a loaded link cannot
    // overtake one still loading. The queue hands back the same pointers it was given, so the
    // links must outlive their stay in it.
    back.Load();
    AssetQueue queue(2);
    queue.Enqueue(&front);
    queue.Enqueue(&back);
    front.LoadAsync(nullptr);
    EXPECT_FALSE(queue.IsReady());
    EXPECT_EQ(queue.Dequeue(), nullptr);
    EXPECT_EQ(queue.Count(), 2);
    runner.RunFrames(2);
    EXPECT_EQ(queue.Dequeue(), &front);
    EXPECT_EQ(queue.Dequeue(), &back);
    EXPECT_TRUE(queue.IsEmpty());
    EXPECT_THROW(AssetQueue(-1), engine::ArgumentOutOfRangeException);
}

TEST_F(AssetFolder, AMissingTableIsReportedOnceAndNeverReadAgain) {
    engine::ScopedLogCapture capture;
    // The first lookup triggers the read. A failed read still counts as parsed, so the second
    // lookup adds no further error.
    EXPECT_EQ(GUIDMapper::GUIDToAssetPath("abc"), "");
    WriteGuids(R"({"abc": "Assets/Resources/Notes/hello.json"})");  // too late: the table is not read again
    EXPECT_EQ(GUIDMapper::GUIDToAssetPath("abc"), "");
    EXPECT_TRUE(GUIDMapper::IsParsed());
    EXPECT_EQ(capture.Count(engine::LogType::Error), 1u);
    EXPECT_TRUE(capture.Contains(engine::LogType::Error,
                                 "GUIDMapper.Error can't find file : " + Streaming() + "/guids"));
    EXPECT_TRUE(capture.Contains(engine::LogType::Log, "GUIDMapper.Log can't find path for Guid : abc"));

    AssetLink link;
    link.assetGUID = "abc";
    EXPECT_FALSE(link.IsResource() || link.IsStreamingAsset());
}

TEST_F(AssetFolder, AMalformedTableIsTreatedLikeAMissingOne) {
    // Broken in three ways: cut-off JSON, an array where an object is expected, and a path that is
    // not a string. Without the Reset in the loop the later texts would not be read at all.
    for (const char* text : {"{\"abc\": ", "[\"abc\"]", R"({"abc": 5})"}) {
        GUIDMapper::Reset();
        WriteGuids(text);
        engine::ScopedLogCapture capture;
        EXPECT_EQ(GUIDMapper::GUIDToAssetPath("abc"), "") << text;
        EXPECT_TRUE(GUIDMapper::IsParsed());
        EXPECT_EQ(capture.Count(engine::LogType::Error), 1u) << text;
    }
    GUIDMapper::Reset();
    WriteGuids(R"({"abc": "Assets/StreamingAssets/Videos/intro.txt"})");
    // Clearing first leaves the mapper's hook as the one that runs, and clearing afterwards keeps
    // it out of later tests. IsParsed is checked before any lookup, which shows that the hook
    // itself read the table.
    engine::Application::ClearStartupHooks();
    GUIDMapper::RegisterStartupHook();
    engine::Application::RunStartupHooks(engine::StartupStage::AfterSceneLoad);
    engine::Application::ClearStartupHooks();
    EXPECT_TRUE(GUIDMapper::IsParsed());
    EXPECT_EQ(GUIDMapper::GUIDToAssetPath("abc"), "Assets/StreamingAssets/Videos/intro.txt");
}

}  // namespace
