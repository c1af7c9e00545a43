// Host declarations and their run-side binding.
#include "declarations.h"
#include "script_fixture.h"

#include "foundation/defaultdata.h"
#include "foundation/textcase.h"

#include <gtest/gtest.h>

namespace kastro::script::testing {
namespace {

// Every test gets a fresh registry holding Writeln and the host declarations, so bindings made in
// one test don't reach the next.
class HostDeclarations : public ::testing::Test {
protected:
    // MakeRegistry comes first because LoadHostDeclarations adds to an existing registry. The
    // returned list names the declarations that could not be registered.
    void SetUp() override
    {
        registry = MakeRegistry(output);
        dropped = LoadHostDeclarations(*registry);
    }
    // Compiles without running. The file name given here is what positioned messages report as
    // their module.
    CompileResult CompileText(const std::string& text)
    {
        CompileOptions o;
        o.fileName = "event.kps";
        return Compile(*registry, text, o);
    }
    // Writeln keeps a reference to this string, so it is declared before the registry and is
    // destroyed after it.
    std::string output;
    std::unique_ptr<Registry> registry;
    std::vector<std::string> dropped;
};

TEST_F(HostDeclarations, EveryDeclarationRegistersExceptThoseNamingAnUnknownType)
{
    // exactly the declarations that name types no registration declares
    EXPECT_EQ(dropped, (std::vector<std::string>{
        "method TPotDataObj : Function GetCijena(sir:single;adekor:integer):real",
        "property TPotDataObj.Data : TPotDatarecObj rw",
        "method TPotDataObj : Constructor CreateFromData( Fdata : TPotrosniDataRec)",
        "method TPotrosniData : Function NoviFromData( Fdata : TPotrosniDataRec) : TPotDataObj",
        "property TtockeSystem.EditModes : TEditModesSet rw",
        "property Tdaska.ListaRupa : TGrupaList rw",
        "property Tdaska.MMaterijal : TMatTex rw",
        "method TfrontaElement : Constructor CreateParented( AParent : TKastroObject; v, de : double)",
        "method TRuckicaElement : Constructor CreateParented( AParent : TKastroObject; v, de : double)",
        "method TAffineVectorList : Procedure TransformAsPoints( const matrix : TMatrix)",
        "method TAffineVectorList : Procedure TransformAsVectors( const matrix : TMatrix)",
        "property TElementHolder.BrojElemenata : TBrojElemenata rw"}));
    // a later registration decides the parent
    EXPECT_EQ(registry->FindClass("telement")->parent, registry->FindClass("TPersistent"));
    // The all-capitals spelling checks that types, like classes, are found without regard to case.
    EXPECT_NE(registry->FindType("TDEFAULTDATA"), nullptr);
}

// Works on the compiler alone: none of these programs is loaded or run, so no host binding is
// needed. That is why a program may assign nil to img and then call a method on it.
TEST_F(HostDeclarations, ScriptsSeeTheDeclaredInterfaceAndNothingElse)
{
    const struct Case {
        const char* program;
        const char* error; // empty: compiles
    } cases[] = {
        // members through parents, indexed properties, records and var parameters
        {"var f: TfrontaElement; b: Tbox; x: single; l: TList;\n"
         "begin\n"
         "  f := TfrontaElement.Create(E);\n"
         "  f.Otvaranje := 2; f.Visina := E.ChildDaska.Daska[0].TockeIRupe.Rubne.MainTocke[0].x;\n"
         "  b := f.GetBox; if XIntersect(x, b, E.GetBox) then f.VarValue['h'] := b.maxx;\n"
         "  l := nil; E.GetAccessoriesList(l);\n"
         "  E.Potrosni.Lijeva.Lijeva := E.Potrosni.GetTraka(0).GetOnOF(1);\n"
         "  WConfig.OfCnt := ElmHolder.DodatnaProdaja.IndexReda[ElmHolder.DodatnaProdaja.RedProdaje[0]] + Defaultdata.DefElmTex[1];\n"
         "  if ssShift in RunShift^ then Writeln(FloatToStrc(ElmHolder.CijenaPoSifri[E], 8, 2));\n"
         "end.", ""},
        {"var img: TMImage; k: TKantiranjeEdit; v: TEditVar;\n"
         "begin\n"
         "  img := nil; img.LoadFromFile('a.png'); k := nil; k.List := ElmList;\n"
         "  v := E.CustomFields.getEditVarByName('A'); v.VarDataType := dtvCombo;\n"
         "  E.ChildDaska.Daska[0].TipDaske := Polica; E.ChildDaska.Daska[0].destroy;\n"
         "end.", ""},
        // names whose declarations were dropped, or that are read-only to the compiler
        {"begin\n  ElmHolder.BrojElemenata := nil;\nend.", "Unknown identifier 'BrojElemenata'"},
        {"var p: TTocka;\nbegin\n  p := nil;\n  p.OrgCoord1 := p.OrgCoord;\nend.", "Property 'OrgCoord1' cannot be written"},
        {"var r: Real;\nbegin end.", "Unknown type 'Real'"},
    };
    for (const Case& c : cases) {
        const CompileResult r = CompileText(c.program);
        // An empty expected text marks a program that has to compile.
        if (*c.error == 0) {
            // A successful compile may have no messages at all, so back() is called only after
            // checking for that.
            EXPECT_TRUE(r.Ok()) << c.program << ": " << (r.messages.empty() ? "" : r.messages.back().text);
        } else {
            // This has to be an ASSERT: the next line calls back(), which is undefined on an empty
            // list.
            ASSERT_FALSE(r.Ok()) << c.program;
            EXPECT_EQ(r.messages.back().text, c.error) << c.program;
        }
    }
}

// Dropping a declaration does not stop the rest of its class from being used.
// TAffineVectorList.Create still compiles, and the error appears only where the script names the
// dropped method.
TEST_F(HostDeclarations, ADroppedMethodIsAnUnknownIdentifierAtItsUse)
{
    const CompileResult r = CompileText(
        "var l: TAffineVectorList;\n"
        "begin\n"
        "  l := TAffineVectorList.Create;\n"
        "  l.TransformAsPoints(nil);\n"
        "end.");
    ASSERT_FALSE(r.Ok());
    const CompilerMessage& m = r.messages.back();
    EXPECT_EQ(m.text, "Unknown identifier 'TransformAsPoints'");
    EXPECT_EQ(m.row, 4);
    // Two spaces, then l in column 3 and the dot in column 4, put the method name in column 5. The
    // position is that of the member, not of the statement.
    EXPECT_EQ(m.col, 5);
    EXPECT_EQ(m.module, "event.kps");
}

// Both s[0] and s[255] can be written and Length gives 256, so the type has a fixed 256 elements,
// and Length does not depend on what was stored. The output is the length followed by the two
// characters.
TEST_F(HostDeclarations, TheRegisteredShortStringReplacesTheLibraryOne)
{
    const Outcome run = RunScriptOn(*registry, output,
        "var s: ShortString; begin s[0] := 'a'; s[255] := 'z'; Writeln(IntToStr(Length(s)) + s[0] + s[255]); end.");
    ASSERT_TRUE(run.compiled) << run.FirstError();
    ASSERT_TRUE(run.ran) << run.error.Format();
    EXPECT_EQ(output, "256az\n");
}

// The check has two stages. Compile accepts whatever is declared, then Load looks for a binding
// behind each use. Uses inside "if False" count too, so a script can't fail halfway through on a
// host function that was never bound.
TEST_F(HostDeclarations, UsesWithoutARunSideBindingRefuseTheScriptBeforeAnythingRuns)
{
    struct Element {
        std::string sifra = "S-1";
    } element;
    // Only the reader is bound. Reading Sifra therefore works at the end of the test, while the
    // first case, which writes it, is refused. Host(0) is the pointer given to MakeObject, so it
    // must really point to an Element.
    registry->BindReader("TElement", "Sifra", [](NativeCall& c) { c.ReturnStr(static_cast<Element*>(c.Host(0))->sifra); });
    const struct Case {
        const char* program;
        const char* error;
    } cases[] = {
        {"begin\n  Writeln('started');\n  if E = nil then\n    E.Sifra := 'new';\nend.",
         "Cannot import Unable to write property 'TElement.Sifra'"},
        {"begin\n  Writeln('started');\n  if False then E.AddKorpus(1);\nend.",
         "Cannot import Unable to find method 'TElement.AddKorpus'"},
        {"var l: TAffineVectorList;\nbegin\n  Writeln('started');\n  if False then getListDirrection(l);\nend.",
         "Cannot import Unable to find procedure 'getListDirrection'"},
        // Declared by the class itself: TObject's bound constructor does not answer for it.
        {"var c: TrubneTocke;\nbegin\n  Writeln('started');\n  if False then c := TrubneTocke.Create(nil);\nend.",
         "Cannot import Unable to find method 'TrubneTocke.Create'"},
    };
    for (const Case& c : cases) {
        // All the programs write into the same member through the shared registry, so text from an
        // earlier case must not remain.
        output.clear();
        const CompileResult r = CompileText(c.program);
        ASSERT_TRUE(r.Ok()) << c.program << ": " << r.messages.back().text;
        Machine machine(*registry, r.program);
        EXPECT_FALSE(machine.Load()) << c.program;
        EXPECT_EQ(machine.Error().text, c.error);
        // Run after a failed Load must fail as well, and the empty output shows that even the
        // first Writeln was not reached.
        EXPECT_FALSE(machine.Run()) << c.program;
        EXPECT_EQ(output, "") << c.program;
    }
    // reading the bound reader is fine
    const CompileResult r = CompileText("begin Writeln(E.Sifra); end.");
    ASSERT_TRUE(r.Ok());
    Machine machine(*registry, r.program);
    ASSERT_TRUE(machine.Load()) << machine.Error().text;
    // The script's E is set here as "e", again without regard to case. The element belongs to the
    // test, so no deleter is passed.
    machine.SetVariable("e", machine.MakeObject(registry->FindClass("TElement"), &element, nullptr));
    ASSERT_TRUE(machine.Run()) << machine.Error().Format();
    EXPECT_EQ(output, "S-1\n");
}

// The script works directly on the host's record through getter and setter pairs, not on a copy
// that is written back later. Each changed field is read first, so both directions are covered:
// ver goes from 7 to 8, vis from 100 to 150, and "oak" becomes "oak white".
TEST_F(HostDeclarations, DefaultdataChangesReachTheHostRecord)
{
    Tdefaultdata host;
    host.ver = 7;
    host.DefNogice.vis = 100;
    host.TexNames.DefElmName[2] = "oak";
    // Both lambdas hold a reference to host, so host has to outlive each run on this registry.
    registry->BindHostField("Defaultdata", "ver", {[&] { return Value::Int(host.ver); },
                                                   [&](const Value& v) { host.ver = static_cast<std::int32_t>(v.i); }});
    registry->BindHostField("Defaultdata", "DefNogice.vis", {[&] { return Value::Float(host.DefNogice.vis); },
                                                             [&](const Value& v) { host.DefNogice.vis = static_cast<double>(v.x); }});
    // A nested field is bound by its full path, and an array element by its index within that
    // path. This covers element 2 only.
    registry->BindHostField("Defaultdata", "TexNames.DefElmName[2]", {[&] { return MakeStr(host.TexNames.DefElmName[2]); },
                                                                      [&](const Value& v) { host.TexNames.DefElmName[2] = StrOf(v); }});
    // The script writes the record both as Defaultdata and as Defaultdata^; both forms must reach
    // the same bound fields.
    const Outcome run = RunScriptOn(*registry, output,
        "begin\n"
        "  Defaultdata.ver := Defaultdata.ver + 1;\n"
        "  Defaultdata^.DefNogice.vis := Defaultdata.DefNogice.vis * 1.5;\n"
        "  Defaultdata.TexNames.DefElmName[2] := Defaultdata.TexNames.DefElmName[2] + ' white';\n"
        "  Writeln(IntToStr(Defaultdata.ver));\n"
        "end.");
    ASSERT_TRUE(run.compiled) << run.FirstError();
    ASSERT_TRUE(run.ran) << run.error.Format();
    EXPECT_EQ(output, "8\n");
    EXPECT_EQ(host.ver, 8);
    // An exact comparison is fine here, since 100, 1.5 and 150 have exact binary representations.
    EXPECT_EQ(host.DefNogice.vis, 150);
    EXPECT_EQ(host.TexNames.DefElmName[2], "oak white");
    // a field the host does not bind refuses the script
    const CompileResult r = CompileText("begin Defaultdata.Freza := True; end.");
    // Freza is declared, so the compile succeeds; the refusal comes from Load.
    ASSERT_TRUE(r.Ok());
    Machine machine(*registry, r.program);
    EXPECT_FALSE(machine.Load());
}

// A small host class: boxes with children, bound through methods, readers and the
// published-property fallback.
struct Box {
    std::string name;
    int tag = 0;
    // Children are held by pointer so that a Box keeps its address when the vector grows. Script
    // objects store that raw address: child still points to the first box after a second one is
    // added.
    std::vector<std::unique_ptr<Box>> children;
};

// Covers the two kinds of ownership and the order of lookup. Create hands the script a box that it
// owns, while AddNewDummy and Dummy[i] lend boxes that stay owned by their parent. Count goes
// through a bound reader, and Name and Tag go through the published fallback.
TEST_F(HostDeclarations, BoundMethodsPropertiesAndConstructorsWorkOnHostObjects)
{
    Registry& r = *registry;
    auto* boxClass = r.FindClass("TDummy");
    // The deleter makes the script object the owner of the new Box. The nil passed by the script
    // is not used.
    r.BindMethod("TDummy", "Create", [boxClass](NativeCall& c) {
        c.result = c.machine->MakeObject(boxClass, new Box, [](void* p) { delete static_cast<Box*>(p); });
    });
    r.BindMethod("TDummy", "AddNewDummy", [boxClass](NativeCall& c) {
        auto* box = static_cast<Box*>(c.Host(0));
        box->children.push_back(std::make_unique<Box>());
        // No deleter here: the parent's unique_ptr already owns the child, and a second owner
        // would delete it twice.
        c.result = c.machine->MakeObject(boxClass, box->children.back().get(), nullptr);
    });
    // Bound on TDummyCubeBase but read through a TDummy, so the lookup has to continue into the
    // parent class.
    r.BindReader("TDummyCubeBase", "Count", [](NativeCall& c) { c.ReturnInt(static_cast<long long>(static_cast<Box*>(c.Host(0))->children.size())); });
    // For an indexed property the object is argument 0 and the index is argument 1.
    r.BindReader("TDummy", "Dummy", [boxClass](NativeCall& c) {
        auto* box = static_cast<Box*>(c.Host(0));
        // The check must come before children is indexed, because vector's operator[] does not
        // check. With two children, index 2 raises, and the script can catch the error by its
        // class name EListError.
        if (c.Int(1) < 0 || c.Int(1) >= static_cast<long long>(box->children.size()))
            throw ScriptRaise("EListError", "List index out of bounds (" + std::to_string(c.Int(1)) + ")");
        c.result = c.machine->MakeObject(boxClass, box->children[c.Int(1)].get(), nullptr);
    });
    // One handler serves reading and writing: read is set when a value is wanted, write when one
    // is assigned. Returning true means the name was handled; false says this class has no such
    // published property.
    r.BindPublished("TDummyCubeBase", [](void* host, const std::string& name, Value* read, const Value* write) {
        auto* box = static_cast<Box*>(host);
        // The script writes name, Name, Tag and TAG, so the handler has to compare without regard
        // to case.
        if (SameTextUtf8(name, "Name")) {
            if (read) *read = MakeStr(box->name);
            if (write) box->name = StrOf(*write);
            return true;
        }
        if (SameTextUtf8(name, "TAG")) {
            if (read) *read = Value::Int(box->tag);
            if (write) box->tag = static_cast<int>(write->i);
            return true;
        }
        return false;
    });
    // The first AddNewDummy creates child 0, named 'first'. The second call creates child 1 and
    // gives it Tag 5, so the line reads "2 first 5". Dummy[2] then raises and is caught, and the
    // script continues to d.Free.
    const Outcome run = RunScriptOn(r, output,
        "var d, child: TDummy;\n"
        "begin\n"
        "  d := tdummy.Create(nil);\n"
        "  child := d.AddNewDummy;\n"
        "  child.name := 'first';\n"
        "  d.ADDNEWDUMMY.Tag := 5;\n"
        "  Writeln(IntToStr(d.Count) + ' ' + d.Dummy[0].Name + ' ' + IntToStr(d.Dummy[1].TAG));\n"
        "  try\n"
        "    d.Dummy[2].Name := 'x';\n"
        "  except\n"
        "    on E: EListError do Writeln(E.Message);\n"
        "  end;\n"
        "  d.Free;\n"
        "  Writeln(d.Name);\n"
        "end.");
    ASSERT_TRUE(run.compiled) << run.FirstError();
    // The run is meant to fail: d.Name on row 14 uses the object after d.Free. Lines written
    // before that are kept.
    EXPECT_FALSE(run.ran);
    EXPECT_EQ(output, "2 first 5\nList index out of bounds (2)\n");
    EXPECT_EQ(run.error.text, "Access violation: object was freed");
    EXPECT_EQ(run.error.row, 14);
}

} // namespace
} // namespace kastro::script::testing
