#pragma once
// The table from asset identifiers (GUID strings) to project paths that the build ships as the streamed file
// "guids": one JSON object whose members map identifiers to paths.
//
// The table is read once per run: at start-up (RuntimeInitialize, after the first scene) or at the first
// lookup if that comes first. A missing table and a malformed one are treated alike: one error line, the
// table stays empty and is not read again; every lookup then yields "" with a debug line. When the folder
// lies inside the installed package (a "file://" location) the file is fetched with the engine's blocking
// wait (a fetch completes on a later frame, so polling it would never end on the main thread).

#include <map>
#include <string>
#include <string_view>

class GUIDMapper {
public:
    static void RuntimeInitialize();
    // Makes RuntimeInitialize run once the first scene has loaded (an executable calls this at start).
    static void RegisterStartupHook();
    // The path of `guid`, or "" (with a debug line) when the table has none.
    static std::string GUIDToAssetPath(const std::string& guid);
    static void Parse();

    // The table a text holds. FormatException when it is not a JSON object of string members.
    static std::map<std::string, std::string> ParseTable(std::string_view text);

    static bool IsParsed() { return isParse; }
    // Forgets the table, so the next lookup reads it again (tests).
    static void Reset();

private:
    static std::map<std::string, std::string> guidMap;
    static bool isParse;
};
