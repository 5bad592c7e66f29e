// Local notifications as the plug-in receives them: the builder's checks, colours in Android's order, the
// look taken at Init (nulls and 0 before it), and the fire date in the current culture's general pattern.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <mutex>

#include "engine/base/Culture.h"
#include "engine/base/Exceptions.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/platform/android/AndroidInterop.h"
#include "engine/resources/Resources.h"
#include "services/notifications/VxNotificationManager.h"
#include "tests/engine/platform/android/probe/ProbeStandIn.h"
#include "tests/engine/platform/android/probe/TempFolder.h"

namespace {

using engine::DateTime;
using engine::android::DesktopClass;
using engine::android::JavaKind;
using engine::android::JavaValue;
using Modules::LocalNotifications::NotificationData;
using Modules::LocalNotifications::NotificationDataBuilder;

// Pins the order of the checks: Key, then Id, then Title. With nothing set, Key is the one named.
TEST(NotificationDataBuilderTest, BuildNamesTheFirstMissingOfKeyIdAndTitle) {
    struct Case {
        NotificationDataBuilder builder;
        const char* missing;
    };
    std::vector<Case> cases;
    cases.push_back({NotificationDataBuilder(), "Key"});
    cases.push_back({NotificationDataBuilder().SetTitle("t").SetId("i"), "Key"});
    cases.push_back({NotificationDataBuilder().SetKey("k").SetTitle("t"), "Id"});
    cases.push_back({NotificationDataBuilder().SetKey("k").SetId("i"), "Title"});
    for (const auto& c : cases) {
        try {
            // The case is const here, so Build must work without changing the builder.
            c.builder.Build();
            ADD_FAILURE() << "built without " << c.missing;
        } catch (const engine::ArgumentNullException& e) {
            EXPECT_EQ(e.ParamName(), c.missing);
        }
    }
}

TEST(NotificationDataBuilderTest, ABuiltCopyRepeatsDailyByDefaultAndTheBuilderStaysReusable) {
    NotificationDataBuilder builder;
    builder.SetKey("daily").SetId("1").SetTitle("Brush!");
    NotificationData first = builder.Build();
    // Changes the builder after the first Build. The earlier result must keep Id "1" and one day,
    // which shows that it shares nothing with the builder.
    builder.SetId("2").SetDaysRepeat(7).SetCustomViewFactoryClassName("com.example.View");
    NotificationData second = builder.Build();
    EXPECT_EQ(first.Id, "1");
    EXPECT_EQ(first.DaysRepeat, 1);
    EXPECT_FALSE(first.CustomViewFactoryClassName);
    EXPECT_EQ(second.Id, "2");
    EXPECT_EQ(second.DaysRepeat, 7);
    EXPECT_EQ(second.CustomViewFactoryClassName, "com.example.View");
    // The default of 1 comes from the builder; plain data that was never built has 0.
    EXPECT_EQ(NotificationData().DaysRepeat, 0);
}

TEST(NotificationColorTest, ColoursAreSentAsAndroidAlphaRedGreenBlueIntegers) {
    struct Case {
        engine::Color32 color;
        // Signed, because a Java int is. Opaque colours therefore come out negative.
        std::int32_t android;
    };
    // Colours are given as red, green, blue, alpha, and alpha moves to the top byte. Opaque red is
    // 0xFFFF0000, which reads as -65536 in signed 32 bits; {0x12, 0x34, 0x56, 0x78} becomes
    // 0x78123456.
    for (const auto& c : std::vector<Case>{{{255, 0, 0, 255}, -65536},
                                           {{0, 0, 0, 255}, -16777216},
                                           {{255, 255, 255, 255}, -1},
                                           {{0, 0, 0, 0}, 0},
                                           {{0x12, 0x34, 0x56, 0x78}, 0x78123456},
                                           {{0, 0, 255, 128}, static_cast<std::int32_t>(0x800000FFu)}}) {
        EXPECT_EQ(VxNotificationManager::ToAndroidColor(c.color), c.android)
            << int(c.color.r) << "," << int(c.color.g) << "," << int(c.color.b) << "," << int(c.color.a);
    }
}

// Replaces the plug-in's class with one that records its calls, and provides a settings file for
// Init to read. Tests then look at the recorded arguments.
class NotificationManagerTest : public ::testing::Test {
protected:
    NotificationManagerTest() {
        // The manager keeps its state between tests, so a look taken by an earlier Init has to be
        // cleared before a test that expects none.
        VxNotificationManager::ResetForTests();
        // Records what the plug-in is sent, in place of the stand-in's schedule.
        DesktopClass cls("com.vxkit.VxNotificationManager.VxNotificationManager");
        cls.Static("VxNotificationInit", {}, JavaKind::Void, [this](const auto&) {
            ++inits;
            return JavaValue();
        });
        // The twelve types spell out the signature the manager calls, in order. Strings and ints
        // must stand at the same positions as the indexes used in the tests below.
        cls.Static("VxNotificationScheduleLocalNotification",
                   std::vector<engine::android::JavaType>(
                       {JavaKind::String, JavaKind::String, JavaKind::String, JavaKind::String,
                        JavaKind::String, JavaKind::String, JavaKind::Int, JavaKind::String, JavaKind::Int,
                        JavaKind::String, JavaKind::Int, JavaKind::String}),
                   JavaKind::Void, [this](const auto& args) {
                       std::lock_guard lock(mutex);
                       sent.push_back(args);
                       return JavaValue();
                   });
        cls.Static("VxNotificationCancelAllLocalNotificationWithKey", {JavaKind::String}, JavaKind::Void,
                   [this](const auto& args) {
                       // The Java string may be null, so AsString gives something that has to be
                       // dereferenced. A key is expected here.
                       cancelled.push_back(*args[0].AsString());
                       return JavaValue();
                   });
        // Comes after all methods are added, since the class is moved into the runtime. It takes
        // the place of the one registered by the previous test, whose callbacks point to a fixture
        // that is gone.
        runtime->Register(std::move(cls));
        // The temporary stream closes at the end of the statement, so the file is complete before
        // the resource root is set. Only the title colour is given; the other one is left to its
        // default.
        std::ofstream(resources.path / "VxNotificationSettings.json") << R"({
            "notificationIconTexture": "icon_small", "viewIconTexture": "icon_large",
            "viewBackgroundTexture": "", "titleColor": {"r": 255, "g": 0, "b": 0, "a": 255}})";
        engine::Resources::SetRoot(resources.path.string());
        // Settings loaded by an earlier test could still be cached and would hide the file just
        // written.
        engine::Resources::ClearCache();
    }
    // The body runs before the members are destroyed, so the resource root is reset while its
    // folder still exists.
    ~NotificationManagerTest() override {
        engine::Resources::ClearCache();
        engine::Resources::SetRoot("");
        VxNotificationManager::ResetForTests();
    }

    // Day 25 cannot be a month, so swapped fields would show, and the single-digit minute and
    // second show the padding with zeros.
    static DateTime Christmas() { return DateTime(2026, 12, 25, 17, 5, 9); }

    // One runtime for the whole program: the service keeps its class handle for the life of the process,
    // so each test replaces the recording class in the same runtime.
    static std::shared_ptr<engine::android::DesktopRuntime> SharedRuntime() {
        // Built once, on first use. The folder comes first because the runtime is created from its
        // path, and it outlives the runtime at exit.
        static vxkit::testing::TempFolder folder;
        static auto shared = vxkit::testing::MakeProbeRuntime(folder.path);
        return shared;
    }

    // Members are ready before the constructor body runs, which already uses the folder and the
    // runtime. The backend is installed after the runtime it wraps.
    vxkit::testing::TempFolder resources;
    std::shared_ptr<engine::android::DesktopRuntime> runtime = SharedRuntime();
    engine::android::ScopedInteropBackend installed{runtime};
    engine::HeadlessRunner runner;
    std::mutex mutex;
    // One entry per scheduled notification, holding its arguments in the order they were sent.
    std::vector<std::vector<JavaValue>> sent;
    std::vector<std::string> cancelled;
    int inits = 0;
};

TEST_F(NotificationManagerTest, BeforeInitTheTextureNamesAreNullAndTheColoursZero) {
    VxNotificationManager::ScheduleLocalNotification("k", "1", "Title", "Text", Christmas(), 3);
    ASSERT_EQ(sent.size(), 1u);
    const auto& a = sent[0];
    // Positions 2, 3 and 4 carry the texture names. Without Init they are sent as Java nulls.
    EXPECT_TRUE(a[2].IsNull() && a[3].IsNull() && a[4].IsNull());
    // Positions 6 and 8 are the colours of the title and of the description, and 10 is the repeat
    // in days, here the 3 passed in.
    EXPECT_EQ(a[6].AsInt(), 0);
    EXPECT_EQ(a[8].AsInt(), 0);
    EXPECT_EQ(a[10].AsInt(), 3);
    EXPECT_TRUE(a[11].IsNull());  // the six-argument form has no custom view
}

TEST_F(NotificationManagerTest, InitSendsTheSettingsLookInTheTwelveArgumentOrder) {
    // Reads the look from the settings file written by the fixture; the notification itself
    // supplies only its own texts, date and view class.
    VxNotificationManager::Init();
    EXPECT_EQ(inits, 1);
    auto data = NotificationDataBuilder()
                    .SetKey("daily")
                    .SetId("7")
                    .SetTitle("Brush")
                    .SetDescription("Two minutes")
                    .SetFireDate(Christmas())
                    .SetCustomViewFactoryClassName("com.example.View")
                    .Build();
    VxNotificationManager::ScheduleLocalNotification(data);
    ASSERT_EQ(sent.size(), 1u);
    const auto& a = sent[0];
    EXPECT_EQ(a[0].AsString(), "daily");
    EXPECT_EQ(a[1].AsString(), "7");
    EXPECT_EQ(a[2].AsString(), "icon_small");
    EXPECT_EQ(a[3].AsString(), "icon_large");
    EXPECT_TRUE(a[4].IsNull());  // no background texture
    EXPECT_EQ(a[5].AsString(), "Brush");
    // The title colour in the settings is red 255 and alpha 255, which is 0xFFFF0000 or -65536.
    EXPECT_EQ(a[6].AsInt(), -65536);
    EXPECT_EQ(a[7].AsString(), "Two minutes");
    EXPECT_EQ(a[8].AsInt(), -16777216);  // the default: opaque black
    // The builder was given no repeat, so its default of one day is sent.
    EXPECT_EQ(a[10].AsInt(), 1);
    EXPECT_EQ(a[11].AsString(), "com.example.View");

    // Takes the key alone; the recorder must have received it unchanged.
    VxNotificationManager::CancelAllLocalNotification("daily");
    EXPECT_EQ(cancelled, std::vector<std::string>{"daily"});
}

TEST_F(NotificationManagerTest, TheFireDateIsTheCurrentCulturesGeneralPattern) {
    struct Case {
        const char* culture;
        const char* text;
    };
    for (const auto& c : std::vector<Case>{{"de-DE", "25.12.2026 17:05:09"}, {"", "12/25/2026 17:05:09"}}) {
        // Holds for one round of the loop, so the date is both written and parsed back under the
        // same culture, and the old one returns afterwards.
        engine::ScopedCulture culture(c.culture);
        // Drops the entry of the previous round, so that index 0 is the call made in this one.
        sent.clear();
        VxNotificationManager::ScheduleLocalNotification("k", "1", "T", "", Christmas(), 1);
        ASSERT_EQ(sent.size(), 1u);
        // Position 9 is the fire date as text. The German pattern puts the day first and uses
        // dots; the other case expects the month first and slashes. Both use a 24-hour clock.
        EXPECT_EQ(sent[0][9].AsString(), c.text) << c.culture;
        // The plug-in reads it back in the same culture.
        EXPECT_EQ(DateTime::Parse(*sent[0][9].AsString()), Christmas()) << c.culture;
    }
}

}  // namespace
