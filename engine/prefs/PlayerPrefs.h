#pragma once
// The static front end of the preferences store used by game code.
//
// The store lives in one folder: the game opens it in Application::PersistentDataPath() with Open(folder);
// tests open a temporary folder. Without an explicit Open the first use opens that same folder.
//
// Values stay in memory until Save(). The engine saves on its own schedule (PrefsAutosave: at each scene
// switch and a few seconds after a change) and the app layer when the program quits or goes to the
// background; those paths use SaveQuietly(), which reports a failure once instead of throwing, as nobody can
// handle it then, and the game plays on from the values in memory.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/prefs/PrefsStore.h"

namespace engine {

class PlayerPrefs {
public:
    // Opens (reads) the store in `folder`, replacing the current one without saving it.
    static PrefsStore& Open(const std::filesystem::path& folder);
    // Forgets the current store without saving it; the next use opens the default folder.
    static void Close();
    static bool IsOpen();
    // The current store, opening the default folder when none is open.
    static PrefsStore& Store();

    static void SetInt(std::string_view key, std::int32_t value) { Store().SetInt(key, value); }
    static void SetFloat(std::string_view key, float value) { Store().SetFloat(key, value); }
    static void SetString(std::string_view key, std::string_view value) { Store().SetString(key, value); }
    static std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) {
        return Store().GetInt(key, defaultValue);
    }
    static float GetFloat(std::string_view key, float defaultValue = 0.0f) {
        return Store().GetFloat(key, defaultValue);
    }
    static std::string GetString(std::string_view key, std::string_view defaultValue = {}) {
        return Store().GetString(key, defaultValue);
    }
    static bool HasKey(std::string_view key) { return Store().HasKey(key); }
    static void DeleteKey(std::string_view key) { Store().DeleteKey(key); }
    static void DeleteAll() { Store().DeleteAll(); }
    // Throws IOException when the store cannot be written (see PrefsStore::Save).
    static void Save() { Store().Save(); }
    // For the engine's own saves: saves when a store is open and something changed. A failure is logged as an
    // error once (the same failure again says nothing new; a success after it is logged as a message).
    // Returns whether the values are on disk.
    static bool SaveQuietly();
    // Why the last quiet save failed; empty when it went through (or none was tried since Open).
    static const std::string& SaveFailure();
};

}  // namespace engine
