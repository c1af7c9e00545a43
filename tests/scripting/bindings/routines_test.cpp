// The utility routines and the settings object.
#include "bindingsfixture.h"

#include "foundation/defaultdata.h"
#include "foundation/folders.h"
#include "model/innerbox.h"
#include "foundation/settings.h"

#include <filesystem>
#include <fstream>

namespace kastro::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// One script prints a line per case, and the expected list follows the same order.
TEST_F(BindingScript, NumbersBoxesAndTextsComeOutAsTheRoutinesSay)
{
    // The two boxes first lie apart, 0 to 100 and 200 to 300, so XIntersect answers False and x is
    // 9999. With the second moved to 50 to 300 they share 50 to 100, which gives 50. StrReplace is
    // given a small x and must replace the capital one.
    ASSERT_TRUE(Run("var a, b: TRotRect; x: Single;\n"
                    "begin\n"
                    "  Writeln('[' + FloatToStrc(3.14159, 8, 2) + ']');\n"
                    "  Writeln('[' + FloatToStrC1(3.14159, 8, 2) + ']');\n"
                    "  Writeln(FloatToStrC2(1234567.891, 15, 2));\n"
                    "  Writeln(FloatToStr(Max(2, 2)) + ' ' + FloatToStr(Min(2, 2)) + ' ' + FloatToStr(Max(1, 3)));\n"
                    "  a.minx := 0; a.maxx := 100; b.minx := 200; b.maxx := 300;\n"
                    "  if not XIntersect(x, a, b) then Writeln(FloatToStr(x));\n"
                    "  b.minx := 50; b.maxx := 300;\n"
                    "  if XIntersect(x, a, b) then Writeln(FloatToStr(x));\n"
                    "  Writeln(StrReplace('aXa', 'x', 'b'));\n"
                    "  Writeln(WordWrap('jedan dva tri', '|', [' '], 6));\n"
                    "  Writeln(WordWrap('Kuhinjski element širine 600', '|', [' '], 8));\n"
                    "  Writeln(WordWrap('ab čć de', '|', [' '], 5));\n"
                    "  Writeln('[' + WebUserLogoFileName + ']');\n"
                    "  Writeln(FloatToStr(ProstorSirina));\n"
                    "end."))
        << error;
    // The first form pads 3.14 to 8 characters, the second does not, and the third separates
    // thousands. WordWrap leaves the space before the break mark and keeps a word longer than the
    // limit whole. In the last wrapping case the limit is 5: "ab čć" has 5 characters but 7 bytes
    // in UTF-8, so it stays on one line only if characters are counted.
    EXPECT_THAT(output, ElementsAre("[    3.14]", "[3.14]", "1,234,567.89", "2 2 3", "9999", "50", "aba", "jedan |dva |tri",
                                    "Kuhinjski |element |širine |600", "ab čć |de",
                                    "[]", "0"));
}

TEST_F(BindingScript, AValueNameIsNanWithoutALineOfThatValue)
{
    // The process id keeps test programs running at the same time out of each other's folder.
    const auto folder = std::filesystem::temp_directory_path() / ("kastro-bindings-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder / "Config");
    // The stream is a temporary, so the file is written and closed at the end of this statement,
    // before the script reads it. The first section has nothing but a caption, the second also a
    // line for the value 3.
    std::ofstream(folder / "Config" / "VarValues.dat") << "[SAMONASLOV]\nCAPTION=1\n[VRSTA]\nCAPTION=2\nHrast=3\n";
    SetProgramFolders(folder.string() + "/");
    ASSERT_TRUE(Run("begin\n"
                    "  Writeln(ReadVarValueName('SamoNaslov', 1));\n"
                    "  Writeln(ReadVarValueName('Vrsta', 3));\n"
                    "  Writeln(ReadVarValueName('Nema', 3));\n"
                    "end."))
        << error;
    // The caption's 1 does not count as a line for the value 1, so the first answer is NAN, as is
    // the one for a section that does not exist. Vrsta finds the section written in capitals.
    EXPECT_THAT(output, ElementsAre("NAN", "Hrast", "NAN"));
    // The program is pointed away from the folder before the folder is deleted.
    SetProgramFolders("");
    std::filesystem::remove_all(folder);
}

// Scripts see the settings under other names: OfCnt is PonudaBroj and TaxVal is Pdv.
TEST_F(BindingScript, OnlyTheOfferCounterOfTheSettingsIsWritable)
{
    // The settings are a global object, so the test makes its own and releases it at the end.
    WConfig = std::make_unique<TKastroSettings>("", "");
    WConfig->Pdv = 25;
    WConfig->PonudaBroj = 4;
    ASSERT_TRUE(Run("begin WConfig.OfCnt := WConfig.OfCnt + 1; Writeln(FloatToStr(WConfig.TaxVal)); end.")) << error;
    EXPECT_THAT(output, ElementsAre("25"));
    EXPECT_EQ(WConfig->PonudaBroj, 5);
    // The assignment stands in a branch that never runs, so the failure shows that it is refused
    // without being executed.
    EXPECT_FALSE(Run("begin if False then WConfig.TaxVal := 0; end."));
    EXPECT_THAT(error, HasSubstr("TaxVal"));
    WConfig.reset();
}

TEST_F(BindingScript, TheDefaultsAndThePickedBoundsAreChangedInPlace)
{
    // The defaults are global; this copy is both the base for the comparison below and what is put
    // back at the end.
    const Tdefaultdata saved = ProgramDefaults;
    auto element = MakeBindingElement();
    // The script writes with and without the pointer sign, and both forms must reach the same
    // global record. Nested fields and array items must be changed in place, not in a copy.
    ASSERT_TRUE(Run("begin\n"
                    "  Defaultdata.DefNogice.vis := 120;\n"
                    "  Defaultdata^.DefElmTex[1] := Defaultdata.DefElmTex[1] + 7;\n"
                    "  Defaultdata.TexNames.DefElmName[2] := 'Hrast';\n"
                    "  Writeln(FloatToStr(Defaultdata.DefNogice.vis));\n"
                    "  MinMaxObj.Left := E;\n"
                    "  if (MinMaxObj.Left = E) and (MinMaxObj.Right = nil) then Writeln('left');\n"
                    "end.",
                    element.get()))
        << error;
    EXPECT_THAT(output, ElementsAre("120", "left"));
    EXPECT_EQ(ProgramDefaults.DefNogice.vis, 120);
    EXPECT_EQ(ProgramDefaults.DefElmTex[1], saved.DefElmTex[1] + 7);
    EXPECT_EQ(ProgramDefaults.TexNames.DefElmName[2], "Hrast");
    EXPECT_EQ(MinMaxObj.Left, element.get());
    // MinMaxObj holds a plain pointer to the element, which is destroyed when the test ends, so it
    // is cleared first.
    MinMaxObj = {};
    ProgramDefaults = saved;
}

// A script handles each file name as an array of characters counted from 0, while the program
// keeps it as a string, so every write has to be carried over into the string.
TEST_F(BindingScript, TheHardwareFileNamesAreCharacterArraysOfTheDefaults)
{
    const Tdefaultdata saved = ProgramDefaults;
    ProgramDefaults.PotFileNames[0] = "okovi.pdb";
    ProgramDefaults.PotFileNames[10] = "stari.pdb";
    // The loop collects characters up to the first zero, and item 255 shows that the rest of the
    // array is filled with zeros. f is copied before item 0 gets its capital letter, so the name
    // written to item 9 keeps the small one.
    ASSERT_TRUE(Run("var f: ShortString; i: integer; t: string;\n"
                    "begin\n"
                    "  f := Defaultdata.PotFileNames[0];\n"
                    "  i := 0;\n"
                    "  while Ord(f[i]) <> 0 do begin t := t + f[i]; i := i + 1; end;\n"
                    "  Writeln(t + ' ' + IntToStr(Ord(f[255])));\n"
                    "  Defaultdata.PotFileNames[9] := f;\n"
                    "  Defaultdata.PotFileNames[0][0] := 'O';\n"
                    "  Defaultdata.PotFileNames[10][3] := #0;\n"
                    "  Defaultdata.PotFileNames[1][2] := 'x';\n"
                    "end."))
        << error;
    EXPECT_THAT(output, ElementsAre("okovi.pdb 0"));
    EXPECT_EQ(ProgramDefaults.PotFileNames[9], "okovi.pdb") << "the whole array, up to its first zero";
    EXPECT_EQ(ProgramDefaults.PotFileNames[0], "Okovi.pdb");
    // Writing a zero at index 3 keeps the characters 0 to 2 of stari.pdb.
    EXPECT_EQ(ProgramDefaults.PotFileNames[10], "sta") << "a zero character ends the text";
    EXPECT_EQ(ProgramDefaults.PotFileNames[1], saved.PotFileNames[1].empty() ? std::string() : saved.PotFileNames[1])
        << "a character after the end leaves an empty name empty";
    ProgramDefaults = saved;
}

TEST_F(BindingScript, ABoardsNamePathOfKindTwoNamesEachParent)
{
    // The drawer is made under the element, so the script finds it as item 0 of E.ElmList and its
    // board has two elements above it.
    auto element = MakeBindingElement({"Bok"});
    auto* drawer = new TElement(element.get());
    Tdaska::CreateDaska(drawer, 0, 0, 0, 100, 100, 18)->SetNaziv("Celo");
    ASSERT_TRUE(Run("begin\n"
                    "  Writeln(getdaskanamePath(E.ChildDaska.Daska[0], '/', 2));\n"
                    "  Writeln(getdaskanamePath(TElement(E.ElmList.Items[0]).ChildDaska.Daska[0], '/', 2));\n"
                    "  Writeln(getdaskanamePath(nil, '/', 2) + '.');\n"
                    "end.",
                    element.get()))
        << error;
    // One word per level, joined by the separator: a board of the outer element has one parent, a
    // board of the drawer two. The names Bok and Celo do not appear, and nil gives an empty path.
    EXPECT_THAT(output, ElementsAre("Parent", "Parent/Parent", "."));
}

// Passes a filled string list to three routines in one script and frees it afterwards.
TEST_F(BindingScript, RoutinesTakingAnyObjectTakeOneOfAnotherKindAsNil)
{
    auto element = MakeBindingElement({"Bok"});
    ASSERT_TRUE(Run("var L: TStringList; r: TRotRect;\n"
                    "begin\n"
                    "  L := TStringList.Create;\n"
                    "  L.Add('nije element');\n"
                    "  Writeln(getdaskanamePath(L, '/', 0) + '.');\n"
                    "  r := RotEBox(L);\n"
                    "  Writeln(FloatToStr(r.maxx));\n"
                    "  if not ObrisiSpoj(L, E) then Writeln('nema spoja');\n"
                    "  L.Free;\n"
                    "end.",
                    element.get()))
        << error;
    // The answers are an empty path, a box whose maxx is 0, and False for a joint that was not
    // found.
    EXPECT_THAT(output, ElementsAre(".", "0", "nema spoja"));
}

} // namespace
} // namespace kastro::testing
