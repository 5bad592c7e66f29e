#pragma once
// The shipped roster of patients: their looks, their prefabs registered as built-in resources under
// "Patients/<name>", and the roster asset "Characters" (assets/Resources/Characters.json) that lists them.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "content/patients/PatientBuilder.h"
#include "game/leveling/Characters.h"

namespace Molaris::Content {

inline constexpr std::string_view CharactersResource = "Characters";
inline constexpr std::string_view PatientsFolder = "Patients/";

// Every patient of the shipped roster, in roster order (the hair pieces shared by every call).
std::vector<PatientLook> RosterLooks();
// "Patients/<name>".
std::string PatientResourceName(std::string_view name);

// Registers one prefab factory per roster patient (idempotent; each is built on first load).
void RegisterPatients();
// The roster asset, loaded from the built-in resources (RegisterPatients first). A roster the menu cannot
// seat a patient from is refused with a FormatException naming the file and the reason (also logged as an
// error): a missing, empty or malformed file, no patient listed, a name that is no registered patient, or a
// template without a patient's figure.
std::shared_ptr<Leveling::Characters> LoadRoster();

}  // namespace Molaris::Content
