// A durable write makes its file-system calls in the one order that survives a power cut: the temporary
// file is written and synced before it is renamed over the old file, and the folder is synced after the
// rename. Any failing step is reported naming it, and the old file stays whole.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <map>
#include <string>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/prefs/DurableFile.h"
#include "tests/engine/prefs/PrefsTestSupport.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using testing::ReadAll;
using testing::TempFolder;
using testing::WriteAll;

// Makes the real calls and writes down each one by the file it concerns ("tmp", "file" or "folder"); the
// call named in `failing` fails instead, with EIO.
class RecordingCalls : public FileCalls {
public:
    RecordingCalls(fs::path file) : file(std::move(file)) {}

    int Open(const char* path, int flags, mode_t mode) override {
        if (Fails("open " + Name(path))) return -1;
        const int fd = FileCalls::Open(path, flags, mode);
        if (fd >= 0) names[fd] = Name(path);
        calls.push_back("open " + Name(path));
        return fd;
    }
    ssize_t Write(int fd, const void* data, std::size_t size) override {
        if (Fails("write " + names[fd])) return -1;
        if (calls.empty() || calls.back() != "write " + names[fd]) calls.push_back("write " + names[fd]);
        return FileCalls::Write(fd, data, size);
    }
    int Sync(int fd) override {
        if (Fails("fsync " + names[fd])) return -1;
        calls.push_back("fsync " + names[fd]);
        return FileCalls::Sync(fd);
    }
    int Close(int fd) override {
        calls.push_back("close " + names[fd]);
        return FileCalls::Close(fd);
    }
    int Rename(const char* from, const char* to) override {
        const std::string call = "rename " + Name(from) + " " + Name(to);
        if (Fails(call)) return -1;
        calls.push_back(call);
        return FileCalls::Rename(from, to);
    }
    int Unlink(const char* path) override {
        calls.push_back("unlink " + Name(path));
        return FileCalls::Unlink(path);
    }

    std::string failing;
    std::vector<std::string> calls;

private:
    std::string Name(const fs::path& path) const {
        if (path == file) return "file";
        if (path == DurableFile::TempPathFor(file)) return "tmp";
        if (path == file.parent_path()) return "folder";
        return path.string();
    }
    bool Fails(const std::string& call) {
        if (call != failing) return false;
        errno = EIO;
        return true;
    }

    fs::path file;
    std::map<int, std::string> names;
};

TEST(DurableFileTest, WritesSyncsRenamesThenSyncsTheFolder) {
    TempFolder folder;
    const fs::path file = folder.path / "prefs.txt";
    WriteAll(file, "old");
    RecordingCalls calls(file);
    DurableFile::Write(file, "new content", calls);
    EXPECT_THAT(calls.calls,
                ::testing::ElementsAre("open tmp", "write tmp", "fsync tmp", "close tmp", "rename tmp file",
                                       "open folder", "fsync folder", "close folder"));
    EXPECT_EQ(ReadAll(file), "new content");
    EXPECT_FALSE(fs::exists(DurableFile::TempPathFor(file)));
}

TEST(DurableFileTest, AFailingStepIsNamedAndLeavesTheOldFileWhole) {
    struct Case {
        const char* failing;
        const char* reported;
        const char* fileAfter;  // the old content unless the rename went through
    };
    const Case cases[] = {
        {"open tmp", "creating the temporary file failed", "old"},
        {"write tmp", "writing failed", "old"},
        {"fsync tmp", "flushing to disk failed", "old"},
        {"rename tmp file", "renaming the temporary file failed", "old"},
        {"fsync folder", "flushing the folder failed", "new"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.failing);
        TempFolder folder;
        const fs::path file = folder.path / "prefs.txt";
        WriteAll(file, "old");
        RecordingCalls calls(file);
        calls.failing = c.failing;
        try {
            DurableFile::Write(file, "new", calls);
            ADD_FAILURE() << "no error";
        } catch (const IOException& e) {
            EXPECT_THAT(e.Message(), HasSubstr("Could not save '" + file.string() + "': " + c.reported));
        }
        EXPECT_EQ(ReadAll(file), c.fileAfter);
        EXPECT_FALSE(fs::exists(DurableFile::TempPathFor(file))) << "no temporary file is left behind";
    }
}

}  // namespace
}  // namespace engine
