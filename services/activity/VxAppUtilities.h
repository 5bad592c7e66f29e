#pragma once
// The activity's small services: memory warnings, the application-state register, the version check, the
// in-application web page, the country code, and the services that do nothing on Android (rate popup,
// sharing, swipe history).

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "services/bridge/VxAnyThreadEvent.h"

class VxMemoryWarningManager {
public:
    static std::uint64_t RegisterMemoryWarning(std::function<void()> callback);
    static void UnregisterMemoryWarning(std::uint64_t id);
    /// Raises OnMemoryWarning; nothing reports low memory on Android.
    static void MemoryWarningCallback();
    static bool Initialized();
};

class VxApplicationStateRegister {
public:
    /// Subscribes to the activity's visibility; each change raises OnApplicationEnteredBackground with
    /// true when the activity went to the background.
    void Initialize();
    ~VxApplicationStateRegister();

    VxAnyThreadEvent<bool>& OnApplicationEnteredBackground() { return enteredBackground; }

private:
    std::shared_ptr<VxAnyThreadEvent<bool>> shared = std::make_shared<VxAnyThreadEvent<bool>>();
    VxAnyThreadEvent<bool>& enteredBackground = *shared;
    std::uint64_t subscription = 0;
};

struct VxApplicationVersionComparator {
    /// False exactly when the plug-in says an update is available.
    static bool IsCurrentGameVersionLatest();
};

struct VxApplicationWebViewController {
    /// Opens the page with the platform's opener; the title is not used on Android.
    static void ShowUrlInApplication(const std::string& url, const std::string& title);
};

struct VxCountryCodeRegister {
    static std::string LocalPlayerCountryCode() { return "BY"; }
};

struct VxRatePopupManager {
    static bool IsAvalaiblePopUp() { return false; }
    static void ShowPopUp() {}
};

struct VxSystemSharingManager {
    static void Share(const std::string&, const std::string&, const std::string&) {}
    static void Share(const std::string&, const std::vector<std::uint8_t>&, std::int32_t, std::int32_t,
                      const std::string&) {}
};

struct VxSwipeHandlerManager {
    static void Update() {}
    static std::string PopHistory() { return ""; }
};
