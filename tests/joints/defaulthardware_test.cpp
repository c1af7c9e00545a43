// Default hardware per board role: the store's start types and mappings, its JSON
// and INI files, the PDF page opener, and handing defaults to new boards.

#include "joints/defaulthardware.h"
#include "tests/support/hardware.h"
#include "joints/defaulthardwarejson.h"
#include "joints/dodajpotrosni.h"
#include "joints/pdfpage.h"

#include "foundation/defaultdata.h"
#include "foundation/folders.h"
#include "catalogues/potrosnidata.h"
#include "model/daska.h"
#include "model/element.h"
#include "model/potrosni.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace kastro {
namespace {

// Gives each test a catalogue of two pieces, {P1} and {P2}, and one band, {B1}, with SystemFolder
// pointing at a temporary folder. The catalogue and SystemFolder are shared by the whole process,
// so the destructor empties the one and puts back the other.
class DefaultHardware : public ::testing::Test {
protected:
    DefaultHardware()
    {
        // Items left in the shared catalogue by other code would mix with the ones added here.
        PotrosniData().ClearAll();
        for (const char* guid : {"{P1}", "{P2}"}) {
            TPotDataHandle piece = test::Item();
            piece->SetGUID(guid);
            piece->data->fnaziv = std::string("Piece ") + guid;
            test::AddItem(Komadni, piece);
        }
        TPotDataHandle band = test::Item();
        band->SetGUID("{B1}");
        band->data->fnaziv = "Traka";
        band->data->TipDuznog = 2;
        test::AddItem(Duzni, band);

        // The process id keeps test programs that run at the same time out of each other's folder.
        folder = std::filesystem::temp_directory_path() / ("kastro_defhw_" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        savedSystem = SystemFolder;
        SystemFolder = folder.string() + "/";
    }
    ~DefaultHardware() override
    {
        SystemFolder = savedSystem;
        PotrosniData().ClearAll();
        std::filesystem::remove_all(folder);
    }
    // The pieces of a list as "GUIDxquantity " in list order.
    static std::string Pieces(const Tpotrosni& list)
    {
        // Bands are passed over by the cast. std::to_string gives six decimals and the first three
        // characters are kept, so 1.5 shows as "1.5" and 2 as "2.0". This suits quantities from 0
        // to below 10; 12 would show as "12.".
        std::string text;
        for (int i = 0; i < list.Count(); ++i)
            if (const auto* piece = dynamic_cast<const TKomadni*>(list.GetItem(i)))
                text += piece->Data()->GUID() + "x" + std::to_string(piece->StoredKolicina()).substr(0, 3) + " ";
        return text;
    }
    static std::string Pieces(const TKastroObject& object) { return Pieces(*object.Potrosni()); }
    // Looks among the pieces (Komadni); the band {B1} has to be fetched with Duzni instead.
    static TPotDataRef Piece(const char* guid) { return RefOf(PotrosniData().GetDataByGUID(guid, Komadni)); }
    void Write(const std::string& name, const std::string& bytes) const
    {
        // The temporary stream is closed at the end of the statement, so the file is complete when
        // the next line of a test loads it.
        std::ofstream(folder / name, std::ios::binary) << bytes;
    }
    std::string Read(const std::string& name) const
    {
        std::ifstream in(folder / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    std::filesystem::path folder;
    std::string savedSystem;
};

TEST_F(DefaultHardware, NewStoreTypesAndMappings)
{
    TDefinicijaPotrosnog store;
    const int counts[] = {16, 16, 14, 14, 12};
    for (int t = 0; t < 5; ++t) {
        EXPECT_EQ(store.PotArrayData[t].MaxCount, counts[t]);
        EXPECT_EQ(store.PotArrayData[t].TekPotrosni.size(), std::size_t(counts[t]));
    }
    // Roles with empty lists are left out, but each type keeps its place as an empty object.
    EXPECT_EQ(TDefaultPotrosniWriter::ToJSON(store.PotArrayData), "[{},{},{},{},{}]");
    EXPECT_EQ(store.MyFileName, "DefPotK4.ppc");
    // Constructing a store also points the shared edit selection at its first type.
    EXPECT_EQ(PotrosniEditSelection().Active, &store.PotArrayData[0]);

    struct Case {
        int type;
        TNazPotTip role;
        const char* entry;
    };
    // The same role leads to different entries depending on the type: PoTopKolone gives "Top
    // Kolone" in type 4 but "Element" in type 0. The last row must stay one of type 0, because the
    // check after the loop expects that type to be still active.
    const Case cases[] = {
        {0, PoFixna, "Fiksna polica"}, {0, PoRadna, "Fiksna polica"}, {0, PoStropna, "Element"},
        {2, PoNogica, "Ručkica"},      {2, PoCokla, "Element"},        {3, PoFixna, "Fiksna polica"},
        {4, PoNogica, "Radna Ploča"},  {4, PoCokla, "Cokla"},          {4, PoFixna, "Ledjna Maska"},
        {4, PoUklada, "Uklada"},       {4, PoTopKolone, "Top Kolone"}, {0, PoTopKolone, "Element"},
    };
    for (const Case& c : cases) {
        // GetMapIndex and GetTekPotrosni take just the role and answer for the active type, so the
        // type has to be set before them.
        store.SetActivPotrosni(std::uint8_t(c.type));
        const TStartpotrosniType& type = store.PotArrayData[c.type];
        EXPECT_EQ(type.TNazivDasaka[store.GetMapIndex(c.role)], c.entry) << c.type << " " << c.role;
        EXPECT_EQ(store.GetTekPotrosni(c.role), type.TekPotrosni[store.GetMapIndex(c.role)].get());
    }
    store.SetActivPotrosni(7);
    EXPECT_EQ(store.ActiveIndex(), 0) << "an index above 4 is ignored";
}

TEST_F(DefaultHardware, JsonWritesPiecesAndBandsInOrderAndReadsThemBack)
{
    TDefinicijaPotrosnog store;
    Tpotrosni& side = *store.PotArrayData[0].TekPotrosni[1];
    side.AddKomadniByOznaka(Piece("{P1}"), 2, 0);
    side.AddKomadniByOznaka(Piece("{P2}"), 1, 0);
    side.SetTraka(2, RefOf(PotrosniData().GetDataByGUID("{B1}", Duzni)));
    const std::string json = TDefaultPotrosniWriter::ToJSON(store.PotArrayData);
    // Entry 1 of type 0 is written under its name, "Bok desni", and the band's edge number becomes
    // "id". Whole quantities appear without decimals.
    EXPECT_EQ(json, R"([{"Bok desni":{"Fit":[{"S":"{P1}","K":2},{"S":"{P2}","K":1}],"Edge":[{"id":2,"S":"{B1}"}]}},{},{},{},{}])");

    // A list in the last type checks that the position in the array picks the type, past three
    // empty objects, and that a fraction survives.
    store.PotArrayData[4].TekPotrosni[0]->AddKomadniByOznaka(Piece("{P1}"), 1.5f, 0);
    TDefinicijaPotrosnog read;
    // Filled in beforehand to show that reading leaves a role alone when the text does not name
    // it: its count is still 1 afterwards.
    read.PotArrayData[0].TekPotrosni[11]->AddKomadniByOznaka(Piece("{P2}"), 3, 0); // "Polica" is not in the text
    TDefaultPotrosniParser::FromJSON(TDefaultPotrosniWriter::ToJSON(store.PotArrayData), read.PotArrayData);
    const Tpotrosni& back = *read.PotArrayData[0].TekPotrosni[1];
    EXPECT_EQ(Pieces(back), "{P1}x2.0 {P2}x1.0 ");
    ASSERT_NE(back.GetTraka(2), nullptr);
    EXPECT_TRUE(back.GetTraka(2)->Fstranice[2]);
    EXPECT_EQ(read.PotArrayData[0].TekPotrosni[11]->Count(), 1);
    EXPECT_EQ(Pieces(*read.PotArrayData[4].TekPotrosni[0]), "{P1}x1.5 ");
}

TEST_F(DefaultHardware, JsonSkipsWhatItCannotUse)
{
    TDefinicijaPotrosnog store;
    // Entry 9 is "Leđa". This piece must be gone after the read, since a role named in the text
    // has its list replaced, not added to.
    store.PotArrayData[0].TekPotrosni[9]->AddKomadniByOznaka(Piece("{P1}"), 1, 0);
    // Of the five pieces one survives: quantity 0, an unknown GUID, a missing GUID and a quantity
    // given as text are skipped, which leaves {P2} with 4. Of the bands, edge 5 does not exist and
    // {P1} is no band, so edge 0 alone is set. Values of the wrong kind, such as 7 for a role or 3
    // for a type, are passed over without an error.
    TDefaultPotrosniParser::FromJSON(
        R"([{"Leđa":{"Fit":[{"S":"{P1}","K":0},{"S":"{NONE}","K":2},{"K":1},{"S":"{P2}","K":"1"},{"S":"{P2}","K":4}],)"
        R"("Edge":[{"id":5,"S":"{B1}"},{"id":1,"S":"{P1}"},{"id":0,"S":"{B1}"}]},"Pod":7},3,{"Strop":[]}])",
        store.PotArrayData);
    const Tpotrosni& back = *store.PotArrayData[0].TekPotrosni[9];
    EXPECT_EQ(Pieces(back), "{P2}x4.0 ");
    EXPECT_NE(back.GetTraka(0), nullptr);
    EXPECT_EQ(back.GetTraka(1), nullptr);
    // Unlike a bad entry, a top level that is not an array, or text that breaks off, throws. The
    // lists read before stay as they were.
    EXPECT_THROW(TDefaultPotrosniParser::FromJSON("{\"a\":1}", store.PotArrayData), std::runtime_error);
    EXPECT_THROW(TDefaultPotrosniParser::FromJSON("[{", store.PotArrayData), std::runtime_error);
    EXPECT_EQ(Pieces(back), "{P2}x4.0 ");
}

TEST_F(DefaultHardware, FileIsWindows1250AndSaveAllRecordsItsName)
{
    TDefinicijaPotrosnog store;
    store.PotArrayData[0].TekPotrosni[9]->AddKomadniByOznaka(Piece("{P1}"), 1, 0);
    store.MyFileName = "moj.ppc";
    store.SaveAll();
    const std::string bytes = Read("moj.ppc");
    // The letter đ is the single byte F0 in Windows-1250, which makes the start exactly 8 bytes.
    // The literal is split because the a after \xF0 would otherwise be read as one more hex digit.
    EXPECT_EQ(bytes.substr(0, 8), std::string("[{\"Le\xF0" "a\"", 8));
    EXPECT_EQ(ProgramDefaults.PotFileNamePPC, "moj.ppc");

    TDefinicijaPotrosnog loaded;
    // LoadDefauts takes a bare name and looks in SystemFolder, while LoadFile takes a full path
    // and throws when the file is missing.
    loaded.LoadDefauts("moj.ppc");
    EXPECT_EQ(loaded.PotArrayData[0].TekPotrosni[9]->Count(), 1);
    EXPECT_THROW(loaded.LoadFile((folder / "missing.ppc").string()), std::runtime_error);
    // ProgramDefaults outlives the test, so the name recorded by SaveAll is taken out again.
    ProgramDefaults.PotFileNamePPC.clear();
}

TEST_F(DefaultHardware, OlderIniFilesWhenThereIsNoJson)
{
    // In "Polica" {P1} is kept with quantity 0, which the JSON reader would drop. The negative
    // quantity and the unknown GUID are skipped. A2 puts the band on edge 2, while A7 and AB name
    // no edge.
    Write("x.ppm", "[Ver]\r\nV=2\r\n[Polica]\r\n{P1}=0\r\n{P2}=-1\r\n{NONE}=3\r\nA2={B1}\r\nA7={B1}\r\nAB=1\r\n"
                   "[Ručkica]\r\n{P2}=4\r\n");
    // The INI file is in the system's ANSI code page.
    std::string ini = Read("x.ppm");
    // In the UTF-8 source č takes two bytes, so the name is 8 bytes long there and 7 after the
    // replacement.
    ini.replace(ini.find("Ručkica"), 8, "Ru\xE8kica");
    Write("x.ppm", ini);
    Write("y.dat", "[Polica]\r\n{P1}=1\r\n");

    TDefinicijaPotrosnog store;
    // One file name for each type, by index. Type 1 has a readable file with a valid piece, so its
    // empty list shows that the name was refused and not the content.
    store.TPotArrayFN = {"", "y.dat", "x.ppm", "", "ppm"};
    store.LoadDefauts("");
    // Loading leaves the last type active, so a caller that wants another one has to select it
    // again, as is done below.
    EXPECT_EQ(store.ActiveIndex(), 4);
    const TStartpotrosniType& wall = store.PotArrayData[2];
    EXPECT_EQ(wall.MyFileName, "x.ppm");
    const Tpotrosni& shelf = *wall.TekPotrosni[11];
    EXPECT_EQ(Pieces(shelf), "{P1}x0.0 ");
    EXPECT_NE(shelf.GetTraka(2), nullptr);
    EXPECT_EQ(wall.TekPotrosni[12]->Count(), 1);
    EXPECT_EQ(store.PotArrayData[1].TekPotrosni[11]->Count(), 0) << "not a .ppm name";

    store.SetActivPotrosni(3);
    // The file does not exist yet: LoadActivFile puts up with that, where LoadFile throws.
    store.LoadActivFile((folder / "cut.ppm").string());
    // The text stops right after the equals sign, with no value and no line end, and the piece is
    // still taken.
    Write("cut.ppm", "[Polica]\r\n{P1}=");
    store.LoadActivFile((folder / "cut.ppm").string());
    EXPECT_EQ(store.PotArrayData[3].TekPotrosni[11]->Count(), 1);
}

TEST(PdfPage, ViewerGetsThePageAndAMissingOneFallsBack)
{
    std::vector<std::string> started;
    std::string opened;
    // A copy of the shared openers. It must be put back before the test ends, because the lambdas
    // set below refer to local variables.
    const TPdfOpeners saved = PdfOpeners();
    PdfOpeners().StartViewer = [&](const std::vector<std::string>& command) {
        started = command;
        return true;
    };
    PdfOpeners().OpenFile = [&](const std::string& file) {
        opened = file;
        return true;
    };
    EXPECT_TRUE(OpenPdfAtPage("/tmp/kat alog.pdf", 12));
    // The command is a list of arguments, so the space in the file name needs no quoting.
    EXPECT_EQ(started, (std::vector<std::string>{"/usr/bin/evince", "--page-index=12", "/tmp/kat alog.pdf"}));
    EXPECT_TRUE(opened.empty());

    // Brings back the real StartViewer, so that the program that does not exist truly fails to
    // start, and replaces just the fallback.
    PdfOpeners() = saved;
    PdfOpeners().OpenFile = [&](const std::string& file) {
        opened = file;
        return true;
    };
    const TPdfViewerSetting viewer = PdfViewerSetting();
    PdfViewerSetting().Program = "/nonexistent/viewer";
    EXPECT_TRUE(OpenPdfAtPage("/tmp/k.pdf", 3));
    EXPECT_EQ(opened, "/tmp/k.pdf");
    PdfViewerSetting() = viewer;
    PdfOpeners() = saved;
}

TEST_F(DefaultHardware, PdfViewerComesFromTheSettingsFile)
{
    Write("Kastro.ini", "[PDF]\r\nViewer=/opt/okular/bin/okular\r\n");
    const TPdfViewerSetting viewer = ReadPdfViewerSetting((folder / "Kastro.ini").string());
    EXPECT_EQ(viewer.Program, "/opt/okular/bin/okular");
    // A key that the file does not give keeps its default, and so does the program when there is
    // no file at all.
    EXPECT_EQ(viewer.PageArgument, "--page-index=");
    EXPECT_EQ(ReadPdfViewerSetting((folder / "none.ini").string()).Program, "/usr/bin/evince");
}

// Installs a program-wide store with three filled lists, each with its own piece and quantity, so
// the result tells which list was handed out. This destructor runs before the base one, so the
// store is gone before the catalogue is emptied.
class AssignDefaults : public DefaultHardware {
protected:
    AssignDefaults()
    {
        auto store = std::make_unique<TDefinicijaPotrosnog>();
        store->PotArrayData[2].TekPotrosni[11]->AddKomadniByOznaka(Piece("{P1}"), 2, 0);
        store->PotArrayData[4].TekPotrosni[0]->AddKomadniByOznaka(Piece("{P2}"), 1, 0);
        store->PotArrayData[1].TekPotrosni[0]->AddKomadniByOznaka(Piece("{P2}"), 5, 0);
        SetDefinicijaPotrosnog(std::move(store));
    }
    ~AssignDefaults() override { SetDefinicijaPotrosnog(nullptr); }
};

TEST_F(AssignDefaults, RoleAndKindChooseTheStartType)
{
    TElement wall;
    wall.TipElementa = VC;
    auto* shelf = new Tdaska(&wall);
    wall.AddDaska(shelf);
    // Picks the start type from the element's kind and the role, makes it active and gives the
    // board that type's list. Here VC with a shelf leads to type 2.
    DodajPotrosni(&wall, shelf, PoPolica);
    EXPECT_EQ(Pieces(*shelf), "{P1}x2.0 ");
    EXPECT_EQ(DefinicijaPotrosnog()->ActiveIndex(), 2);

    auto* top = new Tdaska(&wall);
    wall.AddDaska(top);
    // The element is the same as before, but this role leads to type 4, so the kind alone does not
    // decide.
    DodajPotrosni(&wall, top, PoRadna);
    EXPECT_EQ(Pieces(*top), "{P2}x1.0 ");
    EXPECT_EQ(DefinicijaPotrosnog()->ActiveIndex(), 4);

    auto* corner = new TElement(&wall);
    corner->TipElementa = PK;
    DodajPotrosni(&wall, corner, PoElement);
    EXPECT_EQ(Pieces(*corner), "{P2}x5.0 ");
    EXPECT_EQ(DefinicijaPotrosnog()->ActiveIndex(), 1);

    TFileWorker other;
    // Neither call has any effect: one has no element, the other an object that is neither board
    // nor element. The shelf still has 2 pieces, not 4.
    DodajPotrosni(nullptr, shelf, PoPolica);
    DodajPotrosni(&wall, &other, PoPolica);
    EXPECT_EQ(Pieces(*shelf), "{P1}x2.0 ");
    EXPECT_EQ(Pieces(wall), "");
    EXPECT_EQ(StartTypeFor(VRE, PoFronta), 4);
    EXPECT_EQ(StartTypeFor(LA, PoLedjnaMaska), 4);
    EXPECT_EQ(StartTypeFor(VK, PoFixna), 3);
}

} // namespace
} // namespace kastro
