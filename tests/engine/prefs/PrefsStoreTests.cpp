/*
 * Checks PrefsStore by what reaches the disk: most tests write through one store and read through
 * a second one opened on the same folder, so a value has to survive the file to be seen. The
 * damage tests put raw bytes under the default file name and open a store over them. The
 * failed-save tests block the write in three different ways and compare the file with bytes read
 * beforehand. Where a test watches for warnings from opening, the log capture starts before the
 * store is built, because the file is read in the constructor. The last test drives the static
 * PlayerPrefs front end, whose open store outlives single calls and is closed at the end.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <limits>
#include <random>

#include "engine/base/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/prefs/DurableFile.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PrefsStore.h"
#include "tests/engine/prefs/PrefsTestSupport.h"

namespace engine {
namespace {

using testing::ReadAll;
using testing::TempFolder;
using testing::WriteAll;
namespace fs = std::filesystem;

// Floats are compared by bit pattern because == would hide a lost minus sign (0.0f == -0.0f is
// true) and would reject a NaN that came back intact (NaN == NaN is false).
std::uint32_t Bits(float f) {
    return std::bit_cast<std::uint32_t>(f);
}

// These serve both as values and as keys, so the entries must differ from one another: a duplicate
// would overwrite the index stored under the earlier one and upset the final count. They must not
// equal generated keys such as "int0" either. Some imitate the file's own header and value lines,
// to show that quoted text is not taken for structure. The text with a NUL needs its explicit
// length of 10, or it would end after "nul".
const std::vector<std::string>& AwkwardTexts() {
    static const std::vector<std::string> texts = {
        "",
        "plain",
        "with \"quotes\" and 'single'",
        "back\\slash\\",
        "line one\nline two\n",
        "cr\r\nlf",
        "tab\there",
        std::string("nul\0inside", 10),
        "\x01\x02\x1f\x7f control",
        "Привет, зубы! 歯 🦷",
        "\xff\xfe invalid utf-8 \xc3",
        "  leading and trailing spaces  ",
        "end 3 00000000",
        "MolarisPrefs 1",
        "i \"fake\" 3",
        std::string(100000, 'x'),
    };
    return texts;
}

TEST(PrefsStoreTest, EveryKindRoundTripsThroughTheFileBitExact) {
    TempFolder folder;
    const std::vector<std::int32_t> ints = {0, 1, -1, std::numeric_limits<std::int32_t>::min(),
                                            std::numeric_limits<std::int32_t>::max()};
    const std::vector<float> floats = {0.0f,
                                       -0.0f,
                                       0.1f,
                                       0.95f,
                                       -123.456f,
                                       std::numeric_limits<float>::denorm_min(),
                                       std::numeric_limits<float>::min(),
                                       std::numeric_limits<float>::max(),
                                       std::numeric_limits<float>::lowest(),
                                       std::numeric_limits<float>::epsilon(),
                                       std::numeric_limits<float>::infinity(),
                                       -std::numeric_limits<float>::infinity(),
                                       std::numeric_limits<float>::quiet_NaN(),
                                       -std::numeric_limits<float>::quiet_NaN(),
                                       std::bit_cast<float>(0x7f800001u),   // signalling NaN
                                       std::bit_cast<float>(0xffc12345u)};  // NaN with a payload
    {
        PrefsStore store(folder.path);
        for (std::size_t i = 0; i < ints.size(); ++i) store.SetInt("int" + std::to_string(i), ints[i]);
        for (std::size_t i = 0; i < floats.size(); ++i)
            store.SetFloat("float" + std::to_string(i), floats[i]);
        const auto& texts = AwkwardTexts();
        for (std::size_t i = 0; i < texts.size(); ++i) {
            store.SetString("text" + std::to_string(i), texts[i]);
            // The same texts as keys, each holding its index.
            store.SetInt(texts[i], static_cast<std::int32_t>(i));
        }
        store.Save();
    }
    // Started before the second store opens, so that a warning raised while reading would be
    // counted.
    ScopedLogCapture log;
    PrefsStore reread(folder.path);
    EXPECT_EQ(log.Count(LogType::Warning), 0u);
    // The fallback 7 is not among the stored numbers, so a lost key cannot pass for a correct
    // value. The -1 used for the text keys below works the same way, as indexes start at 0.
    for (std::size_t i = 0; i < ints.size(); ++i)
        EXPECT_EQ(reread.GetInt("int" + std::to_string(i), 7), ints[i]);
    for (std::size_t i = 0; i < floats.size(); ++i) {
        EXPECT_EQ(Bits(reread.GetFloat("float" + std::to_string(i), 7.0f)), Bits(floats[i])) << "float " << i;
    }
    const auto& texts = AwkwardTexts();
    for (std::size_t i = 0; i < texts.size(); ++i) {
        EXPECT_EQ(reread.GetString("text" + std::to_string(i), "?"), texts[i]) << "text " << i;
        EXPECT_EQ(reread.GetInt(texts[i], -1), static_cast<std::int32_t>(i)) << "key " << i;
    }
    // Each text counts twice, once as the value of "textN" and once as a key: 5 ints + 16 floats +
    // 2 * 16 texts = 53 entries.
    EXPECT_EQ(reread.Count(), ints.size() + floats.size() + 2 * texts.size());
}

TEST(PrefsStoreTest, FileIsReadableTextWithOneLinePerValue) {
    TempFolder folder;
    PrefsStore store(folder.path);
    store.SetInt("Level", 3);
    store.SetFloat("Speed", 1.5f);
    store.SetString("cheat_background", "FF00FFAA");
    store.Save();
    const std::string text = ReadAll(store.FilePath());
    EXPECT_TRUE(text.starts_with("MolarisPrefs 1\n")) << text;
    // The newline on both sides makes the match cover a whole line, so extra characters before or
    // after the value would fail. The order of the three lines is left open.
    EXPECT_NE(text.find("\ni \"Level\" 3\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\nf \"Speed\" 1.5\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\ns \"cheat_background\" \"FF00FFAA\"\n"), std::string::npos) << text;
}

TEST(PrefsStoreTest, DefaultsForAbsentKeysAndForAnotherKind) {
    TempFolder folder;
    PrefsStore store(folder.path);
    EXPECT_EQ(store.GetInt("missing"), 0);
    EXPECT_EQ(store.GetInt("missing", 5), 5);
    EXPECT_EQ(store.GetFloat("missing", 2.5f), 2.5f);
    EXPECT_EQ(store.GetString("missing", "d"), "d");
    store.SetFloat("k", 1.0f);
    // A value of another kind is not converted: the key holds 1.0f, yet GetInt returns the
    // caller's 9 and not 1.
    EXPECT_EQ(store.GetInt("k", 9), 9);
    EXPECT_EQ(store.GetString("k", "s"), "s");
    store.SetInt("k", 4);  // a write replaces the kind
    EXPECT_EQ(store.GetInt("k", 9), 4);
    EXPECT_EQ(store.GetFloat("k", 8.0f), 8.0f);
    EXPECT_TRUE(store.HasKey("k"));
}

TEST(PrefsStoreTest, ValuesStayInMemoryUntilSaveAndDeletionsPersistAfterIt) {
    TempFolder folder;
    PrefsStore store(folder.path);
    store.SetInt("a", 1);
    store.SetInt("b", 2);
    EXPECT_TRUE(store.Dirty());
    // The temporary store reads the folder afresh, so it sees only what has been saved, whatever
    // the first store holds in memory.
    EXPECT_FALSE(PrefsStore(folder.path).HasKey("a"));
    store.Save();
    EXPECT_FALSE(store.Dirty());
    EXPECT_EQ(PrefsStore(folder.path).GetInt("a"), 1);

    store.DeleteKey("a");
    // Deleting an absent key is a harmless no-op, and the save that follows still works.
    store.DeleteKey("never-there");
    EXPECT_FALSE(store.HasKey("a"));
    EXPECT_TRUE(PrefsStore(folder.path).HasKey("a"));  // not yet saved
    store.Save();
    PrefsStore afterDelete(folder.path);
    EXPECT_FALSE(afterDelete.HasKey("a"));
    // The neighbouring key shows that the deletion took only its own entry with it.
    EXPECT_EQ(afterDelete.GetInt("b"), 2);

    store.DeleteAll();
    EXPECT_EQ(store.Count(), 0u);
    store.Save();
    EXPECT_EQ(PrefsStore(folder.path).Count(), 0u);
}

TEST(PrefsStoreTest, MissingFileIsAnEmptyStoreWithoutWarning) {
    TempFolder folder;
    ScopedLogCapture log;
    PrefsStore store(folder.path / "not" / "yet" / "made");
    EXPECT_EQ(store.Count(), 0u);
    // Stricter than counting warnings: a first start must log nothing of any type.
    EXPECT_TRUE(log.Entries().empty());
    EXPECT_TRUE(store.SetAsidePath().empty());
    store.SetInt("x", 1);
    store.Save();  // creates the folders
    EXPECT_EQ(PrefsStore(folder.path / "not" / "yet" / "made").GetInt("x"), 1);
}

// Opens a store over `content` and checks the unreadable-file path: empty store, one warning naming the file
// and where it went, and the bad bytes kept there unchanged.
void ExpectSetAside(const fs::path& folder, const std::string& content, const std::string& label) {
    const fs::path file = folder / PrefsStore::kDefaultFileName;
    WriteAll(file, content);
    ScopedLogCapture log;
    PrefsStore store(folder);
    EXPECT_EQ(store.Count(), 0u) << label;
    // An ASSERT leaves only this helper, not the calling test. It is needed here because the next
    // line reads the file at that path, and the one on the entry count guards entries[0] in the
    // same way.
    ASSERT_FALSE(store.SetAsidePath().empty()) << label;
    EXPECT_EQ(ReadAll(store.SetAsidePath()), content) << label;
    EXPECT_FALSE(fs::exists(file)) << label;
    const auto entries = log.Entries();
    ASSERT_EQ(entries.size(), 1u) << label;
    EXPECT_EQ(entries[0].type, LogType::Warning);
    EXPECT_NE(entries[0].text.find(file.string()), std::string::npos) << entries[0].text;
    EXPECT_NE(entries[0].text.find(store.SetAsidePath().string()), std::string::npos) << entries[0].text;
    // Clears the kept copy so that a caller looping over many contents starts each call with no
    // leftovers in the folder.
    fs::remove(store.SetAsidePath());
}

TEST(PrefsStoreTest, EveryPrefixOfAValidFileIsSetAside) {
    TempFolder folder;
    std::string valid;
    {
        PrefsStore store(folder.path);
        store.SetInt("Level", 12);
        store.SetFloat("f", 0.25f);
        store.SetString("s", "two\nlines");
        store.Save();
        valid = ReadAll(store.FilePath());
    }
    // Length 0 is included: an empty file counts as damaged, unlike a missing one. The last prefix
    // lacks just the final byte, and even that loss must be noticed.
    for (std::size_t length = 0; length < valid.size(); ++length) {
        ExpectSetAside(folder.path, valid.substr(0, length), "prefix of " + std::to_string(length));
    }
    // The whole file still reads.
    WriteAll(folder.path / PrefsStore::kDefaultFileName, valid);
    EXPECT_EQ(PrefsStore(folder.path).GetInt("Level"), 12);
}

TEST(PrefsStoreTest, DamagedFilesAreSetAside) {
    TempFolder folder;
    std::string valid;
    {
        PrefsStore store(folder.path);
        store.SetInt("Level", 1234);
        store.SetString("name", "abc");
        store.Save();
        valid = ReadAll(store.FilePath());
    }
    ExpectSetAside(folder.path, std::string(4096, '\0'), "zero-filled");
    // The fixed seed produces the same bytes on every run, so a failing round can be repeated.
    std::mt19937 random(20261222);
    for (int round = 0; round < 20; ++round) {
        // Gives 1 to 300 bytes; the empty file is already covered by the prefix test.
        std::string bytes(1 + random() % 300, '\0');
        for (char& c : bytes) c = static_cast<char>(random());
        ExpectSetAside(folder.path, bytes, "random bytes " + std::to_string(round));
    }
    // One changed digit keeps the syntax valid; only the checksum notices.
    std::string changed = valid;
    // Overwrites the first digit of the match, turning 1234 into 9234 without changing the file's
    // length.
    changed[changed.find("1234")] = '9';
    ExpectSetAside(folder.path, changed, "changed digit");
    // The added line is well formed in itself, so it is its place after the end that must cause
    // the refusal.
    ExpectSetAside(folder.path, valid + "i \"x\" 1\n", "text after the closing line");
}

TEST(PrefsStoreTest, EarlierSetAsideCopiesAreKept) {
    TempFolder folder;
    ScopedLogCapture log;
    WriteAll(folder.path / PrefsStore::kDefaultFileName, "first");
    const fs::path first = PrefsStore(folder.path).SetAsidePath();
    // The first file was moved away when it was set aside, so this creates a new one under the
    // default name. Its copy must get a different name, or it would replace "first".
    WriteAll(folder.path / PrefsStore::kDefaultFileName, "second");
    const fs::path second = PrefsStore(folder.path).SetAsidePath();
    EXPECT_NE(first, second);
    EXPECT_EQ(ReadAll(first), "first");
    EXPECT_EQ(ReadAll(second), "second");
}

// Each test starts from a folder whose file holds Level 5, with its exact bytes in before. The
// store that wrote it is gone when SetUp returns, so a test opens its own and then puts its
// obstacle in the way of the save.
class FailedSaveTest : public ::testing::Test {
protected:
    void SetUp() override {
        PrefsStore store(folder.path);
        store.SetInt("Level", 5);
        store.Save();
        before = ReadAll(store.FilePath());
    }

    // Saves a changed store, expecting an IOException; the old file must be untouched and the new values
    // kept.
    void ExpectFailedSave(PrefsStore& store) {
        store.SetInt("Level", 6);
        store.SetString("more", std::string(50000, 'm'));
        EXPECT_THROW(store.Save(), IOException);
        EXPECT_EQ(ReadAll(store.FilePath()), before);
        // Memory is now ahead of the disk: 6 here, 5 in the file. Together with the dirty flag
        // this is what lets a later Save retry without the caller setting anything again.
        EXPECT_EQ(store.GetInt("Level"), 6);
        EXPECT_TRUE(store.Dirty());
    }

    TempFolder folder;
    std::string before;
};

TEST_F(FailedSaveTest, TemporaryFileThatCannotBeCreated) {
    PrefsStore store(folder.path);
    // A directory standing at the temporary path cannot be opened as a file for writing, so the
    // save fails before any byte is written.
    const fs::path blocker = DurableFile::TempPathFor(store.FilePath());
    fs::create_directory(blocker);
    ExpectFailedSave(store);
    EXPECT_TRUE(fs::is_directory(blocker));  // not ours to remove
    fs::remove(blocker);
    store.Save();  // the values were kept and go out now
    EXPECT_EQ(PrefsStore(folder.path).GetInt("Level"), 6);
}

TEST_F(FailedSaveTest, ReadOnlyFolder) {
    if (::geteuid() == 0) GTEST_SKIP() << "the superuser writes into read-only folders";
    PrefsStore store(folder.path);
    // Without the write bit no file can be created or renamed in the folder, while read and
    // execute still let the helper read the old file. The store is opened before this change.
    fs::permissions(folder.path, fs::perms::owner_read | fs::perms::owner_exec);
    ExpectFailedSave(store);
    fs::permissions(folder.path, fs::perms::owner_all);
}

TEST_F(FailedSaveTest, DiskFullWhileWriting) {
    // A file size limit makes the write fail part-way, as a full disk does; run in a child so the limit stays
    // there. The child reports through its exit code.
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    // The child works on its own copy of the fixture but on the same folder on disk. It leaves
    // through _exit, which skips destructors, so it does not remove the folder the parent still
    // checks.
    if (pid == 0) {
        // Exit codes: 0 the save threw IOException and kept its values, 1 it did not throw, 2 some
        // other exception arrived, 3 it threw but lost the value or the dirty flag.
        int code = 1;
        try {
            // Crossing the size limit raises SIGXFSZ, which by default kills the process. Once
            // ignored, the write returns an error instead, which Save can turn into an exception.
            std::signal(SIGXFSZ, SIG_IGN);
            PrefsStore store(folder.path);
            const rlimit limit{4096, 4096};
            ::setrlimit(RLIMIT_FSIZE, &limit);
            store.SetString("more", std::string(50000, 'm'));
            try {
                store.Save();
            } catch (const IOException&) {
                code = store.HasKey("more") && store.Dirty() ? 0 : 3;
            }
        } catch (...) {
            code = 2;
        }
        ::_exit(code);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    // The exit code means something only after a normal exit; a child killed by a signal fails
    // here.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(ReadAll(folder.path / PrefsStore::kDefaultFileName), before);
    // The partly written temporary file must be gone as well, not just the real file unharmed.
    EXPECT_FALSE(fs::exists(DurableFile::TempPathFor(folder.path / PrefsStore::kDefaultFileName)));
}

TEST(PlayerPrefsTest, FrontEndWorksOnTheOpenedFolder) {
    TempFolder folder;
    PlayerPrefs::Open(folder.path);
    PlayerPrefs::SetInt("Level", 2);
    PlayerPrefs::SetFloat("f", 0.5f);
    PlayerPrefs::SetString("s", "t");
    EXPECT_TRUE(PlayerPrefs::SaveQuietly());
    PlayerPrefs::Open(folder.path);  // read back from disk
    EXPECT_EQ(PlayerPrefs::GetInt("Level"), 2);
    EXPECT_EQ(PlayerPrefs::GetFloat("f"), 0.5f);
    EXPECT_EQ(PlayerPrefs::GetString("s"), "t");
    // Besides testing deletion, this leaves a change unsaved for the failing save below.
    PlayerPrefs::DeleteKey("Level");
    EXPECT_FALSE(PlayerPrefs::HasKey("Level"));

    // A failing quiet save logs and reports false instead of throwing.
    fs::create_directory(DurableFile::TempPathFor(PlayerPrefs::Store().FilePath()));
    ScopedLogCapture log;
    EXPECT_FALSE(PlayerPrefs::SaveQuietly());
    EXPECT_EQ(log.Count(LogType::Error), 1u);
    // The front end is static, so a store left open would carry over into whichever test runs
    // next.
    PlayerPrefs::Close();
    EXPECT_FALSE(PlayerPrefs::IsOpen());
}

}  // namespace
}  // namespace engine
