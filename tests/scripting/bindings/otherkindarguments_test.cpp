// Members and routines that take any object, given objects of other kinds: the
// script's own lists, the model's lists and items, nil.
#include "bindingsfixture.h"

#include "model/holder.h"

namespace kastro::testing {
namespace {

// Runs Each, a row's procedure body, once per object; it appends to s, written at the end.
std::string OverEveryKind(const std::string& each)
{
    // The pieces join into one script: the row's text follows the header of Each, so it may open
    // with its own var section, and the semicolon after it closes the procedure. X holds the two
    // script lists, then the board, variable and hardware lists of E, a separate TKomadni, and nil
    // last, so a row's first output line has seven parts in that order. The second output line
    // reads the element's own lists after the loop, so a call that altered them shows there.
    return "var X: array[0..6] of TObject; k: Integer; s: string;\n"
           "function Yes(v: Boolean): string;\n"
           "begin if v then Result := 'y' else Result := 'n'; end;\n"
           "procedure Each(o: TObject);\n" +
        each +
        ";\n"
        "begin\n"
        "  X[0] := TStringList.Create; X[1] := TList.Create; X[2] := E.ChildDaska; X[3] := E.Fvarijable;\n"
        "  X[4] := E.Potrosni; X[5] := TKomadni.Create(nil, nil); X[6] := nil;\n"
        "  s := '';\n"
        "  for k := 0 to 6 do Each(X[k]);\n"
        "  Writeln(s);\n"
        "  Writeln(IntToStr(E.ChildDaska.Count) + ' ' + E.ChildDaska.Daska[0].Naziv + ' ' + IntToStr(E.Potrosni.Count));\n"
        "end.";
}

// Each row puts one group of members through the seven objects and compares both output lines with
// the expected text.
TEST_F(BindingScript, MembersTakingAnyObjectTakeOneOfAnotherKindAsNil)
{
    // The second output line for an element left as it was made: one board, named Bok, and no
    // hardware.
    const std::string untouched = "1 Bok 0";
    // A row gives its description, the body of Each, and the expected output lines. Most rows
    // expect the same answer seven times, nil included. The copying row differs: the six real
    // objects give "Cannot copy, Telement" while nil gives "Access violation", so there an object
    // of another kind is told apart from nil. In the child list row a new list is made on each
    // pass, which keeps its count at 1.
    const ScriptRow rows[] = {
        {"elements, fronts and handles made under it have no parent",
         "begin s := s + Yes(TElement.Create(o).Parent = nil) + Yes(TfrontaElement.Create(o).Parent = nil)"
         " + Yes(TRuckicaElement.Create(o).Parent = nil) + ' '; end",
         {"yyy yyy yyy yyy yyy yyy yyy ", untouched}},
        {"a board made under it has no parent",
         "begin s := s + Yes(Tdaska.CreateDaska(o, 0, 0, 0, 1, 1, 1).Parent = nil); end", {"yyyyyyy", untouched}},
        {"a child list made for it has no owner to give a board to",
         "var l: Tchildelement; d: Tdaska;\n"
         "begin l := Tchildelement.create(o); d := Tdaska.CreateDaska(nil, 0, 0, 0, 1, 1, 1); l.AddNew(d);"
         " s := s + IntToStr(l.CountObj) + Yes(d.Parent = nil); end",
         {"1y1y1y1y1y1y1y", untouched}},
        {"a board list neither takes, finds nor removes it",
         "begin E.ChildDaska.Kill(o); E.ChildDaska.AddNew(o); E.ChildDaska.Add(o);"
         " s := s + IntToStr(E.ChildDaska.IndexOf(o)) + ' '; end",
         {"-1 -1 -1 -1 -1 -1 -1 ", untouched}},
        {"an item of a board list cannot become it",
         "begin try E.ChildDaska.Items[0] := o; except s := s + 'e'; end; end", {"eeeeeee", untouched}},
        {"a board's original becomes nil",
         "begin E.ChildDaska.Daska[0].Foriginal := E.ChildDaska.Daska[0]; E.ChildDaska.Daska[0].Foriginal := o;"
         " s := s + Yes(E.ChildDaska.Daska[0].Foriginal = nil); end",
         {"yyyyyyy", untouched}},
        {"formulas and joints take it as no object",
         "begin E.RecalcFormula(o); E.RemoveFromFormula('a', o); E.MakeSpoj(o, o, 'a', 'b');"
         " E.MakeSpojSetVars(o, o, 'a', 'b', '', ''); E.MakeSpojSetEditVars(o, o, nil, nil, False, False);"
         " E.DeleteSpoj('a', o); s := s + '.'; end",
         {".......", untouched}},
        {"a front or a handle cannot copy it",
         "begin try TfrontaElement.Create(nil).Kopiraj(o); except on x: Exception do s := s + x.Message + '/'; end;"
         " try TRuckicaElement.Create(nil).Zamjeni(o); except on x: Exception do s := s + x.Message + '|'; end; end",
         {"Cannot copy, Telement/Cannot copy, Telement|Cannot copy, Telement/Cannot copy, Telement|"
          "Cannot copy, Telement/Cannot copy, Telement|Cannot copy, Telement/Cannot copy, Telement|"
          "Cannot copy, Telement/Cannot copy, Telement|Cannot copy, Telement/Cannot copy, Telement|"
          "Access violation/Access violation|",
          untouched}},
        // GetIndex answers 0 for an item the list does not hold.
        {"a hardware list made for it has no parent and holds no such item",
         "begin TKomadni.Create(o, nil); TDuzni.Create(o, nil); E.Potrosni.RemoveAItem(o);"
         " s := s + Yes(Tpotrosni.Create(o).Parent = nil) + IntToStr(E.Potrosni.GetIndex(o)) + ' '; end",
         {"y0 y0 y0 y0 y0 y0 y0 ", untouched}},
        {"a point made on it has no curve", "begin s := s + Yes(TTocka.Create(o).Parent = nil); end", {"yyyyyyy", untouched}},
        {"a dummy box made for it has no owner", "begin s := s + Yes(TDummy.Create(o).Owner = nil); end",
         {"yyyyyyy", untouched}},
        {"the routines take it as nil",
         "begin s := s + '[' + getdaskanamePath(o, '/', 0) + ']' + FloatToStr(RotEBox(o).maxx) + Yes(ObrisiSpoj(o, E)); end",
         {"[]0n[]0n[]0n[]0n[]0n[]0n[]0n", untouched}},
        {"the project's element list neither takes nor finds it",
         "begin ElmHolder.Elementi.Add(o); s := s + IntToStr(ElmHolder.Elementi.IndexOf(o)); end",
         {"-1-1-1-1-1-1-1", untouched}},
    };
    // Rows are independent of one another, because the element and the holder are made again
    // inside the loop.
    for (const ScriptRow& row : rows) {
        // The expectations of all rows fail at the same place in the code, so the trace is what
        // names the row.
        SCOPED_TRACE(row.what);
        // The board must be called Bok, since the script prints the name of board 0 in its second
        // line.
        auto element = MakeBindingElement({"Bok"});
        // The holder is what the script reaches as ElmHolder, needed by the row on the project's
        // element list. Declared after the element, it is destroyed before it.
        std::unique_ptr<TElementHolder> holder = TElementHolder::CreateZaRucniUnos();
        // The script runs while the arguments are evaluated, so its output is complete when
        // ExpectRow compares it.
        ExpectRow(row, Run(OverEveryKind(row.script), element.get(), holder.get()));
    }
}

} // namespace
} // namespace kastro::testing
