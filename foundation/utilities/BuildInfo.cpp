/*
 * Looks up build values by key in a map filled from a JSON file at the first lookup. GetInfoByKey
 * goes through Info, which returns the kept map or reads the file, and Reset empties the shared
 * optional so that the next lookup reads again.
 */
#include "foundation/utilities/BuildInfo.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/base/Exceptions.h"
#include "engine/core/Application.h"
#include "foundation/serialization/JsonConvert.h"

namespace {

constexpr std::string_view kFile = "Resources/build_info.json";

}  // namespace

std::optional<std::map<std::string, std::string, std::less<>>> BuildInfo::buildInfoDictionary;

const std::map<std::string, std::string, std::less<>>& BuildInfo::Info() {
    if (buildInfoDictionary) return *buildInfoDictionary;
    std::map<std::string, std::string, std::less<>> values;
    const std::filesystem::path path = std::filesystem::path(engine::Application::DataPath()) / kFile;
    std::error_code ec;
    // With the error code passed in, a failed check counts as an absent file instead of throwing.
    if (std::filesystem::exists(path, ec)) {
        std::ifstream in(path, std::ios::binary);
        if (!in) throw engine::IOException("BuildInfo: cannot read " + path.string());
        std::ostringstream text;
        text << in.rdbuf();
        const JsonConvert::Json json = JsonConvert::Parse(text.str());
        if (json.is_object()) {
            for (const auto& [key, value] : json.items()) {
                if (value.is_string()) values.emplace(key, value.get<std::string>());
            }
        }
    }
    // Assigned last, so an exception above leaves the optional empty. An empty map is kept too: a
    // file that appears later stays unseen until Reset.
    buildInfoDictionary = std::move(values);
    return *buildInfoDictionary;
}

std::string BuildInfo::GetInfoByKey(std::string_view key) {
    const auto& info = Info();
    const auto it = info.find(key);
    return it == info.end() ? std::string() : it->second;
}

void BuildInfo::Reset() {
    buildInfoDictionary.reset();
}
