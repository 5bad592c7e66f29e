/*
 * Sends nine logging calls, gathered in LogEveryForm, through a captured engine log, once with the
 * development build flag on and once with it off. The scoped flag and the scoped capture must both
 * be alive around the calls, so each test creates them first. With the flag on, the entries must
 * match in level, text, context and order; with it off there must be none.
 */
#include "foundation/debug/CustomDebug.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Object.h"

namespace {

using engine::LogType;
using Entry = engine::ScopedLogCapture::Entry;

// Counts how often it was turned into text, to see whether a format was built at all.
struct Counted {
    // Points to a counter owned by the test, so copies of this value would still add to the same
    // count.
    int* calls;
    std::string ToString() const {
        ++*calls;
        return "counted";
    }
};

void LogEveryForm(const engine::Object* context) {
    CustomDebug::Log("message");
    CustomDebug::Log("message with context", context);
    CustomDebug::LogWarning("warning");
    CustomDebug::LogWarning("warning with context", context);
    CustomDebug::LogError("error");
    CustomDebug::LogError("error with context", context);
    CustomDebug::LogFormat("level {0} of {1}", 3, 7);
    // F1 keeps one decimal, so 2.26 becomes 2.3.
    CustomDebug::LogWarningFormat("{0:F1} s", 2.26);
    CustomDebug::LogErrorFormat("{0}!", std::string("broken"));
}

TEST(CustomDebugTest, EveryFormReachesTheEngineLogAtItsLevelInADevelopmentBuild) {
    engine::ScopedDevelopmentBuild development(true);
    engine::ScopedLogCapture capture;
    ASSERT_TRUE(CustomDebug::Enable());

    const engine::Object tooth("Tooth");

    LogEveryForm(&tooth);

    // A log entry identifies its object by name and instance ID, so the expected context is built
    // from the same tooth that is logged.
    const engine::LogContext context{"Tooth", tooth.GetInstanceID()};
    const std::vector<Entry> expected = {
        {LogType::Log, "message"},      {LogType::Log, "message with context", context},
        {LogType::Warning, "warning"},  {LogType::Warning, "warning with context", context},
        {LogType::Error, "error"},      {LogType::Error, "error with context", context},
        {LogType::Log, "level 3 of 7"}, {LogType::Warning, "2.3 s"},
        {LogType::Error, "broken!"},
    };
    EXPECT_EQ(capture.Entries(), expected);
}

TEST(CustomDebugTest, AReleaseBuildLogsNothingAndBuildsNoFormattedText) {
    engine::ScopedDevelopmentBuild release(false);
    engine::ScopedLogCapture capture;
    EXPECT_FALSE(CustomDebug::Enable());

    const engine::Object tooth("Tooth");
    LogEveryForm(&tooth);
    int calls = 0;
    // An empty log alone would not show whether text was built and then dropped. Counted does,
    // since filling {0} has to call its ToString.
    CustomDebug::LogFormat("{0}", Counted{&calls});
    CustomDebug::LogWarningFormat("{0}", Counted{&calls});
    CustomDebug::LogErrorFormat("{0}", Counted{&calls});

    EXPECT_TRUE(capture.Entries().empty());
    EXPECT_EQ(calls, 0);
}

TEST(CustomDebugTest, TheDebugSymbolIsNamedForTheBuildSettings) {
    EXPECT_EQ(CustomDebug::DEFINE_DEBUG, "DEBUG_TARGET");
}

}  // namespace
