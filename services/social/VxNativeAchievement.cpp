/*
 * Reads the plug-in's achievement array into typed records and gives a record back as one line of
 * text. Parsing is all or nothing: one element that does not fit rejects the whole list. The time
 * stays in milliseconds inside the record and is converted when asked for, but the parser has
 * already tested that it converts.
 */
#include "services/social/VxNativeAchievement.h"

#include "services/social/PluginJson.h"

engine::DateTime VxNativeAchievement::LastReportedDate() const {
    return vx_json::FromUnixMilliseconds(lastUpdatedTimestamp).value_or(engine::DateTime::UnixEpoch());
}

std::string VxNativeAchievement::ToString() const {
    // The leading :: is needed: inside this member the bare name ToString would find the member
    // and not the overloads for the enumerations.
    return "[VxNativeAchievement] id=" + id + ", name=" + name + ", desc=" + description +
           ", xpValue=" + std::to_string(xpValue) + ", state=" + std::string(::ToString(state)) +
           ", type=" + std::string(::ToString(type)) +
           ", lastUpdatedTimestamp=" + std::to_string(lastUpdatedTimestamp) +
           ", steps=" + std::to_string(currentSteps) + "/" + std::to_string(totalSteps) +
           ", revealedImageUri=" + revealedImageUri + ", unlockedImageUri=" + unlockedImageUri;
}

std::optional<std::vector<VxNativeAchievement>> VxNativeAchievement::ListFromJson(std::string_view text) {
    auto json = vx_json::Parse(text);
    if (!json || !json->is_array()) return std::nullopt;
    std::vector<VxNativeAchievement> list;
    for (const auto& element : *json) {
        if (!element.is_object()) return std::nullopt;
        VxNativeAchievement a;
        // The chain stops at the first member that fails, which leaves later fields at their
        // defaults; that partly filled record is dropped below.
        bool ok = vx_json::Read(element, "id", a.id) && vx_json::Read(element, "name", a.name) &&
                  vx_json::Read(element, "description", a.description) &&
                  vx_json::ReadInteger(element, "xpValue", a.xpValue) &&
                  vx_json::ReadEnum(element, "state", a.state, 3) &&
                  vx_json::ReadEnum(element, "type", a.type, 2) &&
                  vx_json::ReadInteger(element, "lastUpdatedTimestamp", a.lastUpdatedTimestamp) &&
                  vx_json::ReadInteger(element, "currentSteps", a.currentSteps) &&
                  vx_json::ReadInteger(element, "totalSteps", a.totalSteps) &&
                  vx_json::Read(element, "revealedImageUri", a.revealedImageUri) &&
                  vx_json::Read(element, "unlockedImageUri", a.unlockedImageUri);
        // A parsed record therefore has a real date, and the epoch fallback in LastReportedDate
        // serves only records filled in another way.
        if (!ok || !vx_json::FromUnixMilliseconds(a.lastUpdatedTimestamp)) return std::nullopt;
        list.push_back(std::move(a));
    }
    // An empty array arrives here as an empty list, which is not the same answer as nullopt.
    return list;
}
