/*
 * Funnels every plain log overload into one helper that checks the build kind and then hands the
 * message to the engine's log. The overloads differ only in the level and context they pass.
 */
#include "foundation/debug/CustomDebug.h"

#include "engine/core/Log.h"

namespace {
void Write(engine::LogType type, std::string_view message, const engine::Object* context) {
    // Errors are dropped here too, not just plain messages, and the check is repeated on each
    // call.
    if (!CustomDebug::Enable()) return;
    engine::Log::Write(type, message, context);
}
}  // namespace

bool CustomDebug::Enable() {
    return engine::Log::IsDevelopmentBuild();
}

void CustomDebug::Log(std::string_view message) {
    Write(engine::LogType::Log, message, nullptr);
}
void CustomDebug::Log(std::string_view message, const engine::Object* context) {
    Write(engine::LogType::Log, message, context);
}
void CustomDebug::LogWarning(std::string_view message) {
    Write(engine::LogType::Warning, message, nullptr);
}
void CustomDebug::LogWarning(std::string_view message, const engine::Object* context) {
    Write(engine::LogType::Warning, message, context);
}
void CustomDebug::LogError(std::string_view message) {
    Write(engine::LogType::Error, message, nullptr);
}
void CustomDebug::LogError(std::string_view message, const engine::Object* context) {
    Write(engine::LogType::Error, message, context);
}
