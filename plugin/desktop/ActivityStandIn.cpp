/*
 * Registers a desktop class whose static methods answer the activity's calls: an update flag read
 * from a settings file, log output, toasts, popups and a visibility callback. The registered
 * methods share one state object and keep it alive, while that state refers to the runtime only
 * weakly. SetActivityVisible reaches the most recently registered state, so it has no effect
 * before registration. Opening a URL is independent of all this and starts a separate process.
 */
#include "plugin/desktop/ActivityStandIn.h"

#include <spawn.h>
#include <sys/wait.h>

#include <fstream>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Runtime.h"
#include "engine/overlay/Overlay.h"

extern char** environ;

namespace vxkit {
namespace {

using engine::android::DesktopClass;
using engine::android::DesktopRuntime;
using engine::android::JavaKind;
using engine::android::JavaType;
using engine::android::JavaValue;

const JavaType ProxyType = JavaType::Interface("com.vxkit.VxActivity.IVxKitCallback");

// Shared by the registered methods and the popup's choice handler. The runtime is held weakly
// because it owns the class whose methods hold this state; a strong reference would form a cycle
// that never frees either.
class ActivityState {
public:
    ActivityState(std::weak_ptr<DesktopRuntime> owner, std::filesystem::path dataFolder)
        : runtime(std::move(owner)), folder(std::move(dataFolder)) {}

    // Reads the file anew on each call, so an edit takes effect without a restart. A missing file
    // or a missing key means no update.
    bool NeedUpdate() const {
        std::ifstream in(folder / "settings.json");
        if (!in) return false;
        // With exceptions turned off, malformed JSON yields a discarded value, which is not an
        // object and so gives false.
        auto settings = nlohmann::json::parse(in, nullptr, false);
        return settings.is_object() && settings.value("needUpdate", false);
    }

    void SetVisibilityProxy(JavaValue proxy) {
        std::lock_guard lock(mutex);
        visibilityProxy = std::move(proxy);
    }

    void Visible(bool visible) {
        std::lock_guard lock(mutex);
        // Repeats are dropped, but the first report always passes because the optional starts
        // empty.
        if (lastVisible == visible) return;
        // Stored even when no proxy is set, so a proxy that arrives later hears only the next
        // change, not the present state.
        lastVisible = visible;
        auto owner = runtime.lock();
        if (owner && !visibilityProxy.IsNull() && visibilityProxy.Kind() == JavaKind::Proxy) {
            owner->Callback(visibilityProxy, "OnCallback", {JavaValue(visible)});
        }
    }

    // A null proxy is accepted and does nothing, which is what the fallback OK button relies on.
    void Press(const JavaValue& proxy) const {
        auto owner = runtime.lock();
        if (owner && proxy.Kind() == JavaKind::Proxy && !proxy.IsNull())
            owner->Callback(proxy, "OnCallback", {});
    }

private:
    std::weak_ptr<DesktopRuntime> runtime;
    std::filesystem::path folder;
    std::mutex mutex;
    JavaValue visibilityProxy;
    std::optional<bool> lastVisible;
};

std::mutex currentMutex;
// Weak, so this global does not prolong the state's life once the registered methods and pending
// dialogs are gone.
std::weak_ptr<ActivityState> current;

// Runs `show` on the running engine's main thread; false when no engine runs.
bool OnMainThread(std::function<void()> show) {
    engine::Runtime* running = engine::Runtime::CurrentOrNull();
    if (!running) return false;
    return running->MainThread()->Post(std::move(show));
}

}  // namespace

void RegisterActivityStandIn(DesktopRuntime& runtime, std::filesystem::path folder) {
    auto state = std::make_shared<ActivityState>(runtime.weak_from_this(), std::move(folder));
    {
        std::lock_guard lock(currentMutex);
        current = state;
    }
    DesktopClass cls(ActivityClassName);
    cls.Static("VxActivityIsNeedToUpdate", {}, JavaKind::Boolean,
               [state](const auto&) { return JavaValue(state->NeedUpdate()); });
    cls.Static("VxActivitySetDebugEnable", {JavaKind::Boolean}, JavaKind::Void, [](const auto& args) {
        engine::Log::Message(std::string("VxActivity: debug log ") + (args[0].AsBool() ? "on" : "off"));
        return JavaValue();
    });
    cls.Static("VxActivityShowToast", {JavaKind::String}, JavaKind::Void, [](const auto& args) {
        std::string text = args[0].AsString().value_or("");
        if (!OnMainThread([text] { engine::Overlay::Get().Toast(text); })) {
            engine::Log::Message("Toast: " + text);
        }
        return JavaValue();
    });
    cls.Static("VxActivityShowPopup",
               {JavaKind::String, JavaKind::String, JavaKind::Boolean, JavaKind::StringArray, ProxyType,
                ProxyType, ProxyType, JavaKind::Boolean},
               JavaKind::Void, [state](const auto& args) {
                   engine::Overlay::Dialog dialog;
                   dialog.title = args[0].AsString().value_or("");
                   dialog.message = args[1].AsString().value_or("");
                   auto labels = args[3].AsStringArray().value_or(std::vector<std::string>{});
                   std::vector<JavaValue> pressed;
                   // Keeps buttons and proxies in step while skipping empty labels. Labels "Yes",
                   // "", "No" give two buttons paired with arguments 4 and 6, so choice 1 calls
                   // argument 6, not 5.
                   for (std::size_t slot = 0; slot < 3 && slot < labels.size(); ++slot) {
                       if (labels[slot].empty()) continue;
                       dialog.buttons.push_back(labels[slot]);
                       pressed.push_back(args[4 + slot]);
                   }
                   // A popup with no usable label still gets one button, so that it can be closed.
                   if (dialog.buttons.empty()) {
                       dialog.buttons.push_back(PopupOkLabel);
                       pressed.push_back(JavaValue());
                   }
                   // Captures copies, because the choice is made after this call and its arguments
                   // are gone.
                   dialog.onChoice = [state, pressed](int choice) {
                       if (choice >= 0 && choice < static_cast<int>(pressed.size()))
                           state->Press(pressed[choice]);
                   };
                   std::string text = dialog.title + ": " + dialog.message;
                   if (!OnMainThread([dialog] { engine::Overlay::Get().ShowDialog(dialog); })) {
                       engine::Log::Message("Popup: " + text);
                   }
                   return JavaValue();
               });
    cls.Static("VxActivitySetCallbackChangeVisibleState", {ProxyType}, JavaKind::Void,
               [state](const auto& args) {
                   state->SetVisibilityProxy(args[0]);
                   return JavaValue();
               });
    // The class is moved away here, so every method has to be added before this line.
    runtime.Register(std::move(cls));
}

void SetActivityVisible(bool visible) {
    std::shared_ptr<ActivityState> state;
    {
        // The lock covers only the copy of the pointer; the callback then runs without it, and the
        // shared pointer keeps the state alive meanwhile.
        std::lock_guard lock(currentMutex);
        state = current.lock();
    }
    if (state) state->Visible(visible);
}

bool OpenUrlWithDesktopOpener(const std::string& url) {
    if (!url.starts_with("http://") && !url.starts_with("https://")) {
        engine::Log::Warning("Open URL refused (only http and https are opened): " + url);
        return false;
    }
    std::string program = "xdg-open";
    // The URL travels as a single argument with no shell in between, so characters such as & or
    // spaces need no quoting. The null pointer ends the list, as the spawn call requires.
    std::vector<char*> argv{program.data(), const_cast<char*>(url.c_str()), nullptr};
    pid_t pid = 0;
    // Searches PATH for the program and passes on this process's environment, which the opener
    // needs to find the desktop session.
    if (posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0) {
        engine::Log::Warning("Open URL: could not start xdg-open for " + url);
        return false;
    }
    // Reaped on a thread of its own so that no zombie stays behind.
    std::thread([pid] {
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
    return true;
}

}  // namespace vxkit
