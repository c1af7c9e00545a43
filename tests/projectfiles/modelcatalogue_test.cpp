/*
 * Checks how the catalogue of models is kept in memory, written to a file and read back, and how
 * it answers questions about kinds, thicknesses, project roles and elements. Tests that need files
 * use the fixture's temporary folder, while the others build their lists directly in memory. A
 * typical file test fills a TmodelList or writes XML by hand, loads it into a fresh list and
 * compares what comes out. The board type list and the registered catalogue are shared by the
 * whole process, so the tests that set them reset them before they end.
 */
#include "projectfiles/modelcatalogue.h"

#include "model/element.h"

#include "foundation/nametables.h"
#include "foundation/persistent.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace kastro {
namespace {

using ::testing::ElementsAre;

// Gives a test its own folder, made before the test body and removed with its contents after it.
// The name holds the process number, so test processes running side by side do not meet; tests
// within one process reuse the same path one after another.
class ModelCatalogueTest : public ::testing::Test {
protected:
    ModelCatalogueTest()
        : folder_(std::filesystem::temp_directory_path() / ("kastro_models_" + std::to_string(::getpid())))
    {
        std::filesystem::create_directories(folder_);
    }
    ~ModelCatalogueTest() override { std::filesystem::remove_all(folder_); }

    std::string File(const std::string& name) const { return (folder_ / name).string(); }
    std::string Write(const std::string& name, const std::string& text) const
    {
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before the path is handed to a reader.
        std::ofstream(File(name), std::ios::binary) << text;
        return File(name);
    }
    static std::string Read(const std::string& path)
    {
        // Binary mode keeps line ends as they are on disk, which the byte comparison of two saved
        // catalogues depends on.
        std::ifstream in(path, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    std::filesystem::path folder_;
};

std::vector<std::string> Texts(const std::vector<TModelChoice>& rows)
{
    std::vector<std::string> texts;
    for (const auto& row : rows)
        texts.push_back(row.Text);
    return texts;
}

TEST_F(ModelCatalogueTest, ACatalogueWrittenAndReadBackWritesTheSameFile)
{
    TmodelList models;
    models.SistemActive = true;
    models.KoristiNazivModela = false;
    models.NazivPodni = "Donji";
    models.DozvoliPromjenuModela = false;
    Tmodel* first = models.NewModel("Linija A");
    first->Oznaka = "LA-";
    first->Active = true;
    first->Opis = "Hrast & <bijelo>";
    // Only the third flag is switched off, so reading back true, true, false, true shows both that
    // the change was saved and that the others kept their initial value.
    first->Mp[2] = false;
    TVrsta* body = first->MatFolderList().isTipVrsteExist(1);
    body->Used = true;
    body->SetDeblijne("16 18");
    TVrstaItem* item = body->NewVrstaItem("Iverica");
    item->SetVerGod(true);
    item->SetUseOnKant(false);
    first->ElementFolderList().GetVrsta(0)->NewVrstaItem("Podni\\60");
    models.NewModel("Linija B");

    ASSERT_TRUE(models.SaveToFile(File("Model.dat")));
    TmodelList back;
    ASSERT_TRUE(back.LoadFromFile(File("Model.dat")));
    ASSERT_EQ(back.Count(), 2);
    const Tmodel* read = back.GetModelByIndex(0);
    EXPECT_EQ(read->GUid, first->GUid);
    EXPECT_EQ(read->Opis, "Hrast & <bijelo>");
    EXPECT_THAT(read->Mp, ElementsAre(true, true, false, true));
    EXPECT_TRUE(back.SistemActive);
    EXPECT_FALSE(back.KoristiNazivModela);
    const TVrstaItem* readItem = read->MatFolderList().isTipVrsteExist(1)->getVrstaitem(0);
    EXPECT_TRUE(readItem->VerGod());
    EXPECT_FALSE(readItem->ShowGodRotate());
    EXPECT_FALSE(readItem->UseOnKant());
    EXPECT_THAT(read->GetUsedElmFolderList(), ElementsAre("Podni\\60"));

    // Saving the reopened list and comparing bytes also covers saved values that the checks above
    // do not name: one lost or altered in reading would change the second file.
    ASSERT_TRUE(back.SaveToFile(File("again.dat")));
    EXPECT_EQ(Read(File("again.dat")), Read(File("Model.dat")));
}

TEST_F(ModelCatalogueTest, LookupsFindTheLaterOfTwoEqualModelsAndMinusOneFindsNone)
{
    TmodelList models;
    Tmodel* a = models.NewModel("Same");
    Tmodel* b = models.NewModel("Same");
    // A new model gets its own GUID, so the duplicate has to be made by hand; both lookups then
    // return b, the later one.
    b->GUid = a->GUid;
    Tmodel* c = models.NewModel("Other");
    // "-1" is what an element's Model holds when its model name is unknown. The lookup must refuse
    // it even though a model here carries that very GUID.
    c->GUid = "-1";
    EXPECT_EQ(models.GetModelByName("Same"), b);
    EXPECT_EQ(models.GetModelByGuid(a->GUid), b);
    EXPECT_EQ(models.GetModelByGuid("-1"), nullptr);
    EXPECT_EQ(models.GetModelByGuid(""), nullptr);
    EXPECT_EQ(models.GetModelByName("same"), nullptr);
    EXPECT_EQ(models.GetModelByIndex(3), nullptr);
    EXPECT_EQ(models.GetModelByIndex(-1), nullptr);
    EXPECT_NE(a->GUid, models.NewModel("fresh")->GUid);
}

TEST_F(ModelCatalogueTest, ReadingRestoresMissingDefaultKindsButNotFloorAndCeilingAndBoardTypesOnlyWhenMissing)
{
    // Reading a catalogue adds a kind for a board type that has none, numbered from 100 by
    // position: Staklo is 100 and Aluminij 101. The file already has kind 100 under its own name,
    // so that name stays and only 101 is added.
    BoardTypeList.Clear();
    BoardTypeList.Add("Staklo");
    BoardTypeList.Add("Aluminij");
    const std::string file = Write("Model.dat", R"(<MODELFILE VER="1" SYSACT="true">
  <MODEL MNAME="M" MUID="{1}">
    <MATLIST TYPE="0">
      <VRSTA VNAME="Korpus" VTIP="1" VUSE="true" VDEB="18"/>
      <VRSTA VNAME="Moje staklo" VTIP="100" VUSE="false" VDEB=""/>
    </MATLIST>
    <ELMLIST TYPE="1"/>
    <UNKNOWN/>
  </MODEL>
  <model MNAME="ignored, wrong case"/>
</MODELFILE>)");
    TmodelList models;
    ASSERT_TRUE(models.LoadFromFile(file));
    // The list is global, so it is emptied as soon as loading has used it; the kinds read above
    // keep their own names.
    BoardTypeList.Clear();
    ASSERT_EQ(models.Count(), 1);
    const TVrstaList& kinds = models.GetModelByIndex(0)->MatFolderList();
    ASSERT_NE(kinds.isTipVrsteExist(3), nullptr);
    EXPECT_EQ(kinds.isTipVrsteExist(3)->Naziv(), "Korpus Elementa");
    EXPECT_EQ(kinds.isTipVrsteExist(15), nullptr);
    EXPECT_EQ(kinds.isTipVrsteExist(16), nullptr);
    EXPECT_EQ(kinds.isTipVrsteExist(100)->Naziv(), "Moje staklo");
    EXPECT_EQ(kinds.isTipVrsteExist(101)->Naziv(), "Aluminij");
    // Two kinds come from the file, 19 are restored defaults and one is the missing board type, 22
    // in all. Kinds 15 and 16 are left out of the restoring.
    EXPECT_EQ(kinds.Count(), 2 + 19 + 1);
    // An empty element list stays empty; the default kinds are restored for materials only.
    EXPECT_EQ(models.GetModelByIndex(0)->ElementFolderList().Count(), 0);
}

TEST_F(ModelCatalogueTest, ALaterGrainSwitchClearsTheEarlierOnes)
{
    // Attribute order decides here. Item a ends with SHRG="true", which clears HRG, and b has them
    // the other way round. In c the later switch is false, so it clears nothing and HRG stays.
    const std::string file = Write("Model.dat", R"(<MODELFILE><MODEL><MATLIST>
      <VRSTA VNAME="K" VTIP="1"><ITEM NAME="a" HRG="true" SHRG="true"/><ITEM NAME="b" SHRG="true" HRG="true"/>
      <ITEM NAME="c" HRG="true" SHRG="false"/></VRSTA></MATLIST></MODEL></MODELFILE>)");
    TmodelList models;
    ASSERT_TRUE(models.LoadFromFile(file));
    const TVrsta* kind = models.GetModelByIndex(0)->MatFolderList().isTipVrsteExist(1);
    const TVrstaItem* a = kind->getVrstaitem(0);
    const TVrstaItem* b = kind->getVrstaitem(1);
    const TVrstaItem* c = kind->getVrstaitem(2);
    EXPECT_TRUE(a->ShowGodRotate() && !a->HorGod() && !a->VerGod());
    EXPECT_TRUE(b->HorGod() && !b->ShowGodRotate());
    EXPECT_TRUE(c->HorGod() && !c->ShowGodRotate());
    EXPECT_EQ(kind->getVrstaitem(3), nullptr);
}

TEST(ModelKinds, AllowedThicknesses)
{
    struct Case {
        const char* allowed;
        int thickness;
        bool usable;
    };
    // Blank text allows any thickness. Spaces separate the numbers and a comma is dropped, so
    // "16,18" reads as the single number 1618 while "16, 18" gives 16 and 18. A word that is no
    // number is passed over, and a number too large for an int matches nothing but still counts as
    // a restriction.
    for (const Case& c : {Case{"16 18 19", 18, true}, Case{"16 18 19", 17, false}, Case{"  ", 17, true},
                          Case{"", 5, true}, Case{"  16  18", 18, true}, Case{"16,18", 18, false},
                          Case{"16,18", 1618, true}, Case{"16, 18", 18, true}, Case{"x 18", 18, true},
                          Case{"99999999999", 18, false}}) {
        TVrsta kind("K", 1, false);
        kind.SetDeblijne(c.allowed);
        EXPECT_EQ(kind.canUseDebljina(c.thickness), c.usable) << '"' << c.allowed << "\" " << c.thickness;
    }
}

TEST(ModelKinds, DefaultKindsKeepItemsSortedAndHistoryHoldsTheFiveNewest)
{
    TVrstaList kinds(0);
    EXPECT_EQ(kinds.GetTipVrsta(0), 1);
    EXPECT_EQ(kinds.GetName(1), "Korpus Elementa");
    EXPECT_EQ(kinds.GetName(99), "");
    EXPECT_EQ(kinds.GetTipVrsta(99), 0);
    EXPECT_TRUE(kinds.GetIsEmpty());
    TVrsta* kind = kinds.GetVrsta(0);
    TVrstaItem* b = kind->NewVrstaItem("b");
    kind->NewVrstaItem("a");
    // Adding a name that exists returns the item already there, and b's pointer is still good
    // after "a" was sorted in before it.
    EXPECT_EQ(kind->NewVrstaItem("b"), b);
    EXPECT_EQ(kind->Count(), 2);
    EXPECT_EQ(kind->getVrstaitem(0)->Name, "a");
    // An index past the end is ignored.
    kind->DeleteVrstaItem(5);
    EXPECT_EQ(kind->Count(), 2);

    std::vector<std::unique_ptr<TFileWorker>> used;
    for (int i = 0; i < 7; ++i) {
        used.push_back(std::make_unique<TFileWorker>());
        kind->AddHistory(used.back().get());
    }
    // After seven additions the history is 6, 5, 4, 3, 2. Using 4 again moves it to the front
    // without a second entry, giving 4, 6, 5, 3, 2, and the null that follows is ignored.
    kind->AddHistory(used[4].get());
    kind->AddHistory(nullptr);
    EXPECT_THAT(kind->UseHistorry(),
                ElementsAre(used[4].get(), used[6].get(), used[5].get(), used[3].get(), used[2].get()));

    EXPECT_EQ(TVrstaList(1).Count(), 13);
    EXPECT_EQ(TVrstaList(1).GetName(12), "Sudoper");
    EXPECT_EQ(TVrstaList(7).Count(), 0);
}

TEST(ModelCatalogue, WorkModelChoices)
{
    TmodelList models;
    EXPECT_TRUE(models.FillWorkModelTab(0, 0).empty());
    models.SistemActive = true;
    Tmodel* a = models.NewModel("A");
    Tmodel* b = models.NewModel("B");
    models.NewModel("C");
    b->ElementFolderList().GetVrsta(0)->Used = true;
    a->MatFolderList().GetVrsta(0)->Used = true;
    // While no work model is set, the choices are the models whose kind at the given index is
    // marked used: the first argument 0 looks in the element folders, 1 in the material folders.
    EXPECT_THAT(Texts(models.FillWorkModelTab(0, 0)), ElementsAre("B"));
    EXPECT_THAT(Texts(models.FillWorkModelTab(1, 0)), ElementsAre("A"));
    EXPECT_TRUE(models.FillWorkModelTab(1, 3).empty());

    models.NazivPodni = "Podni";
    models.NazivViseci = "Viseći";
    models.NazivKolone = "Kolone";
    models.Nazivostalo = "Ostalo";
    // With one model in all four roles a single row appears, not four, and A is offered although
    // its element kind 0 is not marked used.
    for (int role = 0; role < 4; ++role)
        models.SetProjectModel(a, role);
    EXPECT_TRUE(models.GetHaveWorkModel());
    EXPECT_THAT(Texts(models.FillWorkModelTab(0, 0)), ElementsAre("A"));
    // Rows now carry role names instead of the model's name, still one row per model: once B takes
    // one role, the joined row splits in two.
    models.KoristiNazivModela = false;
    EXPECT_THAT(Texts(models.FillWorkModelTab(0, 0)), ElementsAre("Podni, Viseći, Kolone, Ostalo"));
    models.SetModel("B", mtViseci);
    EXPECT_THAT(Texts(models.FillWorkModelTab(0, 0)), ElementsAre("Podni, Kolone, Ostalo", "Viseći"));

    // The dummy model in just one role is enough for the catalogue to report no work model.
    models.SetProjectModel(models.DummyModel(), mtOstalo);
    EXPECT_FALSE(models.GetHaveWorkModel());
    models.SetProjectModelByGuid(b->GUid, -1);
    EXPECT_THAT(Texts(models.FillWorkModelTab(0, 0)), ElementsAre("B"));
    // A role outside the range changes nothing, so the default set through role -1 is still B.
    models.SetProjectModel(a, 9);
    EXPECT_EQ(models.DefaultModel, b);

    // Deleting a model also clears the roles that pointed to it, here the default and viseci, so
    // no pointer to the destroyed model remains.
    models.DeleteModel(b);
    EXPECT_EQ(models.DefaultModel, nullptr);
    EXPECT_EQ(models.viseci, nullptr);
    EXPECT_EQ(models.Count(), 2);
}

TEST(ModelCatalogue, ModelsOfferedPerRole)
{
    TmodelList models;
    Tmodel* a = models.NewModel("A");
    Tmodel* b = models.NewModel("B");
    models.NewModel("inactive");
    a->Active = b->Active = true;
    // Roles count from 1 in this query and flags from 0, so Mp[1] takes B out of role 2 only. Role
    // 0 lists the active models without regard to the flags, and role 5 gives an empty list.
    b->Mp[1] = false;
    EXPECT_THAT(Texts(models.ListaModelaPoTipu(0)), ElementsAre("A", "B"));
    EXPECT_THAT(Texts(models.ListaModelaPoTipu(2)), ElementsAre("A"));
    EXPECT_TRUE(models.ListaModelaPoTipu(5).empty());
    EXPECT_EQ(TmodelList::PoisUModelu(nullptr), nullptr);
    b->ElementFolderList().GetVrsta(3)->Used = true;
    ASSERT_EQ(TmodelList::UsedItemList(b->ElementFolderList()).size(), 1u);
    EXPECT_EQ(TmodelList::UsedItemList(b->ElementFolderList())[0]->Naziv(), "Viseći Kutni");
}

TEST_F(ModelCatalogueTest, AFileThatIsNoCatalogueSaysWhyAndKeepsTheCatalogue)
{
    TmodelList models;
    models.NewModel("kept");
    std::string error;
    // A missing file counts as success and leaves the list as it was; only a file that exists but
    // cannot be read as a catalogue is an error.
    EXPECT_TRUE(models.LoadFromFile(File("missing.dat"), &error));
    EXPECT_EQ(models.Count(), 1);
    // The text breaks off inside a MODEL node, yet the list still holds just "kept": a failed load
    // does not leave half-read models behind.
    EXPECT_FALSE(models.LoadFromFile(Write("cut.dat", "<MODELFILE><MODEL MNAME=\"x\""), &error));
    EXPECT_THAT(error, ::testing::HasSubstr("offset"));
    EXPECT_THAT(error, ::testing::HasSubstr("cut.dat"));
    EXPECT_FALSE(models.LoadFromFile(Write("other.dat", "<PROJECTFILE/>"), &error));
    EXPECT_THAT(error, ::testing::HasSubstr("MODELFILE"));
    EXPECT_EQ(models.Count(), 1);
    EXPECT_FALSE(models.SaveToFile(File("no/such/folder/Model.dat"), &error));
}

TEST(ModelCatalogue, FloorModelTagsAnElementWithItsGuidAndMark)
{
    TElement element;
    element.SetCleanSifra("PC60");
    TFileWorker notAnElement;

    TmodelList models;
    SetModelCatalogue(&models);
    // With no floor model chosen yet, the element's code stays as it is.
    AssignFloorModel(&element);
    EXPECT_EQ(element.CleanSifra(), "PC60");
    Tmodel* floor = models.NewModel("F");
    floor->Oznaka = "F-";
    models.SetProjectModel(floor, mtPodni);
    AssignFloorModel(&element);
    // An object that is no element, and null, are passed over.
    AssignFloorModel(&notAnElement);
    AssignFloorModel(nullptr);
    EXPECT_EQ(element.Model, floor->GUid);
    EXPECT_EQ(element.CleanSifra(), "F-PC60");

    // The registered catalogue answers the elements' questions about their model.
    EXPECT_EQ(element.ModelName(), "F");
    // An unknown name does not keep the former model: the element falls back to "-1".
    element.SetModelName("no such model");
    EXPECT_EQ(element.Model, "-1");
    element.SetModelName("F");
    EXPECT_EQ(element.Model, floor->GUid);
    // The registered pointer refers to the local list, so it must be taken back before the list
    // goes out of scope. The element keeps its GUID but then has no name to show for it.
    SetModelCatalogue(nullptr);
    EXPECT_EQ(element.ModelName(), "");
}

} // namespace
} // namespace kastro
