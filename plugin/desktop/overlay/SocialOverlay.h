#pragma once
// The Play Games stand-in's windows in the engine's overlay: the sign-in prompt as a modal dialog ("Sign in"
// / "Not now") and the achievements and leaderboards screens as list panels. The stand-in asks from its own
// thread; the request crosses to the main thread through the running engine's queue, and a prompt that can
// no longer be shown (the engine ended) answers "not signed in".

#include <string>
#include <vector>

namespace vxkit {

inline constexpr const char* SignInButton = "Sign in";
inline constexpr const char* NotNowButton = "Not now";

/// Shows the stand-in's prompt and screens in the running engine's overlay from now on. Main thread.
void InstallSocialOverlay();
/// Signs in without asking and shows no screens again.
void RemoveSocialOverlay();

/// The panel rows of a screen's content (SetSocialScreenListener's JSON); exposed for tests.
std::vector<std::string> AchievementRows(const std::string& json);
std::vector<std::string> LeaderboardRows(const std::string& json);

}  // namespace vxkit
