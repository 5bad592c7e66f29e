/*
 * Forwards each call unchanged to its system function, leaving the result and errno for the caller
 * to interpret.
 */
#include "engine/prefs/FileCalls.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

namespace engine {

int FileCalls::Open(const char* path, int flags, mode_t mode) {
    return ::open(path, flags, mode);
}

ssize_t FileCalls::Write(int fd, const void* data, std::size_t size) {
    return ::write(fd, data, size);
}

int FileCalls::Sync(int fd) {
    return ::fsync(fd);
}

int FileCalls::Close(int fd) {
    return ::close(fd);
}

int FileCalls::Rename(const char* from, const char* to) {
    return std::rename(from, to);
}

int FileCalls::Unlink(const char* path) {
    return ::unlink(path);
}

FileCalls& FileCalls::System() {
    // Created on first use and shared by callers; it has no data members, so they share no state.
    static FileCalls calls;
    return calls;
}

}  // namespace engine
