#pragma once
// The shipped colour schemes: the built-in resource "ColorSchemeStorage", loaded on first use and kept for
// the run. Without it one warning is logged and an empty storage is used. The menu edits the presets of
// this cached copy in place; nothing is written back.

#include <vector>

#include "devmenu/colorschemes/ColorScheme.h"
#include "foundation/singleton/ScriptableSingleton.h"

namespace ColorSchemeEditor {

class ColorSchemeStorage final : public ScriptableSingleton<ColorSchemeStorage> {
public:
    const std::vector<ColorScheme>& Schemes() const { return schemes; }
    std::vector<ColorScheme>& EditableSchemes() { return schemes; }

    using ScriptableSingleton<ColorSchemeStorage>::FileName;

private:
    std::vector<ColorScheme> schemes;
};

}  // namespace ColorSchemeEditor
