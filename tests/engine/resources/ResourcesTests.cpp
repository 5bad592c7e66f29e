/*
 * Checks the Resources lookup from name to object: JSON data assets, text, PNG textures,
 * registered prefabs and asynchronous loads. A load takes a name relative to the root folder plus
 * a requested type, and repeated loads share one object until it is unloaded. Absent names give
 * null quietly, names that leave the folder give null with a logged error, and malformed files
 * throw a FormatException. Asynchronous requests report the same outcomes through the request
 * object once a frame has passed or Wait was called.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/base/Exceptions.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/render/Texture2D.h"
#include "engine/resources/Resources.h"
#include "tests/engine/resources/ResourceTestTypes.h"

namespace engine {
namespace {

using testing::AudioSettings;
using testing::FixtureData;
using testing::TestConfig;
using testing::ToolKind;
namespace fs = std::filesystem;

// Root folder and registrations are static state, so SetUp points them at the fixture data and
// TearDown resets them for the next test.
class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        Resources::SetRoot((FixtureData() / "Resources").string());
        // Makes the type known to loads that must find it by the name written in the file.
        Resources::RegisterDataType<AudioSettings>();
    }
    void TearDown() override {
        Resources::ClearRegistrations();
        Resources::SetRoot("");
    }
};

TEST_F(ResourcesTest, DataAssetDecodesEveryFieldAndKeepsDefaultsForMissingOnes) {
    const auto config = Resources::Load<TestConfig>("Config");
    ASSERT_TRUE(config);
    EXPECT_EQ(config->Name(), "Config");
    EXPECT_EQ(config->pullTime, 1.5f);
    EXPECT_EQ(config->cutPercent, 0.95f);  // not in the file
    EXPECT_EQ(config->input.speed, 2.0f);
    EXPECT_EQ(config->input.zone, 65);
    EXPECT_TRUE(config->input.flag);
    EXPECT_EQ(config->input.precise, 0.1);
    EXPECT_EQ(config->input.label, "Зубы \"quoted\"");
    ASSERT_EQ(config->input.limits.size(), 2u);
    EXPECT_EQ(config->input.limits[1].type, ToolKind::Drill);
    EXPECT_EQ(config->input.limits[1].angle, Vector2(-10, 45.5f));
    EXPECT_EQ(config->input.limits[0].vertical, (std::array<float, 2>{0.5f, 1.25f}));
    EXPECT_EQ(config->tint, Color(1, 0.5f, 0.25f, 1));
    ASSERT_TRUE(config->notes);  // a reference to another resource, by name
    EXPECT_EQ(config->notes->Text(), "Designers' notes.\n");
    // The reference and a direct load give the same object, so a resource is not duplicated by
    // being referred to.
    EXPECT_EQ(config->notes, Resources::Load<TextAsset>("Notes"));
}

TEST_F(ResourcesTest, SameObjectUntilUnloaded) {
    const auto first = Resources::Load<TestConfig>("Config");
    EXPECT_EQ(Resources::Load<TestConfig>("Config"), first);
    EXPECT_EQ(Resources::NameOf(first.get()), "Config");
    Resources::UnloadAsset(first.get());
    const auto second = Resources::Load<TestConfig>("Config");
    // The first object is still held, so its address cannot have been reused and the comparison is
    // meaningful.
    EXPECT_NE(second, first);
    EXPECT_EQ(first->pullTime, 1.5f);  // holders keep theirs

    // Only objects nobody holds are dropped: not the config held here, nor the notes it refers to.
    const std::int64_t audioId = Resources::Load<AudioSettings>("Settings/Audio")->GetInstanceID();
    // The audio settings were held only by a temporary, so they are the one object dropped. The
    // second config is held by the local variable, and the notes by that config.
    EXPECT_EQ(Resources::UnloadUnusedAssets(), 1u);
    // Instance ids are compared because a new object could land at the freed object's address.
    EXPECT_NE(Resources::Load<AudioSettings>("Settings/Audio")->GetInstanceID(), audioId);
    EXPECT_EQ(Resources::Load<TestConfig>("Config"), second);
    EXPECT_EQ(Resources::Load<TextAsset>("Notes"), second->notes);
}

TEST_F(ResourcesTest, TypeNamedInTheFileDecidesAndMustMatch) {
    // With no type requested, the type named in the file decides what is built.
    const auto any = Resources::Load("Settings/Audio");
    const auto audio = std::dynamic_pointer_cast<AudioSettings>(any);
    ASSERT_TRUE(audio);
    EXPECT_EQ(audio->volume, 0.75f);
    EXPECT_FALSE(audio->muted);
    // The object's name is the last part of the path, without the folder.
    EXPECT_EQ(audio->Name(), "Audio");
    EXPECT_EQ(Resources::Load<AudioSettings>("Settings/Audio"), audio);
    EXPECT_EQ(Resources::Load<TestConfig>("Settings/Audio"), nullptr);
    // A JSON file as text.
    const auto text = Resources::Load<TextAsset>("Settings/Audio");
    // The requested type matters as well as the name: the same file gives an AudioSettings or its
    // raw text.
    ASSERT_TRUE(text);
    EXPECT_NE(text->Text().find("\"volume\": 0.75"), std::string::npos);
}

TEST_F(ResourcesTest, PngTexturesDecodeWithTheirSizeAndPixels) {
    const auto star = Resources::Load<Texture2D>("Icons/star");
    ASSERT_TRUE(star);
    EXPECT_EQ(star->Width(), 3);
    EXPECT_EQ(star->Height(), 2);
    EXPECT_EQ(star->Name(), "star");
    // The file's top row is red, green, blue; rows count from the bottom.
    EXPECT_EQ(star->GetPixel(0, 1), Color(1, 0, 0, 1));
    EXPECT_EQ(star->GetPixel(2, 1), Color(0, 0, 1, 1));
    EXPECT_EQ(star->GetPixel(0, 0), Color(1, 1, 1, 1));
    EXPECT_EQ(star->GetPixel(2, 0).a, 0.0f);
    // An untyped load of an image gives a texture, and it is the object already loaded above.
    EXPECT_EQ(Resources::Load("Icons/star"), star);
    EXPECT_EQ(Resources::Load<TextAsset>("Icons/star"), nullptr);
    try {
        Resources::Load<Texture2D>("Broken/NotAPng");
        ADD_FAILURE() << "a broken image loaded";
    } catch (const FormatException& e) {
        EXPECT_NE(e.Message().find("NotAPng.png"), std::string::npos) << e.Message();
    }
}

TEST_F(ResourcesTest, AbsentNamesGiveNoneQuietly) {
    // Captures the log to show that a missing resource or a wrong type is an ordinary answer, not
    // an error.
    ScopedLogCapture log;
    EXPECT_EQ(Resources::Load<TestConfig>("Nope"), nullptr);
    EXPECT_EQ(Resources::Load("Settings/Nope"), nullptr);
    EXPECT_EQ(Resources::Load<Prefab>("Config"), nullptr);  // exists, but not as a prefab
    EXPECT_EQ(Resources::Load<GameObject>("Nope"), nullptr);
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(ResourcesTest, NamesLeavingTheFolderAreRefused) {
    // The target must exist, or a null result below could just mean that the file was not found.
    ASSERT_TRUE(fs::exists(FixtureData() / "secret.json"));
    // The list covers parent steps, absolute paths, the empty name, "." parts, doubled and
    // trailing slashes, backslashes and a drive letter. Some of them, such as "./Config", would
    // stay inside the folder but are still refused, so a resource has a single spelling.
    for (const char* name : {"../secret", "Settings/../../secret", "/etc/passwd", "", "./Config",
                             "Settings//Audio", "Settings/", "..\\secret", "C:/secret", "Settings/./Audio"}) {
        ScopedLogCapture log;
        EXPECT_EQ(Resources::Load<AudioSettings>(name), nullptr) << name;
        EXPECT_EQ(log.Count(LogType::Error), 1u) << name;
    }
    // A symbolic link inside the folder that points outside it.
    const fs::path root = fs::temp_directory_path() / ("molaris-res-" + std::to_string(::getpid()));
    // The process id in the folder name keeps test runs at the same time from sharing it.
    fs::create_directories(root / "Resources");
    // The name "link/secret" looks harmless as text, so the link has to be resolved to see that it
    // leads outside the root.
    fs::create_directory_symlink(FixtureData(), root / "Resources" / "link");
    Resources::SetRoot((root / "Resources").string());
    EXPECT_EQ(Resources::Load<AudioSettings>("link/secret"), nullptr);
    // remove_all deletes the link itself and does not follow it, so the fixture data stays.
    fs::remove_all(root);
}

TEST_F(ResourcesTest, MalformedJsonNamesTheFileAndWhatIsWrong) {
    struct Case {
        const char* name;
        const char* expected;
    };
    // The cases go from broken syntax, which is reported with its line, to valid JSON whose
    // contents do not fit, which is reported by field path or type name.
    const Case cases[] = {
        {"Broken/Syntax", "Syntax.json: line 3, column "},
        {"Broken/Truncated", "Truncated.json: line 2, column "},
        {"Broken/WrongKind",
         "WrongKind.json: field 'input.limits[1].type': expected an integer, found string"},
        {"Broken/UnknownType",
         "UnknownType.json: '$type' names 'Nobody.Knows.This', which is not a data asset type"},
    };
    for (const Case& c : cases) {
        for (int attempt = 0; attempt < 2; ++attempt) {  // nothing half-made is kept for a second load
            try {
                Resources::Load<TestConfig>(c.name);
                ADD_FAILURE() << c.name << " loaded";
            } catch (const FormatException& e) {
                EXPECT_NE(e.Message().find(c.expected), std::string::npos) << e.Message();
                // The message has to carry the full folder path, not just the file name.
                EXPECT_NE(e.Message().find((FixtureData() / "Resources").string()), std::string::npos)
                    << e.Message();
            }
        }
    }
}

TEST_F(ResourcesTest, RegisteredPrefabsAndFactories) {
    HeadlessRunner runner;
    auto canvas = Prefab::Create("DevCanvas");
    // The child is there to show later that Instantiate copies the whole tree.
    canvas->CreateChild("Button");
    Resources::RegisterPrefab("DevCanvas", canvas);
    int built = 0;
    // The std::function is spelled out to select the factory form; the counter reveals when and
    // how often it runs.
    Resources::RegisterPrefab("Menus/Pause", std::function<std::shared_ptr<Prefab>()>([&built] {
                                  ++built;
                                  return Prefab::Create("Pause");
                              }));

    EXPECT_EQ(Resources::Load<Prefab>("DevCanvas"), canvas);
    const auto root = Resources::Load<GameObject>("DevCanvas");
    ASSERT_TRUE(root);
    // Asking for a GameObject gives the root of the registered prefab itself, not a copy.
    EXPECT_EQ(root.get(), canvas->Root());
    EXPECT_EQ(Resources::Load<AudioSettings>("DevCanvas"), nullptr);

    // Registering does not run the factory. The first load does, and the second load reuses its
    // result, so the count stops at 1.
    EXPECT_EQ(built, 0);
    const auto pause = Resources::Load<Prefab>("Menus/Pause");
    EXPECT_EQ(Resources::Load<Prefab>("Menus/Pause"), pause);
    EXPECT_EQ(built, 1);
    GameObject* copy = Instantiate(*root);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy->GetTransform()->Find("Button"), nullptr);
    EXPECT_TRUE(Resources::Unregister("DevCanvas"));
    // The local variable still keeps the prefab alive, so null here means that the name was
    // forgotten, not that the object died.
    EXPECT_EQ(Resources::Load<Prefab>("DevCanvas"), nullptr);
}

// Loads a resource asynchronously and records on which frame the request was seen done.
class AsyncLoader : public Behaviour {
public:
    std::shared_ptr<ResourceRequest> request;
    // Stays at -1 until the routine has seen the request finished.
    std::int64_t doneFrame = -1;
    void Start() override {
        // Assigned before the routine starts, because the routine's condition dereferences it.
        request = Resources::LoadAsync<TestConfig>("Config");
        StartRoutine(Wait());
    }
    Routine Wait() {
        co_await WaitUntil([this] { return request->IsDone(); });
        doneFrame = Time::FrameCount();
    }
};

TEST_F(ResourcesTest, AsyncLoadCompletesOnALaterFrame) {
    HeadlessRunner runner;
    // The scene only creates the loader; its Start then makes the request during the first step.
    SceneManager::RegisterScene("AsyncScene",
                                [](Scene&) { GameObject::Create("loader")->AddComponent<AsyncLoader>(); });
    runner.Start("AsyncScene");
    auto* loader = GameObject::Find("loader")->GetComponent<AsyncLoader>();
    runner.Step();  // frame 1: Start asks
    ASSERT_TRUE(loader->request);
    EXPECT_FALSE(loader->request->IsDone());
    EXPECT_EQ(loader->request->Asset(), nullptr);
    bool told = false;
    // Attached while the request is still pending, so the next step has to call it.
    loader->request->OnCompleted([&told](AsyncOperation& op) { told = op.IsDone(); });
    runner.Step();  // frame 2
    EXPECT_TRUE(told);
    // Asked on frame 1 and seen done on frame 2, so the waiting routine resumes in the same frame
    // in which the load completes.
    EXPECT_EQ(loader->doneFrame, 2);
    ASSERT_TRUE(loader->request->Get<TestConfig>());
    // Asynchronous and direct loads share the same object.
    EXPECT_EQ(loader->request->Get<TestConfig>(), Resources::Load<TestConfig>("Config"));
    EXPECT_EQ(loader->request->Progress(), 1.0f);
    EXPECT_TRUE(loader->request->Error().empty());
}

TEST_F(ResourcesTest, AsyncLoadOfAMalformedAssetCompletesWithAnError) {
    HeadlessRunner runner;
    ScopedLogCapture log;
    // All three are requested before any frame runs; they differ in whether the asset is
    // malformed, absent or good.
    const auto broken = Resources::LoadAsync<TestConfig>("Broken/WrongKind");
    const auto absent = Resources::LoadAsync<TestConfig>("Nope");
    const auto waited = Resources::LoadAsync<AudioSettings>("Settings/Audio");
    waited->Wait();  // at once, without a frame
    EXPECT_TRUE(waited->IsDone());
    EXPECT_TRUE(waited->Get<AudioSettings>());
    // Waiting for one request does not complete the others.
    EXPECT_FALSE(broken->IsDone());
    runner.Step();
    EXPECT_TRUE(broken->IsDone());
    EXPECT_EQ(broken->Asset(), nullptr);
    // The exception a direct load would throw becomes the request's error text, so the frame loop
    // is not interrupted.
    EXPECT_NE(broken->Error().find("WrongKind.json: field 'input.limits[1].type'"), std::string::npos);
    // Only the malformed asset is logged. The absent one finishes with no asset and no error, as
    // in a direct load.
    EXPECT_EQ(log.Count(LogType::Error), 1u);
    EXPECT_TRUE(absent->IsDone());
    EXPECT_EQ(absent->Asset(), nullptr);
    EXPECT_TRUE(absent->Error().empty());
}

}  // namespace
}  // namespace engine
