// The material and hardware catalogues and the default hardware in data/ load as the
// program loads them at start, without a warning, and hold what a kitchen needs.

#include "catalogues/matcatalogue.h"
#include "catalogues/mattex.h"
#include "catalogues/potrosnidata.h"
#include "foundation/folders.h"
#include "foundation/languagefiles.h"
#include "foundation/log.h"
#include "joints/defaulthardware.h"
#include "model/potrosni.h"
#include "render/texture.h"
#include "foundation/defaultdata.h"
#include "shell/programdefaultsfile.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>

namespace kastro {
namespace {

std::string ShippedFolder()
{
    return std::string(KASTRO_DATA_DIR) + "/";
}

int ProblemLines()
{
    const LogSession& log = LogSession::Instance();
    return log.Count(LogLevel::Warning) + log.Count(LogLevel::Error) + log.Count(LogLevel::Fatal);
}

// The program defaults and the two catalogues of the shipped program folder, loaded
// as the start-up loads them.
class ShippedCatalogue : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        SetProgramFolders(ShippedFolder());
        const int before = ProblemLines();
        materials = std::make_unique<Tmaterijal>(ElmTexFolder);
        SetProgramMaterijal(materials.get());
        SetPotrosniData(std::make_unique<TPotrosniData>(ProgramFolder));
        TOutlineInfo outline;
        DefaultsLinks links;
        links.materialIdFromName = [](const std::string& name) { return Materijali().GetIdFromName(name, true); };
        defaultsLoaded = LoadDefaults(ProgramFolder + "Default.KPO", ProgramDefaults, outline, links).ok;
        problemsWhileLoading = ProblemLines() - before;
    }
    static void TearDownTestSuite()
    {
        ThreadTranslator::WaitForAll();
        SetPotrosniData(nullptr);
        SetProgramMaterijal(nullptr);
        materials.reset();
    }

    static Tmaterijal& Catalogue() { return *materials; }
    static TMatTexList& Materials() { return materials->Materijali(); }

    static inline std::unique_ptr<Tmaterijal> materials;
    static inline bool defaultsLoaded = false;
    static inline int problemsWhileLoading = 0;
};

TEST_F(ShippedCatalogue, LoadsWithoutAWarning)
{
    EXPECT_TRUE(defaultsLoaded);
    EXPECT_EQ(problemsWhileLoading, 0);
}

TEST_F(ShippedCatalogue, MaterialGroupsAndDecorsAreThereWithStableKeys)
{
    std::vector<std::string> groups;
    for (int g = 0; g < Catalogue().GroupCount(); ++g)
        groups.push_back(Catalogue().GetFolderMat(g)->Folder);
    EXPECT_EQ(groups, (std::vector<std::string>{"Dekori", "Fronte", "Radne ploce", "HDF", "Metal"}));
    ASSERT_GE(Materials().Count(), 15);
    // New boards that fall back to material 0 get white melamine.
    EXPECT_EQ(Materials().GetNameFromId1(0), "Bijela");

    const std::regex guid("[0-9a-f]{32}");
    std::set<std::string> uids;
    for (int id = 0; id < Materials().Count(); ++id) {
        const TMatTex& entry = *Materials().GetMatTex(id);
        const TMaterijalObj& m = entry.Materijal();
        SCOPED_TRACE(m.Naziv);
        EXPECT_TRUE(uids.insert(m.UID()).second);
        EXPECT_EQ(Materials().GetIdFromName(m.UID(), false), id);
        if (m.Tip == Metal)
            continue;
        EXPECT_TRUE(std::regex_match(m.UID(), guid) || m.UID() == "glass");
        ASSERT_GT(m.CijeneIDimenzije().Count(), 0u);
        for (std::size_t r = 0; r < m.CijeneIDimenzije().Count(); ++r) {
            const TCjDimData& row = *m.CijeneIDimenzije().getCjDimData(r);
            EXPECT_GT(row.cijena(), 0);
            EXPECT_GT(row.debljina, 0);
            EXPECT_FALSE(row.sifra.empty());
        }
    }
    // The main window's named materials for metal parts and glass.
    for (const char* key : {"ametal", "bmetal", "cmetal", "dmetal", "emetal", "glass"})
        EXPECT_GE(Materials().GetIdFromName(key, false), 0) << key;
}

TEST_F(ShippedCatalogue, DecorsComeInTheUsualThicknessesAndSheets)
{
    struct Case {
        const char* name;
        std::vector<int> thicknesses;
        bool grain;
    };
    const Case cases[] = {
        {"Bijela", {8, 16, 18, 19, 25}, false}, {"Hrast prirodni", {16, 18, 19, 25}, true},
        {"Orah", {16, 18, 19, 25}, true},       {"HDF bijeli", {3}, false},
        {"RP Hrast rustik", {38}, true},         {"MDF lakirani", {16, 19, 25}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int id = Materials().GetIdFromShortName(c.name);
        ASSERT_GE(id, 0);
        const TMaterijalObj& m = Materials().GetMatTex(id)->Materijal();
        EXPECT_EQ(m.God, c.grain);
        for (int t : c.thicknesses)
            EXPECT_TRUE(m.GetImaDebljina(t)) << t;
        // An 18 mm (or the decor's own thickness) side 720 x 560 fits a sheet and has a price.
        EXPECT_GT(m.GetCijena(560, 720, float(c.thicknesses.back())), 0);
    }
    // A worktop 2400 long and 600 deep fits the 600 row, 900 deep the 900 row.
    const TMaterijalObj& worktop = Materials().GetMatTex(Materials().GetIdFromShortName("RP Kamen sivi"))->Materijal();
    EXPECT_EQ(worktop.GetW(worktop.GetBestFit(600, 2400, 38)), 600);
    EXPECT_EQ(worktop.GetW(worktop.GetBestFit(900, 2400, 38)), 900);
}

TEST_F(ShippedCatalogue, EveryMaterialHasATextureThatLoads)
{
    for (int id = 0; id < Materials().Count(); ++id) {
        const TMatTex& entry = *Materials().GetMatTex(id);
        SCOPED_TRACE(entry.Materijal().Naziv);
        const std::string file = entry.TextureFile();
        ASSERT_FALSE(file.empty());
        const TTexture picture = TTexture::Load(0, file);
        EXPECT_TRUE(picture.HasPixels());
        // Square pictures upload as one level.
        EXPECT_EQ(picture.width, picture.height);
    }
}

TEST_F(ShippedCatalogue, HardwareItemsArePricedAndClassified)
{
    const TPotrosniData& hardware = PotrosniData();
    ASSERT_GE(hardware.GetCount(Komadni), 20);
    std::set<std::string> groups;
    for (int i = 0; i < hardware.GetCount(Komadni); ++i) {
        const TPotDataObj& item = *hardware.GetData(Komadni, i);
        SCOPED_TRACE(item.GetNaziv());
        EXPECT_GT(item.UserCijena(), 0);
        EXPECT_FALSE(item.UserSifra().empty());
        EXPECT_FALSE(item.CategoryAsString().empty());
        EXPECT_FALSE(item.DobavljacAsString().empty());
        groups.insert(item.NazivGrupe());
    }
    EXPECT_EQ(groups, (std::set<std::string>{"Nogice", "Ovjes", "Police", "Rucke", "Sarniri", "Spojni", "Ugradbeni",
                                             "Vodilice"}));
    // Handles carry the distance between their holes.
    for (const auto& [code, distance] : {std::pair{"RU-128", 128}, {"RU-192", 192}, {"RU-320", 320}})
        EXPECT_EQ(hardware.GetDataBySifra(code, Komadni)->data->PotParam("RAZMAK"), distance) << code;
    EXPECT_GE(hardware.ListaGrupaPotrosnog().Count(), 1);
}

TEST_F(ShippedCatalogue, EveryBandedDecorHasItsBandsByWidth)
{
    const TPotrosniData& hardware = PotrosniData();
    ASSERT_EQ(hardware.GetCount(Duzni), 2);
    for (int b = 0; b < hardware.GetCount(Duzni); ++b) {
        const TPotDatarecObj& band = *hardware.GetData(Duzni, b)->data;
        SCOPED_TRACE(band.GetNaziv());
        EXPECT_GT(band.debljina, 0);
        for (const char* decor : {"Bijela", "Antracit", "Hrast tamni", "Orah", "Bijela visoki sjaj", "RP Kamen sivi"}) {
            const int id = Materials().GetIdFromShortName(decor);
            // An 18 mm board takes the 22 mm band of its own decor, by id and by name.
            EXPECT_TRUE(band.ExistSifra(id, 18)) << decor;
            EXPECT_EQ(band.GetSirinaTrake(id, 18), 22) << decor;
            EXPECT_GT(band.GetCijena(id, 18), 0) << decor;
            EXPECT_EQ(band.Getsifra(decor, 18), band.Getsifra(id, 18)) << decor;
        }
        // A decor without bands of its own falls back to the rows for any decor.
        const int hdf = Materials().GetIdFromShortName("HDF bijeli");
        EXPECT_FALSE(band.ExistSifra(hdf, 18));
        EXPECT_GT(band.GetCijena(hdf, 18), 0);
    }
}

TEST_F(ShippedCatalogue, DefaultHardwareIsNamedByTheDefaultsAndPointsAtShippedItems)
{
    // The program defaults name the file the start-up loads.
    const std::string named = ProgramDefaults.PotFileNamePPC;
    ASSERT_EQ(named, "DefPotK4.ppc");

    TDefinicijaPotrosnog definitions;
    definitions.LoadFile(SystemFolder + named);
    std::ifstream json(SystemFolder + named);
    const std::string text{std::istreambuf_iterator<char>(json), std::istreambuf_iterator<char>()};
    int written = 0;
    for (auto at = text.find("\"S\""); at != std::string::npos; at = text.find("\"S\"", at + 1))
        ++written;
    int loaded = 0;
    for (const TStartpotrosniType& type : definitions.PotArrayData)
        for (const auto& list : type.TekPotrosni) {
            for (int i = 0; i < list->Count(); ++i)
                if (const auto* piece = dynamic_cast<const TKomadni*>(list->GetItem(i)); piece && piece->Data())
                    ++loaded;
            for (int side = 0; side < 4; ++side)
                loaded += list->GetTraka(side) && list->GetTraka(side)->Data() ? 1 : 0;
        }
    // Every item the file names is in the catalogue (an unknown one would be dropped).
    EXPECT_GT(written, 20);
    EXPECT_EQ(loaded, written);

    // No cabinet kind's fronts or sides carry hinges or plates by their role: the hinge
    // joint lists them per boring, and drawer fronts have none. Fronts keep their bands.
    for (int type = 0; type < 4; ++type) {
        SCOPED_TRACE(type);
        definitions.SetActivPotrosni(type);
        for (const TNazPotTip role : {PoFronta, PoBokLijevi, PoBokDesni}) {
            const Tpotrosni& list = *definitions.GetTekPotrosni(role);
            for (int i = 0; i < list.Count(); ++i)
                if (const auto* piece = dynamic_cast<const TKomadni*>(list.GetItem(i)); piece && piece->Data()) {
                    EXPECT_NE(piece->Data()->data->oznakaP.rfind("SA-", 0), 0u)
                        << role << " " << piece->Data()->data->oznakaP;
                }
        }
        EXPECT_NE(definitions.GetTekPotrosni(PoFronta)->GetTraka(0), nullptr);
    }
}

} // namespace
} // namespace kastro
