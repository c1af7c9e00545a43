/*
 * Checks how a material chooses the price row for a part and what follows from that choice: price,
 * code, width and sheet size. Tests build a TMaterijalObj, add rows through MaterialRow and ask by
 * width, length and thickness; fitting questions answer with a row index, or -1 when nothing fits.
 * The calculation type decides which rule applies, so many cases differ in TipIzracuna alone.
 * Margins are program-wide state, which MaterialMarginsOn loads and frees around the code that
 * needs them.
 */
#include "catalogues/materijal.h"
#include "catalogues/pricemargins.h"

#include <gtest/gtest.h>

#include <functional>

namespace kastro {
namespace {

// A width or length of 0 leaves that side open, and the nominal sheet size can stand in for it.
// The reference points into the material's own list and is used after further rows are added, so
// rows must not move when the list grows.
TCjDimData& MaterialRow(TMaterijalObj& m, float thickness, float width, float length, float price = 0,
                        const std::string& code = "")
{
    TCjDimData& row = *m.CijeneIDimenzije().AddNewCjDimData();
    row.debljina = thickness;
    row.sirina = width;
    row.duzina = length;
    row.SetCijena(price);
    row.sifra = code;
    return row;
}

// The program-wide material margins for one test.
class MaterialMarginsOn {
public:
    explicit MaterialMarginsOn(double defaultMargin)
    {
        // Loading comes first, because the next statements write into the loaded defaults. The
        // entries after the first become 0 here, not the -1 of a new material.
        LoadPriceMarginDefaults();
        TpriceArray defaults{};
        defaults[0] = defaultMargin;
        PriceMarginDefaults(pdtMaterial)->SetDefaultPrice(defaults);
    }
    // Freeing at the end of the scope matters: other checks expect prices without margins.
    ~MaterialMarginsOn() { FreePriceMarginDefaults(); }
};

TEST(TMaterijalObj, ANewMaterialHasItsDefaults)
{
    TMaterijalObj a(nullptr), b(nullptr);
    EXPECT_EQ(a.UID().size(), 32u);
    EXPECT_EQ(a.UID().find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_NE(a.UID(), b.UID());
    EXPECT_EQ(a.priceArray, (TpriceArray{0, -1, -1, -1, -1, -1}));
    // The nominal sheet, 2070 by 2820, which replaces missing row sizes while Koristi_MV_MS is on.
    EXPECT_EQ(a.Ms, 2070);
    EXPECT_EQ(a.Mv, 2820);
    EXPECT_TRUE(a.Koristi_MV_MS);
    const TOptimizationSetup defaults = TOptimizationSetup::Create();
    EXPECT_TRUE(a.GetOptimizationSetup()->Equals(&defaults));
    EXPECT_FALSE(a.GetOptimizationSetup()->Active);
}

// The fitting rules, one case each: a material set up, a question, the answer.
TEST(TMaterijalObj, AnswersItsEdgeCases)
{
    // Indexes, flags, text lengths and prices are all turned into float so that one table can hold
    // them.
    struct Case {
        const char* what;
        std::function<void(TMaterijalObj&)> setUp;
        std::function<float(const TMaterijalObj&)> ask;
        float expected;
    };
    const auto sheet2800 = [](TMaterijalObj& m) { MaterialRow(m, 18, 2070, 2800); };
    // For a part 620 wide, 600 is too narrow, 900 leaves 280 and 650 leaves 30, so row 2 wins.
    // Postforming refuses all three until a row of exactly 620 is added as row 3.
    const auto runningMetres = [](TMaterijalObj& m) {
        m.TipIzracuna = tiDuzniMetri;
        for (float width : {900.0f, 600.0f, 650.0f})
            MaterialRow(m, 38, width, 0);
    };
    // Each price equals its thickness, so the price tells which row was taken. The 19 mm row comes
    // first, so choosing 18 cannot be an effect of row order.
    const auto thicknesses = [](TMaterijalObj& m) {
        MaterialRow(m, 19, 0, 0, 19);
        MaterialRow(m, 18, 0, 0, 18);
    };
    // Two cases worth tracing. The 2500 by 2000 part exceeds the 2070 width, but turned it needs
    // 2000 by 2500 and fits 2070 by 2800; grain forbids the turn. In the last case no 18 mm row
    // holds 500 by 500, so the higher of 3 and 9 is the price; the 19 mm row would be large
    // enough, but its 20 does not count.
    const Case cases[] = {
        {"no rows: no fit", {}, [](auto& m) { return float(m.GetBestFit(100, 100, 18)); }, -1},
        {"no rows: no price", {}, [](auto& m) { return m.GetCijena(100, 100, 18); }, 0},
        {"no rows: no code", {}, [](auto& m) { return float(m.GetSifra(100, 100, 18).size()); }, 0},
        {"no rows: not active", {}, [](auto& m) { return float(m.GetAktivan()); }, 0},
        {"grained part too wide", [&](auto& m) { sheet2800(m); m.God = true; },
         [](auto& m) { return float(m.GetBestFit(2500, 2000, 18)); }, -1},
        {"part turned without grain", sheet2800, [](auto& m) { return float(m.GetBestFit(2500, 2000, 18)); }, 0},
        {"width 0 takes the sheet width", [](auto& m) { MaterialRow(m, 18, 0, 0); },
         [](auto& m) { return m.GetW(0); }, 2070},
        {"width 0 without the sheet size", [](auto& m) { MaterialRow(m, 18, 0, 0); m.Koristi_MV_MS = false; },
         [](auto& m) { return m.GetW(0); }, 0},
        {"running metres: least excess", runningMetres, [](auto& m) { return float(m.GetBestFit(620, 1000, 38)); }, 2},
        {"postforming: no exact width", [&](auto& m) { runningMetres(m); m.Tip = Postforming; },
         [](auto& m) { return float(m.GetBestFit(620, 1000, 38)); }, -1},
        {"postforming: the exact width", [&](auto& m) { runningMetres(m); m.Tip = Postforming; MaterialRow(m, 38, 620, 0); },
         [](auto& m) { return float(m.GetBestFit(620, 1000, 38)); }, 3},
        {"18.9 takes 18 mm, not 19", thicknesses, [](auto& m) { return m.GetCijena(100, 100, 18.9f); }, 18},
        {"a row of 18.5 rounds to 18", [](auto& m) { MaterialRow(m, 18.5f, 0, 0, 7); },
         [](auto& m) { return m.GetCijena(100, 100, 18.2f); }, 7},
        {"pieces need the exact size", [](auto& m) { m.TipIzracuna = tiKomadi; MaterialRow(m, 18, 100, 200); },
         [](auto& m) { return float(m.GetBestFit(100, 201, 18)); }, -1},
        {"an unknown calculation type fits nothing", [&](auto& m) { sheet2800(m); m.TipIzracuna = 4; },
         [](auto& m) { return float(m.GetBestFit(10, 10, 18)); }, -1},
        {"no fitting row: the thickness's highest price",
         [](auto& m) { MaterialRow(m, 18, 100, 100, 3); MaterialRow(m, 18, 200, 200, 9); MaterialRow(m, 19, 900, 900, 20); },
         [](auto& m) { return m.GetCijena(500, 500, 18.5f); }, 9},
    };
    for (const Case& c : cases) {
        TMaterijalObj material(nullptr);
        // Calling an empty std::function would throw, and some cases have no set-up.
        if (c.setUp)
            c.setUp(material);
        EXPECT_EQ(c.ask(material), c.expected) << c.what;
    }
}

TEST(TMaterijalObj, TheMaterialMarginTurnsRowPricesIntoCalculatedOnes)
{
    TMaterijalObj material(nullptr);
    // This mark makes the row take the program-wide margin instead of one of the material's own.
    material.priceArray[0] = kDefaultMarginMark;
    TCjDimData& row = MaterialRow(material, 18, 0, 0, 10, "A18");
    EXPECT_EQ(row.GetCalculatedPrice(), 10);  // no margins loaded
    {
        MaterialMarginsOn margins(20);
        // 10 plus 20 percent.
        EXPECT_FLOAT_EQ(row.GetCalculatedPrice(), 12);
        EXPECT_FLOAT_EQ(MaterijalCijena(&material, 100, 100, 18), 12);
        // A margin of 0 is a real value and overrides the program-wide 20.
        material.priceArray[0] = 0;
        EXPECT_FLOAT_EQ(row.GetCalculatedPrice(), 10);
        material.priceArray[0] = kDefaultMarginMark;
        PriceMarginDefaults(pdtMaterial)->SetDisabled(true);
        EXPECT_FLOAT_EQ(row.GetCalculatedPrice(), 10);
    }
    EXPECT_EQ(MaterijalSifra(&material, 100, 100, 18), "A18");
    EXPECT_EQ(MaterijalSifra(nullptr, 100, 100, 18), "");
    // A row without a material has no margin to look up, so its price stays 10 even with margins
    // loaded.
    TCjDimData detached(nullptr, nullptr);
    detached.SetCijena(10);
    MaterialMarginsOn margins(20);
    EXPECT_EQ(detached.GetCalculatedPrice(), 10);
    EXPECT_EQ(detached.GetMaterial(), nullptr);
}

TEST(TMaterijalObj, SetUIDTakesOnlyANewNonEmptyText)
{
    TMaterijalObj material(nullptr);
    const std::string uid = material.UID();
    material.SetUID("");
    EXPECT_EQ(material.UID(), uid);
    material.SetUID("0123456789abcdef0123456789abcdef");
    EXPECT_EQ(material.UID(), "0123456789abcdef0123456789abcdef");
}

TEST(TMaterijalObj, RowAndSheetSizesNeverReadOutsideTheRows)
{
    TMaterijalObj material(nullptr);
    MaterialRow(material, 18, 1200, 2400);
    // With one row, index 0 is the only valid one; 1 is just past the end.
    for (int index : {-1, 1, 5}) {
        EXPECT_EQ(material.GetW(index), 2070) << index;
        EXPECT_EQ(material.GetH(index), 2820) << index;
        EXPECT_EQ(material.GetPlocaW(index), 2070) << index;
        EXPECT_EQ(material.GetPlocaH(index), 2820) << index;
        EXPECT_EQ(material.GetCjDimData(index), nullptr) << index;
    }
    EXPECT_EQ(material.GetPlocaW(0), 1200);
    EXPECT_EQ(material.GetPlocaH(0), 2400);
    // A row with a normal map, or a surface-treated material, is cut from the nominal sheet.
    material.GetCjDimData(0)->BumpImage = "bump.png";
    EXPECT_EQ(material.GetPlocaW(0), 2070);
    // GetW still reports the row's own width; the nominal sheet replaces the size in GetPlocaW
    // only.
    EXPECT_EQ(material.GetW(0), 1200);
    // Cleared so that the next answer depends on the surface treatment alone.
    material.GetCjDimData(0)->BumpImage.clear();
    material.KategorijaPovrsinskeObrade = 1;
    EXPECT_EQ(material.GetPlocaH(0), 2820);
}

TEST(TMaterijalObj, ClosestFitNeedsNearerThicknessAndLessExcessTogether)
{
    TMaterijalObj material(nullptr);
    MaterialRow(material, 0, 620, 0);    // no thickness: never taken
    MaterialRow(material, 25, 900, 0);
    MaterialRow(material, 19, 1000, 0);  // nearer, but wider than the best so far
    MaterialRow(material, 22, 650, 0);
    // The distances from 18.6 are 6.4, 0.4 and 3.4, so the 19 mm row wins and width plays no part.
    EXPECT_EQ(material.GetClosestFit(620, 0, 18.6f), 2);  // square metres: the nearest thickness
    material.TipIzracuna = tiDuzniMetri;
    // The 25 mm row leads with an excess of 280. The 19 mm row is nearer but has 380 and is
    // refused; the 22 mm row improves both, with 3.4 and 30.
    EXPECT_EQ(MaterijalClosestFit(&material, 620, 0, 18.6f), 3);
    material.TipIzracuna = tiKomadi;
    EXPECT_EQ(material.GetClosestFit(650, 2820, 18), 3);  // the sheet length of a row without one
    EXPECT_EQ(material.GetClosestFit(651, 2820, 18), -1);
    material.TipIzracuna = 7;
    EXPECT_EQ(material.GetClosestFit(620, 0, 18), -1);
}

TEST(TCjDimDataList, FindsRowsByCodeDimensionsAndThickness)
{
    TMaterijalObj material(nullptr);
    TCjDimDataList& rows = material.CijeneIDimenzije();
    TCjDimData& thin = MaterialRow(material, 18, 2070, 2800, 0, "X");
    TCjDimData& half = MaterialRow(material, 18.5f, 0, 0, 0, "Y");
    EXPECT_EQ(thin.Parent(), &material);
    EXPECT_EQ(rows.FindBySifra("Y"), &half);
    // Codes are compared with letter case.
    EXPECT_EQ(rows.FindBySifra("y"), nullptr);
    // One-sided: a row not larger than asked passes.
    EXPECT_EQ(rows.FindByDimenzije(18, 2070, 2800, "X"), &thin);
    EXPECT_EQ(rows.FindByDimenzije(19, 3000, 3000, "X"), &thin);
    // The row's 18 is larger than the 17 asked for, which is enough to refuse it.
    EXPECT_EQ(rows.FindByDimenzije(17, 2070, 2800, "X"), nullptr);
    EXPECT_EQ(rows.FindByDimenzije(18, 2070, 2800, "Z"), nullptr);
    // Exact whole millimetres here, where the fitting rounds.
    EXPECT_TRUE(rows.MatHaveDebljina(18.7f));
    EXPECT_FALSE(rows.MatHaveDebljina(17.9f));
    EXPECT_TRUE(material.GetImaDebljina(18));
    EXPECT_FALSE(material.GetImaDebljina(19));
    EXPECT_EQ(material.GetHighCijena(18.5f), 0);
    material.SetAktivan(false);
    EXPECT_FALSE(material.GetAktivan());
    // One active row makes the whole list active.
    half.Aktivan = true;
    EXPECT_TRUE(rows.GetAktivan());
}

} // namespace
} // namespace kastro
