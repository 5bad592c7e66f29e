#pragma once
// The engine's log: levelled messages delivered to sinks.
//
// The default sink writes "[warning] text" lines to stderr. Further sinks can be added (and removed by their
// handle); ScopedLogCapture records what is logged while it lives and silences the default sink, so tests can
// assert exact messages and levels. Logging is thread-safe: plug-in callbacks log from their own threads.
// Sinks are called one message at a time under the log's lock, so they must not block on other threads.
//
// A message may name the object it is about (its context): the object's name and instance id are copied when
// the message is logged and handed to record sinks (AddRecordSink) and to ScopedLogCapture; the default sink
// adds them to the line. Engine objects belong to the main thread, so pass a context only from there.
//
// Log::Enabled() is a global switch (on by default); while off nothing reaches any sink.
// Log::IsDevelopmentBuild() tells development builds (the MOLARIS_DEVELOPMENT_BUILD compile definition) from
// release builds; tests may override it with SetDevelopmentBuild or ScopedDevelopmentBuild. The log itself
// does not filter on it: callers that should stay silent in release builds ask it.

#include <cstdint>
#include <exception>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Object;

enum class LogType { Log, Warning, Error, Assert, Exception };

// The object a message is about, as it was when the message was logged.
struct LogContext {
    std::string name;
    std::int64_t instanceId = 0;
    bool operator==(const LogContext&) const = default;
};

// One message as record sinks see it; context is null when the message names no object.
struct LogRecord {
    LogType type;
    std::string_view text;
    const LogContext* context;
};

// "log", "warning", "error", "assert", "exception".
std::string_view LogTypeName(LogType type);

class Log {
public:
    using Sink = std::function<void(LogType, std::string_view)>;
    using RecordSink = std::function<void(const LogRecord&)>;

    // Identifies an added sink. 0 is no sink.
    using SinkHandle = std::uint64_t;

    // The context, when given, is the object the message is about.
    static void Message(std::string_view text, const Object* context = nullptr);
    static void Warning(std::string_view text, const Object* context = nullptr);
    static void Error(std::string_view text, const Object* context = nullptr);
    static void Assert(std::string_view text, const Object* context = nullptr);
    // Logs the exception's what() text at the level Exception.
    static void Exception(const std::exception& exception, const Object* context = nullptr);
    static void Write(LogType type, std::string_view text, const Object* context = nullptr);

    static bool Enabled();
    static void SetEnabled(bool enabled);

    static bool IsDevelopmentBuild();
    static void SetDevelopmentBuild(bool developmentBuild);
    // Back to the value the program was built with.
    static void ResetDevelopmentBuild();

    // Adds a sink called for every message after the ones already added. An empty sink is not added (0).
    static SinkHandle AddSink(Sink sink);
    // The same for a sink that also sees the message's context.
    static SinkHandle AddRecordSink(RecordSink sink);
    // Returns whether a sink was removed. Once it returns, the sink is not called any more.
    static bool RemoveSink(SinkHandle handle);

private:
    friend class ScopedLogCapture;
    // While the count is above zero the default stderr sink is quiet.
    static void SilenceDefaultSink(bool silence);
};

// Records every message logged while it lives, and keeps the default sink quiet meanwhile.
class ScopedLogCapture {
public:
    struct Entry {
        LogType type;
        std::string text;
        std::optional<LogContext> context = std::nullopt;
        bool operator==(const Entry&) const = default;
    };

    ScopedLogCapture();
    ~ScopedLogCapture();
    ScopedLogCapture(const ScopedLogCapture&) = delete;
    ScopedLogCapture& operator=(const ScopedLogCapture&) = delete;

    std::vector<Entry> Entries() const;
    // Whether an entry of that type has exactly that text.
    bool Contains(LogType type, std::string_view text) const;
    // The number of entries of a type.
    std::size_t Count(LogType type) const;
    void Clear();

private:
    mutable std::mutex mutex;
    std::vector<Entry> entries;
    Log::SinkHandle handle = 0;
};

// Sets the development-build flag for its lifetime, then restores the previous value.
class ScopedDevelopmentBuild {
public:
    explicit ScopedDevelopmentBuild(bool developmentBuild);
    ~ScopedDevelopmentBuild();
    ScopedDevelopmentBuild(const ScopedDevelopmentBuild&) = delete;
    ScopedDevelopmentBuild& operator=(const ScopedDevelopmentBuild&) = delete;

private:
    bool previous;
};

}  // namespace engine
