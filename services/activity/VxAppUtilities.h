#pragma once
// The activity's small services: memory warnings, the application-state register, the version check, the
// in-application web page, the country code, and the services that do nothing on Android (rate popup,
// sharing, swipe history).

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

// A subscriber list that any thread may change; raising calls a snapshot.
template <class... Args>
class VxSubscribers {
public:
    std::uint64_t Add(std::function<void(Args...)> callback) {
        std::lock_guard lock(mutex);
        std::uint64_t id = nextId++;
        list.emplace(id, std::make_shared<const std::function<void(Args...)>>(std::move(callback)));
        return id;
    }
    void Remove(std::uint64_t id) {
        std::lock_guard lock(mutex);
        list.erase(id);
    }
    void Raise(Args... args) const {
        std::vector<std::shared_ptr<const std::function<void(Args...)>>> snapshot;
        {
            std::lock_guard lock(mutex);
            for (const auto& [id, callback] : list) snapshot.push_back(callback);
        }
        for (const auto& callback : snapshot) (*callback)(args...);
    }
    void Clear() {
        std::lock_guard lock(mutex);
        list.clear();
    }

private:
    mutable std::mutex mutex;
    std::map<std::uint64_t, std::shared_ptr<const std::function<void(Args...)>>> list;
    std::uint64_t nextId = 1;
};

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

    VxSubscribers<bool>& OnApplicationEnteredBackground() { return enteredBackground; }

private:
    std::shared_ptr<VxSubscribers<bool>> shared = std::make_shared<VxSubscribers<bool>>();
    VxSubscribers<bool>& enteredBackground = *shared;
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
