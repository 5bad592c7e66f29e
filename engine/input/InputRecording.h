#pragma once
// A play's input, kept so that it can be played again: every raw pointer event in the order it reached the
// input module, which frame it was applied on, each frame's real duration and the screen size. With the
// same start (the program fills in what it needs under named values: seeds, stored progress) stepping the
// engine by the same durations with the same events gives the same play.
//
// The file is text, one record a line, written as the play goes (a crash still leaves the frames so far):
//   molaris-input 1
//   value seed 12345              program values, before the first frame
//   device 0 1 96                 touch screen, mouse, dpi
//   e 4 0 640 360                 an event (kind, finger or button, x, y) of the next frame
//   f 1 0.0166666675 1280 720     frame 1: its seconds, screen width and height
// Numbers are written so that they read back to the same float.

#include <cstdint>
#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/input/InputEvent.h"

namespace engine {

// Told by the input module about every event it takes in and, at each frame's input stage, about the frame.
class InputRecorder {
public:
    virtual ~InputRecorder() = default;
    virtual void OnEvent(const InputEvent& event) = 0;
    virtual void OnFrame(std::int64_t frame, float seconds, int screenWidth, int screenHeight) = 0;
};

struct RecordedFrame {
    std::int64_t frame = 0;
    float seconds = 0.0f;
    int screenWidth = 0;
    int screenHeight = 0;
    std::vector<InputEvent> events;
};

struct InputRecording {
    std::map<std::string, std::string> values;
    bool touchSupported = false;
    bool mousePresent = true;
    float dpi = 96.0f;
    std::vector<RecordedFrame> frames;

    // Reads a recording; none, with the line and what is wrong in `error`, for a file that is not one.
    static std::optional<InputRecording> Load(const std::string& path, std::string& error);
};

// Writes a recording to a file as the play goes.
class InputRecordingWriter final : public InputRecorder {
public:
    InputRecordingWriter() = default;
    ~InputRecordingWriter() override;
    InputRecordingWriter(const InputRecordingWriter&) = delete;
    InputRecordingWriter& operator=(const InputRecordingWriter&) = delete;

    // Creates the file and writes the start; false when it cannot be written.
    bool Open(const std::string& path, const std::map<std::string, std::string>& values, bool touchSupported,
              bool mousePresent, float dpi);
    void Close();
    bool IsOpen() const { return file != nullptr; }

    void OnEvent(const InputEvent& event) override;
    void OnFrame(std::int64_t frame, float seconds, int screenWidth, int screenHeight) override;

private:
    std::FILE* file = nullptr;
};

}  // namespace engine
