/*
 * Checks the templates that give an offer its looks, default currency and standing corrections.
 * TPredlozak keeps the list with a current and a standard index, and reads and writes it as
 * KEY=value lines in which PREDL starts a template. Each t_predlozak carries its own cost data,
 * DodatniPodaci, whose groups NapuniGrupe copies into a document by group type. Templates only
 * point to currencies of a TListaValuta, so the currency list is declared before the template list
 * and outlives it. The tests cover round trips, exact bytes, damaged input, index handling and the
 * copying of lines.
 */
#include "plugins/ofertis/predlozak.h"

#include "foundation/textfile.h"
#include "tests/foundation/tempdir.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace kastro::ofertis {
namespace {

using test::ReadBytes;
using test::TempDir;
using test::WriteBytes;

// The list passed here is only told to the currency; the currency joins it when the caller hands
// the result to Add, which then owns it.
std::unique_ptr<Tvaluta> MakeOfferCurrency(TListaValuta* list, const char* name, const char* sign, float rate)
{
    auto valuta = std::make_unique<Tvaluta>(list);
    valuta->SetNaziv(name);
    valuta->SetOznaka(sign);
    valuta->vrijednost = rate;
    return valuta;
}

// Returns the new line so that a caller can go on to change its kind. For a percentage the
// quantity is the percentage and the price stays 0, as in 25 and 0 for a tax of 25 percent.
TTrosak& AddOfferLine(Tgrupa& group, const char* opis, float kolicina, float cijena)
{
    TTrosak& line = group.AddNew();
    line.SetOpis(opis);
    line.SetKolicina(kolicina);
    line.SetJedCijena(cijena);
    return line;
}

// Every field away from its default, with correction lines in two groups.
void FillOfferTemplate(t_predlozak& item, const char* name, Tvaluta* valuta)
{
    item.v_naziv = name;
    // Backslashes and quotation marks have to come back from the file unchanged.
    item.v_slika = "C:\\Slike\\logo \"novi\".bmp";
    item.v_prikaz = true;
    item.v_poz_sl = {1, 2, 300, 40};
    item.V_poz_text = {5, 310, 200, -1};
    for (int i = 0; i < 7; ++i)
        item.v_richedit[i] = "{\\rtf1\\ansi slot " + std::to_string(i) + ", \\'9a}";
    item.v_naslovna_ispis = true;
    item.v_kolona_naziv = {"Rb.", "Opis", "Jed.Mj.", "Količina", "Cijena", "Ukupno"};
    // The comma and the equals sign also separate entries in the file, and the empty name must
    // keep its place so that the later ones do not move up.
    item.v_grupa_naziv = {"A", "B, c", "", "D=E", "F"};
    item.v_prikaz_poreza = true;
    item.v_standardna_valuta = valuta;
    // One line goes into a group itself and one into the correction subgroup of another, so both
    // levels of the cost data take part in the round trip.
    AddOfferLine(*item.DodatniPodaci.getGrupa(1), "Rezanje \"iverala\"", 2, 3.5f);
    AddOfferLine(*item.DodatniPodaci.getGrupa(5)->Grupa(), "PDV 25%", 25, 0).SetNacobr(TobPosto);
}

TEST(OfertisTemplates, NewTemplateHasSixTypedGroupsAndTheFirstCurrency)
{
    TListaValuta valute;
    Tvaluta* euro = valute.Add(MakeOfferCurrency(&valute, "Euro", "EUR", 1));
    TPredlozak list(&valute);
    t_predlozak* item = list.NoviPredlozak();
    EXPECT_TRUE(item->v_prikaz);
    EXPECT_EQ(item->v_standardna_valuta, euro);
    // In a new template the type of a group equals its index. NapuniGrupe matches by type, so this
    // numbering decides where a template's lines end up.
    ASSERT_EQ(item->DodatniPodaci.Count(), 6);
    const char* names[] = {"Elementi", "Iveral", "Rubne trake", "Okovi", "Ostali troškovi", "UKUPNO"};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(item->DodatniPodaci.getGrupa(i)->OpisGrupe(), names[i]);
        EXPECT_EQ(item->DodatniPodaci.getGrupa(i)->TipGrupe(), i);
        EXPECT_NE(item->DodatniPodaci.getGrupa(i)->Grupa(), nullptr) << "correction subgroup of " << names[i];
    }
    // Outside a call there is no currency to take.
    EXPECT_EQ(TPredlozak().NoviPredlozak()->v_standardna_valuta, nullptr);
}

TEST(OfertisTemplates, TwoTemplatesRoundTripEqualWithStandardCurrent)
{
    TempDir dir;
    TListaValuta valute;
    Tvaluta* kune = valute.Add(MakeOfferCurrency(&valute, "Kune", "Kn", 1));
    Tvaluta* euro = valute.Add(MakeOfferCurrency(&valute, "Euro", "EUR", 7.5f));
    TPredlozak written(&valute);
    FillOfferTemplate(*written.NoviPredlozak(), "Prvi", kune);
    FillOfferTemplate(*written.NoviPredlozak(), "Drugi", euro);
    // Marks the second template as standard. Reading has to make it current too, which a default
    // index of 0 would not show.
    written.v_standardni_predlozak = 1;
    ASSERT_TRUE(written.SavetoFile(dir.File("predlosci.ofd")));

    TPredlozak read(&valute);
    read.LoadFromFile(dir.File("predlosci.ofd"));
    ASSERT_EQ(read.Count(), 2);
    // The text covers every saved field of both templates in one comparison; the checks below pick
    // out the values most easily damaged.
    EXPECT_EQ(read.SaveText(), written.SaveText());
    EXPECT_EQ(read.v_standardni_predlozak, 1);
    EXPECT_EQ(read.ItemIndex(), 1);
    EXPECT_EQ(read.getPredlosci(0)->v_standardna_valuta, kune) << "matched in the list, not appended";
    EXPECT_EQ(read.getPredlosci(1)->v_standardna_valuta, euro);
    // Reading must not add currencies: both templates point to objects that were already in the
    // list.
    EXPECT_EQ(valute.Count(), 2);
    const t_predlozak& second = *read.getPredlosci(1);
    EXPECT_EQ(second.v_slika, "C:\\Slike\\logo \"novi\".bmp");
    EXPECT_EQ(second.V_poz_text, (TPicpos{5, 310, 200, -1}));
    EXPECT_EQ(second.v_grupa_naziv[1], "B, c");
    EXPECT_EQ(second.DodatniPodaci.getGrupa(1)->GetTrosak(0)->Opis(), "Rezanje \"iverala\"");
    EXPECT_EQ(second.DodatniPodaci.getGrupa(5)->Grupa()->GetTrosak(0)->Nacobr(), TobPosto);
}

TEST(OfertisTemplates, FileBytesKeepKeyOrderCrLfAndTheEightBitCodePage)
{
    TempDir dir;
    TPredlozak list;
    list.NoviPredlozak()->v_naziv = "Ponuda š";
    // With its groups cleared, the template's embedded cost data is short, and its beginning can
    // be compared exactly.
    list.getPredlosci(0)->DodatniPodaci.Ocisti();
    ASSERT_TRUE(list.SavetoFile(dir.File("predlosci.ofd")));
    // Every key is written, also with a zero or empty value, and in this fixed order. "š" becomes
    // the byte 9A of the eight-bit code page. The embedded cost data sits on the PREPOD line with
    // commas where a file of its own would have line breaks.
    const std::string expected =
        "PRESTP=0\r\nPREDL\r\nPREVN=Ponuda \x9a\r\nPRESL=\r\nPREPRI=1\r\n"
        "PRESTO=0\r\nPRESLE=0\r\nPRESWI=0\r\nPRESHE=0\r\nPRETTO=0\r\nPRETLE=0\r\nPRETWI=0\r\nPRETHE=0\r\n"
        "PRERI1=\r\nPRERI2=\r\nPRERI3=\r\nPRERI4=\r\nPRERI5=\r\nPRERI6=\r\nPRERI7=\r\nPRENAS=0\r\n"
        "PREKO1=\r\nPREKO2=\r\nPREKO3=\r\nPREKO4=\r\nPREKO5=\r\nPREKO6=\r\n"
        "PREGN1=\r\nPREGN2=\r\nPREGN3=\r\nPREGN4=\r\nPREGN5=\r\nPREPPR=0\r\nPREVAL=\r\n"
        "PREPOD=KLKDCL=0,";
    const std::string bytes = ReadBytes(dir.File("predlosci.ofd"));
    // The embedded cost data's own keys belong to costing; only the frame is pinned here.
    EXPECT_EQ(bytes.substr(0, expected.size()), expected);
    // The library's cost data keeps its title under "NASLOV".
    const std::string tail = ",PIC1=,PIC2=,NASLOV=\r\n";
    // Compares the end of the file separately, so the keys between the two pinned parts may change
    // without breaking this test.
    EXPECT_EQ(bytes.substr(bytes.size() - tail.size()), tail);
}

TEST(OfertisTemplates, ReadingEdgeCases)
{
    // Two templates, A and B. The text before them varies in the cases below.
    const std::string block = "PREDL\r\nPREVN=A\r\nPREPRI=0\r\nPREDL\r\nPREVN=B\r\nPREPRI=7\r\n";
    struct Case {
        const char* what;
        std::string text;
        int count, current, standard;
        const char* firstName;
    };
    const Case cases[] = {
        {"standard index past the list", "PRESTP=5\r\n" + block, 2, 0, 5, "A"},
        {"standard index inside", "PRESTP=1\r\n" + block, 2, 1, 1, "A"},
        {"PREPD lines and strays before the first block", "PREPD=x\r\nPREVN=Z\r\nPRESTP=0\r\n" + block, 2, 0, 0, "A"},
        {"UTF-8 byte-order mark", "\xEF\xBB\xBFPRESTP=1\r\n" + block, 2, 1, 1, "A"},
        {"no block at all", "PRESTP=3\r\n", 1, 0, 0, "standard"},
        {"block without PREDL ignored", "PREVN=Q\r\n", 1, 0, 0, "standard"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        WriteBytes(dir.File("p.ofd"), c.text);
        TPredlozak list;
        list.LoadFromFile(dir.File("p.ofd"));
        ASSERT_EQ(list.Count(), c.count);
        EXPECT_EQ(list.ItemIndex(), c.current);
        EXPECT_EQ(list.v_standardni_predlozak, c.standard);
        EXPECT_EQ(list.getPredlosci(0)->v_naziv, c.firstName);
    }
}

TEST(OfertisTemplates, ReadingUtf16AndFlagsAndMissingPrepod)
{
    TempDir dir;
    // A flag counts as set for any number other than 0, so 7 reads as true. Sizes keep their sign,
    // so -3 stays -3.
    const std::string text = "PRESTP=0\r\nPREDL\r\nPREVN=Čep\r\nPREPRI=7\r\nPRENAS=0\r\nPREPPR=1\r\nPRESWI=-3\r\n";
    // The same text in UTF-16 has a second byte for each character, so the reader must recognise
    // the encoding before it looks for keys.
    WriteBytes(dir.File("p.ofd"), EncodeText(text, TextEncoding::Utf16LE));
    TPredlozak list;
    list.LoadFromFile(dir.File("p.ofd"));
    ASSERT_EQ(list.Count(), 1);
    const t_predlozak& item = *list.getPredlosci(0);
    EXPECT_EQ(item.v_naziv, "Čep");
    EXPECT_TRUE(item.v_prikaz);
    EXPECT_FALSE(item.v_naslovna_ispis);
    EXPECT_TRUE(item.v_prikaz_poreza);
    EXPECT_EQ(item.v_poz_sl.width, -3);
    // Without "PREPOD" the template has no correction groups and adds nothing.
    EXPECT_EQ(item.DodatniPodaci.Count(), 0);
    // Applying the template to a document with one host line must leave that line alone and add
    // nothing to its corrections or to the extra group.
    TKalkDataClass document;
    AddOfferLine(document.AddGrupa(), "host", 1, 1);
    item.NapuniGrupe(&document);
    EXPECT_EQ(document.getGrupa(0)->Count(), 1);
    EXPECT_EQ(document.getGrupa(0)->Grupa()->Count(), 0);
    EXPECT_EQ(document.ExGrupa()->Count(), 0);
}

TEST(OfertisTemplates, MalformedNumberThrowsAndKeepsTheList)
{
    TempDir dir;
    TPredlozak list;
    list.NoviPredlozak()->v_naziv = "kept";
    // A word, a fraction and an empty value are each no whole number. The error may come after a
    // PREDL has already been read, so the old list may be replaced only once the whole text has
    // been understood.
    for (const char* text : {"PRESTP=x\r\n", "PREDL\r\nPRESTO=1.5\r\n", "PREDL\r\nPREPRI=\r\n"}) {
        SCOPED_TRACE(text);
        WriteBytes(dir.File("bad.ofd"), text);
        EXPECT_THROW(list.LoadFromFile(dir.File("bad.ofd")), std::runtime_error);
        // The same list goes through all three files, so a half-done load in one round would show
        // here or in the next.
        ASSERT_EQ(list.Count(), 1);
        EXPECT_EQ(list.getPredlosci(0)->v_naziv, "kept");
    }
}

TEST(OfertisTemplates, NamesOnlyReader)
{
    TempDir dir;
    // A folder in the file's place reads as no file.
    std::filesystem::create_directories(dir.File("folder.ofd"));
    // Reading names never fails on a missing file; it gives one template named "Standard", so a
    // caller always has something to offer.
    for (const char* name : {"none.ofd", "folder.ofd"}) {
        TPredlozak missing;
        missing.LoadNamesFromFile(dir.File(name));
        ASSERT_EQ(missing.Count(), 1);
        EXPECT_EQ(missing.getPredlosci(0)->v_naziv, "Standard");
    }
    // The full reader names its stand-in in lower case.
    TPredlozak full;
    full.LoadFromFile(dir.File("none.ofd"));
    EXPECT_EQ(full.getPredlosci(0)->v_naziv, "standard");

    // The full reader throws on "PRESTP=x" and "PRESTO=bad". This reader looks only at names, so
    // it passes over both, and over the first template because its name is empty. That leaves 120
    // of the 121 blocks.
    std::string text = "PRESTP=x\r\nPREDL\r\nPREVN=\r\nPRESTO=bad\r\n";
    for (int i = 0; i < 120; ++i)
        text += "PREDL\r\nPREVN=T" + std::to_string(i) + "\r\n";
    WriteBytes(dir.File("many.ofd"), text);
    TPredlozak names;
    names.LoadNamesFromFile(dir.File("many.ofd"));
    ASSERT_EQ(names.Count(), 120) << "numbers are not parsed and empty names are skipped";
    EXPECT_EQ(names.getPredlosci(119)->v_naziv, "T119");
}

TEST(OfertisTemplates, KopirajCopiesLooksButNotCorrections)
{
    TListaValuta valute;
    Tvaluta* kune = valute.Add(MakeOfferCurrency(&valute, "Kune", "Kn", 1));
    // The source uses the second currency on purpose. A new template starts with the first one, so
    // a copy that forgot the currency would show Kune.
    Tvaluta* euro = valute.Add(MakeOfferCurrency(&valute, "Euro", "EUR", 7.5f));
    TPredlozak list(&valute);
    FillOfferTemplate(*list.NoviPredlozak(), "Izvor", euro);
    // Copies the current template, adds the copy at the end and makes it current, hence index 1.
    t_predlozak* copy = list.Kopiraj("Kopija");
    EXPECT_EQ(list.ItemIndex(), 1);
    EXPECT_EQ(copy->v_naziv, "Kopija");
    EXPECT_EQ(copy->v_standardna_valuta, euro);
    EXPECT_NE(copy->v_standardna_valuta, kune);
    EXPECT_EQ(copy->v_richedit, list.getPredlosci(0)->v_richedit);
    EXPECT_EQ(copy->v_poz_sl, list.getPredlosci(0)->v_poz_sl);
    EXPECT_TRUE(copy->v_prikaz_poreza);
    // The copy still has the six standard groups, so corrections can be added to it at once, but
    // neither they nor their subgroups hold any lines.
    ASSERT_EQ(copy->DodatniPodaci.Count(), 6);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(copy->DodatniPodaci.getGrupa(i)->Count(), 0);
        EXPECT_EQ(copy->DodatniPodaci.getGrupa(i)->Grupa()->Count(), 0);
    }
}

TEST(OfertisTemplates, IndexesOfTheList)
{
    struct Case {
        int current, deleted, count, currentAfter;
    };
    // Three templates; deleting moves the current index back only when it falls off the end.
    for (const Case& c : {Case{2, 2, 2, 1}, Case{2, 0, 2, 1}, Case{0, 1, 2, 0}, Case{1, 3, 3, 1}, Case{1, -1, 3, 1}}) {
        SCOPED_TRACE(::testing::Message() << "current " << c.current << " deleted " << c.deleted);
        TPredlozak list;
        for (int i = 0; i < 3; ++i)
            list.NoviPredlozak();
        list.SetItemIndex(c.current);
        list.DeletePredlozak(c.deleted);
        EXPECT_EQ(list.Count(), c.count);
        EXPECT_EQ(list.ItemIndex(), c.currentAfter);
    }
    TPredlozak list;
    list.NoviPredlozak();
    // Neither index exists in a list of one, and the current index must still be 0 afterwards.
    list.SetItemIndex(5);
    list.SetItemIndex(-1);
    EXPECT_EQ(list.ItemIndex(), 0);
    list.DeletePredlozak(0);
    // An empty list's current template is made on demand.
    EXPECT_EQ(list.Predlozak()->v_naziv, "standard");
    EXPECT_EQ(list.Count(), 1);
    EXPECT_THROW(list.getPredlosci(3), std::out_of_range);
}

TEST(OfertisTemplates, NapuniGrupeAddsCorrectionLinesByGroupType)
{
    t_predlozak item;
    Tgrupa& iveral = *item.DodatniPodaci.getGrupa(1);
    // The group gets another name but keeps its type, which shows that matching goes by type and
    // not by name.
    iveral.SetOpisGrupe("drugo ime");
    AddOfferLine(iveral, "Rezanje", 2, 3);
    AddOfferLine(*iveral.Grupa(), "Popust", 10, 0).SetNacobr(TobPosto);
    AddOfferLine(*item.DodatniPodaci.getGrupa(4), "Prijevoz", 1, 50).SetNacobr(TobFix);
    // This line is added to the group of type 5 itself, not to its subgroup, and still arrives
    // among the corrections of the document's extra group.
    AddOfferLine(*item.DodatniPodaci.getGrupa(5), "PDV", 25, 0).SetNacobr(TobPosto);

    TKalkDataClass document;
    // Type 1 occurs twice and not in the order of the template, so both of these groups must
    // receive the lines. The template's groups of types 2 and 3 are empty and add nothing.
    for (int type : {2, 1, 3, 1}) {
        Tgrupa& group = document.AddGrupa();
        group.SetTipGrupe(type);
        AddOfferLine(group, "host", 1, 100);
    }
    item.NapuniGrupe(&document);
    // Each group starts with one host line. Those of type 1, at indexes 1 and 3, gain "Rezanje" as
    // a second line and "Popust" as a correction.
    const int lines[] = {1, 2, 1, 2}, corrections[] = {0, 1, 0, 1};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(document.getGrupa(i)->Count(), lines[i]);
        EXPECT_EQ(document.getGrupa(i)->Grupa()->Count(), corrections[i]);
    }
    const TTrosak& copied = *document.getGrupa(1)->GetTrosak(1);
    EXPECT_EQ(copied.Opis(), "Rezanje");
    // The copy must belong to the document's group and not point back to the template's. Its sum
    // is 2 x 3 = 6.
    EXPECT_EQ(copied.Grupa(), document.getGrupa(1));
    EXPECT_DOUBLE_EQ(copied.Suma(), 6);
    // Lines of the template's group of type 4 go to the document's extra group as ordinary lines,
    // not to a group of the host.
    ASSERT_EQ(document.ExGrupa()->Count(), 1);
    EXPECT_EQ(document.ExGrupa()->GetTrosak(0)->Opis(), "Prijevoz");
    ASSERT_EQ(document.ExGrupa()->Grupa()->Count(), 1);
    EXPECT_EQ(document.ExGrupa()->Grupa()->GetTrosak(0)->Opis(), "PDV");
    // The template keeps its own lines.
    EXPECT_EQ(iveral.Count(), 1);
    // A null document is accepted and nothing is done.
    item.NapuniGrupe(nullptr);
}

} // namespace
} // namespace kastro::ofertis
