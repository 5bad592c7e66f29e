/*
 * Reads leaderboard entries from the plug-in's JSON, either one object or an array, and converts
 * an entry's time on request. Both entry points pass through the same object reader, so a single
 * entry and an entry of a page must meet the same conditions.
 */
#include "services/social/VxNativeScore.h"

#include "services/social/PluginJson.h"

namespace {

// Gives an entry only when all five members read and the time converts, so Date on a parsed entry
// does not need its epoch fallback.
std::optional<VxNativeScore> FromObject(const nlohmann::json& json) {
    if (!json.is_object()) return std::nullopt;
    VxNativeScore s;
    bool ok = vx_json::ReadInteger(json, "score", s.score) &&
              vx_json::ReadInteger(json, "timestampMillis", s.timestampMillis) &&
              vx_json::Read(json, "displayScore", s.displayScore) &&
              vx_json::Read(json, "playerId", s.playerId) && vx_json::ReadInteger(json, "rank", s.rank);
    if (!ok || !vx_json::FromUnixMilliseconds(s.timestampMillis)) return std::nullopt;
    return s;
}

}  // namespace

engine::DateTime VxNativeScore::Date() const {
    return vx_json::FromUnixMilliseconds(timestampMillis).value_or(engine::DateTime::UnixEpoch());
}

std::string VxNativeScore::ToString() const {
    return "[VxNativeScore] score = " + std::to_string(score) +
           ", timestampMillis = " + std::to_string(timestampMillis) + ", displayScore = " + displayScore +
           ", playerId = " + playerId + ", rank = " + std::to_string(rank);
}

std::optional<VxNativeScore> VxNativeScore::FromJson(std::string_view text) {
    auto json = vx_json::Parse(text);
    if (!json) return std::nullopt;
    // No test for an object is needed here, because FromObject makes it.
    return FromObject(*json);
}

std::optional<std::vector<VxNativeScore>> VxNativeScore::ListFromJson(std::string_view text) {
    auto json = vx_json::Parse(text);
    if (!json || !json->is_array()) return std::nullopt;
    std::vector<VxNativeScore> list;
    for (const auto& element : *json) {
        auto score = FromObject(element);
        // One bad entry rejects the whole page, while an empty array gives an empty page.
        if (!score) return std::nullopt;
        list.push_back(std::move(*score));
    }
    return list;
}
