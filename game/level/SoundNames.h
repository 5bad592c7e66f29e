#pragma once
// The names of the game's sound effects, as the content registers them with the engine's audio.

#include <string_view>

namespace Molaris::Sounds {

inline constexpr std::string_view Air = "air";        // the cleaner blowing (loops)
inline constexpr std::string_view Drill = "drill";    // the drill's bur on a tooth (loops)
inline constexpr std::string_view Filler = "filler";  // the filler's paste flowing (loops)
inline constexpr std::string_view Grip = "grip";      // the forceps close on a tooth
inline constexpr std::string_view Pull = "pull";      // the old tooth comes out
inline constexpr std::string_view Insert = "insert";  // the new tooth clicks in
inline constexpr std::string_view TaskDone = "task_done";
inline constexpr std::string_view LevelDone = "level_done";
inline constexpr std::string_view Tap = "tap";  // a menu button

}  // namespace Molaris::Sounds
