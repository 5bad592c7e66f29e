#pragma once
// Install attribution through the plug-in's AppsFlyer SDK (class
// com.vxkit.VxAppsflyerManager.VxAppsflyerManager): the user's consent, the SDK's start with the project's
// developer key, and named events with string parameters. The game sets consent and starts it at every level
// start.
//
// Initialize before SetUserConsent is a programming error: it logs "You should call SetUserConsent method
// before Initialize!" as an error, asks the application to quit, and sends nothing. The consent sent is the
// one given (a refusal reaches the SDK as false). The developer key is sent to the plug-in only, never
// logged.
//
// Failures: consent, start and events expect nothing back, so what the plug-in raises for them (a Java
// exception, such as the SDK failing to store its data) goes to the debug log as a warning and the call
// returns; consent counts as given once SetUserConsent ran. Other errors, and every failure of the install
// id query, reach the caller.

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class VxAppsflyerManager {
public:
    // Parameters of a rich event, in the order they were added.
    using Parameters = std::vector<std::pair<std::string, std::string>>;

    static void SetUserConsent(bool isConsentAvailable);
    static void Initialize();
    /// One event with the parameter "af_param_1" = value ("" for no value).
    static void LogEvent(std::string_view eventName, std::optional<std::string> value);
    /// One event with its parameters; with none (nullopt) the SDK gets count 0 and two null arrays.
    static void LogRichEvent(std::string_view eventName, const std::optional<Parameters>& parameters);
    /// The SDK's identifier of this install.
    static std::string VxAppsFlyerGetAppsFlyerUID();

    static bool IsConsentSpecified();
    /// Forgets the consent (a new process, for tests).
    static void ResetForTests();
};
