#pragma once
// The services over the desktop stand-in plug-in: one runtime for the test program, the plug-in registered
// afresh in a new folder for every test (handles made earlier reach the new classes), the services' static
// state reset. A scripted class can stand in for a plug-in class to answer with chosen texts.

#include <gtest/gtest.h>

#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/HeadlessRunner.h"
#include "engine/platform/android/AndroidInterop.h"
#include "engine/platform/android/desktop/DesktopRuntime.h"
#include "plugin/desktop/DesktopPlugin.h"
#include "plugin/desktop/SocialStandIn.h"
#include "services/social/VxLocalUserGPGS.h"
#include "services/social/VxSavedGamesGPGS.h"
#include "tests/engine/platform/android/probe/TempFolder.h"

namespace social_testing {

inline std::shared_ptr<engine::android::DesktopRuntime> Runtime() {
    static const auto runtime = [] {
        auto made = std::make_shared<engine::android::DesktopRuntime>();
        engine::android::AndroidInterop::Install(made);
        return made;
    }();
    return runtime;
}

inline std::filesystem::path Catalogue() {
    return std::filesystem::path(MOLARIS_SOURCE_DIR) /
           "assets/StreamingAssets/VxSocialGPGS/achievements.json";
}

// Signs the local player in and waits for the answer.
inline bool SignIn() {
    std::promise<bool> result;
    VxLocalUserGPGS::Instance()->Authenticate([&](bool ok) { result.set_value(ok); });
    return result.get_future().get();
}

// Records the calls a scripted class receives.
struct CallLog {
    std::mutex mutex;
    std::vector<std::string> calls;
    void Add(std::string call) {
        std::lock_guard lock(mutex);
        calls.push_back(std::move(call));
    }
    std::vector<std::string> Calls() {
        std::lock_guard lock(mutex);
        return calls;
    }
};

class SocialTest : public ::testing::Test {
protected:
    SocialTest() {
        vxkit::RegisterDesktopPlugin(*Runtime(), {folder.path, Catalogue()});
        VxSavedGamesGPGS::ResetForTests();
        vxkit::SetSignInPrompt({});
        Runtime()->ClearFailures();
    }
    ~SocialTest() override {
        Flush();
        vxkit::SetSignInPrompt({});
    }

    void Flush() { Runtime()->Worker().WaitIdle(); }
    // Replaces a plug-in class with `cls` for this test.
    void Script(engine::android::DesktopClass cls) { Runtime()->Register(std::move(cls)); }
    void Reply(const engine::android::JavaValue& proxy, std::vector<engine::android::JavaValue> args) {
        Runtime()->Callback(proxy, "OnCallback", std::move(args));
    }

    engine::HeadlessRunner runner;  // proxies made on the main thread find a running engine
    vxkit::testing::TempFolder folder;
};

}  // namespace social_testing
