#pragma once
// The switchable log of the shared libraries and the game. Every call goes to the engine's log at the same
// level, with its context object where one is given, but only in development builds (the
// MOLARIS_DEVELOPMENT_BUILD compile definition): in a release build the calls stay in the code and say
// nothing. The format forms do not even build their text when the log is off.
//
//   CustomDebug::LogWarning("No instance of " + name + " found, using default values");
//   CustomDebug::LogFormat("Level {0} of {1}", index, count);

#include <string_view>

#include "engine/base/Format.h"

namespace engine {
class Object;
}

class CustomDebug {
public:
    // The build symbol that stands for a development build in the build settings.
    static constexpr std::string_view DEFINE_DEBUG = "DEBUG_TARGET";

    // True exactly when the running build is a development build.
    static bool Enable();

    static void Log(std::string_view message);
    static void Log(std::string_view message, const engine::Object* context);
    static void LogWarning(std::string_view message);
    static void LogWarning(std::string_view message, const engine::Object* context);
    static void LogError(std::string_view message);
    static void LogError(std::string_view message, const engine::Object* context);

    // Composite formatting ("{0}", "{1:F2}", …) of the arguments, then logged as above.
    template <class... Args>
    static void LogFormat(std::string_view format, const Args&... args) {
        if (Enable()) Log(engine::Format(format, args...));
    }
    template <class... Args>
    static void LogWarningFormat(std::string_view format, const Args&... args) {
        if (Enable()) LogWarning(engine::Format(format, args...));
    }
    template <class... Args>
    static void LogErrorFormat(std::string_view format, const Args&... args) {
        if (Enable()) LogError(engine::Format(format, args...));
    }
};
