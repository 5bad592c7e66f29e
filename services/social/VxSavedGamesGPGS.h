#pragma once
// A typed key-value store of game progress, kept in memory and mirrored as one JSON object to the player's
// Play Games saved game (plug-in class com.vxkit.VxSocialGPGS.VxSavedGamesGPGS). Values are set and read at
// once; Save writes the whole store when the player is signed in with the saved-game permissions, and the
// server copy is loaded after sign-in. The store lives for the process.
//
// The plug-in answers on its own thread: every access to the map takes the store's lock, the events are
// raised outside it, and Initialize runs once even when called from two threads at once. A failed save asks
// for the server copy again; when that reload delivers nothing (offline), the local values are kept, so that
// the next save cannot upload an empty store over the player's progress. A load that is no answer to a failed
// save and delivers nothing leaves the store empty.
//
// Readers: a missing key gives the default; a number, boolean or date-time converts to the asked kind (see
// VxSavedGameValue.h; a failed conversion throws to the caller); a string, list or object of another kind
// gives the default.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/base/DateTime.h"
#include "engine/platform/android/AndroidJavaClass.h"
#include "services/bridge/VxAnyThreadEvent.h"
#include "services/social/VxSavedGameValue.h"

class VxSavedGamesGPGS {
public:
    static constexpr std::string_view ClassName = "com.vxkit.VxSocialGPGS.VxSavedGamesGPGS";
    static constexpr std::string_view DEFAULT_STRING_VALUE = "";
    static constexpr engine::DateTime DEFAULT_DATETIME_VALUE = engine::DateTime::MinValue();

    /// Raised after every load with whether it gave a store (IsLoaded still reads false inside).
    static VxAnyThreadEvent<bool>& OnProgressLoad();
    /// Raised after every save with its outcome.
    static VxAnyThreadEvent<bool>& OnProgressSaved();

    static void Initialize();
    static bool IsAuthenticated();
    static bool IsLoaded();
    static void LoadGameProgress();
    static void Save();
    static void DeleteGameProgress();

    static void SetBool(const std::string& key, bool value, bool saveServerImmediately);
    static void SetInt(const std::string& key, std::int32_t value, bool saveServerImmediately);
    static void SetFloat(const std::string& key, float value, bool saveServerImmediately);
    static void SetDouble(const std::string& key, double value, bool saveServerImmediately);
    static void SetDateTime(const std::string& key, engine::DateTime value, bool saveServerImmediately);
    static void SetString(const std::string& key, std::string value, bool saveServerImmediately);

    static bool GetBool(const std::string& key, bool defaultValue);
    static std::int32_t GetInt(const std::string& key, std::int32_t defaultValue);
    static float GetFloat(const std::string& key, float defaultValue);
    static double GetDouble(const std::string& key, double defaultValue);
    static engine::DateTime GetDateTime(const std::string& key);
    static engine::DateTime GetDateTime(const std::string& key, engine::DateTime defaultValue);
    static std::string GetString(const std::string& key);
    static std::string GetString(const std::string& key, std::string defaultValue);

    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();

    /// The store's server form (what Save sends).
    static std::string ToJson();
    /// The handle of the plug-in class, looked up once.
    static engine::android::AndroidJavaClass classSavedGames();
    /// Forgets everything: an uninitialised, empty store without subscribers (a new process, for tests).
    static void ResetForTests();

private:
    static void SetValue(const std::string& key, VxSavedGameValue value, bool saveServerImmediately);
    static void OnGameProgressLoaded(const std::string& json);
    static void OnGameProgressSaved(bool success);
};
