// Language features beyond the conformance programs: each case is a program and
// the lines it must print.
#include "script_fixture.h"

#include <gtest/gtest.h>

namespace kastro::script::testing {
namespace {

// One program with its complete output. The name also becomes the test's name, so names must stay
// distinct after punctuation and spaces have been replaced by underscores.
struct Case {
    const char* name;
    // Programs are raw strings, so their layout and row numbers are those seen in the table.
    // Examples are the nested routine case, where Add(1) and Add(2) with n = 10 give 10 + 20 = 30
    // and two calls counted in g, and the shared array case, where b sees the 7 written through a
    // until SetLength gives a its own storage, after which a holds 5 and b keeps 7 with length 2.
    const char* program;
    // The whole output is compared, with a "\n" after each line. In the string case, '0' gives z,
    // 1 to 9 give nine d's and 10 to 12 give three plus signs.
    const char* expected;
};

// The array case pins evaluation order. With k = 1, g[k] := Bump fixes the index at 1 before Bump
// raises k to 2 and returns 20, so g[1] is 20; the next line then raises g[2] from 0 to 1, and
// Local stores 3 in g[3], printing 2013. In the loop case, Sum(10) skips 7 and stops at 2, giving
// 10 + 9 + 8 + 6 + 5 + 4 + 3 = 45. The Byte loop from 250 to 255 must end after six rounds
// although its counter cannot go past 255.
const Case kCases[] = {
    {"nested routines reach outer locals",
     R"(var g: Integer;
        procedure Outer(n: Integer);
        var acc: Integer;
          procedure Add(k: Integer);
          begin acc := acc + k * n; g := g + 1; end;
        begin
          acc := 0; Add(1); Add(2);
          Writeln(IntToStr(acc));
        end;
        begin g := 0; Outer(10); Writeln(IntToStr(g)); end.)",
     "30\n2\n"},
    {"forward declarations and mutual recursion",
     R"(function IsOdd(n: Integer): Boolean; forward;
        function IsEven(n: Integer): Boolean;
        begin if n = 0 then Result := True else Result := IsOdd(n - 1); end;
        function IsOdd(n: Integer): Boolean;
        begin if n = 0 then Result := False else Result := IsEven(n - 1); end;
        begin Writeln(BoolToStr(IsEven(10), True) + BoolToStr(IsOdd(7), True)); end.)",
     "TrueTrue\n"},
    {"var, out and const parameters",
     R"(procedure Swap(var a, b: string); var t: string; begin t := a; a := b; b := t; end;
        procedure Make(out v: Integer); begin v := 42; end;
        function Twice(const s: string): string; begin Result := s + s; end;
        var x, y: string; n: Integer;
        begin x := 'a'; y := 'b'; Swap(x, y); Make(n); Writeln(x + y + IntToStr(n) + Twice('z')); end.)",
     "ba42zz\n"},
    {"case on strings and ranges",
     R"(function Kind(const s: string): string;
        begin
          case s of
            'alpha', 'beta': Result := 'greek';
            'x': Result := 'letter';
          else Result := 'other';
          end;
        end;
        var i: Integer; line: string;
        begin
          Writeln(Kind('beta') + ' ' + Kind('x') + ' ' + Kind('q'));
          line := '';
          for i := 0 to 12 do
            case i of
              0: line := line + 'z';
              1..9: line := line + 'd';
            else line := line + '+';
            end;
          Writeln(line);
        end.)",
     "greek letter other\nzddddddddd+++\n"},
    {"procedural variables",
     R"(type TOp = function(a, b: Integer): Integer;
        function Add(a, b: Integer): Integer; begin Result := a + b; end;
        function Mul(a, b: Integer): Integer; begin Result := a * b; end;
        var op: TOp;
        begin
          op := Add; Writeln(IntToStr(op(3, 4)));
          op := @Mul; Writeln(IntToStr(op(3, 4)));
          if Assigned(op) then Writeln('assigned');
          op := nil;
          if not Assigned(op) then Writeln('nil');
        end.)",
     "7\n12\nassigned\nnil\n"},
    {"exit with a value, default and overloaded parameters",
     R"(function Clamp(v: Integer; hi: Integer = 10): Integer;
        begin if v > hi then Exit(hi); Result := v; end;
        function Show(v: Integer): string; overload; begin Result := 'int ' + IntToStr(v); end;
        function Show(const v: string): string; overload; begin Result := 'str ' + v; end;
        begin Writeln(IntToStr(Clamp(50)) + ' ' + IntToStr(Clamp(50, 20)) + ' ' + IntToStr(Clamp(3)));
              Writeln(Show(1) + ', ' + Show('one')); end.)",
     "10 20 3\nint 1, str one\n"},
    {"typed and untyped constants",
     R"(const N = 3; Names: array[0..2] of string = ('a', 'b', 'c'); Limit: Integer = 5; Title = 'T' + 'x';
        var i: Integer; s: string;
        begin s := Title; for i := 0 to N - 1 do s := s + Names[i]; Writeln(s + IntToStr(Limit * 2)); end.)",
     "Txabc10\n"},
    {"string lists, with on objects, is and as",
     R"(var list: TStringList; o: TObject;
        begin
          list := TStringList.Create;
          try
            list.Add('b'); list.Add('a'); list.Values['k'] := 'v';
            with list do begin Sort; Writeln(IntToStr(Count) + ' ' + Strings[0] + ' ' + list[1]); end;
            Writeln(list.Values['k'] + ' ' + list.CommaText);
            o := list;
            if o is TStringList then Writeln((o as TStringList).Strings[2]);
          finally
            list.Free;
          end;
        end.)",
     "3 a b\nv a,b,k=v\nk=v\n"},
    {"distinct types and subranges",
     R"(type TMeters = type Double; TDigit = 0..9;
        var m: TMeters; d: TDigit;
        begin m := 2.5; d := 7; Writeln(FloatToStr(m * 2) + ' ' + IntToStr(d)); end.)",
     "5 7\n"},
    {"records in dynamic arrays",
     R"(type TItem = record Name: string; Qty: Integer; end;
        var items: array of TItem; i, total: Integer;
        begin
          SetLength(items, 3);
          for i := 0 to 2 do begin items[i].Name := 'n' + IntToStr(i); items[i].Qty := i + 1; end;
          total := 0;
          for i := 0 to High(items) do total := total + items[i].Qty;
          Writeln(items[2].Name + ' ' + IntToStr(total));
        end.)",
     "n2 6\n"},
    // elements of arrays held in locals and globals, read, written, stepped and passed
    {"array elements in routines and the program",
     R"(type TPt = record X, Y: Integer; end;
        var g: array[1..5] of Integer; k: Integer;
        function Bump: Integer; begin k := k + 1; Result := 10 * k; end;
        procedure AddTo(var v: Integer; d: Integer); begin v := v + d; end;
        function Local: string;
        var pts: array of TPt; m: array[0..2, 1..2] of Integer; i, j: Integer;
        begin
          SetLength(pts, 3);
          for i := 0 to 2 do begin pts[i].X := i * 2; pts[i].Y := pts[i].X + 1; end;
          for i := 0 to 2 do for j := 1 to 2 do m[i, j] := i * 10 + j;
          m[2][1] := m[2][1] + 100;
          Inc(pts[1].Y, 5);
          AddTo(pts[2].X, 7);
          g[k + 1] := 3;
          Result := IntToStr(pts[0].Y) + IntToStr(pts[1].Y) + IntToStr(pts[2].X) + ' ' + IntToStr(m[1, 2]) + IntToStr(m[2, 1]);
        end;
        begin
          k := 1;
          g[k] := Bump; { the index is taken before the value }
          g[k] := g[k] + 1;
          Writeln(Local + ' ' + IntToStr(g[1]) + IntToStr(g[2]) + IntToStr(g[3]));
        end.)",
     "1811 12121 2013\n"},
    {"dynamic arrays are shared until SetLength",
     R"(type TPt = record X: Integer; end;
        var a, b: array of TPt; s: string;
        begin
          SetLength(a, 2); a[0].X := 1;
          b := a; a[0].X := 7;
          s := IntToStr(b[0].X);
          SetLength(a, 3); a[0].X := 5;
          Writeln(s + ' ' + IntToStr(b[0].X) + ' ' + IntToStr(a[0].X) + ' ' + IntToStr(Length(b)));
        end.)",
     "7 7 5 2\n"},
    {"for loops up and down, in routines, with break, continue and empty ranges",
     R"(function Sum(n: Integer): Integer;
        var i: Integer;
        begin
          Result := 0;
          for i := n downto 1 do begin
            if i = 7 then Continue;
            if i = 2 then Break;
            Result := Result + i;
          end;
        end;
        var b: Byte; c, i: Integer; s: string;
        begin
          c := 0;
          for b := 250 to 255 do c := c + 1;
          for i := 5 to 4 do c := c + 100;
          s := '';
          for i := 3 downto 1 do s := s + IntToStr(i);
          Writeln(IntToStr(Sum(10)) + ' ' + IntToStr(c) + ' ' + s);
        end.)",
     "45 6 321\n"},
    {"div and mod by constants",
     R"(var a, b: Integer; sh: ShortInt;
        begin
          a := -7; b := 7; sh := -128;
          Writeln(IntToStr(a mod 2) + ' ' + IntToStr(a div 2) + ' ' + IntToStr(b mod -3) + ' ' + IntToStr(b div -1)
                  + ' ' + IntToStr(a mod -1));
          sh := sh div 1; Writeln(IntToStr(sh));
        end.)",
     "-1 -3 1 -7 0\n-128\n"},
    // jumps that land inside fused instruction sequences, and wraps of narrow types
    {"short-circuit conditions, loop jumps and narrow wraps",
     R"(var a, b, n, i: Integer; by: Byte; sh: ShortInt; s: string;
        function Leaf(x: Integer): Integer; begin if x < 0 then Exit(-x); Result := x; end;
        begin
          a := 0; b := 5; s := '';
          if (a < 1) and (b > 2) then s := s + 'y' else s := s + 'n';
          if (a > 1) or (b < 2) then s := s + 'y' else s := s + 'n';
          while (a < 10) and not (a = 7) do Inc(a);
          n := 0;
          for i := 1 to 10 do begin if i mod 3 = 0 then Continue; n := n + i; end;
          repeat Dec(b) until b <= 0;
          by := 250; by := by + 10;
          sh := 120; sh := sh + 10;
          Writeln(s + ' ' + IntToStr(a) + ' ' + IntToStr(n) + ' ' + IntToStr(b));
          Writeln(IntToStr(by) + ' ' + IntToStr(sh) + ' ' + IntToStr(Leaf(-4)) + ' ' + IntToStr(a - (-2147483647 - 1)));
          by := by - 5;
          Writeln(IntToStr(by));
        end.)",
     "yn 7 37 0\n4 -126 4 2147483655\n255\n"},
};

class Language : public ::testing::TestWithParam<Case> {};

// Division truncates toward zero and mod takes the sign of the dividend, so -7 div 2 is -3, -7 mod
// 2 is -1 and 7 mod -3 is 1. Narrow types wrap when a result is stored: 250 + 10 gives 260 - 256 =
// 4 in a Byte, 120 + 10 gives 130 - 256 = -126 in a ShortInt, and 4 - 5 gives 255 in a Byte. The
// difference 7 - (-2147483648) is passed straight to IntToStr and must print 2147483655, beyond
// the 32-bit range.
TEST_P(Language, PrintsExpectedLines)
{
    const Outcome run = RunScript(GetParam().program);
    // Compile and run failures are asserted apart, so a program that did not compile is not
    // reported as wrong output. The row falls back to 0 when there is no message to read it from.
    ASSERT_TRUE(run.compiled) << run.FirstError() << " (row " << (run.messages.empty() ? 0 : run.messages[0].row) << ")";
    ASSERT_TRUE(run.ran) << run.error.Format();
    EXPECT_EQ(run.output, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Programs, Language, ::testing::ValuesIn(kCases),
                         [](const auto& info) {
                             // Parameter names may hold just letters, digits and underscores, so
                             // 'div and mod by constants' becomes div_and_mod_by_constants.
                             std::string n = info.param.name;
                             // The cast in this loop matters because isalnum is undefined for
                             // negative char values.
                             for (char& c : n)
                                 if (!std::isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             return n;
                         });

// A program that must not compile, with the text and position of its error.
struct ErrorCase {
    const char* program;
    const char* error;
    // Both count from 1. In "var x: Real;" the R of the unknown type is at column 8.
    int row, col;
};

// The position is where the compiler notices the error, which need not be where the mistake
// begins. For s := 1 it is column 9, just past the literal, while for if 1 then it is column 6,
// the literal itself. A missing semicolon is reported at the start of the next statement, row 3
// column 3, and an unsatisfied forward at the closing dot of the program, since the body could
// still have come until then.
const ErrorCase kErrors[] = {
    {"var x: Real;\nbegin end.", "Unknown type 'Real'", 1, 8},
    {"begin\n  Writeln(Undefined);\nend.", "Unknown identifier 'Undefined'", 2, 11},
    {"var s: string;\nbegin\n  s := 1;\nend.", "Incompatible types: got \"Integer\" expected \"string\"", 3, 9},
    {"begin\n  if 1 then ;\nend.", "Type mismatch: Boolean expected, got Integer", 2, 6},
    {"procedure P(var x: Integer); begin end;\nbegin\n  P(3);\nend.", "Identifier expected", 3, 5},
    {"begin\n  Break;\nend.", "BREAK not allowed", 2, 3},
    {"procedure P; forward;\nbegin end.", "Unsatisfied forward declaration of 'P'", 2, 10},
    {"begin\n  Writeln('x')\n  Writeln('y');\nend.", "'END' expected", 3, 3},
    // a field of a record result is read only
    {"type TPt = record X, Y: Integer; end;\nfunction MakePt(v: Integer): TPt; begin Result.X := v; end;\n"
     "begin\n  MakePt(3).Y := 5;\nend.",
     "Argument cannot be assigned to", 4, 3},
    {"type TPt = record X, Y: Integer; end;\nfunction MakePt(v: Integer): TPt; begin Result.X := v; end;\n"
     "procedure Inc2(var v: Integer); begin v := v + 2; end;\nbegin\n  Inc2(MakePt(3).Y);\nend.",
     "Can't take the address of constant expressions", 5, 8},
};

TEST(LanguageErrors, ArePositionedAtTheirRowAndColumn)
{
    // A failed ASSERT_FALSE ends the whole loop, while the EXPECT checks below let the remaining
    // cases run. The program text is added to the failure output because the cases have no names.
    for (const ErrorCase& c : kErrors) {
        CompileOptions options;
        options.fileName = "case.kps";
        const Outcome run = RunScript(c.program, options);
        ASSERT_FALSE(run.compiled) << c.program;
        // The error is taken from the end of the list, so hints or warnings reported ahead of it
        // do not disturb the comparison.
        const CompilerMessage& m = run.messages.back();
        EXPECT_EQ(m.text, c.error) << c.program;
        EXPECT_EQ(m.row, c.row) << c.program;
        EXPECT_EQ(m.col, c.col) << c.program;
        // The module is the file name set in the options, not something read from the program.
        EXPECT_EQ(m.module, "case.kps");
        EXPECT_EQ(m.kind, MessageKind::Error);
    }
}

// Covers both sides: a program that must give three messages and still compile, and one that comes
// close to the same conditions and must give none.
TEST(CompilerMessages, WarningsAndHintsArePositionedAndLetTheCompileSucceed)
{
    // This local type hides the outer Case, since here a list of messages is expected instead of
    // printed output.
    const struct Case {
        const char* program;
        // Messages are listed in the order they are reported. Those of the routine come first, and
        // the unused global follows although it stands in row 1, because a global can still be
        // used up to the end of the program. The variable named used is just assigned to, and that
        // is enough to avoid the hint. An empty list means that the compile must be silent.
        std::vector<std::string> messages;
    } cases[] = {
        {"var used, spare: Integer;\n"
         "function Half(x: Integer): Integer;\n"
         "var t: string;\n"
         "begin\n"
         "  if x > 0 then Writeln('positive');\n"
         "end;\n"
         "begin\n"
         "  used := Half(4);\n"
         "end.",
         {"[Hint] case.kps(3:5): Variable 't' never used",
          "[Warning] case.kps(6:1): Function result does not seem to be set",
          "[Hint] case.kps(1:11): Variable 'spare' never used"}},
        // a result set by the function's name, by Exit or as a var argument, and
        // variables used only inside routines or a with statement, give nothing
        {"type R = record f: Integer; end;\n"
         "var g: Integer; r: R;\n"
         "procedure SetTo(var v: Integer); begin v := 1; end;\n"
         "function A: Integer; begin A := 1; end;\n"
         "function B: Integer; begin Exit(2); end;\n"
         "function C: Integer; begin SetTo(Result); end;\n"
         "procedure P; begin g := A + B + C; end;\n"
         "begin P; with r do f := g; end.",
         {}},
    };
    for (const Case& c : cases) {
        CompileOptions options;
        options.fileName = "case.kps";
        const Outcome run = RunScript(c.program, options);
        // Hints and warnings must leave the compile successful. EXPECT is used so that the
        // messages below are still compared when it fails.
        EXPECT_TRUE(run.compiled) << c.program;
        std::vector<std::string> texts;
        for (const CompilerMessage& m : run.messages)
            texts.push_back(m.Format());
        // Comparing the full formatted list catches an extra message or a changed order as well as
        // a missing one, and checks kind, file, position and text together.
        EXPECT_EQ(texts, c.messages) << c.program;
    }
}

} // namespace
} // namespace kastro::script::testing
