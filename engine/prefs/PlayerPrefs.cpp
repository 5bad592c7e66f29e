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
}  // namespace

PrefsStore& PlayerPrefs::Open(const std::filesystem::path& folder) {
    Current() = std::make_unique<PrefsStore>(folder);
    return *Current();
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
        return true;
    } catch (const std::exception& e) {
        Log::Error(e.what());
        return false;
    }
}

}  // namespace engine
