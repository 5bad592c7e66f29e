// molaris-bench-csv: the CSV reader's speed on a generated table of about 10 MB (quoted fields, doubled
// quotes, quote-comma-quote escapes, JSON cells, comment lines), parsed from memory with SplitCsvGrid,
// against reading the same file into memory. Each measurement is the best of a few runs; the grid is checked
// against the generated rows so a fast wrong parse cannot pass.
//
// Last lines: csv_mb_per_s=X (parsing) and csv_vs_read_ratio=R (parse time / read time: how many reads of
// the file one parse costs).

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/text/CSVReader.h"

namespace {

namespace fs = std::filesystem;

constexpr std::size_t TargetBytes = 10u * 1024u * 1024u;
constexpr int Runs = 3;
constexpr int Columns = 6;

// The fields of row `i` as SplitCsvLine gives them back.
std::vector<std::string> RowFields(int i) {
    const std::string n = std::to_string(i);
    return {"id" + n,
            "Patient " + n,
            "said \"open wide\" " + n,
            R"({"tooth":)" + n + R"(,"tasks":["Clean","Fill"]})",
            "upper, left",
            std::to_string(i % 97) + ".25"};
}

// The same row written as the table stores it.
std::string RowLine(int i) {
    const auto f = RowFields(i);
    std::string line = f[0] + "," + f[1] + ",";
    line += "said \"\"open wide\"\" " + std::to_string(i) + ",";
    line += CSVReader::GetJsonStringWithCsvFormat(f[3]) + ",";
    line += "upper\",\" left,";
    line += f[5];
    return line;
}

template <class Fn>
double BestSeconds(Fn&& fn) {
    double best = 1e300;
    for (int run = 0; run < Runs; ++run) {
        const auto start = std::chrono::steady_clock::now();
        fn();
        best =
            std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    return best;
}

}  // namespace

int main() {
    std::string text;
    int rows = 0;
    while (text.size() < TargetBytes) {
        if (rows % 50 == 0) text += "[@comment] section " + std::to_string(rows) + ",,,\n";
        text += RowLine(rows++);
        text += '\n';
    }
    text.pop_back();  // no empty last row

    const fs::path file = fs::temp_directory_path() / "molaris-bench-csv.csv";
    std::ofstream(file, std::ios::binary) << text;

    std::string read;
    const double readSeconds = BestSeconds([&] {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream buffer;
        buffer << in.rdbuf();
        read = buffer.str();
    });
    fs::remove(file);
    if (read != text) {
        std::fprintf(stderr, "molaris-bench-csv: the file read back differs\n");
        return 1;
    }

    Array2D<std::string> grid;
    const double parseSeconds = BestSeconds([&] { grid = CSVReader::SplitCsvGrid(read); });

    if (grid.GetLength(0) != Columns + 1 || grid.GetLength(1) != rows + 1) {
        std::fprintf(stderr, "molaris-bench-csv: grid is %d x %d, expected %d x %d\n", grid.GetLength(0),
                     grid.GetLength(1), Columns + 1, rows + 1);
        return 1;
    }
    for (int i : {0, rows / 2, rows - 1}) {
        const auto expected = RowFields(i);
        for (int x = 0; x < Columns; ++x) {
            if (grid(x, i) != expected[static_cast<std::size_t>(x)]) {
                std::fprintf(stderr, "molaris-bench-csv: cell [%d, %d] is \"%s\"\n", x, i,
                             grid(x, i).c_str());
                return 1;
            }
        }
    }

    const double megabytes = static_cast<double>(text.size()) / (1024.0 * 1024.0);
    std::printf("bytes=%zu rows=%d parse_s=%.4f read_s=%.4f\n", text.size(), rows, parseSeconds, readSeconds);
    std::printf("read_mb_per_s=%.1f\n", megabytes / readSeconds);
    std::printf("csv_mb_per_s=%.1f\n", megabytes / parseSeconds);
    std::printf("csv_vs_read_ratio=%.1f\n", parseSeconds / readSeconds);
    return 0;
}
