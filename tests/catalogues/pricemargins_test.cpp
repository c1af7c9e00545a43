/*
 * Checks default price margins: six named price groups, one of them active, and the calculation
 * that adds a percentage to a price. Margins go in through setters, are written with SaveToFile
 * and are read back by a constructor given the same file name, so the file is the only link
 * between the saved and the loaded object. Missing, damaged or out-of-range records must still
 * leave usable defaults. The last test uses the program-wide objects, which find their files
 * through the global SystemFolder, so that has to be set before loading.
 */
#include "catalogues/pricemargins.h"
#include "foundation/extended80.h"
#include "foundation/folders.h"
#include "foundation/streams.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace kastro {
namespace {

namespace fs = std::filesystem;

// A fresh folder for one test's files, removed afterwards.
class PriceMarginFolder {
public:
    // The process id keeps test processes running side by side apart. Two of these objects alive
    // in one process would share a folder, and the second would wipe the first one's files.
    PriceMarginFolder() : path_(fs::temp_directory_path() / ("kastro_margins_" + std::to_string(::getpid())))
    {
        fs::remove_all(path_);
        fs::create_directories(path_ / "System");
    }
    ~PriceMarginFolder() { fs::remove_all(path_); }
    std::string File(const std::string& name) const { return (path_ / name).string(); }

private:
    fs::path path_;
};

// Each entry holds the mark, so an item made from this takes the default in each group until a
// test overwrites an entry.
constexpr TpriceArray kMarginItemUsesDefaults = {kDefaultMarginMark, kDefaultMarginMark, kDefaultMarginMark,
                                           kDefaultMarginMark, kDefaultMarginMark, kDefaultMarginMark};

TEST(PriceMarginDefault, StartsWithNamedGroupsAndNoMargins)
{
    const TPriceMarginDefault margins(pdtOkov, "");
    EXPECT_EQ(margins.PriceDefType(), pdtOkov);
    EXPECT_EQ(margins.DefaultNames(), (TPriceNameArray{"Osnovni", "Grupa 1", "Grupa 2", "Grupa 3", "Grupa 4", "Grupa 5"}));
    EXPECT_EQ(margins.DefaultPrice(), TpriceArray{});
    EXPECT_EQ(margins.ActivePrice(), 0);
    EXPECT_FALSE(margins.Disabled());
}

TEST(PriceMarginDefault, CalculatePriceTakesTheItemMarginOrTheGroupDefault)
{
    struct Case {
        double defaultMargin;
        double itemMargin;
        bool disabled;
        double price;
    };
    // With a price of 100, the marked item takes the default 25 and gives 125, while its own 10
    // gives 110. Disabling leaves 100 despite the default. An item margin of 0 counts as a real
    // margin, so the last row gives 100 and not 130.
    const Case cases[] = {
        {25, kDefaultMarginMark, false, 125},
        {25, 10, false, 110},
        {25, kDefaultMarginMark, true, 100},
        {30, 0, false, 100},  // a new material's group 0
    };
    for (const Case& c : cases) {
        TPriceMarginDefault margins(pdtMaterial, "");
        // Both margins are placed at index 2 to match. Reading another group would find a default
        // of 0 and return 100 where the first row wants 125.
        margins.SetActivePrice(2);
        TpriceArray defaults{};
        defaults[2] = c.defaultMargin;
        margins.SetDefaultPrice(defaults);
        margins.SetDisabled(c.disabled);
        TpriceArray item = kMarginItemUsesDefaults;
        item[2] = c.itemMargin;
        EXPECT_DOUBLE_EQ(margins.CalculatePrice(100, item), c.price) << c.defaultMargin << " " << c.itemMargin;
        // The active margin is the group's default, even when margins are disabled or the item has
        // its own.
        EXPECT_EQ(margins.GetActiveMargin(), c.defaultMargin);
    }
}

TEST(PriceMarginDefault, SavesTheMarginsAsRawExtendedFloatsAndReadsThemBackBitForBit)
{
    PriceMarginFolder folder;
    const std::string file = folder.File("MtDefMar.cfg");
    TPriceMarginDefault margins(pdtMaterial, file);
    margins.SetActivePrice(4);
    // 0.1 has no exact binary form and 1e-300 is too small for a float, so a detour through short
    // text or single precision would show up.
    margins.SetDefaultPrice({0.1, 12.5, -3.3333333333333335, 1e-300, 99.99, 7});
    margins.SetDefaultNames({"A", "B", "Ć", "D", "E", "F"});
    margins.SaveToFile(file);

    // The file holds the six margins as 60 bytes right after the "VAL" name, no value tag.
    MemoryStream saved;
    margins.SaveTostream(saved);
    const std::vector<std::uint8_t>& bytes = saved.Bytes();
    const char valName[] = "\x06\x03VAL";
    // The search ends at valName + 5 because the array has a sixth byte, the terminating zero,
    // which is not part of the pattern.
    const auto val = std::search(bytes.begin(), bytes.end(), valName, valName + 5);
    ASSERT_NE(val, bytes.end());
    for (std::size_t i = 0; i < 6; ++i) {
        // An encoded margin takes ten bytes, so margin 2 starts 25 bytes after the match: five for
        // the name and twenty for the two margins before it.
        const Extended80 stored = EncodeExtended(margins.DefaultPrice()[i]);
        EXPECT_TRUE(std::equal(stored.begin(), stored.end(), val + 5 + 10 * i)) << i;
    }

    const TPriceMarginDefault loaded(pdtMaterial, file);
    EXPECT_EQ(loaded.ActivePrice(), 4);
    EXPECT_EQ(loaded.DefaultNames(), margins.DefaultNames());
    for (std::size_t i = 0; i < 6; ++i)
        EXPECT_EQ(std::memcmp(&loaded.DefaultPrice()[i], &margins.DefaultPrice()[i], sizeof(double)), 0) << i;
}

// A margin record as another program may have written it: a group and a name list of its own.
std::string PriceMarginRecordFile(const PriceMarginFolder& folder, std::int32_t group, int names)
{
    // The name is the same on each call, so a caller has to load one record before asking for the
    // next.
    const std::string file = folder.File("EdgeDefMar.cfg");
    FileStream stream(file, FileStream::Mode::Create);
    TcWriter writer(stream);
    writer.WriteObjectStart("PriceMarginDefault");
    writer.WriteInteger(std::int32_t{0});
    writer.WritePropertyName("ACT");
    writer.WriteInteger(group);
    writer.WritePropertyName("CIJ");
    writer.WriteListBegin();
    for (int i = 0; i < names; ++i)
        writer.WriteString("N" + std::to_string(i));
    writer.WriteListEnd();
    writer.WriteObjectEnd();
    // The writer buffers, so the bytes must reach the stream before the caller opens the returned
    // path.
    writer.FlushBuffer();
    return file;
}

TEST(PriceMarginDefault, AGroupOrNamesTheSixGroupsCannotHoldStayInside)
{
    PriceMarginFolder folder;
    // Valid groups are 0 to 5, so -1 and 6 sit just outside. They fall back to 0, not to the
    // nearest valid group, and of the eight names N6 and N7 are dropped.
    for (std::int32_t group : {-1, 6, 1000}) {
        const TPriceMarginDefault margins(pdtRubneTrake, PriceMarginRecordFile(folder, group, 8));
        EXPECT_EQ(margins.ActivePrice(), 0) << group;
        EXPECT_EQ(margins.DefaultNames(), (TPriceNameArray{"N0", "N1", "N2", "N3", "N4", "N5"}));
    }
    // Group 5 is the highest valid one and is kept. Two names replace entries 0 and 1, and the
    // built-in names stay from index 2 on.
    const TPriceMarginDefault fewer(pdtRubneTrake, PriceMarginRecordFile(folder, 5, 2));
    EXPECT_EQ(fewer.ActivePrice(), 5);
    EXPECT_EQ(fewer.DefaultNames()[1], "N1");
    EXPECT_EQ(fewer.DefaultNames()[2], "Grupa 2");
}

TEST(PriceMarginDefault, TheProgramWideObjectsLoadTheirFilesFromTheSystemFolder)
{
    PriceMarginFolder folder;
    const std::string oldSystemFolder = SystemFolder;
    // File names are appended directly to this string, so it needs the trailing slash.
    SystemFolder = folder.File("System") + "/";
    TPriceMarginDefault fittings(pdtOkov, SystemFolder + "FitDefMar.cfg");
    fittings.SetDefaultPrice({5, 0, 0, 0, 0, 0});
    fittings.SaveToFile(fittings.FileName());
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // load below.
    std::ofstream(SystemFolder + "EdgeDefMar.cfg") << "damaged";

    LoadPriceMarginDefaults();
    for (TpriceDefType kind : {pdtMaterial, pdtOkov, pdtRubneTrake}) {
        ASSERT_NE(PriceMarginDefaults(kind), nullptr);
        EXPECT_EQ(PriceMarginDefaults(kind)->PriceDefType(), kind);
    }
    // No file and an unreadable one keep the defaults.
    EXPECT_EQ(PriceMarginDefaults(pdtMaterial)->DefaultPrice(), TpriceArray{});
    EXPECT_EQ(PriceMarginDefaults(pdtMaterial)->FileName(), SystemFolder + "MtDefMar.cfg");
    EXPECT_EQ(PriceMarginDefaults(pdtRubneTrake)->DefaultNames()[0], "Osnovni");
    EXPECT_EQ(PriceMarginDefaults(pdtOkov)->DefaultPrice()[0], 5);
    FreePriceMarginDefaults();
    EXPECT_EQ(PriceMarginDefaults(pdtOkov), nullptr);
    SystemFolder = oldSystemFolder;
}

} // namespace
} // namespace kastro
