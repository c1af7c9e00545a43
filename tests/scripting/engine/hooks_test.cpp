// Compile-only use by the host: a header check on every routine, then calls of a
// named routine with arguments, as the costing hooks and the G-code generator do.
#include "declarations.h"
#include "script_fixture.h"

#include "foundation/textcase.h"

#include <gtest/gtest.h>

namespace kastro::script::testing {
namespace {

// What one header check expects: result and each parameter as "kind mode".
struct Header {
    TypeKind result;
    std::vector<std::pair<TypeKind, ParamMode>> params;
};

// The header check of a resident script function: only the routine of that name
// is checked, and it must match exactly.
VerifyProc CheckHeader(const std::string& funcName, const Header& expected)
{
    // Name and header are captured by value because the returned function outlives this call.
    return [funcName, expected](const std::string& name, const Signature& sig, std::string& error) {
        // Returning true lets helper routines through unchecked. Both names are upper-cased, so
        // USEDASKA in a script is checked as UseDaska.
        if (UpperUtf8(name) != UpperUtf8(funcName))
            return true;
        // A procedure has no result, so the pointer is tested before it is read. The equal counts
        // checked here also keep the index into expected.params in range in the loop below.
        bool same = sig.result && sig.result->kind == expected.result && sig.params.size() == expected.params.size();
        // The loop ends at the first difference, because same is part of its condition.
        for (std::size_t k = 0; same && k < sig.params.size(); ++k)
            same = sig.params[k].type && sig.params[k].type->kind == expected.params[k].first
                && sig.params[k].mode == expected.params[k].second;
        // The text set here becomes the compiler message, and the false result is what fails the
        // compile.
        if (!same)
            error = "Function header for " + funcName + " does not match.";
        return same;
    };
}

// Builds a new registry with the host declarations for each test, so a reader bound in one test
// does not carry over to another.
class ResidentFunctions : public ::testing::Test {
protected:
    void SetUp() override
    {
        registry = MakeRegistry(output);
        LoadHostDeclarations(*registry);
    }
    // Compiles without running anything. An empty verify function, passed as {}, means that no
    // header is checked.
    CompileResult CompileWith(const std::string& text, VerifyProc verify)
    {
        CompileOptions o;
        o.fileName = "filter.kps";
        o.verifyProc = std::move(verify);
        return Compile(*registry, text, o);
    }
    std::string output;
    std::unique_ptr<Registry> registry;
    // Expected headers for the two resident functions. Kinds are compared and not class names, so
    // a parameter of another class would match as well.
    const Header useDaska{TypeKind::Bool, {{TypeKind::Class, ParamMode::Value}}};
    const Header extract{TypeKind::Bool, {{TypeKind::Class, ParamMode::Value}, {TypeKind::String, ParamMode::Var}}};
};

TEST_F(ResidentFunctions, AFunctionDeclaredInCapitalsIsFoundByItsMixedCaseName)
{
    const CompileResult r = CompileWith(
        "function Helper(x: Integer): Integer; begin Result := x; end;\n"
        "function USEDASKA(d: Tdaska): Boolean;\n"
        "begin\n"
        "  Result := d.Naziv <> 'skip';\n"
        "end;\n"
        "begin end.", CheckHeader("UseDaska", useDaska));
    ASSERT_TRUE(r.Ok()) << r.messages.back().text;
    Machine machine(*registry, r.program);
    // Bound after the compile and before Load: compiling needs the declaration alone, while the
    // call below needs the reader. Host(0) is the pointer given to MakeObject, here the address of
    // a std::string.
    registry->BindReader("Tdaska", "Naziv", [](NativeCall& c) { c.ReturnStr(*static_cast<std::string*>(c.Host(0))); });
    ASSERT_TRUE(machine.Load()) << machine.Error().text;
    ASSERT_TRUE(machine.HasProc("UseDaska"));
    for (const char* name : {"keep", "skip"}) {
        // The script object refers to this string by address, so it has to live until the call has
        // returned.
        std::string board = name;
        std::vector<Value> args{machine.MakeObject(registry->FindClass("Tdaska"), &board, nullptr)};
        Value result;
        ASSERT_TRUE(machine.Call("UseDaska", args, &result)) << machine.Error().Format();
        // The script returns Naziv <> 'skip', so "keep" gives a non-zero result and "skip" gives
        // 0.
        EXPECT_EQ(result.i != 0, std::string(name) == "keep");
    }
}

TEST_F(ResidentFunctions, AWrongHeaderFailsTheCompileWithTheHostsText)
{
    // The parameter matches and the result does not: Integer where the header asks for Boolean.
    const CompileResult r = CompileWith(
        "function UseDaska(d: Tdaska): Integer;\nbegin\n  Result := 1;\nend;\nbegin end.",
        CheckHeader("UseDaska", useDaska));
    ASSERT_FALSE(r.Ok());
    EXPECT_EQ(r.messages.back().text, "Function header for UseDaska does not match.");
    // The message points at the row of the function header, not at the end of the program.
    EXPECT_EQ(r.messages.back().row, 1);
}

TEST_F(ResidentFunctions, AVarStringArgumentChangedByTheScriptReachesTheHost)
{
    const CompileResult r = CompileWith(
        "function EXTRACT(Param1: TObject; var aData: string): Boolean;\n"
        "begin\n"
        "  aData := aData + ';extracted';\n"
        "  Result := True;\n"
        "end;\n"
        "begin end.", CheckHeader("Extract", extract));
    ASSERT_TRUE(r.Ok()) << r.messages.back().text;
    Machine machine(*registry, r.program);
    // The arguments sit in a named vector because the call writes the var parameter back into it.
    // The script does not use the first one, so an empty value will do.
    std::vector<Value> args{Value(), MakeStr("board")};
    Value result;
    // There is no Load before this call; Call also works on a machine that has just been built.
    ASSERT_TRUE(machine.Call("Extract", args, &result)) << machine.Error().Format();
    // The string went in as "board" and the script appended ";extracted" to it.
    EXPECT_EQ(StrOf(args[1]), "board;extracted");
    EXPECT_EQ(result.i, 1);
}

TEST_F(ResidentFunctions, AScriptWithoutMakeGCodeOffersNone)
{
    // The reader is bound under TNC_Gcode_FileGenerator while the object made below is a
    // TGeneral_Generator, so the property has to be found from that class too. It hands the script
    // the Value behind the host pointer, which is the list made further down.
    registry->BindReader("TNC_Gcode_FileGenerator", "DataList", [](NativeCall& c) {
        c.result = *static_cast<Value*>(c.Host(0));
    });
    const CompileResult without = CompileWith("procedure Other; begin end;\nbegin end.", {});
    ASSERT_TRUE(without.Ok());
    // HasProc on a compiled program is how a host can tell, without running it, that the routine
    // is not there.
    EXPECT_FALSE(Machine(*registry, without.program).HasProc("MakeGCode"));

    // G0 and M30 are not declared in the script, so they must come from the registry; the expected
    // text shows them reading as "G0" and "M30".
    const CompileResult with = CompileWith(
        "procedure MakeGCode(G: TGeneral_Generator);\n"
        "begin\n"
        "  G.DataList.Add(G0 + ' X10');\n"
        "  G.DataList.Add(M30);\n"
        "end;\n"
        "begin end.", {});
    ASSERT_TRUE(with.Ok()) << with.messages.back().text;
    Machine machine(*registry, with.program);
    ASSERT_TRUE(machine.Load()) << machine.Error().text;
    // the generator's line list is a script string list the host reads back
    std::string listOutput;
    // A string list is a script object, so a small helper program creates it and returns it as a
    // Value.
    const CompileResult maker = Compile(*registry, "function L: TStringList; begin Result := TStringList.Create; end; begin end.", {});
    Machine listMaker(*registry, maker.program);
    std::vector<Value> none;
    Value list;
    ASSERT_TRUE(listMaker.Call("L", none, &list));
    // The object holds the address of list, which therefore has to outlive the MakeGCode call.
    std::vector<Value> args{machine.MakeObject(registry->FindClass("TGeneral_Generator"), &list, nullptr)};
    // The lower-case name shows that calls find routines whatever the letter case.
    ASSERT_TRUE(machine.Call("makegcode", args)) << machine.Error().Format();
    std::vector<Value> readArgs{list};
    // Another small program reads the list back. Its machine did not create the list, so the Value
    // has to be usable across machines that share the registry.
    const CompileResult reader = Compile(*registry, "function T(l: TStringList): string; begin Result := l.Text; end; begin end.", {});
    Machine textReader(*registry, reader.program);
    Value text;
    ASSERT_TRUE(textReader.Call("T", readArgs, &text));
    EXPECT_EQ(StrOf(text), "G0 X10\nM30\n");
}

} // namespace
} // namespace kastro::script::testing

namespace kastro::script::testing {
namespace {

// The main block merely assigns the handler. The host keeps the assigned value and calls it after
// Run has finished, so the machine has to stay alive as long as the handler may be called.
TEST(Events, TheHostCallsAHandlerTheScriptAssignedLater)
{
    std::string output;
    auto registry = MakeRegistry(output);
    ASSERT_TRUE(registry->AddType("TNotifyEvent", "procedure(Sender: TObject) of object"));
    registry->AddClass("TButton", "TObject");
    ASSERT_TRUE(registry->AddProperty("TButton", "OnClick", "TNotifyEvent", PropAccess::ReadWrite));
    registry->AddVariable("Button", "TButton");
    Value handler;
    // In a property writer, argument 1 is the value being assigned. The lambda stores it by
    // reference into handler, which is declared first for that reason.
    registry->BindWriter("TButton", "OnClick", [&handler](NativeCall& c) { handler = c.Arg(1); });
    const CompileResult r = Compile(*registry,
        "procedure Clicked(Sender: TObject);\n"
        "begin\n"
        "  Writeln('clicked by ' + Sender.ClassName);\n"
        "end;\n"
        "begin\n"
        "  Button.OnClick := Clicked;\n"
        "end.", {});
    ASSERT_TRUE(r.Ok()) << r.messages.back().text;
    Machine machine(*registry, r.program);
    // Supplies an address for the host side of the button; its value is not used.
    int host = 0;
    const Value button = machine.MakeObject(registry->FindClass("TButton"), &host, nullptr);
    // Must come before Run, since the main block already assigns to Button.
    machine.SetVariable("Button", button);
    ASSERT_TRUE(machine.Run()) << machine.Error().Format();
    // Still empty: assigning Clicked to OnClick must not call it.
    EXPECT_EQ(output, "");
    std::vector<Value> args{button};
    ASSERT_TRUE(machine.CallValue(handler, args)) << machine.Error().text;
    ASSERT_TRUE(machine.CallValue(handler, args));
    // Two calls give two lines, so the handler value can be used again. ClassName gives TButton
    // although the parameter is declared as TObject.
    EXPECT_EQ(output, "clicked by TButton\nclicked by TButton\n");
    // An empty value is not callable, and the call reports that by returning false.
    EXPECT_FALSE(machine.CallValue(Value(), args));
}

} // namespace
} // namespace kastro::script::testing
