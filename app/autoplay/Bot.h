#pragma once
// The autoplay player: decides, before each frame, what its one finger does in the coming frame, and hands it
// to the game as scripted input. In the menu it taps the button that is on offer; in a level it picks a tooth
// that still needs the current task and a spot on it (a dirt piece, a decayed piece, the hole, the tooth to
// pull), drags the tool rig until the tool's ray points there, holds, and while a tooth is being pulled works
// the forceps with short strokes. It reads where things are and what the tools report; it never moves
// anything itself.
//
// At human pace (`human`) it plays as a person would: the finger moves no faster than a hand does, waits a
// reaction time before going for a new spot, wobbles around its aim, works in strokes (lifting the finger now
// and then) instead of holding forever, and pulls with long strokes.

#include <cstdint>
#include <string>

#include "engine/base/Random.h"
#include "engine/input/ScriptedInput.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "game/leveling/Action.h"

namespace Molaris {
class Game;
class Tooth;
}  // namespace Molaris

namespace Molaris::Autoplay {

struct BotSettings {
    std::int32_t seed = 1;
    float maxStepPixels = 40.0f;  // the furthest the finger moves in one frame
    float strokePixels = 12.0f;   // length of one stroke while pulling
    int dwellFrames = 90;         // frames on one spot without progress before trying another
    int menuSettleFrames = 10;    // frames the bot lets a menu screen settle before tapping
    float frameSeconds = 1.0f / 60.0f;

    bool human = false;
    float humanPixelsPerSecond = 700.0f;  // a deliberate drag across a phone or a mouse pad
    float reactionSeconds = 0.35f;        // from seeing a new target to moving towards it
    float aimNoisePixels = 2.5f;          // wobble of the finger around its aim, per frame
    float holdSeconds = 1.6f;             // one stroke's length before the finger lifts
    float liftSeconds = 0.25f;            // finger up between strokes
    float pullStrokePixels = 90.0f;       // one pulling stroke, back or forth
};

class Bot {
public:
    explicit Bot(const BotSettings& settings = {});

    // Schedules the finger's input for `frame` (the frame about to be stepped) on `script`.
    void Plan(engine::ScriptedInput& script, std::int64_t frame);

    bool FingerDown() const { return fingerDown; }
    engine::Vector2 FingerPosition() const { return finger; }
    // Buttons tapped in menus so far.
    int Taps() const { return taps; }

private:
    void PlanMenu(engine::ScriptedInput& script, std::int64_t frame);
    void PlanLevel(Game& game, engine::ScriptedInput& script, std::int64_t frame);
    // Where to aim for the action, and on which tooth; false when there is nothing to aim at.
    bool ChooseTarget(Game& game, Action action, engine::Vector3& target);
    engine::Vector3 SpotOn(Tooth& tooth, Action action);
    void Press(engine::ScriptedInput& script, std::int64_t frame, engine::Vector2 at);
    void MoveTo(engine::ScriptedInput& script, std::int64_t frame, engine::Vector2 to);
    void Release(engine::ScriptedInput& script, std::int64_t frame);
    engine::Vector2 Centre() const;
    bool InsideSafeZone(engine::Vector2 at) const;
    int Frames(float seconds) const;
    // Human pace: whether the finger sits out this frame (reacting, or lifted between strokes).
    bool HumanPause(engine::ScriptedInput& script, std::int64_t frame);

    BotSettings settings;
    engine::Random random;
    bool fingerDown = false;
    engine::Vector2 finger;
    int taps = 0;

    // Menu: the scene being looked at and frames until the next tap.
    std::int64_t sceneId = 0;
    int menuWait = 0;

    // Level: the tooth worked on, the spot chosen on it, and how long the bot stayed there.
    std::int64_t gameId = 0;
    std::int32_t taskIndex = -1;
    int toothIndex = -1;
    int spotChoice = 0;
    int dwell = 0;
    engine::Vector2 jitter;
    int strokeSign = 1;
    float strokeTravel = 0.0f;

    // Human pace: frames left to react, frames the finger has been down, frames it stays up.
    int reaction = 0;
    int heldFrames = 0;
    int liftFrames = 0;
    int targetTooth = -1;
    int targetSpot = -1;
};

}  // namespace Molaris::Autoplay
