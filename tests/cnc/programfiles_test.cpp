/*
 * Pins down the exact bytes that program files get on disk and how settings are read from
 * CncSetup.ini. Saving and appending report failure through their result and an optional error
 * string. Settings are read in two ways: a key table fills the caller's variables by kind, and the
 * shared keys fill a writer from its own section, from MAIN or from given defaults.
 */
#include "cncfixture.h"

#include "cnc/cncsetupini.h"
#include "cnc/programtext.h"
#include "foundation/inifile.h"

#include <gtest/gtest.h>

using namespace kastro;

namespace {

TEST(ProgramText, WindowsCodePageAndCrLfAfterEveryLine)
{
    kastro::testing::TempFolder folder;
    std::string error;
    // Š and š become the single bytes 8A and 9A, and an empty last line still gets its own line
    // end.
    ASSERT_TRUE(SaveProgramText(folder / "P.mpr", {"[H", "; Širina š", ""}, &error)) << error;
    EXPECT_EQ(folder.Read("P.mpr"), "[H\r\n; \x8Airina \x9A\r\n\r\n");
    // The {true} option puts a bare line feed between lines and keeps CR LF for the very end; a
    // null error pointer is allowed.
    ASSERT_TRUE(SaveProgramText(folder / "P.xnc", {"A", "B"}, nullptr, {true}));
    EXPECT_EQ(folder.Read("P.xnc"), "A\nB\r\n");
    // A program without lines is no program: no file, and the caller is told.
    EXPECT_FALSE(SaveProgramText(folder / "none", {}, &error));
    EXPECT_NE(error.find("nothing to write"), std::string::npos) << error;
    EXPECT_FALSE(std::filesystem::exists(folder / "none"));
}

TEST(ProgramText, FailureKeepsWhatWasThereAndSaysWhy)
{
    kastro::testing::TempFolder folder;
    // a folder in the program's place cannot be replaced by a file
    std::filesystem::create_directories(folder.path() / "P.mpr");
    folder.Write("P.mpr/old", "old");
    std::string error;
    EXPECT_FALSE(SaveProgramText(folder / "P.mpr", {"new"}, &error));
    EXPECT_NE(error.find("P.mpr"), std::string::npos);
    EXPECT_EQ(folder.Read("P.mpr/old"), "old");
    // A missing folder is not created; the save fails.
    EXPECT_FALSE(SaveProgramText(folder / "missing/P.mpr", {"new"}, &error));
}

TEST(ProgramText, AppendingKeepsWhatTheFileHeldAndMakesAMissingOne)
{
    kastro::testing::TempFolder folder;
    ASSERT_TRUE(AppendProgramText(folder / "D.txt", {"a,Š"}));
    ASSERT_TRUE(AppendProgramText(folder / "D.txt", {"b"}));
    EXPECT_EQ(folder.Read("D.txt"), "a,\x8A\r\nb\r\n");
    std::filesystem::create_directories(folder.path() / "F.txt");
    std::string error;
    EXPECT_FALSE(AppendProgramText(folder / "F.txt", {"c"}, &error));
    EXPECT_FALSE(error.empty());
}

TEST(CncSetupIni, KeyTableReadsEachKindWithItsDefault)
{
    kastro::testing::TempFolder folder;
    folder.Write("CncSetup.ini", "[W]\r\nB1=2\r\nB2=0\r\nB3=yes\r\nI=-7\r\nF=1.5\r\nS=x\r\nL=a;;b\r\nT=300\r\nD=2.25\r\n");
    const IniFile ini(folder / "CncSetup.ini");
    // Each flag starts as the opposite of its expected value, so a key that wrote nothing would
    // show.
    bool b1 = false, b2 = true, b3 = true, b4 = false;
    int i = 0, missing = 0;
    float f = 0;
    double d = 0;
    std::string s, text;
    std::vector<std::string> list;
    std::uint8_t byte = 0;
    // The table writes straight into the variables named in it. Letter case does not matter: "w"
    // finds [W] and "i" finds I.
    ReadCncSection(ini, "w", {{"B1", b1, false},
                              {"B2", b2, true},
                              {"B3", b3, false},
                              {"B4", b4, true},
                              {"i", i, 1},
                              {"NONE", missing, 42},
                              {"F", f, 0.0},
                              {"D", d, 0.0},
                              {"S", s, "def"},
                              {"NOTEXT", text, "def"},
                              {"L", list, ""},
                              {"T", byte, 3}});
    EXPECT_TRUE(b1);
    EXPECT_FALSE(b2);
    EXPECT_FALSE(b3); // not an integer: the default
    EXPECT_TRUE(b4);
    EXPECT_EQ(i, -7);
    EXPECT_EQ(missing, 42);
    EXPECT_FLOAT_EQ(f, 1.5f);
    EXPECT_DOUBLE_EQ(d, 2.25);
    EXPECT_EQ(s, "x");
    EXPECT_EQ(text, "def");
    // The empty entry between the two semicolons is kept.
    EXPECT_EQ(list, (std::vector<std::string>{"a", "", "b"}));
    // 300 does not fit in a byte and wraps, 300 - 256 = 44, instead of falling back to the default
    // 3.
    EXPECT_EQ(byte, 300 % 256);
}

TEST(CncSetupIni, SharedKeysWithTheWritersDefaults)
{
    kastro::testing::TempFolder folder;
    folder.Write("CncSetup.ini", "[MAIN]\r\nBARPOS=2\r\nBLEFT=L\r\n[W]\r\nBARKODSTOL=1\r\nVERT1=9\r\nTP2=B\r\n"
                                 "SAWR=125\r\nCSVTEMPLATENAMES=a.csv;b.csv\r\n[X]\r\nBARPOS=1\r\n");
    const IniFile ini(folder / "CncSetup.ini");
    CncBoard board;
    TCcnPredlozak w(*board.board, nullptr);
    TCncBaseKeys defaults;
    // The file has neither a HOR0 nor a TP3 key, so these two values must come through from
    // defaults.
    defaults.Hor0 = 40;
    defaults.PassType[3] = "C";
    ReadCncBaseKeys(ini, "W", w, defaults);
    EXPECT_EQ(w.Barpos, 2); // from MAIN
    EXPECT_EQ(w.BarSignLeft, "L");
    EXPECT_EQ(w.BarSighRight, "1");
    EXPECT_TRUE(w.FbarkodStol);
    EXPECT_EQ(w.fVERT1, 9);
    EXPECT_EQ(w.fHOR0, 40);
    EXPECT_EQ(w.Ftipprolaza[2], "B");
    EXPECT_EQ(w.Ftipprolaza[3], "C");
    EXPECT_FLOAT_EQ(w.Fradiuspile, 125);
    EXPECT_EQ(w.CSVTemplateName, (std::vector<std::string>{"a.csv", "b.csv"}));
    EXPECT_TRUE(w.PDFTemplateName.empty());

    // Reads into the same writer again. [X] has no BARKODSTOL, so the flag falls back to its
    // default instead of keeping the 1 from [W].
    ReadCncBaseKeys(ini, "X", w);
    EXPECT_EQ(w.Barpos, 1); // the writer's section wins
    EXPECT_FALSE(w.FbarkodStol);

    TCncBaseKeys sawless;
    // With saw off the saw radius is skipped, so 7 stays although [W] says 125.
    sawless.saw = false;
    w.Fradiuspile = 7;
    ReadCncBaseKeys(ini, "W", w, sawless);
    EXPECT_FLOAT_EQ(w.Fradiuspile, 7);
}

} // namespace
