/*
 * Exercises one call of the offer plug-in, from finding its folders to saving and reopening its
 * data. TOfertisFolders resolves the paths and uvod makes the data folder. TOfertisCall::Pokreni
 * then loads currencies, costs, corrections and templates from that folder and builds the document
 * from the host's data. While a call lives, ProgramListaValuta points to its currency list, so the
 * tests keep calls in scopes of their own. Everything runs in temporary folders, and the library's
 * files are the only thing passed from one call to the next.
 */
#include "plugins/ofertis/ofertiscall.h"

#include "plugins/ofertis/ofrfile.h"

#include "foundation/stringlist.h"
#include "tests/foundation/tempdir.h"

#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include <vector>

namespace kastro::ofertis {
namespace {

using test::ReadBytes;
using test::TempDir;
using test::WriteBytes;

// A program folder with the plug-in's data folder.
struct OfertisCallFolders {
    TempDir dir;
    TOfertisFolders folders;
    OfertisCallFolders()
    {
        // The folders are made before FromProgramFolder looks for them, so the paths are those of
        // existing folders. Folder() already ends in a separator, which is why names are simply
        // appended.
        std::filesystem::create_directories(dir.Folder() + "System");
        std::filesystem::create_directories(dir.Folder() + "Ofertis/data");
        folders = TOfertisFolders::FromProgramFolder(dir.Folder());
    }
};

// Flattens a document into its save lines, so that two states can be compared whole instead of
// field by field.
std::vector<std::string> OfertisHostLines(const TKalkDataClass& data)
{
    StringList list;
    data.MakeSaveList(list);
    return list.Lines();
}

TEST(OfertisCall, FoldersAreFoundWithoutRegardToCaseAndDataFolderIsMadeWithItsParents)
{
    OfertisCallFolders program;
    EXPECT_EQ(program.folders.System, program.dir.Folder() + "System/");
    EXPECT_EQ(program.folders.PutPodataka, program.dir.Folder() + "Ofertis/data/");
    // With the folder gone uvod has to make it again. The second call finds it there and must
    // succeed as well.
    std::filesystem::remove(program.folders.PutPodataka);
    EXPECT_TRUE(uvod(program.folders));
    EXPECT_TRUE(std::filesystem::is_directory(program.folders.PutPodataka));
    EXPECT_TRUE(uvod(program.folders));

    TempDir bare;
    const TOfertisFolders fresh = TOfertisFolders::FromProgramFolder(bare.Folder());
    EXPECT_TRUE(uvod(fresh)) << "no library folder yet";
    EXPECT_TRUE(std::filesystem::is_directory(fresh.PutPodataka));
    EXPECT_EQ(fresh.PutPodataka, bare.Folder() + "Ofertis/data/");

    // A data folder that cannot be made (a file stands in the way) is reported.
    TempDir blocked;
    // A plain file named like the parent folder keeps "Ofertis/data" from being made on any
    // system, without playing with access rights.
    WriteBytes(blocked.Folder() + "Ofertis", "not a folder");
    EXPECT_FALSE(uvod(TOfertisFolders::FromProgramFolder(blocked.Folder())));
}

TEST(OfertisCall, LanguageSettings)
{
    struct Case {
        const char* ini;
        int system;
        const char* folder;
    };
    // An empty settings file gives system 0 and the Croatian folder. The folder name ends in a
    // backslash, which is added to the language name read from the file.
    for (const Case& c : {Case{"", 0, "Hrvatski\\"}, Case{"[Main]\r\nSystem=2\r\nCurrentLang=English\r\n", 2, "English\\"}}) {
        SCOPED_TRACE(c.ini);
        OfertisCallFolders program;
        WriteBytes(program.folders.System + "Kastro.ini", c.ini);
        const TOfertisJezik jezik = UcitajJezik(program.folders);
        EXPECT_EQ(jezik.System, c.system);
        EXPECT_EQ(jezik.JezikMapa, c.folder);
    }
}

TEST(OfertisCall, TemplateNamesFillOnlyTheFirstHundredSlots)
{
    OfertisCallFolders program;
    // A slot is a length byte followed by up to 255 name bytes, without a closing zero. The 0xAB
    // fill marks what the function leaves untouched.
    unsigned char slots[120][256];
    std::memset(slots, 0xAB, sizeof slots);
    // Without a template file there is still one name. "Standard" takes bytes 1 to 8 after its
    // length, so byte 9 is the first that must keep the fill.
    EXPECT_EQ(ListaPredlozakaU(slots, program.folders.Library), 1);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(slots[0] + 1), slots[0][0]), "Standard");
    EXPECT_EQ(slots[0][9], 0xAB) << "bytes after the name stay";

    std::string text = "PRESTP=0\r\n";
    for (int i = 0; i < 120; ++i)
        text += "PREDL\r\nPREVN=Predložak " + std::to_string(i) + "\r\n";
    WriteBytes(program.folders.PutPodataka + kPredlosciFile, text);
    std::memset(slots, 0xAB, sizeof slots);
    // The result counts all 120 templates although only slots 0 to 99 are written, so it must not
    // be taken for the number of filled slots.
    EXPECT_EQ(ListaPredlozakaU(slots, program.folders.Library), 120);
    // The name arrives in the eight-bit code page, where "ž" is the byte 9E. The literal is split
    // because the "a" after it would otherwise be read as part of the hex escape.
    EXPECT_EQ(std::string(reinterpret_cast<char*>(slots[99] + 1), slots[99][0]), "Predlo\x9e" "ak 99");
    for (int i = 100; i < 120; ++i)
        EXPECT_EQ(slots[i][0], 0xAB) << "slot " << i;
}

TEST(OfertisCall, StartCopiesHostDataAndAddsTheCurrentTemplatesCorrections)
{
    OfertisCallFolders program;
    TKalkDataClass host;
    for (int type : {1, 2}) {
        Tgrupa& group = host.AddGrupa();
        group.SetTipGrupe(type);
        group.AddNew().SetOpis("host line");
    }
    host.Naslov = "host title";
    const auto before = OfertisHostLines(host);

    // Two templates; the second, the standard one, adds a board correction.
    {
        TPredlozak templates;
        templates.NoviPredlozak()->v_naziv = "A";
        t_predlozak* b = templates.NoviPredlozak();
        b->v_naziv = "B";
        // Index 1 is the template group of type 1, so its correction should reach only the host's
        // first group and leave the one of type 2 without any.
        b->DodatniPodaci.getGrupa(1)->Grupa()->AddNew().SetOpis("Popust");
        templates.v_standardni_predlozak = 1;
        ASSERT_TRUE(templates.SavetoFile(program.folders.PutPodataka + kPredlosciFile));
    }
    struct Case {
        int index, current, corrections;
    };
    // Indexes outside the list, -1 and 7, fall back to the standard template, which is 1 and has
    // the correction. Index 0 is valid and picks "A", which has none.
    for (const Case& c : {Case{-1, 1, 1}, Case{7, 1, 1}, Case{0, 0, 0}}) {
        SCOPED_TRACE(c.index);
        TOfertisCall call;
        call.Pokreni(&host, c.index, program.folders.PutPodataka);
        EXPECT_EQ(call.Predlosci.ItemIndex(), c.current);
        ASSERT_EQ(call.KalkPodaci->Count(), 2);
        EXPECT_EQ(call.KalkPodaci->getGrupa(0)->Grupa()->Count(), c.corrections);
        EXPECT_EQ(call.KalkPodaci->getGrupa(1)->Grupa()->Count(), 0);
        EXPECT_TRUE(call.KalkPodaci->Naslov.empty()) << "the title is not taken";
        // Changes the call's copy on purpose. If the lines were shared with the host, the
        // comparison after the loop would differ.
        call.KalkPodaci->getGrupa(0)->GetTrosak(0)->SetKolicina(99);
        call.KalkPodaci->getGrupa(0)->GetTrosak(0)->SetOpis("changed");
        EXPECT_EQ(ProgramListaValuta(), &call.ListaValuta);
    }
    EXPECT_EQ(OfertisHostLines(host), before);
    // The last call has been destroyed, and the program-wide pointer must go with it, since it
    // pointed into that call.
    EXPECT_EQ(ProgramListaValuta(), nullptr);
    // The missing currency file was made with one currency.
    EXPECT_NE(ReadBytes(program.folders.PutPodataka + kValuteFile).find("\"TVNAZ=Kune\""), std::string::npos);
}

TEST(OfertisCall, DataFilesRoundTripAndABadDocumentKeepsTheOpenOne)
{
    OfertisCallFolders program;
    {
        TOfertisCall call;
        call.Pokreni(nullptr, -1, program.folders.PutPodataka);
        EXPECT_EQ(call.Troskovi.Count(), 0);
        EXPECT_EQ(call.Korekcije.Count(), 0);
        // The list takes ownership of the currency, so it has to be filled in before the move.
        auto euro = std::make_unique<Tvaluta>(&call.ListaValuta);
        euro->SetNaziv("Euro");
        euro->SetOznaka("€");
        euro->vrijednost = 0.5f;
        call.ListaValuta.Add(std::move(euro));
        TTrosak& item = call.Troskovi.AddNew();
        item.SetOpis("Montaža");
        item.SetJedMj("sat");
        item.SetJedCijena(20);
        call.Korekcije.AddNew().SetNacobr(TobPosto);
        call.Predlosci.Predlozak()->v_naziv = "Moj";
        std::string error;
        EXPECT_TRUE(call.SpremiValute(&error)) << error;
        EXPECT_TRUE(call.SpremiTroskove(&error)) << error;
        EXPECT_TRUE(call.SpremiKorekcije(&error)) << error;
        EXPECT_TRUE(call.SpremiPredloske(&error)) << error;
    }
    TOfertisCall call;
    call.Pokreni(nullptr, -1, program.folders.PutPodataka);
    // One currency is the default made when the file was missing, the other is the added Euro.
    ASSERT_EQ(call.ListaValuta.Count(), 2);
    EXPECT_EQ(call.ListaValuta.GetValuta(1)->oznaka(), "€");
    ASSERT_EQ(call.Troskovi.Count(), 1);
    EXPECT_EQ(call.Troskovi.GetTrosak(0)->Opis(), "Montaža");
    EXPECT_EQ(call.Korekcije.GetTrosak(0)->Nacobr(), TobPosto);
    EXPECT_EQ(call.Predlosci.Predlozak()->v_naziv, "Moj");

    // Gives the open document something recognisable, so that the failed opening below can be seen
    // to leave it alone.
    call.KalkPodaci->AddGrupa().SetOpisGrupe("open");
    const std::string bad = program.folders.PutPodataka + "bad.ofr";
    WriteBytes(bad, "not a document\r\n");
    std::string error;
    EXPECT_FALSE(call.OtvoriDokument(bad, &error));
    EXPECT_FALSE(error.empty());
    ASSERT_EQ(call.KalkPodaci->Count(), 1);
    EXPECT_EQ(call.KalkPodaci->getGrupa(0)->OpisGrupe(), "open");

    const std::string good = program.folders.PutPodataka + "good.ofr";
    TKalkDataClass saved;
    saved.AddGrupa().SetOpisGrupe("Grupa");
    saved.AddGrupa();
    ASSERT_TRUE(SaveOfrFile(saved, good));
    // A successful opening replaces the document as a whole: the group "open" is gone and the two
    // saved groups stand in its place.
    EXPECT_TRUE(call.OtvoriDokument(good, &error)) << error;
    ASSERT_EQ(call.KalkPodaci->Count(), 2);
    EXPECT_EQ(call.KalkPodaci->getGrupa(0)->OpisGrupe(), "Grupa");
    EXPECT_EQ(call.KalkPodaci->getGrupa(0)->Grupa()->Count(), 0) << "no template corrections on open";
}

} // namespace
} // namespace kastro::ofertis
