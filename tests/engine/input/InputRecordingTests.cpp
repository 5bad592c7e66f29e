/*
 * Writes input recordings to a temporary file and loads them back, checking that events, frame
 * times and device settings survive and that malformed files are refused with a line number. The
 * writer is attached to the input module while the runtime steps, then detached, and the file is
 * loaded after the writer is gone. Other tests write the text by hand to reach the loader's error
 * cases.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/input/InputModule.h"
#include "engine/input/InputRecording.h"
#include "engine/input/Screen.h"
#include "engine/input/ScriptedInput.h"

namespace {

using namespace engine;

class InputRecordingTest : public ::testing::Test {
protected:
    void TearDown() override {
        // The overload with an error code does not throw if there is no file to remove. The screen
        // size is global, so it is reset for the next test.
        std::error_code ec;
        std::filesystem::remove(path, ec);
        Screen::Reset();
    }
    // The temporary stream closes at the end of the statement, so the text is on disk before Load
    // opens it.
    void Write(const std::string& text) { std::ofstream(path) << text; }

    // The process id keeps test processes running side by side from sharing a file.
    std::string path =
        (std::filesystem::temp_directory_path() / ("molaris-input-" + std::to_string(::getpid()) + ".txt"))
            .string();
};

TEST_F(InputRecordingTest, ScriptedAndPushedEventsAreRecordedOnTheFramesThatTookThemIn) {
    {
        Runtime runtime;
        auto& script = Input::UseBackend<ScriptedInput>(true, false);
        // One third has no exact binary form, so it shows whether writing and reading keep every
        // bit of a float.
        script.Press(2, {10.5f, 20.25f}).MoveTo(3, {1.0f / 3.0f, 7.0f}).Release(3, {1.0f / 3.0f, 7.0f});
        Screen::SetSize(800, 600);
        InputRecordingWriter writer;
        ASSERT_TRUE(writer.Open(path, {{"seed", "99"}}, true, false, 120.0f));
        Input::Module().SetRecorder(&writer);
        runtime.Step(0.01f);
        runtime.Step(1.0f / 60.0f);
        Input::Module().Push(InputEvent::MouseMove({5.0f, 6.0f}));  // from the window, between frames
        runtime.Step(0.02f);
        // The writer is destroyed before the runtime, so the module must let go of it first.
        Input::Module().SetRecorder(nullptr);
    }
    std::string error;
    const auto recording = InputRecording::Load(path, error);
    ASSERT_TRUE(recording) << error;
    EXPECT_EQ(recording->values.at("seed"), "99");
    EXPECT_TRUE(recording->touchSupported);
    EXPECT_FALSE(recording->mousePresent);
    EXPECT_EQ(recording->dpi, 120.0f);
    ASSERT_EQ(recording->frames.size(), 3u);
    EXPECT_EQ(recording->frames[1].seconds, 1.0f / 60.0f);  // to the bit
    EXPECT_EQ(recording->frames[0].screenWidth, 800);
    EXPECT_TRUE(recording->frames[0].events.empty());
    ASSERT_EQ(recording->frames[1].events.size(), 1u);
    EXPECT_EQ(recording->frames[1].events[0].kind, InputEvent::Kind::FingerDown);
    EXPECT_EQ(recording->frames[1].events[0].position.y, 20.25f);
    ASSERT_EQ(recording->frames[2].events.size(), 3u);
    EXPECT_EQ(recording->frames[2].events[0].kind, InputEvent::Kind::MouseMove);  // pushed before the pump
    EXPECT_EQ(recording->frames[2].events[1].position.x, 1.0f / 3.0f);
    EXPECT_EQ(recording->frames[2].events[2].kind, InputEvent::Kind::FingerUp);
}

TEST_F(InputRecordingTest, FilesThatAreNotRecordingsAreRefusedWithTheLine) {
    const std::string head = "molaris-input 1\ndevice 0 1 96\n";
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {"something else\n", ":1: not an input recording"},
        {"molaris-input 2\n", ":1: not an input recording"},
        {"f 1 0.1 10 10\nf 3 0.1 10 10\n", ":4: frame 2 expected"},
        {"f 1 -0.1 10 10\n", ":3: bad frame"},
        {"f 1 nan 10 10\n", ":3: bad frame"},
        {"f 1 0.1 99999 10\n", ":3: bad frame"},
        {"e 42 0 1 1\n", ":3: bad event"},
        {"e 0 0 inf 1\n", ":3: bad event"},
        {"value ../x 1\n", ":3: bad value name"},
        {"rm -rf\n", ":3: unknown record 'rm'"},
    };
    for (const auto& c : cases) {
        // Cases about the first line are written as they stand; the rest get the valid header in
        // front.
        Write(std::string(c.text).rfind("molaris-input", 0) == 0 || std::string(c.text) == "something else\n"
                  ? c.text
                  : head + c.text);
        std::string error;
        EXPECT_FALSE(InputRecording::Load(path, error)) << c.text;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.text << " -> " << error;
    }
}

TEST_F(InputRecordingTest, EventsAfterTheLastFrameAreLeftOut) {
    // An event line belongs to the frame line that follows it, and here none does.
    Write("molaris-input 1\nf 1 0.5 10 10\ne 0 0 1 1\n");
    std::string error;
    const auto recording = InputRecording::Load(path, error);
    ASSERT_TRUE(recording) << error;
    ASSERT_EQ(recording->frames.size(), 1u);
    EXPECT_TRUE(recording->frames[0].events.empty());
}

}  // namespace
