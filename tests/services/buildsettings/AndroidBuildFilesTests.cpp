// The Android build files: manifest fragments filled with escaped digit values, build-script lines merged
// at their markers without touching coordinates that contain "compile", whole-line duplicate checks, the
// shipped templates written out as a checked manifest and a well-formed build script, the same bytes on a
// second run.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>

#include "engine/base/Exceptions.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "services/buildsettings/AndroidFiles.h"
#include "services/buildsettings/AndroidSettingUtils.h"
#include "services/buildsettings/GradleBuldSettings.h"
#include "services/buildsettings/TargetSettings.h"
#include "services/buildsettings/XmlCheck.h"
#include "tests/engine/platform/android/probe/TempFolder.h"
#include "tests/services/buildsettings/GradleChecks.h"

namespace {

using vxkit::testing::TempFolder;

// Opened in binary so that line endings come through unchanged and the byte-for-byte comparisons
// hold on every platform. A file that cannot be opened yields an empty string and not an error, so
// a missing output shows up as a failed comparison in the calling test.
std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The stream is a temporary, so it is flushed and closed at the end of the statement and the next
// call can already read the file. Any earlier content is replaced.
void WriteAll(const std::filesystem::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
}

TEST(AndroidManifestElementTest, DigitOnlyValuesAreEscapedAndOthersKeptAsTheyCame) {
    AndroidManifestElement element(AndroidManifestParent::Application, "id={0} name={1}");
    std::vector<std::string> values{"123", "abc"};
    // Takes a named array, not a temporary, because SetValues writes the escaped text back into
    // it, as the checks on values[0] and values[1] show.
    element.SetValues(values);
    // Each digit becomes its code point: '1' is U+0031, so "123" turns into three six-character
    // escapes. The doubled backslashes are C++ escaping; the content holds single ones.
    EXPECT_EQ(element.Content(), "id=\\u0031\\u0032\\u0033 name=abc");
    EXPECT_EQ(values[0], "\\u0031\\u0032\\u0033");  // escaped in the given array itself
    EXPECT_EQ(values[1], "abc");
}

TEST(AndroidManifestElementTest, NoValuesLeaveTheFormatAndSayValuesIsNull) {
    // Both guards live to the end of the test, so the message is logged under a development build
    // and inside the capture.
    engine::ScopedDevelopmentBuild development{true};
    engine::ScopedLogCapture capture;
    AndroidManifestElement element(AndroidManifestParent::Manifest, "id={0}");
    std::vector<std::string> none;
    // The array exists but has no elements, and that alone is enough for the "Values is null"
    // message. The placeholder must survive unfilled.
    element.SetValues(none);
    EXPECT_EQ(element.Content(), "id={0}");
    EXPECT_TRUE(capture.Contains(engine::LogType::Log, "Values is null"));
}

TEST(AndroidSettingUtilsTest, ArraysAreEqualOnlyWhenBothAreMissingOrMatchInOrder) {
    using Array = std::optional<std::vector<std::string>>;
    EXPECT_TRUE(AndroidSettingUtils::IsArraysEquals(std::nullopt, std::nullopt));
    // A missing array and an empty one are different things, although neither holds a value.
    EXPECT_FALSE(AndroidSettingUtils::IsArraysEquals(std::nullopt, Array(std::vector<std::string>{})));
    EXPECT_TRUE(AndroidSettingUtils::IsArraysEquals(Array({"a", "b"}), Array({"a", "b"})));
    EXPECT_FALSE(AndroidSettingUtils::IsArraysEquals(Array({"a", "b"}), Array({"b", "a"})));
    // Elements are compared with their case, so "a" and "A" do not match.
    EXPECT_FALSE(AndroidSettingUtils::IsArraysEquals(Array({"a"}), Array({"A"})));
}

TEST(AndroidSettingUtilsTest, TheStandardDependenciesSplitIntoFiveLinesAtTabs) {
    auto lines = GradleBuldSettings::DependenciesGradleElements();
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0], "compile \"com.android.support:appcompat-v7:$SUPPORT_V7\"");
    // The commented-out dependency is a line of its own after the split, so it counts towards the
    // five.
    EXPECT_EQ(lines[2], "//compile 'com.google.firebase:firebase-core:16.0.8'");
    EXPECT_EQ(lines[4], "compile 'org.jsoup:jsoup:1.8.3'");
    // Two tabs in a row give an empty piece between them: nothing is dropped or collapsed, and
    // "a\t\tb" has three parts.
    EXPECT_EQ(AndroidSettingUtils::SplitString("a\t\tb"), (std::vector<std::string>{"a", "", "b"}));
}

TEST(AndroidSettingUtilsTest, OnlyTheLeadingConfigurationKeywordIsRewritten) {
    struct Case {
        const char* declared;
        const char* written;
    };
    // The pairs cover the borders of the rewrite: outer spaces are trimmed, and a quote or a
    // parenthesis may follow the keyword. "compileOnly" is a longer word and stays, as does
    // "compile" inside a coordinate or behind a comment sign.
    for (const auto& c : std::vector<Case>{
             {"  compile 'org.jsoup:jsoup:1.8.3'  ", "implementation 'org.jsoup:jsoup:1.8.3'"},
             {"compile \"com.android.support:appcompat-v7:$SUPPORT_V7\"",
              "implementation \"com.android.support:appcompat-v7:$SUPPORT_V7\""},
             {"compile('a:b:1')", "implementation('a:b:1')"},
             {"compile 'com.example.compile:compile-tools:1.0'",
              "implementation 'com.example.compile:compile-tools:1.0'"},
             {"compileOnly 'a:b:1'", "compileOnly 'a:b:1'"},
             {"implementation 'x.compile:y:1'", "implementation 'x.compile:y:1'"},
             {"//compile 'a:b:1'", "//compile 'a:b:1'"},
         }) {
        EXPECT_EQ(AndroidSettingUtils::WrittenLine(c.declared), c.written) << c.declared;
    }
}

// Settings types as the tooling sees them: one with every member, one inheriting its constant only, one
// with nothing registered.
struct FullServiceSettings {};
// There is no C++ base here. The link to FullServiceSettings exists just in the registry, made by
// InheritsFrom in the test below.
struct DerivedServiceSettings {};
// Serves as a template argument only; no test here registers a member for it.
struct UnregisteredSettings {};

TEST(AndroidSettingUtilsTest, ASettingsTypeContributesItsBuildSettingsItsConstantsLinesAndItsAppId) {
    AndroidBuildSettings declared;
    declared.androidManifestElements = {
        {AndroidManifestParent::Application, "<meta-data android:value=\"{0}\"/>"}};
    declared.AddGradleElements(AndroidGradleTagType::Repositories, {"mavenLocal()"});
    // The constant holds two dependencies joined by a tab, which the collector splits into two
    // separate elements.
    AndroidMemberRegistry::Of<FullServiceSettings>()
        .Constant("DEPENDENCIES_GRADLE_ELEMENTS", "compile 'a:b:1'\tcompile 'c:d:2'")
        .Property("AndroidSettings", [declared] { return std::any(declared); })
        .Property("AppId", [] { return std::any(std::string("42")); });
    AndroidMemberRegistry::Of<DerivedServiceSettings>().InheritsFrom<FullServiceSettings>();

    auto full = AndroidSettingUtils::CollectBuildSettings<FullServiceSettings>();
    // One element comes from the AndroidSettings property and two from the split constant. The
    // property's own come first, which is why index 0 is the repository.
    ASSERT_EQ(full.androidGradleElements.size(), 3u);
    EXPECT_EQ(full.androidGradleElements[0].type, AndroidGradleTagType::Repositories);
    EXPECT_EQ(full.androidGradleElements[1].type, AndroidGradleTagType::Dependencies);
    // Collected lines still say "compile"; the change to "implementation" belongs to the merge
    // into the file.
    EXPECT_EQ(full.androidGradleElements[2].additionalText, "compile 'c:d:2'");
    ASSERT_EQ(full.androidManifestElements.size(), 1u);
    // The AppId "42" fills {0} in its escaped form, '4' being U+0034 and '2' being U+0032.
    EXPECT_EQ(full.androidManifestElements[0].Content(), "<meta-data android:value=\"\\u0034\\u0032\"/>");

    // Properties are the type's own; the constant is found on the base.
    auto derived = AndroidSettingUtils::CollectBuildSettings<DerivedServiceSettings>();
    // AndroidSettings was registered on the base type, so the derived type gets no manifest
    // fragment and no repository line. The two elements left are those of the inherited constant.
    EXPECT_TRUE(derived.androidManifestElements.empty());
    EXPECT_EQ(derived.androidGradleElements.size(), 2u);

    // A type without registered members gives empty settings; the collector must not fail on it.
    auto none = AndroidSettingUtils::CollectBuildSettings<UnregisteredSettings>();
    EXPECT_TRUE(none.androidGradleElements.empty());
    EXPECT_TRUE(none.androidManifestElements.empty());
}

// Gives each test an empty folder and the path of a build script in it. The test writes the script
// first, then merges into it.
class GradleMergeTest : public ::testing::Test {
protected:
    // Merges a single line per call. Repeated calls work on the same file, so a test can see how a
    // merge treats what the earlier ones wrote.
    void Merge(AndroidGradleTagType type, const std::string& line) {
        AndroidSettingUtils::AddGradleElements({{type, line}}, file);
    }
    // Must stay above the file member: members are initialised in the order of declaration, and
    // the path below is built from this folder.
    TempFolder folder;
    std::filesystem::path file = folder.path / "mainTemplate.gradle";
};

TEST_F(GradleMergeTest, ALineGoesAboveItsMarkerOnceAndTheMarkerStays) {
    WriteAll(file, "dependencies {\n    **CUSTOMDEPENDENCIES**\n}\n");
    Merge(AndroidGradleTagType::Dependencies, "compile 'org.jsoup:jsoup:1.8.3'");
    Merge(AndroidGradleTagType::Dependencies, "compile 'org.jsoup:jsoup:1.8.3'");
    // Already in its written form, yet still a duplicate of the first line. Lines therefore have
    // to be compared after the keyword is rewritten, not as declared.
    Merge(AndroidGradleTagType::Dependencies, "implementation 'org.jsoup:jsoup:1.8.3'");
    Merge(AndroidGradleTagType::Dependencies, "compile 'com.google.code.gson:gson:2.8.2'");
    // Four merges leave two lines. Each new line goes directly above the marker, so gson lands
    // below jsoup and the order of the calls is kept. The lines also carry the marker's indent of
    // four spaces.
    EXPECT_EQ(ReadAll(file),
              "dependencies {\n    implementation 'org.jsoup:jsoup:1.8.3'\n"
              "    implementation 'com.google.code.gson:gson:2.8.2'\n    **CUSTOMDEPENDENCIES**\n}\n");
}

TEST_F(GradleMergeTest, ACommentedOutDependencyDoesNotHideTheRealOne) {
    // The comment contains the whole new line as a substring. A plain text search would take the
    // dependency for present and skip it; only a comparison of whole lines adds it.
    WriteAll(file, "//implementation 'a:b:1'\n**CUSTOMDEPENDENCIES**\n");
    Merge(AndroidGradleTagType::Dependencies, "compile 'a:b:1'");
    EXPECT_EQ(ReadAll(file), "//implementation 'a:b:1'\nimplementation 'a:b:1'\n**CUSTOMDEPENDENCIES**\n");
}

TEST_F(GradleMergeTest, ATemplateWithoutTheMarkerOrAKindWithoutATagIsLeftAsItIs) {
    const std::string text = "dependencies {\n}\n";
    WriteAll(file, text);
    Merge(AndroidGradleTagType::Dependencies, "compile 'a:b:1'");
    // The cast makes a value that stands for no known kind. Merging with it must neither throw nor
    // change the file.
    Merge(static_cast<AndroidGradleTagType>(42), "compile 'a:b:1'");
    EXPECT_EQ(ReadAll(file), text);
    EXPECT_EQ(GradleBuldSettings::GetTagByType(static_cast<AndroidGradleTagType>(42)), "");
    EXPECT_EQ(GradleBuldSettings::GetTagByType(AndroidGradleTagType::BuildScriptRepositories),
              "**CUSTOMBUILDSCRIPTREPOSITORIES**");
}

TEST(XmlCheckTest, FaultsNameTheElement) {
    // The second member is the piece of the error message that points to the faulty element, not
    // the full message.
    struct Case {
        const char* text;
        const char* named;
    };
    // Two elements stand side by side at the top level, so the check accepts fragments and not
    // just documents with one root. Comments, single quotes and both named and numeric entities
    // must pass too.
    EXPECT_NO_THROW(CheckWellFormedXml(R"(<a x="1"/><b><!-- c --><c y='&amp;&#65;'>t</c></b>)"));
    // In order: an element that is never closed, a closing tag that crosses an open one, an
    // unquoted attribute value, an attribute given twice, and a bare ampersand. In the crossing
    // case the message names the closing tag.
    for (const auto& c : std::vector<Case>{{"<meta-data android:name=\"x\" >", "<meta-data>"},
                                           {"<a><b></a>", "</a>"},
                                           {"<uses-permission android:name=x />", "<uses-permission>"},
                                           {"<receiver a=\"1\" a=\"2\"/>", "<receiver>"},
                                           {"<service android:name=\"a & b\"/>", "<service>"}}) {
        try {
            CheckWellFormedXml(c.text);
            // Records the failure without leaving the loop, so the remaining cases still run.
            ADD_FAILURE() << "accepted " << c.text;
        } catch (const engine::FormatException& e) {
            EXPECT_NE(std::string(e.what()).find(c.named), std::string::npos) << e.what();
        }
    }
}

// Runs the writer on the project's real templates and sends the output to a folder that goes away
// with the test.
class AndroidFilesTest : public ::testing::Test {
protected:
    // Builds settings with one fragment for each of three manifest parents, two dependencies and a
    // repository, so that a single run fills several markers.
    static AndroidBuildSettings Shipped() {
        AndroidBuildSettings settings;
        settings.androidManifestElements = {
            {AndroidManifestParent::Manifest,
             R"(<uses-permission android:name="android.permission.VIBRATE" />)"},
            {AndroidManifestParent::Application,
             R"(<meta-data android:name="com.google.android.gms.games.APP_ID" android:value="{0}" />)"},
            {AndroidManifestParent::MainActivity, R"(<meta-data android:name="lib" android:value="{0}" />)"},
        };
        // Comes after the fragments are in place, because the key goes into their placeholders.
        // The manifest test looks for it as escaped digits.
        settings.SetKeysToManifest({"1234567890"});
        // The first coordinate has "compile" in its group and in its artifact, which would expose
        // a rewrite that goes beyond the leading keyword.
        settings.AddGradleElements(
            AndroidGradleTagType::Dependencies,
            {"compile 'com.example.compile:compile-tools:1.0'", "compile 'org.jsoup:jsoup:1.8.3'"});
        settings.AddGradleElements(AndroidGradleTagType::Repositories,
                                   {"maven { url 'https://example.com/m2' }"});
        return settings;
    }

    // MOLARIS_ASSETS_DIR has to be defined by the build. These are the shipped templates, so tests
    // may read them but must write to the output folder.
    std::filesystem::path templates = std::filesystem::path(MOLARIS_ASSETS_DIR) / "Plugins" / "Android";
    TempFolder out;
};

TEST_F(AndroidFilesTest, TheManifestHasEachFragmentUnderItsParentWithEscapedDigits) {
    auto written = WriteAndroidFiles(templates, out.path, {Shipped()});
    std::string manifest = ReadAll(written.manifest);
    EXPECT_NO_THROW(CheckWellFormedXml(manifest));
    // Gives the offset of the first occurrence, or npos. Comparing offsets is enough to check
    // nesting, since the text was found well formed just before.
    auto position = [&](const std::string& what) { return manifest.find(what); };
    auto vibrate = position("android.permission.VIBRATE");
    auto application = position("<application");
    auto appId = position("gms.games.APP_ID");
    auto activity = position("<activity");
    auto lib = position("android:name=\"lib\"");
    auto activityEnd = position("</activity>");
    ASSERT_NE(lib, std::string::npos);
    // npos is greater than any real offset, so an item that is missing fails the comparison in
    // which it stands on the left.
    EXPECT_LT(vibrate, application);
    EXPECT_LT(application, appId);
    EXPECT_LT(appId, activity);
    EXPECT_LT(activity, lib);
    EXPECT_LT(lib, activityEnd);
    // Ten digits, ten escapes. The raw string keeps the single backslashes that the manifest must
    // contain.
    EXPECT_NE(position(R"(android:value="\u0031\u0032\u0033\u0034\u0035\u0036\u0037\u0038\u0039\u0030")"),
              std::string::npos);
    EXPECT_EQ(position("1234567890"), std::string::npos);
}

TEST_F(AndroidFilesTest, TheBuildScriptIsBalancedWithEachMarkerOnceNoLineTwiceAndDependencyShapes) {
    // The same settings are passed twice, as if two services asked for the same lines. Every added
    // line therefore arrives a second time and must still be written once.
    auto written = WriteAndroidFiles(templates, out.path, {Shipped(), Shipped()});
    std::string gradle = ReadAll(written.gradle);
    // The template is passed along because its own lines are exempt from the duplicate and
    // coordinate checks; only what was added is judged.
    EXPECT_EQ(gradle_testing::GradleFaults(gradle, ReadAll(templates / "mainTemplate.gradle")),
              std::vector<std::string>{});
    auto lines = gradle_testing::Lines(gradle);
    std::set<std::string> seen;
    for (const auto& line : lines) seen.insert(gradle_testing::Trimmed(line));
    EXPECT_TRUE(seen.count("implementation 'com.example.compile:compile-tools:1.0'"));
    // Shipped() does not list this support library line, yet the finished script must have it.
    EXPECT_TRUE(seen.count("implementation \"com.android.support:appcompat-v7:$SUPPORT_V7\""));
    EXPECT_TRUE(seen.count("maven { url 'https://example.com/m2' }"));
}

// Tests the checker itself, so that an empty fault list in the other tests means something.
TEST(GradleChecksTest, EachFaultOfAFilledScriptIsFound) {
    // Holds all six markers, since the checker wants each exactly once. The fileTree line is no
    // coordinate and passes only because it belongs to the template.
    const std::string templateText =
        "dependencies {\n    implementation fileTree(dir: 'libs')\n    **CUSTOMDEPENDENCIES**\n}\n"
        "**CUSTOMREPOSITORIES** **CUSTOMPLUGINSABOVE** **CUSTOMPLUGINSBELOW** "
        "**CUSTOMBUILDSCRIPTDEPENDENCIES** **CUSTOMBUILDSCRIPTREPOSITORIES**\n";
    // Inserts before the indent of the dependencies marker, so the lines land inside the block
    // where coordinates are checked. The given text must end in a newline, or the marker would
    // join its last line.
    auto filled = [&](const std::string& lines) {
        std::string text = templateText;
        text.insert(text.find("    **CUSTOMDEPENDENCIES**"), lines);
        return text;
    };
    // Both quote styles are allowed, as are an "@aar" suffix and a variable as the version.
    EXPECT_EQ(gradle_testing::GradleFaults(
                  filled("    implementation 'a:b:1@aar'\n    implementation \"c:d:$V\"\n"), templateText),
              std::vector<std::string>{});
    // The script is an owned string because filled() returns a temporary; a pointer into it would
    // dangle.
    struct Case {
        std::string gradle;
        const char* fault;
    };
    for (const auto& c : std::vector<Case>{
             {filled("    implementation 'a:b:1' {\n"), "braces"},
             {filled("    **CUSTOMDEPENDENCIES**\n"), "not exactly once: **CUSTOMDEPENDENCIES**"},
             {filled("    implementation 'a:b:1'\n    implementation 'a:b:1'\n"), "twice"},
             {filled("    compile 'a:b:1'\n"), "compile left"},
             {filled("    implementation 'a b'\n"), "not a coordinate"},
             {filled("    implementation 'a:b:1'\n    implementation 'a:b:2'\n"), "one artifact twice"},
         }) {
        auto faults = gradle_testing::GradleFaults(c.gradle, templateText);
        // Looks for the expected fault among several, as one mistake can cause more. A repeated
        // 'a:b:1' is reported as "twice" and also as "one artifact twice", and the extra brace
        // also spoils the coordinate.
        EXPECT_TRUE(std::any_of(faults.begin(), faults.end(), [&](const std::string& f) {
            return f.find(c.fault) != std::string::npos;
        })) << c.fault;
    }
}

TEST_F(AndroidFilesTest, ASecondRunWritesTheSameBytesAndTheTemplateIsNeverTouched) {
    std::string templateBefore = ReadAll(templates / "mainTemplate.gradle");
    auto first = WriteAndroidFiles(templates, out.path, {Shipped()});
    // Both outputs are read before the second run, which writes to the same folder and would
    // replace them.
    std::string gradle = ReadAll(first.gradle);
    std::string manifest = ReadAll(first.manifest);
    auto second = WriteAndroidFiles(templates, out.path, {Shipped()});
    EXPECT_EQ(ReadAll(second.gradle), gradle);
    EXPECT_EQ(ReadAll(second.manifest), manifest);
    EXPECT_EQ(ReadAll(templates / "mainTemplate.gradle"), templateBefore);
    // The working file of the merge must not be left beside the finished script.
    EXPECT_FALSE(std::filesystem::exists(out.path / "mainTemplate.gradle.merging"));
}

TEST_F(AndroidFilesTest, ThePackageIsTheOneGivenAndOneThatIsNotAPackageNameWritesNothing) {
    // The underscore and the digit are both legal inside a segment, as long as they do not start
    // the name.
    auto written = WriteAndroidFiles(templates, out.path, {Shipped()}, "com.example.dentist_2");
    std::string manifest = ReadAll(written.manifest);
    EXPECT_NE(manifest.find("package=\"com.example.dentist_2\""), std::string::npos) << manifest;
    EXPECT_EQ(manifest.find("com.molaris.game"), std::string::npos);

    // A template without the attribute gets it on its root element.
    TempFolder bare;
    std::string manifestTemplate = ReadAll(templates / "AndroidManifest.xml");
    // Cuts out exactly the attribute text. If the template no longer has it, find gives npos and
    // replace throws, so the test fails instead of passing for the wrong reason.
    manifestTemplate.replace(manifestTemplate.find("package=\"com.molaris.game\""),
                             std::string_view("package=\"com.molaris.game\"").size(), "");
    WriteAll(bare.path / "AndroidManifest.xml", manifestTemplate);
    std::filesystem::copy_file(templates / "mainTemplate.gradle", bare.path / "mainTemplate.gradle");
    // The output folder does not exist yet and the settings list is empty, but a manifest is still
    // expected there.
    auto added = WriteAndroidFiles(bare.path, bare.path / "out", {}, "org.example.app");
    EXPECT_NE(ReadAll(added.manifest).find("<manifest package=\"org.example.app\""), std::string::npos);

    // In order: no dot, a quote that would end the attribute and add another, an empty segment, a
    // leading digit, and a hyphen.
    for (const char* wrong : {"single", "com.x\" android:debuggable=\"true", "com..x", "1com.x", "com.x-y"}) {
        // A new folder for each name, so that a file from an earlier case cannot be mistaken for
        // output of this one.
        TempFolder empty;
        EXPECT_THROW(WriteAndroidFiles(templates, empty.path, {}, wrong), engine::FormatException) << wrong;
        EXPECT_FALSE(std::filesystem::exists(empty.path / "AndroidManifest.xml")) << wrong;
    }
}

TEST(TargetSettingsTest, TheAccessorsReadTheAndroidSet) {
    engine::HeadlessRunner runner;
    auto settings = TargetSettings::Instance();
    // The iOS identifier differs on purpose: an accessor reading the wrong set would return it.
    settings->iosSettings.applicationIdentifier = "com.example.ios";
    // Filled by position, so the order has to match the members: identifier, name, company,
    // project id, version.
    settings->androidSettings = {"com.example.android", "Dentist", "Example", "project-1", "2.3"};
    EXPECT_EQ(TargetSettings::ApplicationIdentifier(), "com.example.android");
    EXPECT_EQ(TargetSettings::ApplicationName(), "Dentist");
    EXPECT_EQ(TargetSettings::ApplicationCompany(), "Example");
    EXPECT_EQ(TargetSettings::EngineProjectId(), "project-1");
    EXPECT_EQ(TargetSettings::VersionName(), "2.3");
}

TEST_F(AndroidFilesTest, AFragmentThatIsNotWellFormedFailsNamingItsElementAndWritesNothing) {
    AndroidBuildSettings broken;
    // The start tag is neither self-closed nor followed by an end tag.
    broken.androidManifestElements = {{AndroidManifestParent::Application, R"(<service android:name="x">)"}};
    try {
        WriteAndroidFiles(templates, out.path, {broken});
        ADD_FAILURE() << "a broken fragment was written";
    } catch (const engine::FormatException& e) {
        EXPECT_NE(std::string(e.what()).find("<service>"), std::string::npos) << e.what();
    }
    // The check has to come before any manifest is written, so a failed run leaves no half-valid
    // file behind.
    EXPECT_FALSE(std::filesystem::exists(out.path / "AndroidManifest.xml"));
}

}  // namespace
