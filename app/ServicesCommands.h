#pragma once
// molaris-tool's commands for the platform services: android-files, notify, network, popup. Each takes its
// arguments after the command name and answers --help.

#include <string>
#include <vector>

namespace Molaris::ToolCommands {

int AndroidFiles(const std::vector<std::string>& args);
int Notify(const std::vector<std::string>& args);
int Network(const std::vector<std::string>& args);
int Popup(const std::vector<std::string>& args);

}  // namespace Molaris::ToolCommands
