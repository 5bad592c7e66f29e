#pragma once
// The name the game and the tool give themselves (Application::SetIdentity): it decides the preference
// folder (~/.local/share/Molaris/Molaris on Linux), so changing it would lose the players' progress.

namespace Molaris::App {

inline constexpr const char* kCompany = "Molaris";
inline constexpr const char* kProduct = "Molaris";

}  // namespace Molaris::App
