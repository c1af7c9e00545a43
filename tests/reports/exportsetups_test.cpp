// Export setups, the plain export and clipboard text, "%timestamp%", and saved orders.
#include "reports/exportorder.h"
#include "reports/exportreplacement.h"
#include "reports/exportsetups.h"
#include "reports/plainexport.h"
#include "reports/partlistrows.h"

#include "foundation/stringlist.h"
#include "foundation/useralerts.h"
#include "foundation/programfolders.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>

namespace kastro {
namespace {

namespace fs = std::filesystem;

// Points the program's global ExportFolder at a temporary folder named after the process id, so
// tests never touch real setups, and collects user messages in `messages` instead of showing them.
// Both globals are put back when the test ends.
struct ExportSetupsFixture : ::testing::Test {
    ExportSetupsFixture() : folder(fs::temp_directory_path() / ("kastro-exp-" + std::to_string(getpid())))
    {
        fs::create_directories(folder);
        savedExportFolder = ExportFolder;
        ExportFolder = folder.string() + "/";
        SetMessageHandler([this](const std::string& m) { messages.push_back(m); });
    }
    ~ExportSetupsFixture() override
    {
        // The handler captures `this`, so it has to be dropped before the fixture and its
        // `messages` go away.
        SetMessageHandler(nullptr);
        ExportFolder = savedExportFolder;
        fs::remove_all(folder);
    }
    // Opened in binary so "\r\n" and single ANSI bytes compare exactly. A file that can't be
    // opened reads as an empty string.
    std::string Read(const fs::path& path) const
    {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    // A .nar file: version, note length and note, rows length and rows.
    fs::path WriteOrder(std::int32_t version, std::int32_t noteLength, const std::string& note, std::int32_t rowsLength,
                        const std::string& rows)
    {
        std::string bytes;
        // Appends four bytes, lowest first: 3 becomes 03 00 00 00 and -5 becomes FB FF FF FF. The
        // cast to unsigned makes the shift work on the bit pattern of negative lengths.
        auto put = [&bytes](std::int32_t v) {
            for (int i = 0; i < 4; ++i)
                bytes += char((std::uint32_t(v) >> (8 * i)) & 0xFF);
        };
        put(version);
        put(noteLength);
        bytes += note;
        // Both lengths are written as passed, not taken from the strings, so a test can claim a
        // length that the data doesn't have.
        put(rowsLength);
        bytes += rows;
        const fs::path path = folder / "order.nar";
        // The temporary stream closes at the end of this statement, so the bytes are on disk
        // before the caller reads the file. Each call replaces the previous order.nar.
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    fs::path folder;
    std::string savedExportFolder;
    std::vector<std::string> messages;
};

TEST_F(ExportSetupsFixture, DefaultSetupWritesTwentyNineValuesAndDelimitersApply)
{
    TDaskeDdata d;
    d.ImeElementa = "Škrinja";
    d.Kom = 2;
    StringList rows;
    // The row goes through the same comma text the part list uses and is split again, so the
    // expected line is built from the values the export itself will see.
    rows.Add(ExportRowText(d));
    const std::vector<std::string> values = SplitCommaText(rows[0]);
    TExportLayout layout;
    std::string expected;
    // Columns 0 to 27 are followed by a comma and column 28, the last, by a semicolon.
    for (int i = 0; i < 29; ++i)
        expected += values[std::size_t(i)] + (i < 28 ? "," : ";");
    EXPECT_EQ(PlainExportLine(values, layout), expected);

    ASSERT_TRUE(WritePlainExport(rows, layout, (folder / "out.txt").string()));
    const std::string bytes = Read(folder / "out.txt");
    // The two UTF-8 bytes of "Š" come out as the single ANSI byte 8A. The letter k is no hex
    // digit, so the escape in the literal ends where it should.
    EXPECT_EQ(bytes.substr(0, 4), "\x8Akri");
    EXPECT_EQ(bytes.substr(bytes.size() - 3), ";\r\n");

    // Tab, lone carriage return, first character, nothing; a missing value is named.
    TExportLayout custom;
    // -1 switches a position off, so just positions 0, 1, 2 and 5 write anything below. Redosljed
    // holds the index of the value to write, Delimiter what follows it.
    custom.Redosljed.fill(-1);
    custom.Redosljed[0] = 0;
    custom.Delimiter[0] = "T";
    custom.Redosljed[1] = 7;
    custom.Delimiter[1] = "E";
    custom.Redosljed[2] = 1;
    custom.Delimiter[2] = "|x";
    custom.Redosljed[5] = 5;
    custom.Delimiter[5] = "";
    std::vector<int> missing;
    // Position 0 writes value 0 and a tab, position 1 writes value 7 ("h") and a carriage return,
    // position 2 writes value 1 and the "|" of "|x", and position 5 writes "f" with nothing after
    // it.
    EXPECT_EQ(PlainExportLine({"a", "b", "", "", "", "f", "", "h"}, custom, [&](int c) { missing.push_back(c); }),
              "a\th\rb|f");
    // Values 7 and 5 lie past the end of a two-value row. Each is reported in writing order and
    // leaves an empty text, but its delimiter is still written.
    EXPECT_EQ(PlainExportLine({"a", "b"}, custom, [&](int c) { missing.push_back(c); }), "a\t\rb|");
    EXPECT_EQ(missing, (std::vector<int>{7, 5}));

    // The first row has values 0 and 1 and so lacks 7 and 5; the second has value 0 alone and
    // lacks 7, 1 and 5. That gives the five messages below, row by row.
    StringList shortRows;
    shortRows.Add("a,b");
    shortRows.Add("c");
    ASSERT_TRUE(WritePlainExport(shortRows, custom, (folder / "short.txt").string()));
    EXPECT_EQ(messages, (std::vector<std::string>{"Fali podatak: 7", "Fali podatak: 5", "Fali podatak: 7",
                                                  "Fali podatak: 1", "Fali podatak: 5"}));
    messages.clear();
    // The clipboard text uses the same layout but puts no line break between rows and reports no
    // missing values.
    EXPECT_EQ(PlainExportClipboardText(shortRows, custom), "a\t\rb|c\t\r|");
    EXPECT_TRUE(messages.empty());
}

TEST_F(ExportSetupsFixture, SetupFilesSaveLoadAndActivate)
{
    TExportSetups setups;
    EXPECT_EQ(setups.activeName, "Default");
    // The working and active copies are changed in different places, so the load below shows which
    // part of the file goes to which copy.
    setups.working.Redosljed[3] = -1;
    setups.working.Delimiter[4] = "T";
    setups.active.Sirina[2] = 80;
    setups.folder = "/tmp/x";
    setups.fileName = "lista_%timestamp%";
    setups.extension = "CSV";
    ASSERT_TRUE(SaveExportSetup(setups, "Moj"));
    EXPECT_EQ(ExportSetupNames(), std::vector<std::string>{"Moj"});

    TExportSetups loaded;
    LoadExportSetup(loaded, "Moj");
    EXPECT_EQ(loaded.working.Redosljed[3], -1);
    EXPECT_EQ(loaded.working.Delimiter[4], "T");
    EXPECT_EQ(loaded.active.Sirina[2], 80);
    EXPECT_EQ(loaded.fileName, "lista_%timestamp%");
    EXPECT_EQ(loaded.extension, "CSV");
    EXPECT_EQ(loaded.active.Redosljed[3], 3);  // not active until accepted
    // Delimiters come back as typed, blanks and quotes included.
    const char* const typed[] = {" ", " ; ", "\"", "\"\"", "\" \"", ";", "="};
    for (const char* delimiter : typed) {
        setups.working.Delimiter[0] = delimiter;
        ASSERT_TRUE(SaveExportSetup(setups, "Razmak"));
        TExportSetups again;
        LoadExportSetup(again, "Razmak");
        EXPECT_EQ(again.working.Delimiter[0], delimiter);
        // Delimiter 4 is checked again each time because an awkward text in delimiter 0, such as a
        // quote or ";", could spoil the ones stored after it.
        EXPECT_EQ(again.working.Delimiter[4], "T");
    }
    ActivateWorkingSetup(loaded);
    EXPECT_EQ(loaded.active.Redosljed[3], -1);

    // A missing file copies the active order into the working copy only.
    loaded.working.Redosljed[0] = 9;
    // Position 0 goes from 9 back to the active copy's 0, while the extension from the earlier
    // load stays.
    LoadExportSetup(loaded, "Nema");
    EXPECT_EQ(loaded.working.Redosljed[0], 0);
    EXPECT_EQ(loaded.extension, "CSV");
}

// A program folder as it ships has no export folder yet: the first setup or
// replacement table saved makes it.
TEST_F(ExportSetupsFixture, SavingMakesAMissingExportFolder)
{
    ExportFolder = (folder / "Export").string() + "/";
    ASSERT_FALSE(fs::exists(folder / "Export"));
    ASSERT_TRUE(SaveExportSetup(TExportSetups{}, "Moj"));
    EXPECT_EQ(ExportSetupNames(), std::vector<std::string>{"Moj"});
    // Removed again so that saving the replacement table has to make the folder by itself, not
    // find the one left by the setup.
    fs::remove_all(folder / "Export");
    TreplaceList table;
    table.AddKey(4, "Iveral");
    ASSERT_TRUE(table.SaveToFile(ExportReplaceFileName()));
    EXPECT_TRUE(fs::is_regular_file(folder / "Export" / "Export.rpl"));
}

TEST(ExportTimestamp, LowerCasePlaceholderBecomesUnixSeconds)
{
    EXPECT_EQ(ReplaceExportTimestamp("a%timestamp%b%timestamp%", 1700000000), "a1700000000b1700000000");
    EXPECT_EQ(ReplaceExportTimestamp("a%TIMESTAMP%", 1700000000), "a%TIMESTAMP%");
    EXPECT_EQ(ReplaceExportTimestamp("lista", 1), "lista");
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // The expected value is UTC seconds plus the local offset, for instance 7200 more at two hours
    // east. The clock is read twice, hence the tolerance of two seconds.
    EXPECT_NEAR(double(LocalUnixSeconds()), double(now + local.tm_gmtoff), 2.0);
}

TEST_F(ExportSetupsFixture, OrdersLoadByVersionAndRefuseBadLengths)
{
    // Each row ends in `,"` before its line break. The reader keeps that tail, turns 8A into "Š"
    // and adds no empty row after the last break.
    const std::string rows = "\"A\",\"\x8A\",\"\r\n\"B\",\"\r\n";
    TExportOrder order;
    std::string error;
    for (int version : {1, 2}) {
        ASSERT_TRUE(ReadExportOrder(WriteOrder(version, 4, "nota", std::int32_t(rows.size()), rows).string(), order, error));
        EXPECT_EQ(order.note, "nota");
        EXPECT_EQ(order.rows, (std::vector<std::string>{"\"A\",\"Š\",\"", "\"B\",\""}));
    }
    // Rows length past the end: read to the end.
    ASSERT_TRUE(ReadExportOrder(WriteOrder(1, 0, "", 10000, "\"C\"\r\n").string(), order, error));
    EXPECT_EQ(order.rows, std::vector<std::string>{"\"C\""});

    // The first case has a valid note length, so its version alone gets it refused. The others
    // have a known version and one bad length: a negative note, a note longer than the file, and
    // negative rows. Only a rows length that is too large is tolerated, as shown above.
    const struct {
        std::int32_t version, noteLength, rowsLength;
        const char* message;
    } refused[] = {
        {3, 4, 3, "Nepoznata verzija !!!"},
        {1, -5, 3, "Neispravna datoteka !!!"},
        {1, 1000000, 3, "Neispravna datoteka !!!"},
        {2, 4, -1, "Neispravna datoteka !!!"},
    };
    for (const auto& c : refused) {
        // Cleared so that a message left by the previous case can't satisfy this one.
        error.clear();
        EXPECT_FALSE(ReadExportOrder(WriteOrder(c.version, c.noteLength, "nota", c.rowsLength, "abc").string(), order, error));
        EXPECT_EQ(error, c.message) << c.version << " " << c.noteLength;
        EXPECT_EQ(order.rows, std::vector<std::string>{"\"C\""});  // unchanged
    }
}

} // namespace
} // namespace kastro
