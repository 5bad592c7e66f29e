#pragma once
// The static front end of the preferences store used by game code.
//
// The store lives in one folder: the window layer opens it in the platform's preference folder
// (SDL_GetPrefPath) with Open(folder); tests open a temporary folder. Without an explicit Open the first use
// opens Application::PersistentDataPath().
//
// Values stay in memory until Save(). The app layer calls Save() when the program quits or goes to the
// background (SaveQuietly() there, which logs a failure instead of throwing, as nobody can handle it then).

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
    // For the quit and background paths: saves when a store is open and something changed; a failure is
    // logged as an error. Returns whether the values are on disk.
    static bool SaveQuietly();
};

}  // namespace engine
