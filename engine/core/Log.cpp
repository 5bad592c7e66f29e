/*
 * Delivers each message to stderr and to the added sinks, in the order they were added. The public
 * level functions all go through Write, which drops the message while logging is off, copies the
 * context's name and id, then calls the sinks one by one under a shared lock. Sinks, handles and
 * the silence count live in one process-wide state guarded by that lock, while the two flags are
 * atomics read without it. ScopedLogCapture is itself a record sink that stores copies of what it
 * sees.
 */
#include "engine/core/Log.h"

#include <atomic>
#include <cstdio>
#include <memory>
#include <utility>

#include "engine/core/Object.h"

namespace engine {

namespace {

#ifdef MOLARIS_DEVELOPMENT_BUILD
constexpr bool BuiltAsDevelopmentBuild = true;
#else
constexpr bool BuiltAsDevelopmentBuild = false;
#endif

struct SinkEntry {
    Log::SinkHandle handle;
    Log::RecordSink sink;
};

struct LogState {
    // Recursive so that a sink may itself log (it then sees its own message).
    std::recursive_mutex mutex;
    std::vector<SinkEntry> sinks;
    // Starts at 1 because 0 means no sink; it only counts up, so a removed sink's handle is not
    // given to a later one.
    Log::SinkHandle nextHandle = 1;
    int defaultSinkSilence = 0;
    // Atomic so that Write can turn a message away without taking the lock.
    std::atomic<bool> enabled{true};
    std::atomic<bool> developmentBuild{BuiltAsDevelopmentBuild};
};

LogState& State() {
    // Built on first use, so code that logs during static initialisation finds it ready; the
    // language makes that first construction thread-safe.
    static LogState state;
    return state;
}

// A string_view need not end in a null character, so label and text are printed with an explicit
// length, which printf takes as an int.
void WriteToStderr(const LogRecord& record) {
    const std::string_view label = LogTypeName(record.type);
    if (record.context) {
        std::fprintf(stderr, "[%.*s] %.*s (%s #%lld)\n", static_cast<int>(label.size()), label.data(),
                     static_cast<int>(record.text.size()), record.text.data(), record.context->name.c_str(),
                     static_cast<long long>(record.context->instanceId));
    } else {
        std::fprintf(stderr, "[%.*s] %.*s\n", static_cast<int>(label.size()), label.data(),
                     static_cast<int>(record.text.size()), record.text.data());
    }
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
    // Reached only by a value that is none of the enumerators, such as one cast from an integer.
    return "log";
}

void Log::Message(std::string_view text, const Object* context) {
    Write(LogType::Log, text, context);
}
void Log::Warning(std::string_view text, const Object* context) {
    Write(LogType::Warning, text, context);
}
void Log::Error(std::string_view text, const Object* context) {
    Write(LogType::Error, text, context);
}
void Log::Assert(std::string_view text, const Object* context) {
    Write(LogType::Assert, text, context);
}
void Log::Exception(const std::exception& exception, const Object* context) {
    Write(LogType::Exception, exception.what(), context);
}

void Log::Write(LogType type, std::string_view text, const Object* context) {
    LogState& state = State();
    if (!state.enabled.load()) return;
    // Lives on this stack frame and the record points into it, so a sink that keeps the context or
    // the text past its call must copy them.
    std::optional<LogContext> named;
    if (context) named = LogContext{context->Name(), context->GetInstanceID()};
    const LogRecord record{type, text, named ? &*named : nullptr};
    std::lock_guard lock(state.mutex);
    if (state.defaultSinkSilence == 0) WriteToStderr(record);
    // By index: a sink that adds or removes sinks (on this thread) must not invalidate the walk.
    for (std::size_t i = 0; i < state.sinks.size(); ++i) {
        // Called through a copy: a sink that removes itself would otherwise destroy the function
        // while it is running, and one that adds a sink could move it as the vector grows.
        const RecordSink sink = state.sinks[i].sink;
        sink(record);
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
    // Checked here as well as in AddRecordSink, because the lambda wrapped around an empty sink
    // would not itself be empty.
    if (!sink) return 0;
    return AddRecordSink(
        [sink = std::move(sink)](const LogRecord& record) { sink(record.type, record.text); });
}

Log::SinkHandle Log::AddRecordSink(RecordSink sink) {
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
    // A count rather than a flag, so captures can nest: two take it to 2, the end of one leaves 1,
    // and stderr stays quiet until the other ends.
    state.defaultSinkSilence += silence ? 1 : -1;
}

ScopedLogCapture::ScopedLogCapture() {
    Log::SilenceDefaultSink(true);
    // The sink holds this object's address, which is why the capture cannot be copied.
    handle = Log::AddRecordSink([this](const LogRecord& record) {
        std::lock_guard lock(mutex);
        entries.push_back({record.type, std::string(record.text),
                           record.context ? std::optional<LogContext>(*record.context) : std::nullopt});
    });
}

ScopedLogCapture::~ScopedLogCapture() {
    // Comes first, while the mutex and entries still exist: removal waits for the log's lock, so a
    // message being delivered on another thread finishes before they are destroyed.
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

// The old value is read before the body overwrites it, so nested scopes restore correctly when
// they end in reverse order.
ScopedDevelopmentBuild::ScopedDevelopmentBuild(bool developmentBuild) : previous(Log::IsDevelopmentBuild()) {
    Log::SetDevelopmentBuild(developmentBuild);
}

ScopedDevelopmentBuild::~ScopedDevelopmentBuild() {
    Log::SetDevelopmentBuild(previous);
}

}  // namespace engine
