/*
 * Turns each request of the game into one static call on the plug-in class, reached through
 * VxAndroidJavaSingletone. Consent, start and events go through Send, which absorbs Java
 * exceptions; the install id query calls the plug-in directly, because its caller needs the result
 * or the error. The only state kept here is the consent flag, which SetUserConsent must set before
 * Initialize.
 */
#include "services/attribution/VxAppsflyerManager.h"

#include <atomic>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/platform/android/JavaException.h"
#include "engine/platform/android/JavaValue.h"
#include "foundation/debug/CustomDebug.h"
#include "services/attribution/VxAppsflyerEvents.h"
#include "services/attribution/VxAppsflyerSettings.h"
#include "services/bridge/VxAndroidJavaSingletone.h"

namespace {

using engine::android::JavaValue;
using Plugin = VxAndroidJavaSingletone<VxAppsflyerManager>;

// Records that an answer was given, not which one: SetUserConsent(false) sets it too. Atomic, so
// threads can read and set it without a lock.
std::atomic<bool> isConsentSpecified = false;

// Sends one call whose result nobody waits for. What the SDK raises is reported as a warning (a lost
// report, not a fault of the game) and the caller goes on: attribution is never a reason to stop.
void Send(std::string_view methodName, const std::vector<JavaValue>& args) {
    try {
        Plugin::CallStatic(methodName, args);
    } catch (const engine::android::JavaException& e) {
        CustomDebug::LogWarning("Attribution: " + std::string(methodName) + " failed: " + e.what());
    }
}

}  // namespace

void VxAppsflyerManager::SetUserConsent(bool isConsentAvailable) {
    Send("VxAppsflyerSetUserConsent", {JavaValue(isConsentAvailable)});
    // Reached even when the plug-in raised a JavaException, since Send catches it; any other
    // exception leaves the flag as it was.
    isConsentSpecified = true;
}

void VxAppsflyerManager::Initialize() {
    if (!isConsentSpecified) {
        engine::Log::Error("You should call SetUserConsent method before Initialize!");
        engine::Application::Quit();
        // Keeps the start from being sent after the request to quit.
        return;
    }
    Send("VxAppsflyerInit", {JavaValue(VxAppsflyerSettings::DevKey()), JavaValue(CustomDebug::Enable())});
}

void VxAppsflyerManager::LogEvent(std::string_view eventName, std::optional<std::string> value) {
    LogRichEvent(eventName, Parameters{{std::string(VxAppsflyerEvents::PARAM_1), value.value_or("")}});
}

void VxAppsflyerManager::LogRichEvent(std::string_view eventName,
                                      const std::optional<Parameters>& parameters) {
    if (!parameters) {
        Send("VxAppsflyerLogRichEvent", {JavaValue(eventName), JavaValue(std::int32_t{0}),
                                         JavaValue::NullStringArray(), JavaValue::NullStringArray()});
        return;
    }
    std::vector<std::string> names;
    std::vector<std::string> values;
    names.reserve(parameters->size());
    values.reserve(parameters->size());
    for (const auto& [name, value] : *parameters) {
        names.push_back(name);
        values.push_back(value);
    }
    // The braces evaluate left to right, so the size is read before names is moved from; keep the
    // count ahead of the arrays. An empty list sends 0 with two empty arrays, not null ones.
    Send("VxAppsflyerLogRichEvent", {JavaValue(eventName), JavaValue(static_cast<std::int32_t>(names.size())),
                                     JavaValue(std::move(names)), JavaValue(std::move(values))});
}

std::string VxAppsflyerManager::VxAppsFlyerGetAppsFlyerUID() {
    return Plugin::CallStatic<std::string>("VxAppsflyerGetUserID", {});
}

bool VxAppsflyerManager::IsConsentSpecified() {
    return isConsentSpecified;
}

void VxAppsflyerManager::ResetForTests() {
    isConsentSpecified = false;
}
