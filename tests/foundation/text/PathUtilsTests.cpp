/*
 * Tests path helpers of two kinds. The first work on text alone: adding prefixes, joining,
 * stripping, quoting for a shell and normalising separators, mostly checked with tables of input
 * and expected output. The second is FindPathByPattern, which searches the tree below the
 * application's data path, so its fixture builds a small folder tree and points the global data
 * path at it. That tree repeats the names Icons and star.png on purpose, to show how enclosing
 * folders narrow a search and what happens when several paths match.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "foundation/text/PathUtils.h"

namespace {

using Pattern = PathUtils::PathPatternType;

TEST(PathUtilsTest, LocalFetchPrefixesAreAddedOnceInTheEngineOrder) {
    const std::string withFile = PathUtils::AppendWwwFilePrefix("/data/x.png");
    EXPECT_EQ(withFile, "file:///data/x.png");
    EXPECT_EQ(PathUtils::AppendWwwJarPrefix(withFile), "jar:file:///data/x.png");
    // Already prefixed (anywhere in the text): unchanged, so prefixes never double.
    const std::string both = "jar:file:///apk!/assets/x.png";
    EXPECT_EQ(PathUtils::AppendWwwJarPrefix(PathUtils::AppendWwwFilePrefix(both)), both);
    EXPECT_EQ(PathUtils::AppendWwwFilePrefix(PathUtils::AppendWwwFilePrefix("a")), "file://a");
}

TEST(PathUtilsTest, JoiningAddsOneSeparatorAndAbsoluteOrEmptyPartsWin) {
    struct Case {
        const char* str;
        const char* component;
        const char* joined;
    };
    // A separator is added only where the left part does not end in one, and a backslash counts as
    // such. An empty part on either side adds none, and an absolute right part replaces the left.
    const Case cases[] = {
        {"a", "b", "a/b"},     {"a/", "b", "a/b"}, {"a\\", "b", "a\\b"},          {"", "b", "b"},
        {"a", "/abs", "/abs"}, {"a", "", "a"},     {"a/b", "c.png", "a/b/c.png"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PathUtils::AppendPathComponent(c.str, c.component), c.joined) << c.str;
    // The caller passes the extension without its dot.
    EXPECT_EQ(PathUtils::AppendPathExtension("Icons/star", "png"), "Icons/star.png");
}

TEST(PathUtilsTest, StreamingAssetsFilesLiveInTheStreamingFolder) {
    const std::string root = engine::Application::StreamingAssetsPath();
    EXPECT_EQ(PathUtils::GetDataRoot(), root);
    EXPECT_EQ(PathUtils::GetStreamingAssetsCsv("levels"), root + "/levels.csv");
    EXPECT_EQ(PathUtils::GetStreamingAssetsPng("ui/star"), root + "/ui/star.png");
    EXPECT_EQ(PathUtils::GetStreamingAssetsCaf("ding"), root + "/ding.caf");
    // Unlike the other three helpers, this one appends no extension.
    EXPECT_EQ(PathUtils::GetStreamingAssetsFile("guids"), root + "/guids");
}

TEST(PathUtilsTest, RemovingComponentsLooksOnlyAtTheLastComponent) {
    struct Case {
        const char* path;
        const char* withoutLast;
        const char* withoutExtension;
    };
    // A trailing separator goes together with the last component, so a/b/ becomes a, and a path of
    // one component becomes empty, even /a. For extensions only the last dot counts, and only with
    // text on both sides of it in the last component: archive.tar.gz loses .gz, while .hidden and
    // name. stay whole.
    const Case cases[] = {
        {"a/b/", "a", "a/b/"},
        {"/a", "", "/a"},
        {"a", "", "a"},
        {"", "", ""},
        {"a/b/c", "a/b", "a/b/c"},
        {"a\\b", "a", "a\\b"},
        {"Icons/star.png", "Icons", "Icons/star"},
        {"archive.tar.gz", "", "archive.tar"},
        {"v1.2/icon", "v1.2", "v1.2/icon"},  // the folder's dot is no extension
        {"dir/.hidden", "dir", "dir/.hidden"},
        {"name.", "", "name."},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PathUtils::RemoveLastPathComponent(c.path), c.withoutLast) << c.path;
        EXPECT_EQ(PathUtils::RemovePathExtension(c.path), c.withoutExtension) << c.path;
    }
}

TEST(PathUtilsTest, ShellStringsStayOneWordWhateverTheyContain) {
    // Double quotes are enough for the space, but a quote, dollar sign, backtick or backslash
    // keeps its meaning inside them and needs a backslash in front. Without it, the quote in the
    // second text would end the word early and the rest would be read as commands.
    EXPECT_EQ(PathUtils::ShellString("/home/me/My Game/build.gradle"), "\"/home/me/My Game/build.gradle\"");
    EXPECT_EQ(PathUtils::ShellString("a\"; rm -rf ~; \""), "\"a\\\"; rm -rf ~; \\\"\"");
    EXPECT_EQ(PathUtils::ShellString("$(id)`id`\\"), "\"\\$(id)\\`id\\`\\\\\"");
}

TEST(PathUtilsTest, SeparatorsAreNormalisedAndEmptyPiecesDropped) {
    EXPECT_EQ(PathUtils::ValidatePathSeparators("a//b\\c/"), "a/b/c");
    // Nothing but separators leaves no pieces, so the result is empty and not "/".
    EXPECT_EQ(PathUtils::ValidatePathSeparators("\\\\/"), "");
}

class FindPathByPatternTest : public ::testing::Test {
protected:
    void SetUp() override {
        previous = engine::Application::DataPath();
        // The test's own name in the folder keeps the tests of this fixture from sharing a tree.
        root = std::filesystem::path(::testing::TempDir()) /
               ("find_path_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(root);
        for (const char* folder : {"Editor/Icons", "Game/Icons", "Game/Sounds", "Plugins/Android"}) {
            std::filesystem::create_directories(root / folder);
        }
        for (const char* file : {"Editor/Icons/star.png", "Game/Icons/star.png", "Game/Icons/moon.png",
                                 "Plugins/Android/AndroidManifest.xml"}) {
            // Only the names matter to the search; the temporary stream creates the file and
            // closes it at once.
            std::ofstream(root / file) << "x";
        }
        engine::Application::SetDataPath(root.string());
    }
    void TearDown() override {
        engine::Application::SetDataPath(previous);
        std::filesystem::remove_all(root);
    }
    // Builds the expected result from the same root, since the search returns full paths and not
    // ones relative to the data path.
    std::string At(const char* relative) const { return (root / relative).string(); }

    std::string previous;
    std::filesystem::path root;
};

TEST_F(FindPathByPatternTest, FindsFilesByNameAndEnclosingFolders) {
    engine::ScopedLogCapture log;
    // The pattern is compared with the end of a path: the leading Plugins folder need not be
    // named.
    EXPECT_EQ(PathUtils::FindPathByPattern("Android/AndroidManifest.xml", Pattern::File),
              At("Plugins/Android/AndroidManifest.xml"));
    // Mixed and surplus separators are normalised first, leaving Game/Icons/star.png, and the
    // folder Game then rules out the copy under Editor.
    EXPECT_EQ(PathUtils::FindPathByPattern("\\Game\\Icons\\star.png/", Pattern::File),
              At("Game/Icons/star.png"));
    EXPECT_EQ(PathUtils::FindPathByPattern("Game/Icons/m*.png", Pattern::File), At("Game/Icons/moon.png"));
    // The Sounds folder and a star.png both exist, but not one inside the other, so there is no
    // match.
    EXPECT_EQ(PathUtils::FindPathByPattern("Sounds/star.png", Pattern::File), "");
    EXPECT_EQ(PathUtils::FindPathByPattern("Icons", Pattern::File), "");  // a folder is no file
    EXPECT_EQ(log.Count(engine::LogType::Warning), 0u);
}

TEST_F(FindPathByPatternTest, FindsFoldersByTheirNameAndParents) {
    EXPECT_EQ(PathUtils::FindPathByPattern("Game/Icons", Pattern::Directory), At("Game/Icons"));
    // The wildcard applies to the folder's own name, so Plugins/Android below it is not a second
    // match.
    EXPECT_EQ(PathUtils::FindPathByPattern("Plug*", Pattern::Directory), At("Plugins"));
    EXPECT_EQ(PathUtils::FindPathByPattern("Other/Icons", Pattern::Directory), "");
}

TEST_F(FindPathByPatternTest, SeveralMatchesGiveTheFirstInSortedOrderAndAWarning) {
    engine::ScopedDevelopmentBuild development(true);
    engine::ScopedLogCapture log;
    // Editor sorts before Game, which makes the choice the same on every run, whatever order the
    // file system lists folders in.
    EXPECT_EQ(PathUtils::FindPathByPattern("star.png", Pattern::File), At("Editor/Icons/star.png"));
    EXPECT_EQ(PathUtils::FindPathByPattern("Icons", Pattern::Directory), At("Editor/Icons"));
    EXPECT_TRUE(
        log.Contains(engine::LogType::Warning,
                     "Found multiple paths with pattern: star.png. It may leads to inconsistent results!"));
    // One warning for each of the two ambiguous searches.
    EXPECT_EQ(log.Count(engine::LogType::Warning), 2u);
}

TEST_F(FindPathByPatternTest, EmptyPatternsAndUnknownTypesFindNothing) {
    engine::ScopedDevelopmentBuild development(true);
    engine::ScopedLogCapture log;
    // Only separators means an empty pattern, which finds nothing and gives no warning, unlike the
    // unknown type below.
    EXPECT_EQ(PathUtils::FindPathByPattern("//", Pattern::File), "");
    EXPECT_EQ(log.Count(engine::LogType::Warning), 0u);
    EXPECT_EQ(PathUtils::FindPathByPattern("star.png", static_cast<Pattern>(7)), "");
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "Unknown path pattern type!"));
    // A data path that does not exist gives an empty result, not a file system exception.
    engine::Application::SetDataPath((root / "missing").string());
    EXPECT_EQ(PathUtils::FindPathByPattern("star.png", Pattern::File), "");
}

}  // namespace
