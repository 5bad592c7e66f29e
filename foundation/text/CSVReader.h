#pragma once
// A small reader and writer of comma-separated text tables, with its own way of packing JSON text into one
// cell. Stateless; any thread (DebugOutputGrid writes to the log).
//
// Reading: the text splits into lines at every line feed (a carriage return stays on its line), and a line
// containing "[@comment]" anywhere is dropped. Within a line a pair of double quotes stands for one quote,
// and a comma right after a quote belongs to the field; quote-comma-quote inside a field reads as a comma.
// Quotes are otherwise kept as they are. Writing applies no escaping.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "foundation/extensions/Array2D.h"

class CSVReader {
public:
    static constexpr std::string_view COMMENT_KEY = "[@comment]";

    /// The lines of the text in order, comment lines left out.
    static std::vector<std::string> SplitCsvGridByRows(std::string_view csvText);
    /// The fields of one line; an empty line has none, and a trailing comma ends with an empty field.
    static std::vector<std::string> SplitCsvLine(std::string_view line);
    /// Cell [x, y] holds field x of row y, in a grid one column wider than the widest row and one row taller
    /// than the row count; every other cell is empty.
    static Array2D<std::string> SplitCsvGrid(std::string_view csvText);
    /// One log line per row except the last, when its first cell is not empty: its cells except the last
    /// column, each followed by ", ".
    static void DebugOutputGrid(const Array2D<std::string>& grid);
    /// The text as one field: quotes doubled, then every comma written as quote-comma-quote; SplitCsvLine
    /// gives the text back.
    static std::string GetJsonStringWithCsvFormat(std::string_view json);

    /// Creates or overwrites the file with one "key,value" line per entry, in order. Throws IOException when
    /// the file cannot be written.
    static void SaveCSV(const std::vector<std::pair<std::string, std::string>>& keysData,
                        const std::string& path);
    template <class Map>
    static void SaveCSV(const Map& keysData, const std::string& path) {
        std::vector<std::pair<std::string, std::string>> entries;
        for (const auto& [key, value] : keysData) entries.emplace_back(key, value);
        SaveCSV(entries, path);
    }
    /// Appends "key,value" to the authoring table Resources/Texts/<fileName>.csv of the engine's data folder.
    /// Throws IOException when the file cannot be written.
    static void SaveLineToCSV(std::string_view key, std::string_view value, std::string_view fileName);

    /// The table folder SaveLineToCSV writes to, below the data folder.
    static constexpr std::string_view TEXTS_FOLDER = "Resources/Texts/";
};
