// A model object crosses as one script object, which learns when the model frees the
// object; references written by a script change owners without double frees.
#include "bindingsfixture.h"

#include "foundation/costrowtemplates.h"
#include "foundation/variables.h"
#include "model/childelement.h"
#include "scripting/bindings/scriptobjects.h"

namespace kastro::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

TEST_F(BindingScript, UsingABoardAfterItWasFreedIsAnAccessViolation)
{
    // Freed by the script's own call, and by the model behind a reference it holds.
    const struct {
        // boardsLeft is what remains of the two boards: destroy and Obrisi(0) take one away,
        // DeleteAll both.
        const char* freeIt;
        int boardsLeft;
    } cases[] = {{"d.destroy;", 1}, {"E.ChildDaska.Obrisi(0);", 1}, {"E.ChildDaska.DeleteAll;", 0}};
    for (const auto& [freeIt, boardsLeft] : cases) {
        auto element = MakeBindingElement({"A", "B"});
        // The name is printed before and after the board is freed. Only the first may come out: d
        // still refers to the script object, but its model object is gone, so the second read
        // stops the run.
        EXPECT_FALSE(Run(std::string("var d: Tdaska;\n"
                                     "begin\n"
                                     "  d := E.ChildDaska.Daska[0];\n"
                                     "  Writeln(d.Naziv);\n  ") +
                             freeIt + "\n  Writeln(d.Naziv);\nend.",
                         element.get()))
            << freeIt;
        EXPECT_THAT(output, ElementsAre("A")) << freeIt;
        EXPECT_THAT(error, HasSubstr("Access violation")) << freeIt;
        EXPECT_EQ(element->ChildDaska().Count(), boardsLeft) << freeIt;
    }
    EXPECT_EQ(LiveScriptObjectCount(), 0) << "every script object left the table with its run";
}

TEST_F(BindingScript, AnObjectCrossesAsOneScriptObjectOfItsClass)
{
    auto element = MakeBindingElement({"A"});
    // Daska[0] and Items[0] are two ways to the same board, and = compares references, so the
    // match needs both reads to give the same script object. The same holds for ParentElement and
    // E.
    ASSERT_TRUE(Run("var a, b: TObject;\n"
                    "begin\n"
                    "  a := E.ChildDaska.Daska[0]; b := E.ChildDaska.Items[0];\n"
                    "  if a = b then Writeln('one');\n"
                    "  if E.ChildDaska.Daska[0].ParentElement = E then Writeln('E');\n"
                    "end.",
                    element.get()))
        << error;
    EXPECT_THAT(output, ElementsAre("one", "E"));
}

TEST_F(BindingScript, WrittenReferencesChangeOwnersAndNothingIsFreedTwice)
{
    auto element = MakeBindingElement({"A", "B"});
    auto other = MakeBindingElement({"C"});
    // L starts with one board and replaces a list of two. The replaced list stays readable through
    // Old, hence 1 2. V is then set as the element's variables, and GetVarValue finds its A, 5.
    ASSERT_TRUE(Run("var L, Old: Tchildelement; V: Tvarijable;\n"
                    "begin\n"
                    "  L := Tchildelement.create(E);\n"
                    "  L.AddNew(Tdaska.CreateDaska(nil, 0, 0, 0, 10, 10, 18));\n"
                    "  Old := E.ChildDaska;\n"
                    "  E.ChildDaska := L;\n"
                    "  Writeln(IntToStr(E.ChildDaska.Count) + ' ' + IntToStr(Old.Count));\n"
                    "  V := Tvarijable.Create(nil);\n"
                    "  V.Add('A=5');\n"
                    "  E.Fvarijable := V;\n"
                    "  Writeln(FloatToStr(E.GetVarValue('A')));\n"
                    "end.",
                    element.get()))
        << error;
    EXPECT_THAT(output, ElementsAre("1 2", "5"));
    // Read after the run, when the script's own objects are gone: the new lists live on because
    // the element owns them now.
    EXPECT_EQ(element->ChildDaska().Count(), 1);
    EXPECT_EQ(element->Varijable().Count(), 1);
    // A list another element holds is not taken from it.
    EXPECT_FALSE(Run("begin E.ElmList := E.ChildDaska; end.", element.get()));
    // An accepted write would leave one list in two places, and both would free it.
    EXPECT_THAT(error, HasSubstr("another owner"));
    EXPECT_EQ(LiveScriptObjectCount(), 0);
}

TEST_F(BindingScript, ANewCostRowVariableListIsTheElementsAndTheReplacedOneTheScripts)
{
    auto element = MakeBindingElement({"A"});
    element->Varijable().Add("MYV=3");
    // Writing V twice checks that putting back the list already there does not release it. The
    // replaced list becomes the script's, which still adds to it and then frees it itself.
    ASSERT_TRUE(Run("var V, Old: Tvarijable;\n"
                    "begin\n"
                    "  Old := E.FKalkVar;\n"
                    "  V := Tvarijable.Create(nil);\n"
                    "  V.Add('K=MYV*2');\n"
                    "  E.FKalkVar := V;\n"
                    "  E.FKalkVar := V;\n"
                    "  if E.FKalkVar = V then Writeln(E.FKalkVar.Text);\n"
                    "  Old.Add('X=1');\n"
                    "  Writeln(IntToStr(Old.Count));\n"
                    "  Old.Free;\n"
                    "end.",
                    element.get()))
        << error;
    ASSERT_EQ(output.size(), 2u);
    EXPECT_THAT(output[0], HasSubstr("K=MYV*2"));
    EXPECT_EQ(output[1], "1");
    // K is MYV*2 in the new list and MYV is 3 among the element's own variables, so 6 needs the
    // lookup to reach from one to the other.
    EXPECT_EQ(element->FormuleToKalk().ParseVar("K"), 6) << "the element's names resolve in the new list";
    EXPECT_EQ(LiveScriptObjectCount(), 0);
    // A list the element holds elsewhere is not taken from it.
    EXPECT_FALSE(Run("begin E.FKalkVar := E.Fvarijable; end.", element.get()));
    EXPECT_THAT(error, HasSubstr("another owner"));
}

TEST_F(BindingScript, AModelListWhereTheEnginesOwnListIsExpectedIsNotReadAsOne)
{
    auto element = MakeBindingElement({"A"});
    element->Varijable().Add("A=1");
    // AddStrings gets a model list with A=1 in it and adds nothing, so S.Count is 0. L refers to
    // the model's board list, and its count of 1 is the one board, unchanged by
    // GetAccessoriesList.
    ASSERT_TRUE(Run("var S: TStringList; L: TList;\n"
                    "begin\n"
                    "  S := TStringList.Create;\n"
                    "  S.AddStrings(E.Fvarijable);\n"
                    "  L := E.ChildDaska;\n"
                    "  E.GetAccessoriesList(L);\n"
                    "  Writeln(IntToStr(S.Count) + ' ' + IntToStr(L.Count));\n"
                    "end.",
                    element.get()))
        << error;
    EXPECT_THAT(output, ElementsAre("0 1"));
    // Nor is the engine's own list taken as a model list through a cast.
    for (const char* write : {"E.ChildDaska := Tchildelement(TList.Create);",
                              "E.Fvarijable := Tvarijable(TStringList.Create);"}) {
        EXPECT_FALSE(Run(std::string("begin ") + write + " end.", element.get())) << write;
        EXPECT_THAT(error, HasSubstr("Invalid type cast")) << write;
    }
    // The refused writes left both lists as they were: one board and the variable A.
    EXPECT_EQ(element->ChildDaska().Count(), 1);
    EXPECT_EQ(element->Varijable().Count(), 1);
}

// An element (E) with one child element, at the top of a project beside another top
// element; each script hands children over in its own way, then the project is freed.
TEST_F(BindingScript, ChildrenHandedToAnElementLeaveTheirOldHolderAndNeverHoldTheirOwn)
{
    // E starts with 2, its board and its child element, and a refused row must end there. Taking
    // over k and d gives 4, k alone 3. In the last row the new list holds E's board and d, which
    // with the child element makes 3.
    const struct {
        const char* script;
        const char* refused; // part of the error, or none
        std::vector<std::string> output;
        int children; // E's boards and child elements after it
    } cases[] = {
        {"E.ElmList.Element[0].AddElement(E);", "cannot hold itself", {}, 2},
        {"E.ElmList.Add(E);", "cannot hold itself", {}, 2},
        {"E.ElmList.Element[0] := E;", "cannot hold itself", {}, 2},
        {"E.ElmList.Element[0].ElmList.AddNew(E);", "cannot hold itself", {}, 2},
        {"var L: Tchildelement; begin L := Tchildelement.create(nil); L.Add(E); E.ElmList := L;", "cannot hold itself",
         {}, 2},
        {"TElement(ElmHolder.Elementi[1]).AddElement(E);", "another owner", {}, 2},
        {"E.Parent := TElement(ElmHolder.Elementi[1]);", "another owner", {}, 2},
        // A child or board of another element moves, and outlives its old holder.
        {"var a, k: TElement; d: Tdaska; begin\n"
         "a := TElement.Create(nil); k := TElement.Create(a); a.AddElement(k); k.Naziv := 'K';\n"
         "d := Tdaska.CreateDaska(a, 0, 0, 0, 10, 10, 18); d.Naziv := 'D';\n"
         "E.AddElement(k); E.AddDaska(d); Writeln(IntToStr(a.ElmList.Count + a.ChildDaska.Count));\n"
         "a.Free; Writeln(k.Naziv + d.Naziv);",
         nullptr, {"0", "KD"}, 4},
        {"var a, k: TElement; begin\n"
         "a := TElement.Create(nil); k := TElement.Create(a); a.AddElement(k); k.Naziv := 'K';\n"
         "k.Parent := E; a.Free; Writeln(k.Naziv);",
         nullptr, {"K"}, 3},
        {"var a: TElement; d: Tdaska; L: Tchildelement; begin\n"
         "a := TElement.Create(nil); d := Tdaska.CreateDaska(a, 0, 0, 0, 10, 10, 18); d.Naziv := 'D';\n"
         "L := Tchildelement.create(nil); L.Add(E.ChildDaska.Daska[0]); L.Add(d); E.ChildDaska := L;\n"
         "a.Free; Writeln(d.Naziv);",
         nullptr, {"D"}, 3},
    };
    for (const auto& [script, refused, printed, children] : cases) {
        SCOPED_TRACE(script);
        auto holder = std::make_unique<TElementHolder>(nullptr);
        auto element = MakeBindingElement({"A"});
        // The project takes the element over below, so this plain pointer is what the test keeps
        // using; it is valid until the project is freed.
        TElement* e = element.get();
        e->AddElement(MakeBindingElement().release());
        holder->InsertLoadElement(element.release());
        // The second top element is the one the scripts reach as ElmHolder.Elementi[1].
        holder->InsertLoadElement(MakeBindingElement().release());
        // A script without variables starts with its first statement.
        const std::string text = std::string(script).rfind("var ", 0) == 0 ? script : std::string("begin ") + script;
        const bool ran = Run(text + "\nend.", e, holder.get());
        if (refused) {
            EXPECT_FALSE(ran);
            EXPECT_THAT(error, HasSubstr(refused));
            // Still two: a refused hand-over must not have taken an element out of the project on
            // the way.
            EXPECT_EQ(holder->Elements().size(), 2u);
        } else {
            EXPECT_TRUE(ran) << error;
            EXPECT_EQ(output, printed);
        }
        EXPECT_EQ(e->ElmList().Count() + e->ChildDaska().Count(), children);
        // A moved child must also point back at E, or it would still name a holder that the script
        // has already freed.
        for (const Tchildelement* list : {&e->ElmList(), &e->ChildDaska()})
            for (int k = 0; k < list->Count(); ++k)
                EXPECT_EQ(list->Item(k)->ParentObject(), e) << list->Item(k)->Naziv();
        // Frees the project inside the loop, so that a child left with two holders would be freed
        // twice while its row is still named in the trace.
        holder.reset();
    }
    EXPECT_EQ(LiveScriptObjectCount(), 0);
}

} // namespace
} // namespace kastro::testing
