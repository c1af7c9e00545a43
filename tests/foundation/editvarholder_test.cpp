/*
 * Checks the holder that gathers editable fields for a set of variables and fills in their
 * settings from value files in a folder. Fields come in directly or are made from variable lines,
 * and the value files then set captions, limits, colours and choices by section name. A field can
 * also name a control variable: when that one changes, a definition file supplies the field with a
 * new choice list. Alerts and messages go through replaceable global handlers, which the tests
 * redirect to collect them.
 */
#include "foundation/editablevarlist.h"
#include "foundation/editvarholder.h"
#include "foundation/useralerts.h"
#include "foundation/variables.h"
#include "tempdir.h"

#include <gtest/gtest.h>

using namespace kastro;
using kastro::test::TempDir;
using kastro::test::WriteBytes;

namespace {

using Names = std::vector<std::string>;

// Collects what the user would be shown while it lives.
struct ShownMessages {
    ShownMessages()
    {
        // Both handlers capture this object's address and are global, so the destructor has to
        // clear them before the object goes away.
        SetWarningAlertHandler([this](const std::string& m, const std::string& h) { alerts.push_back(h + ": " + m); });
        SetMessageHandler([this](const std::string& m) { messages.push_back(m); });
    }
    ~ShownMessages()
    {
        SetWarningAlertHandler({});
        SetMessageHandler({});
    }
    Names alerts;
    Names messages;
};

std::unique_ptr<TEditVar> Field(const std::string& name, int tip = 0)
{
    auto field = std::make_unique<TEditVar>();
    field->SetVarName(name);
    field->SetTip(tip);
    return field;
}

Names FieldNames(const TeditVarHolder& holder)
{
    Names names;
    for (int i = 0; i < holder.Count(); ++i)
        names.push_back(holder.GetVar(i)->VarName());
    return names;
}

} // namespace

TEST(EditVarHolder, ValueFilesSetCaptionsLimitsAndChoices)
{
    TempDir dir;
    // A section belongs to the field of the same name. Known keys become settings, and the lines
    // left over, such as narrow=300, become choices.
    WriteBytes(dir.File("VarValues.dat"), "[_W]\r\nCAPTION=Width\r\nMIN=100\r\nMAX=1200.5\r\nnarrow=300\r\nwide=900\r\n"
                                         "[_H]\r\nTIP=x\r\nCOLOR=255\r\nNOEDIT=1\r\nCATEGORY=\r\n");
    // Lists further value files, read after VarValues.dat. A file that is absent raises no alert,
    // and extra.DAT finds Extra.dat despite the different case.
    WriteBytes(dir.File("VVF.dat"), "/ further value files\r\nmissing.dat\r\nextra.DAT\r\n");
    WriteBytes(dir.File("Extra.dat"), "[_w]\r\nCAPTION=Breite\r\n[_D]\r\nMIN=1,5\r\n");

    TeditVarHolder holder(dir.Folder());
    for (const char* name : {"_W", "_H", "_D"})
        holder.Add(Field(name));
    holder.GetVar(1)->SetCategory("Old");
    ShownMessages shown;
    holder.ReadVarValues(0);

    const TEditVar& w = *holder.GetVar(0);
    // Extra.dat is read later and its section [_w] also matches _W, so its caption wins, while the
    // limits it does not mention keep their earlier values.
    EXPECT_EQ(w.Caption(), "Breite");
    EXPECT_EQ(w.MinValue(), 100);
    EXPECT_EQ(w.MaxValue(), 1200.5);
    ASSERT_NE(w.ValuesList(), nullptr);
    // The later file's section replaces the choices too.
    EXPECT_TRUE(w.ValuesList()->Empty());
    const TEditVar& h = *holder.GetVar(1);
    EXPECT_EQ(h.Color(), 255);
    EXPECT_TRUE(h.ReadOnly());
    // An empty CATEGORY is a real setting and clears Old.
    EXPECT_EQ(h.Category(), "");
    EXPECT_EQ(h.Tip(), 0);
    // A value that cannot be read as a number is reported with its field and line, and reading
    // goes on; the tip stays 0.
    EXPECT_EQ(shown.alerts, (Names{"Variable error: _H TIP=x", "Variable error: _D MIN=1,5"}));

    holder.ReadPreDefinedVarNames();
    // Section names are collected as spelled, so _W and _w both appear even though they serve the
    // same field.
    EXPECT_EQ(holder.predefinedvariables, (Names{"_W", "_H", "_w", "_D"}));
}

TEST(EditVarHolder, ChoicesAreTheLinesLeftInTheSection)
{
    TempDir dir;
    WriteBytes(dir.File("VarValues.dat"), "[_M]\r\ncaption=Material\r\nOak=1\r\nBeech=2\r\n");
    TeditVarHolder holder(dir.Folder());
    holder.Add(Field("_M"));
    holder.ReadVarValues(0);
    EXPECT_EQ(holder.GetVar(0)->Caption(), "Material");
    EXPECT_EQ(holder.GetVar(0)->ValuesList()->Lines(), (Names{"Oak=1", "Beech=2"}));
}

TEST(EditVarHolder, RemovesFieldsWhoseKindsAllLieInRemoveTip)
{
    TempDir dir;
    WriteBytes(dir.File("VarValues.dat"), "");
    TeditVarHolder holder(dir.Folder());
    for (const int tip : {0, 1, 2, 3, 4, 5})
        holder.Add(Field("_T" + std::to_string(tip), tip));
    holder.ReadVarValues(3);
    // The kinds are bits, and 3 covers the bits 1 and 2, so 1, 2 and 3 go. Kind 5 is 4+1 and has a
    // bit outside, so it stays, as does 0, which has no bit at all.
    EXPECT_EQ(FieldNames(holder), (Names{"_T0", "_T4", "_T5"}));
}

TEST(EditVarHolder, FieldsFromVariableLines)
{
    Tvarijable vars;
    // Lines starting with @ set the category for the variables after them. An empty @ does not end
    // the category, so _D still belongs to Doors.
    vars.Lines = {"@Doors", "_W=600", "H=720", "@", "_D=x+1", "#L#price=12", "#L#=1", "_=3", "@Back", "_W=601", "T=f"};
    TeditVarHolder holder("");
    int refreshes = 0;
    const TNotifyEvent refresh = [&](TFileWorker*) { ++refreshes; };
    holder.FillListFrom(vars, refresh, {});
    // Takes names that start with an underscore and have something after it, which leaves out the
    // bare _ line. The value need not be a number.
    EXPECT_EQ(FieldNames(holder), (Names{"_W", "_D"}));
    const TEditVar& w = *holder.GetVar(0);
    EXPECT_EQ(w.Category(), "Doors");
    EXPECT_EQ(holder.GetVar(1)->Category(), "Doors");
    // The second _W line is linked to the first field and follows its edits.
    ASSERT_EQ(w.Linked().size(), 1u);
    EXPECT_EQ(w.Linked()[0]->Category(), "Back");
    holder.GetVar(0)->SetVarValue("650");
    EXPECT_EQ(vars.Lines[1], "_W=650");
    EXPECT_EQ(vars.Lines[9], "_W=650");
    // One edit writes both _W lines, and the refresh event comes once for the field and once for
    // the linked one.
    EXPECT_EQ(refreshes, 2);

    TeditVarHolder numbers("");
    numbers.FillListWithNumbers(vars, {}, {});
    // Here the value decides: x+1 and f are no numbers, so _D and T are left out. The line #L#=1
    // counts and gives a field with an empty name.
    EXPECT_EQ(FieldNames(numbers), (Names{"_W", "H", "PRICE", "", "_"}));

    TeditVarHolder globals("");
    globals.FillGlobalListFrom(vars, {}, {});
    // Takes the lines marked #L#, but not the one that has nothing after its marker.
    EXPECT_EQ(FieldNames(globals), (Names{"PRICE"}));
    EXPECT_EQ(globals.GetVar(0)->Category(), "Doors");
}

TEST(EditVarHolder, ControlVariableChoosesAnotherFieldsChoices)
{
    TempDir dir;
    TEditableVarList definitions;
    auto add = [&](const std::string& name, const Names& choices) {
        auto field = Field(name);
        auto list = std::make_unique<StringList>();
        list->SetLines(choices);
        field->SetValuesList(std::move(list));
        definitions.Add(field.release());
    };
    // Leads from the control variable's value to the name of another definition, whose choices the
    // controlled field then gets: Oak leads to OAKHANDLES and so to Knob and Bar.
    add("_HANDLE", {"Oak=OAKHANDLES", "Glass=GLASSHANDLES", "None=NOHANDLES"});
    add("OAKHANDLES", {"Knob=K1", "Bar=B1"});
    add("GLASSHANDLES", {"Bar=B1", "Rail=R1"});
    add("NOHANDLES", {});
    definitions.SaveToFile(dir.File("handles.kvar"));

    TeditVarHolder holder(dir.Folder());
    holder.Add(Field("_FRONT"));
    auto handle = Field("_HANDLE");
    handle->SetControlVarName("_front");
    // Given without extension and in another case, yet it finds handles.kvar in the holder's
    // folder.
    handle->SetControlKVarFileName("Handles");
    handle->SetVarValue("B1");
    holder.Add(std::move(handle));
    TEditVar& front = *holder.GetVar(0);
    TEditVar& handleField = *holder.GetVar(1);
    ShownMessages shown;

    front.SetVarValue("Oak");
    EXPECT_TRUE(holder.EditNeedUpdate());
    EXPECT_EQ(handleField.ValuesList()->Lines(), (Names{"Knob=K1", "Bar=B1"}));
    // B1 is among the new choices, so the value is kept.
    EXPECT_EQ(handleField.VarValue(), "B1");

    handleField.SetVarValue("K1");
    front.SetVarValue("Glass");
    // K1 does not occur among the glass handles, so the field falls back to the first of them, B1.
    EXPECT_EQ(handleField.VarValue(), "B1");

    front.SetVarValue("None");
    EXPECT_TRUE(handleField.ValuesList()->Empty());
    ASSERT_EQ(shown.messages.size(), 1u);
    // An empty choice list is applied all the same, and the user is told once. Just the first 40
    // characters are compared; the rest of the message is left open.
    EXPECT_EQ(shown.messages[0].substr(0, 40), "Kontrolna varijabla nema vrijednosti !!!");

    // A value with no choice line, or no definition file, leaves the field alone.
    holder.SetEditNeedUpdate(false);
    front.SetVarValue("Steel");
    handleField.SetControlKVarFileName("absent");
    front.SetVarValue("Oak");
    EXPECT_FALSE(holder.EditNeedUpdate());
    EXPECT_TRUE(handleField.ValuesList()->Empty());
}

TEST(EditVarHolder, ControlVariablesInARingEnd)
{
    TempDir dir;
    TEditableVarList definitions;
    // Each change of one field moves the other to a value that changes the first again.
    for (const auto& [name, choices] : {std::pair<std::string, Names>{"_A", {"1=ACH2", "2=ACH1"}},
                                        {"_B", {"1=BCH1", "2=BCH2"}},
                                        {"ACH1", {"x=1"}},
                                        {"ACH2", {"x=2"}},
                                        {"BCH1", {"y=1"}},
                                        {"BCH2", {"y=2"}}}) {
        auto field = Field(name);
        auto list = std::make_unique<StringList>();
        list->SetLines(choices);
        field->SetValuesList(std::move(list));
        definitions.Add(field.release());
    }
    definitions.SaveToFile(dir.File("ring.kvar"));
    TeditVarHolder holder(dir.Folder());
    for (const auto& [name, control] : {std::pair<std::string, std::string>{"_A", "_B"}, {"_B", "_A"}}) {
        auto field = Field(name);
        field->SetControlVarName(control);
        field->SetControlKVarFileName("ring");
        holder.Add(std::move(field));
    }
    holder.GetVar(0)->SetVarValue("1");
    // Setting _A to 1 gives _B the single choice 1, and that change gives _A the single choice 2.
    // Following this back to _B would go round forever, so the chain stops there and leaves 2 and
    // 1.
    EXPECT_EQ(holder.GetVar(0)->VarValue(), "2");
    EXPECT_EQ(holder.GetVar(1)->VarValue(), "1");
}

TEST(VarValueFiles, VarValuesComesFirst)
{
    TempDir dir;
    StringList names;
    TVarValueFiles::ReadVarFileNames(dir.File("VVF.dat"), names);
    // The main value file heads the list even when VVF.dat does not exist.
    EXPECT_EQ(names.Lines(), (Names{"VarValues.dat"}));
    WriteBytes(dir.File("VVF.dat"), "a.dat\r\n/b.dat\r\n");
    names.Clear();
    TVarValueFiles::ReadVarFileNames(dir.File("VVF.dat"), names);
    // Lines are taken over unchecked, so the one starting with a slash is still in the list at
    // this stage.
    EXPECT_EQ(names.Lines(), (Names{"VarValues.dat", "a.dat", "/b.dat"}));
}
