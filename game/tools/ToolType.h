#pragma once
// The kinds of dentist tools; the per-tool limits of the input configuration are keyed by it.

#include <cstdint>

namespace Molaris {

enum class ToolType : std::int32_t { Cleaner = 0, Filler = 1, Drill = 2, Forceps = 3 };

}  // namespace Molaris
