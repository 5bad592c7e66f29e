#include "engine/core/Log.h"

#include <atomic>
#include <cstdio>
#include <memory>
#include <utility>

namespace engine {

namespace {

#ifdef MOLARIS_DEVELOPMENT_BUILD
constexpr bool BuiltAsDevelopmentBuild = true;
#else
constexpr bool BuiltAsDevelopmentBuild = false;
#endif

struct SinkEntry {
    Log::SinkHandle handle;
    Log::Sink sink;
};

struct LogState {
    // Recursive so that a sink may itself log (it then sees its own message).
    std::recursive_mutex mutex;
    std::vector<SinkEntry> sinks;
    Log::SinkHandle nextHandle = 1;
    int defaultSinkSilence = 0;
    std::atomic<bool> enabled{true};
    std::atomic<bool> developmentBuild{BuiltAsDevelopmentBuild};
};

LogState& State() {
    static LogState state;
    return state;
}

void WriteToStderr(LogType type, std::string_view text) {
    const std::string_view label = LogTypeName(type);
    std::fprintf(stderr, "[%.*s] %.*s\n", static_cast<int>(label.size()), label.data(),
                 static_cast<int>(text.size()), text.data());
}

}  // namespace

std::string_view LogTypeName(LogType type) {
    switch (type) {
        case LogType::Log:
            return "log";
        case LogType::Warning:
            return "warning";
        case LogType::Error:
            return "error";
        case LogType::Assert:
            return "assert";
        case LogType::Exception:
            return "exception";
    }
    return "log";
}

void Log::Message(std::string_view text) {
    Write(LogType::Log, text);
}
void Log::Warning(std::string_view text) {
    Write(LogType::Warning, text);
}
void Log::Error(std::string_view text) {
    Write(LogType::Error, text);
}
void Log::Assert(std::string_view text) {
    Write(LogType::Assert, text);
}
void Log::Exception(const std::exception& exception) {
    Write(LogType::Exception, exception.what());
}

void Log::Write(LogType type, std::string_view text) {
    LogState& state = State();
    if (!state.enabled.load()) return;
    std::lock_guard lock(state.mutex);
    if (state.defaultSinkSilence == 0) WriteToStderr(type, text);
    // By index: a sink that adds or removes sinks (on this thread) must not invalidate the walk.
    for (std::size_t i = 0; i < state.sinks.size(); ++i) {
        const Sink sink = state.sinks[i].sink;
        sink(type, text);
    }
}

bool Log::Enabled() {
    return State().enabled.load();
}
void Log::SetEnabled(bool enabled) {
    State().enabled.store(enabled);
}

bool Log::IsDevelopmentBuild() {
    return State().developmentBuild.load();
}
void Log::SetDevelopmentBuild(bool developmentBuild) {
    State().developmentBuild.store(developmentBuild);
}
void Log::ResetDevelopmentBuild() {
    State().developmentBuild.store(BuiltAsDevelopmentBuild);
}

Log::SinkHandle Log::AddSink(Sink sink) {
    if (!sink) return 0;
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    const SinkHandle handle = state.nextHandle++;
    state.sinks.push_back({handle, std::move(sink)});
    return handle;
}

bool Log::RemoveSink(SinkHandle handle) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    for (auto it = state.sinks.begin(); it != state.sinks.end(); ++it) {
        if (it->handle == handle) {
            state.sinks.erase(it);
            return true;
        }
    }
    return false;
}

void Log::SilenceDefaultSink(bool silence) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    state.defaultSinkSilence += silence ? 1 : -1;
}

ScopedLogCapture::ScopedLogCapture() {
    Log::SilenceDefaultSink(true);
    handle = Log::AddSink([this](LogType type, std::string_view text) {
        std::lock_guard lock(mutex);
        entries.push_back({type, std::string(text)});
    });
}

ScopedLogCapture::~ScopedLogCapture() {
    Log::RemoveSink(handle);
    Log::SilenceDefaultSink(false);
}

std::vector<ScopedLogCapture::Entry> ScopedLogCapture::Entries() const {
    std::lock_guard lock(mutex);
    return entries;
}

bool ScopedLogCapture::Contains(LogType type, std::string_view text) const {
    std::lock_guard lock(mutex);
    for (const Entry& entry : entries) {
        if (entry.type == type && entry.text == text) return true;
    }
    return false;
}

std::size_t ScopedLogCapture::Count(LogType type) const {
    std::lock_guard lock(mutex);
    std::size_t count = 0;
    for (const Entry& entry : entries) {
        if (entry.type == type) ++count;
    }
    return count;
}

void ScopedLogCapture::Clear() {
    std::lock_guard lock(mutex);
    entries.clear();
}

ScopedDevelopmentBuild::ScopedDevelopmentBuild(bool developmentBuild) : previous(Log::IsDevelopmentBuild()) {
    Log::SetDevelopmentBuild(developmentBuild);
}

ScopedDevelopmentBuild::~ScopedDevelopmentBuild() {
    Log::SetDevelopmentBuild(previous);
}

}  // namespace engine
