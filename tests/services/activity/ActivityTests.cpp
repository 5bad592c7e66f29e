// The activity's services: popup buttons in their slots, one visibility proxy per run of subscribers, the
// background flag, the popup manager's initialisation rule and named callbacks, and the desktop stand-in's
// dialogs in the window overlay pressed by label.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <mutex>
#include <thread>

#include "engine/base/Exceptions.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/overlay/Overlay.h"
#include "engine/platform/android/AndroidInterop.h"
#include "plugin/desktop/ActivityStandIn.h"
#include "services/activity/VxActivity.h"
#include "services/activity/VxAppUtilities.h"
#include "services/activity/VxSystemPopupManager.h"
#include "tests/engine/platform/android/probe/ProbeStandIn.h"
#include "tests/engine/platform/android/probe/TempFolder.h"

namespace {

using engine::android::DesktopClass;
using engine::android::JavaKind;
using engine::android::JavaType;
using engine::android::JavaValue;
using Button = VxAndroidButtonOnPopup;
using namespace std::chrono_literals;

const JavaType ProxyType = JavaType::Interface("com.vxkit.VxActivity.IVxKitCallback");

class ActivityTest : public ::testing::Test {
protected:
    // One runtime for the program: the service keeps its class handle for the life of the process.
    static std::shared_ptr<engine::android::DesktopRuntime> SharedRuntime() {
        // Local statics are built on the first call and destroyed in reverse, so the folder
        // outlives the runtime that was given its path.
        static vxkit::testing::TempFolder folder;
        static auto shared = vxkit::testing::MakeProbeRuntime(folder.path);
        return shared;
    }

    // The body runs after all members are initialised, so the backend is already installed when
    // the services are reset.
    ActivityTest() {
        VxActivity::ResetForTests();
        VxSystemPopupManager::ResetForTests();
    }
    // Runs before the members are destroyed, so the runtime and the folder can still be used.
    // Replacing the class matters because the recorders capture this fixture and the runtime lives
    // on after it.
    ~ActivityTest() override {
        VxActivity::ResetForTests();
        VxSystemPopupManager::ResetForTests();
        // The stand-in again, in place of any recorder of this test.
        vxkit::RegisterActivityStandIn(*runtime, standInFolder.path);
    }

    // Records the plug-in calls in place of the stand-in.
    void Record(bool needUpdate = false) {
        DesktopClass cls(vxkit::ActivityClassName);
        // Argument positions the tests rely on: 3 holds the array of labels and 4 to 6 hold the
        // callback proxies of the three buttons.
        cls.Static("VxActivityShowPopup",
                   {JavaKind::String, JavaKind::String, JavaKind::Boolean, JavaKind::StringArray, ProxyType,
                    ProxyType, ProxyType, JavaKind::Boolean},
                   JavaKind::Void, [this](const auto& args) {
                       std::lock_guard lock(mutex);
                       popups.push_back(args);
                       return JavaValue();
                   });
        cls.Static("VxActivitySetCallbackChangeVisibleState", {ProxyType}, JavaKind::Void,
                   [this](const auto& args) {
                       std::lock_guard lock(mutex);
                       visibilityProxies.push_back(args[0]);
                       return JavaValue();
                   });
        // Captured by value, because the handler is called long after Record has returned.
        cls.Static("VxActivityIsNeedToUpdate", {}, JavaKind::Boolean,
                   [needUpdate](const auto&) { return JavaValue(needUpdate); });
        runtime->Register(std::move(cls));
    }

    vxkit::testing::TempFolder standInFolder;
    std::shared_ptr<engine::android::DesktopRuntime> runtime = SharedRuntime();
    // Declared after the runtime it wraps, so on the way out the backend is taken down while this
    // fixture still holds the runtime.
    engine::android::ScopedInteropBackend installed{runtime};
    engine::HeadlessRunner runner;
    // Guards the two lists below while the recorders add to them.
    std::mutex mutex;
    std::vector<std::vector<JavaValue>> popups;
    std::vector<JavaValue> visibilityProxies;
};

TEST_F(ActivityTest, ButtonsGoToTheSlotOfTheirIndexTheLaterOfOneIndexWinningAndOthersSkipped) {
    Record();
    // Labels and proxies are listed by slot: positive first, then negative, then neutral. An
    // unused slot has an empty label and a null proxy.
    struct Case {
        std::optional<std::vector<Button>> buttons;
        std::vector<std::string> labels;
        std::vector<bool> proxies;
    };
    // In the second case both buttons claim slot 0 and "Second" remains. In the third, index 7
    // matches no slot and is dropped without disturbing the neutral button. With no list at all
    // the plug-in still receives three empty labels.
    std::vector<Case> cases{
        {std::vector<Button>{{"No", {}, Button::ButtonIndex::Negative}},
         {"", "No", ""},
         {false, true, false}},
        {std::vector<Button>{{"First", {}, Button::ButtonIndex::Positive},
                             {"Second", {}, Button::ButtonIndex::Positive}},
         {"Second", "", ""},
         {true, false, false}},
        {std::vector<Button>{{"Odd", {}, static_cast<Button::ButtonIndex>(7)},
                             {"Later", {}, Button::ButtonIndex::Neutral}},
         {"", "", "Later"},
         {false, false, true}},
        {std::nullopt, {"", "", ""}, {false, false, false}},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        VxActivity::ShowPopup("Title", "Message", true, cases[i].buttons, false);
        // One popup must make exactly one plug-in call. Asserted because the next line indexes the
        // entry just added.
        ASSERT_EQ(popups.size(), i + 1);
        const auto& args = popups[i];
        EXPECT_EQ(args[3].AsStringArray(), cases[i].labels) << "case " << i;
        // None of these buttons has a callback, yet a filled slot must still carry a proxy.
        for (int slot = 0; slot < 3; ++slot) EXPECT_EQ(!args[4 + slot].IsNull(), cases[i].proxies[slot]) << i;
    }
}

TEST_F(ActivityTest, TheSecondPositiveButtonsCallbackIsTheOneSent) {
    Record();
    std::atomic<int> pressed = 0;
    VxActivity::ShowPopup("T", "M", false,
                          std::vector<Button>{{"A", [&] { pressed = 1; }, Button::ButtonIndex::Positive},
                                              {"B", [&] { pressed = 2; }, Button::ButtonIndex::Positive}},
                          true);
    ASSERT_EQ(popups.size(), 1u);
    // Argument 4 is the proxy of the positive slot; calling it does what the plug-in does when
    // that button is pressed.
    runtime->Callback(popups[0][4], "OnCallback", {});
    // Waits at most 200 x 5 ms = 1 s and stops as soon as a callback has run.
    for (int i = 0; i < 200 && pressed == 0; ++i) std::this_thread::sleep_for(5ms);
    EXPECT_EQ(pressed, 2);
}

TEST_F(ActivityTest, OneProxyServesAllSubscribersUntilTheListEmptiesAndThenANewOneIsRegistered) {
    Record();
    std::vector<bool> seen;
    auto a = VxActivity::AddChangeVisibleState([&](bool v) { seen.push_back(v); });
    // This subscriber stores the opposite value, so a single true gives {true, false} and shows
    // that both ran, in the order they were added.
    auto b = VxActivity::AddChangeVisibleState([&](bool v) { seen.push_back(!v); });
    EXPECT_EQ(visibilityProxies.size(), 1u);
    VxActivity::InvokeOnChangeVisibleState(true);
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
    VxActivity::RemoveChangeVisibleState(a);
    VxActivity::RemoveChangeVisibleState(b);
    // The two removals emptied the list, so this subscription has to register a second proxy.
    VxActivity::AddChangeVisibleState([](bool) {});
    EXPECT_EQ(visibilityProxies.size(), 2u);
}

TEST_F(ActivityTest, GoingToTheBackgroundRaisesEnteredBackgroundTrue) {
    Record();
    std::vector<bool> entered;
    {
        // Lives in an inner block so that its destruction, and with it the end of its
        // subscription, happens before the last visibility call.
        VxApplicationStateRegister state;
        state.Initialize();
        state.OnApplicationEnteredBackground().Add([&](bool background) { entered.push_back(background); });
        // The flag is the reverse of visibility: not visible gives true, visible again gives
        // false.
        VxActivity::InvokeOnChangeVisibleState(false);
        VxActivity::InvokeOnChangeVisibleState(true);
    }
    VxActivity::InvokeOnChangeVisibleState(false);  // the register is gone: nobody hears it
    EXPECT_EQ(entered, (std::vector<bool>{true, false}));
}

TEST_F(ActivityTest, TheVersionIsLatestExactlyWhenThePluginSaysNoUpdate) {
    for (bool needUpdate : {true, false}) {
        // Registering again replaces the previous answer, so the second pass also shows that the
        // first result was not kept.
        Record(needUpdate);
        EXPECT_EQ(VxApplicationVersionComparator::IsCurrentGameVersionLatest(), !needUpdate);
    }
}

// The brackets make it visible whether a text went through the manager.
class EchoLocalization : public ILocalizationManager {
public:
    std::string LocalizedStringOrSource(const std::string& source) override { return "[" + source + "]"; }
};

TEST_F(ActivityTest, PopupsNeedInitializeFirstAndNamedCallbacksRunOnce) {
    // Caught by hand because the whole message is compared, which EXPECT_THROW cannot do.
    try {
        VxSystemPopupManager::ShowPopUp("t", "m", "OK", {});
        ADD_FAILURE() << "shown before Initialize";
    } catch (const engine::InvalidOperationException& e) {
        EXPECT_STREQ(e.what(), "VxSystemPopupManager: You need to Initialize() it first!");
    }
    EXPECT_THROW(VxSystemPopupManager::HidePopupWithoutButtons(), engine::InvalidOperationException);
    EXPECT_EQ(VxSystemPopupManager::CheckText("Hello"), "Hello");  // no manager: the text itself

    EchoLocalization first;
    EchoLocalization second;
    VxSystemPopupManager::Initialize(&first);
    // A second Initialize must be accepted. Both managers answer alike, so the test does not say
    // which of them is in use.
    VxSystemPopupManager::Initialize(&second);
    EXPECT_NO_THROW(VxSystemPopupManager::ShowPopUpWithTwoButtons("t", "m", "a", "b", {}, {}, true));
    EXPECT_EQ(VxSystemPopupManager::CheckText("Hello"), "[Hello]");
    // Empty text comes back empty and not as "[]", so it is not passed through the manager's
    // result.
    EXPECT_EQ(VxSystemPopupManager::CheckText(""), "");

    int runs = 0;
    // An empty callback gets the empty name, and calling back with that name below does nothing.
    EXPECT_EQ(VxSystemPopupManager::CheckCallback({}), "");
    std::string name = VxSystemPopupManager::CheckCallback([&] { ++runs; });
    EXPECT_EQ(name.size(), 36u);
    VxSystemPopupManager::PopUpManagerCallback("");
    VxSystemPopupManager::PopUpManagerCallback("unknown");
    VxSystemPopupManager::PopUpManagerCallback(name);
    // The first call with this name used up the callback, so the repeat finds nothing and the
    // count stays at 1.
    VxSystemPopupManager::PopUpManagerCallback(name);
    EXPECT_EQ(runs, 1);
}

TEST_F(ActivityTest, MemoryWarningsReachTheRegisteredUntilUnregistered) {
    int warnings = 0;
    auto id = VxMemoryWarningManager::RegisterMemoryWarning([&] { ++warnings; });
    EXPECT_TRUE(VxMemoryWarningManager::Initialized());
    VxMemoryWarningManager::MemoryWarningCallback();
    VxMemoryWarningManager::UnregisterMemoryWarning(id);
    // Sent after the removal, so it must not reach the handler and the count stays at 1.
    VxMemoryWarningManager::MemoryWarningCallback();
    EXPECT_EQ(warnings, 1);
}

TEST_F(ActivityTest, TheStandInShowsTheDialogInTheOverlayAndAPressByLabelCallsThatButton) {
    vxkit::RegisterActivityStandIn(*runtime, standInFolder.path);
    std::atomic<int> pressed = 0;
    VxActivity::ShowPopup(
        "Update", "A new version is out", true,
        std::vector<Button>{{"Later", [&] { pressed = 2; }, Button::ButtonIndex::Negative},
                            {"Update", [&] { pressed = 1; }, Button::ButtonIndex::Positive}},
        true);
    VxActivity::ShowToast("Saved");
    // The overlay is read after a frame, not right after the two calls.
    runner.Step(1);
    auto& overlay = engine::Overlay::Get();
    ASSERT_NE(overlay.CurrentDialog(), nullptr);
    // The buttons were passed as Later, Update but appear in slot order, with the positive one
    // first.
    EXPECT_EQ(overlay.CurrentDialog()->buttons, (std::vector<std::string>{"Update", "Later"}));
    EXPECT_EQ(overlay.Toasts(), std::vector<std::string>{"Saved"});
    // An unknown label is refused and leaves the dialog open, which the next press relies on.
    EXPECT_FALSE(overlay.Press("Cancel"));
    EXPECT_TRUE(overlay.Press("Later"));
    for (int i = 0; i < 200 && pressed == 0; ++i) std::this_thread::sleep_for(5ms);
    EXPECT_EQ(pressed, 2);
    EXPECT_EQ(overlay.CurrentDialog(), nullptr);

    // A dialog given no buttons still has one to close it.
    VxActivity::ShowPopup("Note", "Nothing to choose", false, std::nullopt, false);
    runner.Step(1);
    ASSERT_NE(overlay.CurrentDialog(), nullptr);
    EXPECT_TRUE(overlay.Press(vxkit::PopupOkLabel));
}

TEST_F(ActivityTest, TheStandInReportsVisibilityChangesOnceEachAndReadsTheUpdateSetting) {
    vxkit::RegisterActivityStandIn(*runtime, standInFolder.path);
    EXPECT_FALSE(VxActivity::IsNeedUpdate());
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // the next query. That query must read it anew, since the previous answer was false.
    std::ofstream(standInFolder.path / "settings.json") << R"({"needUpdate": true})";
    EXPECT_TRUE(VxActivity::IsNeedUpdate());

    std::mutex seenMutex;
    std::vector<bool> seen;
    VxActivity::AddChangeVisibleState([&](bool v) {
        std::lock_guard lock(seenMutex);
        seen.push_back(v);
    });
    // The repeated false is no change and must not be reported, so three calls give the two values
    // {false, true}.
    vxkit::SetActivityVisible(false);
    vxkit::SetActivityVisible(false);
    vxkit::SetActivityVisible(true);
    for (int i = 0; i < 200; ++i) {
        {
            // The lock is released before the sleep, so that the reporting thread can add its
            // values meanwhile.
            std::lock_guard lock(seenMutex);
            if (seen.size() >= 2) break;
        }
        std::this_thread::sleep_for(5ms);
    }
    // Leaves time for an unwanted third report to arrive before the list is compared.
    std::this_thread::sleep_for(20ms);
    std::lock_guard lock(seenMutex);
    EXPECT_EQ(seen, (std::vector<bool>{false, true}));
}

TEST_F(ActivityTest, NoVisibilityCallIsRunningOrRunsOnceItsRemovalReturns) {
    vxkit::RegisterActivityStandIn(*runtime, standInFolder.path);
    std::atomic<bool> removed = false;
    std::atomic<int> calls = 0;
    // Counts callbacks that finish after the removal has returned. The 1 ms sleep in the callback
    // makes it likely that the removal comes while one is running.
    std::atomic<int> endedAfterRemoval = 0;
    auto id = VxActivity::AddChangeVisibleState([&](bool) {
        ++calls;
        std::this_thread::sleep_for(1ms);
        if (removed) ++endedAfterRemoval;
    });
    // The window's thread (one of the test's own) changes the state; the plug-in's worker reports it.
    std::thread window([] {
        // The value alternates, so successive calls are real changes that have to be reported.
        for (int i = 0; i < 200; ++i) vxkit::SetActivityVisible(i % 2 == 0);
    });
    while (calls < 5) std::this_thread::yield();
    VxActivity::RemoveChangeVisibleState(id);
    // Set only once the removal has returned. If the removal did not wait for a running callback,
    // that callback would find this set and be counted.
    removed = true;
    // Joined before waiting for the worker, so that no further change can be queued once the wait
    // begins.
    window.join();
    runtime->Worker().WaitIdle();  // every change reported, also those queued after the removal
    EXPECT_EQ(endedAfterRemoval, 0);
}

// Needs neither the fixture nor a runtime. Only refusals are checked: a file address, a text
// shaped like a command-line option and a shell command must each return false.
TEST(DesktopOpenerTest, OnlyWebAddressesAreOpened) {
    EXPECT_FALSE(vxkit::OpenUrlWithDesktopOpener("file:///etc/passwd"));
    EXPECT_FALSE(vxkit::OpenUrlWithDesktopOpener("--help"));
    EXPECT_FALSE(vxkit::OpenUrlWithDesktopOpener("; rm -rf /"));
}

}  // namespace
