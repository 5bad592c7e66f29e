#pragma once
// The file-system calls that a durable write makes, behind one small interface, so that tests can watch
// their order (write, sync the file, rename, sync the folder) or make any one of them fail. System() makes
// the real calls. Each call answers as its POSIX namesake: -1 with errno set on failure.

#include <sys/types.h>
#include <cstddef>

namespace engine {

class FileCalls {
public:
    virtual ~FileCalls() = default;

    virtual int Open(const char* path, int flags, mode_t mode);
    virtual ssize_t Write(int fd, const void* data, std::size_t size);
    virtual int Sync(int fd);
    virtual int Close(int fd);
    virtual int Rename(const char* from, const char* to);
    virtual int Unlink(const char* path);

    // The real calls.
    static FileCalls& System();
};

}  // namespace engine
