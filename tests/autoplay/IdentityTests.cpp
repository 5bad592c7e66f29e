#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "app/Identity.h"
#include "engine/core/Application.h"

namespace Molaris::App {
namespace {

// The game and the tool name themselves; the preference folder the players' progress lives in must stay
// where earlier versions put it.
TEST(ExecutableIdentity, KeepsThePlayersPreferenceFolderWhereItWas) {
    const std::string company = engine::Application::CompanyName();
    const std::string product = engine::Application::ProductName();
    std::optional<std::string> xdg;
    if (const char* value = std::getenv("XDG_DATA_HOME")) xdg = value;
    setenv("XDG_DATA_HOME", "/home/player/.local/share", 1);
    engine::Application::SetPersistentDataPath("");

    engine::Application::SetIdentity(kCompany, kProduct);
    EXPECT_EQ(engine::Application::PersistentDataPath(), "/home/player/.local/share/Molaris/Molaris");

    engine::Application::SetIdentity(company, product);
    if (xdg) {
        setenv("XDG_DATA_HOME", xdg->c_str(), 1);
    } else {
        unsetenv("XDG_DATA_HOME");
    }
}

}  // namespace
}  // namespace Molaris::App
