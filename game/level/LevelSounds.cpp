/*
 * Turns the state of the level run into sound once per frame. Loops are set from what is true now,
 * so they stop by themselves when the condition ends, while single sounds need a difference
 * between the present state and the one remembered from the frame before.
 */
#include "game/level/LevelSounds.h"

#include "engine/audio/AudioModule.h"
#include "engine/input/Input.h"
#include "game/level/SoundNames.h"
#include "game/tools/Tool.h"

namespace Molaris {

void LevelSounds::LateUpdate() {
    Game* run = game.Get();
    if (!run) {
        StopLoops();
        return;
    }
    const bool finished = run->IsLevelFinished();
    Tool* tool = run->toolBox && !finished ? run->toolBox->CurrentTool() : nullptr;
    const bool working = tool && tool->Touching() && engine::Input::GetMouseButton(0);
    // Without a tool the type is only a filler value: it matches none of the loops below, and
    // `working` is false anyway.
    const ToolType type = tool ? tool->Type() : ToolType::Forceps;
    engine::Audio::SetLooping(Sounds::Air, working && type == ToolType::Cleaner, 0.5f);
    engine::Audio::SetLooping(Sounds::Filler, working && type == ToolType::Filler, 0.6f);
    engine::Audio::SetLooping(Sounds::Drill, working && type == ToolType::Drill, 0.45f);

    FollowPulls();

    const std::int32_t task = run->CurrentTaskIndex();
    // The first index seen only sets the starting point. With two tasks, going from 0 to 1 plays
    // this chime, and going from 1 to 2 leaves it to the level's own.
    if (heard->lastTaskIndex >= 0 && task > heard->lastTaskIndex && !finished)
        engine::Audio::PlayOneShot(Sounds::TaskDone);
    heard->lastTaskIndex = task;
    if (finished && !heard->levelDone && !run->Tasks().empty()) engine::Audio::PlayOneShot(Sounds::LevelDone);
    heard->levelDone = finished;
}

void LevelSounds::FollowPulls() {
    const auto& teeth = game->tooths;
    // The Pull components are looked up again only when the number of teeth changes; the
    // remembered states are then reset to None.
    if (heard->pulls.size() != teeth.size()) {
        heard->pulls.clear();
        for (const auto& tooth : teeth)
            heard->pulls.emplace_back(tooth ? tooth->GetGameObject()->GetComponent<Pull>() : nullptr);
        heard->pullStates.assign(teeth.size(), Pull::State::None);
    }
    for (std::size_t i = 0; i < heard->pulls.size(); ++i) {
        Pull* pull = heard->pulls[i].Get();
        const Pull::State state = pull ? pull->GetState() : Pull::State::None;
        const Pull::State before = heard->pullStates[i];
        heard->pullStates[i] = state;
        // The new state is stored before this test, so a change is heard once. Leaving None is
        // silent, which keeps the first look at a tooth from making a sound.
        if (state == before || before == Pull::State::None) continue;
        if (state == Pull::State::Pulling) engine::Audio::PlayOneShot(Sounds::Grip);
        if (state == Pull::State::Swapping) engine::Audio::PlayOneShot(Sounds::Pull);
        if (state == Pull::State::Finished) engine::Audio::PlayOneShot(Sounds::Insert);
    }
}

void LevelSounds::OnDisable() {
    StopLoops();
}

void LevelSounds::StopLoops() {
    // OnDisable can also lead here, so the engine's runtime is checked before its audio is used.
    if (!engine::Runtime::CurrentOrNull()) return;
    engine::Audio::SetLooping(Sounds::Air, false);
    engine::Audio::SetLooping(Sounds::Filler, false);
    engine::Audio::SetLooping(Sounds::Drill, false);
}

}  // namespace Molaris
