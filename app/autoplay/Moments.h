#pragma once
// The moments of a play that the README's pictures show, for the screenshot mode of autoplay: told before
// each frame what the last one left on screen, it names the coming frame when it is one of them, each name
// once per run:
//   menu-first-launch       the first menu, settled
//   menu-completed          a menu after a completed level (the treated patient cheering), settled
//   menu-chair-change       that menu's camera on its way to the next patient
//   gamescene-level-start   a level just started
//   gamescene-task-clean, -cutting, -fill   the tool at work on a tooth for a moment in that task
//   gamescene-task-pull     the forceps on a tooth being pulled
//   gamescene-level-end     the level done, the patient celebrating

#include <cstdint>
#include <set>
#include <string>

namespace Molaris::Autoplay {

class Moments {
public:
    explicit Moments(float frameSeconds);

    // The name of the coming frame's picture, or empty.
    std::string Next();

private:
    int Frames(float seconds) const;
    std::string Once(const std::string& name);
    std::string InMenu();
    std::string InLevel();

    float frameSeconds;
    std::set<std::string> taken;

    std::int64_t sceneId = 0;
    int sceneFrames = 0;
    int menus = 0;
    bool nextPatientShown = false;
    int changeFrames = -1;  // frames since the camera set off to the next patient; -1 before

    std::int32_t taskIndex = -1;
    int workFrames = 0;  // frames of this task in which the tool touched a tooth
    int pullFrames = 0;  // frames of this task with a tooth in the forceps
    int endFrames = -1;  // frames since the level finished; -1 before
};

}  // namespace Molaris::Autoplay
