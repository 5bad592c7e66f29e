#pragma once
// Stand-in of com.vxkit.VxActivity.VxActivity on the desktop: toasts and dialogs in the running engine's
// window overlay (a press of a dialog button calls that button's proxy from the worker thread, as the
// device does), the update query answered by "needUpdate" in the class folder's settings.json (false when
// absent), the debug switch as a log line, and visibility changes reported through SetActivityVisible (the
// window's focus and minimising). Without a running engine a toast or dialog becomes a log line.

#include <filesystem>
#include <string>

#include "engine/platform/android/desktop/DesktopRuntime.h"

namespace vxkit {

inline constexpr const char* ActivityClassName = "com.vxkit.VxActivity.VxActivity";
// The one button of a dialog that was given none, so that it can always be closed.
inline constexpr const char* PopupOkLabel = "OK";

void RegisterActivityStandIn(engine::android::DesktopRuntime& runtime, std::filesystem::path folder);

/// The activity came to the foreground (true) or went to the background; a repeat of the last value is
/// not reported. Any thread.
void SetActivityVisible(bool visible);

/// Opens a web page with the desktop's opener (xdg-open), the address as its one argument and no shell in
/// between. Only http and https addresses are opened; others are refused with a log line. Returns whether
/// the opener was started.
bool OpenUrlWithDesktopOpener(const std::string& url);

}  // namespace vxkit
