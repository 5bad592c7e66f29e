#pragma once
// The two interop back ends as the JVM tests use them: the desktop stand-in runtime with the probe class,
// and JNI into the process's JVM with the plug-in's and the probe's jars. The JVM is started on first use
// and shut down once, after the last test.

#include <memory>
#include <string>

#include "engine/platform/android/InteropBackend.h"
#include "engine/platform/android/jni/JavaVm.h"
#include "engine/platform/android/jni/JniBackend.h"
#include "tests/engine/platform/android/probe/ProbeStandIn.h"

namespace vxkit::testing {

inline engine::android::JavaVm& TestJvm() {
    return engine::android::JavaVm::Start(
        {{MOLARIS_INTEROP_JAR, MOLARIS_PLUGIN_JAR, MOLARIS_PROBE_JAR}, {"-Xmx256m", "-Xss2m"}});
}

inline std::shared_ptr<engine::android::InteropBackend> MakeTestBackend(const std::string& name,
                                                                        const std::filesystem::path& folder) {
    if (name == "jni") return std::make_shared<engine::android::JniBackend>(TestJvm());
    return MakeProbeRuntime(folder);
}

}  // namespace vxkit::testing
