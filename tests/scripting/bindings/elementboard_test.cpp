// Elements and boards as scripts see them.
#include "bindingsfixture.h"

#include "catalogues/grupapotrosnog.h"
#include "construction/carcass/fronts.h"
#include "editor/accessories.h"
#include "foundation/editablevarlist.h"
#include "model/holder.h"
#include "model/modelservices.h"
#include "model/recalcqueue.h"

namespace kastro::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

TEST_F(BindingScript, AWidthOffsetRoundTripsAndAnEqualWriteLeavesTheProjectUnchanged)
{
    auto element = MakeBindingElement();
    std::unique_ptr<TElementHolder> holder = TElementHolder::CreateZaRucniUnos();
    element->ParentHolder = holder.get();
    holder->Saved = true;
    const char* script = "begin E.SirinaOfset := 12.5; Writeln(FloatToStr(E.SirinaOfset)); end.";
    ASSERT_TRUE(Run(script, element.get())) << error;
    EXPECT_THAT(output, ElementsAre("12.5"));
    EXPECT_FALSE(holder->Saved);
    // The offset is 12.5 from the first run, so the same script now writes the value already
    // there, and the flag must stay set.
    holder->Saved = true;
    ASSERT_TRUE(Run(script, element.get())) << error;
    EXPECT_TRUE(holder->Saved) << "writing the same offset changes nothing";
    // Locals are destroyed in reverse order, so the project goes before the element. Without this
    // line the element would be destroyed while still pointing at a freed project.
    element->ParentHolder = nullptr;
}

TEST_F(BindingScript, BoardTypeAsNumberAndSizesReadTheirOwnFields)
{
    auto element = MakeBindingElement({"Rucka"});
    Tdaska* board = element->ChildDaska().GetDaska(0);
    board->SetTipDaske(7);
    // The board starts as 600 x 300 x 18 with type 7. Writing the number 2 reads back as Polica
    // through TipDaske, and writing Dubina changes what Debljina reads, from 18 to 30. The two
    // GetBox calls only have to compile and run; nothing reads b.
    ASSERT_TRUE(Run("var d: Tdaska; b: Tbox;\n"
                    "begin\n"
                    "  d := E.ChildDaska.Daska[0];\n"
                    "  Writeln(IntToStr(d.TipDaskeB));\n"
                    "  d.TipDaskeB := 2;\n"
                    "  if d.TipDaske = Polica then Writeln('Polica');\n"
                    "  d.Sirina := 222; d.Dubina := 30;\n"
                    "  Writeln(FloatToStr(d.Sirina) + ' ' + FloatToStr(d.Debljina));\n"
                    "  b := E.GetBox; b := d.GetBox;\n"
                    "  Writeln(E.ChildDaska.Daska[0].ClassName + ' ' + E.ClassName);\n"
                    "end.",
                    element.get()))
        << error;
    EXPECT_THAT(output, ElementsAre("7", "Polica", "222 30", "Tdaska TElement"));
    EXPECT_EQ(board->TipDaske(), 2);
}

TEST_F(BindingScript, ACodeIsReadOnlyEvenInABranchNeverTaken)
{
    auto element = MakeBindingElement();
    element->SetCleanSifra("ABC");
    ASSERT_TRUE(Run("begin Writeln(E.CleanSifra); Writeln(E.Sifra); end.", element.get())) << error;
    EXPECT_EQ(output.front(), "ABC");
    // The assignment sits in a branch that is not taken, after a Writeln that would be. The
    // missing output therefore shows that the script is refused as a whole, before its first
    // statement.
    EXPECT_FALSE(Run("begin Writeln('ran'); if False then E.Sifra := 'x'; end.", element.get()));
    EXPECT_THAT(error, HasSubstr("Sifra"));
    EXPECT_TRUE(output.empty()) << "nothing of a refused script runs";
    // Members the model does not have are refused the same way.
    for (const char* use : {"E.AddKutni;", "Writeln(E.SerNo);", "E.ChildDaska.Daska[0].Izgled := Kocka;"}) {
        auto withBoard = MakeBindingElement({"A"});
        EXPECT_FALSE(Run(std::string("begin ") + use + " end.", withBoard.get())) << use;
    }
}

TEST_F(BindingScript, HolesAreCountedOnTheElementsOwnBoardsOnly)
{
    // The hook is shared by the whole program, so the test empties it again at the end. Three
    // holes per board makes the number of boards counted visible in the sum.
    ModelServices().HoleCount = [](const Tdaska&) { return 3; };
    auto element = MakeBindingElement();
    auto* child = new TElement(element.get());
    Tdaska::CreateDaska(child, 0, 0, 0, 100, 100, 18);
    const char* script = "begin Writeln(FloatToStr(E.CountBrojRupa)); end.";
    ASSERT_TRUE(Run(script, element.get())) << error;
    Tdaska::CreateDaska(element.get(), 0, 0, 0, 100, 100, 18);
    ASSERT_TRUE(Run(script, element.get())) << error;
    // Run clears output each time, so this is the second run: one board of the element's own gives
    // 3, while counting the child's board as well would give 6.
    EXPECT_THAT(output, ElementsAre("3"));
    ModelServices().HoleCount = {};
}

TEST_F(BindingScript, AccessoriesFillANewListOrAppendAndCopyingAChildListChangesNothing)
{
    auto element = MakeBindingElement({"A", "B"});
    // The first call gets nil and has to hand back a list through L, here an empty one. The second
    // gets a list with E in it and keeps it, so the count stays 1. Copying the empty ElmList over
    // ChildDaska leaves both boards, hence 2 2.
    ASSERT_TRUE(Run("var L: TList;\n"
                    "begin\n"
                    "  L := nil;\n"
                    "  E.GetAccessoriesList(L);\n"
                    "  if L <> nil then Writeln(IntToStr(L.Count));\n"
                    "  L.Add(E);\n"
                    "  E.GetAccessoriesList(L);\n"
                    "  Writeln(IntToStr(L.Count));\n"
                    "  E.ChildDaska.Kopiraj(E.ElmList);\n"
                    "  Writeln(IntToStr(E.ChildDaska.Count) + ' ' + IntToStr(E.ChildDaska.CountObj));\n"
                    "end.",
                    element.get()))
        << error;
    EXPECT_THAT(output, ElementsAre("0", "1", "2 2"));
}

TEST_F(BindingScript, AccessoryGroupNamesAreReadAndNeverWritten)
{
    auto element = MakeBindingElement();
    TListaGrupaPotrosnog groups(nullptr);
    TGrupaPostrosnog hinges(&groups, "Sarke");
    TGrupaPostrosnog rails(&groups, "Vodilice");
    groups.Add(&hinges);
    groups.Add(&rails);
    // The script frees the list it reads, so the property gives it a list of its own. The test for
    // two entries guards L[0] and L[1] in the first run, where the list is empty.
    const std::string script = "var L: TStringList; begin L := E.ListaGrupaPotrosnog; "
                               "Writeln(IntToStr(L.Count)); if L.Count = 2 then Writeln(L[0] + ',' + L[1]); L.Free; end.";
    ASSERT_TRUE(Run(script, element.get())) << error;
    EXPECT_THAT(output, ElementsAre("0")) << "no selection: an empty list, not nil";
    // The link answers for this element only and hands out a pointer to the local groups, so it
    // has to be cleared before they go out of scope.
    AccessoryGroupsLink().GroupsOf = [&](TElement& e) { return &e == element.get() ? &groups : nullptr; };
    ASSERT_TRUE(Run(script, element.get())) << error;
    EXPECT_THAT(output, ElementsAre("2", "Sarke,Vodilice"));
    EXPECT_FALSE(Run("begin if False then E.ListaGrupaPotrosnog := nil; end.", element.get()));
    EXPECT_THAT(error, HasSubstr("ListaGrupaPotrosnog"));
    AccessoryGroupsLink().GroupsOf = nullptr;
}

TEST_F(BindingScript, AFrontIsItsOwnKindAndANewOpeningRecalculatesIt)
{
    auto front = std::make_unique<TfrontaElement>();
    front->Initialize(0, 0, 0, 700, 400, 18, 18);
    Tdaska* door = Tdaska::CreateDaska(front.get(), 0, 0, 0, 700, 400, 18);
    door->SetFormulaText(fiH, "150");
    // Lets any recalculation queued by the set-up finish first, so that the next wait is for the
    // script's own change.
    RecalcList.WaitFor();
    ASSERT_TRUE(Run("var f: TfrontaElement;\n"
                    "begin\n"
                    "  Writeln(E.ClassName);\n"
                    "  f := E as TfrontaElement;\n"
                    "  f.Otvaranje := 0;\n"
                    "  Writeln(IntToStr(f.Otvaranje));\n"
                    "end.",
                    front.get()))
        << error;
    // The recalculation goes through the queue, so the door's height is read only after this wait.
    // The door was built 700 high and its formula says 150.
    RecalcList.WaitFor();
    EXPECT_THAT(output, ElementsAre("TfrontaElement", "0"));
    EXPECT_EQ(front->GetOtvaranje(), 0);
    EXPECT_DOUBLE_EQ(door->Visina(), 150) << "the front's formulas ran again";
}

TEST_F(BindingScript, IndexedReadsOutsideTheirListsRaiseScriptErrors)
{
    auto element = MakeBindingElement({"A"});
    // Each read is outside its list: index 1 with one board, -1, 0 with no child elements, 99 on a
    // curve, and 0 with no custom fields. A TObject variable can take any of these objects, so one
    // script text fits them all.
    for (const char* read : {"E.ChildDaska.Daska[1]", "E.ChildDaska.Element[-1]", "E.ElmList.Items[0]",
                             "E.ChildDaska.Daska[0].TockeIRupe.Rubne.MainTocke[99]", "E.CustomFields.EditVar[0]"}) {
        EXPECT_FALSE(Run(std::string("var o: TObject; begin o := ") + read + "; Writeln('read'); end.", element.get()))
            << read;
        EXPECT_THAT(error, HasSubstr("out of bounds")) << read;
        EXPECT_TRUE(output.empty()) << read;
    }
}

TEST_F(BindingScript, CopyingAnObjectOntoItselfKeepsWhatItHolds)
{
    auto element = MakeBindingElement({"A", "B"});
    // Gives the element a child element and a custom field besides its two boards, so that the
    // counts taken from it below do not start at 0.
    element->AddElement(MakeBindingElement().release());
    element->CustomFields().Add(new TEditVar());
    // Each script copies one object onto itself and counts what it holds before and after.
    const struct {
        const char* setup;
        const char* count;
        const char* copy;
    } cases[] = {
        {"begin", "E.ChildDaska.Count + E.ElmList.Count", "E.Kopiraj(E);"},
        {"var f: TfrontaElement; begin f := TfrontaElement.Create(nil); Tdaska.CreateDaska(f, 0, 0, 0, 10, 10, 18);",
         "f.ChildDaska.Count", "f.Kopiraj(f); f.Zamjeni(f);"},
        {"var r: TrubneTocke; begin r := E.ChildDaska.Daska[0].TockeIRupe.Rubne;", "r.Count", "r.Kopiraj(r);"},
        {"begin", "E.CustomFields.Count", "E.CustomFields.Kopiraj(E.CustomFields);"},
    };
    for (const auto& [setup, count, copy] : cases) {
        SCOPED_TRACE(copy);
        ASSERT_TRUE(Run(std::string(setup) + "\nWriteln(IntToStr(" + count + "));\n" + copy + "\nWriteln(IntToStr(" +
                            count + "));\nend.",
                        element.get()))
            << error;
        ASSERT_EQ(output.size(), 2u);
        // An empty object would pass the equality below without proving anything. In the first
        // case both counts are 3, two boards and one child element.
        EXPECT_NE(output[0], "0");
        EXPECT_EQ(output[1], output[0]);
    }
}

} // namespace
} // namespace kastro::testing
