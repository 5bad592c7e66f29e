#pragma once
// A thread of its own that reads image files and decodes them, one at a time in the order they were given,
// so that no decoding runs on the main thread. Each job's callback gets the result on the worker thread;
// the owner takes it to the main thread (engine objects and GL textures belong there).
//
// Stop (and the destructor) drops the jobs not yet started, waits for the one running and joins the
// thread: no callback runs after Stop returns, and the thread never outlives its owner. Jobs given while
// Stop runs are refused; after it returns the worker takes jobs again (on a new thread). The thread starts
// with the first job, so an unused worker costs nothing.

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "engine/render/ImageDecode.h"

class TextureDecodeWorker {
public:
    struct Result {
        std::optional<engine::DecodedImage> image;  // none on failure
        std::string error;                          // why, on failure
    };
    using Done = std::function<void(Result)>;

    TextureDecodeWorker() = default;
    ~TextureDecodeWorker();
    TextureDecodeWorker(const TextureDecodeWorker&) = delete;
    TextureDecodeWorker& operator=(const TextureDecodeWorker&) = delete;

    /// Queues the file at `path` (a local path); false (the job dropped) while stopping. Any thread.
    bool Submit(std::string path, Done done);
    /// Drops the queued jobs, waits for the running one and joins. Safe to call twice; not from a callback.
    void Stop();
    /// Jobs waiting or running.
    std::size_t Outstanding() const;

    /// Reads and decodes one file on the calling thread.
    static Result Decode(const std::string& path);

private:
    struct Job {
        std::string path;
        Done done;
    };
    void Run();

    mutable std::mutex mutex;
    std::condition_variable wake;
    std::deque<Job> jobs;
    bool running = false;  // a job is being decoded
    bool stopping = false;
    std::thread thread;
};
