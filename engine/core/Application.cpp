/*
 * Holds the process-wide settings of the running program: platform, identity, folders, focus,
 * frame rate, quit flag and pluggable services. The static methods work on one State object
 * obtained from S(). Paths and the identifier are derived from the settings on request, with the
 * data folder being remembered once found. Startup hooks are collected per stage and run when
 * RunStartupHooks is called for that stage. The mutex covers the reachability source alone; the
 * other settings are accessed without a lock.
 */
#include "engine/core/Application.h"

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

namespace {

namespace fs = std::filesystem;

struct State {
    RuntimePlatform platform =
#if defined(__ANDROID__)
        RuntimePlatform::Android;
#elif defined(_WIN32)
        RuntimePlatform::WindowsPlayer;
#elif defined(__APPLE__)
        RuntimePlatform::OSXPlayer;
#else
        RuntimePlatform::LinuxPlayer;
#endif
    std::string company = "DefaultCompany";
    std::string product = "DefaultProduct";
    // Empty means not looked up yet; DataPath fills it in.
    std::string dataPath;
    std::string persistentDataPath;
    bool focused = true;
    bool quitRequested = false;
    int targetFrameRate = -1;
    std::function<NetworkReachability()> reachability;
    std::function<void(const std::string&)> urlOpener;
    std::vector<std::function<void()>> beforeScene;
    std::vector<std::function<void()>> afterScene;
    std::mutex mutex;  // the reachability source may be read from plug-in threads
};

// A function-local static is built on first use, so the settings are ready even for calls made
// during static initialisation elsewhere.
State& S() {
    static State state;
    return state;
}

// The built-in data: next to the executable when installed, else the source tree's.
std::string FindDataPath() {
    // With an error code the file system calls report failure without throwing, so a system
    // lacking this link simply falls through to the source tree.
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        // Climbs from the executable's folder and stops before the root. For /opt/game/bin/app it
        // tries /opt/game/bin, /opt/game and /opt. The Resources subfolder is required so that an
        // unrelated assets folder does not match.
        for (fs::path dir = exe.parent_path(); !dir.empty() && dir != dir.root_path();
             dir = dir.parent_path()) {
            if (fs::is_directory(dir / "assets" / "Resources", ec)) return (dir / "assets").string();
        }
    }
    return std::string(MOLARIS_SOURCE_DIR) + "/assets";
}

}  // namespace

RuntimePlatform Application::Platform() {
    return S().platform;
}
void Application::SetPlatform(RuntimePlatform platform) {
    S().platform = platform;
}

bool Application::IsMobilePlatform() {
    return S().platform == RuntimePlatform::Android || S().platform == RuntimePlatform::IPhonePlayer;
}

// The compile-time default does not select the editor, so this is true only after SetPlatform.
bool Application::IsEditor() {
    return S().platform == RuntimePlatform::LinuxEditor;
}

std::string Application::DataPath() {
    // The search runs once and its result is kept; setting an empty path makes the next call
    // search again.
    if (S().dataPath.empty()) S().dataPath = FindDataPath();
    return S().dataPath;
}

void Application::SetDataPath(std::string path) {
    S().dataPath = std::move(path);
}

std::string Application::StreamingAssetsPath() {
    return DataPath() + "/StreamingAssets";
}

std::string Application::PersistentDataPath() {
    // The default is not kept: it follows the identity and the environment of the moment.
    return S().persistentDataPath.empty()
               ? DefaultPersistentDataPath(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"))
               : S().persistentDataPath;
}

std::string Application::DefaultPersistentDataPath(const char* xdgDataHome, const char* home) {
    // Unset and relative values are skipped. With "data" as the first argument and "/home/u" as
    // the second, the base is /home/u/.local/share.
    auto usable = [](const char* value) { return value != nullptr && fs::path(value).is_absolute(); };
    const fs::path base = usable(xdgDataHome) ? fs::path(xdgDataHome)
                          : usable(home)      ? fs::path(home) / ".local" / "share"
                                              : fs::temp_directory_path();
    return (base / S().company / S().product).string();
}

// An empty path restores the computed default.
void Application::SetPersistentDataPath(std::string path) {
    S().persistentDataPath = std::move(path);
}

std::string Application::TemporaryCachePath() {
    return (fs::temp_directory_path() / S().product).string();
}

// Affects the default persistent path, the cache path and the identifier from their next call on;
// strings already handed out keep the old names.
void Application::SetIdentity(std::string company, std::string product) {
    S().company = std::move(company);
    S().product = std::move(product);
}
std::string Application::ProductName() {
    return S().product;
}
std::string Application::CompanyName() {
    return S().company;
}
// Reverse-domain form of the identity ("com.<company>.<product>", lower case, letters and digits only).
std::string Application::Identifier() {
    auto part = [](const std::string& name) {
        std::string out;
        // The character is unsigned because isalnum and tolower are undefined for negative values
        // other than EOF. In the default locale "My Game 2" becomes "mygame2".
        for (const unsigned char c : name) {
            if (std::isalnum(c)) out += static_cast<char>(std::tolower(c));
        }
        return out;
    };
    return "com." + part(S().company) + "." + part(S().product);
}
std::string Application::Version() {
    return "0.1.0";
}

bool Application::IsPlaying() {
    return true;
}
bool Application::IsFocused() {
    return S().focused;
}
void Application::SetFocused(bool focused) {
    S().focused = focused;
}
int Application::TargetFrameRate() {
    return S().targetFrameRate;
}
void Application::SetTargetFrameRate(int fps) {
    S().targetFrameRate = fps;
}

// Only records the request; the flag stays set until ClearQuitRequest.
void Application::Quit() {
    S().quitRequested = true;
}
bool Application::QuitRequested() {
    return S().quitRequested;
}
void Application::ClearQuitRequest() {
    S().quitRequested = false;
}

NetworkReachability Application::InternetReachability() {
    std::function<NetworkReachability()> source;
    {
        std::lock_guard lock(S().mutex);
        // Copied under the lock and called after its release, so a slow source does not block
        // others and may itself replace the source without deadlock. The copy also stays valid if
        // it is replaced meanwhile.
        source = S().reachability;
    }
    return source ? source() : NetworkReachability::NotReachable;
}

void Application::SetReachabilitySource(std::function<NetworkReachability()> source) {
    std::lock_guard lock(S().mutex);
    S().reachability = std::move(source);
}

void Application::OpenURL(const std::string& url) {
    if (S().urlOpener) {
        S().urlOpener(url);
    } else {
        Log::Message("Open URL: " + url);
    }
}

// An empty function brings back the default of logging the address.
void Application::SetUrlOpener(std::function<void(const std::string&)> opener) {
    S().urlOpener = std::move(opener);
}

void Application::AddStartupHook(StartupStage stage, std::function<void()> hook) {
    (stage == StartupStage::BeforeSceneLoad ? S().beforeScene : S().afterScene).push_back(std::move(hook));
}

void Application::RunStartupHooks(StartupStage stage) {
    // Copy: a hook may register another.
    const auto hooks = stage == StartupStage::BeforeSceneLoad ? S().beforeScene : S().afterScene;
    // Hooks run in the order they were added. One added to this stage meanwhile waits for the next
    // run, and since the list is not emptied, a second run repeats the earlier hooks.
    for (const auto& hook : hooks) hook();
}

void Application::ClearStartupHooks() {
    S().beforeScene.clear();
    S().afterScene.clear();
}

}  // namespace engine
