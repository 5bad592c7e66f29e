#pragma once
// The engine's preferences store: 32-bit integers, floats and strings under string keys, kept in memory and
// written to one human-readable file in the store's folder when saved (see PrefsFile for the format and
// DurableFile for how it is written).
//
// Opening reads the file (and removes a temporary file a killed save left behind). A missing file is an
// empty store. A file that cannot be read back (truncated,
// damaged, not ours) is moved aside under "<file>.corrupt" (".corrupt.2", … when that exists), a warning
// naming both paths is logged, and the store starts empty: the game always starts.
//
// Save writes every value. When it fails (full disk, read-only folder) it throws IOException; the old file
// stays as it was and the values stay in memory, so a later Save can still succeed.
//
// Reading a key as another kind than it was written with gives the default, as does an absent key; the
// first such read of a key logs a warning (a hand-edited or damaged value), later ones say nothing new.
// Main thread only.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/prefs/PrefsFile.h"

namespace engine {

class PrefsStore {
public:
    static constexpr std::string_view kDefaultFileName = "prefs.txt";

    explicit PrefsStore(std::filesystem::path folder, std::string fileName = std::string(kDefaultFileName));

    const std::filesystem::path& Folder() const { return folder; }
    const std::filesystem::path& FilePath() const { return filePath; }
    // Where an unreadable file found when opening was moved to; empty when there was none.
    const std::filesystem::path& SetAsidePath() const { return setAside; }

    void SetInt(std::string_view key, std::int32_t value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);

    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    // The stored value of any kind, or none.
    std::optional<PrefsValue> Find(std::string_view key) const;

    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Writes the store durably; throws IOException on failure (see above).
    void Save();
    // Whether anything changed since the last load or successful save.
    bool Dirty() const { return dirty; }

    std::size_t Count() const { return values.size(); }
    std::vector<std::string> Keys() const;

    // Reads the file again, dropping unsaved changes (used when opening).
    void Reload();

private:
    std::filesystem::path folder;
    std::filesystem::path filePath;
    std::filesystem::path setAside;
    template <class T>
    T Read(std::string_view key, T defaultValue) const;
    void WarnWrongKind(std::string_view key, const PrefsValue& stored, std::string_view wanted) const;

    PrefsMap values;
    bool dirty = false;
    mutable std::set<std::string, std::less<>> warnedKeys;  // keys already reported as the wrong kind
};

}  // namespace engine
