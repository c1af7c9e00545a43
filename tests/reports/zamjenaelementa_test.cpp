// Whole-element replacement by model and of one element: which file replaces an
// element, what the replaced element keeps, masks that move to the new model and the
// warnings.
#include "reports/zamjenaelementa.h"

#include "foundation/settings.h"
#include "foundation/useralerts.h"
#include "foundation/variables.h"
#include "model/daska.h"
#include "model/element.h"
#include "model/holder.h"
#include "projectfiles/modelcatalogue.h"
#include "model/elementreader.h"
#include "foundation/programfolders.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace kastro {
namespace {

namespace fs = std::filesystem;

// Reads every element file as a cabinet 900 wide with one board, noting the file.
class ReplacementTestReader : public IElementReader {
public:
    // Builds the same element for any path without opening the file. Its size of 800 by 900, its
    // code, description and leg variable of 100 differ from what the tests give the old element,
    // so a check can tell which side a value came from. No name is set here, so the name seen
    // after a replacement has to come from elsewhere.
    std::unique_ptr<TElement> LoadElementFile(const std::string& fileName, const std::string&, int) override
    {
        // Kept relative to the library and with forward slashes, so the expected lists depend
        // neither on the temporary folder nor on the platform. The order of loading is kept too.
        files.push_back(fs::path(fileName).lexically_relative(root).generic_string());
        auto element = std::make_unique<TElement>(nullptr);
        element->Initialize(0, 0, 0, 800, 900, 500, 500);
        element->SetCleanSifra("NOVI");
        element->Opis = "iz datoteke";
        element->Varijable().Add("visina_nogica=100");
        Tdaska::CreateDaska(element.get(), 0, 0, 0, 800, 900, 18);
        return element;
    }
    std::unique_ptr<TElement> LoadElementFromStream(std::string_view) override { return nullptr; }
    std::string root;
    std::vector<std::string> files;
};

// A library with an old model "Stari" (mark "S") and a new model "Novi" (mark "N")
// whose kinds are: unused "A", used "B" (items B1 and B2), used "C".
struct ModelReplacementFixture : ::testing::Test {
    // Points shared globals at this fixture's members. ElementLibFolder has to be set before
    // reader.root copies it, or the noted paths would be relative to the wrong folder.
    ModelReplacementFixture()
    {
        savedLibrary = ElementLibFolder;
        ElementLibFolder = folder.path().toStdString() + "/ELMsav/";
        reader.root = ElementLibFolder;
        SetElementReader(&reader);
        SetModelCatalogue(&catalogue);
        WConfig = std::make_unique<TKastroSettings>("unused.ini", "./");
        // With this on, the tests expect the new model's mark before the code read from the file:
        // "N" and "NOVI" give "NNOVI".
        WConfig->DodajOznakuModelaUSifru = true;
        SetWarningAlertHandler([this](const std::string& message, const std::string&) { warnings.push_back(message); });
        oldModel = catalogue.NewModel("Stari");
        oldModel->Oznaka = "S";
        newModel = catalogue.NewModel("Novi");
        newModel->Oznaka = "N";
        TVrstaList& kinds = newModel->ElementFolderList();
        // Emptied first, so that just the three kinds below, in this order, take part in the
        // search.
        kinds.Clear();
        for (auto [name, used, items] : {std::tuple{"A", false, std::vector<const char*>{"A"}},
                                         std::tuple{"B", true, std::vector<const char*>{"B1", "B2"}},
                                         std::tuple{"C", true, std::vector<const char*>{"C"}}}) {
            TVrsta* kind = kinds.Add(std::make_unique<TVrsta>(name, 1, false));
            kind->Used = used;
            for (const char* item : items)
                kind->NewVrstaItem(item);
        }
        holder.MakeCurrent();
    }
    // A destructor body runs before the members are destroyed, so the globals let go of the
    // reader, the catalogue and the holder, and the alert handler of the captured fixture, while
    // these still exist.
    ~ModelReplacementFixture() override
    {
        SetWarningAlertHandler({});
        WConfig.reset();
        SetModelCatalogue(nullptr);
        SetElementReader(nullptr);
        ElementLibFolder = savedLibrary;
        CurrentHolder = nullptr;
    }
    // Only the path counts, since the test reader never looks at the content. Letter case is
    // written as given, which the search test relies on.
    void File(const std::string& relative)
    {
        const fs::path path = fs::path(ElementLibFolder) / relative;
        fs::create_directories(path.parent_path());
        std::ofstream(path) << "e3d";
    }
    // The code must be passed with its model mark already in it, such as "SK1" for mark "S" and
    // code "K1". The element is tied to its model by GUid, not by pointer. Its 720 by 600 differs
    // from the reader's 800 by 900.
    TElement* Add(const char* name, const char* code, TTipElementa type, Tmodel* model)
    {
        auto* element = new TElement(nullptr);
        element->SetNaziv(name);
        element->SetCleanSifra(code);
        element->SetTipElementa(type);
        element->Model = model->GUid;
        element->Initialize(0, 0, 0, 720, 600, 560, 560);
        holder.DodajElement(element);
        return element;
    }

    QTemporaryDir folder;
    std::string savedLibrary;
    ReplacementTestReader reader;
    TmodelList catalogue;
    Tmodel* oldModel = nullptr;
    Tmodel* newModel = nullptr;
    TElementHolder holder{nullptr};
    std::vector<std::string> warnings;
};

// For "SK1" the mark "S" comes off and leaves "K1". A/K1.e3d is passed over because kind "A" is
// unused, B1 has no such file, and B2/Donji/k1.E3D matches inside a subfolder and despite its
// letter case, so C/K1.e3d is not used.
TEST_F(ModelReplacementFixture, MarkedCodeFindsThePartCodeInTheFirstUsedKindFolder)
{
    for (const char* file : {"A/K1.e3d", "B2/Donji/k1.E3D", "C/K1.e3d", "B1/Gornji.e3d"})
        File(file);
    TElement* cabinet = Add("Donji", "SK1", PC, oldModel);
    cabinet->SetXPos(1200);
    cabinet->SetKut(1, 90);
    cabinet->Varijable().Add("visina_nogica=150");
    // A code without the old mark is used whole: "K2" is nowhere, the name is.
    TElement* wall = Add("Gornji", "K2", VC, oldModel);
    Add("Drugi", "SK1", PC, newModel);  // another model: not replaced

    TZamjenaPoModelu::CreateFromModel(oldModel, mtbPodni | mtbViseci, newModel);

    EXPECT_EQ(reader.files, (std::vector<std::string>{"B2/Donji/k1.E3D", "B1/Gornji.e3d"}));
    // The new name is the file's, without the extension and in the file's own letter case.
    EXPECT_EQ(cabinet->Naziv(), "k1");
    EXPECT_EQ(cabinet->Model, newModel->GUid);
    EXPECT_EQ(cabinet->CleanSifra(), "NNOVI");
    EXPECT_EQ(cabinet->Opis, "iz datoteke");
    // The place and sizes stay the old element's.
    EXPECT_EQ(cabinet->XPos(), 1200);
    EXPECT_EQ(cabinet->Kut(), 90);
    EXPECT_EQ(cabinet->Sirina(), 600);
    EXPECT_EQ(cabinet->Visina(), 720);
    double legs = 0;
    bool found = false;
    cabinet->Varijable().GetVarValue("visina_nogica", legs, found);
    // The file brings 100, but the old element's 150 is carried over it.
    EXPECT_EQ(legs, 150);
    EXPECT_EQ(wall->Naziv(), "Gornji");
    EXPECT_EQ(wall->Model, newModel->GUid);
    EXPECT_TRUE(warnings.empty());
}

// No library files are made here, so nothing can match the mask. With the old model as
// catalogue.Podni the mask still changes over, its mark swapped from "SM7" to "NM7"; without it,
// model and code stay and one warning comes.
TEST_F(ModelReplacementFixture, UnmatchedMaskMovesToTheNewModelOnlyWithTheFloorModel)
{
    struct Case {
        bool floorModelInvolved;
        const char* model;
        const char* code;
        std::size_t warnings;
    };
    for (const Case& c : {Case{true, "new", "NM7", 0}, Case{false, "old", "SM7", 1}}) {
        warnings.clear();
        catalogue.Podni = c.floorModelInvolved ? oldModel : nullptr;
        TElement* mask = Add("Maska", "SM7", Emaska, oldModel);
        TZamjenaPoModelu::CreateFromModel(oldModel, mtbPodni, newModel);
        // Wrapping in std::string compares the text; two plain character pointers would be
        // compared by address.
        EXPECT_EQ(mask->Model, std::string(c.model) == "new" ? newModel->GUid : oldModel->GUid);
        EXPECT_EQ(mask->CleanSifra(), c.code);
        EXPECT_EQ(warnings.size(), c.warnings);
        // Both cases share one holder, so this mask must go before the next is added.
        holder.ObrisiZadani(mask);
    }
}

TEST_F(ModelReplacementFixture, WarningsNameTheElementAndTheModels)
{
    Add("Ormar", "SX", PC, oldModel);
    TZamjenaPoModelu::CreateFromModel(oldModel, mtbPodni, newModel);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0], "Ormar se ne može zamjeniti,\nne postoji modelu Novi");

    warnings.clear();
    // The cabinet is still in the old model, but its type is not covered by mtbKolone, so nothing
    // is selected and the other message comes, naming the old model instead of the new one.
    TZamjenaPoModelu::CreateFromModel(oldModel, mtbKolone, newModel);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0], "Nema ništa za zamjenu,\nNema elemenata u modelu Stari");
}

// The browser is a replaceable hook that receives an insert callback. The cabinet's own model is
// the catalogue's default only while the browser is open, which is why it is noted inside the hook
// and expected to be null again afterwards.
TEST_F(ModelReplacementFixture, OneElementTakesACopyOfTheBrowsersChoiceOrNothing)
{
    TElement* cabinet = Add("Donji", "SK1", PC, oldModel);
    cabinet->SetXPos(300);
    // A local object, so the replacement has to copy from it and cannot take it over.
    TElement chosen(nullptr);
    chosen.Opis = "izabran";
    const Tmodel* offered = nullptr;
    ReplacementBrowser() = [&](const std::function<void(TElement*)>& insert) {
        offered = catalogue.DefaultModel;
        insert(&chosen);
    };
    TZamjenaElementa::CreateFromElement(cabinet);
    EXPECT_EQ(offered, oldModel);
    EXPECT_EQ(catalogue.DefaultModel, nullptr);
    EXPECT_TRUE(ElementAcceptedFlag());
    EXPECT_EQ(cabinet->Opis, "izabran");
    EXPECT_EQ(cabinet->XPos(), 300);

    // Closed without a choice: nothing changes.
    ReplacementBrowser() = [](const std::function<void(TElement*)>&) {};
    // Changed so that a wrongly repeated insertion would show as "drugi" in the cabinet.
    chosen.Opis = "drugi";
    TZamjenaElementa::CreateFromElement(cabinet);
    EXPECT_EQ(cabinet->Opis, "izabran");
    EXPECT_FALSE(ElementAcceptedFlag()) << "the earlier choice does not count";
    ReplacementBrowser() = nullptr;
}

} // namespace
} // namespace kastro
