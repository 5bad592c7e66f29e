#include "services/activity/VxActivity.h"

#include "engine/platform/android/JavaValue.h"
#include "foundation/debug/CustomDebug.h"
#include "services/bridge/VxAndroidJavaCallback.h"
#include "services/bridge/VxAndroidJavaSingletone.h"
#include "services/bridge/VxAnyThreadEvent.h"

namespace {

using engine::android::JavaValue;
using Plugin = VxAndroidJavaSingletone<VxActivity>;

// Never destroyed (so never deleted): the plug-in's thread may still report a change while the process
// exits and its statics go.
VxAnyThreadEvent<bool>& Visibility() {
    static auto& event = *new VxAnyThreadEvent<bool>();
    return event;
}

JavaValue NullProxy() {
    return JavaValue::NullProxy(
        std::string(VxAndroidJavaCallback::AndroidJavaProxyCallback::VXKIT_INTERFACE_CALLBACK));
}

}  // namespace

bool VxActivity::IsNeedUpdate() {
    return Plugin::CallStatic<bool>("VxActivityIsNeedToUpdate", {});
}

void VxActivity::SetDebugEnable(bool value) {
    Plugin::CallStatic("VxActivitySetDebugEnable", {JavaValue(value)});
}

void VxActivity::ShowToast(const std::string& text) {
    Plugin::CallStatic("VxActivityShowToast", {JavaValue(text)});
}

void VxActivity::ShowPopup(const std::string& title, const std::string& message, bool isCancelable,
                           const std::optional<std::vector<VxAndroidButtonOnPopup>>& buttons,
                           bool isBoldAcceptButton) {
    CustomDebug::Log("ShowPopup " + title + ": " + message);
    std::vector<std::optional<std::string>> labels(3);
    std::vector<JavaValue> proxies(3, NullProxy());
    for (const auto& button : buttons.value_or(std::vector<VxAndroidButtonOnPopup>{})) {
        auto slot = static_cast<std::int32_t>(button.index);
        if (slot < 0 || slot > 2) continue;
        labels[slot] = button.label;
        auto click = button.clickCallback;
        proxies[slot] = JavaValue(VxAndroidJavaCallback::ProxyCallback(
            [click] {
                if (click) click();
            },
            -1));
    }
    // A string array cannot hold nulls here; an empty slot travels as the empty label, which the plug-in
    // treats as "no button" like null.
    std::vector<std::string> labelArray;
    for (const auto& label : labels) labelArray.push_back(label.value_or(""));
    Plugin::CallStatic("VxActivityShowPopup",
                       {JavaValue(title), JavaValue(message), JavaValue(isCancelable), JavaValue(labelArray),
                        proxies[0], proxies[1], proxies[2], JavaValue(isBoldAcceptButton)});
}

std::uint64_t VxActivity::AddChangeVisibleState(std::function<void(bool)> subscriber) {
    bool first = false;
    std::uint64_t id = Visibility().Subscribe(std::move(subscriber), &first);
    // Registered after the subscriber joined, so the first change the new proxy reports reaches it.
    // A registration the plug-in refuses takes the subscriber out again, so the next one tries anew.
    if (first) {
        try {
            auto proxy = VxAndroidJavaCallback::ProxyCallback(
                [](bool isVisible) { InvokeOnChangeVisibleState(isVisible); }, -1);
            Plugin::CallStatic("VxActivitySetCallbackChangeVisibleState", {JavaValue(proxy)});
        } catch (...) {
            Visibility().Unsubscribe(id);
            throw;
        }
    }
    return id;
}

void VxActivity::RemoveChangeVisibleState(std::uint64_t id) {
    Visibility().Unsubscribe(id);
}

void VxActivity::InvokeOnChangeVisibleState(bool isVisible) {
    Visibility().Raise(isVisible);
}

void VxActivity::ResetForTests() {
    Visibility().Clear();
}
