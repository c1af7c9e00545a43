/*
 * Checks reading and writing of offer documents as .ofr files. SaveOfrFile turns a document into
 * the lines of OfrSaveList and writes them through a temporary file. LoadOfrFile returns a new
 * document, or null with a reason that names the file. It also accepts documents written by
 * TKalkDataClass::SaveToFile, which store the title differently. FillOfrDocument supplies the
 * shared sample, and round trips are compared by save lines, totals or raw bytes.
 */
#include "plugins/ofertis/ofrfile.h"

#include "foundation/stringlist.h"
#include "tests/foundation/tempdir.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace kastro::ofertis {
namespace {

using test::ReadBytes;
using test::TempDir;
using test::WriteBytes;

// One host group of two lines with one correction, a title and a customer.
void FillOfrDocument(TKalkDataClass& document)
{
    Tgrupa& group = document.AddGrupa();
    group.SetOpisGrupe("Elementi");
    group.SetTipGrupe(1);
    for (const char* opis : {"Korpus", "Fronta"}) {
        TTrosak& line = group.AddNew();
        line.SetOpis(opis);
        line.SetKolicina(2);
        line.SetJedCijena(10.5f);
    }
    // For a percentage line the quantity holds the percentage, so this is a correction of -10
    // percent. The lines above come to 2 x 10.5 = 21 each.
    TTrosak& popust = group.Grupa()->AddNew();
    popust.SetOpis("Popust");
    popust.SetNacobr(TobPosto);
    popust.SetKolicina(-10);
    document.OpisProjekta.NazivN = "Kupac d.o.o.";
    document.PicArray[1] = "/slike/a b.jpg";
    document.Naslov = "{\\rtf1\\ansi Ponuda \\'9a}";
}

TEST(OfertisDocumentFile, RoundTripKeepsTitleUnderNaslov)
{
    TempDir dir;
    TKalkDataClass document;
    FillOfrDocument(document);
    // The title has real line breaks, while the file holds one entry per line. Saving must drop
    // them, or the rest of the title would be read as separate entries. RTF gives such breaks no
    // meaning, so the text stays the same.
    document.Naslov = "{\\rtf1\\ansi\r\nPonuda \\'9a\r\n}";
    std::string error;
    ASSERT_TRUE(SaveOfrFile(document, dir.File("a.ofr"), &error)) << error;

    const std::string bytes = ReadBytes(dir.File("a.ofr"));
    EXPECT_NE(bytes.find("\r\nNASLOV={\\rtf1\\ansiPonuda \\'9a}\r\n"), std::string::npos) << bytes;
    EXPECT_EQ(bytes.find("HEXNASLOV"), std::string::npos);

    auto read = LoadOfrFile(dir.File("a.ofr"), &error);
    ASSERT_NE(read, nullptr) << error;
    EXPECT_EQ(read->Naslov, "{\\rtf1\\ansiPonuda \\'9a}");
    // The original still has the line breaks in its title, so equal lines also show that
    // OfrSaveList itself takes them out.
    EXPECT_EQ(OfrSaveList(*read).Lines(), OfrSaveList(document).Lines());
    EXPECT_DOUBLE_EQ(read->getGrupa(0)->SumaUkupno(), document.getGrupa(0)->SumaUkupno());
    EXPECT_EQ(read->OpisProjekta.NazivN, "Kupac d.o.o.");
}

// The document's currency is every amount's: saved with it, the file reads back with
// it on every group, correction group and the other costs, and saves the same bytes.
TEST(OfertisDocumentFile, TheDocumentCurrencyReachesEveryGroupAndRoundTrips)
{
    TempDir dir;
    TListaValuta currencies;
    // This is a reference to the program-wide pointer, so assigning to it redirects currency
    // lookups to the local list. The old value is put back at the end because the local list dies
    // with the test.
    TListaValuta*& programList = ProgramListaValuta();
    TListaValuta* before = programList;
    programList = &currencies;
    Tvaluta& euro = *currencies.Add(std::make_unique<Tvaluta>());
    euro.SetNaziv("Euro");
    euro.SetOznaka("EUR");
    euro.vrijednost = 0.5f;
    TKalkDataClass document;
    FillOfrDocument(document);
    TTrosak& prijevoz = document.ExGrupa()->AddNew();
    prijevoz.SetKolicina(1);
    prijevoz.SetJedCijena(100);
    PostaviValutuDokumenta(document, &euro);
    // The transport line is 1 x 100 at a rate of 0.5, which makes 50. The sum of the extra group
    // also includes the total of the ordinary groups.
    EXPECT_DOUBLE_EQ(document.ExGrupa()->Suma(), 50 + document.SumaSvihGrupa());
    std::string error;
    ASSERT_TRUE(SaveOfrFile(document, dir.File("a.ofr"), &error)) << error;

    auto read = LoadOfrFile(dir.File("a.ofr"), &error);
    ASSERT_NE(read, nullptr) << error;
    // Compares addresses, not names: loading must find the currency in the program's list and use
    // that object instead of making an equal one.
    for (const Tgrupa* group : {read->getGrupa(0), read->getGrupa(0)->Grupa(), read->ExGrupa(), read->ExGrupa()->Grupa()})
        EXPECT_EQ(group->Valuta(), &euro) << group->OpisGrupe();
    ASSERT_TRUE(SaveOfrFile(*read, dir.File("b.ofr"), &error)) << error;
    EXPECT_EQ(ReadBytes(dir.File("b.ofr")), ReadBytes(dir.File("a.ofr")));
    programList = before;
}

TEST(OfertisDocumentFile, MainProgramDocumentOpensWithItsTitle)
{
    TempDir dir;
    TKalkDataClass document;
    FillOfrDocument(document);
    // The main program's own writer keeps the title as hex.
    ASSERT_TRUE(document.SaveToFile(dir.File("kastro.ofr")));
    ASSERT_NE(ReadBytes(dir.File("kastro.ofr")).find("HEXNASLOV="), std::string::npos);
    // The loader has to understand both title keys, the hex one written here and the plain NASLOV
    // of SaveOfrFile.
    auto read = LoadOfrFile(dir.File("kastro.ofr"));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->Naslov, document.Naslov);
    EXPECT_EQ(read->getGrupa(0)->Count(), 2);
}

TEST(OfertisDocumentFile, BadFilesGiveNoDocumentAndAReason)
{
    TempDir dir;
    // The document's key stands on the second line here, and that is not enough for the text to
    // count as a document.
    WriteBytes(dir.File("text.ofr"), "hello\r\nKLKDCL=1\r\n");
    WriteBytes(dir.File("empty.ofr"), "");
    std::filesystem::create_directories(dir.File("folder.ofr"));
    for (const char* name : {"missing.ofr", "text.ofr", "empty.ofr", "folder.ofr"}) {
        SCOPED_TRACE(name);
        std::string error;
        EXPECT_EQ(LoadOfrFile(dir.File(name), &error), nullptr);
        EXPECT_NE(error.find(name), std::string::npos) << error;
    }
}

TEST(OfertisDocumentFile, FailedSaveKeepsTheOldFileWhole)
{
    TempDir dir;
    TKalkDataClass document;
    FillOfrDocument(document);
    std::string error;
    // Saving does not create missing parent folders; it fails and gives a reason.
    EXPECT_FALSE(SaveOfrFile(document, dir.File("no/such/folder/a.ofr"), &error));
    EXPECT_FALSE(error.empty());

    // A folder in the way of the rename: the write fails and nothing is left behind.
    std::filesystem::create_directories(dir.File("taken.ofr/inside"));
    EXPECT_FALSE(SaveOfrFile(document, dir.File("taken.ofr")));
    int entries = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.Folder()))
        ++entries;
    EXPECT_EQ(entries, 1) << "no temporary file stays";

    // An existing file is replaced by a successful save, and the two lines read back come from the
    // new document.
    WriteBytes(dir.File("old.ofr"), "KLKDCL=0\r\n");
    ASSERT_TRUE(SaveOfrFile(document, dir.File("old.ofr")));
    EXPECT_EQ(LoadOfrFile(dir.File("old.ofr"))->getGrupa(0)->Count(), 2);
}

} // namespace
} // namespace kastro::ofertis
