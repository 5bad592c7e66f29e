/*
 * Checks the route of a log message from the static Log functions to the sinks: the default one on
 * stderr, added ones, and captures that record entries for comparison. The enabled switch, the
 * sinks and the development flag are shared by the whole process, so each test restores what it
 * changes before it ends. Several tests hold a capture only to keep their messages off stderr. The
 * threaded cases check that messages arrive whole and that a removed sink is not called again.
 */
#include "engine/core/Log.h"

#include "engine/base/Exceptions.h"
#include "engine/core/GameObject.h"
#include "engine/core/HeadlessRunner.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace {

using engine::Log;
using engine::LogType;
using engine::ScopedLogCapture;
using Entry = ScopedLogCapture::Entry;

TEST(LogTest, CaptureRecordsExactMessagesAndLevelsInOrder) {
    ScopedLogCapture capture;
    Log::Message("Create singleton : Scheduler");
    Log::Warning("careful");
    Log::Error("broken");
    Log::Assert("false");
    Log::Exception(engine::InvalidOperationException("Operation is not valid."));
    // An empty text is still a message and must be recorded.
    Log::Write(LogType::Warning, "");

    const std::vector<Entry> expected = {
        {LogType::Log, "Create singleton : Scheduler"},
        {LogType::Warning, "careful"},
        {LogType::Error, "broken"},
        {LogType::Assert, "false"},
        {LogType::Exception, "Operation is not valid."},
        {LogType::Warning, ""},
    };
    EXPECT_EQ(capture.Entries(), expected);
    EXPECT_TRUE(capture.Contains(LogType::Error, "broken"));
    EXPECT_FALSE(capture.Contains(LogType::Warning, "broken"));
    // The whole text has to match; a part of it is not enough.
    EXPECT_FALSE(capture.Contains(LogType::Error, "broke"));
    EXPECT_EQ(capture.Count(LogType::Warning), 2u);

    capture.Clear();
    EXPECT_TRUE(capture.Entries().empty());
}

TEST(LogTest, DefaultSinkWritesLabelledLinesUnlessACaptureIsAlive) {
    testing::internal::CaptureStderr();
    {
        ScopedLogCapture outer;
        {
            // Captures nest: the inner one does not hide messages from the outer, which ends up
            // with two entries to the inner one's single entry.
            ScopedLogCapture inner;
            Log::Error("both see this");
            EXPECT_EQ(inner.Entries().size(), 1u);
        }
        Log::Message("outer only");
        EXPECT_EQ(outer.Entries().size(), 2u);
    }
    Log::Warning("to stderr");
    Log::Message("plain");
    // Only the two messages sent after both captures ended appear, each with its level in
    // brackets.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "[warning] to stderr\n[log] plain\n");
}

TEST(LogTest, DisabledLogReachesNoSink) {
    ScopedLogCapture capture;
    Log::SetEnabled(false);
    EXPECT_FALSE(Log::Enabled());
    Log::Error("dropped");
    // The switch is global, so leaving it off would silence the tests that run later.
    Log::SetEnabled(true);
    Log::Error("kept");
    EXPECT_EQ(capture.Entries(), (std::vector<Entry>{{LogType::Error, "kept"}}));
}

TEST(LogTest, SinksAreAddedAndRemovedByHandle) {
    ScopedLogCapture quiet;
    std::vector<std::string> seen;
    const Log::SinkHandle handle = Log::AddSink([&seen](LogType type, std::string_view text) {
        // The text arrives as a view, so it is copied into a string before being stored.
        seen.push_back(std::string(engine::LogTypeName(type)) + ":" + std::string(text));
    });
    EXPECT_NE(handle, 0u);
    // An empty sink is not added, and 0 stands for that refusal; the handle of a real sink differs
    // from 0.
    EXPECT_EQ(Log::AddSink(nullptr), 0u);

    Log::Warning("one");
    EXPECT_TRUE(Log::RemoveSink(handle));
    EXPECT_FALSE(Log::RemoveSink(handle));
    Log::Warning("two");
    EXPECT_EQ(seen, (std::vector<std::string>{"warning:one"}));
}

TEST(LogTest, SinkMayLogItself) {
    ScopedLogCapture capture;
    // Answers errors only, and with a plain message, so the nested call does not set off another.
    // The sink is called from inside a write, so logging must not block on itself here.
    const auto handle = Log::AddSink([](LogType type, std::string_view) {
        if (type == LogType::Error) Log::Message("echo");
    });
    Log::Error("original");
    Log::RemoveSink(handle);
    EXPECT_EQ(capture.Entries(), (std::vector<Entry>{{LogType::Error, "original"}, {LogType::Log, "echo"}}));
}

TEST(LogTest, TwoThreadsLogWithoutLosingOrMixingMessages) {
    ScopedLogCapture capture;
    constexpr int PerThread = 500;
    auto writer = [](char tag) {
        for (int i = 0; i < PerThread; ++i) Log::Message(std::string(1, tag) + std::to_string(i));
    };
    std::thread first(writer, 'a');
    std::thread second(writer, 'b');
    first.join();
    second.join();

    const auto entries = capture.Entries();
    ASSERT_EQ(entries.size(), 2u * PerThread);
    int nextA = 0;
    int nextB = 0;
    // Entries of the two threads may mix in any order, but within one thread the numbers must rise
    // by one. A lost, doubled or torn message breaks the match at once.
    for (const Entry& e : entries) {
        int& next = e.text[0] == 'a' ? nextA : nextB;
        EXPECT_EQ(e.text.substr(1), std::to_string(next))
            << "each thread's messages arrive whole and in order";
        ++next;
    }
    EXPECT_EQ(nextA, PerThread);
    EXPECT_EQ(nextB, PerThread);
}

TEST(LogTest, RemovedSinkIsNotCalledWhileAnotherThreadLogs) {
    ScopedLogCapture quiet;
    std::atomic<bool> removed{false};
    std::atomic<bool> calledAfterRemoval{false};
    std::atomic<int> calls{0};
    const auto handle = Log::AddSink([&](LogType, std::string_view) {
        // The flag is set only after RemoveSink has returned, so a call that sees it set reached
        // the sink too late.
        if (removed.load()) calledAfterRemoval = true;
        ++calls;
    });
    std::atomic<bool> stop{false};
    std::thread logger([&stop] {
        while (!stop.load()) Log::Message("busy");
    });
    while (calls.load() < 50) std::this_thread::yield();
    // At least 50 calls have been counted by now, so the sink is removed while the other thread is
    // busy logging.
    Log::RemoveSink(handle);
    removed = true;
    const int callsAtRemoval = calls.load();
    // Waits until the capture holds 50 messages more than the sink had counted, for example 110
    // after 60 calls. This gives the logger time to reach the removed sink if it still could.
    while (quiet.Count(LogType::Log) < static_cast<std::size_t>(callsAtRemoval) + 50)
        std::this_thread::yield();
    // Must come before the join, or the logger would loop forever.
    stop = true;
    logger.join();
    EXPECT_FALSE(calledAfterRemoval.load());
    EXPECT_EQ(calls.load(), callsAtRemoval);
}

TEST(LogTest, DevelopmentBuildFlagFollowsTheBuildAndCanBeOverridden) {
#ifdef MOLARIS_DEVELOPMENT_BUILD
    const bool built = true;
#else
    const bool built = false;
#endif
    EXPECT_EQ(Log::IsDevelopmentBuild(), built);
    {
        // Restores the earlier value when the block ends, even though the flag is set again by
        // hand inside it.
        engine::ScopedDevelopmentBuild release(false);
        EXPECT_FALSE(Log::IsDevelopmentBuild());
        Log::SetDevelopmentBuild(true);
        EXPECT_TRUE(Log::IsDevelopmentBuild());
    }
    EXPECT_EQ(Log::IsDevelopmentBuild(), built);
    Log::SetDevelopmentBuild(!built);
    // Drops the override and returns to the value the build was made with.
    Log::ResetDevelopmentBuild();
    EXPECT_EQ(Log::IsDevelopmentBuild(), built);
}

TEST(LogTest, AContextObjectReachesCaptureAndRecordSinksWithItsNameAndId) {
    engine::HeadlessRunner runner;
    engine::GameObject* tooth = engine::GameObject::Create("Tooth 12");
    std::vector<std::string> records;
    const auto handle = Log::AddRecordSink([&records](const engine::LogRecord& record) {
        // The context is absent for messages logged without an object; those are marked with "-".
        records.push_back(std::string(record.text) + "|" + (record.context ? record.context->name : "-"));
    });
    {
        ScopedLogCapture capture;
        Log::Warning("No problem to pull", tooth);
        Log::Error("plain");
        Log::Exception(engine::InvalidOperationException("Operation is not valid."), tooth);

        // Built from the object's name and id, so a recorded entry can be compared by value
        // without going back to the object.
        const engine::LogContext context{"Tooth 12", tooth->GetInstanceID()};
        const std::vector<Entry> expected = {
            {LogType::Warning, "No problem to pull", context},
            {LogType::Error, "plain", std::nullopt},
            {LogType::Exception, "Operation is not valid.", context},
        };
        EXPECT_EQ(capture.Entries(), expected);
        // Plain sinks and text checks are unchanged by a context.
        EXPECT_TRUE(capture.Contains(LogType::Warning, "No problem to pull"));
    }
    EXPECT_TRUE(Log::RemoveSink(handle));
    EXPECT_EQ(records, (std::vector<std::string>{"No problem to pull|Tooth 12", "plain|-",
                                                 "Operation is not valid.|Tooth 12"}));
}

}  // namespace
