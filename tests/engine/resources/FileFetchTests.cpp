/*
 * Checks that FileFetch turns file addresses into local paths and delivers their contents as an
 * asynchronous operation. LocalPath decides whether an address is accepted; Get returns an
 * operation that finishes either on a later frame of a running HeadlessRunner or inside Wait.
 * Failures arrive through Error on the finished operation, not as exceptions.
 */
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/resources/FileFetch.h"
#include "tests/engine/resources/ResourceTestTypes.h"

namespace engine {
namespace {

using testing::FixtureData;

// The data path is global to the application, so it is pointed at the fixture folder for each test
// and put back afterwards.
class FileFetchTest : public ::testing::Test {
protected:
    void SetUp() override {
        previousDataPath = Application::DataPath();
        Application::SetDataPath(FixtureData().string());
    }
    void TearDown() override { Application::SetDataPath(previousDataPath); }

    std::string previousDataPath;
    std::string streaming = (FixtureData() / "StreamingAssets").string();
};

TEST_F(FileFetchTest, AddressFormsMapToLocalFiles) {
    struct Case {
        std::string url;
        std::string path;  // empty: refused
    };
    // For an address inside an apk, the part after "!/assets/" is looked up under StreamingAssets
    // and the apk's own path plays no role. That part must stay relative and inside the folder, so
    // "../secret.json" and "/etc/passwd" are refused. A bare path without a scheme and a scheme
    // without a path are refused as well.
    const Case cases[] = {
        {"file://" + streaming + "/guids", streaming + "/guids"},
        {"jar:file://" + streaming + "/guids", streaming + "/guids"},
        {"file://localhost" + streaming + "/guids", streaming + "/guids"},
        {"jar:file:///data/app/base.apk!/assets/Videos/clip.bin", streaming + "/Videos/clip.bin"},
        {"jar:file:///data/app/base.apk!/assets/../secret.json", ""},
        {"jar:file:///data/app/base.apk!/assets//etc/passwd", ""},
        {"http://example.com/guids", ""},
        {streaming + "/guids", ""},
        {"file://", ""},
    };
    for (const Case& c : cases) {
        std::string error;
        const auto path = FileFetch::LocalPath(c.url, &error);
        if (c.path.empty()) {
            EXPECT_FALSE(path) << c.url;
            EXPECT_FALSE(error.empty()) << c.url;
        } else {
            // The fallback text turns an unexpected refusal into a readable mismatch.
            EXPECT_EQ(path.value_or("(none)"), c.path) << c.url;
        }
    }
}

TEST_F(FileFetchTest, FetchCompletesOnALaterFrameWithBytesAndText) {
    HeadlessRunner runner;
    runner.Step();
    const auto fetch = FileFetch::Get("jar:file://" + streaming + "/guids");
    const auto binary = FileFetch::Get("jar:file:///base.apk!/assets/Videos/clip.bin");
    // Nothing is delivered within the frame that asked, so callers can attach handlers first.
    EXPECT_FALSE(fetch->IsDone());
    EXPECT_TRUE(fetch->Bytes().empty());
    runner.Step();
    ASSERT_TRUE(fetch->IsDone());
    EXPECT_TRUE(fetch->Error().empty()) << fetch->Error();
    EXPECT_EQ(fetch->Text(), "{ \"0f1e2d3c\": \"Assets/Game/Resources/Icons/star.png\" }\n");
    ASSERT_TRUE(binary->IsDone());
    // The zero byte and 0xff show that the contents are neither cut at a terminator nor treated as
    // text.
    const std::vector<std::uint8_t> expected = {0, 1, 2, 'b', 'i', 'n', 'a', 'r', 'y', 0xff};
    EXPECT_EQ(std::vector<std::uint8_t>(binary->Bytes().begin(), binary->Bytes().end()), expected);
}

TEST_F(FileFetchTest, FailuresGiveAnErrorTextAndBlockingWaitWorksWithoutFrames) {
    const auto missing = FileFetch::Get("file://" + streaming + "/nothing-here");
    missing->Wait();  // no engine running: only Wait finishes it
    ASSERT_TRUE(missing->IsDone());
    EXPECT_NE(missing->Error().find(streaming + "/nothing-here"), std::string::npos) << missing->Error();
    EXPECT_TRUE(missing->Bytes().empty());

    // The folder exists, but it cannot be read as a file, so this also has to end in an error.
    const auto folder = FileFetch::Get("file://" + streaming);
    folder->Wait();
    EXPECT_FALSE(folder->Error().empty());

    const auto web = FileFetch::Get("https://example.com/x");
    web->Wait();
    EXPECT_NE(web->Error().find("only file://"), std::string::npos);

    const auto ok = FileFetch::Get("file://" + streaming + "/guids");
    bool told = false;
    // The handler is attached before Wait, which must call it even though no frame runs.
    ok->OnCompleted([&told](AsyncOperation&) { told = true; });
    ok->Wait();
    EXPECT_TRUE(told);
    EXPECT_TRUE(ok->Error().empty());
    EXPECT_FALSE(ok->Text().empty());
}

}  // namespace
}  // namespace engine
