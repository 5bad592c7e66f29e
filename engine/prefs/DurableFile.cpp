/*
 * Replaces a file by writing a temporary sibling, syncing and closing it, renaming it over the
 * target and syncing the folder, in that order. TempFile holds the descriptor and path during
 * Write, so its destructor cleans up when a step before the rename throws through Fail.
 */
#include "engine/prefs/DurableFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "engine/base/Exceptions.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

[[noreturn]] void Fail(const fs::path& path, std::string_view step, int error) {
    throw IOException("Could not save '" + path.string() + "': " + std::string(step) + " failed (" +
                      std::strerror(error) + ")");
}

// Closes the descriptor and removes the temporary file unless the write went through.
class TempFile {
public:
    TempFile(fs::path p, FileCalls& calls) : path(std::move(p)), calls(calls) {}
    ~TempFile() {
        if (fd >= 0) calls.Close(fd);
        if (!committed) calls.Unlink(path.c_str());
    }
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;

    fs::path path;
    FileCalls& calls;
    int fd = -1;
    bool committed = false;
};

}  // namespace

fs::path DurableFile::TempPathFor(const fs::path& path) {
    fs::path temp = path;
    temp += ".tmp";
    return temp;
}

bool DurableFile::SyncFolder(const fs::path& folder, FileCalls& calls) {
    const int fd = calls.Open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
    if (fd < 0) return false;
    const bool ok = calls.Sync(fd) == 0;
    // Close may overwrite errno, and Write reads the sync's error after a false return.
    const int error = errno;
    calls.Close(fd);
    errno = error;
    return ok;
}

void DurableFile::Write(const fs::path& path, std::string_view content, FileCalls& calls) {
    const fs::path folder = path.parent_path();
    if (!folder.empty()) {
        std::error_code ec;
        fs::create_directories(folder, ec);
        if (ec) Fail(path, "creating the folder", ec.value());
    }
    TempFile temp(TempPathFor(path), calls);
    temp.fd = calls.Open(temp.path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (temp.fd < 0) {
        const int error = errno;
        temp.committed = error == EISDIR || error == EEXIST;  // never remove something that is not our file
        Fail(path, "creating the temporary file", error);
    }
    std::size_t written = 0;
    while (written < content.size()) {
        // A write may accept fewer bytes than asked: if 60 of 100 go through, the next call starts
        // at offset 60 and asks for 40.
        const ssize_t n = calls.Write(temp.fd, content.data() + written, content.size() - written);
        if (n < 0) {
            if (errno == EINTR) continue;
            Fail(path, "writing", errno);
        }
        // Zero bytes written sets no errno and would repeat the loop forever, so it is reported as
        // a full disk.
        if (n == 0) Fail(path, "writing", ENOSPC);
        written += static_cast<std::size_t>(n);
    }
    if (calls.Sync(temp.fd) != 0) Fail(path, "flushing to disk", errno);
    const int fd = temp.fd;
    // Give up the descriptor before closing it, or a failed Close would be followed by a second
    // one in the destructor.
    temp.fd = -1;
    if (calls.Close(fd) != 0) Fail(path, "closing", errno);
    if (calls.Rename(temp.path.c_str(), path.c_str()) != 0) Fail(path, "renaming the temporary file", errno);
    // The temporary name is gone after the rename, so the destructor must not unlink it, even if
    // the folder sync below throws.
    temp.committed = true;
    if (!SyncFolder(folder, calls)) Fail(path, "flushing the folder", errno);
}

}  // namespace engine
