#include "engine/prefs/PrefsStore.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include "engine/base/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/prefs/DurableFile.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// A free name next to the bad file, so that no earlier kept copy is overwritten.
fs::path AsideName(const fs::path& file) {
    std::error_code ec;
    fs::path candidate = file;
    candidate += ".corrupt";
    for (int n = 2; fs::exists(candidate, ec); ++n) {
        candidate = file;
        candidate += ".corrupt." + std::to_string(n);
    }
    return candidate;
}

}  // namespace

PrefsStore::PrefsStore(fs::path folderPath, std::string fileName)
    : folder(std::move(folderPath)), filePath(folder / fileName) {
    Reload();
}

void PrefsStore::Reload() {
    values.clear();
    dirty = false;
    setAside.clear();
    std::error_code ec;
    if (!fs::exists(filePath, ec)) return;

    std::string text;
    std::string problem;
    {
        std::ifstream in(filePath, std::ios::binary);
        if (!in) {
            problem = std::string("it cannot be opened (") + std::strerror(errno) + ")";
        } else {
            std::ostringstream buffer;
            buffer << in.rdbuf();
            if (in.bad()) problem = "it cannot be read";
            text = std::move(buffer).str();
        }
    }
    if (problem.empty()) {
        try {
            values = PrefsFile::Decode(text);
            return;
        } catch (const FormatException& e) {
            problem = e.Message();
        }
    }
    values.clear();
    const fs::path aside = AsideName(filePath);
    fs::rename(filePath, aside, ec);
    if (ec) {
        Log::Warning("Preferences file '" + filePath.string() + "' is unreadable (" + problem +
                     ") and could not be moved aside (" + ec.message() +
                     "); starting with empty preferences");
        return;
    }
    DurableFile::SyncFolder(folder);
    setAside = aside;
    Log::Warning("Preferences file '" + filePath.string() + "' is unreadable (" + problem + "); kept as '" +
                 aside.string() + "', starting with empty preferences");
}

void PrefsStore::SetInt(std::string_view key, std::int32_t value) {
    values.insert_or_assign(std::string(key), PrefsValue(value));
    dirty = true;
}

void PrefsStore::SetFloat(std::string_view key, float value) {
    values.insert_or_assign(std::string(key), PrefsValue(value));
    dirty = true;
}

void PrefsStore::SetString(std::string_view key, std::string_view value) {
    values.insert_or_assign(std::string(key), PrefsValue(std::string(value)));
    dirty = true;
}

std::int32_t PrefsStore::GetInt(std::string_view key, std::int32_t defaultValue) const {
    const auto it = values.find(key);
    if (it == values.end()) return defaultValue;
    const auto* value = std::get_if<std::int32_t>(&it->second);
    return value ? *value : defaultValue;
}

float PrefsStore::GetFloat(std::string_view key, float defaultValue) const {
    const auto it = values.find(key);
    if (it == values.end()) return defaultValue;
    const auto* value = std::get_if<float>(&it->second);
    return value ? *value : defaultValue;
}

std::string PrefsStore::GetString(std::string_view key, std::string_view defaultValue) const {
    const auto it = values.find(key);
    if (it == values.end()) return std::string(defaultValue);
    const auto* value = std::get_if<std::string>(&it->second);
    return value ? *value : std::string(defaultValue);
}

std::optional<PrefsValue> PrefsStore::Find(std::string_view key) const {
    const auto it = values.find(key);
    if (it == values.end()) return std::nullopt;
    return it->second;
}

bool PrefsStore::HasKey(std::string_view key) const {
    return values.find(key) != values.end();
}

void PrefsStore::DeleteKey(std::string_view key) {
    const auto it = values.find(key);
    if (it == values.end()) return;
    values.erase(it);
    dirty = true;
}

void PrefsStore::DeleteAll() {
    if (!values.empty()) dirty = true;
    values.clear();
}

void PrefsStore::Save() {
    DurableFile::Write(filePath, PrefsFile::Encode(values));
    dirty = false;
}

std::vector<std::string> PrefsStore::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(values.size());
    for (const auto& entry : values) keys.push_back(entry.first);
    return keys;
}

}  // namespace engine
