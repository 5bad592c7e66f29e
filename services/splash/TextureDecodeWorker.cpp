/*
 * Submit and Run meet at the job queue: Submit appends and wakes, Run takes the front job and
 * unlocks while decoding and calling back. Stop raises the stopping flag, joins the thread, then
 * lowers the flag so that a later Submit can start a new one.
 */
#include "services/splash/TextureDecodeWorker.h"

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

TextureDecodeWorker::~TextureDecodeWorker() {
    Stop();
}

bool TextureDecodeWorker::Submit(std::string path, Done done) {
    std::lock_guard lock(mutex);
    if (stopping || !done) return false;
    jobs.push_back({std::move(path), std::move(done)});
    if (!thread.joinable()) thread = std::thread([this] { Run(); });
    wake.notify_one();
    return true;
}

void TextureDecodeWorker::Stop() {
    std::deque<Job> dropped;
    {
        std::lock_guard lock(mutex);
        stopping = true;
        // The dropped callbacks are destroyed as Stop returns, after the lock is released, so
        // destructors of what they hold do not run under it.
        dropped.swap(jobs);
        wake.notify_all();
    }
    // Joined off the lock, because Run must take it again to finish its current job.
    if (thread.joinable()) thread.join();
    std::lock_guard lock(mutex);
    stopping = false;
}

std::size_t TextureDecodeWorker::Outstanding() const {
    std::lock_guard lock(mutex);
    // The running job has already left the queue, so two waiting and one running count as 3.
    return jobs.size() + (running ? 1 : 0);
}

void TextureDecodeWorker::Run() {
    std::unique_lock lock(mutex);
    for (;;) {
        wake.wait(lock, [this] { return stopping || !jobs.empty(); });
        if (stopping) return;
        Job job = std::move(jobs.front());
        jobs.pop_front();
        running = true;
        lock.unlock();
        job.done(Decode(job.path));
        job.done = nullptr;  // whatever the callback holds is released off the lock as well
        lock.lock();
        running = false;
    }
}

TextureDecodeWorker::Result TextureDecodeWorker::Decode(const std::string& path) {
    Result result;
    std::error_code ec;
    // On some platforms a folder opens as a stream and fails only when read, so it is caught
    // first.
    if (std::filesystem::is_directory(path, ec)) {
        result.error = "Cannot read '" + path + "': it is a folder";
        return result;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        result.error = "Cannot read '" + path + "': " + std::generic_category().message(errno);
        return result;
    }
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        result.error = "Cannot read '" + path + "'";
        return result;
    }
    result.image = engine::DecodeImage(bytes);
    if (!result.image) result.error = "'" + path + "' is not an image that can be read";
    return result;
}
