// Base classes, dummy boxes and vector lists, each row one script through the host.
#include "bindingsfixture.h"

#include "foundation/xyzobject.h"
#include "scripting/bindings/scriptobjects.h"
#include "scripting/engine/registry.h"
#include "scripting/scriptregistry.h"

#include <regex>

namespace kastro::testing {
namespace {

// The variables a row's statements use, declared for it alone (unused ones are hints).
std::string BaseVectorVariables(const std::string& body)
{
    // The names and Pascal types a row may use without declaring them. A new row that needs
    // another variable needs it added here, or the name stays undeclared in its script.
    const std::pair<const char*, const char*> known[] = {{"L", "TAffineVectorList"}, {"S", "TSingleList"},
                                                         {"T", "TSingleList"}, {"D", "TDummy"},
                                                         {"K", "TDummy"}, {"v", "TAffineVector"}, {"lo", "TAffineVector"},
                                                         {"hi", "TAffineVector"}, {"n", "Integer"}};
    std::string vars;
    // The word boundaries keep a short name from matching inside a longer one: n is found in n :=
    // L.Add but not in Count. The match is case-sensitive and also sees text inside the script's
    // string literals, where a hit only declares one variable too many.
    for (const auto& [name, type] : known)
        if (std::regex_search(body, std::regex(std::string("\\b") + name + "\\b")))
            vars += std::string(name) + ": " + type + "; ";
    // A var section with nothing in it is not valid Pascal, so a body that uses none of the names
    // gets no section at all.
    return vars.empty() ? "" : "var " + vars + "\n";
}

// Each script is the statements between begin and end, with the variables above.
const ScriptRow kBaseVectorRows[] = {
    {"a point added to a new list is item 0",
     "L := TAffineVectorList.Create; n := L.Add(1, 2, 3); v := L.Items[0];\n"
     "Writeln(IntToStr(n) + ' ' + FloatToStr(v[0]) + ' ' + FloatToStr(v[1]) + ' ' + FloatToStr(v[2])); L.Free;",
     {"0 1 2 3"}},
    {"points are found, translated and measured",
     "L := TAffineVectorList.Create; L.Add(1, 5, 0); L.Add(-2, 0, 4); v[0] := -2; v[1] := 0; v[2] := 4;\n"
     "Writeln(IntToStr(L.IndexOf(v)) + ' ' + IntToStr(L.FindOrAdd(v)) + ' ' + IntToStr(L.Count));\n"
     "v[0] := 1; v[1] := 1; v[2] := 1; L.Translate(v); L.GetExtents(lo, hi);\n"
     "Writeln(FloatToStr(lo[0]) + ' ' + FloatToStr(hi[1]) + ' ' + FloatToStr(hi[2]));\n"
     "L.Reverse; v := L.Items[0]; Writeln(FloatToStr(v[0])); L.Count := 1; Writeln(IntToStr(L.Count)); L.Free;",
     {"1 1 2", "-1 6 5", "-1", "1"}},
    {"singles have their own items, minimum and maximum",
     "S := TSingleList.Create; S.Add(3); S.Add(-1.5); S.Insert(0, 7); S.Offset(1);\n"
     "Writeln(FloatToStr(S.Items[0]) + ' ' + FloatToStr(S.Min) + ' ' + FloatToStr(S.Max)); S.Free;",
     {"8 -0.5 8"}},
    {"singles are assigned from singles",
     "S := TSingleList.Create; S.Add(3); T := TSingleList.Create; T.Assign(S); S.Free;\n"
     "Writeln(IntToStr(T.Count) + ' ' + FloatToStr(T.Items[0])); T.Free;",
     {"1 3"}},
    {"a list made after one the script freed is a list of its own",
     "L := TAffineVectorList.Create; L.Free; L := TAffineVectorList.Create; L.Add(1, 2, 3); Writeln(IntToStr(L.Count)); L.Free;",
     {"1"}},
    {"an item outside the list is a run-time error",
     "L := TAffineVectorList.Create; v := L.Items[0];", {}, "out of bounds"},
    {"a new box has an empty data list, which goes with the box",
     "D := TDummy.Create(nil); Writeln(IntToStr(D.Data.Count)); D.Data.Add(D);\n"
     "D.Data.Add(Tdaska.CreateDaska(nil, 0, 0, 0, 10, 10, 18)); Writeln(IntToStr(D.Data.Count)); D.Free;",
     {"0", "2"}},
    {"a new child box raises the count and has the parent's owner",
     "D := TDummy.Create(nil); K := D.AddNewDummy; Writeln(IntToStr(D.Count));\n"
     "if K.Owner = D.Owner then Writeln('same owner'); if D.Dummy[0] = K then Writeln('child');\n"
     "if K.Parent = D then Writeln('parent'); D.Free;",
     {"1", "same owner", "child", "parent"}},
    {"the box's colour, size and position are its own objects",
     "D := TDummy.Create(nil); D.Color.Init(1, 0.5, 0, 1); D.Size.Init(10, 20, 30); D.Position.X := 5;\n"
     "D.Name := 'box'; D.TAG := 7; D.BlendMode := 0;\n"
     "v := D.Size.Vektor; lo := D.AbsoluteAffinePosition;\n"
     "Writeln(FloatToStr(D.Color.G) + ' ' + FloatToStr(v[2]) + ' ' + FloatToStr(lo[0]));\n"
     "Writeln(D.Name + IntToStr(D.TAG) + IntToStr(D.BlendMode)); D.Free;",
     {"0.5 30 5", "box70"}},
    {"a child box freed by Clear is a run-time error, not a crash",
     "D := TDummy.Create(nil); K := D.AddNewDummy; D.Clear; Writeln(IntToStr(D.Count)); K.Name := 'x';",
     {"0"}, "Access violation"},
    {"a child outside the box is a run-time error",
     "D := TDummy.Create(nil); K := D.Dummy[0];", {}, "out of bounds"},
    {"the transforms name no known type and are not there",
     "L := TAffineVectorList.Create; L.TransformAsPoints(nil);", {}, "Compiler: "},
    {"the winding routines compile and are refused at load",
     "L := TAffineVectorList.Create; n := getListDirrection(L);", {}, "getListDirrection"},
};

TEST_F(BindingScript, BaseClassesDummiesAndVectorListsAsScriptsSeeThem)
{
    // Run builds a new host and memo each time and clears the fixture's output and error, so rows
    // share no script state, and a failed expectation lets the later rows go on.
    for (const ScriptRow& row : kBaseVectorRows) {
        SCOPED_TRACE(row.what);
        // A row that uses L and v becomes var L: TAffineVectorList; v: TAffineVector; then begin,
        // the statements and end. The declarations follow the table's order, not the order of use.
        const bool ran = Run(BaseVectorVariables(row.script) + "begin\n" + row.script + "\nend.");
        ExpectRow(row, ran);
        // A box that keeps itself in its own data list still frees that list's items.
        EXPECT_EQ(LiveScriptObjectCount(), 0) << "no script object outlives its run";
    }
}

// Writes a vector component through the script binding, as a script's X := ... does.
void WriteComponent(script::Registry& registry, TXYZObject& vector, const char* name, double value)
{
    const script::ClassInfo* cls = registry.FindClass("TXYZObject");
    // ASSERT_NE returns from this helper only, not from the test that called it, which then goes
    // on to its own expectations.
    ASSERT_NE(cls, nullptr);
    const script::MemberBinding* binding = cls->FindBinding(name);
    // A member can be bound without a writer, and the call below would then go through an empty
    // one.
    ASSERT_TRUE(binding && binding->writer);
    auto* object = new script::ObjectObj;
    // The script object points at the caller's vector instead of holding a copy, so the write
    // lands in the test's own object, which has to live through the call.
    object->host = &vector;
    // The writer takes the object in slot 0 and the new value in slot 1, hence argc is 2.
    script::Value args[2];
    args[0].ref = script::Ref(object);
    args[1] = script::Value::Float(value);
    script::NativeCall call;
    call.args = args;
    call.argc = 2;
    binding->writer(call);
}

// Calls the binding's writer directly instead of through a script, so the modified flag can be
// read between two writes.
TEST(ScriptVectorComponents, WritingTheValueAVectorHasLeavesItUnmodified)
{
    const auto registry = BuildScriptRegistry();
    TXYZObject vector(1, 2, 3, 1);
    // X is already 1, so this write must leave the flag clear. It has to come before the write to
    // Y, because nothing here resets the flag once it is set.
    WriteComponent(*registry, vector, "X", 1);
    EXPECT_FALSE(vector.Modified());
    WriteComponent(*registry, vector, "Y", 7);
    EXPECT_TRUE(vector.Modified());
    EXPECT_FLOAT_EQ(vector.X(), 1);
    EXPECT_FLOAT_EQ(vector.Y(), 7);
    EXPECT_FLOAT_EQ(vector.Z(), 3);
}

} // namespace
} // namespace kastro::testing
