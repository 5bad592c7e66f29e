/*
 * Builds furniture out of primitive shapes, with sizes and positions written as plain numbers in
 * the space of each group's object. A chair is a root with the Chair component, fixed parts
 * directly under it, and groups for the lamp, the tray, the patient and the confetti; the
 * component is handed the last two. The room is laid out from the chairs' spacing, so its walls,
 * windows and plants follow when that changes. Most pieces are placed to touch their neighbours,
 * so a changed size usually means moving the pieces around it too.
 */
#include "content/menu/ChairBuilder.h"

#include <array>
#include <memory>
#include <string>

#include "content/materials/Materials.h"
#include "content/patients/PatientMeshes.h"
#include "content/tools/ToolParts.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Primitives.h"

namespace Molaris::Content {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector3;
using engine::Primitives::Cube;
using engine::Primitives::Cylinder;
using engine::Primitives::Sphere;

std::shared_ptr<engine::Material> Paint(const char* name, Color color, float gloss = 0.3f) {
    return GlossyMaterial(name, color, gloss);
}

// Passes no prefab to AddPart, since these parts hang under objects of the scene being built; the
// patient builder calls the same helper with its prefab.
GameObject* Part(GameObject* parent, const std::string& name, std::shared_ptr<engine::Mesh> mesh,
                 std::shared_ptr<engine::Material> material, Vector3 position,
                 Vector3 euler = Vector3::Zero()) {
    return AddPart(nullptr, parent, name, std::move(mesh), std::move(material), position, euler);
}

// One colour of confetti falling from above the chair.
void ConfettiShower(GameObject* parent, const std::string& name, Color color, Vector3 position,
                    std::uint32_t seed) {
    GameObject* object = GameObject::Create(name, parent->GetTransform());
    object->GetTransform()->SetLocalPosition(position);
    auto* fx = object->AddComponent<engine::ParticleSystem>();
    // Playing on awake lets the caller start a shower just by switching on the inactive parent,
    // with no call to the particle system.
    fx->playOnAwake = true;
    fx->looping = true;
    fx->duration = 2.0f;
    // At 28 pieces a second living 3 seconds, about 84 are in the air, and two overlapping bursts
    // of 30 bring that to about 144, well below maxParticles. Raising the rate or the lifetime
    // needs a look at that cap.
    fx->rateOverTime = 28.0f;
    fx->bursts.push_back({0.0f, 30});
    fx->startLifetime = 3.0f;
    fx->startSpeed = 2.0f;
    fx->startSize = 0.06f;
    fx->startColor = color;
    fx->gravityModifier = 0.3f;
    fx->shape = engine::ParticleSystemShape::Cone;
    fx->coneAngle = 35.0f;
    fx->shapeRadius = 0.5f;
    fx->maxParticles = 300;
    // Pieces already in flight stay on their own course in the world and do not turn or move with
    // the emitter.
    fx->simulationSpace = engine::ParticleSystemSimulationSpace::World;
    fx->randomSeed = seed;
    // Turn the cone to shoot up, so the pieces rise and rain down.
    object->GetTransform()->SetLocalEulerAngles(Vector3(-90.0f, 0.0f, 0.0f));
}

// Sets five showers side by side above the chair, one colour each, under one parent that switches
// them together.
GameObject* BuildConfetti(GameObject* chair) {
    GameObject* confetti = GameObject::Create("Confetti", chair->GetTransform());
    const std::array<Color, 5> colors{Color(1.0f, 0.3f, 0.35f, 1.0f), Color(1.0f, 0.85f, 0.2f, 1.0f),
                                      Color(0.3f, 0.8f, 0.45f, 1.0f), Color(0.3f, 0.6f, 1.0f, 1.0f),
                                      Color(0.85f, 0.45f, 1.0f, 1.0f)};
    for (std::size_t i = 0; i < colors.size(); ++i) {
        // Centres the row on the chair: i = 0 gives -0.7, i = 2 gives 0 and i = 4 gives 0.7. The 2
        // is the middle index of five colours, so it changes with the size of the array.
        const float x = (static_cast<float>(i) - 2.0f) * 0.35f;
        // Each shower gets its own seed (17, 48, 79, 110, 141), so the five do not drop their
        // pieces in the same pattern.
        ConfettiShower(confetti, "Shower" + std::to_string(i), colors[i], Vector3(x, 1.6f, 0.35f),
                       static_cast<std::uint32_t>(17 + i * 31));
    }
    // Switched off last, once the showers are complete, so no confetti falls until someone
    // activates this object.
    confetti->SetActive(false);
    return confetti;
}

}  // namespace

// The returned Chair belongs to the object created here; the caller gets a plain pointer to it.
// The position is local to `parent`, and the parts below are local to the chair's root.
Chair* BuildDentistChair(const std::string& name, engine::Transform* parent, Vector3 position) {
    GameObject* root = GameObject::Create(name, parent);
    root->GetTransform()->SetLocalPosition(position);
    auto* chair = root->AddComponent<Chair>();

    const auto metal = Paint("ChairMetal", Color(0.9f, 0.92f, 0.95f, 1.0f), 0.8f);
    const auto dark = Paint("ChairDark", Color(0.25f, 0.28f, 0.32f, 1.0f), 0.5f);
    const auto cushion = Paint("ChairCushion", Color(0.15f, 0.65f, 0.7f, 1.0f), 0.35f);
    const auto light = Paint("LampLight", Color(1.0f, 0.97f, 0.85f, 1.0f), 0.9f);
    // The emission colour makes the lamp look lit; no light source is added, so it does not
    // brighten the patient.
    light->SetColor("_EmissionColor", Color(0.9f, 0.85f, 0.6f, 1.0f));

    Part(root, "Base", Cylinder(0.38f, 0.06f, 28), dark, Vector3(0, 0.03f, 0));
    Part(root, "Column", Cylinder(0.09f, 0.42f, 20), metal, Vector3(0, 0.25f, 0));
    // The cushion is 0.14 thick around y = 0.48, so its top is at 0.55, the same as
    // ChairSeatHeight. Change the two together, or the patient floats above the seat or sinks into
    // it.
    Part(root, "Seat", Cube(Vector3(0.64f, 0.14f, 0.64f)), cushion, Vector3(0, 0.48f, 0.04f));
    Part(root, "LegRest", Cube(Vector3(0.56f, 0.12f, 0.6f)), cushion, Vector3(0, 0.36f, 0.6f),
         Vector3(32.0f, 0, 0));
    // The negative tilt about X leans the top of the back away from the patient, towards -Z. The
    // headrest has the same angle so that it continues the line of the back.
    Part(root, "Backrest", Cube(Vector3(0.64f, 0.92f, 0.14f)), cushion, Vector3(0, 0.96f, -0.32f),
         Vector3(-10.0f, 0, 0));
    Part(root, "Headrest", Cube(Vector3(0.36f, 0.18f, 0.13f)), cushion, Vector3(0, 1.52f, -0.42f),
         Vector3(-10.0f, 0, 0));
    // The side is the sign of x: -1 makes the L parts at x = -0.38 and 1 the R parts at x = 0.38.
    for (const float side : {-1.0f, 1.0f}) {
        const std::string suffix = side < 0 ? "L" : "R";
        Part(root, "Armrest" + suffix, Cube(Vector3(0.09f, 0.06f, 0.5f)), cushion,
             Vector3(0.38f * side, 0.74f, 0.0f));
        Part(root, "ArmSupport" + suffix, Cylinder(0.025f, 0.22f, 10), metal,
             Vector3(0.38f * side, 0.62f, -0.1f));
    }

    // The lamp on its pole, bent over the patient.
    GameObject* lamp = GameObject::Create("Lamp", root->GetTransform());
    lamp->GetTransform()->SetLocalPosition(Vector3(-0.62f, 0, -0.45f));
    Part(lamp, "Pole", Cylinder(0.035f, 2.1f, 14), metal, Vector3(0, 1.05f, 0));
    // Cylinders stand along Y, so a quarter turn about Z lays the arm along X. It is 0.56 long and
    // centred on 0.28, which makes it start at the pole and end where the reach begins.
    Part(lamp, "Arm", Cylinder(0.025f, 0.56f, 12), metal, Vector3(0.28f, 2.08f, 0.0f), Vector3(0, 0, 90.0f));
    // A quarter turn about X lays this piece along Z, from the arm's end at z = 0 to the shade at
    // z = 0.5. With the lamp's own offset the shade hangs near x = -0.07, z = 0.05 of the chair,
    // over the seat.
    Part(lamp, "Reach", Cylinder(0.025f, 0.5f, 12), metal, Vector3(0.55f, 2.08f, 0.25f),
         Vector3(90.0f, 0, 0));
    Part(lamp, "Shade", Ellipsoid({0.17f, 0.07f, 0.12f}), metal, Vector3(0.55f, 2.02f, 0.5f),
         Vector3(25.0f, 0, 0));
    Part(lamp, "Light", Ellipsoid({0.13f, 0.03f, 0.09f}), light, Vector3(0.55f, 1.97f, 0.52f),
         Vector3(25.0f, 0, 0));

    // The instrument tray on the other side.
    GameObject* tray = GameObject::Create("Tray", root->GetTransform());
    tray->GetTransform()->SetLocalPosition(Vector3(0.68f, 0, 0.1f));
    Part(tray, "Stand", Cylinder(0.03f, 0.95f, 12), metal, Vector3(0, 0.47f, 0));
    Part(tray, "Plate", Cube(Vector3(0.36f, 0.03f, 0.26f)), metal, Vector3(0, 0.96f, 0.05f));
    const auto tool = Paint("TrayTool", Color(0.55f, 0.6f, 0.68f, 1.0f), 0.9f);
    // The tools lie on the plate at x = -0.1, 0 and 0.1. The plate's top is at 0.975 and a tool's
    // radius is 0.009, so a centre at 0.985 keeps them just clear of it.
    for (int i = 0; i < 3; ++i) {
        Part(tray, "Tool" + std::to_string(i), Cylinder(0.009f, 0.22f, 8), tool,
             Vector3(-0.1f + 0.1f * static_cast<float>(i), 0.985f, 0.05f), Vector3(90.0f, 0, 0));
    }
    Part(tray, "Cup", Cylinder(0.04f, 0.08f, 14), Paint("Cup", Color(0.95f, 0.55f, 0.6f, 1.0f)),
         Vector3(0.12f, 1.02f, 0.1f));

    GameObject* container = GameObject::Create("PatientContainer", root->GetTransform());
    // A figure put here with no offset sits on the cushion, because its origin is at the seat's
    // surface and not at its feet.
    container->GetTransform()->SetLocalPosition(Vector3(0, ChairSeatHeight, 0.02f));
    chair->patientContainer = container->GetTransform();
    // The whole confetti group is one entry in the list, so activating that entry starts the five
    // showers.
    chair->confettis.emplace_back(BuildConfetti(root));
    return chair;
}

// The rugs, windows and plants are placed for two chairs, at x = 0 and x = `width`; a third chair
// would need more than a larger width.
void BuildSurgeryRoom(engine::Transform* parent, float width) {
    GameObject* room = GameObject::Create("Room", parent);
    const float middle = width * 0.5f;
    // Floor and wall reach 6 units past each chair. With a width of 3.2 the span is 15.2 around
    // 1.6, so they run from -6 to 9.2.
    const float span = width + 12.0f;
    const auto floor = Paint("Floor", Color(0.78f, 0.64f, 0.5f, 1.0f), 0.35f);
    const auto wall = Paint("Wall", Color(0.82f, 0.93f, 0.93f, 1.0f), 0.1f);
    const auto trim = Paint("Trim", Color(0.98f, 0.98f, 0.97f, 1.0f), 0.4f);
    const auto stripe = Paint("Stripe", Color(0.4f, 0.75f, 0.78f, 1.0f), 0.2f);
    const auto glass = Paint("Glass", Color(0.62f, 0.82f, 0.98f, 1.0f), 0.9f);
    glass->SetColor("_EmissionColor", Color(0.35f, 0.45f, 0.55f, 1.0f));
    const auto wood = Paint("Cabinet", Color(0.96f, 0.96f, 0.94f, 1.0f), 0.5f);
    const auto handle = Paint("Handle", Color(0.5f, 0.55f, 0.6f, 1.0f), 0.8f);
    const auto pot = Paint("Pot", Color(0.85f, 0.45f, 0.3f, 1.0f), 0.3f);
    const auto leaves = Paint("Leaves", Color(0.3f, 0.65f, 0.3f, 1.0f), 0.2f);

    Part(room, "Floor", Cube(Vector3(span, 0.1f, 10.0f)), floor, Vector3(middle, -0.05f, 1.5f));
    // The wall's front face is at z = -1.55, half its thickness before its centre. The skirting,
    // the windows and the cabinet are placed against that plane, so moving the wall means moving
    // them as well.
    Part(room, "BackWall", Cube(Vector3(span, 5.0f, 0.1f)), wall, Vector3(middle, 2.5f, -1.6f));
    Part(room, "Skirting", Cube(Vector3(span, 0.14f, 0.04f)), trim, Vector3(middle, 0.07f, -1.53f));
    Part(room, "Stripe", Cube(Vector3(span, 0.12f, 0.03f)), stripe, Vector3(middle, 1.05f, -1.54f));

    const auto rug = Paint("Rug", Color(0.55f, 0.8f, 0.78f, 1.0f), 0.05f);
    for (int i = 0; i < 2; ++i) {
        // A rug 0.012 thick centred at 0.006 lies on the floor with its top just above it, so the
        // two surfaces do not share a plane and flicker.
        Part(room, "Rug" + std::to_string(i), Cylinder(0.95f, 0.012f, 40), rug,
             Vector3(width * static_cast<float>(i), 0.006f, 0.15f));
    }

    // Windows between and beside the chairs.
    for (int i = 0; i < 2; ++i) {
        // Works out to 1.2 outside each chair: for a width of 3.2 the windows are at x = -1.2 and
        // x = 4.4.
        const float x = middle + (i == 0 ? -1.0f : 1.0f) * (width * 0.5f + 1.2f);
        GameObject* window = GameObject::Create("Window" + std::to_string(i), room->GetTransform());
        window->GetTransform()->SetLocalPosition(Vector3(x, 2.0f, -1.54f));
        Part(window, "Frame", Cube(Vector3(1.3f, 1.1f, 0.04f)), trim, Vector3::Zero());
        // Pane and bar are each set a little further forward than the frame, so their faces stand
        // in front of it and are not hidden inside it.
        Part(window, "Pane", Cube(Vector3(1.16f, 0.96f, 0.03f)), glass, Vector3(0, 0, 0.02f));
        Part(window, "Bar", Cube(Vector3(0.04f, 0.96f, 0.035f)), trim, Vector3(0, 0, 0.03f));
    }

    // A cabinet with drawers between the chairs, and a plant on each side.
    GameObject* cabinet = GameObject::Create("Cabinet", room->GetTransform());
    cabinet->GetTransform()->SetLocalPosition(Vector3(middle, 0, -1.3f));
    Part(cabinet, "Body", Cube(Vector3(1.0f, 0.9f, 0.5f)), wood, Vector3(0, 0.45f, 0));
    Part(cabinet, "Top", Cube(Vector3(1.06f, 0.05f, 0.54f)), stripe, Vector3(0, 0.92f, 0));
    for (int i = 0; i < 3; ++i) {
        // Drawer centres are at 0.18, 0.45 and 0.72. Each drawer is 0.22 high, which leaves a gap
        // of 0.05 between them and keeps the top one inside the 0.9 body.
        const float y = 0.18f + 0.27f * static_cast<float>(i);
        Part(cabinet, "Drawer" + std::to_string(i), Cube(Vector3(0.9f, 0.22f, 0.02f)), trim,
             Vector3(0, y, 0.26f));
        Part(cabinet, "Knob" + std::to_string(i), Sphere(0.025f, 10, 6), handle, Vector3(0, y, 0.28f));
    }
    Part(cabinet, "Jar", Cylinder(0.08f, 0.2f, 16), glass, Vector3(-0.3f, 1.04f, 0));
    Part(cabinet, "ToothModel", Ellipsoid({0.09f, 0.11f, 0.08f}), trim, Vector3(0.28f, 1.06f, 0));

    for (int i = 0; i < 2; ++i) {
        // The plants stand 1.3 outside the chairs, at x = -1.3 and 4.5 for a width of 3.2.
        const float x = i == 0 ? -1.3f : width + 1.3f;
        GameObject* plant = GameObject::Create("Plant" + std::to_string(i), room->GetTransform());
        plant->GetTransform()->SetLocalPosition(Vector3(x, 0, -1.1f));
        Part(plant, "Pot", Cylinder(0.2f, 0.4f, 18), pot, Vector3(0, 0.2f, 0));
        Part(plant, "Bush", Ellipsoid({0.34f, 0.42f, 0.34f}), leaves, Vector3(0, 0.78f, 0));
        Part(plant, "Top", Ellipsoid({0.22f, 0.28f, 0.22f}), leaves, Vector3(0.08f, 1.18f, 0.05f));
    }
}

}  // namespace Molaris::Content
