#pragma once
// Colour schemes over the patient for the level's developer menu, used when the build ships no colour-scheme
// storage of its own: the skin and lips of the face and the gums, each a material scheme over the main
// colour with a few preset looks. Targets are the renderers' own material copies, so only this patient
// changes.

#include <vector>

#include "devmenu/colorschemes/ColorSchemeStorage.h"
#include "screens/face/Face.h"

namespace Dev {

std::vector<ColorSchemeEditor::ColorScheme> BuildPatientColorSchemes(Molaris::Face& face);

}  // namespace Dev
