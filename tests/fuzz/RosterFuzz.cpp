// The roster loader on any "Characters.json": it gives a roster the menu can seat every patient of, or
// refuses with a FormatException naming the file, never anything else.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "content/patients/Roster.h"
#include "engine/base/Exceptions.h"
#include "engine/core/HeadlessRunner.h"
#include "screens/face/FullBody.h"
#include "tests/fuzz/ContentFolder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static molaris_fuzz::ContentFolder folder;
    static engine::HeadlessRunner runner;
    static const bool registered = (Molaris::Content::RegisterPatients(), true);
    (void)registered;
    folder.Write("Characters.json", std::string_view(reinterpret_cast<const char*>(data), size));
    try {
        const auto roster = Molaris::Content::LoadRoster();
        if (!roster || roster->All().empty()) std::abort();
        for (const auto& patient : roster->All()) {
            if (!patient || !patient->Root()->GetComponent<Molaris::Leveling::FullBody>()) std::abort();
        }
    } catch (const engine::FormatException& e) {
        if (e.Message().find("Characters.json") == std::string::npos) std::abort();
    }
    return 0;
}
