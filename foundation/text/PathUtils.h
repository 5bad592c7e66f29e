#pragma once
// Building and trimming file paths, the program's streaming-assets folder, the prefixes the engine's file
// fetch needs for local files, and (for authoring tools) finding a project file or folder by a path pattern.
// Stateless; safe on any thread except FindPathByPattern, which reads the engine's data path.
//
// The directory separator is '/'; both '/' and '\' are read as separators. Trimming operations look only at
// the last path component, so a dot in a folder name ("v1.2/icon") is never taken for an extension.

#include <cstdint>
#include <string>
#include <string_view>

class PathUtils {
public:
    static constexpr std::string_view CSV_EXTENSION = "csv";
    static constexpr std::string_view PNG_EXTENSION = "png";
    static constexpr std::string_view CAF_EXTENSION = "caf";
    static constexpr char CHAR_DOT = '.';
    static constexpr std::string_view WWW_FILE_PREFIX = "file://";
    static constexpr std::string_view WWW_JAR_PREFIX = "jar:";
    static constexpr std::string_view FORMAT_PATH_ADDITION = "{0}{1}";
    static constexpr std::string_view FORMAT_PATH_EXTENSION = "{0}.{1}";
    static constexpr std::string_view FORMAT_PATH_BASHSHELL = "\"{0}\"";
    static constexpr std::string_view PATH_SEPARATORS = "/\\";
    static constexpr char DIRECTORY_SEPARATOR = '/';

    enum class PathPatternType : std::int32_t { File = 1, Directory = 2 };

    /// The program's streaming-assets folder.
    static std::string GetDataRoot();
    /// The file in the streaming-assets folder, with the extension appended when one is given.
    static std::string GetStreamingAssetsFile(std::string_view fileName, std::string_view extension = {});
    static std::string GetStreamingAssetsCsv(std::string_view fileName);
    static std::string GetStreamingAssetsPng(std::string_view fileName);
    static std::string GetStreamingAssetsCaf(std::string_view fileName);

    /// The two joined by one separator (none added after a trailing one). An empty `str` gives
    /// `pathComponent`; an absolute `pathComponent` replaces `str`; an empty one leaves `str`.
    static std::string AppendPathComponent(std::string_view str, std::string_view pathComponent);
    /// `str`, a dot and the extension.
    static std::string AppendPathExtension(std::string_view str, std::string_view pathExtension);
    /// "file://" in front, unless `str` already contains it anywhere.
    static std::string AppendWwwFilePrefix(std::string_view str);
    /// "jar:" in front, unless `str` already contains it anywhere.
    static std::string AppendWwwJarPrefix(std::string_view str);

    /// Everything before the last separator that is neither the first nor the last character; the empty
    /// string when there is none (a/b/ gives a, /a gives "").
    static std::string RemoveLastPathComponent(std::string_view str);
    /// Everything before the last dot of the last path component, when that dot is neither the component's
    /// first character nor the text's last; otherwise `str` unchanged.
    static std::string RemovePathExtension(std::string_view str);
    /// `str` in double quotes as one shell word: '"', '\', '$' and '`' are escaped with a backslash, so the
    /// text cannot end the quotes or expand inside them.
    static std::string ShellString(std::string_view str);
    /// Split at every separator, empty pieces dropped, joined with '/' (a//b\c/ gives a/b/c).
    static std::string ValidatePathSeparators(std::string_view s);

    /// The full path of the file or folder below the engine's data folder whose last component matches the
    /// pattern's last one (wildcards '*' and '?') and whose enclosing folders equal the pattern's folder
    /// components. Matches are taken in sorted path order: the first is returned, and a second one is
    /// warned about. The empty string when nothing matches, the pattern is empty or the type is unknown.
    static std::string FindPathByPattern(std::string_view pathPattern, PathPatternType pathPatternType);
};
