#include "content/tools/ToolTemplates.h"

#include "content/materials/Materials.h"
#include "content/tools/ToolParts.h"
#include "engine/math/Color.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Primitives.h"
#include "game/leveling/Action.h"
#include "game/tools/CleanerTool.h"
#include "game/tools/DrillTool.h"
#include "game/tools/FillerTool.h"
#include "game/tools/ForcepsTool.h"

namespace Molaris::Content {

using engine::Color;
using engine::Vector3;
namespace Primitives = engine::Primitives;

namespace {

// Cylinders are built along Y; this turn lays them along the tool's +Z.
const Vector3 AlongZ(90.0f, 0.0f, 0.0f);

const Color Steel(0.78f, 0.80f, 0.84f, 1.0f);
const Color DarkSteel(0.45f, 0.47f, 0.52f, 1.0f);

// A handle of the given colour trailing behind the tip, with a grip ring.
void AddHandle(engine::Prefab& prefab, const Color& color, float length) {
    engine::GameObject* root = prefab.Root();
    AddPart(&prefab, root, "Handle", Primitives::Cylinder(0.035f, length, 20),
            ColoredMaterial("ToolHandle", color), Vector3(0.0f, 0.0f, -0.12f - length * 0.5f), AlongZ);
    AddPart(&prefab, root, "Grip", Primitives::Cylinder(0.04f, 0.06f, 20),
            ColoredMaterial("ToolGrip", DarkSteel), Vector3(0.0f, 0.0f, -0.12f - length * 0.35f), AlongZ);
}

}  // namespace

std::shared_ptr<engine::Prefab> CreateCleanerTemplate() {
    auto prefab = engine::Prefab::Create("Cleaner");
    engine::GameObject* root = prefab->Root();
    root->SetName("Cleaner");
    auto* tool = root->AddComponent<CleanerTool>();
    tool->type = ToolType::Cleaner;
    AddHandle(*prefab, Color(0.35f, 0.65f, 0.95f, 1.0f), 0.6f);
    AddPart(prefab.get(), root, "Nozzle", Primitives::Cylinder(0.012f, 0.12f, 12),
            ColoredMaterial("ToolSteel", Steel), Vector3(0.0f, 0.0f, -0.06f), AlongZ);

    engine::GameObject* fxObject = AddPoint(prefab.get(), root, "AirFx", Vector3::Zero());
    auto* fx = fxObject->AddComponent<engine::ParticleSystem>();
    fx->playOnAwake = false;
    fx->looping = true;
    fx->duration = 1.0f;
    fx->rateOverTime = 80.0f;
    fx->startLifetime = 0.25f;
    fx->startSpeed = 0.8f;
    fx->startSize = 0.02f;
    fx->startColor = Color(0.85f, 0.95f, 1.0f, 0.6f);
    fx->shape = engine::ParticleSystemShape::Cone;
    fx->coneAngle = 12.0f;
    fx->shapeRadius = 0.01f;
    fx->maxParticles = 200;
    tool->toolAirFx = fx;
    return prefab;
}

std::shared_ptr<engine::Prefab> CreateDrillTemplate() {
    auto prefab = engine::Prefab::Create("Drill");
    engine::GameObject* root = prefab->Root();
    root->SetName("Drill");
    root->AddComponent<DrillTool>();
    // A dental handpiece: white body, a steel neck narrowing to the head that holds the bur, and a gold
    // diamond bur at the tip where the ray starts.
    const auto steel = ColoredMaterial("ToolSteel", Steel);
    AddHandle(*prefab, Color(0.92f, 0.92f, 0.90f, 1.0f), 0.55f);
    AddPart(prefab.get(), root, "Neck", Primitives::Cylinder(0.022f, 0.08f, 16), steel,
            Vector3(0.0f, 0.0f, -0.09f), AlongZ);
    AddPart(prefab.get(), root, "Head", Primitives::Cylinder(0.032f, 0.055f, 20), steel,
            Vector3(0.0f, 0.0f, -0.04f), Vector3(0.0f, 0.0f, 90.0f));
    AddPart(prefab.get(), root, "HeadCap", Primitives::Sphere(0.022f, 14, 8),
            ColoredMaterial("ToolBurr", DarkSteel), Vector3(0.028f, 0.0f, -0.04f));
    AddPart(prefab.get(), root, "Shank", Primitives::Cylinder(0.006f, 0.03f, 8), steel,
            Vector3(0.0f, 0.0f, -0.012f), AlongZ);
    engine::GameObject* burr =
        AddPart(prefab.get(), root, "Burr", Primitives::Sphere(0.011f, 12, 8),
                ColoredMaterial("DiamondBurr", Color(0.9f, 0.72f, 0.3f, 1.0f)), Vector3::Zero());
    burr->GetTransform()->SetLocalScale(Vector3(1.0f, 1.0f, 1.8f));
    return prefab;
}

std::shared_ptr<engine::Prefab> CreateFillerTemplate() {
    auto prefab = engine::Prefab::Create("Filler");
    engine::GameObject* root = prefab->Root();
    root->SetName("Filler");
    root->AddComponent<FillerTool>();
    // A paste syringe: a pale barrel with the paste inside and a green plunger, a narrowing neck and a bent
    // steel nozzle that puts the paste where the ray meets the hole.
    const auto steel = ColoredMaterial("ToolSteel", Steel);
    AddPart(prefab.get(), root, "Barrel", Primitives::Cylinder(0.045f, 0.36f, 24),
            ColoredMaterial("SyringeBarrel", Color(0.88f, 0.93f, 0.97f, 1.0f)), Vector3(0.0f, 0.0f, -0.32f),
            AlongZ);
    AddPart(prefab.get(), root, "Paste", Primitives::Cylinder(0.047f, 0.16f, 24),
            ColoredMaterial("FillerPaste", Color(0.82f, 0.84f, 0.9f, 1.0f)), Vector3(0.0f, 0.0f, -0.22f),
            AlongZ);
    AddPart(prefab.get(), root, "Plunger", Primitives::Cylinder(0.055f, 0.03f, 24),
            ColoredMaterial("ToolHandle", Color(0.55f, 0.85f, 0.45f, 1.0f)), Vector3(0.0f, 0.0f, -0.52f),
            AlongZ);
    AddPart(prefab.get(), root, "Rod", Primitives::Cylinder(0.012f, 0.1f, 12),
            ColoredMaterial("ToolGrip", DarkSteel), Vector3(0.0f, 0.0f, -0.57f), AlongZ);
    AddPart(prefab.get(), root, "Neck", Primitives::Cylinder(0.022f, 0.05f, 16), steel,
            Vector3(0.0f, 0.0f, -0.115f), AlongZ);
    AddPart(prefab.get(), root, "Nozzle", Primitives::Cylinder(0.008f, 0.09f, 12), steel,
            Vector3(0.0f, 0.0f, -0.045f), AlongZ);
    AddPart(prefab.get(), root, "Tip", Primitives::Sphere(0.014f, 12, 8),
            ColoredMaterial("FillerLight", Color(0.45f, 0.55f, 1.0f, 1.0f)), Vector3::Zero());
    return prefab;
}

std::shared_ptr<engine::Prefab> CreateForcepsTemplate() {
    auto prefab = engine::Prefab::Create("Forceps");
    engine::GameObject* root = prefab->Root();
    root->SetName("Forceps");
    auto* tool = root->AddComponent<ForcepsTool>();
    const auto steel = ColoredMaterial("ToolSteel", Steel);

    // The jaws open about their hinge's Z axis; under "Jaws" their length (+Y) lies along the tool's +Z.
    engine::GameObject* jaws = AddPoint(prefab.get(), root, "Jaws", Vector3(0.0f, 0.0f, -0.11f), AlongZ);
    engine::GameObject* left = AddPoint(prefab.get(), jaws, "LeftPart", Vector3::Zero());
    engine::GameObject* right =
        AddPoint(prefab.get(), jaws, "RightPart", Vector3::Zero(), Vector3(0, 180, 0));
    // Each half is one piece that turns about the hinge: a jaw ahead of it with a beak bent inwards at the
    // tip, and a long arm behind it that the hand squeezes, so the jaws close as the arms do.
    const auto jawMesh = Primitives::Cube(Vector3(0.014f, 0.11f, 0.02f));
    const auto beakMesh = Primitives::Cube(Vector3(0.012f, 0.035f, 0.022f));
    const auto armMesh = Primitives::Cube(Vector3(0.016f, 0.34f, 0.024f));
    const auto grip = ColoredMaterial("ForcepsGrip", Color(0.25f, 0.45f, 0.75f, 1.0f));
    for (engine::GameObject* half : {left, right}) {
        AddPart(prefab.get(), half, "Jaw", jawMesh, steel, Vector3(-0.009f, 0.055f, 0.0f));
        AddPart(prefab.get(), half, "Beak", beakMesh, steel, Vector3(-0.003f, 0.118f, 0.0f),
                Vector3(0, 0, 18.0f));
        AddPart(prefab.get(), half, "Arm", armMesh, steel, Vector3(-0.026f, -0.18f, 0.0f),
                Vector3(0, 0, -5.0f));
        AddPart(prefab.get(), half, "ArmGrip", Primitives::Cube(Vector3(0.022f, 0.2f, 0.03f)), grip,
                Vector3(-0.036f, -0.26f, 0.0f), Vector3(0, 0, -5.0f));
    }
    AddPart(prefab.get(), jaws, "Hinge", Primitives::Cylinder(0.018f, 0.03f, 16),
            ColoredMaterial("ToolBurr", DarkSteel), Vector3::Zero(), Vector3(90.0f, 0.0f, 0.0f));

    tool->leftPart = left->GetTransform();
    tool->rightPart = right->GetTransform();
    tool->rayFrom = AddPoint(prefab.get(), root, "RayFrom", Vector3(0.0f, 0.0f, -0.1f))->GetTransform();
    tool->rayTo = AddPoint(prefab.get(), root, "RayTo", Vector3::Zero())->GetTransform();
    return prefab;
}

std::vector<std::shared_ptr<engine::Prefab>> CreateToolTemplates() {
    std::vector<std::shared_ptr<engine::Prefab>> templates(static_cast<std::size_t>(Action::Pull) + 1);
    templates[static_cast<std::size_t>(Action::Clean)] = CreateCleanerTemplate();
    templates[static_cast<std::size_t>(Action::Cutting)] = CreateDrillTemplate();
    templates[static_cast<std::size_t>(Action::Fill)] = CreateFillerTemplate();
    templates[static_cast<std::size_t>(Action::Pull)] = CreateForcepsTemplate();
    return templates;
}

}  // namespace Molaris::Content
