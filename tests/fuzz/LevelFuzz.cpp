// The level table loader on any level file: it loads the level or refuses it with a FormatException naming
// the file, never anything else, and what it loads passes the level checks.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/base/Exceptions.h"
#include "game/leveling/LevelTable.h"
#include "tests/fuzz/ContentFolder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static molaris_fuzz::ContentFolder folder;
    constexpr std::size_t kToothCount = 20;
    folder.Write("Levels.json", R"({ "levels": ["Levels/Fuzz"] })");
    folder.Write("Levels/Fuzz.json", std::string_view(reinterpret_cast<const char*>(data), size));
    try {
        const auto table = Molaris::Leveling::LevelTable::Load("Levels", kToothCount);
        if (!table || table->Levels().size() != 1 || !table->Levels()[0]->FindFaults(kToothCount).empty())
            std::abort();
    } catch (const engine::FormatException& e) {
        if (e.Message().find("Fuzz.json") == std::string::npos) std::abort();  // the file to mend is named
    }
    return 0;
}
