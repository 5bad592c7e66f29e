#pragma once
// The tool templates of the tool box, built from procedural meshes. Every tool points along its local +Z: its
// origin is the working tip, the body trails behind it.
//
// Cleaner "Cleaner": CleanerTool (kind Cleaner) with the air effect "AirFx" at the nozzle.
// Drill "Drill": DrillTool with a burr "Burr" at the tip.
// Filler "Filler": FillerTool with a light tip "Tip".
// Forceps "Forceps": ForcepsTool; the jaws "LeftPart" and "RightPart" hinge under "Jaws" and open in
// opposite directions for the same angle (the right jaw is turned half round about its own axis); the ray
// runs from "RayFrom" through "RayTo" along +Z.

#include <memory>
#include <vector>

#include "engine/core/Prefab.h"

namespace Molaris::Content {

std::shared_ptr<engine::Prefab> CreateCleanerTemplate();
std::shared_ptr<engine::Prefab> CreateDrillTemplate();
std::shared_ptr<engine::Prefab> CreateFillerTemplate();
std::shared_ptr<engine::Prefab> CreateForcepsTemplate();

// The tool box's template list, indexed by the numeric value of Action: none at 0, then the cleaner (Clean),
// the drill (Cutting), the filler (Fill) and the forceps (Pull).
std::vector<std::shared_ptr<engine::Prefab>> CreateToolTemplates();

}  // namespace Molaris::Content
