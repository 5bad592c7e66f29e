/*
 * Turns a PatientLook into a seated figure made of simple shapes, and makes the looping body clips
 * that move it. The figure is a tree of empty joints with shapes hung on them, so turning a joint
 * carries everything below it. The clips reach those joints by path, which ties them to the names
 * and rest heights used in the builders; since the names are the same for each patient, one set of
 * clips fits them all. While the head is built, the FullBody component is given the renderers and
 * hair meshes that belong to the look.
 */
#include "content/patients/PatientBuilder.h"

#include <string>
#include <utility>

#include "content/head/HeadMeshes.h"
#include "content/materials/Materials.h"
#include "content/patients/PatientMeshes.h"
#include "content/tools/ToolParts.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationCurve.h"
#include "engine/animation/Animator.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "screens/face/FullBody.h"

namespace Molaris::Content {

namespace {

using engine::AnimationClip;
using engine::AnimationCurve;
using engine::ClipProperty;
using engine::Color;
using engine::GameObject;
using engine::Keyframe;
using engine::Vector3;
using engine::Primitives::Capsule;
using engine::Primitives::Sphere;

constexpr float HeadRadius = 0.13f;
// Head space (the level head's units) to the figure's head: skull to skull.
constexpr float HeadSpaceScale = HeadRadius / HeadSpaceSkullRadius;

std::shared_ptr<engine::Material> Paint(const std::string& name, Color color, float gloss = 0.2f) {
    return GlossyMaterial(name, color, gloss);
}

// The object must not be null; the result is whatever renderer sits on that object itself, not on
// its children.
engine::MeshRenderer* RendererOf(GameObject* object) {
    return object->GetComponent<engine::MeshRenderer>();
}

// A holder for a head-space hair piece, placed so the level head's skull lands on the figure's skull.
GameObject* HairPieceHolder(engine::Prefab& prefab, GameObject* head, const char* name,
                            std::shared_ptr<engine::Mesh> mesh, std::shared_ptr<engine::Material> hair) {
    // Must equal the position of the "Skull" part in BuildHead, or beard and moustache shift
    // against the face.
    const Vector3 skull(0.0f, 0.14f, 0.0f);
    // A head-space point p ends up at origin + p * scale. Putting the skull's centre in for p
    // gives exactly `skull`, so the two centres coincide whatever the scale.
    const Vector3 origin = skull - HeadShape{}.centre * HeadSpaceScale;
    GameObject* holder = AddPart(&prefab, head, name, std::move(mesh), std::move(hair), origin);
    holder->GetTransform()->SetLocalScale(Vector3(HeadSpaceScale, HeadSpaceScale, HeadSpaceScale));
    return holder;
}

// Hangs the head on the torso and fills in the parts of `body` that describe it. The skin and hair
// materials come from the caller, because arms and hands wear the same skin.
void BuildHead(engine::Prefab& prefab, GameObject* torso, const PatientLook& look, Leveling::FullBody& body,
               const std::shared_ptr<engine::Material>& skin, const std::shared_ptr<engine::Material>& hair) {
    GameObject* head = AddPoint(&prefab, torso, "Head", Vector3(0.0f, 0.6f, 0.0f));
    AddPart(&prefab, head, "Neck", engine::Primitives::Cylinder(0.055f, 0.1f, 14), skin,
            Vector3(0, 0.02f, 0));
    GameObject* skull =
        AddPart(&prefab, head, "Skull", Ellipsoid({HeadRadius * 0.92f, HeadRadius, HeadRadius * 0.95f}), skin,
                Vector3(0.0f, 0.14f, 0.0f));
    // The skull's renderer stands for the skin in `body`. Ears, nose and neck are separate
    // renderers that share its material object, so changing that material shows on all of them,
    // while giving the skull another one does not.
    body.skin = RendererOf(skull);
    body.skinIndex = 0;
    // The skull is about 0.12 wide to each side, so the ears' centres lie on its surface and half
    // of each ear shows. The nose is set on the front in the same way.
    AddPart(&prefab, head, "EarL", Sphere(0.028f, 10, 8), skin, Vector3(-0.118f, 0.14f, 0.0f));
    AddPart(&prefab, head, "EarR", Sphere(0.028f, 10, 8), skin, Vector3(0.118f, 0.14f, 0.0f));
    AddPart(&prefab, head, "Nose", Ellipsoid({0.018f, 0.026f, 0.022f}, Vector3::Zero(), 10, 8), skin,
            Vector3(0.0f, 0.135f, 0.123f));

    const auto eyeWhite = Paint("EyeWhite", Color(0.97f, 0.97f, 0.97f, 1.0f), 0.6f);
    const auto pupil = Paint("Pupil", Color(0.12f, 0.1f, 0.1f, 1.0f), 0.8f);
    for (const float side : {-1.0f, 1.0f}) {
        const char* eyeName = side < 0 ? "EyeL" : "EyeR";
        GameObject* eye = AddPart(&prefab, head, eyeName, Sphere(0.021f, 12, 8), eyeWhite,
                                  Vector3(0.042f * side, 0.165f, 0.108f));
        // The pupil is a child of the eye. Its front reaches 0.015 + 0.011 = 0.026, past the eye's
        // radius of 0.021, so it shows as a small dot on the white.
        AddPart(&prefab, eye, "Pupil", Sphere(0.011f, 10, 6), pupil, Vector3(0.0f, 0.0f, 0.015f));
    }

    // Hair: a cap over the skull, with a long fall behind for long hair or a bun on top.
    GameObject* hairObject = nullptr;
    // Each style must set hairObject, since its renderer is read after the switch; a new style
    // needs its own case here.
    switch (look.hairStyle) {
        case HairStyle::Short:
            hairObject = AddPart(&prefab, head, "Hair",
                                 Ellipsoid({HeadRadius * 0.97f, HeadRadius * 0.62f, HeadRadius * 1.0f}), hair,
                                 Vector3(0.0f, 0.205f, -0.012f));
            break;
        case HairStyle::Long:
            hairObject = AddPart(&prefab, head, "Hair",
                                 Ellipsoid({HeadRadius * 1.0f, HeadRadius * 0.66f, HeadRadius * 1.02f}), hair,
                                 Vector3(0.0f, 0.2f, -0.01f));
            // The fall and the bun hang under the hair cap, so their positions are measured from
            // the cap and not from the head.
            AddPart(&prefab, hairObject, "Fall", Ellipsoid({0.125f, 0.16f, 0.06f}), hair,
                    Vector3(0.0f, -0.1f, -0.07f));
            break;
        case HairStyle::Bun:
            hairObject = AddPart(&prefab, head, "Hair",
                                 Ellipsoid({HeadRadius * 0.98f, HeadRadius * 0.6f, HeadRadius * 1.0f}), hair,
                                 Vector3(0.0f, 0.21f, -0.012f));
            AddPart(&prefab, hairObject, "Bun", Sphere(0.06f, 14, 10), hair, Vector3(0.0f, 0.07f, -0.06f));
            break;
        case HairStyle::Bald:
            // The eyebrows carry the hair colour.
            hairObject = AddPart(&prefab, head, "Hair", Ellipsoid({0.026f, 0.006f, 0.008f}), hair,
                                 Vector3(-0.045f, 0.2f, 0.118f));
            AddPart(&prefab, hairObject, "BrowR", Ellipsoid({0.026f, 0.006f, 0.008f}), hair,
                    Vector3(0.09f, 0, 0));
            break;
    }
    // The bald case has made its eyebrows already; a second pair would overlap them.
    if (look.hairStyle != HairStyle::Bald) {
        AddPart(&prefab, head, "BrowL", Ellipsoid({0.024f, 0.005f, 0.007f}), hair,
                Vector3(-0.045f, 0.198f, 0.116f));
        AddPart(&prefab, head, "BrowR", Ellipsoid({0.024f, 0.005f, 0.007f}), hair,
                Vector3(0.045f, 0.198f, 0.116f));
    }
    body.hair = RendererOf(hairObject);
    body.hairIndex = 0;

    const auto lips = Paint(look.name + "Lips", look.lips, 0.5f);
    GameObject* lipsObject = AddPart(&prefab, head, "Lips", Ellipsoid({0.034f, 0.011f, 0.012f}), lips,
                                     Vector3(0.0f, 0.085f, 0.117f));
    body.lips = RendererOf(lipsObject);
    body.lipIndex = 0;
    // Lipstick is the same lip colour with more gloss, 0.8 against 0.5. Without it the override
    // stays unset. The lips themselves are built with the plain material in both cases.
    if (look.lipstick) body.lipsMaterialOverride = Paint(look.name + "Lipstick", look.lips, 0.8f);

    // A look with no mesh gets no holder. The pointers are still copied to `body` below, so a null
    // there means that the patient has no such piece.
    if (look.moustache) HairPieceHolder(prefab, head, "Moustache", look.moustache, hair);
    if (look.beard) HairPieceHolder(prefab, head, "Beard", look.beard, hair);
    body.moustacheMesh = look.moustache;
    body.beardMesh = look.beard;
}

// `side` is -1 for the left arm and 1 for the right, and serves purely to mirror the shoulder. The
// arm object is an empty joint at the shoulder, which is the point the clips turn it about.
void BuildArm(engine::Prefab& prefab, GameObject* torso, const char* name, float side,
              const std::shared_ptr<engine::Material>& sleeve,
              const std::shared_ptr<engine::Material>& skin) {
    GameObject* arm = AddPoint(&prefab, torso, name, Vector3(0.2f * side, 0.5f, 0.0f));
    // Hanging down from the shoulder, the forearm resting forward on the lap.
    AddPart(&prefab, arm, "Upper", CapsuleAt(0.05f, 0.3f, Vector3(0, -0.13f, 0)), sleeve, Vector3::Zero());
    // The elbow is at the lower end of the upper arm. Turning it by -70 about X swings the forearm
    // from hanging down to pointing forward, 20 degrees short of level. The body clips do not
    // touch this joint, so the bend stays when the arm is raised.
    GameObject* elbow = AddPoint(&prefab, arm, "Elbow", Vector3(0.0f, -0.27f, 0.0f), Vector3(-70.0f, 0, 0));
    AddPart(&prefab, elbow, "Forearm", CapsuleAt(0.042f, 0.26f, Vector3(0, -0.11f, 0)), skin,
            Vector3::Zero());
    AddPart(&prefab, elbow, "Hand", Sphere(0.05f, 12, 8), skin, Vector3(0.0f, -0.25f, 0.0f));
}

// Builds a seated leg from two opposite quarter turns; the clips do not animate it.
void BuildLeg(engine::Prefab& prefab, GameObject* hips, const char* name, float side,
              const std::shared_ptr<engine::Material>& trousers,
              const std::shared_ptr<engine::Material>& shoe) {
    GameObject* leg =
        AddPoint(&prefab, hips, name, Vector3(0.095f * side, 0.0f, 0.02f), Vector3(90.0f, 0, 0));
    // The thigh runs forward along the seat, the shin hangs down from the knee.
    AddPart(&prefab, leg, "Thigh", CapsuleAt(0.075f, 0.46f, Vector3(0, 0.2f, 0)), trousers, Vector3::Zero());
    // Undoes the quarter turn of the leg, so below the knee Y is upright again and the shin's
    // negative offsets hang down. The shoe's centre ends 0.4 below the hips, or 0.32 below the
    // figure's origin, which is why the figure needs a seat under it.
    GameObject* knee = AddPoint(&prefab, leg, "Knee", Vector3(0.0f, 0.4f, 0.0f), Vector3(-90.0f, 0, 0));
    AddPart(&prefab, knee, "Shin", CapsuleAt(0.062f, 0.44f, Vector3(0, -0.18f, 0)), trousers,
            Vector3::Zero());
    AddPart(&prefab, knee, "Shoe", Ellipsoid({0.06f, 0.04f, 0.1f}), shoe, Vector3(0.0f, -0.4f, 0.05f));
}

// A looping clip from (path, property, keys) entries, all over `length` seconds.
struct Track {
    // Names from the object with the animator down to the joint, joined by slashes and without the
    // root's own name, which differs from patient to patient.
    std::string path;
    ClipProperty property;
    std::vector<Keyframe> keys;
};

// Takes the tracks by value so that their keys can be moved into the curves. The last key of a
// track belongs at `length`, with the value of the first, or the loop jumps when it starts over.
std::shared_ptr<AnimationClip> LoopClip(const char* name, float length, std::vector<Track> tracks) {
    auto clip = std::make_shared<AnimationClip>(name);
    clip->SetLength(length);
    clip->SetWrapMode(engine::WrapMode::Loop);
    clip->SetLegacy(false);
    for (auto& track : tracks)
        clip->SetCurve(track.path, track.property, AnimationCurve(std::move(track.keys)));
    return clip;
}

// A smooth back-and-forth between a and b over the length (a at both ends).
std::vector<Keyframe> Swing(float length, float a, float b) {
    // Swing(3, 8, 12) gives 8 at 0 s, 12 at 1.5 s and 8 again at 3 s, so the end runs into the
    // start without a step.
    return {Keyframe(0, a), Keyframe(length * 0.5f, b), Keyframe(length, a)};
}

// A controller with a single state, named after its clip, and no parameters: the body repeats one
// movement until it is given another controller.
std::shared_ptr<engine::AnimatorController> Controller(const char* name,
                                                       std::shared_ptr<AnimationClip> clip) {
    auto controller = std::make_shared<engine::AnimatorController>(name);
    controller->AddState(clip->Name(), clip);
    return controller;
}

// These paths repeat the object names given in BuildPatient and its helpers. Rename a joint there
// and the path here has to follow, or the clips no longer reach it.
const std::string kTorso = "Hips/Torso";
const std::string kHead = "Hips/Torso/Head";
const std::string kArmL = "Hips/Torso/ArmL";
const std::string kArmR = "Hips/Torso/ArmR";

}  // namespace

// The order follows the tree: root, hips, torso, then the head and limbs that hang on them. Each
// call makes a new prefab with its own materials, and the returned pointer is what keeps it alive.
std::shared_ptr<engine::Prefab> BuildPatient(const PatientLook& look) {
    auto prefab = engine::Prefab::Create(look.name);
    GameObject* root = prefab->Root();
    root->SetName(look.name);
    auto* body = root->AddComponent<Leveling::FullBody>();
    body->isMale = look.isMale;
    // Added without a controller; the sad and happy controllers are made separately and can be put
    // on any figure.
    root->AddComponent<engine::Animator>();

    const auto skin = Paint(look.name + "Skin", look.skin, 0.25f);
    const auto hair = Paint(look.name + "Hair", look.hair, 0.45f);
    const auto shirt = Paint(look.name + "Shirt", look.shirt, 0.15f);
    const auto trousers = Paint(look.name + "Trousers", look.trousers, 0.1f);
    const auto shoe = Paint("Shoe", Color(0.16f, 0.12f, 0.1f, 1.0f), 0.6f);

    // The hips rest at 0.08 above the figure's origin. The cheer and wave clips write this height
    // as an absolute value, so they need the same number.
    GameObject* hips = AddPoint(prefab.get(), root, "Hips", Vector3(0.0f, 0.08f, 0.0f));
    GameObject* torso = AddPoint(prefab.get(), hips, "Torso", Vector3::Zero());
    // Only the width of the chest depends on isMale; the shoulders stay at 0.2, so the arms need
    // no second set of positions.
    const float chest = look.isMale ? 0.17f : 0.15f;
    AddPart(prefab.get(), torso, "Shirt", CapsuleAt(chest, 0.58f, Vector3(0, 0.27f, 0)), shirt,
            Vector3::Zero());
    AddPart(prefab.get(), torso, "Collar", engine::Primitives::Cylinder(0.07f, 0.03f, 16), shirt,
            Vector3(0.0f, 0.56f, 0.0f));
    BuildHead(*prefab, torso, look, *body, skin, hair);
    BuildArm(*prefab, torso, "ArmL", -1.0f, shirt, skin);
    BuildArm(*prefab, torso, "ArmR", 1.0f, shirt, skin);
    BuildLeg(*prefab, hips, "LegL", -1.0f, trousers, shoe);
    BuildLeg(*prefab, hips, "LegR", 1.0f, trousers, shoe);
    return prefab;
}

// Makes new clips and controllers on each call, so a caller that wants to share them has to keep
// the result. The angles replace the joints' rest angles and are not added to them.
std::vector<std::shared_ptr<engine::AnimatorController>> SadBodyControllers() {
    // Slumped, head hanging, a slow sigh.
    auto slump = LoopClip("Sad", 3.0f,
                          {{kTorso, ClipProperty::LocalEulerX, Swing(3.0f, 8.0f, 12.0f)},
                           {kHead, ClipProperty::LocalEulerX, Swing(3.0f, 14.0f, 24.0f)},
                           {kArmL, ClipProperty::LocalEulerZ, Swing(3.0f, -4.0f, -2.0f)},
                           {kArmR, ClipProperty::LocalEulerZ, Swing(3.0f, 4.0f, 2.0f)}});
    // Holding the cheek and shaking the head: a toothache.
    auto ache = LoopClip("Toothache", 2.4f,
                         {{kHead,
                           ClipProperty::LocalEulerY,
                           {Keyframe(0, 0), Keyframe(0.6f, 14), Keyframe(1.8f, -14), Keyframe(2.4f, 0)}},
                          {kHead, ClipProperty::LocalEulerZ, Swing(2.4f, 6.0f, 10.0f)},
                          {kArmR, ClipProperty::LocalEulerX, Swing(2.4f, -100.0f, -108.0f)},
                          {kArmR, ClipProperty::LocalEulerZ, Swing(2.4f, -28.0f, -32.0f)},
                          {kTorso, ClipProperty::LocalEulerX, Swing(2.4f, 6.0f, 9.0f)}});
    return {Controller("SadSlump", slump), Controller("SadToothache", ache)};
}

std::vector<std::shared_ptr<engine::AnimatorController>> HappyBodyControllers() {
    // Both arms up, bouncing on the seat.
    auto cheer = LoopClip("Cheer", 0.8f,
                          {{"Hips", ClipProperty::LocalPositionY, Swing(0.8f, 0.08f, 0.13f)},
                           {kArmL, ClipProperty::LocalEulerZ, Swing(0.8f, -150.0f, -130.0f)},
                           {kArmR, ClipProperty::LocalEulerZ, Swing(0.8f, 150.0f, 130.0f)},
                           {kHead, ClipProperty::LocalEulerX, Swing(0.8f, -8.0f, -2.0f)}});
    // Waving with one hand, head tilting along.
    auto wave = LoopClip("Wave", 1.0f,
                         {{kArmR, ClipProperty::LocalEulerZ, Swing(1.0f, 165.0f, 125.0f)},
                          {kHead, ClipProperty::LocalEulerZ, Swing(1.0f, -8.0f, 8.0f)},
                          {kTorso, ClipProperty::LocalEulerZ, Swing(1.0f, -3.0f, 3.0f)},
                          {"Hips",
                           ClipProperty::LocalPositionY,
                           {Keyframe(0, 0.08f), Keyframe(0.25f, 0.1f), Keyframe(0.5f, 0.08f),
                            Keyframe(0.75f, 0.1f), Keyframe(1.0f, 0.08f)}}});
    return {Controller("HappyCheer", cheer), Controller("HappyWave", wave)};
}

// Needs no look as input, because the figures share one set of joints and names; each call makes a
// new avatar.
std::shared_ptr<engine::Avatar> PatientAvatar() {
    return std::make_shared<engine::Avatar>("PatientAvatar", true);
}

}  // namespace Molaris::Content
