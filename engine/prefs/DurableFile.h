#pragma once
// Durable replacement of a small file: the new content goes to a temporary file in the same folder, is
// flushed to the disk (fsync), renamed over the old file, and the folder itself is flushed so that the rename
// survives a power cut. At every moment the path holds either the complete old content or the complete new
// content.

#include <filesystem>
#include <string_view>

#include "engine/prefs/FileCalls.h"

namespace engine {

class DurableFile {
public:
    // Replaces `path` with `content`. Creates the folder when it is missing. On failure throws IOException
    // naming the path and the reason; the old file is left untouched and the temporary file removed.
    // `calls` makes the file-system calls (tests watch or fail them).
    static void Write(const std::filesystem::path& path, std::string_view content,
                      FileCalls& calls = FileCalls::System());
    // The temporary file Write uses for `path`.
    static std::filesystem::path TempPathFor(const std::filesystem::path& path);
    // Flushes a folder's entries (after a rename or a new file in it). Returns false when that failed.
    static bool SyncFolder(const std::filesystem::path& folder, FileCalls& calls = FileCalls::System());
};

}  // namespace engine
