/*
 * Checks how lists of elements become cost data for an offer and how that data reaches the offer
 * plug-in. Each generator takes raw element pointers and returns groups of cost rows, so the tests
 * build small elements, run one generator and read the groups back. The fixture tests go further:
 * they point the global system folder at a test library, run the offer command and read the text
 * file that library writes. The folder, the environment variable and the material catalogue are
 * shared by the whole process, so the tests put them back or clear them.
 */
#include "costing/kalkgenerators.h"

#include "catalogues/mattexlist.h"
#include "costing/kalkdata.h"
#include "costing/ofertismodule.h"
#include "foundation/costrowtemplates.h"
#include "foundation/folders.h"
#include "foundation/nametables.h"
#include "foundation/textfile.h"
#include "model/daska.h"
#include "model/element.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace kastro {
namespace {

// The caller owns the element. The lists handed to the generators hold bare pointers, so the
// returned pointer must outlive both the list and the generator call.
std::unique_ptr<TElement> PricedElement(const std::string& name, float price, TTipElementa kind = MojElement)
{
    auto element = std::make_unique<TElement>();
    element->SetNaziv(name);
    element->TipElementa = kind;
    element->SetCijenaE(price);
    return element;
}

TEST(KalkGenerators, CostRowsMergeByDescriptionWithoutRegardToCase)
{
    // A row whose description is already present is merged into it: quantities add up, the price
    // becomes the quantity-weighted mean, and the later spelling and unit win. Here (2 x 10 + 3 x
    // 20) / 5 = 16, under the name PLOČA and the unit kom.
    std::vector<TVarRecobj> entries;
    AddVarRow(entries, "Ploča", "m2", 2, 10);
    AddVarRow(entries, "Rad", "h", 1, 30);
    AddVarRow(entries, "PLOČA", "kom", 3, 20);
    AddVarRow(entries, "Rad", "h", -1, 30);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].Naziv, "PLOČA");
    EXPECT_EQ(entries[0].jmj, "kom");
    EXPECT_DOUBLE_EQ(entries[0].Kol, 5);
    EXPECT_DOUBLE_EQ(entries[0].cijena, 16);
    // The quantities 1 and -1 cancel out. The row stays in the list, and its mean price is set to
    // 0 because there is no quantity left to divide by.
    EXPECT_DOUBLE_EQ(entries[1].Kol, 0);
    EXPECT_DOUBLE_EQ(entries[1].cijena, 0);
}

TEST(KalkGenerators, ElementCostRowsBecomeOneGroup)
{
    auto first = PricedElement("A", 0);
    first->FormuleToKalk().Lines = {"Ploča,m2,2,10"};
    auto second = PricedElement("B", 0);
    // Quantity and price may be expressions: 1+2 gives 3 and 5*4 gives 20. Together with the 2 at
    // 10 from the first element, that makes 5 at 16.
    second->FormuleToKalk().Lines = {"ploča,m2,1+2,5*4", "Okov,kom,4,2.5"};
    // The appliance's row would be impossible to miss if it were taken: 100 x 100 would swamp the
    // other rows.
    auto appliance = PricedElement("C", 0, CAparat);
    appliance->FormuleToKalk().Lines = {"Ploča,m2,100,100"};
    const std::vector<TKastroObject*> list{first.get(), second.get(), appliance.get()};
    const auto data = GenerateKalkDataVarijable(list, nullptr);
    ASSERT_EQ(data->Count(), 1);
    const Tgrupa& group = *data->Grupa(0);
    EXPECT_EQ(group.TipGrupe(), 1);
    EXPECT_EQ(group.OpisGrupe(), "Elementi");
    ASSERT_EQ(group.Count(), 2);
    EXPECT_EQ(group.GetTrosak(0)->Opis(), "ploča");
    EXPECT_EQ(group.GetTrosak(0)->Kolicina(), 5);
    EXPECT_EQ(group.GetTrosak(0)->JedCijena(), 16);
    EXPECT_EQ(group.GetTrosak(1)->Nacobr(), TobJedincni);
    EXPECT_EQ(group.GetTrosak(1)->TipTroska(), TrKastro);
    // 5 x 16 for the boards plus 4 x 2.5 for the fittings.
    EXPECT_DOUBLE_EQ(data->Ukupno(), 90);
}

TEST(KalkGenerators, ProjectAndElementLinesSkipUnpricedKinds)
{
    // The sink sits between two elements that count, so a generator that stopped at it instead of
    // skipping it would lose the last one. Without its 99 the project comes to 120.5 + 80 = 200.5,
    // which a float holds exactly.
    auto cabinet = PricedElement("Donji 60", 120.5f);
    auto sink = PricedElement("Sudoper", 99, Esudoper);
    auto wall = PricedElement("Gornji 80", 80);
    std::vector<TKastroObject*> list{cabinet.get(), sink.get(), wall.get()};
    const auto project = GenerateKalkDataProjekt(list, nullptr);
    ASSERT_EQ(project->Count(), 1);
    ASSERT_EQ(project->Grupa(0)->Count(), 1);
    EXPECT_EQ(project->Grupa(0)->GetTrosak(0)->Opis(), "Projekt");
    EXPECT_EQ(project->Grupa(0)->GetTrosak(0)->JedMj(), "Kom");
    EXPECT_EQ(project->Grupa(0)->GetTrosak(0)->JedCijena(), 200.5f);
    const auto elements = GenerateKalkDataElementi(list, nullptr);
    ASSERT_EQ(elements->Grupa(0)->Count(), 2);
    // Row 1 is the third element of the list: skipped elements leave no empty row behind.
    EXPECT_EQ(elements->Grupa(0)->GetTrosak(1)->Opis(), "Gornji 80");

    // Nothing of a taken kind: one line at 0, and a group without lines.
    list = {sink.get()};
    EXPECT_EQ(GenerateKalkDataProjekt(list, nullptr)->Grupa(0)->GetTrosak(0)->JedCijena(), 0);
    EXPECT_EQ(GenerateKalkDataElementi(list, nullptr)->Grupa(0)->Count(), 0);
    // Without a description the header takes its defaults.
    const TProjectOpisRec& header = project->OpisProjekta;
    EXPECT_EQ(header.NazivN, "Naziv kupca");
    EXPECT_EQ(header.Adresa2N, "Adresa kupca");
    EXPECT_EQ(header.CopyrightP, "");
}

TEST(KalkGenerators, MaterialGroupsFollowTheTypeNumbers)
{
    // The boards below refer to materials by their index in this shared catalogue, so it must
    // start empty for the indexes 0 and 1 to be the two added here.
    Materijali().Clear();
    for (const auto& [name, kind] : {std::pair{"Radna hrast", RadnaPloha}, {"Iveral bijeli", Iveral}}) {
        auto* material = new TMatTex("");
        material->Materijal().Naziv = name;
        material->Materijal().Tip = kind;
        Materijali().Add(material);
    }
    TElement cabinet;
    cabinet.Initialize(0, 0, 0, 720, 600, 560, 18);
    // The worktop material comes first both in the catalogue and among the boards, so the group
    // order expected below can come from neither. The two equal boards of material 1 should end up
    // in one row.
    for (const auto& [length, width, material] : {std::tuple{600.0, 1000.0, 0}, {720.0, 560.0, 1}, {720.0, 560.0, 1}})
    {
        Tdaska* board = Tdaska::CreateDaska(&cabinet, 0, 0, 0, length, width, 18);
        board->SetTipDaske(0);
        board->StoreTexIndex(material);
    }
    const std::vector<TKastroObject*> list{&cabinet};
    const auto data = GenerateKalkData(list, nullptr);
    // Cleared before the first ASSERT, which would leave the test early and hand a filled
    // catalogue to later tests. The names checked below must therefore already be held by the cost
    // data.
    Materijali().Clear();
    ASSERT_EQ(data->Count(), 2);
    EXPECT_EQ(data->Grupa(0)->OpisGrupe(), MaterialKindNames[Iveral]);
    EXPECT_EQ(data->Grupa(1)->OpisGrupe(), MaterialKindNames[RadnaPloha]);
    ASSERT_EQ(data->Grupa(0)->Count(), 1);
    const TTrosak& boards = *data->Grupa(0)->GetTrosak(0);
    // The row's description carries the board thickness after the material name. The area turns
    // from mm into m2: 2 x 0.72 x 0.56 = 0.8064, with a tolerance that leaves room for rounding.
    EXPECT_EQ(boards.Opis(), "Iveral bijeli ( 18 )");
    EXPECT_EQ(boards.JedMj(), "m2");
    EXPECT_NEAR(boards.Kolicina(), 2 * 0.72 * 0.56, 0.01);
    EXPECT_EQ(data->Grupa(0)->TipGrupe(), 1);
}

TEST(KalkGenerators, ChoicesMapToTheirGenerators)
{
    EXPECT_EQ(KalkGenerator(0), &GenerateKalkDataProjekt);
    EXPECT_EQ(KalkGenerator(1), &GenerateKalkDataElementi);
    EXPECT_EQ(KalkGenerator(2), &GenerateKalkDataVarijable);
    EXPECT_EQ(KalkGenerator(3), &GenerateKalkData);
    // Numbers on either side of 0 to 3 give a null pointer, so a caller has to test the result
    // before calling it.
    EXPECT_EQ(KalkGenerator(4), nullptr);
    EXPECT_EQ(KalkGenerator(-1), nullptr);
}

// The offer command against stand-in plug-ins built beside the tests.
class OfferPluginTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        saved = SystemFolder;
        // The process id keeps test processes running side by side from reading each other's file.
        // A leftover file is removed, since its presence is what counts as a call.
        out = std::filesystem::temp_directory_path() / ("ofertis-call-" + std::to_string(::getpid()) + ".txt");
        std::filesystem::remove(out);
        ::setenv("KASTRO_TEST_OFERTIS_OUT", out.c_str(), 1);
        cabinet = PricedElement("Donji 60", 150);
        list = {cabinet.get()};
    }
    void TearDown() override
    {
        SystemFolder = saved;
        ::unsetenv("KASTRO_TEST_OFERTIS_OUT");
    }
    // Returns the lines of the last recorded call, or nothing if no file was written. Reading
    // removes the file, so a second use reports only what was called in between.
    std::vector<std::string> Call()
    {
        std::string text;
        if (!ReadTextFile(out.string(), text))
            return {};
        std::filesystem::remove(out);
        return SplitLines(text);
    }

    std::string saved;
    std::filesystem::path out;
    std::unique_ptr<TElement> cabinet;
    std::vector<TKastroObject*> list;
};

TEST_F(OfferPluginTest, BothEntryPointsCallTheOneWithTheLanguage)
{
    SystemFolder = KASTRO_TEST_OFERTIS_BOTH;
    // The third argument picks the generator, here one row per element, and the fourth arrives in
    // the plug-in as the template index, the 2 expected below.
    RunOfferCommand(0, list, 1, 2, nullptr);
    const std::vector<std::string> call = Call();
    ASSERT_GE(call.size(), 3u);
    EXPECT_EQ(call[0], "StarOfertisK4");
    EXPECT_EQ(call[1], "2");
    EXPECT_EQ(call[2], "Croatian\\");
    // The plug-in read the cost data: its text reads back here as the same data.
    StringList text;
    // The first three lines are entry point, template index and language; the cost data starts at
    // the fourth. The ASSERT on the size keeps this iterator within the vector.
    text.SetLines({call.begin() + 3, call.end()});
    TKalkDataClass read;
    read.FillFromList(text);
    ASSERT_EQ(read.Count(), 1);
    ASSERT_EQ(read.Grupa(0)->Count(), 1);
    EXPECT_EQ(read.Grupa(0)->GetTrosak(0)->Opis(), "Donji 60");
    EXPECT_EQ(read.Grupa(0)->GetTrosak(0)->JedCijena(), 150);
    // The binding is empty again after the command, so no entry pointer into the library stays
    // behind.
    EXPECT_EQ(OfertisBinding().Module, nullptr);
    EXPECT_EQ(OfertisBinding().StarOfertisK4, nullptr);
}

TEST_F(OfferPluginTest, NoCallWithoutStarOfertisOrLibraryOrElements)
{
    // This library lacks StarOfertis. Although StarOfertisK4 is the one called when both exist, it
    // is not called on its own.
    SystemFolder = KASTRO_TEST_OFERTIS_K4ONLY;
    RunOfferCommand(0, list, 1, 0, nullptr);
    EXPECT_TRUE(Call().empty());

    SystemFolder = KASTRO_TEST_OFERTIS_BOTH;
    // An empty list, and then a choice outside 0 to 3, must both stop the command before the
    // plug-in, even though the library itself is usable.
    RunOfferCommand(0, {}, 1, 0, nullptr);
    RunOfferCommand(0, list, 7, 0, nullptr);
    EXPECT_TRUE(Call().empty());

    SystemFolder = (std::filesystem::temp_directory_path() / "no-such-system-folder/").string();
    RunOfferCommand(0, list, 1, 0, nullptr);
    EXPECT_TRUE(Call().empty());
    EXPECT_EQ(OfertisBinding().Module, nullptr);
}

TEST(OfferLanguageRecord, LengthByteAndWindows1250Text)
{
    const TLanguageRecord record = MakeLanguageRecord("Hrvatski č\\");
    // Byte 0 holds the length and the text starts at byte 1. The text has 11 characters, and č is
    // the tenth: a single byte 0xE8 here, where UTF-8 takes two.
    EXPECT_EQ(record[0], 11);
    EXPECT_EQ(record[10], 0xE8);
    EXPECT_EQ(record[11], '\\');
    // One byte can count no further than 255, so longer text is cut there instead of the count
    // wrapping round to 44.
    EXPECT_EQ(MakeLanguageRecord(std::string(300, 'x'))[0], 255);
}

} // namespace
} // namespace kastro
