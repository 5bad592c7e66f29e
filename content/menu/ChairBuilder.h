#pragma once
// The menu scene's furniture: a dentist's chair with its lamp, tray and confetti (the chair's Chair component
// knows where the patient sits), and the surgery room around the chairs.
//
//   <name>              Chair; faces +Z, origin on the floor under the seat
//     Base, Column, Seat, LegRest, Backrest, Headrest, ArmrestL, ArmrestR, Lamp, Tray
//     PatientContainer  on the seat: where a figure is put
//     Confetti          inactive; coloured particle showers above the chair

#include <string>

#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "screens/face/Chair.h"

namespace Molaris::Content {

// Where a seated figure's origin goes, relative to the chair.
inline constexpr float ChairSeatHeight = 0.55f;

Chair* BuildDentistChair(const std::string& name, engine::Transform* parent, engine::Vector3 position);

// Floor, walls, a window, cabinets and plants for chairs standing along X from 0 to `width`.
void BuildSurgeryRoom(engine::Transform* parent, float width);

}  // namespace Molaris::Content
