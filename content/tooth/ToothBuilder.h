#pragma once
// Builds a patient's tooth as a scene object with everything the tooth and its four problems expect:
//
//   <name>            Tooth, Dirt, Fill, Cutting, Pull; box collider on "Tooth"
//     TargetArea      thin box in front of the tooth on "TargetArea" (what the cleaner aims at)
//     CompleteFx      particle burst played when the tooth is repaired
//     Result          the finished look (starts inactive)
//       Tooth         the healthy tooth
//     Dirt            dirt pieces, each a sphere collider on "DirtParts"
//     ToothWithHole   the tooth with a hole; its trigger box bounds the hole
//       Hole          clip player with "fill" (empty at 0 s, full at 1 s)
//         Filling     the filling, grown by the clip
//     ToothToCut      the tooth in pieces, each a box collider on "Cutting"
//       Cut           decayed pieces (with renderers)
//       Stay          healthy pieces
//     ToothToRemove   animator running the pulling controller
//       Bad           the tooth to pull
//       Good          the new tooth
//       ForcepsContainer  where the forceps hangs during the sequence
//
// The tooth's front faces -Z (towards a camera looking along +Z), centred on its object.

#include <memory>
#include <string>

#include "engine/animation/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"

namespace Molaris {
class Tooth;
class Dirt;
class Fill;
class Cutting;
class Pull;
}  // namespace Molaris

namespace Molaris::Content {

// The layer numbers of the game's named physics layers.
inline constexpr int ToothLayerIndex = 8;
inline constexpr int TargetAreaLayerIndex = 9;
inline constexpr int DirtPartsLayerIndex = 10;
inline constexpr int CuttingLayerIndex = 11;

// Names the layers "Tooth", "TargetArea", "DirtParts" and "Cutting" (idempotent).
void RegisterLayers();

// The pulling controller: "Idle" (default) → trigger "startPull" → "Pulling" → (end) "Swapping" → (end)
// "Returning" → (end) "Inserting" → (end) "Finish". The state watcher is attached to "Pulling", "Returning"
// and "Inserting". Clip times are one second each; the clips move the old tooth out, swap it for the new one
// and move that in.
std::shared_ptr<engine::AnimatorController> PullingController();

struct ToothOptions {
    // Grid of dirt pieces over the front face (columns × rows).
    int dirtColumns = 4;
    int dirtRows = 3;
    // The tooth to cut: a grid of pieces, columns × rows; the top `cutRows` rows are decayed.
    int cutColumns = 3;
    int cutRows = 1;
    int stayRows = 3;
    // The material the finished tooth gets after a new one was put in (none: a built-in white).
    std::shared_ptr<engine::Material> insertedToothMaterial;
};

struct ToothParts {
    engine::GameObject* root = nullptr;
    Tooth* tooth = nullptr;
    Dirt* dirt = nullptr;
    Fill* fill = nullptr;
    Cutting* cutting = nullptr;
    Pull* pull = nullptr;
};

// Builds the tooth under parent (or at the scene root) at the given world position. Registers the layers.
ToothParts BuildTooth(const std::string& name, engine::Transform* parent, engine::Vector3 position,
                      const ToothOptions& options = {});

}  // namespace Molaris::Content
