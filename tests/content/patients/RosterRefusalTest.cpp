// A roster the menu cannot seat a patient from is refused when it loads, naming the file and the reason, so
// that a designer's mistake stops the start-up with a message instead of a crash in the menu.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/patients/Roster.h"
#include "engine/base/Exceptions.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/resources/Resources.h"
#include "tests/game/leveling/ResourceFolder.h"

namespace Molaris::Content {
namespace {

using ::testing::HasSubstr;

TEST(RosterRefusalTest, AnUnusableRosterIsRefusedWithTheFileAndTheReason) {
    struct Case {
        const char* what;
        const char* json;  // nullptr: no file
        const char* reason;
    };
    const std::vector<Case> cases = {
        {"missing", nullptr, "was not found"},
        {"empty", "", "is malformed"},
        {"not an object", "[\"Patients/Anna\"]", "is malformed"},
        {"no patients", R"({ "all": [] })", "lists no patient: \"all\" must name at least one"},
        {"no member", R"({ })", "lists no patient"},
        {"an unknown patient", R"({ "all": ["Patients/Anna", "Patients/Nobody"] })", "Patients/Nobody"},
        {"an empty entry", R"({ "all": [""] })", "names no patient in all[0]"},
        {"not a patient", R"({ "all": ["Patients/Chair"] })", "in all[0], which is not a patient"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::HeadlessRunner runner;
        molaris_testing::ResourceFolder resources;
        RegisterPatients();
        engine::Resources::RegisterPrefab("Patients/Chair", engine::Prefab::Create("Chair"));
        if (c.json) resources.Write("Characters.json", c.json);
        engine::ScopedLogCapture log;
        try {
            (void)LoadRoster();
            ADD_FAILURE() << "no error";
        } catch (const engine::FormatException& e) {
            const std::string file = (resources.root / "Characters.json").string();
            EXPECT_THAT(e.Message(), HasSubstr("Characters: the roster " + file + " "));
            EXPECT_THAT(e.Message(), HasSubstr(c.reason));
            EXPECT_TRUE(log.Contains(engine::LogType::Error, e.Message()));
        }
    }
}

TEST(RosterRefusalTest, TheShippedRosterLoads) {
    engine::HeadlessRunner runner;
    RegisterPatients();
    EXPECT_NO_THROW((void)LoadRoster());
}

}  // namespace
}  // namespace Molaris::Content
