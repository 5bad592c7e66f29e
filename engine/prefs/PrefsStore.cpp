/*
 * Keeps the preferences in one in-memory map and moves it to and from disk as a whole. Reload,
 * which the constructor runs, decodes the file into the map; Save encodes the map back. Setters
 * and deletes touch only memory and raise the dirty flag, so nothing reaches the disk until Save
 * is called. The typed getters share Read, which compares the stored kind with the wanted one and
 * falls back to the caller's default.
 */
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
        // The name is rebuilt from the original on each round so that suffixes do not pile up:
        // with prefs.txt.corrupt taken, the next try is prefs.txt.corrupt.2.
        candidate = file;
        candidate += ".corrupt." + std::to_string(n);
    }
    return candidate;
}

}  // namespace

// filePath is built from the folder member, not from the parameter, which has already been moved
// from. This relies on folder being declared before filePath in the class.
PrefsStore::PrefsStore(fs::path folderPath, std::string fileName)
    : folder(std::move(folderPath)), filePath(folder / fileName) {
    Reload();
}

// Resets all load state first, so a missing file leaves an empty, unchanged store. The path of a
// file set aside by an earlier load is forgotten too.
void PrefsStore::Reload() {
    values.clear();
    dirty = false;
    setAside.clear();
    std::error_code ec;
    // A temporary file left by a save that was killed half-way: the real file still holds the last whole
    // save, so the leftover is only clutter.
    if (fs::is_regular_file(DurableFile::TempPathFor(filePath), ec))
        fs::remove(DurableFile::TempPathFor(filePath), ec);
    if (!fs::exists(filePath, ec)) return;

    std::string text;
    std::string problem;
    {
        // The inner block closes the stream before the rename below; Windows normally refuses to
        // rename a file that is still open.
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
            // Only a format error counts as a damaged file; another kind of exception from
            // decoding passes on to the caller.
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
    // Set only after the rename worked, so SetAsidePath stays empty when the file could not be
    // moved.
    setAside = aside;
    Log::Warning("Preferences file '" + filePath.string() + "' is unreadable (" + problem + "); kept as '" +
                 aside.string() + "', starting with empty preferences");
}

// Replaces an earlier value of any kind under the key. The store becomes dirty even when the new
// value equals the old one.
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

namespace {

std::string_view KindName(const PrefsValue& value) {
    if (std::holds_alternative<std::int32_t>(value)) return "an integer";
    if (std::holds_alternative<float>(value)) return "a float";
    return "text";
}

}  // namespace

void PrefsStore::WarnWrongKind(std::string_view key, const PrefsValue& stored,
                               std::string_view wanted) const {
    if (warnedKeys.contains(key)) return;
    warnedKeys.emplace(key);
    Log::Warning("Preferences value \"" + std::string(key) + "\" holds " + std::string(KindName(stored)) +
                 ", not " + std::string(wanted) + "; reading the default instead");
}

template <class T>
T PrefsStore::Read(std::string_view key, T defaultValue) const {
    const auto it = values.find(key);
    if (it == values.end()) return defaultValue;
    if (const auto* value = std::get_if<T>(&it->second)) return *value;
    // A default-made T serves only to get the wording for the wanted kind, so a GetInt on a stored
    // float reports "a float, not an integer".
    WarnWrongKind(key, it->second, KindName(PrefsValue(T{})));
    return defaultValue;
}

std::int32_t PrefsStore::GetInt(std::string_view key, std::int32_t defaultValue) const {
    return Read<std::int32_t>(key, defaultValue);
}

float PrefsStore::GetFloat(std::string_view key, float defaultValue) const {
    return Read<float>(key, defaultValue);
}

std::string PrefsStore::GetString(std::string_view key, std::string_view defaultValue) const {
    return Read<std::string>(key, std::string(defaultValue));
}

// Returns a copy, so later changes to the store do not affect it; unlike the typed getters it
// never warns.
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
    // Checked before clearing. Emptying an already empty store leaves the flag alone, so an
    // earlier unsaved delete still counts as a change.
    if (!values.empty()) dirty = true;
    values.clear();
}

void PrefsStore::Save() {
    DurableFile::Write(filePath, PrefsFile::Encode(values));
    // Reached only when the write did not throw; after a failure the store stays dirty.
    dirty = false;
}

std::vector<std::string> PrefsStore::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(values.size());
    for (const auto& entry : values) keys.push_back(entry.first);
    return keys;
}

}  // namespace engine
