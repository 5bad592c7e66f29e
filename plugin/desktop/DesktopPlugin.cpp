#include "plugin/desktop/DesktopPlugin.h"

#include "engine/platform/android/AndroidInterop.h"
#include "plugin/desktop/ActivityStandIn.h"
#include "plugin/desktop/AppsflyerStandIn.h"
#include "plugin/desktop/CallbackInterface.h"
#include "plugin/desktop/NetworkReachabilityStandIn.h"
#include "plugin/desktop/NotificationStandIn.h"
#include "plugin/desktop/SocialStandIn.h"
#include "plugin/desktop/VibrationStandIn.h"

namespace vxkit {

void RegisterDesktopPlugin(engine::android::DesktopRuntime& runtime, const DesktopPluginSettings& settings) {
    runtime.RegisterInterface(CallbackInterface());
    RegisterAppsflyerStandIn(runtime, settings.folder / "VxAppsflyerManager");
    RegisterVibrationStandIn(runtime);
    RegisterNetworkReachabilityStandIn(runtime);
    RegisterActivityStandIn(runtime, settings.folder / "VxActivity");
    RegisterNotificationStandIn(runtime,
                                {settings.folder / "VxNotificationManager", settings.notificationBus});
    RegisterSocialStandIn(runtime, settings.folder / "VxSocialGPGS", settings.achievementCatalogue);
}

std::shared_ptr<engine::android::DesktopRuntime> MakeDesktopPlugin(const DesktopPluginSettings& settings) {
    auto runtime = std::make_shared<engine::android::DesktopRuntime>();
    RegisterDesktopPlugin(*runtime, settings);
    return runtime;
}

std::shared_ptr<engine::android::DesktopRuntime> InstallDesktopPlugin(const DesktopPluginSettings& settings) {
    auto runtime = MakeDesktopPlugin(settings);
    engine::android::AndroidInterop::Install(runtime);
    return runtime;
}

ScopedDesktopPlugin::ScopedDesktopPlugin(const std::filesystem::path& folder)
    : runtime(MakeDesktopPlugin({folder})) {
    // Must be read before Install replaces it; previous stays null when nothing was installed.
    if (engine::android::AndroidInterop::IsInstalled()) previous = engine::android::AndroidInterop::Current();
    engine::android::AndroidInterop::Install(runtime);
}

ScopedDesktopPlugin::~ScopedDesktopPlugin() {
    // Scopes have to end in the reverse order of their creation, or an outer one's back end would
    // be replaced too early.
    engine::android::AndroidInterop::Install(std::move(previous));
}

}  // namespace vxkit
