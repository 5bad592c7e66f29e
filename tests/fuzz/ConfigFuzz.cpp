// The tuning loader on any "Config.json": it loads or refuses with the engine's exceptions naming the
// resource, never anything else.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/base/Exceptions.h"
#include "game/configuration/Config.h"
#include "tests/fuzz/ContentFolder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static molaris_fuzz::ContentFolder folder;
    folder.Write("Config.json", std::string_view(reinterpret_cast<const char*>(data), size));
    try {
        Molaris::Configuration::Config::Init();
        if (!Molaris::Configuration::Config::HasInstance()) std::abort();
    } catch (const engine::Exception& e) {
        if (e.Message().find("Config") == std::string::npos) std::abort();
    }
    Molaris::Configuration::Config::SetInstance(nullptr);
    return 0;
}
