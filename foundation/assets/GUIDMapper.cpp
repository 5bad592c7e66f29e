/*
 * Reads a JSON table once and answers identifier lookups from a static map. The start-up hook and
 * the first lookup both lead to Parse, and `isParse` lets only the first of them do the work.
 * Parse finds the table's location, reads its text by fetch or from disk, and replaces the map
 * only when ParseTable accepts the whole text.
 */
#include "foundation/assets/GUIDMapper.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/base/Exceptions.h"
#include "engine/core/Application.h"
#include "engine/resources/FileFetch.h"
#include "foundation/debug/CustomDebug.h"
#include "foundation/serialization/JsonConvert.h"
#include "foundation/text/PathUtils.h"

namespace {

void DebugLog(const std::string& text) {
    CustomDebug::Log(text);
}

void ErrorLog(const std::string& text) {
    CustomDebug::LogError(text);
}

std::string TableLocation() {
    return PathUtils::AppendPathComponent(PathUtils::GetDataRoot(), "guids");
}

// The table's text, or none when it cannot be had.
std::optional<std::string> ReadTable(const std::string& location) {
    if (location.find("file://") != std::string::npos) {
        const auto fetch = engine::FileFetch::Get(location);
        fetch->Wait();
        if (!fetch->Error().empty()) return std::nullopt;
        return fetch->Text();
    }
    // The error-code overload reports failure as false instead of throwing, so an unreadable
    // location ends as "no table".
    std::error_code ec;
    if (!std::filesystem::is_regular_file(location, ec)) return std::nullopt;
    std::ifstream in(location, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return std::move(text).str();
}

}  // namespace

std::map<std::string, std::string> GUIDMapper::guidMap;
bool GUIDMapper::isParse = false;

void GUIDMapper::RuntimeInitialize() {
    if (!isParse) Parse();
}

void GUIDMapper::RegisterStartupHook() {
    engine::Application::AddStartupHook(engine::StartupStage::AfterSceneLoad, &GUIDMapper::RuntimeInitialize);
}

std::string GUIDMapper::GUIDToAssetPath(const std::string& guid) {
    if (!isParse) Parse();
    const auto it = guidMap.find(guid);
    if (it != guidMap.end()) return it->second;
    DebugLog("GUIDMapper.Log can't find path for Guid : " + guid);
    return {};
}

std::map<std::string, std::string> GUIDMapper::ParseTable(std::string_view text) {
    const JsonConvert::Json json = JsonConvert::Parse(text);
    if (!json.is_object()) throw engine::FormatException("GUIDMapper: the table is not a JSON object");
    std::map<std::string, std::string> table;
    for (const auto& [guid, path] : json.items()) {
        // One bad member rejects the whole table: {"a": "x", "b": 1} throws at "b", and the entry
        // already stored for "a" is discarded with the local map.
        if (!path.is_string())
            throw engine::FormatException("GUIDMapper: the path of '" + guid + "' is not a string");
        table.insert_or_assign(guid, path.get<std::string>());
    }
    return table;
}

void GUIDMapper::Parse() {
    if (isParse) return;
    const std::string location = TableLocation();
    const auto started = std::chrono::steady_clock::now();
    // Set before the read so that the early returns below leave it set. Otherwise each lookup
    // after a failure would repeat the blocking read and log the error again.
    isParse = true;
    const std::optional<std::string> text = ReadTable(location);
    if (!text) {
        ErrorLog("GUIDMapper.Error can't find file : " + location);
        return;
    }
    try {
        // The assignment happens only after ParseTable returns, so a FormatException leaves the
        // map untouched.
        guidMap = ParseTable(*text);
    } catch (const engine::FormatException& e) {
        ErrorLog("GUIDMapper.Error can't parse file : " + location + " : " + e.Message());
        return;
    }
    // The clock was started before ReadTable, so the figure covers reading as well as parsing.
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    char elapsed[64];
    std::snprintf(elapsed, sizeof elapsed, "%.10f", ms);
    DebugLog("GUIDMapper.Parse by : " + std::string(elapsed) + " milliseconds for " +
             std::to_string(guidMap.size()));
}

void GUIDMapper::Reset() {
    guidMap.clear();
    isParse = false;
}
