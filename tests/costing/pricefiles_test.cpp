#include "costing/pricefiles.h"
#include "model/projectservices.h"
#include "spreadsheet_fixture.h"

#include <gtest/gtest.h>

namespace kastro {
namespace {

// Column headers 300, 600, 900 in the first row, row headers 720 and 900 in the first
// column; spreadsheets P0 to P2 take the three range kinds over the same table.
class PriceFilesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const std::string folder = test::SpreadsheetTempFolder() + "prices/";
        std::filesystem::create_directories(folder);
        std::ofstream(folder + "cijene.csv") << ";300;600;900\r\n720;10;20;30\r\n900;40;n/a;60\r\n";
        std::filesystem::copy_file(test::WriteOds("two.ods", Sheet("720", "1") + Sheet("720", "2")), folder + "two.ods",
                                   std::filesystem::copy_options::overwrite_existing);
        ini = folder + "GridPr.dat";
        std::ofstream(ini) << "[FILES]\r\nP0=cijene.csv\r\n//X=cijene.csv\r\n// =cijene.csv\r\nP1=cijene.csv\r\n"
                              "P2=cijene.csv\r\nP3=two.ods\r\nP4=nema.csv\r\n"
                              "[P1CFG]\r\nRANGE=1\r\n[P2CFG]\r\nRANGE=2\r\n"
                              "[P0R]\r\nA=1\r\nC=1\r\nAB=1\r\n[P0C]\r\nB=1\r\nC=1\r\n"
                              "[P1R]\r\nA=1\r\n[P1C]\r\nB=1\r\n[P2R]\r\nA=1\r\n[P2C]\r\nB=1\r\n"
                              "[P3R]\r\nA=1\r\n[P3C]\r\nB=1\r\n";
        files.Initialize(ini);
    }

    static std::string Sheet(const std::string& row, const std::string& price)
    {
        const auto cell = [](const std::string& text) {
            return "<table:table-cell><text:p>" + text + "</text:p></table:table-cell>";
        };
        return "<table:table><table:table-row>" + cell("") + cell("600") + "</table:table-row><table:table-row>" +
               cell(row) + cell(price) + "</table:table-row></table:table>";
    }

    std::string ini;
    TpriceFiles files;
};

TEST_F(PriceFilesTest, RangeKindsChooseTheColumnOfAValue)
{
    ASSERT_EQ(files.Count(), 5);
    const struct {
        int file;
        int value;
        double price;
    } cases[] = {{1, 450, 0},  {1, 600, 20}, {1, 200, 0}, {1, 950, 0},  {2, 450, 20}, {2, 600, 20},
                 {2, 200, 0},  {2, 950, 0},  {3, 450, 10}, {3, 600, 20}, {3, 950, 30}, {3, 200, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(files.GetPriceValue("F" + std::to_string(c.file) + "A" + std::to_string(c.value) + "B720"),
                  c.price)
            << "F" << c.file << " A" << c.value;
}

TEST_F(PriceFilesTest, CodesSheetsAndCellsThatGiveNoPrice)
{
    const struct {
        const char* code;
        double price;
    } cases[] = {
        {"A600B720", 20},         // no F: the first spreadsheet
        {"xyA600B720", 20},       // characters before the first letter are ignored
        {"A600B720F2", 20},       // a last segment F sets the spreadsheet
        {"F1C600B720", 20},       // a letter of both sections chooses a column only
        {"F1A600B900", 0},        // a text in the price cell
        {"F1A600B901", 0},        // no row header matches
        {"F4A600B720", 1},        // S absent: the first sheet
        {"F4S0A600B720", 1},      // S0: the first sheet too
        {"F4S2A600B720", 2},      //
        {"F4S3A600B720", 0},      // beyond the workbook's two sheets
        {"F5A600B720", 0},        // a configured file that is missing
        {"F6A600B720", 0},        // no such spreadsheet
        {"F0A600B720", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(files.GetPriceValue(c.code), c.price) << c.code;
}

TEST_F(PriceFilesTest, TheHolderAsksThroughTheInstalledServices)
{
    InstallPriceFiles();
    ProjectServices().InitPriceFiles(ini);
    EXPECT_EQ(ProjectServices().GetPriceValue("F2A450B720"), 20);
    // A missing configuration forgets every spreadsheet.
    ProjectServices().InitPriceFiles(ini + ".none");
    EXPECT_EQ(PriceFiles()->Count(), 0);
    EXPECT_EQ(ProjectServices().GetPriceValue("F1A600B720"), 0);
    FreePriceFiles();
    EXPECT_FALSE(ProjectServices().GetPriceValue);
}

} // namespace
} // namespace kastro
