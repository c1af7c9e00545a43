/*
 * Covers cost data made of groups of lines: how amounts and percentage corrections add up, how the
 * data is saved as text and read back, how currencies are listed and how rows reach a grid. A
 * group holds its own lines and, through Grupa(), an inner group for corrections; the cost data
 * adds ExGrupa() for other costs in the same form. AddKalkLine builds most lines, and KalkTempFile
 * supplies paths for the tests that write files.
 */
#include "costing/kalkdata.h"

#include "foundation/tempdir.h"

#include "foundation/log.h"
#include "foundation/textfile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

namespace kastro {
namespace {

// The group owns the new line and the caller gets a reference to it. Kind defaults to TrKastro, so
// corrections must pass TrKorekt themselves.
TTrosak& AddKalkLine(Tgrupa& group, TNacinObr way, float kolicina, float cijena, TtipTroska kind = TrKastro)
{
    TTrosak& line = group.AddNew();
    line.SetNacobr(way);
    line.SetTipTroska(kind);
    line.SetKolicina(kolicina);
    line.SetJedCijena(cijena);
    return line;
}

// One folder per process, since test programs run side by side; removed when the program ends.
std::string KalkTempFile(const std::string& name)
{
    // The folder is made on the first call and shared by later ones, so tests need different file
    // names.
    static const test::TempDir folder;
    return folder.File(name);
}

TEST(KalkDataSums, CorrectionsAreFiguredOnTheGroupAndEveryEarlierCorrection)
{
    // The line gives 2 x 50 = 100. The first correction adds 20 % of 100, making 120, and the
    // second 10 % of 120, making 132.
    TKalkDataClass data;
    Tgrupa& group = data.AddGrupa();
    AddKalkLine(group, TobJedincni, 2, 50);
    AddKalkLine(*group.Grupa(), TobPosto, 20, 0, TrKorekt);
    EXPECT_DOUBLE_EQ(group.SumaUkupno(), 120);
    AddKalkLine(*group.Grupa(), TobPosto, 10, 0, TrKorekt);
    EXPECT_DOUBLE_EQ(group.SumaUkupno(), 132);
    // SumaPrije covers only the earlier lines of the same inner group, here the first correction's
    // 20, and not the group's 100.
    EXPECT_DOUBLE_EQ(group.Grupa()->GetTrosak(1)->SumaPrije(), 20);

    // The other costs' corrections are figured on the other costs and every group.
    AddKalkLine(*data.ExGrupa(), TobFix, 1, 68);
    AddKalkLine(*data.ExGrupa()->Grupa(), TobPosto, 25, 0, TrKorekt);
    // The sum of all groups leaves the other costs out; they join only in Ukupno, where 25 % is
    // figured on 132 + 68 = 200.
    EXPECT_DOUBLE_EQ(data.SumaSvihGrupa(), 132);
    EXPECT_DOUBLE_EQ(data.Ukupno(), (132 + 68) * 1.25);
}

TEST(KalkDataSums, LineAmountsByWayKindAndCurrency)
{
    TKalkDataClass data;
    Tgrupa& group = data.AddGrupa();
    // A percentage with no earlier line of kind TrKastro has nothing to be figured on.
    const TTrosak& orphan = AddKalkLine(group, TobPosto, 50, 0, TrKorekt);
    EXPECT_EQ(orphan.Suma(), 0);
    // A TobFix line takes its price as the whole amount and ignores the quantity: 10 x factor 2 =
    // 20, not 60.
    const TTrosak& fixed = AddKalkLine(group, TobFix, 3, 10);
    const TTrosak& percent = AddKalkLine(group, TobPosto, 50, 0, TrKorekt);
    Tvaluta euro;
    euro.vrijednost = 2;
    group.SetValuta(&euro);
    EXPECT_DOUBLE_EQ(fixed.Suma(), 20);
    // The factor is not applied again to a percentage.
    EXPECT_DOUBLE_EQ(percent.Suma(), 10);
    EXPECT_EQ(fixed.GetAsString(TsCijena), "20.00");
    // 1000 x 1.5 x factor 2, shown with a thousands separator and two decimals.
    EXPECT_EQ(AddKalkLine(group, TobJedincni, 1000, 1.5).GetAsString(TSSuma), "3,000.00");
    // The orphan stands before this line but has kind TrKorekt, so the search for TrKastro passes
    // it by and ends with null.
    EXPECT_EQ(fixed.GetPrev(TrKastro), nullptr);
    EXPECT_EQ(percent.GetPrev(TrKastro), &fixed);
}

TEST(KalkDataText, WrittenAndReadBackRestoresAllButGroupCurrencies)
{
    TKalkDataClass data;
    // Slashes, quotes, commas and letters outside ASCII are put into the texts on purpose, since
    // each could break the line format on the way back.
    data.OpisProjekta.PuniNazivP = "Ponuda 7/ RN 12";
    data.OpisProjekta.NazivN = "Kupac \"Ivić\" d.o.o.";
    data.PicArray = {"a.bmp", "", "c.jpg"};
    data.Naslov = "Kuhinja Čakovec, ŠŽĐ";
    Tgrupa& group = data.AddGrupa();
    group.SetOpisGrupe("Materijal");
    group.SetTipGrupe(1);
    TTrosak& line = AddKalkLine(group, TobJedincni, 0.1f, 12.5f);
    line.SetOpis("Ploča 18 \"bijela\", sjajna");
    line.SetJedMj("m2");
    AddKalkLine(*group.Grupa(), TobPosto, 10, 0, TrKorekt).SetOpis("Rabat");
    Tvaluta groupCurrency, dataCurrency;
    groupCurrency.vrijednost = 3;
    group.SetValuta(&groupCurrency);
    dataCurrency.SetNaziv("Euro");
    dataCurrency.SetOznaka("€");
    dataCurrency.vrijednost = 7.5f;
    AddKalkLine(*data.ExGrupa(), TobFix, 1, 40).SetOpis("Prijevoz");

    StringList text;
    data.MakeSaveList(text);
    data.SetValuta(&dataCurrency);
    StringList withCurrency;
    data.MakeSaveList(withCurrency);
    // The number is written with enough digits to read back as exactly the same float, which is
    // checked below.
    EXPECT_NE(text.Text().find("TRKO=0.100000001490116"), std::string::npos);
    // A field with quotes is enclosed in quotes and its inner ones are doubled.
    EXPECT_NE(text.Text().find("\"TROP=Ploča 18 \"\"bijela\"\", sjajna\""), std::string::npos);
    // The title is stored as two hexadecimal digits per byte; these are the bytes of "Kuhinja".
    EXPECT_NE(text.Text().find("HEXNASLOV=4B7568696E6A61"), std::string::npos);

    const std::string file = KalkTempFile("kalk.txt");
    TKalkDataClass written;
    written.Kopiraj(data);
    written.PicArray = data.PicArray;
    written.Naslov = data.Naslov;
    written.SetValuta(&dataCurrency);
    ASSERT_TRUE(written.SaveToFile(file));
    TKalkDataClass read;
    read.LoadFromFile(file);

    ASSERT_EQ(read.Count(), 1);
    const Tgrupa& back = *read.Grupa(0);
    EXPECT_EQ(back.OpisGrupe(), "Materijal");
    EXPECT_EQ(back.TipGrupe(), 1);
    // The group's factor of 3 is not stored, so the group comes back without a currency and its
    // amounts are unconverted.
    EXPECT_EQ(back.Valuta(), nullptr);
    ASSERT_EQ(back.Count(), 1);
    EXPECT_EQ(back.GetTrosak(0)->Opis(), line.Opis());
    EXPECT_EQ(back.GetTrosak(0)->Kolicina(), 0.1f);
    EXPECT_EQ(back.GetTrosak(0)->JedCijena(), 12.5f);
    // Unlike a group file, the full save keeps corrections in the inner group, apart from the
    // group's own lines.
    ASSERT_EQ(back.Grupa()->Count(), 1);
    EXPECT_EQ(back.Grupa()->GetTrosak(0)->Nacobr(), TobPosto);
    EXPECT_EQ(back.Grupa()->GetTrosak(0)->TipTroska(), TrKorekt);
    EXPECT_EQ(read.ExGrupa()->Count(), 1);
    EXPECT_EQ(read.ExGrupa()->GetTrosak(0)->Opis(), "Prijevoz");
    EXPECT_EQ(read.ExGrupa()->TipIzr(), TGUkupno);
    EXPECT_EQ(read.OpisProjekta.NazivN, data.OpisProjekta.NazivN);
    EXPECT_EQ(read.OpisProjekta.PuniNazivP, data.OpisProjekta.PuniNazivP);
    EXPECT_EQ(read.PicArray, data.PicArray);
    EXPECT_EQ(read.Naslov, data.Naslov);
    ASSERT_NE(read.Valuta(), nullptr);
    EXPECT_EQ(read.Valuta()->naziv(), "Euro");
    EXPECT_EQ(read.Valuta()->oznaka(), "€");
    EXPECT_EQ(read.Valuta()->vrijednost, 7.5f);
    // Each amount to the cent: 0.1 x 12.5, its 10 % correction (0.125 up) and 40.
    EXPECT_DOUBLE_EQ(read.Ukupno(), 1.25 + 0.13 + 40);
}

TEST(KalkDataText, ReadingKeepsWhatConvertsAndReportsWhatDoesNot)
{
    StringList list;
    list.SetText("KLKDCL=1\r\nGRMA=2\r\nGRTII=x\r\nGROP=Okovi\r\n"
                 "GRTRO=\"TROP=Šarka\",\"TRKO=2,5\",\"TRJC=abc\",\"TRNO=0\",\"TRTT=0\",\"XYZ=1\"\r\n"
                 "GRTRO=\"TROP=Ručka\",\"TRKO=4\",\"TRJC=7.25\"\r\n"
                 "HEXNASLOV=4B756869A\r\n");
    // The log is shared by the whole program, so the test compares with the count before reading
    // instead of expecting exactly 2.
    const int warnings = LogSession::Instance().Count(LogLevel::Warning);
    TKalkDataClass data;
    data.FillFromList(list);
    // Reading uses up the list: the lines are removed as they are taken, so a caller who still
    // needs them must keep a copy.
    EXPECT_TRUE(list.Empty());
    EXPECT_EQ(LogSession::Instance().Count(LogLevel::Warning), warnings + 2);
    ASSERT_EQ(data.Count(), 1);
    const Tgrupa& group = *data.Grupa(0);
    EXPECT_EQ(group.TipIzr(), TGSelf);
    EXPECT_EQ(group.OpisGrupe(), "Okovi");
    ASSERT_EQ(group.Count(), 2);
    // A decimal comma reads like a decimal point; the unreadable price keeps its default.
    EXPECT_EQ(group.GetTrosak(0)->Kolicina(), 2.5f);
    // One unreadable field does not discard the line: description and quantity are kept beside the
    // default price.
    EXPECT_EQ(group.GetTrosak(0)->JedCijena(), 0.0f);
    EXPECT_EQ(group.GetTrosak(1)->Opis(), "Ručka");
    EXPECT_EQ(group.GetTrosak(1)->JedCijena(), 7.25f);
    // An odd number of hexadecimal digits drops the last one.
    EXPECT_EQ(data.Naslov, "Kuhi");
}

TEST(KalkDataText, GroupFileTakesEveryLineIntoTheGroupItself)
{
    TKalkDataClass data;
    Tgrupa& group = data.AddGrupa();
    group.SetOpisGrupe("Rad");
    group.SetTipGrupe(3);
    AddKalkLine(group, TobJedincni, 2, 15).SetOpis("Montaža");
    AddKalkLine(*group.Grupa(), TobPosto, 5, 0, TrKorekt).SetOpis("Popust");
    const std::string file = KalkTempFile("grupa.ofd");
    group.SaveToFile(file);
    EXPECT_EQ(group.FileName(), file);
    // This group stands alone, without any cost data around it.
    Tgrupa read;
    read.LoadFromFile(file);
    // The corrections' block does not overwrite the group's description and kind.
    EXPECT_EQ(read.OpisGrupe(), "Rad");
    EXPECT_EQ(read.TipGrupe(), 3);
    // The main line and the correction from the inner group now lie side by side in the group, 1 +
    // 1 = 2.
    ASSERT_EQ(read.Count(), 2);
    EXPECT_EQ(read.GetTrosak(1)->Opis(), "Popust");
    // A missing file keeps the lines and takes the name.
    read.LoadFromFile(file + ".none");
    EXPECT_EQ(read.Count(), 2);
    EXPECT_EQ(read.FileName(), file + ".none");
}

TEST(KalkDataText, ShortTextsAreCutTo255Characters)
{
    TTrosak line(nullptr);
    line.SetOpis(std::string(300, 'a') + "x");
    EXPECT_EQ(line.Opis(), std::string(255, 'a'));
    // The limit counts characters and not bytes: 254 letters and "č" make 255 although "č" takes
    // two bytes, and "ć" is cut off whole.
    line.SetOpis(std::string(254, 'a') + "čć");
    EXPECT_EQ(line.Opis(), std::string(254, 'a') + "č");
    // Characters that cannot be represented turn into one question mark each, not one per byte.
    line.SetOpis("日本");
    EXPECT_EQ(line.Opis(), "??");
}

TEST(KalkDataCurrencies, MissingListFileGivesKuneAndIsWritten)
{
    const std::string file = KalkTempFile("Valute.ofd");
    // Makes sure that loading meets a missing file, the case in which the default currency is
    // created and saved.
    std::filesystem::remove(file);
    TListaValuta list;
    list.LoadFromFile(file);
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list.GetValuta(0)->naziv(), "Kune");
    EXPECT_EQ(list.GetValuta(0)->oznaka(), "Kn");
    EXPECT_EQ(list.GetValuta(0)->vrijednost, 1.0f);
    ASSERT_TRUE(std::filesystem::exists(file));

    auto euro = std::make_unique<Tvaluta>();
    euro->SetNaziv("Euro \"EU\"");
    euro->SetOznaka("EUR");
    euro->vrijednost = 7.53f;
    // The list takes over the object and returns the entry to use from then on, so the caller must
    // go on with the returned pointer.
    Tvaluta* added = list.Usporedi(std::move(euro));
    ASSERT_TRUE(list.SaveToFile(file));
    TListaValuta read;
    read.LoadFromFile(file);
    ASSERT_EQ(read.Count(), 2);
    // The currency searched for belongs to the other list, so a match must rest on its contents
    // and not on its address.
    EXPECT_NE(read.FindValuta(*added), nullptr);
    // An equal currency is the list's own: the list does not grow.
    auto same = std::make_unique<Tvaluta>();
    same->Kopiraj(added);
    // The second entry is returned and the object passed in is not added.
    EXPECT_EQ(read.Usporedi(std::move(same)), read.GetValuta(1));
    EXPECT_EQ(read.Count(), 2);
}

// A grid of the rows the cost data shows.
class KalkRecordingGrid : public IKalkGrid {
public:
    // The position in this list is the row number, and the grid does not own the objects.
    std::vector<const TKalkRowObject*> rows;
    std::map<std::pair<int, int>, std::string> cells;
    int RowCount() const override { return int(rows.size()); }
    const TKalkRowObject* RowObject(int row) const override { return rows[row]; }
    void SetCell(int column, int row, const std::string& text) override { cells[{column, row}] = text; }
    std::string Cell(int column, int row) const
    {
        const auto it = cells.find({column, row});
        // A cell that was never written reads as empty, so an empty result does not tell whether
        // it was set to an empty text.
        return it == cells.end() ? std::string() : it->second;
    }
};

TEST(KalkDataGrid, LinesGroupsAndTotalsFillTheirRows)
{
    TKalkDataClass data;
    Tgrupa& group = data.AddGrupa();
    TTrosak& line = AddKalkLine(group, TobFix, 3, 10);
    line.SetOpis("Montaža");
    TTrosak& correction = AddKalkLine(*group.Grupa(), TobPosto, 10, 0, TrKorekt);
    KalkRecordingGrid grid;
    // This order fixes the rows checked below: 0 is the line, 1 the correction, 2 the inner group,
    // 3 the group and 4 the cost data. It has to be filled before anything is drawn.
    grid.rows = {&line, &correction, group.Grupa(), &group, &data};
    for (auto* shown : {&line, &correction})
        shown->SetGrid(&grid);
    group.SetGrid(&grid);
    group.Grupa()->SetGrid(&grid);
    data.SetGrid(&grid);
    // A new quantity shows the whole group again with the cost data's total.
    line.SetJedCijena(100);
    EXPECT_EQ(grid.Cell(0, 0), "00");
    EXPECT_EQ(grid.Cell(1, 0), "Montaža");
    EXPECT_EQ(grid.Cell(3, 0), "");
    EXPECT_EQ(grid.Cell(4, 0), "100.00");
    EXPECT_EQ(grid.Cell(5, 0), "100.00");
    // A percentage line has no unit price to show, only its amount in the next column.
    EXPECT_EQ(grid.Cell(4, 1), "");
    EXPECT_EQ(grid.Cell(5, 1), "10.00");
    EXPECT_EQ(grid.Cell(4, 2), "Ukupno:");
    EXPECT_EQ(grid.Cell(5, 2), "100.00");
    EXPECT_EQ(grid.Cell(5, 3), "Iznos:");
    EXPECT_EQ(grid.Cell(6, 3), "110.00");
    EXPECT_EQ(grid.Cell(6, 4), "110.00");
}

} // namespace
} // namespace kastro
