// The open project as scripts see it: the holder, its description, extra-sale rows
// and customer record.
#include "bindingsfixture.h"

#include "catalogues/dodatnaprodaja.h"
#include "model/projectservices.h"
#include "projectfiles/projectopisdata.h"
#include "projectfiles/projectservicesregistration.h"
#include "scripting/bindings/scriptobjects.h"

namespace kastro::testing {
namespace {

using ::testing::HasSubstr;

// Gives each test a project of two elements and replaces two of the shared project services for as
// long as the test lives. Scripts reach the holder as ElmHolder when it is passed to Run.
class ProjectHolderScript : public BindingScript {
protected:
    ProjectHolderScript()
    {
        // The whole set of services is copied before anything is replaced, so the destructor can
        // put it back with one assignment.
        saved = ProjectServices();
        ProjectServices().NewProjectDescription = [] { return std::make_unique<TProjectDescription>(); };
        // Model names by id, each once, as the model catalogue gives them.
        ProjectServices().ModelNames = [](const std::vector<std::string>& ids) {
            // Names come out in the order in which their ids first appear. The ids A, A give the
            // single name "Model A".
            std::vector<std::string> names;
            for (const std::string& id : ids)
                if (std::find(names.begin(), names.end(), "Model " + id) == names.end())
                    names.push_back("Model " + id);
            return names;
        };
        // Created after both services are in place, so the holder does not see the earlier ones.
        holder = std::make_unique<TElementHolder>(nullptr);
        // Two elements of the same model: the script must get one model name for them, and one
        // element must remain after the other is deleted.
        for (int k = 0; k < 2; ++k) {
            auto element = MakeBindingElement();
            element->Model = "A";
            // Set for the row that expects a price of 0 from an element priced neither by code nor
            // by table.
            element->TipIzracunaCijene = 2;
            // The unique_ptr gives up the element here, and from now on the tests reach it through
            // the holder.
            holder->InsertLoadElement(element.release());
        }
    }
    ~ProjectHolderScript() override
    {
        // The holder goes first, while the replaced services still stand; only then are the
        // earlier ones restored.
        holder.reset();
        ProjectServices() = saved;
    }

    TProjectServices saved;
    std::unique_ptr<TElementHolder> holder;
};

// The rows share one holder and run in this order, so a change made by one is there for the next.
// The count of 1 for the sale rows is read in the first script that calls NoviRed, and the model
// names are listed before an element is deleted. The amount of 180 is 100 less 10 percent, 90,
// times 2. Rows with empty output name a piece of the expected error instead.
const ScriptRow kProjectHolderRows[] = {
    {"a project of one model lists one name",
     "var L: TStringList; begin L := ElmHolder.ListaModela; Writeln(IntToStr(L.Count) + ' ' + L[0]); L.Free; end.",
     {"1 Model A"}},
    {"an element priced neither by code nor by table costs 0",
     "begin Writeln(FloatToStr(ElmHolder.CijenaPoSifri[TElement(ElmHolder.Elementi[0])])); end.", {"0"}},
    {"rows outside the list are nil and removing one removes nothing",
     "var R: TredDodatneProdaje; P: TdodatnaProdaja; begin P := ElmHolder.DodatnaProdaja; R := P.NoviRed;\n"
     "P.ObrisiRed(99); Writeln(IntToStr(P.Count)); if P.RedProdaje[99] = nil then Writeln('nil');\n"
     "Writeln(IntToStr(P.IndexReda[R])); end.",
     {"1", "nil", "0"}},
    {"a row of another list has no index here",
     "var R: TredDodatneProdaje; begin R := ElmHolder.DodatnaProdaja.NoviRed;\n"
     "if ElmHolder.DodatnaProdaja.IndexReda[nil] = -1 then Writeln('-1'); end.",
     {"-1"}},
    {"a new row amounts to 0, then price less discount times quantity",
     "var R: TredDodatneProdaje; begin R := ElmHolder.DodatnaProdaja.NoviRed; Writeln(FloatToStr(R.iznos));\n"
     "R.cijena := 100; R.rabat := 10; R.kolicina := 2; Writeln(FloatToStr(R.iznos)); end.",
     {"0", "180"}},
    {"a removed row is a run-time error, not a crash",
     "var R: TredDodatneProdaje; P: TdodatnaProdaja; begin P := ElmHolder.DodatnaProdaja; R := P.NoviRed;\n"
     "P.ObrisiRed(P.IndexReda[R]); R.Sifra := 'x'; end.",
     {}, "Access violation"},
    {"a deleted element leaves the project; a foreign one is not deleted",
     "var X: TElement; begin X := TElement(ElmHolder.Elementi[0]); ElmHolder.ObrisiZadani(X);\n"
     "X := TElement.Create(nil); ElmHolder.ObrisiZadani(X); X.Free; Writeln(IntToStr(ElmHolder.Elementi.Count)); end.",
     {"1"}},
    {"the description's fields are the project's",
     "begin ElmHolder.ProjectOpisData.KupacNaziv := 'Horvat'; ElmHolder.ProjectOpisData.Rabat := 5;\n"
     "Writeln(ElmHolder.ProjectOpisData.KupacNaziv + IntToStr(ElmHolder.ProjectOpisData.Rabat)); end.",
     {"Horvat5"}},
    {"the element count event is not there", "begin ElmHolder.BrojElemenata := nil; end.", {}, "Compiler: "},
    {"assigning the customer compiles and is refused at load",
     "begin ElmHolder.Creator := CurrentUser; end.", {}, "Creator"},
};

TEST_F(ProjectHolderScript, TheProjectAsScriptsSeeIt)
{
    for (const ScriptRow& row : kProjectHolderRows) {
        SCOPED_TRACE(row.what);
        // No element is passed, as these scripts work through ElmHolder alone.
        const bool ran = Run(row.script, nullptr, holder.get());
        ExpectRow(row, ran);
    }
    // The fixture starts with two elements and a single row removes one. The foreign element in
    // that row is freed by its script and never counts here.
    EXPECT_EQ(holder->Elements().size(), 1u) << "one element deleted";
}

// Assigns a script's list to Elementi and checks order, duplicates, ownership and the refusal of
// an element that belongs elsewhere.
TEST_F(ProjectHolderScript, AWrittenElementListBecomesTheProjectsTopElements)
{
    // Kept as a pointer so that the check below can tell the same object from an equal copy.
    TElement* second = holder->Elements()[1];
    // L holds X, the project's second element, and X again, so three entries must give two
    // elements. Assigning the same list twice must end in the same state as once. Old is no longer
    // in the project after that, yet the script still writes to it, so it has to live until the
    // script ends.
    ASSERT_TRUE(Run("var L: TList; X, Old: TElement;\n"
                    "begin\n"
                    "  X := TElement.Create(nil); X.Visina := 123;\n"
                    "  Old := TElement(ElmHolder.Elementi[0]);\n"
                    "  L := TList.Create; L.Add(X); L.Add(ElmHolder.Elementi[1]); L.Add(X);\n"
                    "  ElmHolder.Elementi := L;\n"
                    "  ElmHolder.Elementi := L;\n"
                    "  L.Free;\n"
                    "  Writeln(IntToStr(ElmHolder.Elementi.Count) + ' ' + FloatToStr(TElement(ElmHolder.Elementi[0]).Visina));\n"
                    "  Old.Visina := 7;\n"
                    "end.",
                    nullptr, holder.get()))
        << error;
    EXPECT_THAT(output, ::testing::ElementsAre("2 123")) << "each element once, in the list's order";
    ASSERT_EQ(holder->Elements().size(), 2u);
    EXPECT_EQ(holder->Elements()[0]->Visina(), 123) << "the script's new element is the project's now";
    EXPECT_EQ(holder->Elements()[1], second);
    // Being in the list is not enough: the new element must also point back to its holder.
    EXPECT_EQ(holder->Elements()[0]->ParentHolder, holder.get());
    EXPECT_EQ(LiveScriptObjectCount(), 0) << "the element left out was the script's and went with it";

    // A child of another element is not taken; the project stays as it was.
    auto* child = new TElement();
    // The child now belongs to the second element, which is why the script below may not move it
    // to the top level.
    second->AddElement(child);
    EXPECT_FALSE(Run("var L: TList; begin L := TList.Create; L.Add(E); ElmHolder.Elementi := L; end.", child,
                     holder.get()));
    EXPECT_THAT(error, HasSubstr("another owner"));
    // The refused assignment must leave the list whole, not half replaced.
    EXPECT_EQ(holder->Elements().size(), 2u);
}

// Here the list is changed through its own methods instead of being assigned, and a variable
// holding it must follow the changes.
TEST_F(ProjectHolderScript, ElementiIsTheProjectsOwnListAndItsChangesReachTheProject)
{
    // This element starts at index 1 and must be at index 0 once the first one is deleted.
    TElement* second = holder->Elements()[1];
    // L is taken before the deletion, so its count of 1 shows that it is the live list and not a
    // copy. The count is read before Add runs in the same expression, and Add answers 1, the index
    // of the new element behind the remaining one.
    ASSERT_TRUE(Run("var X: TElement; L: TList;\n"
                    "begin\n"
                    "  L := ElmHolder.Elementi;\n"
                    "  X := TElement.Create(nil); X.Visina := 123;\n"
                    "  ElmHolder.Elementi.Delete(0);\n"
                    "  Writeln(IntToStr(L.Count) + ' ' + IntToStr(ElmHolder.Elementi.Add(X)));\n"
                    "  Writeln(IntToStr(L.IndexOf(X)) + ' ' + FloatToStr(TElement(L.Items[1]).Visina));\n"
                    "end.",
                    nullptr, holder.get()))
        << error;
    EXPECT_THAT(output, ::testing::ElementsAre("1 1", "1 123"));
    ASSERT_EQ(holder->Elements().size(), 2u);
    EXPECT_EQ(holder->Elements()[0], second);
    EXPECT_EQ(holder->Elements()[1]->Visina(), 123);
    EXPECT_EQ(holder->Elements()[1]->ParentHolder, holder.get());
    EXPECT_EQ(LiveScriptObjectCount(), 0) << "the deleted element was the script's and went with it";

    // Clear has to empty the holder itself, not just what the script sees.
    ASSERT_TRUE(Run("begin ElmHolder.Elementi.Clear; Writeln(IntToStr(ElmHolder.Elementi.Count)); end.", nullptr,
                    holder.get()))
        << error;
    EXPECT_TRUE(holder->Elements().empty());
    // A script can use the project's list but cannot create one of that class.
    EXPECT_FALSE(Run("var L: TList; begin L := TTopElementList.Create; end.", nullptr, holder.get()));
    EXPECT_THAT(error, HasSubstr("the project's own"));
}

} // namespace
} // namespace kastro::testing
