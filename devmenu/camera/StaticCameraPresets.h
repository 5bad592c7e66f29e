#pragma once
// Saves the pose of the camera on this object as a new preset in the shared list, under the name typed in
// `aliasEditor` (made unique against the stored ones), and tells listeners. Run from the authoring tools.
//
// Uniqueness is one pass over the list in order: each preset whose alias equals the current candidate
// bumps it to "<alias> <n>", n being that preset's last character read as a number plus one (1 when it is
// not a digit). So "Top", "Top 1" stored give "Top 2"; stored the other way round they give "Top 1" again.

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

namespace DevMenu {

class StaticCameraPresets final : public engine::Behaviour {
public:
    StaticCameraPresets() {
        presetSaved.Add([] {});
    }

    std::string aliasEditor;
    std::string save = "Save";  // the caption of the settings panel's button that calls Save

    void Save();
    static std::string MakeUniqueNonEmptyAlias(const std::string& alias);

    engine::EventSource<> OnPresetSaved() { return presetSaved; }

private:
    engine::Event<> presetSaved;
};

}  // namespace DevMenu
