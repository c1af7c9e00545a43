// The hardware catalogue's files: a folder of group files read and written again,
// the band file alone, lengths in thousandths, the older binary catalogue converted,
// renaming group files and the edge-band price list.
#include "tests/catalogues/potrosnifiles_fixture.h"

#include "catalogues/mattexlist.h"
#include "foundation/log.h"
#include "foundation/stringlist.h"
#include "foundation/useralerts.h"
#include "tests/support/classification.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <sstream>

namespace kastro {
namespace {

namespace fs = std::filesystem;

using PotrosniFiles = test::PotrosniFolderFixture;

// Everything the group files keep of an item, as one text.
std::string DescribeStoredItem(TPotDataObj& item)
{
    TPotDatarecObj& r = *item.data;
    std::ostringstream out;
    // Enum values are cast to int so that they appear as plain numbers. The GUID comes first,
    // which makes a failed comparison name its item.
    out << item.GUID() << '|' << item.NazivGrupe() << '|' << r.fnaziv << '|' << r.oznakaP << '|' << r.Acessories
        << r.IsSetP << r.Fdummy << '|' << r.debljina << '|' << r.Boja << '|' << int(r.Tip) << '|';
    for (int axis = 0; axis < 3; ++axis)
        out << r.FminSpace[size_t(axis)] << ',' << r.FmaxSpace[size_t(axis)] << ',';
    // Starts at 1, so entry 0 of the price array takes no part in the comparison.
    for (int i = 1; i < 6; ++i)
        out << double(r.priceArray[size_t(i)]) << ',';
    out << '|' << r.FOnAddScript << '|' << r.FOnDeleteScript << '|' << r.FTopBottomMacro << '|' << r.Fjmj << '|'
        << r.FFormula << '|' << int(r.FCalcSide) << r.fRacunajUKomadimaZadaneDuzine << '|'
        << double(r.fZadanaDuzinaZaRound) << '|' << r.FpotrosniTip << ',' << r.FKategorija << ',' << r.FpodKategorija
        << '|' << r.UserSifra1 << ',' << r.UserSifra2 << ',' << r.UserSifra3 << '|' << r.fDPKSExtraData.SaveToString()
        << '|' << r.FParameterList.SaveToString() << '|' << r.MainPic() << '|' << r.PdfFile() << '|' << r.KatalogPage
        << '|' << r.TipDuznog << "\nrows:";
    // Rows are described by MatName and not by Matind or Dekor, because those two are looked up in
    // the material list on loading and depend on what that list holds at the time.
    for (int i = 0; i < r.Count(); ++i) {
        const TCjPotobj& row = *r.GetSirdata(i);
        out << ' ' << row.sirina << '/' << row.cijena << '/' << row.Sifra << '/' << row.dobavljac << '/' << row.ima
            << '/' << row.KategorijaTrake << '/' << row.KategorijaCijeneTrake << '/' << row.MatName;
    }
    out << "\neq:";
    // Links to other items are written as GUIDs. The two catalogues compared hold different
    // objects, so pointers would differ even when the links are right.
    for (int i = 0; i < item.EQCount(); ++i)
        out << ' ' << item.GetEQItem(i)->GUID();
    out << "\nset:";
    for (int i = 0; i < item.FSetList.Count(); ++i)
        out << ' ' << item.FSetList.GetPot(i)->FPot->GUID() << '*' << item.FSetList.GetPot(i)->FKol;
    // A table is described by its variable name and its value=item pairs in their stored order, so
    // a changed order counts as a difference too.
    for (int l = 0; l < item.TVEQL.Count(); ++l) {
        const TVarEKvivalenti& table = *item.TVEQL.GetVarEKvivalenti(l);
        out << "\nvar " << table.Varijabla() << ':';
        for (int i = 0; i < table.Count(); ++i)
            out << ' ' << table.Entry(i).first << '=' << table.Entry(i).second->GUID();
    }
    return out.str();
}

// A piece item of the group with every stored field away from its default.
TPotDataObj& AddFullPieceItem(TPotrosniData& catalogue, const std::string& guid, const std::string& group, int seed)
{
    TPotDataHandle handle = TPotrosniData::NoviPotrosni(Komadni);
    handle->SetGUID(guid);
    handle->SetNazivGrupe(group);
    TPotDatarecObj& r = *handle->data;
    r.fnaziv = "Šarka " + std::to_string(seed);
    r.oznakaP = "S" + std::to_string(seed);
    // True for the odd seeds 1 and 3 and false for 2, so both values go through the file.
    r.Acessories = seed % 2 == 1;
    r.IsSetP = true;
    r.Fdummy = true;
    r.debljina = 18;
    r.Boja = 100 + seed;
    // A fraction and zeros are mixed in on purpose: 20.5 would show a size cut to a whole number,
    // and 0 has to come back as 0.
    r.FminSpace = {10, 20.5f, 0};
    r.FmaxSpace = {600, 0, 350};
    r.priceArray = {0, 10, 12.5, -1, 30, 5};
    r.FOnAddScript = "Dodaj;";
    r.FOnDeleteScript = "Obrisi;";
    r.FTopBottomMacro = "Makro";
    r.Fjmj = "kom";
    r.FFormula = "SIR/2";
    r.FCalcSide = pcsVis;
    r.fRacunajUKomadimaZadaneDuzine = true;
    r.fZadanaDuzinaZaRound = 1000;
    r.FpotrosniTip = 3;
    r.FKategorija = 4;
    r.FpodKategorija = 5;
    r.UserSifra1 = "U1";
    r.UserSifra2 = "U2";
    r.UserSifra3 = "U3";
    r.fDPKSExtraData.Dobavljac = 2;
    r.fDPKSExtraData.SifraProizvodjaca = "P-" + std::to_string(seed);
    r.fDPKSExtraData.Pakiranje = 50;
    // The parameters do not go into the group file but into the .pxm file beside it, so reading an
    // item back in full needs both.
    r.FParameterList.Dodaj("Dubina", 35.5f)->SetDescription("mm");
    r.FParameterList.Dodaj("Kut", float(seed));
    r.SetMainPic("sarka.png");
    r.SetPdfFile("sarka.pdf");
    r.KatalogPage = 12;
    // A new item starts with one row, which is filled here instead of adding a second.
    TCjPotobj& row = *r.GetSirdata(0);
    row.cijena = 3.25;
    row.Sifra = "S" + std::to_string(seed) + "-1";
    row.dobavljac = "Okovi";
    row.ima = true;
    row.KategorijaTrake = 1;
    row.KategorijaCijeneTrake = 2;
    // The reference is to the item held by the catalogue, so links made through it later are the
    // ones that get saved.
    return *catalogue.Add(handle);
}

TEST_F(PotrosniFiles, WritingAndReadingAgainKeepsItemsEquivalentsSetsAndParameters)
{
    // No folder and no Q9.pot: an empty catalogue, written out at once.
    auto saved = Load();
    EXPECT_TRUE(fs::exists(Catalogue() / "Trake.kmx"));
    EXPECT_TRUE(fs::exists(Catalogue() / "GrupePotrosnog.dat"));

    TPotDataObj& hinge = AddFullPieceItem(*saved, "{HINGE}", "Okovi", 1);
    TPotDataObj& plate = AddFullPieceItem(*saved, "{PLATE}", "Okovi", 2);
    // A GUID with letters outside printable ASCII, of a group written after the
    // items that refer to it: the files and the items must agree.
    TPotDataObj& leg = AddFullPieceItem(*saved, "{Nožica}", "Zadnja", 3);
    // One equivalent is in the hinge's own group file and one in another file, so links have to be
    // resolved across files. The set members and the variable table below use the same pair.
    hinge.AddToEQ(&plate);
    hinge.AddToEQ(&leg);
    TpColItem* member = hinge.FSetList.Add();
    member->FPot = &plate;
    member->FKol = 2.5f;
    member = hinge.FSetList.Add();
    member->FPot = &leg;
    member->FKol = 4;
    TVarEKvivalenti* doors = hinge.TVEQL.NewEQL("Vrata");
    doors->AddEntry("1", &plate);
    doors->AddEntry("2", &leg);

    TPotDataHandle band = TPotrosniData::NoviPotrosni(Duzni);
    band->SetGUID("{BAND}");
    band->SetNazivGrupe("Trake");
    band->data->fnaziv = "Traka hrast";
    band->data->debljina = 2;
    for (double width : {22.0, 28.0}) {
        // The first pass fills the row the item already has and the second adds one, giving
        // exactly two rows, T22 and T28. Only the first is marked available, so both states are
        // stored.
        TCjPotobj& row = width == 22 ? *band->data->GetSirdata(0) : *band->data->NewItem();
        row.sirina = width;
        row.cijena = width / 10;
        row.Sifra = "T" + std::to_string(int(width));
        row.ima = width == 22;
        row.MatName = "Hrast";
    }
    saved->Add(band);
    // User groups are kept in GrupePotrosnog.dat, apart from the group names that decide which
    // .kmx file an item goes to.
    TGrupaPostrosnog* group = saved->ListaGrupaPotrosnog().NapraviNovuGrupu("Moje šarke");
    group->AddNewPotrosni(&hinge);
    group->AddNewPotrosni(&leg);

    saved->PisiPot();
    // Saving replaces the unsuitable GUID in the item in memory as well. The checks below
    // therefore ask leg for its GUID instead of using the text it was given.
    EXPECT_NE(leg.GUID(), "{Nožica}");
    for (unsigned char c : leg.GUID())
        EXPECT_TRUE(c >= 32 && c <= 126) << leg.GUID();
    // Lengths are stored in thousandths: a thickness of 18 becomes 18000, and reading divides it
    // again.
    EXPECT_NE(Read(Catalogue() / "Okovi.kmx").find("debljina=\"18000\""), std::string::npos);
    EXPECT_TRUE(fs::exists(Catalogue() / "Okovi.pxm"));
    EXPECT_TRUE(fs::exists(Catalogue() / "Zadnja.kmx"));

    auto loaded = Load();
    ASSERT_EQ(loaded->GetCount(Komadni), 3);
    ASSERT_EQ(loaded->GetCount(Duzni), 1);
    for (TTipPotrosnog tip : {Komadni, Duzni})
        for (int i = 0; i < saved->GetCount(tip); ++i) {
            // Items are matched by GUID, not by position, since the order after loading follows
            // the files and need not be the order of adding.
            TPotDataObj& original = *saved->GetData(tip, i);
            TPotDataObj* read = loaded->GetDataByGUID(original.GUID(), tip);
            ASSERT_NE(read, nullptr) << original.GUID();
            EXPECT_EQ(DescribeStoredItem(*read), DescribeStoredItem(original));
        }
    EXPECT_DOUBLE_EQ(loaded->GetDataByGUID("{HINGE}", Komadni)->data->debljina, 18);
    ASSERT_EQ(loaded->ListaGrupaPotrosnog().Count(), 1);
    const TGrupaPostrosnog& readGroup = *loaded->ListaGrupaPotrosnog().GetGrupa(0);
    // The group's GUID was generated when it was made; finding the same one shows that it was read
    // from the file and not generated anew.
    EXPECT_EQ(readGroup.GUID(), group->GUID());
    EXPECT_EQ(readGroup.NazivGrupe(), "Moje šarke");
    ASSERT_EQ(readGroup.Count(), 2);
    EXPECT_EQ(readGroup.GetPotrosniGrupe(0)->GUID(), "{HINGE}");
    EXPECT_EQ(readGroup.GetPotrosniGrupe(1)->GUID(), leg.GUID());

    // A further row of width 0 is left out of the file; a first row is always kept.
    TPotDataObj& savedBand = *saved->GetDataByGUID("{BAND}", Duzni);
    // The band in memory now has three rows, of widths 22, 28 and 0. The file gets two, so loading
    // it again gives a count of 2.
    savedBand.data->NewItem()->Sifra = "NULA";
    saved->SaveSingleFile("Trake");
    EXPECT_EQ(Read(Catalogue() / "Trake.kmx").find("NULA"), std::string::npos);
    EXPECT_EQ(Load()->GetDataByGUID("{BAND}", Duzni)->data->Count(), 2);
}

TEST_F(PotrosniFiles, OverridesSavedEarlierApplyFromTheStart)
{
    // OznId holds the item's GUID, and it is the GUID that ties an override row to its item.
    Write(Catalogue() / "Okovi.kmx", R"(<Potrosni><PotItem Tip="1" Naziv="Šarka"><Dodatno OznId="{A}"/></PotItem></Potrosni>)");
    TUserEditRedItemList saved(nullptr);
    TredDodatneProdaje* row = saved.NoviRed();
    row->GUID = "{A}";
    row->Opis = "Moja šarka";
    row->Sifra = "M1";
    // The overrides must be on disk before the catalogue is loaded, because nothing applies them
    // by hand afterwards.
    saved.DoSave();
    // rfind with position 0 tests for a prefix: the overrides must have gone into the test's own
    // data folder and not into the user's.
    ASSERT_EQ(saved.AppFolder().rfind((program / "appdata").string(), 0), 0u);

    auto catalogue = Load();
    const TPotDataObj& hinge = *catalogue->GetDataByGUID("{A}", Komadni);
    EXPECT_EQ(hinge.UserNaziv(), "Moja šarka");
    EXPECT_EQ(hinge.UserSifra(), "M1");
    // The override changes what the User methods return and leaves the stored name alone, so
    // saving would not write the user's text into the catalogue.
    EXPECT_EQ(hinge.data->fnaziv, "Šarka");
}

TEST_F(PotrosniFiles, TheBandFileAloneLoadsBandsGroupsAndClassification)
{
    // The material list is global. It is emptied first so that the positions are known: the blank
    // material gets 0 and oak gets 1, the Matind expected below.
    Materijali().Clear();
    Materijali().Add(new TMatTex(""));
    auto* oak = new TMatTex("");
    oak->Materijal().Naziv = "Hrast";
    oak->SetUID("Hrast");
    Materijali().Add(oak);
    // The two rows cover both decimal signs, "1.5" and "1,75", as well as a known and an unknown
    // material. The attribute Nepoznat is one the reader does not know and has to pass over.
    Write(Catalogue() / "Trake.kmx",
          R"(<Trake FILE="Trake">
  <PotItem Tip="0" Naziv="ABS 2" oznakaP="ABS2" debljina="2000" Nepoznat="x">
    <Data Cijena="1.5" Sirina="22" Sifra="A22" Ima="true" MatName="Hrast"/>
    <Data Cijena="1,75" Sirina="28" Sifra="A28" Ima="false" MatName="Nepostojeći dekor"/>
    <Dodatno OznId="{ABS2}" TipDuznog="3"/>
  </PotItem>
</Trake>)");
    Write(Catalogue() / "GrupePotrosnog.dat",
          R"(<LISTAGRUPA><GRUPA NAZIV="Kantovi" UID="{G1}" FTIP="2"><DATA UID="{ABS2}"/></GRUPA></LISTAGRUPA>)");
    // The classification is saved under the name the catalogue looks for in its own folder, so
    // loading picks it up with the items.
    TDPKS classification;
    test::AddGroup(classification.Dobavljaci(), 4, "Kant d.o.o.");
    classification.SaveToFile((Catalogue() / "TDPKS.dkps").string());

    auto catalogue = Load();
    EXPECT_EQ(catalogue->GetCount(Komadni), 0);
    ASSERT_EQ(catalogue->GetCount(Duzni), 1);
    const TPotDataObj& band = *catalogue->GetData(Duzni, 0);
    EXPECT_EQ(band.GUID(), "{ABS2}");
    EXPECT_EQ(band.NazivGrupe(), "Trake");
    EXPECT_DOUBLE_EQ(band.data->debljina, 2);
    EXPECT_EQ(band.data->TipDuznog, 3);
    ASSERT_EQ(band.data->Count(), 2);
    EXPECT_EQ(band.data->GetSirdata(0)->Matind, 1);
    EXPECT_EQ(band.data->GetSirdata(0)->Dekor, Materijali().GetShortNameFromId(1));
    EXPECT_DOUBLE_EQ(band.data->GetSirdata(1)->cijena, 1.75);
    EXPECT_EQ(band.data->GetSirdata(1)->Dekor, "") << "an unknown material gives no decor";
    EXPECT_EQ(band.data->GetSirdata(1)->Matind, 0);
    // The unknown name is kept although it leads to no decor, so the row does not lose it.
    EXPECT_EQ(band.data->GetSirdata(1)->MatName, "Nepostojeći dekor");
    // Groups hold piece items only: the band is dropped, the group stays.
    ASSERT_EQ(catalogue->ListaGrupaPotrosnog().Count(), 1);
    EXPECT_EQ(catalogue->ListaGrupaPotrosnog().GetGrupa(0)->TipGrupe, 2);
    EXPECT_EQ(catalogue->ListaGrupaPotrosnog().GetGrupa(0)->Count(), 0);
    EXPECT_EQ(catalogue->DPKS().Dobavljaci().GetNameFromId(4), "Kant d.o.o.");
    // Only supplier 4 was put into the file; category 9001 is predefined and present without being
    // stored.
    EXPECT_EQ(catalogue->DPKS().Categoryes().GetNameFromId(9001), "Nogice");
    // Leaves the global list empty for the tests that run after this one.
    Materijali().Clear();
}

TEST_F(PotrosniFiles, AGroupFileThatDoesNotParseIsLoggedAndTheOthersLoad)
{
    Write(Catalogue() / "Trake.kmx", R"(<Trake><PotItem Tip="0" Naziv="Traka"/></Trake>)");
    Write(Catalogue() / "Okovi.kmx", R"(<Potrosni><PotItem Tip="1" Naziv="Šarka"/></Potrosni>)");
    // The item's element is never closed, so this file as a whole fails to parse and contributes
    // no item.
    Write(Catalogue() / "Pokvareno.kmx", R"(<Potrosni><PotItem Tip="1" Naziv="x")");
    // The log session is shared by the whole program and its count may already be above zero, so
    // the test compares against the value before loading.
    const int warnings = LogSession::Instance().Count(LogLevel::Warning);
    auto catalogue = Load();
    EXPECT_EQ(catalogue->GetCount(Duzni), 1);
    ASSERT_EQ(catalogue->GetCount(Komadni), 1);
    EXPECT_EQ(catalogue->GetData(Komadni, 0)->data->Count(), 1) << "an item without rows gets one";
    EXPECT_EQ(LogSession::Instance().Count(LogLevel::Warning), warnings + 1);
}

// Hand-damaged parts of the catalogue are read at every start: each is logged and
// costs only itself; the program must start with everything else in place.
TEST_F(PotrosniFiles, ADamagedPartIsLoggedAndCostsOnlyItself)
{
    const std::string cutStream = "0705504F544558"; // an object name, then nothing
    // The %s is a plain marker that withItem replaces with the attribute under test; nothing here
    // goes through printf.
    const std::string item = R"(<PotItem Tip="1" Naziv="Šarka" %s oznakaP="S1" FJMJ="kom">
    <Data Cijena="3.5" Sifra="S1-1"/><Dodatno OznId="{A}"/></PotItem>)";
    // Works on a copy of the template, because replace changes the string it is called on and the
    // next case needs the marker again.
    const auto withItem = [&](const std::string& attribute) {
        std::string text = item;
        return "<Potrosni>" + text.replace(text.find("%s"), 2, attribute) + "</Potrosni>";
    };
    // The lambda is called on the spot to build a stream with one valid parameter, so the cases
    // can tell parameters that survived from parameters that were lost.
    const std::string goodParams = "<Param><Item><ID>{A}</ID><PAR>" + [] {
        TparameterList list;
        list.Dodaj("Dubina", 35);
        return list.SaveToString();
    }() + "</PAR></Item></Param>";
    // The last two columns say what is left after the damage. With DPKSEXTRA cut short the
    // separate parameter file still loads, so one parameter remains; with PAR cut short none does.
    // A damaged groups file costs the groups and leaves the item's parameter in place.
    const struct {
        const char* what;
        std::string kmx, pxm, groups;
        size_t parameters;
        int groupCount;
    } cases[] = {
        {"DPKSEXTRA cut short", withItem("DPKSEXTRA=\"" + cutStream + "\""), goodParams, "", 1, 0},
        {"FKOMPARL1 cut short", withItem("FKOMPARL1=\"" + cutStream + "\""), "", "", 0, 0},
        {"PAR cut short", withItem(""), "<Param><Item><ID>{A}</ID><PAR>" + cutStream + "</PAR></Item></Param>", "", 0, 0},
        {"parameter file no XML", withItem(""), "<Param><Item>", "", 0, 0},
        {"groups file no XML", withItem(""), goodParams, R"(<LISTAGRUPA><GRUPA NAZIV="A & B">)", 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Wiping the folder removes the files of the case before, including anything its loading
        // wrote. Write creates the folder again.
        fs::remove_all(Catalogue());
        Write(Catalogue() / "Trake.kmx", R"(<Trake><PotItem Tip="0" Naziv="Traka"/></Trake>)");
        Write(Catalogue() / "Okovi.kmx", c.kmx);
        // An empty text means that the file is not written at all. Its absence must not add a
        // warning, or the count below would be more than one higher.
        if (!c.pxm.empty())
            Write(Catalogue() / "Okovi.pxm", c.pxm);
        if (!c.groups.empty())
            Write(Catalogue() / "GrupePotrosnog.dat", c.groups);
        const int warnings = LogSession::Instance().Count(LogLevel::Warning);
        std::unique_ptr<TPotrosniData> catalogue;
        // The assignment is inside the macro so that the loaded catalogue can be examined
        // afterwards.
        ASSERT_NO_THROW(catalogue = Load());
        EXPECT_EQ(LogSession::Instance().Count(LogLevel::Warning), warnings + 1);
        EXPECT_EQ(catalogue->GetCount(Duzni), 1);
        ASSERT_EQ(catalogue->GetCount(Komadni), 1);
        const TPotDataObj& hinge = *catalogue->GetData(Komadni, 0);
        EXPECT_EQ(hinge.GUID(), "{A}");
        EXPECT_EQ(hinge.data->oznakaP, "S1");
        EXPECT_EQ(hinge.data->Fjmj, "kom");
        EXPECT_EQ(hinge.data->GetSirdata(0)->Sifra, "S1-1");
        EXPECT_EQ(hinge.data->FParameterList.Count(), c.parameters);
        EXPECT_EQ(catalogue->ListaGrupaPotrosnog().Count(), c.groupCount);
    }
}

// Files copied from Windows may carry their names in any letter case: they load, and
// saving writes over them instead of beside them (which would double every item at
// the next start).
TEST_F(PotrosniFiles, GroupFilesInAnotherLetterCaseLoadAndAreSavedInPlace)
{
    // The fixture has already made "Potrosni". It has to go, or there would be two folders
    // differing only in letter case.
    fs::remove_all(Catalogue());
    const fs::path folder = program / "POTROSNI";
    Write(folder / "Okovi.KMX", R"(<Potrosni><PotItem Tip="1" Naziv="Šarka"><Dodatno OznId="{A}"/></PotItem></Potrosni>)");
    TparameterList list;
    list.Dodaj("Dubina", 35);
    Write(folder / "Okovi.PXM", "<Param><Item><ID>{A}</ID><PAR>" + list.SaveToString() + "</PAR></Item></Param>");
    Write(folder / "TRAKE.KMX", R"(<Trake><PotItem Tip="0" Naziv="Traka"/></Trake>)");
    Write(folder / "grupepotrosnog.dat", R"(<LISTAGRUPA><GRUPA NAZIV="Moja" UID="{G}"><DATA UID="{A}"/></GRUPA></LISTAGRUPA>)");

    auto catalogue = Load();
    ASSERT_EQ(catalogue->GetCount(Komadni), 1);
    EXPECT_EQ(catalogue->GetCount(Duzni), 1);
    EXPECT_EQ(catalogue->GetData(Komadni, 0)->data->PotParam("Dubina"), 35);
    ASSERT_EQ(catalogue->ListaGrupaPotrosnog().Count(), 1);
    EXPECT_EQ(catalogue->ListaGrupaPotrosnog().GetGrupa(0)->Count(), 1);

    // Changing the name makes the later check meaningful: the new text can only be read again if
    // the existing Okovi.KMX was really written over.
    catalogue->GetData(Komadni, 0)->data->fnaziv = "Šarka 110°";
    // A new group whose name differs in letter case only gets a file of its own.
    catalogue->MakeNewFromName(Komadni, "{B}", 0, "Nova")->SetNazivGrupe("OKOVI");
    catalogue->PisiPot();
    // Saving must keep to the folder it loaded from and not create one in the usual spelling.
    EXPECT_FALSE(fs::exists(Catalogue()));
    // Comparing the complete set of names also catches extra files: a Trake.kmx beside TRAKE.KMX
    // would fail here. Files that were there keep their spelling, and those of the new group get
    // lower-case extensions.
    std::set<std::string> files;
    for (const auto& entry : fs::directory_iterator(folder))
        files.insert(entry.path().filename().string());
    EXPECT_EQ(files, (std::set<std::string>{"Okovi.KMX", "Okovi.PXM", "OKOVI.kmx", "OKOVI.pxm", "TRAKE.KMX",
                                            "grupepotrosnog.dat"}));
    auto again = Load();
    ASSERT_EQ(again->GetCount(Komadni), 2);
    const TPotDataObj* hinge = again->GetDataByGUID("{A}", Komadni);
    ASSERT_TRUE(hinge && again->GetDataByGUID("{B}", Komadni));
    EXPECT_EQ(hinge->data->fnaziv, "Šarka 110°");
    EXPECT_EQ(hinge->data->PotParam("Dubina"), 35);
    // The new group is not merged into "Okovi": its name comes back in capitals from its own file.
    EXPECT_EQ(again->GetDataByGUID("{B}", Komadni)->NazivGrupe(), "OKOVI");
    EXPECT_EQ(again->GetCount(Duzni), 1);
}

// A group file copied to start a new group holds the same GUIDs: each file's
// parameter file still fills its own items.
TEST_F(PotrosniFiles, AnItemCopiedIntoAnotherGroupFileKeepsItsOwnParameters)
{
    // The same text goes into both files, so the two items share the GUID {A} and differ only in
    // their group.
    const std::string hinge = R"(<Potrosni><PotItem Tip="1" Naziv="Šarka"><Dodatno OznId="{A}"/></PotItem></Potrosni>)";
    Write(Catalogue() / "Trake.kmx", "<Trake/>");
    for (const char* group : {"A", "B"}) {
        Write(Catalogue() / (std::string(group) + ".kmx"), hinge);
        TparameterList list;
        // The parameter is named after its group, ParamA or ParamB, so a mix-up between the two
        // parameter files shows in the name.
        list.Dodaj(std::string("Param") + group, 1);
        Write(Catalogue() / (std::string(group) + ".pxm"),
              "<Param><Item><ID>{A}</ID><PAR>" + list.SaveToString() + "</PAR></Item></Param>");
    }
    auto catalogue = Load();
    ASSERT_EQ(catalogue->GetCount(Komadni), 2);
    // Goes by index because a lookup by GUID could not tell the two items apart.
    for (int i = 0; i < 2; ++i) {
        const TPotDataObj& item = *catalogue->GetData(Komadni, i);
        ASSERT_EQ(item.data->FParameterList.Count(), 1u) << item.NazivGrupe();
        EXPECT_EQ(item.data->FParameterList.getParametar(0)->Name(), "Param" + item.NazivGrupe());
    }
}

// A piece item put into the band file by hand is read as a piece item of the group
// "Trake"; saving keeps it there with its parameters instead of dropping it.
TEST_F(PotrosniFiles, APieceItemOfTheBandFileSurvivesSaving)
{
    Write(Catalogue() / "Trake.kmx", R"(<Trake><PotItem Tip="0" Naziv="Traka"><Dodatno OznId="{T}"/></PotItem></Trake>)");
    auto bandsOnly = Load();
    // With bands alone, saving must not leave a Trake.pxm. That makes the parameter file in the
    // second half an exception caused by the piece item.
    bandsOnly->PisiPot();
    EXPECT_FALSE(fs::exists(Catalogue() / "Trake.pxm")) << "the band file has no parameter file";

    // Tip="1" makes the second entry a piece item although it is in the band file: the kind comes
    // from the attribute, the group from the file.
    Write(Catalogue() / "Trake.kmx", R"(<Trake><PotItem Tip="0" Naziv="Traka"><Dodatno OznId="{T}"/></PotItem>
        <PotItem Tip="1" Naziv="Kopča"><Dodatno OznId="{K}"/></PotItem></Trake>)");
    TparameterList list;
    list.Dodaj("Dubina", 35);
    Write(Catalogue() / "Trake.pxm", "<Param><Item><ID>{K}</ID><PAR>" + list.SaveToString() + "</PAR></Item></Param>");
    auto catalogue = Load();
    ASSERT_EQ(catalogue->GetCount(Komadni), 1);
    EXPECT_EQ(catalogue->GetData(Komadni, 0)->NazivGrupe(), "Trake");
    catalogue->PisiPot();

    // Read a second time from what was just saved, since the first load would pass even if saving
    // dropped the item.
    auto again = Load();
    EXPECT_EQ(again->GetCount(Duzni), 1);
    ASSERT_EQ(again->GetCount(Komadni), 1);
    const TPotDataObj& clip = *again->GetData(Komadni, 0);
    EXPECT_EQ(clip.GUID(), "{K}");
    EXPECT_EQ(clip.data->fnaziv, "Kopča");
    EXPECT_EQ(clip.data->PotParam("Dubina"), 35);
}

// TDPKS.dkps is read while the program starts; left empty or damaged (a write cut
// short), the catalogue, its items and the predefined categories are there all the
// same, and a file that is no classification at all is logged.
TEST_F(PotrosniFiles, ADamagedClassificationStillLetsTheCatalogueLoad)
{
    Write(Catalogue() / "Okovi.kmx", R"(<Potrosni><PotItem Tip="1" Naziv="Šarka"/></Potrosni>)");
    TDPKS good;
    test::AddGroup(good.Dobavljaci(), 4, "Kant d.o.o.");
    good.SaveToFile((Catalogue() / "TDPKS.dkps").string());
    // The bytes of a valid file, from which the shortened one is made. Cutting off the last three
    // still leaves supplier 4 readable, and that case is expected to log nothing.
    const std::string whole = Read(Catalogue() / "TDPKS.dkps");
    const struct {
        const char* what;
        std::string bytes;
        bool logged;
        const char* supplier;
    } files[] = {
        {"empty", "", true, ""},
        {"not a classification", "garbage", true, ""},
        {"cut short", whole.substr(0, whole.size() - 3), false, "Kant d.o.o."},
    };
    for (const auto& file : files) {
        // Only the classification is replaced between the passes; the group file with the hinge
        // stays as it is.
        Write(Catalogue() / "TDPKS.dkps", file.bytes);
        const int warnings = LogSession::Instance().Count(LogLevel::Warning);
        std::unique_ptr<TPotrosniData> catalogue;
        ASSERT_NO_THROW(catalogue = Load()) << file.what;
        EXPECT_EQ(catalogue->GetCount(Komadni), 1) << file.what;
        EXPECT_EQ(catalogue->DPKS().Dobavljaci().GetNameFromId(4), file.supplier) << file.what;
        // The predefined categories do not come from the file, so they are expected in all three
        // cases.
        EXPECT_EQ(catalogue->DPKS().Categoryes().GetNameFromId(9000), "Ručkice") << file.what;
        EXPECT_EQ(catalogue->DPKS().Categoryes().GetNameFromId(9001), "Nogice") << file.what;
        // Asks only whether something was logged, not how many warnings there were.
        EXPECT_EQ(LogSession::Instance().Count(LogLevel::Warning) > warnings, file.logged) << file.what;
    }
}

TEST_F(PotrosniFiles, RenamingMovesTheGroupAndParameterFiles)
{
    Write(Catalogue() / "A.kmx", "<Potrosni/>");
    Write(Catalogue() / "A.pxm", "<Param/>");
    // Group C gets no parameter file, so that the rename further down shows that a missing one is
    // no failure.
    Write(Catalogue() / "C.kmx", "<Potrosni/>");
    auto catalogue = Load();
    EXPECT_TRUE(catalogue->ReanmeFile("A", "B"));
    EXPECT_FALSE(fs::exists(Catalogue() / "A.kmx"));
    EXPECT_FALSE(fs::exists(Catalogue() / "A.pxm"));
    EXPECT_TRUE(fs::exists(Catalogue() / "B.kmx"));
    EXPECT_TRUE(fs::exists(Catalogue() / "B.pxm"));
    EXPECT_TRUE(catalogue->ReanmeFile("C", "D")) << "no parameter file to move";
    // With no group file of that name there is nothing to move, and the result is false.
    EXPECT_FALSE(catalogue->ReanmeFile("Nema", "E"));
    // Deleting takes the group file only and leaves the parameter file behind. The second attempt
    // further down therefore fails, although B.pxm is still there.
    EXPECT_TRUE(catalogue->ObrisiFile("B"));
    EXPECT_FALSE(fs::exists(Catalogue() / "B.kmx"));
    EXPECT_TRUE(fs::exists(Catalogue() / "B.pxm"));
    EXPECT_FALSE(catalogue->ObrisiFile("B"));

    // The loaded group files are empty, so the first item made gets position 0 and the next one 1.
    TPotDataObj* second = catalogue->MakeNewFromName(Komadni, "{X}", 0, "Novi");
    EXPECT_EQ(catalogue->Getindex(second), 0);
    EXPECT_EQ(catalogue->Getindex(catalogue->MakeNewFromName(Komadni, "{Y}", 0, "Drugi")), 1);
    const TPotDataHandle stranger = TPotrosniData::NoviPotrosni(Komadni);
    // An item that is not in the catalogue also gives 0, so the result alone does not prove that
    // an item belongs to it.
    EXPECT_EQ(catalogue->Getindex(stranger.get()), 0);
    // An item made this way goes into the group "User" unless it is given another one.
    EXPECT_EQ(second->NazivGrupe(), "User");
}

TEST_F(PotrosniFiles, TheBandPriceListExportsAndUpdatesByCode)
{
    // Built without a folder, so this catalogue is not read from group files and holds just what
    // is added here.
    TPotrosniData catalogue;
    TPotDataHandle band = TPotrosniData::NoviPotrosni(Duzni);
    band->data->fnaziv = "Band";
    band->data->debljina = 2;
    // The reference is used again after another row has been added and after the update, which
    // relies on rows staying where they are in memory.
    TCjPotobj& row = *band->data->GetSirdata(0);
    row.Sifra = "X1";
    row.cijena = 12.5;
    row.sirina = 22;
    row.ima = true;
    band->data->NewItem()->sirina = 28; // no code: not listed
    catalogue.Add(band);
    // Has a code, and still must not appear: the list covers bands only, so exporting piece items
    // gives not even the heading.
    catalogue.Add(TPotrosniData::NoviPotrosni(Komadni))->data->GetSirdata(0)->Sifra = "K1";

    StringList list;
    catalogue.ExportCjene(Komadni, list);
    EXPECT_EQ(list.Count(), 0);
    catalogue.ExportCjene(Duzni, list);
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list[0], "#Šifra;NovaŠifra;Cijena;Naziv;Debljina;Širina;Opis;Ima;");
    // The code appears twice, as the old and the new one, so that a changed second field can
    // rename it. The empty field before the last is the row's description.
    EXPECT_EQ(list[1], "X1;X1;12.5;Band;2;22;;1");

    // "," is a thousands separator; a field that is no number keeps the old value.
    StringList update;
    // The code before "=" finds the row; new code, price, name and thickness follow. "1,250.5"
    // becomes 1250.5, and "x" is no number, so the thickness stays 2.
    update.Add("X1=X2;1,250.5;Band 2;x");
    catalogue.UpdateCjene(Duzni, update);
    // Lines that have been applied are taken out of the list, so a caller has to keep a copy if it
    // needs them afterwards.
    EXPECT_EQ(update.Count(), 0);
    EXPECT_EQ(row.Sifra, "X2");
    EXPECT_DOUBLE_EQ(row.cijena, 1250.5);
    EXPECT_EQ(band->data->fnaziv, "Band 2");
    EXPECT_DOUBLE_EQ(band->data->debljina, 2);
}

// ---------------------------------------------------------------- the older binary file

constexpr std::size_t kOldRecordSize = 2781;

// One record of versions 4 to 6: name and code in the system code page, one price
// entry of width 22 and price 12.5 (a six-byte real), thickness 2.
std::string OldRecord(const std::string& name, const std::string& code, TTipPotrosnog tip, const std::string& guid)
{
    // Zero-filled, so a field that is not set reads as an empty text or as 0.
    std::string record(kOldRecordSize, '\0');
    // Texts are stored as a length byte followed by the characters. With the name at 0 and the
    // code at 256, a name has room for at most 255 bytes; a longer one would run into the next
    // field.
    const auto put = [&](std::size_t at, const std::string& text) {
        record[at] = char(text.size());
        record.replace(at + 1, text.size(), text);
    };
    put(0, name);
    put(256, code);
    put(1753, "slika.bmp");
    put(2009, "montaza.pdf");
    put(2525, guid);
    const float width = 22, thickness = 2;
    // Numbers are copied in as bytes because their places in the record need not be aligned; the
    // one at 2521, for instance, is odd.
    std::memcpy(&record[512], &width, 4);
    const unsigned char price[6] = {132, 0, 0, 0, 0, 0x48};
    std::memcpy(&record[516], price, 6);
    std::memcpy(&record[712], &thickness, 4);
    record[716] = char(tip);
    const std::int32_t page = 7;
    std::memcpy(&record[2521], &page, 4);
    return record;
}

std::string OldCatalogue(std::int32_t version, const std::string& records)
{
    // The records start after a header of 260 bytes, with the version in its last four.
    std::string file(260, '\0');
    std::memcpy(&file[256], &version, 4);
    return file + records;
}

// Accepts the stem followed by one to four digits: for "OABCDE", "OABCDE7" passes, while the bare
// stem and "OABCDE12345" do not. The number is drawn during conversion, so the tests can check its
// form but not its value.
bool IsOldGuid(const std::string& guid, const std::string& stem)
{
    if (guid.rfind(stem, 0) != 0 || guid.size() == stem.size() || guid.size() > stem.size() + 4)
        return false;
    return guid.find_first_not_of("0123456789", stem.size()) == std::string::npos;
}

TEST_F(PotrosniFiles, AVersionFiveCatalogueGetsNewGuidsAndIsMovedAside)
{
    // The fixture has made the folder; without it the program folder holds just Q9.pot. In the
    // first name the literal is split after \x8A, because the "a" that follows is a hex digit and
    // would be taken into the escape.
    fs::remove_all(Catalogue());
    // Two whole records and most of a third: only whole records are read.
    Write(program / "Q9.pot", OldCatalogue(5, OldRecord("\x8A" "arka", "ABCDEFG", Komadni, "{STARI}") +
                                                  OldRecord("Traka", "", Duzni, "") + std::string(2000, '\1')));
    const int warnings = LogSession::Instance().Count(LogLevel::Warning);
    auto catalogue = Load();
    EXPECT_EQ(LogSession::Instance().Count(LogLevel::Warning), warnings + 1);
    ASSERT_EQ(catalogue->GetCount(Komadni), 1);
    ASSERT_EQ(catalogue->GetCount(Duzni), 1);
    const TPotDataObj& hinge = *catalogue->GetData(Komadni, 0);
    EXPECT_EQ(hinge.data->fnaziv, "Šarka");
    // The stored {STARI} is not kept. The new GUID is "O", the first five characters of the code
    // ABCDEFG, and a number.
    EXPECT_TRUE(IsOldGuid(hinge.GUID(), "OABCDE")) << hinge.GUID();
    EXPECT_EQ(hinge.NazivGrupe(), "Potrosni");
    EXPECT_EQ(hinge.data->MainPic(), "slika.bmp");
    EXPECT_EQ(hinge.data->PdfFile(), "montaza.pdf");
    EXPECT_EQ(hinge.data->KatalogPage, 7);
    EXPECT_FLOAT_EQ(float(hinge.data->debljina), 2);
    ASSERT_EQ(hinge.data->Count(), 1);
    EXPECT_DOUBLE_EQ(hinge.data->GetSirdata(0)->sirina, 22);
    EXPECT_DOUBLE_EQ(hinge.data->GetSirdata(0)->cijena, 12.5);
    EXPECT_TRUE(hinge.data->GetSirdata(0)->ima);
    const TPotDataObj& band = *catalogue->GetData(Duzni, 0);
    // The band is the second record, so its position counted from zero gives the stem "O1".
    EXPECT_TRUE(IsOldGuid(band.GUID(), "O1")) << "no code: the record's position; " << band.GUID();
    EXPECT_EQ(band.NazivGrupe(), "Trake");

    EXPECT_FALSE(fs::exists(program / "Q9.pot"));
    // The new file name is not known in full, so files named KOld*.pot are counted, the comparison
    // adding 1 for each. Exactly one is expected.
    int moved = 0;
    for (const auto& entry : fs::directory_iterator(program))
        moved += entry.path().filename().string().rfind("KOld", 0) == 0 && entry.path().extension() == ".pot";
    EXPECT_EQ(moved, 1);
    // The group files written by the conversion give the same items.
    auto again = Load();
    // Q9.pot is gone by now, so these items can only come from the group files. The hinge belongs
    // to the first catalogue, which must stay alive for this comparison.
    ASSERT_NE(again->GetDataByGUID(hinge.GUID(), Komadni), nullptr);
    EXPECT_EQ(again->GetDataByGUID(hinge.GUID(), Komadni)->data->fnaziv, "Šarka");
}

TEST_F(PotrosniFiles, ConvertedRecordsOfOneCodeGetDistinctGuids)
{
    fs::remove_all(Catalogue());
    // 300 draws from 9,999 numbers would repeat one more often than not.
    std::string records;
    // The records have one code and therefore one stem, so only the number can tell the GUIDs
    // apart. 300 items form 44,850 pairs, which for 9,999 numbers means about four or five repeats
    // if none were avoided.
    for (int i = 0; i < 300; ++i)
        records += OldRecord("Vijak", "VIJAK4x16", Komadni, "");
    Write(program / "Q9.pot", OldCatalogue(5, records));
    auto catalogue = Load();
    ASSERT_EQ(catalogue->GetCount(Komadni), 300);
    std::set<std::string> guids;
    for (int i = 0; i < 300; ++i)
        guids.insert(catalogue->GetData(Komadni, i)->GUID());
    // A set drops duplicates, so a size of 300 means that all the GUIDs differ.
    EXPECT_EQ(guids.size(), 300u);
}

TEST_F(PotrosniFiles, OtherVersionsOfTheBinaryCatalogue)
{
    const struct {
        std::int32_t version;
        int items;
        const char* message;
    } cases[] = {
        {6, 1, ""},
        {4, 1, ""},
        {9, 0, "Nepoznata verzija potrošnog materijala !!!\nVer: 9"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version);
        // Removes the group files written in the pass before, which would otherwise be loaded in
        // place of the binary file under test.
        fs::remove_all(Catalogue());
        Write(program / "Q9.pot", OldCatalogue(c.version, OldRecord("Noga", "N1", Komadni, "{N1}")));
        std::vector<std::string> messages;
        // The handler holds a reference to messages, so it is taken off again right after loading,
        // before the vector goes out of scope.
        SetMessageHandler([&](const std::string& m) { messages.push_back(m); });
        auto catalogue = Load();
        SetMessageHandler({});
        // Known versions must convert without a message; for version 9 the first one has to name
        // the version number.
        EXPECT_EQ(messages.empty() ? "" : messages[0], c.message);
        ASSERT_EQ(catalogue->GetCount(Komadni), c.items);
        if (c.items > 0) {
            const TPotDataObj& leg = *catalogue->GetData(Komadni, 0);
            // Version 6 keeps the stored GUID and the file; older ones renew both.
            EXPECT_EQ(leg.GUID() == "{N1}", c.version == 6) << leg.GUID();
            // Version 6 leaves the binary file where it is, while version 4 moves it aside as
            // version 5 does.
            EXPECT_EQ(fs::exists(program / "Q9.pot"), c.version == 6);
            // The same bytes are in the record each time, but for version 4 the PDF name is not
            // taken over.
            EXPECT_EQ(leg.data->PdfFile(), c.version >= 5 ? "montaza.pdf" : "");
        }
        // Holds for version 9 too: with no item read, an empty catalogue is still written out.
        EXPECT_TRUE(fs::exists(Catalogue() / "Trake.kmx"));
    }
}

} // namespace
} // namespace kastro
