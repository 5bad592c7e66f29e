#pragma once
// Facts about the running program and its platform: paths, platform kind, focus, quit requests and the
// start-up hooks that run before and after the first scene.

#include <functional>
#include <string>

namespace engine {

enum class RuntimePlatform { LinuxPlayer, WindowsPlayer, OSXPlayer, Android, IPhonePlayer, LinuxEditor };

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

enum class StartupStage { BeforeSceneLoad, AfterSceneLoad };

class Application {
public:
    static RuntimePlatform Platform();
    // Tests and tools may pretend to run elsewhere (for instance on Android).
    static void SetPlatform(RuntimePlatform platform);
    static bool IsMobilePlatform();
    static bool IsEditor();

    // Folder of the built-in data (assets/).
    static std::string DataPath();
    static void SetDataPath(std::string path);
    // Folder of the files streamed at run time (assets/StreamingAssets).
    static std::string StreamingAssetsPath();
    // Folder where the program keeps what outlives it (the preferences store, the window's last size): by
    // default DefaultPersistentDataPath of this process's environment; tests set another.
    static std::string PersistentDataPath();
    static void SetPersistentDataPath(std::string path);
    // The one rule for that folder: "<XDG_DATA_HOME>/<company>/<product>", else "<HOME>/.local/share/
    // <company>/<product>", else under the temporary folder. An empty or relative XDG_DATA_HOME counts as
    // unset, as the XDG base directory rules say (never the filesystem root).
    static std::string DefaultPersistentDataPath(const char* xdgDataHome, const char* home);
    static std::string TemporaryCachePath();

    // Who the program is: set by each executable first thing in main, since the engine keeps no product
    // name of its own. Decides the default preference folder, the temporary folder and the window title;
    // until it is set they use neutral placeholders.
    static void SetIdentity(std::string company, std::string product);
    static std::string ProductName();
    static std::string CompanyName();
    static std::string Identifier();
    static std::string Version();

    static bool IsPlaying();
    static bool IsFocused();
    static void SetFocused(bool focused);
    static int TargetFrameRate();
    static void SetTargetFrameRate(int fps);

    // Asks the main loop to stop after the current frame.
    static void Quit();
    static bool QuitRequested();
    static void ClearQuitRequest();

    // The machine's network reachability as the platform layer reports it (NotReachable until one does).
    static NetworkReachability InternetReachability();
    static void SetReachabilitySource(std::function<NetworkReachability()> source);

    // Opens a web address through the platform layer; without one the request is only logged.
    static void OpenURL(const std::string& url);
    static void SetUrlOpener(std::function<void(const std::string&)> opener);

    // Start-up hooks: run by the engine once, before the first scene is built and after it woke up.
    static void AddStartupHook(StartupStage stage, std::function<void()> hook);
    static void RunStartupHooks(StartupStage stage);
    static void ClearStartupHooks();
};

}  // namespace engine
