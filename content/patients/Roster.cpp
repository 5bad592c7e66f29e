/*
 * Holds the table of patient looks, turns it into prefab factories and loads the roster asset that
 * the menu reads. RegisterPatients gives each look a resource path and a factory that calls
 * BuildPatient. LoadRoster then checks every entry of the asset for a root object and a FullBody
 * before returning it. Registration has to come first, since the roster's entries refer to those
 * prefabs.
 */
#include "content/patients/Roster.h"

#include <filesystem>

#include "content/head/HairMeshes.h"
#include "engine/base/Exceptions.h"
#include "engine/resources/Resources.h"
#include "foundation/debug/CustomDebug.h"
#include "screens/face/FullBody.h"

namespace Molaris::Content {

namespace {

using engine::Color;

// The hair pieces fit the level head, which wears them in the level; built once and shared by every look.
std::shared_ptr<engine::Mesh> Moustache() {
    return SharedMoustacheMesh();
}
std::shared_ptr<engine::Mesh> Beard() {
    return SharedBeardMesh();
}

// The order of the add calls is the order RosterLooks returns. Each name becomes part of a
// resource path, so it must be unique in this table.
std::vector<PatientLook> MakeLooks() {
    std::vector<PatientLook> looks;
    // Takes the look by value: the local is copied, then the copy is moved into the list. Copying
    // a look copies its mesh pointers, not the meshes.
    auto add = [&](PatientLook look) { looks.push_back(std::move(look)); };

    // Fields left unset keep the defaults of PatientLook; here those are the lips, the trousers,
    // the short hair, no beard and no lipstick.
    PatientLook boris;
    boris.name = "Boris";
    boris.isMale = true;
    boris.skin = Color(0.96f, 0.8f, 0.69f, 1.0f);
    boris.hair = Color(0.35f, 0.22f, 0.12f, 1.0f);
    boris.shirt = Color(0.25f, 0.55f, 0.9f, 1.0f);
    boris.moustache = Moustache();
    add(boris);

    PatientLook anna;
    anna.name = "Anna";
    anna.isMale = false;
    anna.skin = Color(1.0f, 0.86f, 0.76f, 1.0f);
    anna.hair = Color(0.95f, 0.78f, 0.38f, 1.0f);
    anna.lips = Color(0.88f, 0.3f, 0.4f, 1.0f);
    anna.shirt = Color(0.95f, 0.45f, 0.6f, 1.0f);
    anna.trousers = Color(0.3f, 0.35f, 0.6f, 1.0f);
    anna.hairStyle = HairStyle::Long;
    anna.lipstick = true;
    add(anna);

    PatientLook kofi;
    kofi.name = "Kofi";
    kofi.isMale = true;
    kofi.skin = Color(0.45f, 0.3f, 0.2f, 1.0f);
    kofi.hair = Color(0.08f, 0.06f, 0.05f, 1.0f);
    kofi.lips = Color(0.5f, 0.28f, 0.26f, 1.0f);
    kofi.shirt = Color(0.98f, 0.75f, 0.2f, 1.0f);
    kofi.beard = Beard();
    kofi.moustache = Moustache();
    add(kofi);

    PatientLook mei;
    mei.name = "Mei";
    mei.isMale = false;
    mei.skin = Color(0.98f, 0.85f, 0.7f, 1.0f);
    mei.hair = Color(0.06f, 0.05f, 0.06f, 1.0f);
    mei.lips = Color(0.85f, 0.45f, 0.45f, 1.0f);
    mei.shirt = Color(0.4f, 0.8f, 0.6f, 1.0f);
    mei.trousers = Color(0.95f, 0.95f, 0.92f, 1.0f);
    mei.hairStyle = HairStyle::Bun;
    add(mei);

    PatientLook gustav;
    gustav.name = "Gustav";
    gustav.isMale = true;
    gustav.skin = Color(0.93f, 0.72f, 0.62f, 1.0f);
    gustav.hair = Color(0.78f, 0.78f, 0.76f, 1.0f);
    gustav.shirt = Color(0.55f, 0.35f, 0.7f, 1.0f);
    gustav.trousers = Color(0.35f, 0.28f, 0.22f, 1.0f);
    gustav.hairStyle = HairStyle::Bald;
    gustav.beard = Beard();
    add(gustav);

    PatientLook lucia;
    lucia.name = "Lucia";
    lucia.isMale = false;
    lucia.skin = Color(0.78f, 0.56f, 0.4f, 1.0f);
    lucia.hair = Color(0.45f, 0.15f, 0.08f, 1.0f);
    lucia.lips = Color(0.7f, 0.32f, 0.32f, 1.0f);
    lucia.shirt = Color(0.95f, 0.55f, 0.2f, 1.0f);
    lucia.hairStyle = HairStyle::Long;
    add(lucia);

    PatientLook omar;
    omar.name = "Omar";
    omar.isMale = true;
    omar.skin = Color(0.72f, 0.52f, 0.38f, 1.0f);
    omar.hair = Color(0.15f, 0.1f, 0.07f, 1.0f);
    omar.shirt = Color(0.9f, 0.3f, 0.3f, 1.0f);
    omar.moustache = Moustache();
    add(omar);

    PatientLook sven;
    sven.name = "Sven";
    sven.isMale = true;
    sven.skin = Color(1.0f, 0.84f, 0.74f, 1.0f);
    sven.hair = Color(0.85f, 0.55f, 0.25f, 1.0f);
    sven.shirt = Color(0.3f, 0.7f, 0.75f, 1.0f);
    sven.beard = Beard();
    add(sven);
    return looks;
}

}  // namespace

std::vector<PatientLook> RosterLooks() {
    return MakeLooks();
}

// For "Boris" this gives "Patients/Boris". Both views are copied into strings first, so the result
// does not depend on the caller's buffer.
std::string PatientResourceName(std::string_view name) {
    return std::string(PatientsFolder) + std::string(name);
}

void RegisterPatients() {
    for (const PatientLook& look : RosterLooks()) {
        // The factory captures the look by value because it can run long after this loop, when the
        // vector that held the look is gone.
        engine::Resources::RegisterPrefab(
            PatientResourceName(look.name),
            std::function<std::shared_ptr<engine::Prefab>()>([look] { return BuildPatient(look); }));
    }
}

std::shared_ptr<Leveling::Characters> LoadRoster() {
    const std::string name(CharactersResource);
    // This path is used for the error messages and the existence check below; the load itself goes
    // by the resource name.
    const std::string file = (std::filesystem::path(engine::Resources::Root()) / (name + ".json")).string();
    auto refuse = [&](const std::string& reason) {
        const std::string message = "Characters: the roster " + file + " " + reason;
        CustomDebug::LogError(message);
        throw engine::FormatException(message);
    };
    std::shared_ptr<Leveling::Characters> roster;
    try {
        roster = engine::Resources::Load<Leveling::Characters>(name);
    } catch (const engine::Exception& e) {
        // Turns a load failure into the same FormatException as the other refusals, keeping the
        // original message. Exceptions not derived from engine::Exception pass through unchanged.
        refuse("is malformed: " + e.Message());
    }
    if (!roster) {
        // The error_code overload keeps a file system error from throwing here; such an error
        // counts as the file not being found.
        std::error_code ec;
        refuse(std::filesystem::exists(file, ec) ? "does not hold a roster" : "was not found");
    }
    // Checked separately because the loop below would simply pass over an empty list.
    if (roster->All().empty()) refuse("lists no patient: \"all\" must name at least one");
    for (std::size_t i = 0; i < roster->All().size(); ++i) {
        const auto& patient = roster->All()[i];
        // Counts from zero, as in the JSON array: the third patient is reported as all[2].
        const std::string entry = "all[" + std::to_string(i) + "]";
        // The null test comes first so that Root() is not called on an empty pointer, and the
        // component lookup below can rely on a root.
        if (!patient || !patient->Root()) refuse("names no patient in " + entry);
        if (!patient->Root()->GetComponent<Leveling::FullBody>()) {
            refuse("names '" + engine::Resources::NameOf(patient.get()) + "' in " + entry +
                   ", which is not a patient (it has no figure)");
        }
    }
    return roster;
}

}  // namespace Molaris::Content
