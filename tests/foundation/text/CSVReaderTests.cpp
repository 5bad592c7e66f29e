/*
 * Pins down the CSV dialect that CSVReader reads and writes. Text is cut into rows at line feeds,
 * rows into fields at commas subject to quote rules, and the result fills a grid padded with a
 * spare column and row. The saving tests go the other way and compare the files byte for byte.
 * Their fixture redirects the global data path to a temporary folder, because SaveLineToCSV finds
 * its target from there.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "foundation/text/CSVReader.h"

namespace {

using Fields = std::vector<std::string>;

std::string ReadFile(const std::filesystem::path& path) {
    // Binary mode keeps line endings as they are on disk, so the comparison sees the bytes that
    // were written.
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

TEST(CSVReaderTest, LinesSplitIntoFieldsWithQuotesAndEscapedCommas) {
    struct Case {
        std::string line;
        Fields fields;
    };
    // Quotes do not enclose a field here; what counts is the characters next to a comma. In
    // 1","5,2 the first comma has a quote on both sides and becomes a plain comma, while the
    // second has none and splits, giving 1,5 and 2.
    const Case cases[] = {
        {"a,b,c", {"a", "b", "c"}},
        {",b", {"", "b"}},
        {"a,b,", {"a", "b", ""}},  // a trailing comma ends with an empty field
        {",", {"", ""}},
        {"", {}},
        {"x", {"x"}},
        {"say \"\"hi\"\" now,2", {"say \"hi\" now", "2"}},  // a doubled quote reads as one
        {"\"a\",b", {"\"a\",b"}},     // a comma right after a quote belongs to the field
        {"1\",\"5,2", {"1,5", "2"}},  // quote-comma-quote reads as a comma
        {"a,b\r", {"a", "b\r"}},      // the carriage return stays on the last field
    };
    for (const auto& c : cases) EXPECT_EQ(CSVReader::SplitCsvLine(c.line), c.fields) << c.line;
}

TEST(CSVReaderTest, JsonEncodedForACellComesBackWhole) {
    // The last text is just two quote characters, the JSON empty string, which would shrink to one
    // quote if the encoding did not protect it.
    for (const std::string json : {R"({"a":1,"b":2})", R"({"name":"Tooth, upper","ids":[1,2,3]})", R"("")"}) {
        const std::string cell = CSVReader::GetJsonStringWithCsvFormat(json);
        EXPECT_EQ(CSVReader::SplitCsvLine(cell), Fields{json}) << cell;
        EXPECT_EQ(CSVReader::SplitCsvLine("key," + cell), (Fields{"key", json})) << cell;
    }
}

TEST(CSVReaderTest, RowsKeepCarriageReturnsAndDropCommentLines) {
    // The marker drops a row wherever it stands, even in a middle field, so only the first and
    // last rows remain.
    EXPECT_EQ(CSVReader::SplitCsvGridByRows("a,b\r\nc,[@comment],d\n[@comment] note\ne"),
              (Fields{"a,b\r", "e"}));
    // A final line feed opens one more, empty row, and an empty text still counts as one row.
    EXPECT_EQ(CSVReader::SplitCsvGridByRows("a\n"), (Fields{"a", ""}));
    EXPECT_EQ(CSVReader::SplitCsvGridByRows(""), Fields{""});
}

TEST(CSVReaderTest, TheGridHasOneSpareColumnAndRowAndIsIndexedByColumnThenRow) {
    const auto grid = CSVReader::SplitCsvGrid("id,name,score\n1,Anna\n# skipped [@comment]\n2,Boris,7,extra");
    ASSERT_EQ(grid.GetLength(0), 5);  // widest row has 4 fields
    ASSERT_EQ(grid.GetLength(1), 4);  // 3 rows
    EXPECT_EQ(grid(1, 0), "name");
    EXPECT_EQ(grid(1, 1), "Anna");
    // Row 1 has only two fields; its missing cells read as empty strings.
    EXPECT_EQ(grid(2, 1), "");
    EXPECT_EQ(grid(3, 2), "extra");
    for (int y = 0; y < 4; ++y) EXPECT_EQ(grid(4, y), "");
    for (int x = 0; x < 5; ++x) EXPECT_EQ(grid(x, 3), "");
}

TEST(CSVReaderTest, DebugOutputWritesRowsWithAFirstCellWithoutTheSpareColumn) {
    engine::ScopedDevelopmentBuild development(true);
    engine::ScopedLogCapture log;
    // The grid is 3 by 4 with the spares. The row ",c" and the spare row are skipped for their
    // empty first cell, and "d" prints its empty second cell.
    CSVReader::DebugOutputGrid(CSVReader::SplitCsvGrid("a,b\n,c\nd"));
    EXPECT_EQ(log.Entries(), (std::vector<engine::ScopedLogCapture::Entry>{{engine::LogType::Log, "a, b, "},
                                                                           {engine::LogType::Log, "d, , "}}));
}

class CSVFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        previous = engine::Application::DataPath();
        root = std::filesystem::path(::testing::TempDir()) / "csv_files";
        // Leftovers of an aborted run must go, since SaveLineToCSV appends and would add to an old
        // file.
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "Resources/Texts");
        engine::Application::SetDataPath(root.string());
    }
    void TearDown() override {
        engine::Application::SetDataPath(previous);
        std::filesystem::remove_all(root);
    }
    std::string previous;
    std::filesystem::path root;
};

TEST_F(CSVFileTest, SavingOverwritesInEntryOrderAndAppendingAddsLines) {
    const std::string path = (root / "keys.csv").string();
    std::ofstream(path) << "old contents\n";
    // Pairs in a vector keep their order, b before a; a std::map would hand them over sorted by
    // key.
    CSVReader::SaveCSV(std::vector<std::pair<std::string, std::string>>{{"b", "2"}, {"a", "1"}}, path);
    EXPECT_EQ(ReadFile(path), "b,2\na,1\n");
    CSVReader::SaveCSV(std::map<std::string, std::string>{{"z", "26"}}, path);
    EXPECT_EQ(ReadFile(path), "z,26\n");

    CSVReader::SaveLineToCSV("hello", "Hallo", "Strings");
    CSVReader::SaveLineToCSV("bye", "Tschuss", "Strings");
    EXPECT_EQ(ReadFile(root / "Resources/Texts/Strings.csv"), "hello,Hallo\nbye,Tschuss\n");
    // The parent folder does not exist, so the call fails even though there are no entries to
    // write.
    EXPECT_THROW(
        CSVReader::SaveCSV(std::vector<std::pair<std::string, std::string>>{}, (root / "no/such").string()),
        engine::IOException);
}

}  // namespace
