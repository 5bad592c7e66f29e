#pragma once
// What the level run needs of the patient's face: dressing it with the look chosen in the menu. The face of
// the level scene (screens/face) implements it; the level run knows only this much of it.

#include "engine/core/Behaviour.h"
#include "game/leveling/CharacterSettings.h"

namespace Molaris {

class CharacterView : public engine::Behaviour {
public:
    CharacterView() = default;
    CharacterView(const CharacterView&) = default;

    virtual void Init(const Leveling::CharacterSettings& settings) = 0;
};

}  // namespace Molaris
