/*
 * Splits comma-separated text into rows, fields or a grid, and writes key and value lines to
 * files. The row list and the grid both draw on one line walker, which hands out views into the
 * caller's text. The grid is filled only after every row has been split, because its width depends
 * on the widest one. Both ways of saving end in one writer, which reports failure by exception.
 */
#include "foundation/text/CSVReader.h"

#include <algorithm>
#include <fstream>

#include "engine/base/Exceptions.h"
#include "engine/core/Application.h"
#include "foundation/debug/CustomDebug.h"
#include "foundation/text/PathUtils.h"

namespace {

// Every non-overlapping occurrence of `from`, left to right, replaced by `to`.
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
    // The search resumes behind each match in the source, so inserted text is never scanned again:
    // three quotes with pairs collapsed give two. `from` must not be empty, or `start` would never
    // advance.
    std::string out;
    out.reserve(text.size());
    std::size_t start = 0;
    for (std::size_t at = text.find(from); at != std::string_view::npos; at = text.find(from, start)) {
        out.append(text, start, at - start);
        out += to;
        start = at + from.size();
    }
    out.append(text, start, std::string_view::npos);
    return out;
}

// Calls `fn` with every line that is not a comment, in order, without copying it.
template <class Fn>
void ForEachRow(std::string_view csvText, Fn&& fn) {
    // The loop ends only when no line feed is left, so text ending in one yields a last empty
    // line, and empty text yields a single empty line.
    std::size_t start = 0;
    while (true) {
        const std::size_t end = csvText.find('\n', start);
        const std::string_view line =
            csvText.substr(start, end == std::string_view::npos ? end : end - start);
        if (line.find(CSVReader::COMMENT_KEY) == std::string_view::npos) fn(line);
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
}

void WriteLines(const std::string& path, std::ios::openmode mode,
                const std::vector<std::pair<std::string_view, std::string_view>>& lines) {
    // Binary mode keeps '\n' as one byte on hosts that would otherwise write a carriage return
    // before it.
    std::ofstream file(path, mode | std::ios::binary);
    if (file) {
        for (const auto& [key, value] : lines) file << key << ',' << value << '\n';
        // Pushes buffered text out now, so that a failed write shows in the stream state tested
        // below instead of being lost in the destructor.
        file.flush();
    }
    if (!file) throw engine::IOException("Could not write the file " + path);
}

}  // namespace

std::vector<std::string> CSVReader::SplitCsvGridByRows(std::string_view csvText) {
    std::vector<std::string> rows;
    ForEachRow(csvText, [&](std::string_view line) { rows.emplace_back(line); });
    return rows;
}

std::vector<std::string> CSVReader::SplitCsvLine(std::string_view line) {
    std::vector<std::string> fields;
    // Pairs collapse before commas are examined, so the separator test sees the result: a"",b
    // becomes a",b and stays one field.
    const std::string text = ReplaceAll(line, "\"\"", "\"");
    auto addField = [&](std::size_t from, std::size_t to) {
        fields.push_back(ReplaceAll(std::string_view(text).substr(from, to - from), "\",\"", ","));
    };
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool last = i + 1 == text.size();
        // In a","b the comma at index 2 follows a quote and does not split; the whole text reaches
        // addField, which turns it into a,b.
        if (text[i] == ',' && (i == 0 || text[i - 1] != '"')) {
            addField(start, i);
            start = i + 1;
            // A line ending in a separating comma still has a (empty) field after it.
            if (last) fields.emplace_back();
        } else if (last) {
            addField(start, i + 1);
        }
    }
    return fields;
}

Array2D<std::string> CSVReader::SplitCsvGrid(std::string_view csvText) {
    std::vector<std::vector<std::string>> lines;
    std::size_t width = 0;
    ForEachRow(csvText, [&](std::string_view row) {
        lines.push_back(SplitCsvLine(row));
        width = std::max(width, lines.back().size());
    });
    // The spare row and column match DebugOutputGrid, which stops one short both ways. They also
    // guarantee a column 0 for it to test when no row has fields.
    Array2D<std::string> grid(static_cast<int>(width) + 1, static_cast<int>(lines.size()) + 1);
    for (std::size_t y = 0; y < lines.size(); ++y) {
        for (std::size_t x = 0; x < lines[y].size(); ++x) {
            grid(static_cast<int>(x), static_cast<int>(y)) = std::move(lines[y][x]);
        }
    }
    return grid;
}

void CSVReader::DebugOutputGrid(const Array2D<std::string>& grid) {
    for (int y = 0; y < grid.GetLength(1) - 1; ++y) {
        if (grid(0, y).empty()) continue;
        std::string text;
        for (int x = 0; x < grid.GetLength(0) - 1; ++x) {
            text += grid(x, y);
            text += ", ";
        }
        CustomDebug::Log(text);
    }
}

std::string CSVReader::GetJsonStringWithCsvFormat(std::string_view json) {
    // Quotes must be doubled first: a,b becomes a","b, while the other order would double the
    // quotes just added around the comma.
    return ReplaceAll(ReplaceAll(json, "\"", "\"\""), ",", "\",\"");
}

void CSVReader::SaveCSV(const std::vector<std::pair<std::string, std::string>>& keysData,
                        const std::string& path) {
    std::vector<std::pair<std::string_view, std::string_view>> lines(keysData.begin(), keysData.end());
    WriteLines(path, std::ios::out | std::ios::trunc, lines);
}

void CSVReader::SaveLineToCSV(std::string_view key, std::string_view value, std::string_view fileName) {
    const std::string folder = PathUtils::AppendPathComponent(engine::Application::DataPath(), TEXTS_FOLDER);
    // TEXTS_FOLDER ends in a separator, so the file name can be attached directly.
    const std::string path =
        PathUtils::AppendPathExtension(folder + std::string(fileName), PathUtils::CSV_EXTENSION);
    // Append mode creates a missing file but not a missing folder, which ends in the exception.
    WriteLines(path, std::ios::out | std::ios::app, {{key, value}});
}
