#pragma once
// molaris-tool social: drives the Play Games services over the desktop stand-in from the command line.

#include <string>
#include <vector>

namespace Molaris::ToolCommands {

int SocialMain(const std::vector<std::string>& args);

}  // namespace Molaris::ToolCommands
