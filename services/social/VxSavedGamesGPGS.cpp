/*
 * Keeps game progress in a process-wide map and exchanges it with the plug-in as one JSON object.
 * Initialize signs in if needed, registers the two answer callbacks and asks for the first load;
 * until it has succeeded, saves and loads are skipped while setters and getters still work on the
 * map. A load replaces the map as a whole, and a failed save asks for a new load. The map and
 * flags are touched under one non-recursive mutex, which must be released before calling Save, the
 * plug-in or an event.
 */
#include "services/social/VxSavedGamesGPGS.h"

#include <map>
#include <mutex>
#include <optional>

#include "foundation/debug/CustomDebug.h"
#include "services/bridge/VxAndroidJavaCallback.h"
#include "services/social/ProxyArgument.h"
#include "services/social/VxLocalUserGPGS.h"
#include "services/social/VxSocialGPGS.h"

using engine::android::AndroidJavaClass;
using engine::android::JavaValue;

namespace {

struct Store {
    std::mutex mutex;  // the map and the flags
    std::map<std::string, VxSavedGameValue> gameProgress;
    bool isInitialize = false;
    // True only after the latest load answer gave a store and its event has been raised; a failed
    // save resets it.
    bool isLoaded = false;
    // A load was asked for because a save failed: if it delivers nothing, the local values stay.
    bool reloadAfterFailedSave = false;
    std::recursive_mutex initializing;  // one Initialize at a time (a sign-in may answer on the same thread)
};

Store& State() {
    // Built on first use; the language makes that construction happen once even with several
    // threads.
    static Store store;
    return store;
}

bool Initialized() {
    std::lock_guard lock(State().mutex);
    return State().isInitialize;
}

// Reads the value under the key with `convert`; the default when absent or when it gives nothing.
template <class T, class Convert>
T Read(const std::string& key, T defaultValue, Convert convert) {
    std::optional<VxSavedGameValue> value;
    {
        std::lock_guard lock(State().mutex);
        auto it = State().gameProgress.find(key);
        if (it == State().gameProgress.end()) return defaultValue;
        // Copied so that the conversion, which may throw, runs without the lock and is not
        // affected by another thread replacing the map.
        value = it->second;
    }
    auto converted = convert(*value);
    return converted ? *converted : defaultValue;
}

// Asks the plug-in for the server copy; false when not signed in with the permissions.
bool RequestLoad() {
    if (!VxSavedGamesGPGS::IsAuthenticated()) return false;
    CustomDebug::Log("Load GameProgress");
    VxSavedGamesGPGS::classSavedGames().CallStatic("VxSavedGamesGPGSLoadGameProgress");
    return true;
}

}  // namespace

// Both never destroyed (so never deleted): the plug-in's thread may still answer a load or a save while
// the process exits and its statics go.
VxAnyThreadEvent<bool>& VxSavedGamesGPGS::OnProgressLoad() {
    static auto& event = *new VxAnyThreadEvent<bool>();
    return event;
}

VxAnyThreadEvent<bool>& VxSavedGamesGPGS::OnProgressSaved() {
    static auto& event = *new VxAnyThreadEvent<bool>();
    return event;
}

AndroidJavaClass VxSavedGamesGPGS::classSavedGames() {
    static std::mutex mutex;
    static std::optional<AndroidJavaClass> handle;
    std::lock_guard lock(mutex);
    // The class is looked up on the first call, under the lock, so two threads cannot both do it.
    if (!handle) handle.emplace(ClassName);
    return *handle;
}

void VxSavedGamesGPGS::Initialize() {
    std::lock_guard once(State().initializing);
    // Tested while holding the initializing lock: a second thread waits, then finds the flag set
    // and does not register the callbacks again.
    if (Initialized()) return;
    // Reached again when sign-in succeeds and calls Initialize once more, as the flag is set only
    // in the signed-in branch.
    classSavedGames().CallStatic("VxSavedGamesGPGSInit");
    auto user = VxSocialGPGS::Instance()->localUser();
    if (user->authenticated()) {
        CustomDebug::Log("VxSavedGamesGPGS Initialized");
        {
            std::lock_guard lock(State().mutex);
            // Must be set before LoadGameProgress below, because IsAuthenticated refuses every
            // request while it is false.
            State().isInitialize = true;
        }
        auto saved =
            VxAndroidJavaCallback::ProxyCallback([](bool success) { OnGameProgressSaved(success); }, -1);
        auto loaded =
            VxAndroidJavaCallback::ProxyCallback([](std::string json) { OnGameProgressLoaded(json); }, -1);
        // Registered before the first load is requested, so that its answer has a receiver.
        classSavedGames().CallStatic("VxSavedGamesGPGSSetCallbacks", {Boxed(saved), Boxed(loaded)});
        LoadGameProgress();
        return;
    }
    CustomDebug::Log("Try Authenticate for Initialize VxSavedGamesGPGS");
    user->Authenticate([](bool success) {
        // After a failed sign-in the store stays uninitialised, and a later Initialize starts
        // over.
        if (success) Initialize();
    });
}

bool VxSavedGamesGPGS::IsAuthenticated() {
    if (!Initialized()) return false;
    auto social = VxSocialGPGS::Instance();
    return social->HasPermission(VxGooglePermission::DriveAppFolder) &&
           social->HasPermission(VxGooglePermission::GamesLite);
}

bool VxSavedGamesGPGS::IsLoaded() {
    std::lock_guard lock(State().mutex);
    return State().isLoaded;
}

void VxSavedGamesGPGS::LoadGameProgress() {
    RequestLoad();
}

std::string VxSavedGamesGPGS::ToJson() {
    // Starting from an object makes an empty store {} and not null; OnGameProgressLoaded accepts
    // {} as a valid empty store.
    nlohmann::json object = nlohmann::json::object();
    std::lock_guard lock(State().mutex);
    for (const auto& [key, value] : State().gameProgress) object[key] = vx_saved::ToJson(value);
    // Strings must be valid UTF-8, otherwise dump throws.
    return object.dump();
}

void VxSavedGamesGPGS::Save() {
    if (!IsAuthenticated()) return;
    // ToJson takes the lock itself and returns a finished text, so the plug-in call runs without
    // the lock.
    std::string json = ToJson();
    CustomDebug::Log("Save GameProgress " + json);
    classSavedGames().CallStatic("VxSavedGamesGPGSSaveGameProgress", {JavaValue(json)});
}

void VxSavedGamesGPGS::DeleteGameProgress() {
    if (!IsAuthenticated()) return;
    CustomDebug::Log("Delete GameProgress");
    // The local map is left as it is, so a later Save sends it again; DeleteAll is the call that
    // empties it.
    classSavedGames().CallStatic("VxSavedGamesGPGSDeleteGameProgress");
}

void VxSavedGamesGPGS::SetValue(const std::string& key, VxSavedGameValue value, bool saveServerImmediately) {
    {
        std::lock_guard lock(State().mutex);
        // Replaces the kind along with the value, so a key that held a number may next hold a
        // string.
        State().gameProgress.insert_or_assign(key, std::move(value));
    }
    // Outside the block above because Save locks the same mutex again through ToJson.
    if (saveServerImmediately) Save();
}

void VxSavedGamesGPGS::SetBool(const std::string& key, bool value, bool saveServerImmediately) {
    SetValue(key, value, saveServerImmediately);
}
void VxSavedGamesGPGS::SetInt(const std::string& key, std::int32_t value, bool saveServerImmediately) {
    SetValue(key, value, saveServerImmediately);
}
void VxSavedGamesGPGS::SetFloat(const std::string& key, float value, bool saveServerImmediately) {
    SetValue(key, value, saveServerImmediately);
}
void VxSavedGamesGPGS::SetDouble(const std::string& key, double value, bool saveServerImmediately) {
    SetValue(key, value, saveServerImmediately);
}
void VxSavedGamesGPGS::SetDateTime(const std::string& key, engine::DateTime value,
                                   bool saveServerImmediately) {
    SetValue(key, value, saveServerImmediately);
}
void VxSavedGamesGPGS::SetString(const std::string& key, std::string value, bool saveServerImmediately) {
    SetValue(key, std::move(value), saveServerImmediately);
}

bool VxSavedGamesGPGS::GetBool(const std::string& key, bool defaultValue) {
    return Read(key, defaultValue, vx_saved::ToBool);
}
// The stored kind may differ from the asked one: 7 is an int32 after SetInt and an int64 after a
// load, and both read as 7.
std::int32_t VxSavedGamesGPGS::GetInt(const std::string& key, std::int32_t defaultValue) {
    return Read(key, defaultValue, vx_saved::ToInt);
}
float VxSavedGamesGPGS::GetFloat(const std::string& key, float defaultValue) {
    return Read(key, defaultValue, vx_saved::ToFloat);
}
double VxSavedGamesGPGS::GetDouble(const std::string& key, double defaultValue) {
    return Read(key, defaultValue, vx_saved::ToDouble);
}
engine::DateTime VxSavedGamesGPGS::GetDateTime(const std::string& key) {
    return GetDateTime(key, DEFAULT_DATETIME_VALUE);
}
engine::DateTime VxSavedGamesGPGS::GetDateTime(const std::string& key, engine::DateTime defaultValue) {
    return Read(key, defaultValue, vx_saved::ToDateTime);
}
std::string VxSavedGamesGPGS::GetString(const std::string& key) {
    return GetString(key, std::string(DEFAULT_STRING_VALUE));
}
std::string VxSavedGamesGPGS::GetString(const std::string& key, std::string defaultValue) {
    return Read(key, std::move(defaultValue), vx_saved::ToString);
}

bool VxSavedGamesGPGS::HasKey(const std::string& key) {
    std::lock_guard lock(State().mutex);
    return State().gameProgress.contains(key);
}

void VxSavedGamesGPGS::DeleteKey(const std::string& key) {
    bool removed;
    {
        std::lock_guard lock(State().mutex);
        removed = State().gameProgress.erase(key) > 0;
    }
    // Removing a missing key changes nothing and so sends nothing.
    if (removed) Save();
}

void VxSavedGamesGPGS::DeleteAll() {
    bool cleared;
    {
        std::lock_guard lock(State().mutex);
        // Noted before clearing, so that an already empty store is not sent again.
        cleared = !State().gameProgress.empty();
        State().gameProgress.clear();
    }
    if (cleared) Save();
}

void VxSavedGamesGPGS::OnGameProgressLoaded(const std::string& json) {
    CustomDebug::Log("JSONGameProgressLoaded " + json);
    // Filled before the lock is taken, and left unset for empty text, malformed JSON or anything
    // but an object.
    std::optional<std::map<std::string, VxSavedGameValue>> loaded;
    if (!json.empty()) {
        // The last argument makes a parse error give a discarded value instead of an exception.
        auto parsed = nlohmann::json::parse(json, nullptr, false);
        if (!parsed.is_discarded() && parsed.is_object()) {
            loaded.emplace();
            for (const auto& [key, value] : parsed.items()) loaded->emplace(key, vx_saved::FromJson(value));
        }
    }
    {
        std::lock_guard lock(State().mutex);
        State().isLoaded = false;
        bool keepLocal = State().reloadAfterFailedSave;
        // The flag covers one answer only, so the next load that delivers nothing clears the map
        // again.
        State().reloadAfterFailedSave = false;
        if (loaded) {
            // There is no merging: local {a:1, b:2} and server {a:5} leave {a:5}. The optional
            // still counts as filled after the move, which the event and the test below rely on.
            State().gameProgress = std::move(*loaded);
        } else if (!keepLocal) {
            State().gameProgress.clear();
        }
    }
    OnProgressLoad().Raise(loaded.has_value());
    if (loaded) {
        std::lock_guard lock(State().mutex);
        State().isLoaded = true;
    }
}

void VxSavedGamesGPGS::OnGameProgressSaved(bool success) {
    CustomDebug::Log(std::string("GameProgressSaved ") + (success ? "True" : "False"));
    if (!success) {
        {
            std::lock_guard lock(State().mutex);
            State().isLoaded = false;
            // Set before the request, since the answer may arrive on another thread before
            // RequestLoad returns.
            State().reloadAfterFailedSave = true;
        }
        if (!RequestLoad()) {
            std::lock_guard lock(State().mutex);
            // Without a request no answer will use up the flag, and it would wrongly keep local
            // values at some later load.
            State().reloadAfterFailedSave = false;
        }
    }
    OnProgressSaved().Raise(success);
}

void VxSavedGamesGPGS::ResetForTests() {
    {
        // Taken in the same order as in Initialize, which avoids a deadlock between the two.
        std::lock_guard once(State().initializing);
        std::lock_guard lock(State().mutex);
        State().gameProgress.clear();
        State().isInitialize = false;
        State().isLoaded = false;
        State().reloadAfterFailedSave = false;
    }
    // Outside the locks: clearing waits for handlers running on the plug-in's thread, which may take them.
    OnProgressLoad().Clear();
    OnProgressSaved().Clear();
}
