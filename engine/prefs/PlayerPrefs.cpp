/*
 * Holds one current PrefsStore and the text of the last quiet-save failure in function-local
 * statics. Store opens the default folder on demand, while SaveQuietly works only on a store that
 * is already open.
 */
#include "engine/prefs/PlayerPrefs.h"

#include <memory>

#include "engine/core/Application.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
std::unique_ptr<PrefsStore>& Current() {
    static std::unique_ptr<PrefsStore> store;
    return store;
}
std::string& Failure() {
    static std::string failure;
    return failure;
}
}  // namespace

PrefsStore& PlayerPrefs::Open(const std::filesystem::path& folder) {
    // The new store is built before the old one is replaced, so a throwing constructor leaves the
    // current store in place.
    Current() = std::make_unique<PrefsStore>(folder);
    Failure().clear();
    return *Current();
}

const std::string& PlayerPrefs::SaveFailure() {
    return Failure();
}

void PlayerPrefs::Close() {
    Current().reset();
}

bool PlayerPrefs::IsOpen() {
    return Current() != nullptr;
}

PrefsStore& PlayerPrefs::Store() {
    if (!Current()) Open(Application::PersistentDataPath());
    return *Current();
}

bool PlayerPrefs::SaveQuietly() {
    if (!Current()) return true;
    if (!Current()->Dirty()) return true;
    try {
        Current()->Save();
        if (!Failure().empty()) {
            Failure().clear();
            Log::Message("Preferences saved again to '" + Current()->FilePath().string() + "'");
        }
        return true;
    } catch (const std::exception& e) {
        // Repeated attempts with the same error text stay out of the log; a different text is
        // logged again.
        if (Failure() != e.what()) {
            Failure() = e.what();
            Log::Error("Preferences could not be saved: " + Failure() +
                       "; playing on with the values in memory");
        }
        return false;
    }
}

}  // namespace engine
