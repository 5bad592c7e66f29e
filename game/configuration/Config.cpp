/*
 * Loads the configuration resource and publishes it through one shared pointer that Instance,
 * HasInstance, Init and SetInstance all use. RegisterStartupHook only queues Init, so Instance
 * throws until Init or SetInstance has supplied an object.
 */
#include "game/configuration/Config.h"

#include <filesystem>

#include "engine/base/Exceptions.h"
#include "engine/core/Application.h"
#include "engine/resources/Resources.h"
#include "foundation/debug/CustomDebug.h"

namespace Molaris::Configuration {

namespace {

struct State {
    std::shared_ptr<const Config> instance;
};

State& S() {
    static State state;
    return state;
}

// Logs first, then throws, and never returns; Init relies on that to stop at a failure. `missing`
// selects the exception type.
[[noreturn]] void Report(const std::string& message, bool missing, const std::string& file) {
    CustomDebug::LogError(message);
    if (missing) throw engine::FileNotFoundException(message, file);
    throw engine::FormatException(message);
}

}  // namespace

const Config& Config::Instance() {
    if (!S().instance) {
        throw engine::InvalidOperationException(
            "Config.Instance: no configuration is loaded (Config.Init has not run, or the resource "
            "\"Config\" "
            "could not be read)");
    }
    // The reference does not keep the object alive: a later Init or SetInstance may destroy it, so
    // fetch it again rather than store it.
    return *S().instance;
}

bool Config::HasInstance() {
    return S().instance != nullptr;
}

void Config::Init() {
    const std::string name(ResourceName);
    const std::string file = (std::filesystem::path(engine::Resources::Root()) / (name + ".json")).string();
    std::shared_ptr<Config> loaded;
    try {
        loaded = engine::Resources::Load<Config>(name);
    } catch (const engine::Exception& e) {
        Report("Config: the built-in resource \"" + name + "\" is malformed: " + e.Message(), false, file);
    }
    // A null result without an exception has two causes, told apart by looking for the file; a
    // check that itself fails counts as missing.
    if (!loaded) {
        std::error_code ec;
        const bool exists = std::filesystem::exists(file, ec);
        Report(exists
                   ? "Config: the built-in resource \"" + name + "\" (" + file +
                         ") does not hold a configuration"
                   : "Config: the built-in resource \"" + name + "\" is missing: " + file + " was not found",
               !exists, file);
    }
    // Reached only with a loaded object, so a failed reload keeps the previous one.
    S().instance = std::move(loaded);
}

void Config::RegisterStartupHook() {
    engine::Application::AddStartupHook(engine::StartupStage::BeforeSceneLoad, &Config::Init);
}

void Config::SetInstance(std::shared_ptr<const Config> config) {
    S().instance = std::move(config);
}

}  // namespace Molaris::Configuration
