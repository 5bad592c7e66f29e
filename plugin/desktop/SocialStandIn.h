#pragma once
// Stand-ins of com.vxkit.VxSocialGPGS.VxSocialGPGS, .VxLocalUserGPGS and .VxSavedGamesGPGS: Play Games on
// the desktop, really acting, with its state in files of its folder:
//   - sign-in as a local profile: an id made once and kept in "profile.json", the login user's name; when a
//     sign-in prompt is set (the window's overlay) the player is asked first;
//   - a one-time server authorisation code per request, when a web client id was given at start;
//   - achievements from the catalogue (a JSON array in the streamed assets: id, name, description,
//     xpValue, type, totalSteps, hidden), their state in "achievements.json";
//   - submitted scores in "scores.json"; score pages honour the collection (the player's entry, a page
//     around them, the top page), the time span (a day, a week, all time: each player's best in it) and the
//     row count;
//   - the saved game as one file, "savedgame.json", written atomically;
//   - the achievements and leaderboard screens handed to the screen listener (the window's overlay).
// Every result comes back from the runtime's worker thread. Desktop-only controls for tests and the tool:
// "VxSocialGPGSDesktopSetOffline" (calls that need the server fail as offline), "VxSocialGPGSDesktopAddScore"
// (another player's score) and "VxSocialGPGSDesktopFlush" (waits until every callback so far has run).

#include <filesystem>
#include <functional>
#include <string>

#include "engine/platform/android/desktop/DesktopRuntime.h"

namespace vxkit {

inline constexpr const char* SocialClassName = "com.vxkit.VxSocialGPGS.VxSocialGPGS";
inline constexpr const char* LocalUserClassName = "com.vxkit.VxSocialGPGS.VxLocalUserGPGS";
inline constexpr const char* SavedGamesClassName = "com.vxkit.VxSocialGPGS.VxSavedGamesGPGS";

void RegisterSocialStandIn(engine::android::DesktopRuntime& runtime, std::filesystem::path folder,
                           std::filesystem::path achievementCatalogue);

/// Asks the player to sign in as `playerName`; `answer` is called once, on any thread, with their choice.
using SignInPrompt = std::function<void(const std::string& playerName, std::function<void(bool)> answer)>;
/// One prompt (empty: sign in without asking).
void SetSignInPrompt(SignInPrompt prompt);

enum class SocialScreen { Achievements, Leaderboards };
/// Called on the calling thread when the game opens a screen, with its content as JSON: the achievements
/// list, or an array of boards {"id", "scores": [page of the top entries]}.
void SetSocialScreenListener(std::function<void(SocialScreen screen, const std::string& json)> listener);

}  // namespace vxkit
