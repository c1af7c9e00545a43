// The export replacement table: lookups, the Export.rpl file and rows put through it.
#include "reports/exportreplacement.h"

#include "foundation/textfile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>

namespace kastro {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps the "\r\n" line ends, which the save test compares byte for byte.
std::string ReadReplaceFileBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The process id in the folder name keeps test runs going on at the same time apart. The folder
// lasts for one test and is removed with its contents.
struct ExportReplaceFileFixture : ::testing::Test {
    ExportReplaceFileFixture() : folder(fs::temp_directory_path() / ("kastro-rpl-" + std::to_string(getpid())))
    {
        fs::create_directories(folder);
    }
    ~ExportReplaceFileFixture() override { fs::remove_all(folder); }
    fs::path folder;
};

TEST(ExportReplaceList, LookupRules)
{
    TreplaceList table;
    table.GetField(4)->SetLines({"IVERAL BIJELI=W980", "PRAZNO=", "HRAST=H1", "HRAST=H2", "ŠPERPLOČA=SP"});
    const struct {
        int column;
        const char* value;
        const char* expected;
    } cases[] = {
        {4, "iveral Bijeli", "W980"},   // any letter case
        {4, "prazno", "prazno"},        // an empty value replaces nothing
        {4, "Hrast", "H1"},             // the first of two equal keys
        {4, "šperploča", "SP"},         // letters with marks fold too
        {4, "bukva", "bukva"},          // no entry
        {5, "Hrast", "Hrast"},          // another column, empty
    };
    for (const auto& c : cases) {
        // ReplaceString changes its argument in place, so each case works on a copy.
        std::string value = c.value;
        table.ReplaceString(c.column, value);
        EXPECT_EQ(value, c.expected) << c.value;
    }
    // Columns run from 0 to 61; outside that range GetField gives nullptr and ReplaceString
    // returns false.
    EXPECT_EQ(table.GetField(62), nullptr);
    EXPECT_EQ(table.GetField(-1), nullptr);
    std::string value = "x";
    EXPECT_FALSE(table.ReplaceString(99, value));
    EXPECT_TRUE(table.AddKey(6, "Bukva 18"));
    // The key is stored in capitals with an empty value, so it replaces nothing until a value is
    // filled in.
    EXPECT_EQ((*table.GetField(6))[0], "BUKVA 18=");
}

// Each column has its own line, so column 4 is the fifth line and empty columns are bare line
// ends. Entries are quoted, which keeps the comma in "A,B=C" from splitting it, and Š is written
// as the single byte 8A.
TEST_F(ExportReplaceFileFixture, SavesSixtyTwoAnsiLinesAndReadsThemBack)
{
    TreplaceList table;
    table.GetField(4)->SetLines({"ŠPER=S 1", "A,B=C"});
    const fs::path file = folder / "Export.rpl";
    ASSERT_TRUE(table.SaveToFile(file.string()));
    const std::string bytes = ReadReplaceFileBytes(file);
    std::string expected;
    for (int line = 0; line < 62; ++line)
        expected += line == 4 ? "\"\x8APER=S 1\",\"A,B=C\"\r\n" : "\r\n";
    EXPECT_EQ(bytes, expected);

    TreplaceList read;
    read.ReadFromFile(file.string());
    EXPECT_EQ(read.GetField(4)->Lines(), (std::vector<std::string>{"ŠPER=S 1", "A,B=C"}));
    EXPECT_TRUE(read.GetField(0)->Empty());

    // A missing file changes nothing; lines past the 62nd are ignored.
    read.ReadFromFile((folder / "nema.rpl").string());
    EXPECT_EQ(read.GetField(4)->Count(), 2);
    // Line number and column agree, so column 61 must end up with K61 while K62 to K69 are
    // dropped.
    std::string longer;
    for (int line = 0; line < 70; ++line)
        longer += "K" + std::to_string(line) + "=V\r\n";
    WriteTextFile(file.string(), longer, TextEncoding::Ansi);
    read.ReadFromFile(file.string());
    EXPECT_EQ(read.GetField(61)->Lines(), std::vector<std::string>{"K61=V"});
}

// A row is comma text whose first cell is column 0. "Donji" is replaced there but not in column 1,
// and "Gornji" in column 0 stays because its key belongs to column 1. The lone quote at the end of
// a row splits into an empty last cell.
TEST(ExportReplaceRows, ReplacesEachColumnAndKeepsTheObject)
{
    TreplaceList table;
    table.GetField(0)->Add("DONJI=Element D");
    table.GetField(1)->Add("GORNJI=not this column");
    StringList rows;
    int board = 7;
    rows.Add("\"Donji\",\"Donji\",\"x\",\"", &board);
    rows.Add("\"Gornji\",\"b\",\"", nullptr);
    // With no table the rows stay exactly as they are, quoting included.
    ApplyExportReplacement(rows, nullptr);
    EXPECT_EQ(rows[0], "\"Donji\",\"Donji\",\"x\",\"");
    ApplyExportReplacement(rows, &table);
    EXPECT_EQ(SplitCommaText(rows[0]), (std::vector<std::string>{"Element D", "Donji", "x", ""}));
    // Rewriting a row's text must leave the object attached to it in place.
    EXPECT_EQ(std::any_cast<int*>(rows.Object(0)), &board);
    EXPECT_EQ(SplitCommaText(rows[1]), (std::vector<std::string>{"Gornji", "b", ""}));
}

} // namespace
} // namespace kastro
