/*
 * Writes pointer events and frame data as text lines and parses them back. The writer puts out
 * event lines first and then the frame line that closes the group; Load mirrors this by collecting
 * events in pending until a frame line takes them. The first malformed record ends the load with
 * the file, line number and reason, so no partial recording is returned.
 */
#include "engine/input/InputRecording.h"

#include <cmath>
#include <fstream>
#include <sstream>

namespace engine {

namespace {

constexpr const char* kMagic = "molaris-input";
constexpr int kVersion = 1;
constexpr int kLargestScreen = 16384;
constexpr float kLongestFrame = 60.0f;
constexpr std::size_t kMostEventsPerFrame = 4096;

// Names have 1 to 64 characters and no spaces, because Load reads a name with >>, which would stop
// at the first space.
bool ValidName(const std::string& text) {
    if (text.empty() || text.size() > 64) return false;
    for (char c : text) {
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.')) return false;
    }
    return true;
}

// A line break in a value would split it into two records.
bool ValidValue(const std::string& text) {
    if (text.size() > 1024) return false;
    for (char c : text) {
        if (c == '\n' || c == '\r') return false;
    }
    return true;
}

}  // namespace

std::optional<InputRecording> InputRecording::Load(const std::string& path, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = "cannot read " + path;
        return std::nullopt;
    }
    InputRecording recording;
    std::vector<InputEvent> pending;
    std::string line;
    int number = 0;
    // Returns nullopt so that a check can report and leave in one statement; number is the line
    // just read.
    auto fail = [&](const std::string& why) {
        error = path + ":" + std::to_string(number) + ": " + why;
        return std::nullopt;
    };
    while (std::getline(in, line)) {
        ++number;
        if (line.empty()) continue;
        std::istringstream fields(line);
        // The classic locale keeps '.' as the decimal point whatever the global locale is.
        fields.imbue(std::locale::classic());
        std::string tag;
        fields >> tag;
        if (number == 1) {
            int version = 0;
            if (tag != kMagic || !(fields >> version) || version != kVersion)
                return fail("not an input recording (version 1)");
            continue;
        }
        if (tag == "value") {
            std::string name, value;
            fields >> name;
            // The rest of the line is the value, so it may contain spaces. A name given twice
            // keeps the later value.
            std::getline(fields >> std::ws, value);
            if (!ValidName(name)) return fail("bad value name");
            recording.values[name] = value;
        } else if (tag == "device") {
            int touch = 0, mouse = 0;
            float dpi = 0.0f;
            if (!(fields >> touch >> mouse >> dpi) || touch < 0 || touch > 1 || mouse < 0 || mouse > 1 ||
                !std::isfinite(dpi) || dpi < 0.0f || dpi > 10000.0f)
                return fail("bad device line");
            recording.touchSupported = touch == 1;
            recording.mousePresent = mouse == 1;
            recording.dpi = dpi;
        } else if (tag == "e") {
            int kind = 0, id = 0;
            float x = 0.0f, y = 0.0f;
            // The range is tested on the integer, before the cast to the enum.
            if (!(fields >> kind >> id >> x >> y) || kind < 0 ||
                kind > static_cast<int>(InputEvent::Kind::MouseMove) || id < 0 || id > 255 ||
                !std::isfinite(x) || !std::isfinite(y))
                return fail("bad event");
            if (pending.size() >= kMostEventsPerFrame) return fail("too many events in one frame");
            pending.push_back(InputEvent{static_cast<InputEvent::Kind>(kind), id, Vector2(x, y)});
        } else if (tag == "f") {
            RecordedFrame frame;
            if (!(fields >> frame.frame >> frame.seconds >> frame.screenWidth >> frame.screenHeight) ||
                !std::isfinite(frame.seconds) || frame.seconds < 0.0f || frame.seconds > kLongestFrame ||
                frame.screenWidth < 0 || frame.screenWidth > kLargestScreen || frame.screenHeight < 0 ||
                frame.screenHeight > kLargestScreen)
                return fail("bad frame");
            // Frames must run 1, 2, 3 without a gap: after frame 7 only 8 is accepted. A recorder
            // attached after frame 1 therefore writes a file that is refused here.
            const std::int64_t expected = recording.frames.empty() ? 1 : recording.frames.back().frame + 1;
            if (frame.frame != expected) return fail("frame " + std::to_string(expected) + " expected");
            frame.events = std::move(pending);
            // A moved-from vector has no promised content, so it is emptied before the next
            // frame's events.
            pending.clear();
            recording.frames.push_back(std::move(frame));
        } else {
            return fail("unknown record '" + tag + "'");
        }
    }
    if (number == 0) {
        error = path + ": empty";
        return std::nullopt;
    }
    // Events after the last frame never reached the game: they are left out.
    return recording;
}

InputRecordingWriter::~InputRecordingWriter() {
    Close();
}

bool InputRecordingWriter::Open(const std::string& path, const std::map<std::string, std::string>& values,
                                bool touchSupported, bool mousePresent, float dpi) {
    // Ends a recording still being written, so its file handle is not lost.
    Close();
    file = std::fopen(path.c_str(), "w");
    if (!file) return false;
    std::fprintf(file, "%s %d\n", kMagic, kVersion);
    for (const auto& [name, value] : values) {
        // Pairs that fail the checks are left out and do not make Open fail.
        if (ValidName(name) && ValidValue(value))
            std::fprintf(file, "value %s %s\n", name.c_str(), value.c_str());
    }
    std::fprintf(file, "device %d %d %.9g\n", touchSupported ? 1 : 0, mousePresent ? 1 : 0, dpi);
    // Flushing here lets a failed write show in the result instead of later in the play.
    return std::fflush(file) == 0;
}

void InputRecordingWriter::Close() {
    // Makes a second call harmless, as the destructor closes again after an explicit Close.
    if (!file) return;
    std::fclose(file);
    file = nullptr;
}

void InputRecordingWriter::OnEvent(const InputEvent& event) {
    if (!file) return;
    std::fprintf(file, "e %d %d %.9g %.9g\n", static_cast<int>(event.kind), event.id, event.position.x,
                 event.position.y);
}

void InputRecordingWriter::OnFrame(std::int64_t frame, float seconds, int screenWidth, int screenHeight) {
    if (!file) return;
    std::fprintf(file, "f %lld %.9g %d %d\n", static_cast<long long>(frame), seconds, screenWidth,
                 screenHeight);
    // Each frame reaches the disk's cache: a play that ends in a crash keeps its input up to that frame.
    std::fflush(file);
}

}  // namespace engine
