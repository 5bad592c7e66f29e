/*
 * Builds a complete tooth as one object tree: the finished look, a dirt grid, a hole with its
 * filling, a grid of pieces to cut and a rig for pulling, each under its own child of the root.
 * The helpers find and animate parts by child name, so a name given in one is a key in another.
 * All body parts share one size, are centred on the root and face -Z. BuildTooth runs the helpers
 * in a set order: the child objects first, then the components and the links that look those
 * children up.
 */
#include "content/tooth/ToothBuilder.h"

#include <map>
#include <tuple>

#include "content/materials/Materials.h"
#include "engine/animation/Animation.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/core/Layers.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Primitives.h"
#include "game/teeth/Cutting.h"
#include "game/teeth/Dirt.h"
#include "game/teeth/Fill.h"
#include "game/teeth/Pull.h"
#include "game/teeth/RestoredLook.h"
#include "game/teeth/Tooth.h"
#include "game/teeth/ToothPullingStataeMachine.h"

namespace Molaris::Content {

using engine::AnimationClip;
using engine::AnimationCurve;
using engine::ClipProperty;
using engine::GameObject;
using engine::Transform;
using engine::Vector3;

namespace {

// Tooth body size: width, height, depth.
constexpr float kWidth = 1.0f;
// The body is centred on the root's origin, so local y runs from -0.7 at the bottom to 0.7 at the
// top of the crown.
constexpr float kHeight = 1.4f;
// The front face lies at z = -kDepth * 0.5 = -0.5; dirt, hole, restoration and target area are
// placed from it, further out being more negative.
constexpr float kDepth = 1.0f;
// How far the pulled tooth rises above its socket.
constexpr float kPullHeight = 1.2f;
// The forceps holder sits at the front of the crown.
constexpr float kCrown = 0.55f;

// The member initialisers fetch the materials whenever a Palette is made, so BuildTooth makes one
// and passes it by reference to the helpers.
struct Palette {
    std::shared_ptr<engine::Material> enamel = ColoredMaterial("Enamel", {0.96f, 0.95f, 0.9f, 1});
    std::shared_ptr<engine::Material> decay = ColoredMaterial("Decay", {0.45f, 0.3f, 0.15f, 1});
    std::shared_ptr<engine::Material> dirt = ColoredMaterial("Dirt", {0.55f, 0.5f, 0.2f, 1});
    std::shared_ptr<engine::Material> hole = ColoredMaterial("Hole", {0.2f, 0.12f, 0.08f, 1});
    std::shared_ptr<engine::Material> filling = ColoredMaterial("Filling", {0.82f, 0.84f, 0.9f, 1});
    std::shared_ptr<engine::Material> bad = ColoredMaterial("BadTooth", {0.6f, 0.5f, 0.3f, 1});
};

// The position is local to the parent. The layer is not taken over from the parent: a child made
// without one is put on layer 0, so objects that need their own layer must pass it.
GameObject* Child(const char* name, Transform* parent, Vector3 localPosition = Vector3::Zero(),
                  int layer = 0) {
    GameObject* object = GameObject::Create(name, parent);
    object->GetTransform()->SetLocalPosition(localPosition);
    object->SetLayer(layer);
    return object;
}

void Draw(GameObject* object, std::shared_ptr<engine::Mesh> mesh,
          std::shared_ptr<engine::Material> material) {
    object->AddComponent<engine::MeshFilter>(std::move(mesh));
    object->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(std::move(material));
}

// Returns the collider so that a caller can adjust it further, as BuildHole does to make its box a
// trigger.
engine::BoxCollider* Box(GameObject* object, Vector3 size, Vector3 center = Vector3::Zero()) {
    auto* box = object->AddComponent<engine::BoxCollider>();
    box->SetSize(size);
    box->SetCenter(center);
    return box;
}

// The teeth's meshes by what they are built from. Teeth built while others live draw the same mesh objects:
// each is built once, and the renderer sees them as one at once. Held weakly, so a mesh goes with the last
// object drawing it; a renderer that edits its mesh gets its own copy first.
enum class MeshKind { Capsule, Sphere, Cylinder, Cube };
// What a, b and c mean depends on the kind: radius, height and a segment count for a capsule or
// cylinder, radius and two counts for a sphere, three side lengths for a cube. Counts travel as
// floats and are cast back to int. The floats are compared exactly as part of the key, so only
// identical values share a mesh.
std::shared_ptr<engine::Mesh> SharedMesh(MeshKind kind, float a, float b, float c) {
    static std::map<std::tuple<MeshKind, float, float, float>, std::weak_ptr<engine::Mesh>> living;
    // A new key gets an empty weak pointer here and a dead mesh leaves an expired one; both fail
    // the lock below, so both are built afresh into the same slot.
    std::weak_ptr<engine::Mesh>& slot = living[{kind, a, b, c}];
    if (std::shared_ptr<engine::Mesh> mesh = slot.lock()) return mesh;
    std::shared_ptr<engine::Mesh> mesh;
    switch (kind) {
        case MeshKind::Capsule:
            mesh = engine::Primitives::Capsule(a, b, static_cast<int>(c), 8);
            break;
        case MeshKind::Sphere:
            mesh = engine::Primitives::Sphere(a, static_cast<int>(b), static_cast<int>(c));
            break;
        case MeshKind::Cylinder:
            mesh = engine::Primitives::Cylinder(a, b, static_cast<int>(c));
            break;
        case MeshKind::Cube:
            mesh = engine::Primitives::Cube({a, b, c});
            break;
    }
    // The slot does not keep the mesh alive: the returned pointer is its only owner until the
    // caller hands it on.
    slot = mesh;
    return mesh;
}

// Result, ToothWithHole, Bad and Good all draw this one mesh, so swapping one for another keeps
// the tooth's outline.
std::shared_ptr<engine::Mesh> ToothMesh() {
    return SharedMesh(MeshKind::Capsule, kWidth * 0.5f, kHeight, 24);
}

// The finished tooth: smooth enamel, with the restoration (a filling on the crown's front) for teeth that
// were drilled or filled.
void BuildResult(Transform* root, const Palette& palette) {
    GameObject* result = Child("Result", root);
    Draw(Child("Tooth", result->GetTransform()), ToothMesh(), palette.enamel);
    GameObject* restoration =
        Child("Restoration", result->GetTransform(), {0.0f, 0.25f, -kDepth * 0.5f - 0.02f});
    // Cylinders stand along Y; the quarter turn about X points the flat face to the front. Local z
    // then runs vertically, so the 0.8 scale below makes an oval 0.48 wide and 0.384 high.
    restoration->GetTransform()->SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
    restoration->GetTransform()->SetLocalScale({1.0f, 1.0f, 0.8f});
    Draw(restoration, SharedMesh(MeshKind::Cylinder, 0.24f, 0.06f, 20), palette.filling);
    // Switched off separately from Result, so showing Result alone gives plain enamel.
    restoration->SetActive(false);
    result->SetActive(false);
}

// The finished look picks the restoration once the tooth knows its problems (a level's), see RestoredLook.
void WireResult(Transform* root, Tooth& tooth) {
    // Needs BuildResult to have run, as the lookup is used without a check.
    Transform* result = root->Find("Result");
    auto* look = result->GetGameObject()->AddComponent<RestoredLook>();
    look->tooth = &tooth;
    look->restoration = result->Find("Restoration")->GetGameObject();
    // BuildCut makes the cap only when there are healthy rows, so it must run before this, and a
    // missing cap just leaves cutCap unset.
    if (Transform* cap = root->Find("ToothToCut/Cap")) look->cutCap = cap->GetGameObject();
}

// Spreads the pieces evenly over the front. With no rows or no columns the Dirt object is still
// made, but stays empty.
void BuildDirt(Transform* root, const ToothOptions& options, const Palette& palette) {
    GameObject* dirt = Child("Dirt", root);
    auto mesh = SharedMesh(MeshKind::Sphere, 0.09f, 10, 6);
    for (int row = 0; row < options.dirtRows; ++row) {
        for (int column = 0; column < options.dirtColumns; ++column) {
            // Columns span -0.3 to 0.3: three of them land at -0.3, 0 and 0.3. A single column is
            // centred instead, which also avoids dividing by zero.
            const float x = options.dirtColumns > 1 ? -0.3f + 0.6f * static_cast<float>(column) /
                                                                  static_cast<float>(options.dirtColumns - 1)
                                                    : 0.0f;
            // Rows span -0.3 to 0.4, so three land at -0.3, 0.05 and 0.4; a single row sits at 0.
            const float y = options.dirtRows > 1 ? -0.3f + 0.7f * static_cast<float>(row) /
                                                               static_cast<float>(options.dirtRows - 1)
                                                 : 0.0f;
            GameObject* piece =
                Child("DirtPiece", dirt->GetTransform(), {x, y, -kDepth * 0.5f - 0.05f}, DirtPartsLayerIndex);
            Draw(piece, mesh, palette.dirt);
            // The same radius as the drawn sphere, so what is hit matches what is seen.
            piece->AddComponent<engine::SphereCollider>()->SetRadius(0.09f);
        }
    }
}

void BuildHole(Transform* root, const Palette& palette) {
    GameObject* withHole = Child("ToothWithHole", root);
    Draw(withHole, ToothMesh(), palette.enamel);
    // The hole's box: its x and y bound the hole on the front face; deep enough to hold the object's own z.
    Box(withHole, {0.4f, 0.4f, kDepth * 1.2f}, {0.0f, 0.2f, 0.0f})->SetIsTrigger(true);

    // Its centre (0, 0.2, -0.5) lies inside the trigger box above, which covers x from -0.2 to
    // 0.2, y from 0 to 0.4 and z from -0.6 to 0.6.
    GameObject* hole = Child("Hole", withHole->GetTransform(), {0.0f, 0.2f, -kDepth * 0.5f});
    Draw(hole, SharedMesh(MeshKind::Cylinder, 0.18f, 0.04f, 16), palette.hole);
    hole->GetTransform()->SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
    GameObject* filling = Child("Filling", hole->GetTransform(), {0.0f, 0.01f, 0.0f});
    Draw(filling, SharedMesh(MeshKind::Cylinder, 0.17f, 0.05f, 16), palette.filling);

    auto clip = std::make_shared<AnimationClip>(std::string(Fill::FillAnimation));
    // The curve path is relative to the object carrying the Animation, here Hole, so it must match
    // the child's name. All three axes grow together from 0 to 1 over one second.
    for (auto property : {ClipProperty::LocalScaleX, ClipProperty::LocalScaleY, ClipProperty::LocalScaleZ}) {
        clip->SetCurve("Filling", property, AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f));
    }
    // Matches the curves' first key, so the filling has no size until the clip is played.
    filling->GetTransform()->SetLocalScale(Vector3::Zero());
    auto* player = hole->AddComponent<engine::Animation>();
    player->SetPlayAutomatically(false);
    player->AddClip(clip, std::string(Fill::FillAnimation));
}

// Lays decayed rows over healthy ones in one grid filling the tooth's width and height. For
// example, 2 cut rows, 3 stay rows and 4 columns give pieces 0.25 wide and 0.28 high.
void BuildCut(Transform* root, const ToothOptions& options, const Palette& palette) {
    GameObject* toothToCut = Child("ToothToCut", root);
    GameObject* cut = Child("Cut", toothToCut->GetTransform());
    GameObject* stay = Child("Stay", toothToCut->GetTransform());
    const int rows = options.cutRows + options.stayRows;
    // The lower bound of 1 here and below only guards the division; with a count of zero the loops
    // make no pieces.
    const float pieceWidth = kWidth / static_cast<float>(std::max(1, options.cutColumns));
    const float pieceHeight = kHeight / static_cast<float>(std::max(1, rows));
    // What is seen of the healthy part: one smooth body under the decay, not the pieces the drill works on
    // (those keep their colliders and lose their renderers below).
    const float bodyHeight = pieceHeight * static_cast<float>(options.stayRows);
    // In the example bodyHeight is 0.84, so the body is centred at y = -0.7 + 0.42 = -0.28 and the
    // healthy part ends at 0.14. Without healthy rows there is neither a body nor a cap.
    if (options.stayRows > 0) {
        GameObject* body =
            Child("Body", toothToCut->GetTransform(), {0.0f, -kHeight * 0.5f + bodyHeight * 0.5f, 0.0f});
        // The height is never less than the width, which is twice the capsule's radius: 0.84
        // becomes 1.0.
        Draw(body, SharedMesh(MeshKind::Capsule, kWidth * 0.5f, std::max(bodyHeight, kWidth), 24),
             palette.enamel);
        // The filling where the decay was, shown on the finished tooth.
        GameObject* cap =
            Child("Cap", toothToCut->GetTransform(), {0.0f, -kHeight * 0.5f + bodyHeight - 0.05f, 0.0f});
        cap->GetTransform()->SetLocalScale({0.96f, 0.6f, 0.92f});
        Draw(cap, SharedMesh(MeshKind::Sphere, 0.5f, 20, 10), palette.filling);
        cap->SetActive(false);
    }
    // The 0.96 leaves a narrow gap between neighbouring pieces.
    auto mesh = SharedMesh(MeshKind::Cube, pieceWidth * 0.96f, pieceHeight * 0.96f, kDepth * 0.9f);
    for (int row = 0; row < rows; ++row) {
        // Top rows first: decay sits on the crown.
        const bool decayed = row < options.cutRows;
        // Counts down from the top: with pieces 0.28 high, row 0 is centred at 0.56 and row 2, the
        // first healthy one in the example, at 0.
        const float y = kHeight * 0.5f - pieceHeight * (static_cast<float>(row) + 0.5f);
        for (int column = 0; column < options.cutColumns; ++column) {
            const float x = -kWidth * 0.5f + pieceWidth * (static_cast<float>(column) + 0.5f);
            GameObject* piece = Child(decayed ? "Decayed" : "Healthy", (decayed ? cut : stay)->GetTransform(),
                                      {x, y, 0.0f}, CuttingLayerIndex);
            Draw(piece, mesh, decayed ? palette.decay : palette.enamel);
            if (!decayed) piece->GetComponent<engine::MeshRenderer>()->SetEnabled(false);
            Box(piece, {pieceWidth * 0.96f, pieceHeight * 0.96f, kDepth * 0.9f});
        }
    }
}

// The names Bad, Good and ForcepsContainer are the curve paths of PullingController's clips,
// relative to this rig that carries the Animator; renaming one means changing both places.
void BuildPullRig(Transform* root, const Palette& palette) {
    GameObject* rig = Child("ToothToRemove", root);
    // The old and the new tooth carry a box on "Tooth" a little inside the tooth's own, so a ray from outside
    // meets the tooth's box first, while the forceps hanging on the moving tooth (its ray starts in front of
    // the crown, at the crown's height) keeps meeting the tooth it holds.
    const Vector3 heldBox(kWidth * 0.9f, kHeight * 0.92f, kDepth * 0.9f);
    // The held box's front is at z = -0.45, while the root's box reaches -0.5, so a ray from the
    // front meets the root 0.05 earlier.
    GameObject* bad = Child("Bad", rig->GetTransform(), Vector3::Zero(), ToothLayerIndex);
    Draw(bad, ToothMesh(), palette.bad);
    Box(bad, heldBox);
    // Starts raised because the Idle clip sets no position for it. Idle's Active curve is what
    // hides it, not this function.
    GameObject* good = Child("Good", rig->GetTransform(), {0.0f, kPullHeight, 0.0f}, ToothLayerIndex);
    Draw(good, ToothMesh(), palette.enamel);
    Box(good, heldBox);
    // The start height equals Idle's constant, so the holder does not jump when the animator takes
    // over.
    Child("ForcepsContainer", rig->GetTransform(), {0.0f, kCrown, -kDepth * 0.5f});
    rig->AddComponent<engine::Animator>()->SetRuntimeAnimatorController(PullingController());
}

void BuildEffect(Transform* root, Molaris::Tooth& tooth) {
    GameObject* fx = Child("CompleteFx", root, {0.0f, kHeight * 0.5f, -kDepth * 0.5f});
    // Set up while inactive, so that switching on does not start it.
    fx->SetActive(false);
    auto* particles = fx->AddComponent<engine::ParticleSystem>();
    particles->playOnAwake = false;
    particles->looping = false;
    particles->duration = 0.5f;
    // Nothing is emitted over time; each play gives just the one burst of 24 particles at time 0.
    particles->rateOverTime = 0.0f;
    particles->bursts = {{0.0f, 24}};
    particles->startLifetime = 0.6f;
    particles->startSpeed = 1.5f;
    particles->startSize = 0.08f;
    particles->startColor = {0.85f, 0.95f, 1.0f, 1.0f};
    particles->shape = engine::ParticleSystemShape::Sphere;
    particles->shapeRadius = 0.3f;
    fx->SetActive(true);
    tooth.completeFx = particles;
}

}  // namespace

// Runs for every tooth built; repeating it writes the same names to the same indices.
void RegisterLayers() {
    engine::LayerMask::SetLayerName(ToothLayerIndex, "Tooth");
    engine::LayerMask::SetLayerName(TargetAreaLayerIndex, "TargetArea");
    engine::LayerMask::SetLayerName(DirtPartsLayerIndex, "DirtParts");
    engine::LayerMask::SetLayerName(CuttingLayerIndex, "Cutting");
}

// Makes a new controller with new clips on each call, so each tooth has its own. Once triggered,
// the states run in one line from Idle to Finish: lift the old tooth, swap it at the top, lower
// the new one.
std::shared_ptr<engine::AnimatorController> PullingController() {
    auto controller = std::make_shared<engine::AnimatorController>("ToothPulling");
    controller->AddParameter(std::string(Pull::StartPullTrigger),
                             engine::AnimatorControllerParameterType::Trigger);

    auto clip = [](const char* name) {
        auto c = std::make_shared<AnimationClip>(name);
        // These clips are played by an Animator, unlike the fill clip in BuildHole, which goes to
        // an Animation component.
        c->SetLegacy(false);
        c->SetLength(1.0f);
        return c;
    };
    auto constant = [](float value) { return AnimationCurve::Constant(0.0f, 1.0f, value); };
    auto linear = [](float from, float to) { return AnimationCurve::Linear(0.0f, from, 1.0f, to); };

    auto idle = clip("Idle");
    idle->SetCurve("Bad", ClipProperty::Active, constant(1));
    idle->SetCurve("Bad", ClipProperty::LocalPositionY, constant(0));
    idle->SetCurve("Good", ClipProperty::Active, constant(0));
    idle->SetCurve("ForcepsContainer", ClipProperty::LocalPositionY, constant(kCrown));

    auto pulling = clip("Pulling");
    pulling->SetCurve("Bad", ClipProperty::Active, constant(1));
    pulling->SetCurve("Bad", ClipProperty::LocalPositionY, linear(0, kPullHeight));
    pulling->SetCurve("Good", ClipProperty::Active, constant(0));
    // Rises from 0.55 to 1.75, the same 1.2 in the same time as Bad, so the holder keeps its place
    // on the moving tooth.
    pulling->SetCurve("ForcepsContainer", ClipProperty::LocalPositionY, linear(kCrown, kCrown + kPullHeight));

    // Good appears at exactly the height where Bad ended, and the holder stays at 1.75, so the
    // exchange shows no jump.
    auto swapping = clip("Swapping");
    swapping->SetCurve("Bad", ClipProperty::Active, constant(0));
    swapping->SetCurve("Good", ClipProperty::Active, constant(1));
    swapping->SetCurve("Good", ClipProperty::LocalPositionY, constant(kPullHeight));
    swapping->SetCurve("ForcepsContainer", ClipProperty::LocalPositionY, constant(kCrown + kPullHeight));

    // Holds the same pose as Swapping, keeping the new tooth raised until Inserting begins.
    auto returning = clip("Returning");
    returning->SetCurve("Bad", ClipProperty::Active, constant(0));
    returning->SetCurve("Good", ClipProperty::Active, constant(1));
    returning->SetCurve("Good", ClipProperty::LocalPositionY, constant(kPullHeight));
    returning->SetCurve("ForcepsContainer", ClipProperty::LocalPositionY, constant(kCrown + kPullHeight));

    // The reverse of the lift: tooth and holder go down together by 1.2, the holder from 1.75 back
    // to 0.55.
    auto inserting = clip("Inserting");
    inserting->SetCurve("Bad", ClipProperty::Active, constant(0));
    inserting->SetCurve("Good", ClipProperty::Active, constant(1));
    inserting->SetCurve("Good", ClipProperty::LocalPositionY, linear(kPullHeight, 0));
    inserting->SetCurve("ForcepsContainer", ClipProperty::LocalPositionY,
                        linear(kCrown + kPullHeight, kCrown));

    auto finish = clip("Finish");
    finish->SetCurve("Bad", ClipProperty::Active, constant(0));
    finish->SetCurve("Good", ClipProperty::Active, constant(1));
    finish->SetCurve("Good", ClipProperty::LocalPositionY, constant(0));
    finish->SetCurve("ForcepsContainer", ClipProperty::LocalPositionY, constant(kCrown));

    controller->AddState("Idle", idle);
    controller->AddState("Pulling", pulling);
    controller->AddState("Swapping", swapping);
    controller->AddState("Returning", returning);
    controller->AddState("Inserting", inserting);
    controller->AddState("Finish", finish);
    controller->SetDefaultState("Idle");

    // The only step that waits for a trigger; the later ones follow by exit transitions. Finish
    // has no transition out, so the new tooth stays in place.
    controller->FindState("Idle")->AddTransition("Pulling").AddCondition(
        engine::AnimatorConditionMode::If, 0.0f, std::string(Pull::StartPullTrigger));
    controller->FindState("Pulling")->AddExitTransition("Swapping");
    controller->FindState("Swapping")->AddExitTransition("Returning");
    controller->FindState("Returning")->AddExitTransition("Inserting");
    controller->FindState("Inserting")->AddExitTransition("Finish");

    // The behaviour is attached by state name, so these constants have to agree with the names
    // passed to AddState.
    controller->AddBehaviour<ToothPullingStataeMachine>(
        {std::string(ToothPullingStataeMachine::PullingStateName),
         std::string(ToothPullingStataeMachine::SwappingStateName),
         std::string(ToothPullingStataeMachine::InsertingStateName)});
    return controller;
}

ToothParts BuildTooth(const std::string& name, Transform* parent, Vector3 position,
                      const ToothOptions& options) {
    RegisterLayers();
    const Palette palette;
    ToothParts parts;
    parts.root = GameObject::Create(name, parent);
    parts.root->SetLayer(ToothLayerIndex);
    Transform* root = parts.root->GetTransform();
    // A world position, unlike the children's, which are local to the root.
    root->SetPosition(position);
    Box(parts.root, {kWidth, kHeight, kDepth});

    // A thin plate in front of the tooth, from z = -0.625 to -0.575, clear of the root's box that
    // ends at -0.5. Its own layer tells it apart from the tooth.
    GameObject* target = Child("TargetArea", root, {0.0f, 0.0f, -kDepth * 0.5f - 0.1f}, TargetAreaLayerIndex);
    Box(target, {kWidth, kHeight, 0.05f});

    // These five build the children that the lookups below rely on, so they come before any
    // component is added to the root.
    BuildResult(root, palette);
    BuildDirt(root, options, palette);
    BuildHole(root, palette);
    BuildCut(root, options, palette);
    BuildPullRig(root, palette);

    parts.tooth = parts.root->AddComponent<Tooth>();
    parts.tooth->resultContaier = root->Find("Result");
    // Needs the Tooth component as well as the Result and Cap objects, hence its place after all
    // of them.
    WireResult(root, *parts.tooth);
    BuildEffect(root, *parts.tooth);
    parts.dirt = parts.root->AddComponent<Dirt>();
    parts.fill = parts.root->AddComponent<Fill>();
    parts.cutting = parts.root->AddComponent<Cutting>();
    parts.pull = parts.root->AddComponent<Pull>();
    // Uses the caller's material when one is given, otherwise plain white.
    parts.pull->insertedToothMaterial = options.insertedToothMaterial
                                            ? options.insertedToothMaterial
                                            : ColoredMaterial("InsertedTooth", {1, 1, 1, 1});
    return parts;
}

}  // namespace Molaris::Content
