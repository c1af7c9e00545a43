// Variables, editable variables and materials.
#include "bindingsfixture.h"

#include "catalogues/mattexlist.h"
#include "foundation/editablevarlist.h"
#include "catalogues/mattex.h"

namespace kastro::testing {
namespace {

using ::testing::ElementsAre;

// The script reaches one variable along several routes and the host then checks what was left
// behind. The name is assigned as 'sirina' but reads back as 'SIRINA', and both lookups use a
// different letter case from the assignment, so the expected lines fail if a lookup starts to
// depend on case.
TEST_F(BindingScript, EditableVariablesAreFoundByNameAndCategory)
{
    auto element = MakeBindingElement();
    ASSERT_TRUE(Run("var L: TEditableVarList; v: TEditVar;\n"
                    "begin\n"
                    "  L := E.CustomFields;\n"
                    "  v := TEditVar.Create; v.VarName := 'sirina'; v.Category := 'Mjere'; v.Required := True;\n"
                    "  v.VarValue := '5';\n"
                    "  L.Add(v);\n"
                    "  if L.getEditVarByName('SIRINA') = v then Writeln('found');\n"
                    "  Writeln(IntToStr(L.RequiredFieldFilled));\n"
                    "  if L.GetCategoryVar('nema') = nil then Writeln('none');\n"
                    "  Writeln(IntToStr(L.GetCategoryVar('mjere').Count));\n"
                    "  Writeln(L.EditVar[0].VarName + ' ' + L.Strings[0]);\n"
                    "  E.Fvarijable.Add('B=2'); E.Fvarijable.Values['B'] := '7';\n"
                    "  Writeln(E.Fvarijable.Text);\n"
                    "end.",
                    element.get()))
        << error;
    // The -1 comes from RequiredFieldFilled while the single required variable holds '5'. In the
    // last entry 'B=2' has become 'B=7' rather than gaining a second line, and the \r\n belongs to
    // the Text value itself.
    EXPECT_THAT(output, ElementsAre("found", "-1", "none", "1", "SIRINA SIRINA=5", "B=7\r\n"));
    // The script does not free v, and the element's own list still counts it after the program has
    // ended.
    EXPECT_EQ(element->CustomFields().Count(), 1);
}

// Edits made through v.ValuesList and through the local L must land in one list, because the host
// reads both entries back from the element afterwards.
TEST_F(BindingScript, AVariablesValuesListIsTheListItself)
{
    auto element = MakeBindingElement();
    ASSERT_TRUE(Run("var v: TEditVar; L: TStringList;\n"
                    "begin\n"
                    "  v := TEditVar.Create; v.VarName := 'RUC'; v.VarDataType := dtvCombo;\n"
                    "  E.CustomFields.Add(v);\n"
                    "  v.ValuesList.Add('Inox=1');\n"
                    "  L := v.ValuesList; L.Values['Crna'] := '2';\n"
                    "  v.VarValue := '2';\n"
                    "  Writeln(v.Text + ' ' + IntToStr(v.ValuesList.Count) + ' ' + L.Names[0]);\n"
                    "end.",
                    element.get()))
        << error;
    // Setting VarValue to '2' makes Text give the name paired with that value, 'Crna' from
    // 'Crna=2'. The count of 2 includes the entry written through L.
    EXPECT_THAT(output, ElementsAre("Crna 2 Inox"));
    ASSERT_EQ(element->CustomFields().Count(), 1);
    const StringList* values = element->CustomFields().GetVar(0)->ValuesList();
    // Stops the test before the pointer is dereferenced on the next line.
    ASSERT_NE(values, nullptr);
    EXPECT_THAT(values->Lines(), ElementsAre("Inox=1", "Crna=2"));

    // The row type is spelled out because nested braces give a range-for nothing to deduce it
    // from. These scripts need no element, as they create and free the variable themselves.
    for (const ScriptRow& row : std::initializer_list<ScriptRow>{
             {"a list given is copied",
              "var v: TEditVar; L: TStringList;\n"
              "begin v := TEditVar.Create; v.VarDataType := dtvCombo; v.ValuesList.Add('A=1');\n"
              "  L := TStringList.Create; L.Add('B=2'); v.ValuesList := L; L.Add('C=3');\n"
              "  Writeln(v.ValuesList.CommaText); v.Free; L.Free; end.",
              {"B=2"}},
             {"the list goes with its variable",
              "var v: TEditVar; L: TStringList;\n"
              "begin v := TEditVar.Create; v.VarDataType := dtvCombo; L := v.ValuesList; v.Free; L.Add('x'); end.",
              {},
              "Access violation"},
             {"a text variable has none",
              "var v: TEditVar;\nbegin v := TEditVar.Create; if v.ValuesList = nil then Writeln('none'); v.Free; end.",
              {"none"}},
         }) {
        // The rows share one ExpectRow call, so the trace is what tells which of them failed.
        SCOPED_TRACE(row.what);
        ExpectRow(row, Run(row.script));
    }
}

TEST_F(BindingScript, MaterialPricesAndRenderPropertiesReachTheCatalogue)
{
    // The script fetches the material by index 0, which is this test's entry just when the
    // catalogue starts empty.
    Materijali().Clear();
    auto* entry = new TMatTex("");
    Materijali().Add(entry);
    // A reference into the catalogue entry. The checks after the script read through it, so the
    // entry has to stay in place until they are done.
    TMaterijalObj& material = entry->Materijal();
    // Both rows have the same dimensions and differ in price alone, so the printed price tells
    // which one was picked.
    for (float price : {10.0f, 20.0f}) {
        TCjDimData* row = material.CijeneIDimenzije().AddNewCjDimData();
        row->debljina = 18;
        row->sirina = 1000;
        row->duzina = 1000;
        row->SetCijena(price);
    }
    ASSERT_TRUE(Run("var m: TMaterijalObj; p: TMatPropObj;\n"
                    "begin\n"
                    "  m := GetMaterijalData(0);\n"
                    "  Writeln(FloatToStr(m.GetCijena(5000, 5000, 18)) + '[' + m.GetSifra(5000, 5000, 18) + ']');\n"
                    "  if GetMaterijalData(7) = nil then Writeln('none');\n"
                    "  p := m.MatProp;\n"
                    "  p.Diffuse[0] := 0.25;\n"
                    "  m.MatProp := p;\n"
                    "  m.Tip := 259;\n"
                    "  Writeln(IntToStr(m.Tip));\n"
                    "end."))
        << error;
    // The 5000 x 5000 request is larger than both 1000 x 1000 rows and gets 20, the price of the
    // row added last. Tip keeps the low byte of what is assigned: 259 - 256 = 3.
    EXPECT_THAT(output, ElementsAre("20[]", "none", "3"));
    // The script changed p and assigned it back as a whole, so this value shows that the record
    // assignment reached the host object.
    EXPECT_FLOAT_EQ(material.MatProp.Diffuse[0], 0.25f);
    EXPECT_FLOAT_EQ(material.MatProp.Diffuse[1], 0.8f) << "the rest of the record is kept";
    // Leaves the shared catalogue empty for whatever runs next. The clearing at the top is still
    // needed, since a failed ASSERT_TRUE returns before this line.
    Materijali().Clear();
}

} // namespace
} // namespace kastro::testing
